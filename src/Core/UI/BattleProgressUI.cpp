/*
 * Builds one element per floor of the run's stage, then lights them by comparing list positions
 * with the current floor. Initialize fills the list once the scene starts, and Refresh only reads
 * it, so a floor change relights the strip without rebuilding it. Both the build and the floor
 * listener end in Refresh.
 */
#include "Core/UI/BattleProgressUI.h"

#include <string>

#include "Core/GameAgent/MainGameManager.h"
#include "StateChannels/Listener.h"

namespace Vorlen::Core {

using Tesk::Tools::Listener;

void BattleProgressUI::Start() { Initialize(); }

void BattleProgressUI::OnEnable() {
  // Before the strip is built there is nothing to light; Initialize does its own Refresh at the
  // end.
  if (_initialized && _currentFloor != nullptr) Refresh(_currentFloor->Value());
  _listeningTo = _currentFloor;
  if (_listeningTo != nullptr) _listeningTo->AddListener(Listener<int>::Of<&BattleProgressUI::Refresh>(this));
}

void BattleProgressUI::OnDisable() {
  if (_listeningTo != nullptr) _listeningTo->RemoveListener(Listener<int>::Of<&BattleProgressUI::Refresh>(this));
  _listeningTo = nullptr;
}

void BattleProgressUI::Initialize() {
  const MainGameManager* manager = MainGameManager::Instance();
  const StageDataAsset* stage = manager != nullptr ? manager->StageData() : nullptr;
  const int count = stage != nullptr ? stage->FloorInfo.Count() : 0;

  _battleProgressElementUIs.clear();
  if (platform::Node* container = _elementContainer.Get()) {
    for (size_t i = 0; i < container->ChildCount(); ++i) platform::Destroy(container->GetChild(i));
    for (int floor = 1; floor <= count; ++floor) {
      // The order of the tests matters: with 10 floors, floor 5 gets the dot, but floor 10 is
      // caught by the boss test first.
      const ElementTemplate& look = floor == 1       ? _startElement
                                    : floor >= count ? _bossElement
                                    : floor % 5 == 0 ? _dotElement
                                                     : _lineElement;
      // A look the scene left out keeps its floor's place in the list, so element k stays floor k + 1.
      BattleProgressElementUI* element = look ? look(*container) : nullptr;
      if (element != nullptr) element->Initialize(std::to_string(floor));
      _battleProgressElementUIs.emplace_back(element);
    }
  }
  // Without a floor variable, 0 lights no element and the label reads "0F".
  Refresh(_currentFloor != nullptr ? _currentFloor->Value() : 0);
  _initialized = true;
}

// Empty places are skipped here, so an index into this result matches floor - 1 only when no
// element is missing.
std::vector<BattleProgressElementUI*> BattleProgressUI::Elements() const {
  std::vector<BattleProgressElementUI*> elements;
  for (const auto& element : _battleProgressElementUIs)
    if (element) elements.push_back(element.Get());
  return elements;
}

void BattleProgressUI::Refresh(const int& floor) {
  if (platform::Text* label = _textFloor.Get()) label->SetText(std::to_string(floor) + "F");
  // Element k stands for floor k + 1, so floor 3 lights k = 0, 1 and 2 and dims the rest.
  for (size_t k = 0; k < _battleProgressElementUIs.size(); ++k)
    if (BattleProgressElementUI* element = _battleProgressElementUIs[k].Get())
      element->TurnOn(static_cast<int>(k) < floor);
}

}  // namespace Vorlen::Core
