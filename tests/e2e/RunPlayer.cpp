#include "e2e/RunPlayer.h"

#include <algorithm>
#include <sstream>

#include "Core/Backpack/Backpack.h"
#include "Core/Backpack/BackpackSlotAgent.h"
#include "Core/Item/ItemSlotAgent.h"
#include "Core/Item/VorlenItemDataAsset.h"
#include "Core/Popup/PopupRestEventItemElement.h"
#include "Core/Popup/PopupShopElement.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace e2e {

using testsupport::ScenePlayer;
using Vorlen::Core::BackpackSlotAgent;
using Vorlen::Core::ManageGameItemAgent;
using Vorlen::GameAssets::VorlenItemDataAsset;
using platform::Vec2;

namespace {

constexpr int Second = 60;
constexpr int OfferSlots = 3;

std::string OfferPath(int i) { return std::string(Paths::Shop) + "/Panel/Offers/Offer" + std::to_string(i); }

// The whole number a label shows ("12", "💰 12"), or -1.
int NumberIn(const std::string& text) {
  std::string digits;
  for (char c : text) {
    if (c >= '0' && c <= '9') digits += c;
    else if (!digits.empty()) break;
  }
  return digits.empty() ? -1 : std::stoi(digits);
}

int NumberAt(const std::string& path) {
  platform::Node* node = ScenePlayer::FindNode(path);
  const platform::Text* text = node != nullptr ? node->GetComponent<platform::Text>() : nullptr;
  return text != nullptr ? NumberIn(text->GetText()) : -1;
}

int EquipCells(const VorlenItemDataAsset& item) {
  int cells = 0;
  for (const auto& slot : item.Slots()) cells += slot.SlotType == ItemSlotType::Equip ? 1 : 0;
  return cells;
}

std::vector<Vec2> EquipMarkers(ManageGameItemAgent& item) {
  std::vector<Vec2> points;
  for (Vorlen::Core::ItemSlotAgent* marker : item.GetItemSlotAgents(ItemSlotType::Equip))
    points.push_back(marker->LayoutRect()->WorldCenter());
  return points;
}

Vec2 CellCentre(const BackpackSlotAgent& cell) { return cell.LayoutRect->WorldCenter(); }

}  // namespace

const char* OutcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::None: return "none";
    case Outcome::FloorClear: return "floor clear";
    case Outcome::StageClear: return "stage clear";
    case Outcome::Lose: return "loss";
  }
  return "?";
}

RunPlayer::RunPlayer(ScenePlayer& player) : _p(player) {}

Vorlen::Core::MainGameManager* RunPlayer::Manager() const { return Vorlen::Core::MainGameManager::Instance(); }

Vorlen::Core::ManageBackpackAgent* RunPlayer::Board() const {
  platform::Node* manage = ScenePlayer::FindNode(Paths::Manage);
  return manage != nullptr ? manage->GetComponentInChildren<Vorlen::Core::ManageBackpackAgent>() : nullptr;
}

int RunPlayer::Floor() const { return Manager() != nullptr ? Manager()->Floor() : 0; }

int RunPlayer::Coins() const {
  const int inShop = NumberAt(Paths::ShopCoins);
  return inShop >= 0 ? inShop : NumberAt("Canvas/ManageScreen/CoinCount");
}

int RunPlayer::FreeCells() const {
  int free = 0;
  if (auto* board = Board())
    for (BackpackSlotAgent* cell : board->_backpackSlotAgents)
      free += cell->Status() == BackpackSlotStatus::Active && !cell->IsEquipment() ? 1 : 0;
  return free;
}

int RunPlayer::ClosedCells() const {
  int closed = 0;
  if (auto* board = Board())
    for (BackpackSlotAgent* cell : board->_backpackSlotAgents) closed += cell->Status() == BackpackSlotStatus::InActive ? 1 : 0;
  return closed;
}

std::vector<ManageGameItemAgent*> RunPlayer::StoredItems() const {
  std::vector<ManageGameItemAgent*> items;
  if (platform::Node* storage = ScenePlayer::FindNode(Paths::Storage))
    for (size_t i = 0; i < storage->ChildCount(); ++i)
      if (auto* item = storage->GetChild(i)->GetComponent<ManageGameItemAgent>())
        if (item->GetNode().ActiveInHierarchy()) items.push_back(item);
  return items;
}

std::vector<ManageGameItemAgent*> RunPlayer::EquippedItems() const {
  std::vector<ManageGameItemAgent*> items;
  if (platform::Node* layer = ScenePlayer::FindNode("Canvas/ManageScreen/BackpackItems"))
    for (size_t i = 0; i < layer->ChildCount(); ++i)
      if (auto* item = layer->GetChild(i)->GetComponent<ManageGameItemAgent>())
        if (item->GetNode().ActiveInHierarchy()) items.push_back(item);
  return items;
}

bool RunPlayer::Hurt() const {
  const auto* manager = Manager();
  if (manager == nullptr || !manager->PlayerUnit()) return false;
  return manager->PlayerUnit()->RemainHp() * 10 < manager->PlayerUnit()->Hp * 7;
}

void RunPlayer::Note(const std::string& entry) { _journal.push_back("floor " + std::to_string(Floor()) + ": " + entry); }

std::string RunPlayer::JournalText() const {
  std::ostringstream out;
  for (const std::string& entry : _journal) out << "  " << entry << "\n";
  return out.str();
}

int RunPlayer::Sensible(const VorlenItemDataAsset& item, RunPlayer& player) {
  using Grade = VorlenItemGrade;
  if (item.Grade == Grade::Potion) return player.Hurt() ? 50 : 0;
  if (item.Grade == Grade::Bag) return player.ClosedCells() > 0 && player.FreeCells() <= 2 ? 40 : 0;
  const int cells = EquipCells(item);
  // Room for it: free cells now, or cells a bag could still open.
  if (cells > player.FreeCells()) return 0;
  if (item.HighDamage > 0 && item.Cooldown > 0) {
    const float perSecond = static_cast<float>(item.LowDamage + item.HighDamage) / 2.f / item.Cooldown;
    return 20 + static_cast<int>(perSecond * 10.f / static_cast<float>(cells));
  }
  if (!item.Abilities.empty()) return 10;
  return 0;
}

bool RunPlayer::WaitForShop() {
  return _p.WaitUntil("the manage phase to open the shop", [&] { return Shown(Paths::Shop) && !Shown(Paths::TouchBlock); },
                      30 * Second);
}

bool RunPlayer::OpenShop() {
  if (Shown(Paths::Shop)) return true;
  if (!Shown(Paths::ShopButton)) return false;
  _p.Tap(Paths::ShopButton);
  return _p.WaitUntil("the shop to open", [&] { return Shown(Paths::Shop); }, Second);
}

void RunPlayer::CloseShop() {
  if (!Shown(Paths::Shop)) return;
  _p.Tap(Paths::ShopClose);
  _p.WaitUntil("the shop to close", [&] { return !Shown(Paths::Shop); }, Second);
}

bool RunPlayer::BuyOne(const Taste& taste) {
  const int coins = Coins();
  int best = -1;
  int bestScore = 0;
  const VorlenItemDataAsset* bestItem = nullptr;
  for (int i = 0; i < OfferSlots; ++i) {
    const std::string path = OfferPath(i);
    platform::Node* card = ScenePlayer::FindNode(path);
    if (card == nullptr || ScenePlayer::FindNode(path + "/SoldOut") != nullptr) continue;
    auto* offer = card->GetComponent<Vorlen::Core::PopupShopElement>();
    const auto* view = offer != nullptr ? offer->vorlenGameItemAgent.Get() : nullptr;
    const VorlenItemDataAsset* item = view != nullptr ? view->ItemData() : nullptr;
    const int price = NumberAt(path + "/Price/Amount");
    if (item == nullptr || price < 0 || price > coins) continue;
    const int score = taste(*item, *this);
    if (score > bestScore) {
      best = i;
      bestScore = score;
      bestItem = item;
    }
  }
  if (best < 0) return false;
  const std::string path = OfferPath(best);
  _p.Tap(path);
  if (!_p.WaitForNode(path + "/Buy", Second)) return false;
  const int before = static_cast<int>(StoredItems().size());
  _p.Tap(path + "/Buy");
  if (!_p.WaitUntil("the shop to close after a purchase", [&] { return !Shown(Paths::Shop); }, 2 * Second)) return false;
  _p.Frames(Second / 2);
  ++_purchases;
  Note("bought " + bestItem->Id + " (" + std::to_string(coins) + " coins before)");
  using Grade = VorlenItemGrade;
  if (bestItem->Grade == Grade::Bag) {
    if (Shown(Paths::Complete)) OpenBagCells();
  } else if (bestItem->Grade != Grade::Potion) {
    EXPECT_EQ(static_cast<int>(StoredItems().size()), before + 1) << bestItem->Id << " did not arrive in storage";
  }
  return true;
}

int RunPlayer::Shop(const Taste& taste) {
  int bought = 0;
  for (int round = 0; round < 12; ++round) {
    if (!OpenShop()) break;
    if (!BuyOne(taste)) {
      CloseShop();
      break;
    }
    ++bought;
    PlaceStoredItems();
  }
  PlaceStoredItems();
  return bought;
}

bool RunPlayer::FitsAt(ManageGameItemAgent& item, BackpackSlotAgent& anchor) const {
  auto* board = Board();
  const std::vector<Vec2> markers = EquipMarkers(item);
  if (board == nullptr || markers.empty() || board->_backpackSlotAgents.size() < 2) return false;
  const float pitch = Vec2::Distance(CellCentre(*board->_backpackSlotAgents[0]), CellCentre(*board->_backpackSlotAgents[1]));
  for (const Vec2& marker : markers) {
    const Vec2 target = CellCentre(anchor) + (marker - markers.front());
    const BackpackSlotAgent* under = nullptr;
    for (BackpackSlotAgent* cell : board->_backpackSlotAgents)
      if (Vec2::Distance(CellCentre(*cell), target) < pitch / 3) under = cell;
    if (under == nullptr || under->Status() != BackpackSlotStatus::Active || under->IsEquipment()) return false;
  }
  return true;
}

bool RunPlayer::Place(ManageGameItemAgent& item) {
  auto* board = Board();
  if (board == nullptr) return false;
  for (BackpackSlotAgent* cell : board->_backpackSlotAgents) {
    if (cell->Status() != BackpackSlotStatus::Active || cell->IsEquipment() || !FitsAt(item, *cell)) continue;
    const Vec2 from = EquipMarkers(item).front();
    _p.Drag(from, CellCentre(*cell), 10);
    _p.Frames(Second / 4);
    const auto equipped = EquippedItems();
    const bool placed = std::find(equipped.begin(), equipped.end(), &item) != equipped.end();
    Note(std::string(placed ? "placed " : "could not place ") + item.ItemData()->Id);
    return placed;
  }
  return false;
}

int RunPlayer::PlaceStoredItems() {
  int placed = 0;
  // Largest first: the small ones fill the gaps.
  std::vector<ManageGameItemAgent*> stored = StoredItems();
  std::stable_sort(stored.begin(), stored.end(), [](ManageGameItemAgent* a, ManageGameItemAgent* b) {
    return EquipCells(*a->ItemData()) > EquipCells(*b->ItemData());
  });
  for (ManageGameItemAgent* item : stored) placed += Place(*item) ? 1 : 0;
  return placed;
}

void RunPlayer::Sell(ManageGameItemAgent& item) {
  const Vec2 from = EquipMarkers(item).front();
  const std::string id = item.ItemData()->Id;
  // The sell zone shows once the drag has begun; aim at where it stands.
  _p.Press(from);
  _p.MoveTo(from + Vec2{0, 40});
  _p.MoveTo(from + Vec2{0, 60});
  const Vec2 to = ScenePlayer::CenterOf(Paths::Sell);
  for (int i = 1; i <= 10; ++i) _p.MoveTo(from + (to - from) * (static_cast<float>(i) / 10.f));
  _p.Release(to);
  _p.Frames(Second / 2);
  ++_sales;
  Note("sold " + id);
}

bool RunPlayer::OpenBagCells() {
  if (!_p.WaitUntil("the expansion's complete button", [&] { return Shown(Paths::Complete); }, Second)) return false;
  auto* board = Board();
  platform::Node* complete = ScenePlayer::FindNode(Paths::Complete);
  auto* button = complete != nullptr ? complete->GetComponent<platform::Button>() : nullptr;
  for (int tick = 0; tick < 8 && button != nullptr && !button->Interactable; ++tick) {
    BackpackSlotAgent* offered = nullptr;
    for (BackpackSlotAgent* cell : board->_backpackSlotAgents)
      if (cell->IsExpandActivate() && cell->GetNode().ActiveInHierarchy() && !cell->IsExpandEnable()) {
        offered = cell;
        break;
      }
    if (offered == nullptr) break;
    _p.Tap(CellCentre(*offered));
    _p.Frames(2);
  }
  if (button == nullptr || !button->Interactable) {
    ADD_FAILURE() << "the expansion's complete button never became usable";
    return false;
  }
  _p.Tap(Paths::Complete);
  const bool done = _p.WaitUntil("the expansion to end", [&] { return !Shown(Paths::Complete); }, Second);
  Note("opened bag cells");
  return done;
}

bool RunPlayer::AnswerNotice(const Taste& taste) {
  const char* notices[] = {"NotiEmptyItem", "NotiNotConsumeItem", "NotiItemUnequipped"};
  for (const char* name : notices) {
    const std::string path = std::string("Canvas/Hud/Notices/") + name;
    if (ScenePlayer::FindNode(path) == nullptr) continue;
    Note(std::string("notice ") + name);
    _p.Tap(path + "/Panel/Ok");
    _p.WaitForNodeGone(path, Second);
    if (std::string(name) == "NotiNotConsumeItem") {
      if (OpenShop() && !BuyOne(taste)) {
        // Nothing affordable at all: a reroll counts as a purchase too.
        if (Shown(Paths::Shop)) {
          _p.Tap(Paths::ShopReroll);
          _p.Frames(Second / 2);
          Note("rerolled");
          CloseShop();
        }
      }
      PlaceStoredItems();
    } else if (std::string(name) == "NotiItemUnequipped") {
      if (PlaceStoredItems() == 0) {
        std::vector<ManageGameItemAgent*> stored = StoredItems();
        auto smallest = std::min_element(stored.begin(), stored.end(), [](ManageGameItemAgent* a, ManageGameItemAgent* b) {
          return EquipCells(*a->ItemData()) < EquipCells(*b->ItemData());
        });
        if (smallest != stored.end()) Sell(**smallest);
      }
    } else {
      PlaceStoredItems();
    }
    return true;
  }
  return false;
}

Outcome RunPlayer::Fight(const Taste& taste) {
  for (int attempt = 0; attempt < 6; ++attempt) {
    if (Shown(Paths::Tip)) _p.Tap(std::string(Paths::Tip) + "/Panel/Ok");
    if (!_p.WaitForNode(Paths::BattleButton, 2 * Second)) return Outcome::None;
    _p.Tap(Paths::BattleButton);
    _p.Frames(3);
    if (Shown(Paths::Countdown)) break;
    if (!AnswerNotice(taste)) {
      ADD_FAILURE() << "the battle button neither counted down nor gave a notice\n" << JournalText();
      return Outcome::None;
    }
  }
  if (!_p.WaitUntil("the battle to begin", [&] { return Shown(Paths::Battle); }, 10 * Second)) return Outcome::None;
  Note("battle");
  if (!_p.WaitForNode(Paths::Result, 120 * Second)) return Outcome::None;
  _p.Frames(2);
  const Outcome outcome = Shown(Paths::FloorClear)   ? Outcome::FloorClear
                          : Shown(Paths::StageClear) ? Outcome::StageClear
                          : Shown(Paths::Lose)       ? Outcome::Lose
                                                     : Outcome::None;
  Note(std::string("result: ") + OutcomeName(outcome));
  return outcome;
}

bool RunPlayer::ContinueFromFloorClear() {
  const int floor = Floor();
  _p.Tap(std::string(Paths::FloorClear) + "/Continue");
  // The rest popup comes on a rest floor before the next floor's manage phase.
  const bool next = _p.WaitUntil("the next floor or a rest", [&] { return Shown(Paths::Rest) || Floor() > floor; }, 10 * Second);
  if (next && Shown(Paths::Rest)) return TakeRest();
  return next;
}

bool RunPlayer::TakeRest() {
  _p.Frames(Second / 2);
  const std::string right = std::string(Paths::Rest) + "/Panel/Right";
  std::string choice = std::string(Paths::Rest) + "/Panel/Left";
  if (platform::Node* card = ScenePlayer::FindNode(right)) {
    auto* element = card->GetComponent<Vorlen::Core::PopupRestEventItemElement>();
    const auto* view = element != nullptr ? element->_itemAgent.Get() : nullptr;
    const auto* item = view != nullptr ? view->ItemData() : nullptr;
    if (item != nullptr && (!Hurt() || item->Grade == VorlenItemGrade::Potion)) choice = right;
  }
  _p.Tap(choice);
  _p.Frames(Second / 2);
  _p.Tap(choice + "/Take");
  ++_restsTaken;
  Note("rested, took the " + std::string(choice == right ? "item" : "potion"));
  const int floor = Floor();
  return _p.WaitUntil("the rest popup to close and the next floor", [&] { return !Shown(Paths::Rest) && Floor() > floor; },
                      10 * Second);
}

bool RunPlayer::LeaveToLobby() {
  const std::string button = Shown(Paths::StageClear) ? std::string(Paths::StageClear) + "/Lobby" : std::string(Paths::Lose) + "/Lobby";
  if (!_p.Tap(button)) return false;
  return _p.WaitForScene("Lobby", 20 * Second);
}

Outcome RunPlayer::PlayFloor(const Taste& taste) {
  if (!WaitForShop()) return Outcome::None;
  Note("shop with " + std::to_string(Coins()) + " coins");
  // The starting items and what the rest gave wait in storage.
  PlaceStoredItems();
  Shop(taste);
  if (Shown(Paths::Complete)) OpenBagCells();
  PlaceStoredItems();
  return Fight(taste);
}

}  // namespace e2e
