#include "platform/anim/SignalReceiver.h"

#include <memory>

namespace platform {

void SignalReceiver::AddReaction(const std::string& signal, std::function<void()> reaction) {
  for (auto& e : _entries) {
    if (e.Signal == signal) {
      e.Reactions.Add(std::move(reaction));
      return;
    }
  }
  _entries.push_back(Entry{signal, {}});
  _entries.back().Reactions.Add(std::move(reaction));
}

void SignalReceiver::RemoveReactions(std::string_view signal) {
  for (auto& e : _entries)
    if (e.Signal == signal) e.Reactions.Clear();
}

int SignalReceiver::ReactionCount(std::string_view signal) const {
  for (auto& e : _entries)
    if (e.Signal == signal) return static_cast<int>(e.Reactions.Count());
  return 0;
}

std::vector<std::string> SignalReceiver::GetRegisteredSignals() const {
  std::vector<std::string> signals;
  for (auto& e : _entries)
    if (!e.Reactions.Empty()) signals.push_back(e.Signal);
  return signals;
}

void SignalReceiver::OnNotify(std::string_view signal) {
  if (!IsActiveAndEnabled()) return;
  for (auto& e : _entries) {
    if (e.Signal != signal) continue;
    // Invoke walks its own snapshot; copying the list keeps it alive if a reaction adds
    // signals (moving _entries) or destroys this receiver's node (deferred anyway).
    CallbackList<> reactions = e.Reactions;
    reactions.Invoke();
    return;
  }
}

}  // namespace platform
