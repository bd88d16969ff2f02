#pragma once
// The base of every engine object (nodes, components, assets that must count as "absent" once
// destroyed) and the weak handle that tests liveness.
//
// An object carries a small shared liveness record. Destroying the object flips the record, so
// every Handle to it tests false from then on, cheaply and without touching freed memory.
#include <memory>

namespace platform {

class Object {
 public:
  Object() : _life(std::make_shared<bool>(true)) {}
  virtual ~Object() { *_life = false; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // False once the object was destroyed (the end-of-frame destroy pass ran for it).
  bool IsAlive() const { return *_life; }
  const std::shared_ptr<bool>& LifeRecord() const { return _life; }

 protected:
  // Marks the object destroyed ahead of its memory being freed.
  void MarkDead() { *_life = false; }

 private:
  std::shared_ptr<bool> _life;
};

// True when the pointer is set and its object is alive. Raw pointers into objects we don't own
// are only safe within one frame; across frames keep a Handle.
inline bool IsAlive(const Object* o) { return o != nullptr && o->IsAlive(); }

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* object) {
    if (object != nullptr) {
      _ptr = object;
      _life = object->LifeRecord();
    }
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) : _ptr(other.RawPointer()), _life(other.LifeRecordRef()) {}

  explicit operator bool() const { return _ptr != nullptr && _life && *_life; }
  T* Get() const { return static_cast<bool>(*this) ? _ptr : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  void Reset() { _ptr = nullptr; _life.reset(); }

  // Handles compare by the object they were made from, alive or not.
  bool operator==(const Handle& o) const { return _ptr == o._ptr; }
  bool operator==(const T* p) const { return _ptr == p; }

  T* RawPointer() const { return _ptr; }
  const std::shared_ptr<bool>& LifeRecordRef() const { return _life; }

 private:
  T* _ptr = nullptr;
  std::shared_ptr<bool> _life;
};

}  // namespace platform
