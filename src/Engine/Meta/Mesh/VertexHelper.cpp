/*
 * Stores triangles as a flat vertex list that grows at its end.
 */
#include "Engine/Meta/Mesh/VertexHelper.h"

namespace Tesk::Engine::Meta {

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
  // For 8 vertices the remainder is 2, so 6 are copied, which is two triangles.
  const size_t whole = stream.size() - stream.size() % 3;
  _stream.insert(_stream.end(), stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(whole));
}

void VertexHelper::AddTriangle(const UIVertex& a, const UIVertex& b, const UIVertex& c) {
  _stream.push_back(a);
  _stream.push_back(b);
  _stream.push_back(c);
}

}  // namespace Tesk::Engine::Meta
