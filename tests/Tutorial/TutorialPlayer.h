#pragma once
// A scripted player of the tutorial scene, for the tutorial's scene tests and the end-to-end
// runs alike: it looks at what the scene's builder made (the tutorial scene's parts) to find
// where things are on screen and what is shown, and acts only through the scripted player's taps,
// drags and second touches on the input queue. Battles are watched to their result and left by
// its Continue.
//
//   TutorialPlayer tutorial;
//   tutorial.Bind(player, parts);     // once the scene is built
//   tutorial.PlayStep0();             // the sword in, the equip page read, the battle won
//
// The lessons put the shipped items where the Cells say.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "Core/Backpack/Backpack.h"
#include "Core/Backpack/BackpackSlotAgent.h"
#include "Core/GameAgent/MainGameManager.h"
#include "Core/Item/ItemSlotAgent.h"
#include "StateChannels/Listener.h"
#include "Support/ScenePlayer.h"
#include "Tutorial/IngameTutorial.h"
#include "Tutorial/IngameTutorialTemplate.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Node.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "scenes/TutorialScene.h"

namespace tutorialtest {

using namespace platform;
using Tesk::Engine::Meta::PopupType;
using Vorlen::Core::MainGameManager;
using Vorlen::Core::ManageGameItemAgent;
using Vorlen::Tutorial::IngameTutorial;

// The frame rate the waits count seconds in.
inline constexpr int FramesPerSecond = 64;

// Where the lessons put the shipped items: the open cells are rows 2 and 3, columns 2 to 5; the
// bag opens row 4 under them.
namespace Cells {
inline constexpr int Sword = 18;    // 18 and 26, upright
inline constexpr int Dagger = 19;
inline constexpr int Bread = 20;    // 20 and 21
inline constexpr int Coin = 27;
inline constexpr int Spear = 34;    // 34 to 37, turned
inline constexpr int Fox = 28;      // 28 and 29
}  // namespace Cells

// The three gates: selling, equipping, popups.
using Gates = std::tuple<bool, bool, bool>;

class TutorialPlayer {
 public:
  TutorialPlayer() = default;
  TutorialPlayer(const TutorialPlayer&) = delete;
  TutorialPlayer& operator=(const TutorialPlayer&) = delete;
  ~TutorialPlayer() { Unbind(); }

  // Looks at the scene the builder made; `framesPerSecond` is the session's frame rate.
  void Bind(testsupport::ScenePlayer& player, vorlen::scenes::TutorialSceneParts& parts, int framesPerSecond = FramesPerSecond) {
    Unbind();
    _p = &player;
    _fps = framesPerSecond;
    made = &parts;
    AssetDatabase& db = AssetDatabase::Instance();
    channels = Vorlen::Core::LoadManageScreenChannels(db);
    tutorialChannels = Vorlen::Tutorial::LoadIngameTutorialChannels(db);
    channels.PopupState->AddListener(Tesk::Tools::Listener<PopupType>::Of(onPopup));
    manager = parts.Game.Manager;
    manage = parts.Game.Manage;
    hud = parts.Game.Hud;
    shopButton = parts.Game.ShopButton;
    touchCover = parts.Game.TouchBlock;
    shop = parts.Game.Shop;
    tip = parts.Game.Tip;
    popupAgent = parts.Game.PopupAgent;
    info = parts.InfoPopup;
    guide = parts.Tutorial;
    tutorial = guide.Tutorial;
  }
  void Unbind() {
    if (channels.PopupState != nullptr) channels.PopupState->RemoveListener(Tesk::Tools::Listener<PopupType>::Of(onPopup));
    channels = {};
  }

  // --- what the player sees -------------------------------------------------------------------

  Gates GateValues() const {
    return {tutorialChannels.IsSellAble->Value(), tutorialChannels.IsEquipAble->Value(), tutorialChannels.IsPopupAble->Value()};
  }
  bool Shown(const Node* node) const { return node != nullptr && node->ActiveInHierarchy(); }
  Node* Layer(const std::string& name) const { return guide.Root->Find(name); }
  bool MaskOn(const std::string& name) const { return Shown(Layer("Mask_" + name)); }
  bool FingerShown(const std::string& name) const { return Shown(Layer("Finger_" + name)); }
  bool ShopOpen() const { return shop->IsActivated(); }
  bool BattleButtonShown() const { return Shown(&hud.BattleButton->GetNode()); }
  bool ShopButtonShown() const { return Shown(shopButton); }
  bool InfoOpen() const { return info.Popup->IsActivated(); }
  // The info page on show, or empty.
  std::string InfoPage() const {
    if (!InfoOpen()) return "";
    Node* panel = info.Popup->GetNode().Find("Panel");
    for (const char* page : {"HowToPlayEquip", "HowToPlayRotation", "DetailsSynergy"})
      if (Shown(panel->Find(page))) return page;
    return "";
  }
  MainGameMode Mode() const { return manager->GameMode(); }
  int Floor() const { return tutorialChannels.CurrentFloor->Value(); }
  int Step() const { return tutorial->CurrentTutorialStep(); }
  Vorlen::Core::Backpack& PlayerBackpack() const { return *manager->PlayerUnit()->Backpack; }
  int Equipped() const { return static_cast<int>(PlayerBackpack().EquipItems().size()); }
  bool StoredDone() const { return KeyValueStore::Current().GetInt("IsIngameTutorialDone", 0) == 1; }

  // The live manage-screen view of the first item with this definition id (lying there, when a
  // placement is given), or null.
  ManageGameItemAgent* View(const std::string& id, ItemPlacement where = ItemPlacement::None) const {
    for (const auto& handle : channels.ManageItemViews->List()) {
      auto* view = dynamic_cast<ManageGameItemAgent*>(handle.Get());
      if (view == nullptr || view->IsDestroyed() || view->ItemData() == nullptr || view->ItemData()->Id != id) continue;
      if (where == ItemPlacement::None || view->Placement() == where) return view;
    }
    return nullptr;
  }
  bool InBackpack(const ManageGameItemAgent* view) const {
    return view != nullptr && view->Item() != nullptr && PlayerBackpack().FindEquipItem(view->Item()->EntityId) != nullptr;
  }
  std::vector<int> CellsOf(const ManageGameItemAgent* view) const {
    const EquipItem* placed = view != nullptr && view->Item() != nullptr ? PlayerBackpack().FindEquipItem(view->Item()->EntityId) : nullptr;
    return placed != nullptr ? placed->BackpackEquipIndices() : std::vector<int>{};
  }

  static Vec2 CentreOf(const Node& node) { return testsupport::ScenePlayer::CenterOf(node); }
  Vec2 CellCentre(int index) const {
    return manage.Board->_backpackSlotAgents[static_cast<size_t>(index)]->LayoutRect->WorldBounds().center();
  }
  // The centre of the view's Equip cell that lies furthest left, then highest: where a player
  // takes hold of an item to put its first cell on a board cell.
  static Vec2 Grip(ManageGameItemAgent& view) {
    Vec2 best{1e9f, -1e9f};
    for (Vorlen::Core::ItemSlotAgent* cell : view.GetItemSlotAgents(ItemSlotType::Equip)) {
      const Vec2 c = cell->LayoutRect()->WorldCenter();
      if (c.x < best.x - 1 || (std::abs(c.x - best.x) <= 1 && c.y > best.y)) best = c;
    }
    return best;
  }

  // --- what the player does ---------------------------------------------------------------------

  void Frames(int count) { _p->Frames(count); }
  void Seconds(float seconds) { _p->Frames(static_cast<int>(seconds * _fps + 0.5f)); }
  bool WaitUntil(const std::string& what, const std::function<bool()>& condition, float seconds = 30) {
    return _p->WaitUntil(what, condition, static_cast<int>(seconds * _fps));
  }

  void Tap(const Node& node) { _p->Tap(CentreOf(node)); }
  void TapOffer(int i) { Tap(shop->_elements[static_cast<size_t>(i)]->GetNode()); }
  void TapBuy(int i) { Tap(*shop->_elements[static_cast<size_t>(i)]->GetNode().Find("Buy")); }
  void BuyOffer(int i) {
    TapOffer(i);
    TapBuy(i);
  }
  void TapShopButton() { Tap(*shopButton); }
  void TapBattle() { Tap(hud.BattleButton->GetNode()); }
  void TapInfoOk() { Tap(*info.Popup->GetNode().Find("Panel/Ok")); }
  void TapCell(int index) { _p->Tap(CellCentre(index)); }
  void TapComplete() { Tap(manage.CompleteButton->GetNode()); }

  // Takes the item by its grip and moves it to `to` in a few frames, holding it there.
  void Lift(ManageGameItemAgent& view, Vec2 to, int steps = 6) {
    const Vec2 from = Grip(view);
    _p->Press(from);
    for (int i = 1; i <= steps; ++i) _p->MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    held = to;
  }
  // Moves the held item so that its grip comes onto the board cell, and lets go there.
  void DropOnCell(ManageGameItemAgent& view, int cell) {
    held = held + (CellCentre(cell) - Grip(view));
    _p->MoveTo(held);
    _p->Release(held);
  }
  // Drags the item so that its grip lands on the board cell, and lets go.
  void DragToCell(ManageGameItemAgent& view, int cell) {
    // The held item follows the finger; a person corrects the last bit by eye.
    Lift(view, CellCentre(cell));
    DropOnCell(view, cell);
  }
  void DragTo(ManageGameItemAgent& view, Vec2 to) {
    Lift(view, to);
    _p->Release(to);
  }
  Vec2 held;
  Vec2 StoragePoint() const { return CentreOf(*manage.StorageArea); }
  Vec2 SellPoint() const { return CentreOf(manage.SellZone->GetNode()); }
  Vec2 RotatePoint() const { return CentreOf(manage.RotationZone->GetNode()); }

  // Watches the battle to its result and, after a floor's clear, takes its Continue to the next
  // floor's manage phase.
  void WinBattle() {
    ASSERT_TRUE(WaitUntil("the battle to begin", [&] { return Mode() == MainGameMode::Battle; }));
    ASSERT_TRUE(WaitUntil("the battle's result", [&] { return made->Game.Result->IsActivated(); }, 120));
    Frames(2);
    Node* clear = made->Game.Result->GetNode().Find("FloorClear");
    ASSERT_TRUE(Shown(clear)) << "the floor " << Floor() << " battle was lost";
    Tap(*clear->Find("Continue"));
    ASSERT_TRUE(WaitUntil("the manage phase to come back", [&] { return Mode() == MainGameMode::Manage && !manager->IsSwitching(); }));
  }

  // --- the lessons as a player plays them ---------------------------------------------------

  void ReadInfoPage(const std::string& page) {
    ASSERT_TRUE(WaitUntil("the info page " + page, [&] { return InfoPage() == page; }));
    TapInfoOk();
    ASSERT_TRUE(WaitUntil("the info page to close", [&] { return !InfoOpen(); }));
  }
  // A notice the manage phase opened over the shop (the time tip) is read and closed.
  void CloseTip() {
    if (tip->IsActivated()) Tap(*tip->GetNode().Find("Panel/Ok"));
  }
  // Offer i (0 first) as the guide shows it: its mask, a tap on it, a tap on its buy button.
  void GuidedBuy(int i) {
    const std::string mask = "ShopItem" + std::to_string(i + 1);
    ASSERT_TRUE(WaitUntil("the shop", [&] { return ShopOpen(); }));
    Frames(2);
    CloseTip();
    ASSERT_TRUE(WaitUntil("the shop with the mask over offer " + std::to_string(i), [&] { return ShopOpen() && MaskOn(mask); }));
    TapOffer(i);
    Node* buy = shop->_elements[static_cast<size_t>(i)]->GetNode().Find("Buy");
    ASSERT_TRUE(WaitUntil("the buy button", [&] { return Shown(buy); }));
    TapBuy(i);
    ASSERT_TRUE(WaitUntil("the shop to close", [&] { return !ShopOpen(); }));
  }
  void OpenShopByButton() {
    ASSERT_TRUE(WaitUntil("the shop button", [&] { return ShopButtonShown(); }));
    TapShopButton();
    ASSERT_TRUE(WaitUntil("the shop to open", [&] { return ShopOpen(); }));
  }
  // Puts the item of this definition lying in storage (else the first one) onto the cell.
  void Equip(const std::string& id, int cell) {
    ManageGameItemAgent* view = View(id, ItemPlacement::Storage);
    if (view == nullptr) view = View(id);
    ASSERT_NE(view, nullptr) << id;
    const Handle<ManageGameItemAgent> held(view);
    DragToCell(*view, cell);
    ASSERT_TRUE(held && InBackpack(held.Get())) << id << " onto cell " << cell;
  }
  void StartBattle() {
    ASSERT_TRUE(WaitUntil("the battle button", [&] { return BattleButtonShown(); }));
    TapBattle();
    WinBattle();
  }

  // The manage phase lets touches through once its floor has opened.
  void WaitForTouch() { ASSERT_TRUE(WaitUntil("touch to be let through", [&] { return !Shown(touchCover); })); }

  // Step 0: the sword into the backpack, the equip page read, the battle won.
  void PlayStep0() {
    ASSERT_TRUE(WaitUntil("the drag finger", [&] { return FingerShown("Drag"); }));
    WaitForTouch();
    Equip(IngameTutorial::SellItemId, Cells::Sword);
    ReadInfoPage("HowToPlayEquip");
    StartBattle();
  }
  // Step 1: three guided purchases put in, the synergy page, the battle won.
  void PlayStep1() {
    GuidedBuy(0);
    Equip("02_Iron Dagger", Cells::Dagger);
    OpenShopByButton();
    GuidedBuy(1);
    Equip("04_Honey Bread", Cells::Bread);
    ReadInfoPage("DetailsSynergy");
    OpenShopByButton();
    GuidedBuy(2);
    Equip("05_Lucky Coin", Cells::Coin);
    StartBattle();
  }
  // Step 2's expansion: the bag bought and its four cells ticked one by one, then completed.
  void PlayExpansion() {
    GuidedBuy(0);
    for (int k = 0; k < 4; ++k) {
      const std::string mask = "BagAddSlot" + std::to_string(k + 1);
      ASSERT_TRUE(WaitUntil("the mask over cell " + std::to_string(k + 1), [&] { return MaskOn(mask); }));
      TapCell(Cells::Spear + k);
    }
    ASSERT_TRUE(WaitUntil("the mask over the complete button", [&] { return MaskOn("BagComplete"); }));
    TapComplete();
    ASSERT_TRUE(WaitUntil("the expansion to end", [&] { return !MaskOn("BagComplete"); }));
  }
  // Step 2's rotation lesson: the spear bought, dropped on the turn zone, the page read, put in.
  void PlayRotation() {
    OpenShopByButton();
    GuidedBuy(1);
    ManageGameItemAgent* spear = View("13_Long Spear");
    ASSERT_NE(spear, nullptr);
    ASSERT_TRUE(WaitUntil("the drag-to-turn finger", [&] { return FingerShown("DragRotate"); }));
    DragTo(*spear, RotatePoint());
    ReadInfoPage("HowToPlayRotation");
    ASSERT_TRUE(WaitUntil("the drag-to-equip finger", [&] { return FingerShown("DragEquip"); }));
    Equip("13_Long Spear", Cells::Spear);
  }
  void PlaySale() {
    ASSERT_TRUE(WaitUntil("the finger on the sword", [&] { return FingerShown("Touch") || FingerShown("DragSell"); }));
    ManageGameItemAgent* sword = View(IngameTutorial::SellItemId);
    ASSERT_NE(sword, nullptr);
    DragTo(*sword, SellPoint());
    ASSERT_TRUE(WaitUntil("the sword to be sold", [&] { return View(IngameTutorial::SellItemId) == nullptr; }));
  }
  void PlayLastPurchase() {
    OpenShopByButton();
    GuidedBuy(2);
    Equip("07_Fox Cub", Cells::Fox);
  }

  // The scene goes, as it does when the player leaves it (a scene change loads the loading
  // scene alone first): every listener and task with it.

  int InfoRequests() const { return static_cast<int>(std::count(popupsAsked.begin(), popupsAsked.end(), PopupType::InfoTutorial)); }

  Vorlen::Core::ManageScreenChannels channels;
  Vorlen::Tutorial::IngameTutorialChannels tutorialChannels;
  vorlen::scenes::TutorialSceneParts* made = nullptr;
  MainGameManager* manager = nullptr;
  Vorlen::Core::ManageScreen manage;
  Vorlen::Core::RunHud hud;
  Node* shopButton = nullptr;
  Node* touchCover = nullptr;
  Vorlen::Core::PopupShop* shop = nullptr;
  Tesk::Engine::Meta::PopupBehaviour* tip = nullptr;
  Tesk::Engine::Meta::PopupAgent* popupAgent = nullptr;
  Vorlen::Tutorial::TutorialInfoPopup info;
  Vorlen::Tutorial::IngameTutorialView guide;
  IngameTutorial* tutorial = nullptr;
  // The popup requests heard since Bind.
  std::vector<PopupType> popupsAsked;

 private:
  std::function<void(const PopupType&)> onPopup = [this](const PopupType& type) { popupsAsked.push_back(type); };
  testsupport::ScenePlayer* _p = nullptr;
  int _fps = FramesPerSecond;
};

}  // namespace tutorialtest
