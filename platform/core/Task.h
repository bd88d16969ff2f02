#pragma once
// Tasks: C++20 coroutines that run on the frame loop.
//
// A task starts at once and runs up to its first wait. A Task object owns its coroutine frame and
// destroys it in its destructor; Forget() hands the frame to the scheduler, which destroys it when
// the body ends. A child task awaited inside a parent lives in the parent's frame, so destroying
// the parent destroys both. Completion hands control straight to the awaiting coroutine.
//
// Cancellation ends a chain of awaiting tasks quietly: the outermost frame is destroyed, which
// runs the destructors of every local below it and none of the code after the wait.
//
//   co_await Delay(1.0f, token);   // scaled game time, ends quietly if token is cancelled
//   bool ok = co_await WaitUntil([&] { return ready; }, 3.f, TimeKind::Scaled, token);
#include <coroutine>
#include <exception>
#include <optional>
#include <utility>

namespace platform {

class TaskBase;

namespace detail {

struct TaskPromiseBase {
  TaskPromiseBase();
  ~TaskPromiseBase();
  TaskPromiseBase(const TaskPromiseBase&) = delete;
  TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;

  // The outermost task of the chain this one belongs to.
  TaskPromiseBase* Root() {
    TaskPromiseBase* p = this;
    while (p->Parent != nullptr) p = p->Parent;
    return p;
  }
  bool IsChainCancelled() { return Root()->Cancelled; }

  std::coroutine_handle<> Self;
  std::coroutine_handle<> Continuation;
  TaskPromiseBase* Parent = nullptr;
  TaskBase* Owner = nullptr;
  bool Detached = false;
  bool Done = false;
  bool Cancelled = false;
  int GraveIndex = -1;
  std::exception_ptr Exception;
  // Links in the scheduler's list of live frames, so shutdown can destroy what is left.
  TaskPromiseBase* PrevLive = nullptr;
  TaskPromiseBase* NextLive = nullptr;

  std::suspend_never initial_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept { Exception = std::current_exception(); }

  // Marks the task done and picks what runs next: the awaiting task, or nothing. A detached
  // frame destroys itself here.
  std::coroutine_handle<> OnFinalSuspend() noexcept;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
      return h.promise().OnFinalSuspend();
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
};

// Marks a chain cancelled and destroys its outermost frame at the next safe point.
void CancelChain(TaskPromiseBase* anyPromiseOfChain);
void ReportUnobservedException(std::exception_ptr e);

template <class T>
struct TaskPromise : TaskPromiseBase {
  std::optional<T> Value;
  template <class U>
  void return_value(U&& v) { Value.emplace(std::forward<U>(v)); }
};

template <>
struct TaskPromise<void> : TaskPromiseBase {
  void return_void() {}
};

}  // namespace detail

// The untyped part of a task: ownership of the frame and its state.
class TaskBase {
 public:
  TaskBase() = default;
  TaskBase(TaskBase&& o) noexcept { MoveFrom(o); }
  TaskBase& operator=(TaskBase&& o) noexcept {
    if (this != &o) {
      Release();
      MoveFrom(o);
    }
    return *this;
  }
  ~TaskBase() { Release(); }

  bool IsValid() const { return _promise != nullptr || _cancelled || _done; }
  bool IsDone() const { return _done || (_promise && _promise->Done); }
  bool IsCancelled() const { return _cancelled || (_promise && _promise->IsChainCancelled()); }
  bool IsRunning() const { return _promise && !_promise->Done && !_promise->IsChainCancelled(); }

  // Lets the task run to its end without an owner; an exception it throws is logged.
  void Forget();

 protected:
  friend struct detail::TaskPromiseBase;
  explicit TaskBase(detail::TaskPromiseBase* p) : _promise(p) { p->Owner = this; }
  void MoveFrom(TaskBase& o) {
    _promise = o._promise;
    _cancelled = o._cancelled;
    _done = o._done;
    if (_promise) _promise->Owner = this;
    o._promise = nullptr;
  }
  void Release();
  // Called by the promise when the frame is destroyed by cancellation.
  void OnFrameDestroyed(bool done) {
    _promise = nullptr;
    if (done) _done = true; else _cancelled = true;
  }

  detail::TaskPromiseBase* _promise = nullptr;
  bool _cancelled = false;
  bool _done = false;
};

template <class T = void>
class [[nodiscard]] Task : public TaskBase {
 public:
  struct promise_type : detail::TaskPromise<T> {
    promise_type() { this->Self = std::coroutine_handle<promise_type>::from_promise(*this); }
    Task get_return_object() { return Task(this); }
  };

  Task() = default;
  Task(Task&&) noexcept = default;
  Task& operator=(Task&&) noexcept = default;

  // The result of a finished task; for tests and polling code.
  decltype(auto) Result() {
    auto* p = Promise();
    if (p->Exception) std::rethrow_exception(p->Exception);
    if constexpr (!std::is_void_v<T>) return *p->Value;
  }

  struct Awaiter {
    Task& task;
    bool await_ready() {
      auto* p = task.Promise();
      return p != nullptr && p->Done;
    }
    template <class P>
    void await_suspend(std::coroutine_handle<P> awaiting) {
      auto& parent = awaiting.promise();
      auto* p = task.Promise();
      if (p == nullptr || p->IsChainCancelled()) {
        // The child was cancelled: the awaiting chain ends quietly too.
        detail::CancelChain(&parent);
        return;
      }
      p->Parent = &parent;
      p->Continuation = awaiting;
    }
    decltype(auto) await_resume() {
      auto* p = task.Promise();
      if (p->Exception) {
        auto e = p->Exception;
        p->Exception = nullptr;
        std::rethrow_exception(e);
      }
      if constexpr (!std::is_void_v<T>) return std::move(*p->Value);
    }
  };
  Awaiter operator co_await() & { return Awaiter{*this}; }
  Awaiter operator co_await() && { return Awaiter{*this}; }

 private:
  explicit Task(promise_type* p) : TaskBase(p) {}
  detail::TaskPromise<T>* Promise() const { return static_cast<detail::TaskPromise<T>*>(_promise); }
};

}  // namespace platform
