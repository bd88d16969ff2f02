#pragma once
// The lobby's stage carousel: one page per stage of the game data, in list order, in a
// horizontal scroll view whose normalised position runs from 0 at the first page to 1 at the
// last. Stage keys and page indices are the same numbers (0, 1, 2, ...).
//
//   enabled          pages rebuilt, then the stage after the last one shown cleared selected
//                    without animation (so page 0 before any clear)
//   drag released    snaps to the nearest page, or to its neighbour in the drag's direction
//                    when the release lies more than _scrollSensitive from the nearest page
//   arrows           step one page; each arrow is shown only while there is a page its way
//   clear sequence   jump to the cleared stage's page, play its mark, move on to the next page
//
// A selection stores the page's stage in _mainGameStageDataAsset and tells the selected-index
// observers (the battle panel shows its play control on the active stage only); the scroll view
// follows one frame later, tweened over the duration or set at once for a duration of 0.
// Out-of-range indices are ignored, so a snap past either end leaves the view where the drag
// ended. Page spacing is 1 / max(pages - 1, 1): one page or none never divides by zero.
#include <vector>

#include "Core/GameData/VorlenDataAsset.h"
#include "Engine/ObjectPool/NodeTemplate.h"
#include "Lobby/LobbyStageUI.h"
#include "Lobby/RuntimeVariableStageDataAsset.h"
#include "StateChannels/StoredVariables.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/ui/ScrollRect.h"
#include "platform/util/ReactiveProperty.h"
#include "platform/util/Subscription.h"

namespace Vorlen::Lobby {

class ScrollEndDragTrigger;

class LobbyStageScrollUI : public platform::Component {
 public:
  // Scene data.
  Tesk::Tools::StoredVariableInt* _displayClearStageLevel = nullptr;
  RuntimeVariableStageDataAsset* _mainGameStageDataAsset = nullptr;
  Tesk::Engine::ComponentTemplate<LobbyStageUI> _lobbyStageTemplate;
  platform::Handle<platform::Node> _stageUIContainer;
  platform::Handle<platform::ScrollRect> _scrollArea;
  // In normalised scroll units (0 to 0.2).
  float _scrollSensitive = 0.2f;
  // Seconds of game time for an animated page change.
  float _scrollDuration = 0.5f;
  platform::Ease _scrollEase = platform::Ease::OutCubic;
  const GameAssets::VorlenDataAsset* _vorlenDataAsset = nullptr;
  platform::Handle<platform::Node> _leftArrow;
  platform::Handle<platform::Node> _rightArrow;

  int SelectStageIndex() const { return _selectStageIndex.Value(); }
  // Hears the selected page at once, then each change to another page; ends with the returned
  // subscription (which may outlive the carousel).
  platform::Subscription SubscribeSelectStageIndex(std::function<void(const int&)> observer) {
    return _selectStageIndex.Subscribe(std::move(observer));
  }
  // The stages of the game data; empty without it.
  const std::vector<Core::StageDataAsset*>& StageDataAssets() const;
  int PageCount() const { return static_cast<int>(_stageUIList.size()); }
  // The page of a stage key, or null.
  LobbyStageUI* Page(int index) const;

  void Refresh();
  void SelectStage(int index, float scrollDuration);
  void ScrollStageUI(int targetIndex, float duration);
  int GetClosestItemIndex() const;
  void OnScrollPrevStage();
  void OnScrollNextStage();
  // The clear sequence of a stage cleared since the lobby last showed it.
  platform::Task<> StageClearEvent(int clearStageLevel);

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  platform::Task<> ScrollNextFrame(int index, float scrollDuration, platform::CancellationToken token);
  float PageStep() const;

  std::vector<platform::Handle<LobbyStageUI>> _stageUIList;
  platform::ReactiveProperty<int> _selectStageIndex{0};
  platform::Subscription _arrowSubscription;
  platform::Handle<ScrollEndDragTrigger> _endDrag;
  int _endDragListener = 0;
  platform::Tween _scrollTween;
};

}  // namespace Vorlen::Lobby
