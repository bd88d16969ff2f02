#pragma once
// An inspector-bound callback list: the ordered bindings a scene builder sets up where an editor
// would, invoked together by the component that owns the list.
//
//   InspectorEvent<>     no argument (a trigger fired, a value turned true)
//   InspectorEvent<T>    one argument, handed to every binding that takes one
//
// A binding is an operation, usually on a target object:
//
//   onShow.Bind(panel, &platform::Node::SetActive, true);     // a constant argument: "set active (true)"
//   onCoins.Bind(label, &CoinLabel::Show);                    // the invocation's argument
//   onCoins.Bind(label, &CoinLabel::Flash);                   // an operation without argument ignores it
//   onCoins.Bind(label, [](CoinLabel& l, int coins) { ... }); // any callable, handed the target
//   onCoins.Bind([&](int coins) { ... });                     // no target
//
// A target that is a scene object (anything deriving from platform::Object: nodes, components)
// is held by a weak handle, and its binding is skipped once the object is destroyed, so a list
// that outlives part of its scene never calls freed memory. A binding made with a null target
// is skipped too, as a binding whose target went missing in the scene data would be. Other
// targets (data assets) live as long as the asset database and are always called.
//
// Invoke calls the bindings in the order they were bound, each with the invocation's argument
// or its own constants. A binding added during an invocation first runs on the next one; after
// Clear during an invocation, nothing more of that invocation is called. A binding that throws
// ends the invocation and the exception reaches the invoker.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Object.h"

namespace Tesk::Tools {

template <class... Args>
class InspectorEvent {
  static_assert(sizeof...(Args) <= 1, "an inspector-bound list passes at most one argument");

 public:
  InspectorEvent() = default;

  // A callable without target, taking the invocation's argument or nothing.
  template <class F>
    requires(std::invocable<std::decay_t<F>&, const Args&...> || std::invocable<std::decay_t<F>&>)
  void Bind(F&& fn) {
    Add(Binding{{}, false, MakeCall(std::forward<F>(fn))});
  }

  // An operation of `target` (a member function of its class or of a base), called with
  // `constants` when they are given, else with the invocation's argument if it takes one, else
  // with nothing.
  template <class Target, class Method, class... Constants>
    requires std::is_member_function_pointer_v<Method>
  void Bind(Target* target, Method method, Constants&&... constants) {
    if constexpr (sizeof...(Constants) > 0) {
      static_assert(std::is_invocable_v<Method, Target&, std::decay_t<Constants>&...>,
                    "the operation cannot take these constants");
      Add(Targeted(target, [target, method, saved = std::make_tuple(std::decay_t<Constants>(
                                                  std::forward<Constants>(constants))...)](const Args&...) {
        std::apply([&](const auto&... values) { std::invoke(method, *target, values...); }, saved);
      }));
    } else if constexpr (std::is_invocable_v<Method, Target&, const Args&...>) {
      Add(Targeted(target, [target, method](const Args&... args) { std::invoke(method, *target, args...); }));
    } else {
      static_assert(std::is_invocable_v<Method, Target&>, "the operation takes neither this argument nor none");
      Add(Targeted(target, [target, method](const Args&...) { std::invoke(method, *target); }));
    }
  }

  // A callable handed the target, then the invocation's argument if it takes one.
  template <class Target, class F>
    requires(!std::is_member_function_pointer_v<std::decay_t<F>> &&
             (std::invocable<std::decay_t<F>&, Target&, const Args&...> || std::invocable<std::decay_t<F>&, Target&>))
  void Bind(Target* target, F&& fn) {
    if constexpr (std::is_invocable_v<std::decay_t<F>&, Target&, const Args&...>) {
      Add(Targeted(target, [target, fn = std::forward<F>(fn)](const Args&... args) mutable { fn(*target, args...); }));
    } else {
      Add(Targeted(target, [target, fn = std::forward<F>(fn)](const Args&...) mutable { fn(*target); }));
    }
  }

  // Calls every binding in order (see the note at the top).
  void Invoke(const Args&... args) const {
    const size_t end = _bindings.size();
    const uint64_t clears = _clears;
    for (size_t i = 0; i < end; ++i) {
      // Held for the call: the binding may clear the list it sits in.
      const std::shared_ptr<const Binding> binding = _bindings[i];
      if (binding->HasTarget && !binding->Target) continue;
      binding->Fn(args...);
      if (_clears != clears) return;
    }
  }

  // The number of bindings, those with a destroyed target included.
  size_t Count() const { return _bindings.size(); }
  bool IsEmpty() const { return _bindings.empty(); }
  void Clear() {
    _bindings.clear();
    ++_clears;
  }

 private:
  using Call = std::function<void(const Args&...)>;

  struct Binding {
    // Tests false once a scene-object target is destroyed, and for a null target.
    platform::Handle<platform::Object> Target;
    bool HasTarget = false;
    Call Fn;
  };

  template <class F>
  static Call MakeCall(F&& fn) {
    if constexpr (std::is_invocable_v<std::decay_t<F>&, const Args&...>)
      return Call(std::forward<F>(fn));
    else
      return [fn = std::forward<F>(fn)](const Args&...) mutable { fn(); };
  }

  template <class Target, class F>
  static Binding Targeted(Target* target, F&& call) {
    Binding binding{{}, true, Call(std::forward<F>(call))};
    if constexpr (std::is_base_of_v<platform::Object, std::remove_cv_t<Target>>) {
      binding.Target = platform::Handle<platform::Object>(const_cast<std::remove_cv_t<Target>*>(target));
    } else if (target != nullptr) {
      // Not a scene object: no liveness to follow, so the binding counts as bound to itself.
      binding.HasTarget = false;
    }
    return binding;
  }

  void Add(Binding binding) { _bindings.push_back(std::make_shared<const Binding>(std::move(binding))); }

  std::vector<std::shared_ptr<const Binding>> _bindings;
  uint64_t _clears = 0;
};

}  // namespace Tesk::Tools
