#pragma once
// A loaded scene: a name, a build index and its root nodes in order.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

class Node;

class Scene final : public Object {
 public:
  ~Scene() override;

  const std::string& Name() const { return _name; }
  int BuildIndex() const { return _buildIndex; }
  bool IsLoaded() const { return _loaded; }

  size_t RootCount() const { return _roots.size(); }
  Node* GetRoot(size_t index) const { return _roots[index].get(); }
  void GetRootNodes(std::vector<Node*>& out) const;
  Node* CreateRoot(std::string name);
  // The first root (or descendant of one, when deep) with the tag.
  Node* FindWithTag(const std::string& tag) const;

 private:
  friend class World;
  friend class Node;
  Scene(std::string name, int buildIndex);

  std::string _name;
  int _buildIndex = -1;
  bool _loaded = true;
  std::vector<std::unique_ptr<Node>> _roots;
};

}  // namespace platform
