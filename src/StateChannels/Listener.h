#pragma once
// A listener of an event asset: an operation bound to the object that owns it.
//
// A listener is two words, the owner's address and a small static function ("thunk") that turns
// the owner back into its class and calls the operation. Two listeners are equal when both words
// are: the same operation on the same owner. So a component that registers
// Listener<>::Of<&Panel::Refresh>(this) in OnEnable and removes the same expression in OnDisable
// finds its own registration, a second registration of it is recognised as a duplicate, and
// nothing is allocated to make, copy or compare one.
//
//   Listener<>::Of<&Panel::Refresh>(this)         member function, no payload
//   Listener<int>::Of<&Hud::ShowCoins>(this)      member function taking the payload
//   Listener<>::Of<&FreeFunction>()               free function (no owner)
//   Listener<>::Of(callable)                      a callable object the caller keeps alive, such as
//                                                 a std::function or a lambda member; its address
//                                                 is the owner
//
// A listener never keeps its owner alive: the owner removes its listeners before it is destroyed.
// Payloads reach the operation as a const reference, and a listener copies what it wants to keep.
#include <type_traits>

namespace Tesk::Tools {

namespace detail {

template <class M>
struct MemberOf;
template <class R, class C, class... P>
struct MemberOf<R (C::*)(P...)> {
  using Class = C;
};
template <class R, class C, class... P>
struct MemberOf<R (C::*)(P...) const> {
  using Class = const C;
};
template <class R, class C, class... P>
struct MemberOf<R (C::*)(P...) noexcept> {
  using Class = C;
};
template <class R, class C, class... P>
struct MemberOf<R (C::*)(P...) const noexcept> {
  using Class = const C;
};

// How a thunk takes a payload: a small value that copies as plain bytes (a number, a vector, a
// pointer) in registers, anything else by reference. The operation itself still sees a const
// reference, to the thunk's copy.
template <class T>
using ThunkParam =
    std::conditional_t<std::is_trivially_copyable_v<T> && sizeof(T) <= 2 * sizeof(void*), T, const T&>;

}  // namespace detail

template <class... Args>
class Listener {
 public:
  using Thunk = void (*)(void* owner, detail::ThunkParam<Args>... args);

  // The empty listener; adding it to an event does nothing.
  constexpr Listener() = default;

  // `Method` of `owner`. The owner is taken as the class that declares the method, so the same
  // method registered through a derived-class pointer and a base-class pointer is one listener.
  template <auto Method>
    requires std::is_member_function_pointer_v<decltype(Method)>
  static Listener Of(typename detail::MemberOf<decltype(Method)>::Class* owner) {
    using C = typename detail::MemberOf<decltype(Method)>::Class;
    if (owner == nullptr) return {};
    return Listener(const_cast<void*>(static_cast<const void*>(owner)), &CallMember<C, Method>);
  }

  // A free function (or static member function).
  template <auto Function>
    requires(!std::is_member_function_pointer_v<decltype(Function)>)
  static Listener Of() {
    return Listener(nullptr, &CallFree<Function>);
  }

  // A callable object that outlives its registration; its address is the owner.
  template <class F>
    requires std::is_invocable_v<F&, const Args&...>
  static Listener Of(F& callable) {
    return Listener(const_cast<void*>(static_cast<const void*>(&callable)), &CallObject<F>);
  }

  bool IsEmpty() const { return _thunk == nullptr; }
  explicit operator bool() const { return _thunk != nullptr; }

  void operator()(const Args&... args) const { _thunk(_owner, args...); }

  void* Owner() const { return _owner; }
  // The thunk; calling it with Owner() and the payload is calling the listener.
  Thunk Function() const { return _thunk; }

  friend bool operator==(const Listener& a, const Listener& b) {
    return a._owner == b._owner && a._thunk == b._thunk;
  }

 private:
  constexpr Listener(void* owner, Thunk thunk) : _owner(owner), _thunk(thunk) {}

  template <class C, auto Method>
  static void CallMember(void* owner, detail::ThunkParam<Args>... args) {
    (static_cast<C*>(owner)->*Method)(args...);
  }
  template <auto Function>
  static void CallFree(void*, detail::ThunkParam<Args>... args) {
    Function(args...);
  }
  template <class F>
  static void CallObject(void* owner, detail::ThunkParam<Args>... args) {
    (*static_cast<F*>(owner))(args...);
  }

  void* _owner = nullptr;
  Thunk _thunk = nullptr;
};

}  // namespace Tesk::Tools
