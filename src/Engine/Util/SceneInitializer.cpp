/*
 * Creates the tagged root object that SceneChange::ProgressTargetScene looks for when it waits on
 * a target scene.
 */
#include "Engine/Util/SceneInitializer.h"

#include "platform/core/Node.h"
#include "platform/core/Scene.h"

namespace Tesk::Engine {

SceneInitializer& SceneInitializer::AddToScene(platform::Scene& scene) {
  platform::Node* root = scene.CreateRoot("SceneInitializer");
  root->SetTag(Tag);
  return root->AddComponent<SceneInitializer>();
}

}  // namespace Tesk::Engine
