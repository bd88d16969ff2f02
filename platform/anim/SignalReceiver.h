#pragma once
// Maps the signals a director sends to this node onto reactions, run in the order they were
// added. A receiver that is disabled, or on an inactive node, ignores signals.
//
//   auto& receiver = units->AddComponent<SignalReceiver>();
//   receiver.AddReaction("StartIntro", [this] { StartIntro(); });
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/CallbackList.h"
#include "platform/core/Component.h"

namespace platform {

class SignalReceiver : public Component {
 public:
  void AddReaction(const std::string& signal, std::function<void()> reaction);
  // Removes every reaction to the signal.
  void RemoveReactions(std::string_view signal);
  int ReactionCount(std::string_view signal) const;
  // The signals that have reactions, in the order first added.
  std::vector<std::string> GetRegisteredSignals() const;

  // Runs the signal's reactions (when enabled on an active node).
  void OnNotify(std::string_view signal);

 private:
  struct Entry {
    std::string Signal;
    CallbackList<> Reactions;
  };
  std::vector<Entry> _entries;
};

}  // namespace platform
