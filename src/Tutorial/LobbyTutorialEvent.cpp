#include "Tutorial/LobbyTutorialEvent.h"

#include <memory>

#include "platform/store/KeyValueStore.h"

namespace Vorlen::Lobby {
namespace {

// Holds the tutorial's progress flag for one run and lowers it when the run's frame goes,
// whether the steps ended or were cancelled; it leaves the flag alone once the tutorial is gone.
class ProgressHold {
 public:
  ProgressHold(bool& flag, std::shared_ptr<bool> life) : _flag(flag), _life(std::move(life)) { _flag = true; }
  ProgressHold(const ProgressHold&) = delete;
  ProgressHold& operator=(const ProgressHold&) = delete;
  ~ProgressHold() {
    if (*_life) _flag = false;
  }

 private:
  bool& _flag;
  std::shared_ptr<bool> _life;
};

}  // namespace

bool LobbyTutorialEvent::IsDone() const { return platform::KeyValueStore::Current().HasKey(TutorialKey()); }

platform::Task<> LobbyTutorialEvent::OnLobbyEntryEvent() { co_await StartTutorial(); }

platform::Task<> LobbyTutorialEvent::StartTutorial() {
  if (IsDone() || !StartCondition()) co_return;
  ProgressHold hold(_isEventProgress, EntryLifeRecord());
  co_await Process();
}

void LobbyTutorialEvent::EndTutorial() { platform::KeyValueStore::Current().SetInt(TutorialKey(), 1); }

}  // namespace Vorlen::Lobby
