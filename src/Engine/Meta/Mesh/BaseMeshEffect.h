#pragma once
// The base of the components that change a canvas element's mesh after the element built it and
// before it is used. A mesh graphic (IMeshGraphic) calls ApplyTo with its freshly built mesh
// each time it rebuilds; every mesh effect on its node then runs, in the order the components
// were added.
#include "Engine/Meta/Mesh/IMeshGraphic.h"
#include "Engine/Meta/Mesh/VertexHelper.h"
#include "platform/core/Component.h"
#include "platform/core/Node.h"

namespace Tesk::Engine::Meta {

class BaseMeshEffect : public platform::Component {
 public:
  virtual void ModifyMesh(VertexHelper& mesh) = 0;

  // Runs the effects of `node` over a mesh its graphic has just built.
  static void ApplyTo(const platform::Node& node, VertexHelper& mesh);

 protected:
  // The mesh graphic on this node, if there is one.
  IMeshGraphic* Graphic() const { return GetComponent<IMeshGraphic>(); }
};

}  // namespace Tesk::Engine::Meta
