/*
 * Keeps a private copy of the graphic's first mesh, edits its texture coordinates and plays it
 * back on later rebuilds. SetUVData changes only the copy and raises a flag; LateUpdate turns the
 * flag into a dirty mark, and the rebuild that follows reaches ModifyMesh.
 */
#include "Engine/Meta/Mesh/UIVertexUVSetter.h"

#include <string>

#include "platform/util/Log.h"

namespace Tesk::Engine::Meta {

bool UIVertexUVSetter::SetUVData(IncludeUV targetUV, const std::vector<platform::Vec2>& vsData) {
  const int channel = static_cast<int>(targetUV);
  if (channel < 0 || channel > 3) {
    platform::Log::Warning("UIVertexUVSetter on '" + GetNode().Name() + "': no texture channel " +
                           std::to_string(channel) + "; the UV data is ignored");
    return false;
  }
  if (vsData.size() < _vertices.size()) {
    platform::Log::Warning("UIVertexUVSetter on '" + GetNode().Name() + "': " + std::to_string(vsData.size()) +
                           " UV entries for " + std::to_string(_vertices.size()) +
                           " vertices; the UV data is ignored");
    return false;
  }
  // Surplus entries are ignored: with 6 cached vertices and 8 entries, the last two are never
  // read.
  for (size_t i = 0; i < _vertices.size(); ++i) _vertices[i].Uv[channel] = {vsData[i].x, vsData[i].y, 0, 0};
  if (IsActiveAndEnabled()) _rebuildPending = true;
  return true;
}

void UIVertexUVSetter::ModifyMesh(VertexHelper& mesh) {
  if (!IsActiveAndEnabled()) return;
  if (!_initialized) {
    mesh.GetUIVertexStream(_vertices);
    _initialized = true;
    return;
  }
  // Adding a stream appends, so without the clear the graphic's own triangles would stay beside
  // the cached ones.
  mesh.Clear();
  mesh.AddUIVertexTriangleStream(_vertices);
}

void UIVertexUVSetter::LateUpdate() {
  if (!_rebuildPending) return;
  _rebuildPending = false;
  // Without a mesh graphic on the node there is nothing to rebuild.
  if (IMeshGraphic* graphic = Graphic()) graphic->SetVerticesDirty();
}

void UIVertexUVSetter::OnDisable() { _rebuildPending = false; }

}  // namespace Tesk::Engine::Meta
