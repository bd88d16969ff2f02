#pragma once
// The mesh a canvas element is building, handed to its mesh effects before it is used: a
// triangle stream, three vertices per triangle, in drawing order.
#include <vector>

#include "Engine/Meta/Mesh/UIVertex.h"

namespace Tesk::Engine::Meta {

class VertexHelper {
 public:
  void Clear() { _stream.clear(); }
  int CurrentVertCount() const { return static_cast<int>(_stream.size()); }

  // Copies the stream into `out`, replacing what it held.
  void GetUIVertexStream(std::vector<UIVertex>& out) const { out = _stream; }
  // Appends whole triangles; a stream whose length is not a multiple of three drops the
  // incomplete triangle at its end.
  void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);
  void AddTriangle(const UIVertex& a, const UIVertex& b, const UIVertex& c);

  const std::vector<UIVertex>& Stream() const { return _stream; }

 private:
  std::vector<UIVertex> _stream;
};

}  // namespace Tesk::Engine::Meta
