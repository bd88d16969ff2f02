/*
 * Collects a node's mesh effects, then passes one mesh through them, each seeing its predecessor's
 * changes.
 */
#include "Engine/Meta/Mesh/BaseMeshEffect.h"

#include <vector>

namespace Tesk::Engine::Meta {

void BaseMeshEffect::ApplyTo(const platform::Node& node, VertexHelper& mesh) {
  std::vector<BaseMeshEffect*> effects;
  node.GetComponents(effects);
  for (BaseMeshEffect* effect : effects) effect->ModifyMesh(mesh);
}

}  // namespace Tesk::Engine::Meta
