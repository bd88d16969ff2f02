#pragma once
// A scripted player of the main game scene who plays as a person would, through the scripted
// player's taps and drags: it reads the shop's offers and prices, buys the best it can afford
// (weapons first, armour and food next, a potion when hurt, a bag when the backpack is nearly
// full), drags what it bought from storage onto free cells of the board, ticks the cells a bag
// opens, sells an item that fits nowhere, presses the battle button, answers its notices,
// watches the battle and takes what the result and rest popups offer.
//
// What it looks at is what is on screen: the nodes shown, the texts, where the item views and
// the board's cells lie and which cells are open or taken. It never changes the game's state
// but through the input queue.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Core/Backpack/ManageBackpackAgent.h"
#include "Core/GameAgent/MainGameManager.h"
#include "Core/Item/ManageGameItemAgent.h"
#include "Support/ScenePlayer.h"
#include "platform/util/Math.h"

namespace e2e {

// The nodes a player taps, by path.
namespace Paths {
inline constexpr const char* Manage = "Canvas/ManageScreen";
inline constexpr const char* Storage = "Canvas/ManageScreen/Storage";
inline constexpr const char* ShopButton = "Canvas/ManageScreen/BottomBar/DefaultContents/ShopButton";
inline constexpr const char* BattleButton = "Canvas/ManageScreen/BottomBar/DefaultContents/BattleButton";
inline constexpr const char* Complete = "Canvas/ManageScreen/BottomBar/ExpandContents/Complete/AddBagSlotComplete";
inline constexpr const char* Sell = "Canvas/ManageScreen/BottomBar/DropZones/Sell";
inline constexpr const char* TouchBlock = "Canvas/TouchBlock/Cover";
inline constexpr const char* Countdown = "Canvas/Hud/Countdown";
inline constexpr const char* Shop = "Canvas/Popups/PopupShop";
inline constexpr const char* ShopClose = "Canvas/Popups/PopupShop/Panel/Close";
inline constexpr const char* ShopReroll = "Canvas/Popups/PopupShop/Panel/Reroll";
inline constexpr const char* ShopCoins = "Canvas/Popups/PopupShop/Panel/Coins/Amount";
inline constexpr const char* Result = "Canvas/Popups/PopupBattleResult";
inline constexpr const char* FloorClear = "Canvas/Popups/PopupBattleResult/FloorClear";
inline constexpr const char* StageClear = "Canvas/Popups/PopupBattleResult/StageClear";
inline constexpr const char* Lose = "Canvas/Popups/PopupBattleResult/Lose";
inline constexpr const char* Rest = "Canvas/Popups/PopupBattleRestEvent";
inline constexpr const char* Tip = "Canvas/Popups/PopupTip";
inline constexpr const char* Battle = "MainGameManager/Battle";
}  // namespace Paths

enum class Outcome { None, FloorClear, StageClear, Lose };
const char* OutcomeName(Outcome outcome);

class RunPlayer {
 public:
  // Which offers the player wants, given what it knows; a higher score is bought first, 0 or
  // less is never bought.
  using Taste = std::function<int(const Vorlen::GameAssets::VorlenItemDataAsset& item, RunPlayer& player)>;

  explicit RunPlayer(testsupport::ScenePlayer& player);

  // The sensible taste described above.
  static int Sensible(const Vorlen::GameAssets::VorlenItemDataAsset& item, RunPlayer& player);

  Vorlen::Core::MainGameManager* Manager() const;
  Vorlen::Core::ManageBackpackAgent* Board() const;
  int Floor() const;
  int Coins() const;
  // Cells of the board that are open and hold nothing; cells still closed (a bag opens them).
  int FreeCells() const;
  int ClosedCells() const;
  // The item views lying in storage, on screen.
  std::vector<Vorlen::Core::ManageGameItemAgent*> StoredItems() const;
  std::vector<Vorlen::Core::ManageGameItemAgent*> EquippedItems() const;
  bool Hurt() const;
  // Whether the item would go on the board's free cells as they are now, turned if need be.
  bool CanFit(const Vorlen::GameAssets::VorlenItemDataAsset& item) const;

  // The manage phase has handed over: the shop is open and touch is free.
  bool WaitForShop();
  // Buys from the open shop until nothing it wants is affordable, placing each purchase and
  // opening the cells of a bag; reopens the shop while it can still buy. Answers the purchases.
  int Shop(const Taste& taste);
  // Drags every stored item that fits onto free cells of the board; answers how many went in.
  int PlaceStoredItems();
  // Drags an item onto the sell zone; false when it is still there.
  bool Sell(Vorlen::Core::ManageGameItemAgent& item);
  // Ticks the cells a bag opens and presses the complete button, when the expansion waits.
  bool OpenBagCells();
  // Presses the battle button, answering its notices, until the countdown runs; then waits
  // for the result popup. `taste` buys when the notice says nothing was bought.
  Outcome Fight(const Taste& taste);
  // Takes the result popup's way on: Continue, or back to the lobby.
  bool ContinueFromFloorClear();
  bool LeaveToLobby();
  // The rest popup: the item when it fits, else the potion.
  bool TakeRest();

  // One whole floor: shop, place, fight; after a floor clear, continue (and rest when offered)
  // until the next floor's shop. Answers the floor's outcome.
  Outcome PlayFloor(const Taste& taste);

  // What the player noticed, in order ("floor 2: bought LongSpear", ...), for failure messages.
  const std::vector<std::string>& Journal() const { return _journal; }
  std::string JournalText() const;
  int RestsTaken() const { return _restsTaken; }
  int Purchases() const { return _purchases; }
  int Sales() const { return _sales; }
  // Items dragged from storage onto the board.
  int Placements() const { return _placements; }

 private:
  bool Shown(const char* path) const { return testsupport::ScenePlayer::FindNode(path) != nullptr; }
  void Note(const std::string& entry);
  // Free board cells where the item's Equip cells would all land with its first one on `cell`.
  bool FitsAt(Vorlen::Core::ManageGameItemAgent& item, Vorlen::Core::BackpackSlotAgent& cell) const;
  bool Place(Vorlen::Core::ManageGameItemAgent& item);
  // A point on the item that no other stored item covers, or none.
  std::optional<platform::Vec2> GrabPoint(Vorlen::Core::ManageGameItemAgent& item) const;
  // The first free cell the item's first Equip cell can go on, as it is turned now.
  Vorlen::Core::BackpackSlotAgent* FreeAnchorFor(Vorlen::Core::ManageGameItemAgent& item) const;
  bool BuyOne(const Taste& taste);
  // Sells the weakest weapon on the board when the shop offers a clearly better one it can
  // afford; false when there is none to replace.
  bool MakeRoomForBetterWeapon();
  // Moves the top item of storage to an end of the storage area when it fits nowhere and lies
  // over one that would fit; false when nothing needs moving.
  bool MoveAsideWhatCovers();
  bool AnswerNotice(const Taste& taste);
  bool OpenShop();
  void CloseShop();

  testsupport::ScenePlayer& _p;
  std::vector<std::string> _journal;
  int _restsTaken = 0;
  int _purchases = 0;
  int _sales = 0;
  int _placements = 0;
};

}  // namespace e2e
