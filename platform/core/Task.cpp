/*
 * Settles who destroys a coroutine frame: a detached task frees itself when it ends, an owned one
 * stays until its TaskBase lets go, and a cancelled chain waits in the scheduler's graveyard.
 */
#include "platform/core/Task.h"

#include <stdexcept>
#include <string>

#include "platform/core/Scheduler.h"
#include "platform/util/Log.h"

namespace platform {
namespace detail {

TaskPromiseBase::TaskPromiseBase() { Scheduler::Instance().Link(this); }

TaskPromiseBase::~TaskPromiseBase() {
  Scheduler::Instance().Unlink(this);
  // Owner is still set only when the frame dies by another route than Release or Forget, which
  // clear it first.
  if (Owner != nullptr) Owner->OnFrameDestroyed(Done);
}

std::coroutine_handle<> TaskPromiseBase::OnFinalSuspend() noexcept {
  Done = true;
  if (Detached) {
    if (Exception) ReportUnobservedException(Exception);
    auto self = Self;
    self.destroy();  // nothing of *this is touched after this line
    return std::noop_coroutine();
  }
  // In a cancelled chain the awaiting parent is not resumed; it stays suspended until the
  // graveyard is drained.
  if (Continuation && !Root()->Cancelled) return Continuation;
  return std::noop_coroutine();
}

void CancelChain(TaskPromiseBase* anyPromiseOfChain) {
  TaskPromiseBase* root = anyPromiseOfChain->Root();
  root->Cancelled = true;
  // Queued, not destroyed here, since the caller may be running inside this very chain.
  Scheduler::Instance().RequestDestroy(root);
}

void ReportUnobservedException(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    Log::Error(std::string("Unhandled exception in a task: ") + ex.what());
  } catch (...) {
    Log::Error("Unhandled exception in a task");
  }
}

}  // namespace detail

void TaskBase::Release() {
  if (_promise == nullptr) return;
  auto* p = _promise;
  _promise = nullptr;
  p->Owner = nullptr;
  // Must precede destroy, which frees the promise holding the exception.
  if (p->Done && p->Exception) detail::ReportUnobservedException(p->Exception);
  p->Self.destroy();
}

void TaskBase::Forget() {
  if (_promise == nullptr) return;
  auto* p = _promise;
  _promise = nullptr;
  p->Owner = nullptr;
  if (p->Done) {
    if (p->Exception) detail::ReportUnobservedException(p->Exception);
    p->Self.destroy();
    return;
  }
  // From here OnFinalSuspend frees the frame.
  p->Detached = true;
  Scheduler::Instance().Forget(p);
}

}  // namespace platform
