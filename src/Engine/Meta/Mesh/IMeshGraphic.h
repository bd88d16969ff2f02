#pragma once
// A canvas element that builds its drawing from a vertex mesh and lets the mesh effects on its
// node change that mesh. Marking its vertices dirty makes it build the mesh again (and run the
// effects again) before it is next drawn.
namespace Tesk::Engine::Meta {

class IMeshGraphic {
 public:
  virtual ~IMeshGraphic() = default;
  virtual void SetVerticesDirty() = 0;
};

}  // namespace Tesk::Engine::Meta
