/*
 * Plays a run as a finger would: it reads prices and coins off the labels and taps and drags
 * through the scene player, while the game's own objects are mostly read to decide. PlayFloor
 * chains a floor's steps: wait for the shop, shop, place what lies in storage, fight. A Taste
 * scores what is worth buying, with Sensible as the ready-made one. Fit is judged twice, on the
 * item's data in every turn (CanFit) and on the drawn cells as it now lies (FitsAt). The journal
 * collects what was done, so a failing test can print it.
 */
#include "e2e/RunPlayer.h"

#include <algorithm>
#include <optional>
#include <sstream>

#include "Core/Backpack/Backpack.h"
#include "Core/Backpack/BackpackSlotAgent.h"
#include "Core/Item/ItemSlotAgent.h"
#include "Core/Item/VorlenItemDataAsset.h"
#include "Core/Popup/PopupRestEventItemElement.h"
#include "Core/Popup/PopupShopElement.h"
#include "Global/Vorlen.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "platform/assets/AssetDatabase.h"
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
using platform::Rect;
using platform::Vec2;

namespace {

// Waits are counted in frames, 60 to a second of game time.
constexpr int Second = 60;
constexpr int OfferSlots = 3;
// These two limits hold for one call of Shop, which PlayFloor makes once a floor.
constexpr int MaxRerollsPerFloor = 4;
constexpr int MaxUpgradesPerFloor = 3;

std::string OfferPath(int i) { return std::string(Paths::Shop) + "/Panel/Offers/Offer" + std::to_string(i); }

// The whole number a label shows ("12", "💰 12"), or -1.
int NumberIn(const std::string& text) {
  // Only the first run of digits counts, so "3/10" gives 3 and a minus sign is passed over. The -1
  // for no digits lets callers tell a missing number from a price of 0.
  std::string digits;
  for (char c : text) {
    if (c >= '0' && c <= '9') digits += c;
    else if (!digits.empty()) break;
  }
  return digits.empty() ? -1 : std::stoi(digits);
}

// A missing node and a node without a Text both give -1 too, so a price or coin count that is not
// on screen reads as unknown, not as zero.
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

// Centres of the Equip cells as drawn now, so they follow the item while it is dragged or turned.
// The first one is the reference that FitsAt and Place line up with the anchor cell.
std::vector<Vec2> EquipMarkers(ManageGameItemAgent& item) {
  std::vector<Vec2> points;
  for (Vorlen::Core::ItemSlotAgent* marker : item.GetItemSlotAgents(ItemSlotType::Equip))
    points.push_back(marker->LayoutRect()->WorldCenter());
  return points;
}

Vec2 CellCentre(const BackpackSlotAgent& cell) { return cell.LayoutRect->WorldCenter(); }

// Damage a second for each cell the item takes, counting a point of every hit as stopped by
// armour (heavy hits get through where light ones barely do); 0 for an item that deals none.
float DamagePerCell(const VorlenItemDataAsset& item) {
  // Example: damage 3 to 5, cooldown 2, two Equip cells: the mean hit 4 less 1 is 3, over 2
  // seconds 1.5, over 2 cells 0.75. A hit of 1 would come to 0, so the floor of 0.5 keeps weak
  // weapons above items that deal nothing.
  if (item.HighDamage <= 0 || item.Cooldown <= 0) return 0;
  const float hit = std::max(static_cast<float>(item.LowDamage + item.HighDamage) / 2.f - 1.f, 0.5f);
  return hit / item.Cooldown / static_cast<float>(EquipCells(item));
}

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

// Null while the manage screen is not up, as in a battle; callers that only count or search then
// answer 0 or nothing.
Vorlen::Core::ManageBackpackAgent* RunPlayer::Board() const {
  platform::Node* manage = ScenePlayer::FindNode(Paths::Manage);
  return manage != nullptr ? manage->GetComponentInChildren<Vorlen::Core::ManageBackpackAgent>() : nullptr;
}

// 0 when there is no manager, which is below any floor being played, so a wait for Floor() to
// exceed an earlier value is not met by the manager going away.
int RunPlayer::Floor() const { return Manager() != nullptr ? Manager()->Floor() : 0; }

// The shop's own count comes first, and the manage screen's is used when the shop's is not found.
// With neither label the answer is -1, which makes every price too high in BuyOne.
int RunPlayer::Coins() const {
  const int inShop = NumberAt(Paths::ShopCoins);
  return inShop >= 0 ? inShop : NumberAt("Canvas/ManageScreen/CoinCount");
}

// Open cells with nothing on them; cells the bag has yet to open are counted by ClosedCells
// instead.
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

// Active items directly under the storage node, in child order. GrabPoint and MoveAsideWhatCovers
// rely on that order: a later child lies over an earlier one.
std::vector<ManageGameItemAgent*> RunPlayer::StoredItems() const {
  std::vector<ManageGameItemAgent*> items;
  if (platform::Node* storage = ScenePlayer::FindNode(Paths::Storage))
    for (size_t i = 0; i < storage->ChildCount(); ++i)
      if (auto* item = storage->GetChild(i)->GetComponent<ManageGameItemAgent>())
        if (item->GetNode().ActiveInHierarchy()) items.push_back(item);
  return items;
}

// Place takes an item's presence in this list as proof that a drop worked.
std::vector<ManageGameItemAgent*> RunPlayer::EquippedItems() const {
  std::vector<ManageGameItemAgent*> items;
  if (platform::Node* layer = ScenePlayer::FindNode("Canvas/ManageScreen/BackpackItems"))
    for (size_t i = 0; i < layer->ChildCount(); ++i)
      if (auto* item = layer->GetChild(i)->GetComponent<ManageGameItemAgent>())
        if (item->GetNode().ActiveInHierarchy()) items.push_back(item);
  return items;
}

// Below 70% of full health, compared by multiplying so nothing is rounded: with Hp 100, 69 left is
// hurt (690 < 700) and 70 is not. No manager or no player unit counts as not hurt.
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

// Scores rank offers against each other and 0 means leave it. A potion when hurt is 50, a needed
// bag 40, a weapon 20 plus ten times its damage per cell: 0.75 gives 27, while 2.5 gives 45 and
// goes before the bag.
int RunPlayer::Sensible(const VorlenItemDataAsset& item, RunPlayer& player) {
  using Grade = VorlenItemGrade;
  if (item.Grade == Grade::Potion) return player.Hurt() ? 50 : 0;
  // A bag when the board is nearly full, so the next weapons find room.
  if (item.Grade == Grade::Bag) return player.ClosedCells() > 0 && (player.FreeCells() <= 2 || player.Coins() >= 8) ? 40 : 0;
  // Comes after potions and bags, which BuyOne does not expect in storage and so need no room on
  // the board.
  if (!player.CanFit(item)) return 0;
  // Damage first: the battles are timed. The more damage a second per cell, the better.
  if (DamagePerCell(item) > 0) return 20 + static_cast<int>(DamagePerCell(item) * 10.f);
  // Armour and food only when the monsters hurt.
  if (!item.Abilities.empty() && player.Hurt()) return 10;
  return 0;
}

// True once the shop is up, the touch block is gone and any tip over it has been closed, so the
// next tap reaches the shop.
bool RunPlayer::WaitForShop() {
  if (!_p.WaitUntil("the manage phase to open the shop", [&] { return Shown(Paths::Shop) && !Shown(Paths::TouchBlock); },
                    30 * Second))
    return false;
  // The tip about the clock comes over the shop after a close battle: read, then closed.
  _p.Frames(2);
  if (Shown(Paths::Tip)) {
    Note("tip");
    _p.Tap(std::string(Paths::Tip) + "/Panel/Ok");
    return _p.WaitUntil("the tip to close", [&] { return !Shown(Paths::Tip); }, Second);
  }
  return true;
}

// Does nothing when the shop is already up. False without a wait when its button is not shown.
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

// Buys the affordable offer the taste scores highest. A score must be above 0 to count, and a tie
// keeps the earlier offer. False leaves the shop open when nothing was wanted, which Shop and
// AnswerNotice use to go on to a reroll.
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
    // An unreadable price (-1) is skipped here, since it would otherwise pass as affordable.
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
  // The buy button belongs to a selected card, so its absence means the tap did not select; the
  // failure text gives the state and the spot tapped.
  if (!_p.WaitForNode(path + "/Buy", Second)) {
    auto* offer = ScenePlayer::FindNode(path)->GetComponent<Vorlen::Core::PopupShopElement>();
    ADD_FAILURE() << "selected " << offer->IsSelect() << " at " << ScenePlayer::CenterOf(path).x << "," << ScenePlayer::CenterOf(path).y;
    return false;
  }
  // Counted before the purchase so the check below can tell that exactly one item arrived.
  const int before = static_cast<int>(StoredItems().size());
  _p.Tap(path + "/Buy");
  // A purchase closes the shop by itself, which is taken as the sign that it went through; Shop
  // opens it again each round.
  if (!_p.WaitUntil("the shop to close after a purchase", [&] { return !Shown(Paths::Shop); }, 2 * Second)) return false;
  _p.Frames(Second / 2);
  ++_purchases;
  Note("bought " + bestItem->Id + " (" + std::to_string(coins) + " coins before)");
  using Grade = VorlenItemGrade;
  // A bag leads to choosing new cells and a potion is not looked for in storage, so only the other
  // grades must add one stored item.
  if (bestItem->Grade == Grade::Bag) {
    if (Shown(Paths::Complete)) OpenBagCells();
  } else if (bestItem->Grade != Grade::Potion) {
    EXPECT_EQ(static_cast<int>(StoredItems().size()), before + 1) << bestItem->Id << " did not arrive in storage";
  }
  return true;
}

// Each round does one thing, in order of preference: buy, sell to make room, or reroll. The shop
// is left when none applies. Twelve rounds bound the loop whatever the taste answers, and the
// result counts purchases only.
int RunPlayer::Shop(const Taste& taste) {
  int bought = 0;
  int rerolls = 0;
  int upgrades = 0;
  for (int round = 0; round < 12; ++round) {
    if (!OpenShop()) break;
    if (!BuyOne(taste)) {
      // A better weapon than one on the board, with no room for it: the worse one is sold.
      if (upgrades < MaxUpgradesPerFloor && MakeRoomForBetterWeapon()) {
        // Nothing is bought in this round; the next one opens the shop again and lets BuyOne
        // choose with the cells now free.
        ++upgrades;
        continue;
      }
      // Nothing it wants: new offers while the coins allow a reroll and still a purchase after.
      const int price = NumberAt(std::string(Paths::ShopReroll) + "/Price");
      // With a reroll at 2 coins it takes 5 to go on, leaving 3 to spend. A price that cannot be
      // read is -1 and stops rerolling.
      if (rerolls < MaxRerollsPerFloor && price >= 0 && Coins() >= price + 3) {
        _p.Tap(Paths::ShopReroll);
        _p.Frames(Second / 2);
        ++rerolls;
        Note("rerolled");
        continue;
      }
      CloseShop();
      break;
    }
    ++bought;
    // Placed at once, because the taste judges the next offers by the cells that are free on the
    // board.
    PlaceStoredItems();
  }
  // Also covers items that were in storage from the start when nothing was bought.
  PlaceStoredItems();
  return bought;
}

// Finds the affordable offer with the most damage per cell and sells a clearly worse item from the
// board. It does not buy, and true means a sale was tried, not that it worked; the caller's limit
// on upgrades bounds the repeats.
bool RunPlayer::MakeRoomForBetterWeapon() {
  const int coins = Coins();
  const VorlenItemDataAsset* best = nullptr;
  for (int i = 0; i < OfferSlots; ++i) {
    const std::string path = OfferPath(i);
    platform::Node* card = ScenePlayer::FindNode(path);
    if (card == nullptr || ScenePlayer::FindNode(path + "/SoldOut") != nullptr) continue;
    auto* offer = card->GetComponent<Vorlen::Core::PopupShopElement>();
    const auto* view = offer != nullptr ? offer->vorlenGameItemAgent.Get() : nullptr;
    const VorlenItemDataAsset* item = view != nullptr ? view->ItemData() : nullptr;
    const int price = NumberAt(path + "/Price/Amount");
    if (item == nullptr || price < 0 || price > coins || DamagePerCell(*item) <= 0) continue;
    if (best == nullptr || DamagePerCell(*item) > DamagePerCell(*best)) best = item;
  }
  if (best == nullptr) return false;
  // The weakest item on the board for its cells, at least as large as the new one.
  ManageGameItemAgent* worst = nullptr;
  for (ManageGameItemAgent* item : EquippedItems()) {
    const VorlenItemDataAsset& data = *item->ItemData();
    // The new item must be better by more than a fifth: against 1.0 per cell, an item at 0.8 may
    // go (0.96) and one at 0.85 stays (1.02). Items that deal no damage always pass this test.
    // Size is compared by number of cells, not by shape.
    if (EquipCells(data) < EquipCells(*best) || DamagePerCell(data) * 1.2f >= DamagePerCell(*best)) continue;
    if (worst == nullptr || DamagePerCell(data) < DamagePerCell(*worst->ItemData())) worst = item;
  }
  // Returns before the shop is closed, so Shop can still read the reroll price.
  if (worst == nullptr) return false;
  CloseShop();
  Note("to make room for " + best->Id);
  Sell(*worst);
  return true;
}

// Tries the item's data at every position in all four turns against the open, empty cells. It
// needs no item on screen, so it serves for offers as well as stored items.
bool RunPlayer::CanFit(const VorlenItemDataAsset& item) const {
  auto* board = Board();
  if (board == nullptr) return false;
  const std::vector<BackpackSlotAgent*>& cells = board->_backpackSlotAgents;
  const int width = Vorlen::MaxBackpackSize.Cols;
  // The cells are taken as stored row by row, so cell (x, y) has index y * width + x.
  const int height = static_cast<int>(cells.size()) / width;
  const auto free = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    const BackpackSlotAgent* cell = cells[static_cast<size_t>(y * width + x)];
    return cell->Status() == BackpackSlotStatus::Active && !cell->IsEquipment();
  };
  for (int degree = 0; degree < 360; degree += 90) {
    const int cols = item.GetCol(degree);
    const int rows = item.GetRow(degree);
    const auto& slots = item.GetSlots(degree);
    // Starts outside the board because a shape may have rows or columns without Equip cells: one
    // whose first column is empty can stand at x = -1. Equip cells that fall outside are refused
    // by free().
    for (int y = -rows; y < height; ++y)
      for (int x = -cols; x < width; ++x) {
        bool fits = true;
        for (int r = 0; r < rows && fits; ++r)
          for (int c = 0; c < cols && fits; ++c) {
            // Empty and non-Equip slots need no cell under them.
            const auto* slot = slots[static_cast<size_t>(r * cols + c)];
            if (slot != nullptr && slot->SlotType == ItemSlotType::Equip) fits = free(x + c, y + r);
          }
        if (fits) return true;
      }
  }
  return false;
}

// Asks whether the item, turned as it is now, would fit with its first Equip cell on the anchor.
// Only the offsets between markers matter, so it works equally for an item in storage and one held
// by the finger.
bool RunPlayer::FitsAt(ManageGameItemAgent& item, BackpackSlotAgent& anchor) const {
  auto* board = Board();
  const std::vector<Vec2> markers = EquipMarkers(item);
  if (board == nullptr || markers.empty() || board->_backpackSlotAgents.size() < 2) return false;
  // The distance between the first two cells serves as the cell size; a marker must come within a
  // third of it, so with cells 60 apart within 20.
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

// Answers the first Equip cell of the item that no later stored item covers, or nothing when all
// are covered. An item that is not in storage has nothing counted above it.
std::optional<Vec2> RunPlayer::GrabPoint(ManageGameItemAgent& item) const {
  // Items bought one after another lie on top of each other in storage: a finger takes the one
  // it touches, so it presses where nothing lies over this one.
  const std::vector<ManageGameItemAgent*> stored = StoredItems();
  const auto self = std::find(stored.begin(), stored.end(), &item);
  for (Vorlen::Core::ItemSlotAgent* marker : item.GetItemSlotAgents(ItemSlotType::Equip)) {
    const Vec2 point = marker->LayoutRect()->WorldCenter();
    bool covered = false;
    for (auto above = self == stored.end() ? stored.end() : self + 1; above != stored.end() && !covered; ++above)
      covered = (*above)->IsInPoint(point);
    if (!covered) return point;
  }
  return std::nullopt;
}

// The first fit in the board's cell order, for the present turn only; Place asks again after each
// turn.
BackpackSlotAgent* RunPlayer::FreeAnchorFor(ManageGameItemAgent& item) const {
  if (auto* board = Board())
    for (BackpackSlotAgent* cell : board->_backpackSlotAgents)
      if (cell->Status() == BackpackSlotStatus::Active && !cell->IsEquipment() && FitsAt(item, *cell)) return cell;
  return nullptr;
}

// Drags the item straight over if it fits as it lies, else turns it while held. True only when it
// ends up among the equipped items.
bool RunPlayer::Place(ManageGameItemAgent& item) {
  // Only what can go on the board as it is, turned or not, is picked up.
  if (!CanFit(*item.ItemData())) return false;
  const std::optional<Vec2> grab = GrabPoint(item);
  if (!grab) return false;
  const std::string id = item.ItemData()->Id;
  const auto placed = [&] {
    const auto equipped = EquippedItems();
    return std::find(equipped.begin(), equipped.end(), &item) != equipped.end();
  };
  // Where the finger goes so that the first Equip cell lands on the anchor.
  const auto fingerFor = [&](Vec2 finger, BackpackSlotAgent& anchor) {
    // The markers are read at the time of the call, so the offset from finger to item is right
    // even after the item has been lifted or turned.
    return finger + (CellCentre(anchor) - EquipMarkers(item).front());
  };
  if (BackpackSlotAgent* anchor = FreeAnchorFor(item)) {
    _p.Drag(*grab, fingerFor(*grab, *anchor), 10);
    _p.Frames(Second / 4);
    Note(std::string(placed() ? "placed " : "could not place ") + id);
    _placements += placed() ? 1 : 0;
    return placed();
  }
  // Turned a quarter at a time by the second finger while it is held, until it fits.
  Vec2 finger = *grab;
  _p.Press(finger);
  // Two short moves get the drag going before the second finger taps.
  for (const Vec2 step : {Vec2{0, 30}, Vec2{0, 30}}) {
    finger = finger + step;
    _p.MoveTo(finger);
  }
  BackpackSlotAgent* anchor = nullptr;
  int turns = 0;
  // Looks for a place after the first, second and third quarter turn. The fourth brings the item
  // back to how it lay, which was already tried, so it is not searched again.
  while (anchor == nullptr && turns < 4) {
    _p.SecondTouchTap(finger);
    _p.Frames(2);
    ++turns;
    if (turns < 4) anchor = FreeAnchorFor(item);
  }
  // With no anchor the finger goes back to where it took the item and lets go there.
  const Vec2 to = anchor != nullptr ? fingerFor(finger, *anchor) : *grab;
  for (int i = 1; i <= 10; ++i) _p.MoveTo(finger + (to - finger) * (static_cast<float>(i) / 10.f));
  _p.Release(to);
  _p.Frames(Second / 4);
  if (anchor == nullptr) return false;
  Note(std::string(placed() ? "placed " : "could not place ") + id + " turned " + std::to_string(turns * 90));
  _placements += placed() ? 1 : 0;
  return placed();
}

int RunPlayer::PlaceStoredItems() {
  int placed = 0;
  // Largest first: the small ones fill the gaps.
  std::vector<ManageGameItemAgent*> stored = StoredItems();
  // Stable, so items of equal size keep their storage order.
  std::stable_sort(stored.begin(), stored.end(), [](ManageGameItemAgent* a, ManageGameItemAgent* b) {
    return EquipCells(*a->ItemData()) > EquipCells(*b->ItemData());
  });
  // Items lying under others are reached once those are gone, or moved aside when they fit
  // nowhere.
  for (int pass = 0; pass < 6; ++pass) {
    int now = 0;
    // The list was taken once, so items placed in an earlier pass are skipped by their placement.
    for (ManageGameItemAgent* item : stored)
      if (item->Placement() == ItemPlacement::Storage && Place(*item)) ++now;
    placed += now;
    // A pass that placed nothing ends the work unless something was moved aside, which may have
    // uncovered an item for the next pass.
    if (now == 0 && !MoveAsideWhatCovers()) break;
  }
  return placed;
}

bool RunPlayer::MoveAsideWhatCovers() {
  const std::vector<ManageGameItemAgent*> stored = StoredItems();
  platform::Node* storage = ScenePlayer::FindNode(Paths::Storage);
  if (stored.size() < 2 || storage == nullptr) return false;
  // The top item, when it fits nowhere and lies over one that would fit.
  ManageGameItemAgent* top = stored.back();
  // A top item that fits somewhere is left to Place.
  if (CanFit(*top->ItemData())) return false;
  bool coversAFit = false;
  for (ManageGameItemAgent* item : stored)
    if (item != top && CanFit(*item->ItemData()) && !GrabPoint(*item)) coversAFit = true;
  const std::optional<Vec2> grab = GrabPoint(*top);
  if (!coversAFit || !grab) return false;
  // To the left or right end of the storage area, whichever is further.
  const Rect area = platform::RectTransform::Of(*storage).WorldBounds();
  const Vec2 centre = top->LayoutRect()->WorldCenter();
  // Stops 15% short of the edge: in an area from 0 to 400, an item centred at 300 goes to 60 and
  // one at 100 goes to 340.
  const float x = centre.x > area.center().x ? area.xMin() + area.size().x * 0.15f : area.xMax() - area.size().x * 0.15f;
  // The finger moves by the same distance as the item's centre should, and the height stays.
  _p.Drag(*grab, *grab + Vec2{x - centre.x, 0}, 10);
  _p.Frames(Second / 4);
  Note("moved " + top->ItemData()->Id + " aside in storage");
  return true;
}

bool RunPlayer::Sell(ManageGameItemAgent& item) {
  // In storage an uncovered point is needed; on the board the first Equip cell will do.
  const std::optional<Vec2> grab = item.Placement() == ItemPlacement::Storage ? GrabPoint(item) : EquipMarkers(item).front();
  if (!grab) return false;
  const Vec2 from = *grab;
  // The name and a handle are taken now because the item may be gone after the drop.
  const std::string id = item.ItemData()->Id;
  platform::Handle<ManageGameItemAgent> held(&item);
  // The sell zone shows once the drag has begun; the item's middle goes over the zone's.
  _p.Press(from);
  _p.MoveTo(from + Vec2{0, 40});
  _p.MoveTo(from + Vec2{0, 60});
  // Measured after the lift, since the item need not sit under the finger as it did at the press;
  // the sell zone's centre is likewise read once the drag has shown it.
  const Vec2 fingerToItem = item.LayoutRect()->WorldCenter() - (from + Vec2{0, 60});
  const Vec2 to = ScenePlayer::CenterOf(Paths::Sell) - fingerToItem;
  const Vec2 start = from + Vec2{0, 60};
  for (int i = 1; i <= 10; ++i) _p.MoveTo(start + (to - start) * (static_cast<float>(i) / 10.f));
  _p.Release(to);
  _p.Frames(Second / 2);
  // Either the item no longer exists or it is no longer active; both count as sold.
  const bool sold = !held || !held->GetNode().ActiveInHierarchy();
  if (sold) ++_sales;
  Note(std::string(sold ? "sold " : "could not sell ") + id);
  return sold;
}

// Taps offered cells one at a time until the complete button can be used, then presses it.
bool RunPlayer::OpenBagCells() {
  if (!_p.WaitUntil("the expansion's complete button", [&] { return Shown(Paths::Complete); }, Second)) return false;
  auto* board = Board();
  platform::Node* complete = ScenePlayer::FindNode(Paths::Complete);
  auto* button = complete != nullptr ? complete->GetComponent<platform::Button>() : nullptr;
  // At most eight taps. Each looks the cells up afresh and passes over those already enabled, so
  // no cell is tapped twice and switched back.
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

// True means a notice was found and answered, not that its cause is gone: Fight presses the battle
// button again and may get another. False means no notice is up.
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
      // If nothing can be placed, the stored item with the fewest cells is sold, one for each
      // notice.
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

// Presses the battle button until the countdown shows, answering a notice after each refused
// press, up to six times. None means the fight did not start or end in time, or that no known
// result is shown.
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
  // Also where six answered notices end up: without a countdown the battle does not appear and the
  // wait runs out.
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
  // Read before the tap, so that a quick change of floor is still noticed.
  const int floor = Floor();
  _p.Tap(std::string(Paths::FloorClear) + "/Continue");
  // The rest popup comes on a rest floor before the next floor's manage phase.
  const bool next = _p.WaitUntil("the next floor or a rest", [&] { return Shown(Paths::Rest) || Floor() > floor; }, 10 * Second);
  if (next && Shown(Paths::Rest)) return TakeRest();
  return next;
}

// Takes the left card unless the right one holds an item and the player is not hurt, or that item
// is itself a potion. So a hurt player passes up a weapon for the left card.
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
  // The take button sits under the chosen card, so the same path serves both sides.
  _p.Tap(choice + "/Take");
  ++_restsTaken;
  Note("rested, took the " + std::string(choice == right ? "item" : "potion"));
  const int floor = Floor();
  return _p.WaitUntil("the rest popup to close and the next floor", [&] { return !Shown(Paths::Rest) && Floor() > floor; },
                      10 * Second);
}

bool RunPlayer::LeaveToLobby() {
  // Serves both ends of a run: without a stage-clear result the button is looked for on the loss.
  const std::string button = Shown(Paths::StageClear) ? std::string(Paths::StageClear) + "/Lobby" : std::string(Paths::Lose) + "/Lobby";
  if (!_p.Tap(button)) return false;
  // Through the loading screen.
  if (!_p.WaitForScene("Loading_Default", 5 * Second) || !_p.WaitForScene("Lobby", 20 * Second)) return false;
  // The loading screen goes once the lobby is ready: the way back has ended.
  auto* loaded = platform::AssetDatabase::Instance().Load<Tesk::Tools::RuntimeVariableBool>("Channels/IsSceneLoadingCompleted");
  return _p.WaitUntil("the scene change to end", [loaded] { return loaded->Value(); }, 10 * Second);
}

// Stops with the result still on the screen; the caller goes on with ContinueFromFloorClear or
// LeaveToLobby.
Outcome RunPlayer::PlayFloor(const Taste& taste) {
  if (!WaitForShop()) return Outcome::None;
  Note("shop with " + std::to_string(Coins()) + " coins");
  // The starting items and what the rest gave wait in storage: placed once the shop is done.
  Shop(taste);
  // Cells still being opened are finished first, so the items placed next can use them.
  if (Shown(Paths::Complete)) OpenBagCells();
  PlaceStoredItems();
  return Fight(taste);
}

}  // namespace e2e
