#pragma once
// A mesh effect that rewrites one texture-coordinate channel of its graphic's vertices with
// data the game hands it (per-vertex coordinates into a second texture, say).
//
// The first time the graphic builds its mesh, the effect captures the triangle stream and
// leaves the mesh as built. From then on every rebuild replaces the mesh with the captured
// stream, which SetUVData edits. SetUVData defers marking the graphic's vertices dirty to the
// effect's next LateUpdate, so several calls in one frame cost one rebuild; a change made while
// the effect is disabled, or followed by its disabling or destruction before that step, marks
// nothing.
#include <vector>

#include "Engine/Meta/Mesh/BaseMeshEffect.h"
#include "Engine/Meta/Mesh/UIVertex.h"
#include "platform/util/Math.h"

namespace Tesk::Engine::Meta {

class UIVertexUVSetter : public BaseMeshEffect {
 public:
  enum class IncludeUV { UV0 = 0, UV1 = 1, UV2 = 2, UV3 = 3 };

  // Whether the mesh has been captured.
  bool Initialized() const { return _initialized; }
  int VertexCount() const { return static_cast<int>(_vertices.size()); }
  const std::vector<UIVertex>& Vertices() const { return _vertices; }

  // Sets channel `targetUV` of cached vertex i to (vsData[i].x, vsData[i].y, 0, 0), for every
  // cached vertex. Needs one entry per cached vertex: a shorter list, or a channel outside
  // UV0..UV3, is refused with a warning and changes nothing (false). Before the first capture
  // the cache is empty and the call changes nothing.
  bool SetUVData(IncludeUV targetUV, const std::vector<platform::Vec2>& vsData);

  void ModifyMesh(VertexHelper& mesh) override;

 protected:
  void LateUpdate() override;
  void OnDisable() override;

 private:
  std::vector<UIVertex> _vertices;
  bool _initialized = false;
  bool _rebuildPending = false;
};

}  // namespace Tesk::Engine::Meta
