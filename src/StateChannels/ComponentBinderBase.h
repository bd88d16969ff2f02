#pragma once
// Publishes a component of its own node through a reference while it is enabled: enabling
// writes the node's first TComponent into ReferenceComponent (none if the node has none),
// disabling writes none. In constant mode the reference keeps it and raises its own
// listeners; linked to a variable, it stores it there and every holder of that variable sees
// it (ReferenceBase.h).
//
// TReference is the reference record; a kind of the value-kind table picks its typed one (a
// transform binder holds a ReferenceTransform).
#include "StateChannels/ReferenceBase.h"
#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/core/Object.h"

namespace Tesk::Tools {

template <class TComponent, class TReference = ReferenceBase<platform::Handle<TComponent>>>
class ComponentBinderBase : public platform::Component {
 public:
  TReference ReferenceComponent;

 protected:
  void OnEnable() override { ReferenceComponent.SetValue(OwnComponent()); }
  void OnDisable() override { ReferenceComponent.SetValue(platform::Handle<TComponent>()); }

  // The first TComponent of the binder's own node; a node is its own transform.
  platform::Handle<TComponent> OwnComponent() const {
    if constexpr (std::is_same_v<TComponent, platform::Node>)
      return platform::Handle<platform::Node>(&GetNode());
    else
      return platform::Handle<TComponent>(GetNode().template GetComponent<TComponent>());
  }
};

}  // namespace Tesk::Tools
