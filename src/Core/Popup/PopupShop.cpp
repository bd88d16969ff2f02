/*
 * Runs the shop's offers: it rolls items into the elements, keeps at most one element selected,
 * and takes payment for rerolls. Run data comes from the run manager, and the item lists by grade
 * are built from it and the container asset on demand. A roll goes from RollOffers to DrawItem,
 * with _offered as the shared record of what is already placed; it must be cleared or seeded
 * before RollOffers runs. Selection changes arrive through subscriptions made in Awake and end in
 * RefreshEvent, which also updates the button and coin texts.
 */
#include "Core/Popup/PopupShop.h"

#include <algorithm>
#include <string>

#include "Core/Backpack/Backpack.h"
#include "Core/GameAgent/MainGameManager.h"
#include "Core/Stage/StageDataAsset.h"
#include "Core/Stage/StageFloorData.h"
#include "Engine/Meta/Text/TextElementEvent.h"
#include "Global/Vorlen.h"
#include "StateChannels/Listener.h"
#include "platform/util/Log.h"
#include "platform/util/Random.h"

namespace Vorlen::Core {

namespace {

// The reroll price after the coin sprite of the text's sprite sheet.
constexpr const char* RerollTextFormat = "<sprite=1>{0}";

}  // namespace

// Ties the elements together as a single choice: when one becomes selected, RefreshEvent deselects
// the others. Those deselections notify this same callback with false, which it ignores, so the
// chain ends there. The handle is copied into the lambda because the loop variable is gone by the
// time it runs.
void PopupShop::Awake() {
  _selectSubscriptions.clear();
  for (const platform::Handle<PopupShopElement>& handle : _elements) {
    PopupShopElement* element = handle.Get();
    if (element == nullptr) continue;
    platform::Handle<PopupShopElement> selected = handle;
    _selectSubscriptions.push_back(element->IsSelectObservable().SubscribeWithoutCurrent([this, selected](const bool& isSelect) {
      if (isSelect) RefreshEvent(selected.Get());
    }));
  }
}

void PopupShop::OnDestroy() { _selectSubscriptions.clear(); }

void PopupShop::OnEnable() {
  RefreshCoinTexts();
  const MainGameManager* manager = MainGameManager::Instance();
  const int floor = manager != nullptr ? manager->Floor() : 0;
  // Offers are rolled when the floor has risen above the one on show. Going from floor 2 to 3
  // rolls (2 < 3); reopening on 3 does not (3 < 3). Without a manager the floor reads 0, so
  // nothing is rolled.
  if (_currentFloor < floor) {
    _currentFloor = floor;
    GenerateItem();
  }
  if (_elementRerollEvent != nullptr) {
    // The event is remembered as it was at opening, and OnDisable unsubscribes from that one,
    // whatever the scene field holds by then.
    _listeningToReroll = _elementRerollEvent;
    _listeningToReroll->AddListener(Tesk::Tools::Listener<>::Of<&PopupShop::RerollItems>(this));
  }
  if (_elementReleaseEvent != nullptr) {
    _listeningToRelease = _elementReleaseEvent;
    _listeningToRelease->AddListener(Tesk::Tools::Listener<>::Of<&PopupShop::OnReleaseRequested>(this));
  }
  // Null matches no element, so the shop opens with nothing selected.
  RefreshEvent(nullptr);
}

void PopupShop::OnDisable() {
  // Only this shop's own listeners: the same events may be heard by other parts of the screen.
  if (_listeningToReroll != nullptr)
    _listeningToReroll->RemoveListener(Tesk::Tools::Listener<>::Of<&PopupShop::RerollItems>(this));
  if (_listeningToRelease != nullptr)
    _listeningToRelease->RemoveListener(Tesk::Tools::Listener<>::Of<&PopupShop::OnReleaseRequested>(this));
  _listeningToReroll = nullptr;
  _listeningToRelease = nullptr;
}

void PopupShop::OnReleaseRequested() { RefreshEvent(nullptr); }

StageFloorData* PopupShop::FloorData() const {
  const MainGameManager* manager = MainGameManager::Instance();
  StageDataAsset* stage = manager != nullptr ? manager->StageData() : nullptr;
  return stage != nullptr ? stage->GetStageFloorData(manager->Floor()) : nullptr;
}

bool PopupShop::IsImportBag() const {
  const MainGameManager* manager = MainGameManager::Instance();
  const Unit* player = manager != nullptr ? manager->PlayerUnit().get() : nullptr;
  return player != nullptr && player->Backpack != nullptr && player->Backpack->GetInActiveSlotCount() > 0;
}

VorlenItemGrade PopupShop::GetRandomGradeByWeight() {
  StageFloorData* floor = FloorData();
  return floor != nullptr ? floor->GetRandomShopItemGrade(IsImportBag()) : VorlenItemGrade::None;
}

// Lists are built once and then kept. A missing stage or container returns false without setting
// _itemsBuilt, so a later call tries again.
bool PopupShop::BuildItemLists() {
  if (_itemsBuilt) return true;
  const MainGameManager* manager = MainGameManager::Instance();
  const StageDataAsset* stage = manager != nullptr ? manager->StageData() : nullptr;
  if (stage == nullptr || _itemContainerAsset == nullptr) return false;
  _items.clear();
  for (const GameAssets::VorlenItemDataAsset* item : _itemContainerAsset->Items) {
    if (item == nullptr) continue;
    // The list is created before the unlock test, so a grade whose items are all locked has an
    // empty list; DrawItem has to check for that.
    ItemList& list = _items[item->Grade];
    // With stage key 3, items with UnlockedStage 0 to 2 pass and one with 3 is left out.
    if (item->UnlockedStage >= stage->StageKey) continue;
    list.push_back(item);
  }
  // Assignment replaces whatever the loop collected under these two grades and applies no stage
  // test. Null entries are copied along, which is why the readers of _items test each item.
  _items[VorlenItemGrade::Potion] = _itemContainerAsset->Potions;
  _items[VorlenItemGrade::Bag] = _itemContainerAsset->Bags;
  _itemsBuilt = true;
  return true;
}

bool PopupShop::IsOffered(const GameAssets::VorlenItemDataAsset* item) const {
  return std::find(_offered.begin(), _offered.end(), item) != _offered.end();
}

// The result stays in _tempFree, overwritten by the next call. DrawItem relies on it for its
// fallback, so nothing may refill it between the collection and the end of the draw.
bool PopupShop::CollectFreeItems(const StageFloorData& floor, bool isImportBag, bool skipOffered) {
  _tempFree.clear();
  for (VorlenItemGrade grade : StageFloorData::RollableGrades(floor.ShopItemGradeWeight, isImportBag)) {
    const auto found = _items.find(grade);
    if (found == _items.end()) continue;
    for (const GameAssets::VorlenItemDataAsset* item : found->second)
      if (item != nullptr && !(skipOffered && IsOffered(item))) _tempFree.push_back(item);
  }
  return !_tempFree.empty();
}

// Items now on offer count as available, because GenerateItem empties _offered before it rolls.
// The lists must be built before the collection reads them, so the order of the conditions
// matters.
bool PopupShop::CanOfferAny() {
  StageFloorData* floor = FloorData();
  return floor != nullptr && BuildItemLists() && CollectFreeItems(*floor, IsImportBag(), false);
}

const GameAssets::VorlenItemDataAsset* PopupShop::DrawItem() {
  StageFloorData* floor = FloorData();
  if (floor == nullptr || !BuildItemLists()) return nullptr;
  const bool isImportBag = IsImportBag();
  // Establishes that a free item exists before any drawing starts. The fallback below can then
  // index _tempFree without a further check.
  if (!CollectFreeItems(*floor, isImportBag, true)) return nullptr;

  // Drawing by weight first keeps the floor's odds; misses come from empty grades and items
  // already on offer. If a grade drawn 99 times in 100 has all its items on offer, all 64 attempts
  // miss in about 53% of cases (0.99^64), and the uniform pick decides.
  for (int attempt = 0; attempt < MaxDrawAttempts; ++attempt) {
    const auto found = _items.find(floor->GetRandomShopItemGrade(isImportBag));
    if (found == _items.end() || found->second.empty()) continue;
    const ItemList& list = found->second;
    const GameAssets::VorlenItemDataAsset* item = list[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(list.size())))];
    if (item != nullptr && !IsOffered(item)) return item;
  }
  return _tempFree[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(_tempFree.size())))];
}

// Expects _offered to hold the given items already. Each rolled item is recorded before the next
// slot is drawn, which keeps the offers distinct. With given {A, null} and four slots, slot 0 is
// left alone and slots 1 to 3 are rolled.
void PopupShop::RollOffers(const ItemList& given) {
  for (size_t i = 0; i < _elements.size(); ++i) {
    PopupShopElement* element = _elements[i].Get();
    if (element == nullptr) continue;
    if (i < given.size() && given[i] != nullptr) continue;
    const GameAssets::VorlenItemDataAsset* item = DrawItem();
    if (item == nullptr) {
      element->Clear();
      continue;
    }
    _offered.push_back(item);
    element->Initialize(item);
  }
}

void PopupShop::GenerateItem() {
  _offered.clear();
  RollOffers({});
}

void PopupShop::GenerateItemForced(const ItemList& items) {
  // The given items are placed first, so the rolled slots avoid every one of them.
  _offered.clear();
  for (size_t i = 0; i < _elements.size() && i < items.size(); ++i) {
    PopupShopElement* element = _elements[i].Get();
    if (element == nullptr || items[i] == nullptr) continue;
    element->Initialize(items[i]);
    _offered.push_back(items[i]);
  }
  RollOffers(items);
  for (const platform::Handle<PopupShopElement>& handle : _elements)
    if (PopupShopElement* element = handle.Get()) element->RerollItemEvent();
  RefreshEvent(nullptr);
}

void PopupShop::RerollItems() {
  if (_coin == nullptr || _addCoinEvent == nullptr || _coin->Value() < RerollPrice) return;
  // A roll that could fill no offer is no reroll: nothing is paid and nothing counted.
  if (!CanOfferAny()) return;

  // The shop does not change the coin variable itself: it raises the event and compares the
  // balance. With 50 coins and a price of 10 it must read 40 afterwards. This needs the listener
  // to apply the payment before RaiseEvent returns.
  const int before = _coin->Value();
  _addCoinEvent->RaiseEvent(-RerollPrice);
  if (_coin->Value() != before - RerollPrice) {
    platform::Log::Error("[PopupShop] the reroll's payment was not taken; the offers stay");
    return;
  }
  GenerateItem();
  // Comes after the roll because Initialize plays its own feedback; in this order the reroll
  // feedback is the last one started.
  for (const platform::Handle<PopupShopElement>& handle : _elements)
    if (PopupShopElement* element = handle.Get()) element->RerollItemEvent();
  RefreshEvent(nullptr);
  if (_rerollDoneEvent != nullptr) _rerollDoneEvent->RaiseEvent();
}

void PopupShop::BuyItemEvent() {
  PopupShopElement* selected = GetSelectedElement();
  if (selected != nullptr && selected->BuyItemEvent() && _popupCloseEvent != nullptr) _popupCloseEvent->RaiseEvent();
}

// Deselects everything but the given element, and does not select that one itself. The button is
// refreshed after the loop so that it sees the final selection.
void PopupShop::RefreshEvent(PopupShopElement* selectedElement) {
  for (const platform::Handle<PopupShopElement>& handle : _elements) {
    PopupShopElement* element = handle.Get();
    if (element != nullptr && element != selectedElement) element->SelectItemEvent(false);
  }
  RefreshButton();
  RefreshCoinTexts();
}

void PopupShop::RefreshButton() {
  if (Tesk::Tools::BooleanEventSplitter* splitter = _booleanEventSplitter.Get())
    splitter->OnValueChanged(GetSelectedElement() != nullptr);
}

PopupShopElement* PopupShop::GetSelectedElement() const {
  for (const platform::Handle<PopupShopElement>& handle : _elements)
    if (PopupShopElement* element = handle.Get(); element != nullptr && element->IsSelect()) return element;
  return nullptr;
}

// Shows the balance at the moment of the call and does not follow later changes, so it has to run
// again after coins are spent. An unset coin variable reads as 0.
void PopupShop::RefreshCoinTexts() {
  const int coins = _coin != nullptr ? _coin->Value() : 0;
  if (platform::Text* reroll = _rerollCoinText.Get()) {
    reroll->SetText(Tesk::Engine::TextElementEvent::FormatWith(RerollTextFormat, std::to_string(RerollPrice)));
    reroll->SetColor(coins >= RerollPrice ? AffordableColor : UnaffordableColor);
  }
  if (platform::Text* mine = _myCoinText.Get()) mine->SetText(std::to_string(coins));
}

}  // namespace Vorlen::Core
