/*
 * Builds one page per stage and keeps the selected index, the shared stage asset and the scroll
 * position in step. Drags, arrows, rebuilding and the clear sequence all go through SelectStage,
 * which changes the selection at once and moves the view one frame later through ScrollStageUI.
 * Positions are normalized, so page number and scroll position convert into each other through
 * PageStep.
 */
#include "Lobby/LobbyStageScrollUI.h"

#include <cmath>
#include <limits>

#include "Lobby/ScrollEndDragTrigger.h"
#include "platform/core/Node.h"
#include "platform/core/Waits.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Canvas.h"

namespace Vorlen::Lobby {

const std::vector<Core::StageDataAsset*>& LobbyStageScrollUI::StageDataAssets() const {
  // Static, so the returned reference stays valid when there is no data asset.
  static const std::vector<Core::StageDataAsset*> none;
  return _vorlenDataAsset != nullptr ? _vorlenDataAsset->StageDataAssets : none;
}

LobbyStageUI* LobbyStageScrollUI::Page(int index) const {
  // Null stands both for an index outside the row and for a place whose page was never made or is
  // gone, so callers test the result only.
  if (index < 0 || index >= PageCount()) return nullptr;
  return _stageUIList[static_cast<size_t>(index)].Get();
}

void LobbyStageScrollUI::OnEnable() { Refresh(); }

void LobbyStageScrollUI::Start() {
  if (platform::ScrollRect* scroll = _scrollArea.Get()) {
    platform::Node& node = scroll->GetNode();
    ScrollEndDragTrigger* trigger = node.GetComponent<ScrollEndDragTrigger>();
    if (trigger == nullptr) trigger = &node.AddComponent<ScrollEndDragTrigger>();
    _endDrag = trigger;
    _endDragListener = trigger->OnEndDragged.AddListener([this] { SelectStage(GetClosestItemIndex(), _scrollDuration); });
  }
  // Subscribed after the first build: the arrows are set from its selection at once.
  _arrowSubscription = _selectStageIndex.Subscribe([this](const int& index) {
    if (platform::Node* left = _leftArrow.Get()) left->SetActive(index > 0);
    if (platform::Node* right = _rightArrow.Get()) right->SetActive(index + 1 < PageCount());
  });
}

void LobbyStageScrollUI::OnDestroy() {
  _arrowSubscription.Dispose();
  // The trigger sits on the scroll area's node and its listener captures this carousel, so the
  // listener must not outlive it.
  if (ScrollEndDragTrigger* trigger = _endDrag.Get()) trigger->OnEndDragged.RemoveListener(_endDragListener);
  _scrollTween.Kill();
}

void LobbyStageScrollUI::Refresh() {
  _stageUIList.clear();
  if (platform::Node* container = _stageUIContainer.Get()) {
    for (size_t i = 0; i < container->ChildCount(); ++i) platform::Destroy(container->GetChild(i));
    const std::vector<Core::StageDataAsset*>& stages = StageDataAssets();
    for (Core::StageDataAsset* stage : stages) {
      LobbyStageUI* page = _lobbyStageTemplate ? _lobbyStageTemplate(*container) : nullptr;
      // A page the template could not make still holds its place, so pages and stage keys
      // keep the same numbers.
      if (page != nullptr) page->Initialize(stage);
      _stageUIList.emplace_back(page);
    }
  }
  platform::Canvas::ForceUpdateCanvases();
  const int shown = _displayClearStageLevel != nullptr ? _displayClearStageLevel->Value() : -1;
  // The page after the last one shown cleared: -1 selects page 0, and a display level of 2 selects
  // page 3. Duration 0 makes it a jump.
  SelectStage(shown + 1, 0);
}

void LobbyStageScrollUI::SelectStage(int index, float scrollDuration) {
  const std::vector<Core::StageDataAsset*>& stages = StageDataAssets();
  // Callers may pass an index one past either end; it is dropped here, leaving selection, stage
  // asset and view as they were. The stage list is checked too, since it is read at this index
  // below.
  if (index < 0 || index >= PageCount() || index >= static_cast<int>(stages.size())) return;
  _selectStageIndex.SetValue(index);
  if (_mainGameStageDataAsset != nullptr) _mainGameStageDataAsset->SetValue(stages[static_cast<size_t>(index)]);
  // Ends with the carousel: a move due after it is gone has nothing left to move.
  platform::Forget(ScrollNextFrame(index, scrollDuration, GetCancellationTokenOnDestroy()));
}

platform::Task<> LobbyStageScrollUI::ScrollNextFrame(int index, float scrollDuration,
                                                     platform::CancellationToken token) {
  // The token ends the task at this wait, so no member is touched once the carousel is destroyed.
  co_await platform::NextFrame(token);
  ScrollStageUI(index, scrollDuration);
}

// Distance between neighbouring pages on the 0 to 1 scroll range: five pages give 0.25. With a
// single page the divisor is held at 1 instead of 0.
float LobbyStageScrollUI::PageStep() const { return 1.f / static_cast<float>(std::max(PageCount() - 1, 1)); }

void LobbyStageScrollUI::ScrollStageUI(int targetIndex, float duration) {
  platform::ScrollRect* scroll = _scrollArea.Get();
  if (scroll == nullptr) return;
  const float target = PageStep() * static_cast<float>(targetIndex);
  // An earlier move still under way would go on writing its own page's position over this one,
  // and the glide of a released drag would carry the view off the page afterwards.
  _scrollTween.Kill();
  scroll->StopMovement();
  if (duration <= 0) {
    scroll->SetHorizontalNormalizedPosition(target);
    return;
  }
  _scrollTween = platform::DOHorizontalNormalizedPos(scroll, target, duration);
  _scrollTween.SetEase(_scrollEase);
}

int LobbyStageScrollUI::GetClosestItemIndex() const {
  const int count = PageCount();
  platform::ScrollRect* scroll = _scrollArea.Get();
  const float position = scroll != nullptr ? scroll->HorizontalNormalizedPosition() : 0.f;
  const float step = PageStep();
  int best = 0;
  float offset = std::numeric_limits<float>::max();
  for (int i = 0; i < count; ++i) {
    const float candidate = position - step * static_cast<float>(i);
    if (std::fabs(candidate) < std::fabs(offset)) {
      best = i;
      offset = candidate;
    }
  }
  // Beyond the threshold the choice moves one page further in the direction of the offset. With
  // five pages, a threshold of 0.04 and a position of 0.30, page 1 is nearest at offset 0.05, so
  // page 2 is returned; at 0.28 the offset is 0.03 and page 1 stays.
  if (std::fabs(offset) > _scrollSensitive) return offset > 0 ? best + 1 : best - 1;
  return best;
}

void LobbyStageScrollUI::OnScrollPrevStage() {
  if (SelectStageIndex() > 0) SelectStage(SelectStageIndex() - 1, _scrollDuration);
}

void LobbyStageScrollUI::OnScrollNextStage() {
  if (SelectStageIndex() + 1 < PageCount()) SelectStage(SelectStageIndex() + 1, _scrollDuration);
}

platform::Task<> LobbyStageScrollUI::StageClearEvent(int clearStageLevel) {
  // Taken before the first wait, while the carousel is certain to exist; the copy can still be
  // asked after the mark has played.
  platform::CancellationToken token = GetCancellationTokenOnDestroy();
  co_await platform::NextFrame(token);
  // Jumps to the cleared page so that its mark plays in view. A missing page skips the mark but
  // not the move onward.
  SelectStage(clearStageLevel, 0);
  if (LobbyStageUI* page = Page(clearStageLevel)) {
    platform::Task<> mark = page->ShowClearMarkEvent();
    co_await mark;
  }
  // The mark's time passes while the lobby may be left: nothing more to move then.
  if (token.IsCancellationRequested()) co_return;
  // After the last stage this index is past the end and is ignored, so the view stays on the
  // cleared page.
  SelectStage(clearStageLevel + 1, _scrollDuration);
}

}  // namespace Vorlen::Lobby
