#pragma once
// A weak handle to a scene component seen through one of its interfaces. The game's logic talks
// to its on-screen parts (item views, unit views) through small interfaces so that it runs
// headless; this keeps the component's liveness with the interface pointer, so a view destroyed
// with its scene object simply counts as absent.
//
//   ViewHandle<IBattleItemView> view(&agent);   // agent: a Component that implements the interface
//   if (auto* v = view.Get()) v->Refresh(0.5f);
#include <type_traits>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Vorlen::Core {

template <class I>
class ViewHandle {
 public:
  ViewHandle() = default;
  ViewHandle(std::nullptr_t) {}
  template <class C, class = std::enable_if_t<std::is_base_of_v<platform::Component, C> && std::is_convertible_v<C*, I*>>>
  ViewHandle(C* component) : _owner(component), _view(component) {}

  I* Get() const { return _owner ? _view : nullptr; }
  // The component behind the interface, null once it is destroyed.
  platform::Component* Owner() const { return _owner.Get(); }
  I* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() {
    _owner.Reset();
    _view = nullptr;
  }

  // Another interface of the same component, or an empty handle when it has none.
  template <class J>
  ViewHandle<J> As() const {
    ViewHandle<J> other;
    if (J* j = dynamic_cast<J*>(Get())) {
      other._owner = _owner;
      other._view = j;
    }
    return other;
  }

 private:
  template <class>
  friend class ViewHandle;

  platform::Handle<platform::Component> _owner;
  I* _view = nullptr;
};

}  // namespace Vorlen::Core
