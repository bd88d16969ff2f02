#include "Lobby/LobbyStageUI.h"

#include "Localization/LocalizationManager.h"
#include "platform/core/Node.h"
#include "platform/core/Waits.h"

namespace Vorlen::Lobby {
namespace {

// Without a localisation manager a key stands for its text, as a key missing from the table
// would.
std::string TextOf(const std::string& key) {
  if (auto* manager = Localization::LocalizationManager::Instance()) return manager->GetText(key);
  return key;
}

}  // namespace

void LobbyStageUI::Initialize(const Core::StageDataAsset* stageDataAsset) {
  _stageDataAsset = stageDataAsset;
  Refresh();
}

void LobbyStageUI::Refresh() {
  const Core::StageDataAsset* stage = _stageDataAsset;
  if (stage == nullptr) return;
  if (platform::Text* label = _levelNameText.Get()) label->SetText(TextOf(stage->StageLevelName));
  if (platform::Text* name = _nameText.Get()) name->SetText(TextOf(stage->StageName));
  if (platform::Image* icon = _icon.Get()) icon->SetSprite(stage->Icon != nullptr ? &stage->Icon->Sprite() : nullptr);
  const bool shownCleared = _displayClearStageLevel != nullptr && _displayClearStageLevel->Value() >= stage->StageKey;
  if (platform::Node* mark = _clearObject.Get(); mark != nullptr && shownCleared) mark->SetActive(stage->IsClear());
}

platform::Task<> LobbyStageUI::ShowClearMarkEvent() {
  _clearMarkEvent.Invoke();
  // Nothing of the page is touched after the wait: the page may have been rebuilt meanwhile.
  co_await platform::Delay(ClearMarkSeconds);
}

}  // namespace Vorlen::Lobby
