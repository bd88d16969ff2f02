/*
 * Builds the mastery rows, links their icons into two chains and moves the scroll view to the row
 * that matters next. The work is staged around layout: rows and links are made at once, while line
 * heights and the scroll target wait a frame so that positions can be read. Backgrounds are paired
 * with rows by index, which both the shading and the content height rely on. IsScrolling goes up
 * before that wait and comes down when the tween ends or when no scroll can be made.
 */
#include "Meta/Mastery/LobbyMasteryPanel.h"

#include <algorithm>
#include <cmath>

#include "StateChannels/Listener.h"
#include "platform/core/Node.h"
#include "platform/core/Waits.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Canvas.h"

namespace Vorlen::Meta {

namespace {
Tesk::Tools::Listener<> ScrollListener(LobbyMasteryPanel* panel) {
  return Tesk::Tools::Listener<>::Of<&LobbyMasteryPanel::ScrollToValidUnlockIcon>(panel);
}

void DestroyChildren(platform::Node* parent) {
  if (parent == nullptr) return;
  for (size_t i = 0; i < parent->ChildCount(); ++i) platform::Destroy(parent->GetChild(i));
}
}  // namespace

void LobbyMasteryPanel::Start() { Initialize(); }

void LobbyMasteryPanel::OnEnable() {
  RefreshBg();
  _listeningTo = _masteryUnlockEvent;
  if (_listeningTo != nullptr) _listeningTo->AddListener(ScrollListener(this));
  // Before Initialize has run there are no rows to scroll to, and it starts the first scroll
  // itself; this line serves the enables after it.
  if (_isInitialized) platform::Forget(InitScrollPosition());
}

void LobbyMasteryPanel::OnDisable() {
  if (_listeningTo != nullptr) _listeningTo->RemoveListener(ScrollListener(this));
  _listeningTo = nullptr;
}

// Killing the tween runs its finish callback, which reaches the view and the panel through handles
// and so copes with either being gone.
void LobbyMasteryPanel::OnDestroy() { _scrollTween.Kill(); }

// Null stands for both an index out of range and a row whose object is gone, so callers may ask
// for a neighbour such as i + 1 without checking bounds first.
MasteryElement* LobbyMasteryPanel::Row(int index) const {
  if (index < 0 || index >= RowCount()) return nullptr;
  return _masteryElements[static_cast<size_t>(index)].Get();
}

MasteryBgElement* LobbyMasteryPanel::Background(int index) const {
  if (index < 0 || index >= static_cast<int>(_bgElements.size())) return nullptr;
  return _bgElements[static_cast<size_t>(index)].Get();
}

void LobbyMasteryPanel::Initialize() {
  DestroyChildren(_masteryElementParent.Get());
  DestroyChildren(_masteryBgParent.Get());
  _masteryElements.clear();
  _bgElements.clear();
  // Rows come first: one background is made for each of them, and the content height below is
  // counted from the backgrounds.
  InitMasteryElement();
  InitMasteryBg();
  // The extra RowHeight leaves one row of space beyond the rows: 10 backgrounds give 400 x 10 +
  // 400 = 4400 units.
  if (platform::ScrollRect* scroll = _scrollArea.Get()) {
    if (platform::RectTransform* content = scroll->Content())
      content->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical,
                                         RowHeight * static_cast<float>(_bgElements.size()) + RowHeight);
  }
  platform::Canvas::ForceUpdateCanvases();
  platform::Forget(InitScrollPosition());
  _isInitialized = true;
}

// Only a row that was really made is initialised and appended, so the list keeps creation order,
// which is the order of the tree from its first level up. Callers must handle null, returned when
// the parent or template is unset or yields nothing.
MasteryElement* LobbyMasteryPanel::CreateMasteryElement() {
  platform::Node* parent = _masteryElementParent.Get();
  if (parent == nullptr || !_masteryElementTemplate) return nullptr;
  MasteryElement* row = _masteryElementTemplate(*parent);
  if (row == nullptr) return nullptr;
  row->Initialize();
  _masteryElements.emplace_back(row);
  return row;
}

MasteryBgElement* LobbyMasteryPanel::CreateMasteryBg() {
  platform::Node* parent = _masteryBgParent.Get();
  if (parent == nullptr || !_masteryBgTemplate) return nullptr;
  MasteryBgElement* background = _masteryBgTemplate(*parent);
  if (background == nullptr) return nullptr;
  background->Initialize();
  _bgElements.emplace_back(background);
  return background;
}

// Walks the levels upwards while prevNormal and prevSpecial carry the last icon of each column
// across level borders. A level with two normal nodes and a special one makes two rows: each holds
// a normal node, and the second also takes the special node and the level badge.
void LobbyMasteryPanel::InitMasteryElement() {
  if (_vorlenData != nullptr && _playerData != nullptr) {
    MasteryIconAgent* prevNormal = nullptr;
    MasteryIconAgent* prevSpecial = nullptr;
    const int playerLevel = PlayerLevel();
    for (int level = 1; level <= _playerData->MaxLevel(); ++level) {
      const GameAssets::VorlenDataAsset::MasteryLevelData* data = _vorlenData->Masteries.Find(level);
      // A level without data adds no row and leaves both chains intact: the next icon links to the
      // last one before the gap.
      if (data == nullptr) continue;
      MasteryElement* last = nullptr;
      for (const MasteryNode& node : data->Normal) {
        MasteryElement* row = CreateMasteryElement();
        if (row == nullptr) continue;
        last = row;
        row->SetLevel(level, false);
        MasteryIconAgent* icon = row->NormalIcon();
        if (icon == nullptr) continue;
        // Linked before it first shows: a node waiting for its predecessor never shows as
        // buyable, not even for the frame before the lines are drawn.
        if (prevNormal != nullptr) {
          icon->SetPrevNeighbor(prevNormal);
          prevNormal->SetNextNeighbor(icon);
        }
        // The loop variable is a reference, so this is the address of the node in the game data
        // and not of a copy that ends with the iteration.
        icon->Initialize(&node);
        prevNormal = icon;
      }
      // A level without normal nodes still needs a row to carry its special node and its badge.
      if (last == nullptr) last = CreateMasteryElement();
      if (last == nullptr) continue;
      if (data->Special.has_value()) {
        if (MasteryIconAgent* icon = last->SpecialIcon()) {
          if (prevSpecial != nullptr) {
            icon->SetPrevNeighbor(prevSpecial);
            prevSpecial->SetNextNeighbor(icon);
          }
          icon->Initialize(&*data->Special);
          prevSpecial = icon;
        }
      }
      last->SetLevel(level, true);
      last->EnableLevelLine(level == playerLevel);
    }
  }
  platform::Canvas::ForceUpdateCanvases();
  platform::Forget(InitLinesNextFrame(GetCancellationTokenOnDestroy()));
}

// Searches one column by pointer and answers -1 when the icon is in no row. Pass a real icon: null
// would match the first row that has none in that column.
int LobbyMasteryPanel::RowOfIcon(const MasteryIconAgent* icon, bool isSpecial) const {
  for (int i = 0; i < RowCount(); ++i) {
    MasteryElement* row = Row(i);
    if (row != nullptr && (isSpecial ? row->SpecialIcon() : row->NormalIcon()) == icon) return i;
  }
  return -1;
}

float LobbyMasteryPanel::RowY(int index) const {
  MasteryElement* row = Row(index);
  return row != nullptr ? row->LayoutRect()->AnchoredPosition().y : 0.f;
}

// Waits a frame so that layout has placed the rows before their positions are read. A line spans
// the distance to the successor's row: from y -1200 to y -400 it is 800, two rows long when the
// row between has no icon in that column. The end of a chain gets 0.
platform::Task<> LobbyMasteryPanel::InitLinesNextFrame(platform::CancellationToken token) {
  co_await platform::NextFrame(token);
  for (int i = 0; i < RowCount(); ++i) {
    MasteryElement* row = Row(i);
    if (row == nullptr) continue;
    for (bool isSpecial : {false, true}) {
      MasteryIconAgent* icon = isSpecial ? row->SpecialIcon() : row->NormalIcon();
      if (icon == nullptr) continue;
      float height = 0;
      if (MasteryIconAgent* next = icon->NextNeighbor.Get()) {
        const int nextRow = RowOfIcon(next, isSpecial);
        if (nextRow >= 0) height = RowY(nextRow) - RowY(i);
      }
      icon->InitLine(height);
    }
    // Refreshed after both lines of the row have their height.
    if (MasteryIconAgent* icon = row->NormalIcon()) icon->Refresh();
    if (MasteryIconAgent* icon = row->SpecialIcon()) icon->Refresh();
  }
}

void LobbyMasteryPanel::InitMasteryBg() {
  for (int i = 0; i < RowCount(); ++i) CreateMasteryBg();
  RefreshBg();
}

// Each background takes its shade from the row above it. At player level 3, the background of the
// last level 3 row is locked when the next row belongs to level 4. The topmost one has no row
// above and is left alone by this loop.
void LobbyMasteryPanel::RefreshBg() {
  const int playerLevel = PlayerLevel();
  const int count = static_cast<int>(_bgElements.size());
  for (int i = 0; i < count; ++i) {
    MasteryBgElement* background = Background(i);
    MasteryElement* above = Row(i + 1);
    if (background != nullptr && above != nullptr) background->EnableLockBackGround(above->Level > playerLevel);
  }
  // At the highest level the lock comes off everywhere, including the topmost background that the
  // loop above passes over.
  if (_playerData != nullptr && playerLevel >= _playerData->MaxLevel()) {
    for (int i = 0; i < count; ++i)
      if (MasteryBgElement* background = Background(i)) background->EnableLockBackGround(false);
  }
}

platform::Task<> LobbyMasteryPanel::InitScrollPosition() {
  platform::CancellationToken token = GetCancellationTokenOnDestroy();
  // Raised ahead of the wait, so the frame before the tween exists already counts as scrolling.
  IsScrolling = true;
  if (platform::ScrollRect* scroll = _scrollArea.Get()) scroll->SetVerticalNormalizedPosition(0);
  platform::Canvas::ForceUpdateCanvases();
  co_await platform::NextFrame(token);
  ScrollToValidUnlockIcon();
}

MasteryElement* LobbyMasteryPanel::GetUpgradableElement() const {
  for (int i = 0; i < RowCount(); ++i) {
    MasteryElement* row = Row(i);
    if (row != nullptr && (row->IsUpgradableSpecialIcon() || row->IsUpgradableNormalIcon())) return row;
  }
  return nullptr;
}

void LobbyMasteryPanel::ScrollToValidUnlockIcon() {
  MasteryElement* target = GetUpgradableElement();
  if (target == nullptr) {
    auto holdsUnbought = [](const MasteryElement* row) {
      const MasteryNode* normal = row->NormalMasteryData();
      const MasteryNode* special = row->SpecialMasteryData();
      return (normal != nullptr && !normal->IsUnlocked()) || (special != nullptr && !special->IsUnlocked());
    };
    // Rows 0, 0, 1, ..., n - 2: the last row is not among them, so a tree whose only open node
    // sits in its last row opens where it is.
    for (int i = 0; i < RowCount() && target == nullptr; ++i) {
      MasteryElement* row = Row(std::max(i - 1, 0));
      if (row != nullptr && holdsUnbought(row)) target = row;
    }
  }
  platform::ScrollRect* scroll = _scrollArea.Get();
  // No tween will run to lower the flag that InitScrollPosition raised, so it is lowered here.
  if (target == nullptr || scroll == nullptr) {
    IsScrolling = false;
    return;
  }
  ScrollEvent(scroll->VerticalNormalizedPosition(), target);
}

void LobbyMasteryPanel::ScrollEvent(float fromNormalPos, int index) { ScrollEvent(fromNormalPos, Row(index)); }

void LobbyMasteryPanel::ScrollEvent(float fromNormalPos, MasteryElement* targetElement) {
  platform::ScrollRect* scroll = _scrollArea.Get();
  platform::RectTransform* content = scroll != nullptr ? scroll->Content() : nullptr;
  platform::RectTransform* viewport = scroll != nullptr ? scroll->Viewport() : nullptr;
  if (targetElement == nullptr || content == nullptr || viewport == nullptr) {
    IsScrolling = false;
    return;
  }
  // A scroll still under way gives way to this one; its end must not switch dragging back on
  // in the middle of this one.
  _scrollTween.Kill();
  scroll->StopMovement();
  // Must follow the kill above, whose finish callback sets this flag to false.
  IsScrolling = true;
  scroll->SetVerticalNormalizedPosition(fromNormalPos);

  const float contentHeight = content->Size().y;
  const float viewportHeight = viewport->Size().y;
  const float y = targetElement->LayoutRect()->AnchoredPosition().y;
  // Turns the row's position into how far the content is shifted down. With content 4400 and
  // viewport 2000, a row at y -1000 gives c = 3900 - 1000 - 800 = 2100 and m = 3900 - 1000 = 2900,
  // so the content goes to -2100. A row at y -3600 gives c = -500, which becomes 0, and one at y 0
  // gives 3100, which is cut to 2900.
  const float c = std::fabs(contentHeight - ScrollContentMargin) - std::fabs(y) - ScrollRowOffset;
  const float m = contentHeight - ScrollContentMargin - viewportHeight * 0.5f;
  const float r = c < 0 ? 0.f : std::min(c, m);

  // The callbacks can run after the view or the panel is gone, so they hold handles and test them
  // instead of keeping raw pointers.
  platform::Handle<platform::ScrollRect> scrollHandle = scroll;
  platform::Handle<LobbyMasteryPanel> self = this;
  auto finish = [scrollHandle, self] {
    if (platform::ScrollRect* view = scrollHandle.Get()) view->Vertical = true;
    if (LobbyMasteryPanel* panel = self.Get()) panel->IsScrolling = false;
  };
  _scrollTween = platform::DOAnchorPosY(content, -r, ScrollSeconds);
  _scrollTween.OnStart([scrollHandle] {
    if (platform::ScrollRect* view = scrollHandle.Get()) view->Vertical = false;
  });
  // Also when the tween is cut short (a new scroll, the content gone): dragging never stays off.
  _scrollTween.OnKill(finish);
}

}  // namespace Vorlen::Meta
