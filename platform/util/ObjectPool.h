#pragma once
// A generic pool of reusable objects, typically pointers to scene components.
//
//   Get:     take the most recently released object, or make one with the create hook;
//            then call the on-get hook and hand it out.
//   Release: with the collection check on, an object already in the pool is refused with
//            std::logic_error. Otherwise call the on-release hook and keep the object, or,
//            when the pool already holds its maximum, call the on-destroy hook instead.
//   Clear:   call the on-destroy hook on every pooled object and forget them.
//
// The pool never frees objects by itself, not even in its destructor: their owner (usually the
// scene tree) does, or the caller runs Clear while the destroy hook can still do its work.
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace platform {

enum class CollectionCheck { Off, On };

template <class T>
class ObjectPool {
 public:
  using CreateHook = std::function<T()>;
  using Hook = std::function<void(T&)>;

  static constexpr int DefaultCapacity = 10;
  static constexpr int DefaultMaxSize = 10000;

  // defaultCapacity only sizes the initial storage; maxSize is how many released objects the
  // pool keeps, and must be at least 1.
  explicit ObjectPool(CreateHook create, Hook onGet = {}, Hook onRelease = {}, Hook onDestroy = {},
                      CollectionCheck collectionCheck = CollectionCheck::On, int defaultCapacity = DefaultCapacity,
                      int maxSize = DefaultMaxSize)
      : _create(std::move(create)),
        _onGet(std::move(onGet)),
        _onRelease(std::move(onRelease)),
        _onDestroy(std::move(onDestroy)),
        _collectionCheck(collectionCheck == CollectionCheck::On),
        _maxSize(maxSize) {
    if (!_create) throw std::invalid_argument("ObjectPool: a create hook is required");
    if (maxSize < 1) throw std::invalid_argument("ObjectPool: the maximum size must be at least 1");
    _pooled.reserve(static_cast<std::size_t>(std::clamp(defaultCapacity, 0, maxSize)));
  }

  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  T Get() {
    T obj = _pooled.empty() ? CreateNew() : TakePooled();
    if (_onGet) _onGet(obj);
    return obj;
  }

  void Release(T obj) {
    if (_collectionCheck && std::find(_pooled.begin(), _pooled.end(), obj) != _pooled.end())
      throw std::logic_error(
          "ObjectPool: released an object that is already in the pool (released twice without a Get between)");
    if (_onRelease) _onRelease(obj);
    if (CountInactive() < _maxSize) {
      _pooled.push_back(std::move(obj));
    } else {
      --_countAll;
      if (_onDestroy) _onDestroy(obj);
    }
  }

  // Objects handed out stay counted as active; releasing them later pools them again.
  void Clear() {
    std::vector<T> pooled = std::move(_pooled);
    _pooled.clear();
    _countAll -= static_cast<int>(pooled.size());
    if (_onDestroy)
      for (auto& obj : pooled) _onDestroy(obj);
  }

  // Objects made and not yet destroyed, whether handed out or pooled.
  int CountAll() const { return _countAll; }
  int CountActive() const { return _countAll - CountInactive(); }
  int CountInactive() const { return static_cast<int>(_pooled.size()); }

 private:
  T CreateNew() {
    T obj = _create();
    ++_countAll;
    return obj;
  }

  T TakePooled() {
    T obj = std::move(_pooled.back());
    _pooled.pop_back();
    return obj;
  }

  CreateHook _create;
  Hook _onGet;
  Hook _onRelease;
  Hook _onDestroy;
  bool _collectionCheck;
  int _maxSize;
  int _countAll = 0;
  std::vector<T> _pooled;
};

}  // namespace platform
