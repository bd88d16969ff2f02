#pragma once
// The first-run tutorial of the main game scene. It doesn't run the game: it watches the run
// (the run manager's mode, the player's equipped items, the shop, the item views on screen) and
// steers the player with guide fingers, cut-out masks, a glow line along the backpack and pages
// of the tutorial info popup, while three shared gates decide what the player may do: sell,
// equip, open popups. It also forces the shop's offers on the floors its table lists.
//
//   Start             the stored "IsIngameTutorialDone" is read; once the run manager is
//                     Initialized, step 0 runs unless the tutorial was finished before
//   step 0, floor 1   equip an item (popups and selling closed), then the first battle
//   step 1, floor 2   three guided purchases, each equipped; the synergy page; the battle
//   step 2, floor 3   a bag and the four cells it opens; an item bought and turned into the
//                     backpack; the starting sword sold; a last purchase; then finished
//   floor change      from floor 2 on (or on any floor once finished), the floor's forced
//                     offers replace the shop's own roll once the shop has opened
//
// Each step ends by starting the next through the run (steps 0 and 1 when the manage phase
// comes back after a battle) or by storing the tutorial as finished (step 2). Nothing else is
// stored, so a run left or killed before the end starts again at step 0.
//
// A guided purchase masks everything but its offer, so it waits until the shop is the topmost
// popup: the manage phase's time tip, which can open over the shop on floors 2 and 3, is read and
// closed first instead of lying under the mask where it could not be closed.
//
// Every wait of the steps checks once per frame and ends quietly when the component is
// destroyed. Whatever way the tutorial ends (finished, the scene left mid-step, a lost run),
// the three gates read true afterwards: the component opens any it left closed when it goes, as
// the gates are shared with every later scene. A lesson whose item is missing (nothing in
// storage to turn, no starting sword to sell) is skipped with a warning, leaving every item
// touchable and the gates as they would be after it.
#include <cstdint>
#include <memory>
#include <string>

#include "Core/Battle/Unit/Unit.h"
#include "Core/Item/ManageGameItemAgent.h"
#include "Core/Popup/PopupShop.h"
#include "Core/Stage/ForcedGenerateItemsAsset.h"
#include "CustomSO/Variable/CollectionVorlenGameItemAgent.h"
#include "Engine/Meta/Popup/GameEventPopupState.h"
#include "Engine/Meta/Popup/PopupAgent.h"
#include "StateChannels/GameEvent.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "Tools/Runtime/SerializeDictionary.h"
#include "platform/anim/FeedbackPlayer.h"
#include "platform/assets/EnumNames.h"
#include "platform/core/Cancellation.h"
#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/ui/RectTransform.h"

namespace Vorlen::Tutorial {

class IngameTutorial : public platform::Component {
 public:
  // Values as stored; unlike the game's other enumerations they have no None.
  enum class TutorialInfoPopupKey : int32_t { HowToPlayEquip = 0, HowToPlayRotation = 1, DetailsSynergy = 2 };
  enum class TutorialButtonKey : int32_t { Shop = 0, Battle = 1, Rotate = 2, Sell = 3 };
  enum class TutorialFingerKey : int32_t { Touch = 0, Drag = 1, DragRotate = 2, DragSell = 3, DragEquip = 4, Multi = 5, Reset = 6 };
  enum class TutorialPosKey : int32_t {
    Battle = 0,
    Shop = 1,
    ShopItemClick1 = 2,
    ShopItemBuy1 = 3,
    ShopItemClick2 = 4,
    ShopItemBuy2 = 5,
    ShopItemClick3 = 6,
    ShopItemBuy3 = 7,
    BagSlot1 = 8,
    BagSlot2 = 9,
    BagSlot3 = 10,
    BagSlot4 = 11,
    BagComplete = 12,
  };
  enum class TutorialMaskKey : int32_t {
    ShopItem1 = 0,
    ShopItem2 = 1,
    ShopItem3 = 2,
    BagAddSlot1 = 3,
    BagAddSlot2 = 4,
    BagAddSlot3 = 5,
    BagAddSlot4 = 6,
    BagComplete = 7,
  };
  enum class OnOffKey : int32_t { On = 0, Off = 1 };

  // How the touch finger is turned, as Euler angles in degrees: a half turn about x mirrors it
  // top to bottom (pointing down instead of up), one about y mirrors it left to right.
  struct FingerTurn {
    float X = 0;
    float Y = 0;
    float Z = 0;
  };
  static constexpr FingerTurn Upright{0, 0, 0};
  static constexpr FingerTurn Down{180, 0, 0};
  static constexpr FingerTurn DownMirrored{180, 180, 0};

  // The definition the sell lesson sells: the character's starting sword.
  static constexpr const char* SellItemId = "01_Wooden Sword";
  // The names the drag-sell sequence's position steps are recognised by.
  static constexpr const char* ArrowDestinationName = "Pos_3";
  static constexpr const char* SellStartName = "Pos_Sell_Start";
  // Seconds of scaled game time.
  static constexpr float StepStartDelay = 1.5f;
  static constexpr float InfoPopupDelay = 0.5f;
  static constexpr float SynergyPopupDelay = 1.f;
  static constexpr float RotationCheckSeconds = 0.1f;
  static constexpr float LastDragPause = 2.f;

  // Scene data.
  GameAssets::CollectionVorlenGameItemAgent* _collectionVorlenGameItemAgent = nullptr;
  Tesk::Engine::Meta::GameEventPopupState* _openPopup = nullptr;
  Tesk::Tools::RuntimeVariableBool* _isPopupOpen = nullptr;
  Tesk::Tools::RuntimeVariableBool* _isSellAble = nullptr;
  Tesk::Tools::RuntimeVariableBool* _isPopupAble = nullptr;
  Tesk::Tools::RuntimeVariableBool* _isEquipAble = nullptr;
  Tesk::Tools::RuntimeVariableBool* _isDragging = nullptr;
  Tesk::Tools::RuntimeVariableInt* _currentFloor = nullptr;
  Tesk::Tools::GameEvent* _refreshExpandSlot = nullptr;
  Tesk::Tools::GameEvent* _applyExpandSlot = nullptr;
  // Its scene object is active exactly while the shop is open.
  platform::Handle<Core::PopupShop> _popupShop;
  // The scene's popups: a guided purchase waits for the shop to be the topmost of them (a notice
  // the manage phase opens over the shop is read and closed first). Unset, an open shop counts.
  platform::Handle<Tesk::Engine::Meta::PopupAgent> _popupAgent;
  // The item tooltip: active while a shop offer is selected.
  platform::Handle<platform::Node> _statusInfo;
  platform::Handle<platform::Node> _touchBlock;
  platform::Handle<platform::Node> _sellAreaEffect;
  platform::Handle<platform::Node> _dragSellArrow;
  Tesk::Tools::SerializeDictionary<TutorialButtonKey, platform::Handle<platform::Node>> _buttonDict;
  Tesk::Tools::SerializeDictionary<TutorialFingerKey, platform::Handle<platform::Node>> _fingerDict;
  Tesk::Tools::SerializeDictionary<TutorialFingerKey, platform::Handle<platform::FeedbackPlayer>> _fingerFeedbackDict;
  Tesk::Tools::SerializeDictionary<TutorialInfoPopupKey, platform::Handle<platform::FeedbackPlayer>> _infoPopupFeedbackDict;
  Tesk::Tools::SerializeDictionary<TutorialPosKey, platform::Handle<platform::RectTransform>> _posDict;
  Tesk::Tools::SerializeDictionary<TutorialMaskKey, platform::Handle<platform::Node>> _maskDict;
  Tesk::Tools::SerializeDictionary<OnOffKey, platform::Handle<platform::FeedbackPlayer>> _glowLineFeedbackDict;
  // Floor -> the offers forced on it, in offer order.
  Tesk::Tools::SerializeDictionary<int, Core::ForcedGenerateItems> _forcedGenerateItems;

  // Moves to the next step and runs it as a task of its own.
  void ProceedTutorialStep();
  // Guides the player to drag an item into the backpack until `condition` holds.
  platform::Task<> WaitUntilEquip(std::function<bool()> condition);
  // Every position step of the sequence starts and ends at the rectangle.
  static void UpdateFeedbackPosition(platform::FeedbackPlayer* guideFeedback, platform::RectTransform* targetPos);
  // The first manage-screen item of the collection, in its order, lying in storage; or none.
  Core::ManageGameItemAgent* GetStorageItemAgent() const;
  // The first manage-screen item of the collection whose definition has this id; or none.
  Core::ManageGameItemAgent* GetSpecificItemAgent(const std::string& itemId) const;
  void SetAllItemTouchable(bool isTouchable);
  // Marks the tutorial finished, in memory and in the store.
  void FinishTutorial();

  // Listeners.
  void RefreshExpandSlot() { _isExpandSlotClicked = true; }
  void ApplyExpandSlot() { _isExpandCompleteClicked = true; }
  void OnFloorChange(const int& floor);

  // The step that ran last: -1 before step 0.
  int CurrentTutorialStep() const { return _currentTutorialStep; }
  bool IsTutorialDone() const { return _isTutorialDone; }
  const std::string& DoneKey() const { return _isIngameTutorialDoneKey; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The guide vocabulary of the steps.
  void PointFinger(TutorialPosKey pos);
  void TurnFinger(FingerTurn turn);
  void SetMask(TutorialMaskKey mask, bool isOn);
  void SetButton(TutorialButtonKey button, bool isShown);
  bool IsButtonShown(TutorialButtonKey button) const;
  void PlayFinger(TutorialFingerKey finger);
  void StopFinger(TutorialFingerKey finger);
  bool IsFingerPlaying(TutorialFingerKey finger) const;
  platform::Node* TouchFinger() const;
  void PlayGlowLine(OnOffKey key);
  platform::Task<> ShowInfoPopup(TutorialInfoPopupKey key, float delay);
  // Sets a gate; a missing one is skipped.
  static void SetGate(Tesk::Tools::RuntimeVariableBool* gate, bool value);
  bool IsDragging() const { return _isDragging != nullptr && _isDragging->Value(); }
  bool IsShopOpen() const;
  bool IsShopOnTop() const;
  bool IsOfferSelected() const;
  int EquippedCount() const;
  bool IsEquipped(const std::string& entityId) const;

  platform::Task<> StartWhenReady(platform::CancellationToken token);
  platform::Task<> ForceOffers(int floor, platform::CancellationToken token);
  platform::Task<> RunStep(int step, platform::CancellationToken token);
  platform::Task<> Step0(platform::CancellationToken token);
  platform::Task<> Step1(platform::CancellationToken token);
  platform::Task<> Step2(platform::CancellationToken token);
  enum class HideShopButton { No, Yes };
  platform::Task<> GuidedPurchase(int n, HideShopButton hideShopButton, platform::CancellationToken token);
  platform::Task<> ExpandLesson(platform::CancellationToken token);
  platform::Task<> RotationLesson(platform::CancellationToken token);
  platform::Task<> SellLesson(platform::CancellationToken token);
  platform::Task<> WaitForShop(platform::CancellationToken token);
  platform::Task<> WaitForManage(platform::CancellationToken token);

  std::string _isIngameTutorialDoneKey = "IsIngameTutorialDone";
  int _currentTutorialStep = -1;
  bool _isTutorialDone = false;
  bool _isExpandSlotClicked = false;
  bool _isExpandCompleteClicked = false;
  platform::CancellationToken _destroyToken;
  // The forced offers waiting for the shop of the current floor; a floor change drops them.
  std::unique_ptr<platform::CancellationSource> _forcing;
  // The player's unit of the step running: its backpack's placed items are the equipped list.
  std::shared_ptr<Core::Unit> _player;
  Tesk::Tools::RuntimeVariableInt* _listeningFloor = nullptr;
  Tesk::Tools::GameEvent* _listeningRefresh = nullptr;
  Tesk::Tools::GameEvent* _listeningApply = nullptr;
};

}  // namespace Vorlen::Tutorial

template <>
struct platform::EnumNames<Vorlen::Tutorial::IngameTutorial::TutorialInfoPopupKey> {
  using E = Vorlen::Tutorial::IngameTutorial::TutorialInfoPopupKey;
  static constexpr platform::EnumEntry<E> Table[] = {
      {E::HowToPlayEquip, "HowToPlayEquip"}, {E::HowToPlayRotation, "HowToPlayRotation"}, {E::DetailsSynergy, "DetailsSynergy"}};
};

template <>
struct platform::EnumNames<Vorlen::Tutorial::IngameTutorial::TutorialButtonKey> {
  using E = Vorlen::Tutorial::IngameTutorial::TutorialButtonKey;
  static constexpr platform::EnumEntry<E> Table[] = {{E::Shop, "Shop"}, {E::Battle, "Battle"}, {E::Rotate, "Rotate"}, {E::Sell, "Sell"}};
};

template <>
struct platform::EnumNames<Vorlen::Tutorial::IngameTutorial::TutorialFingerKey> {
  using E = Vorlen::Tutorial::IngameTutorial::TutorialFingerKey;
  static constexpr platform::EnumEntry<E> Table[] = {{E::Touch, "Touch"},         {E::Drag, "Drag"},
                                                     {E::DragRotate, "DragRotate"}, {E::DragSell, "DragSell"},
                                                     {E::DragEquip, "DragEquip"},   {E::Multi, "Multi"},
                                                     {E::Reset, "Reset"}};
};

template <>
struct platform::EnumNames<Vorlen::Tutorial::IngameTutorial::TutorialPosKey> {
  using E = Vorlen::Tutorial::IngameTutorial::TutorialPosKey;
  static constexpr platform::EnumEntry<E> Table[] = {
      {E::Battle, "Battle"},           {E::Shop, "Shop"},
      {E::ShopItemClick1, "ShopItemClick1"}, {E::ShopItemBuy1, "ShopItemBuy1"},
      {E::ShopItemClick2, "ShopItemClick2"}, {E::ShopItemBuy2, "ShopItemBuy2"},
      {E::ShopItemClick3, "ShopItemClick3"}, {E::ShopItemBuy3, "ShopItemBuy3"},
      {E::BagSlot1, "BagSlot1"},       {E::BagSlot2, "BagSlot2"},
      {E::BagSlot3, "BagSlot3"},       {E::BagSlot4, "BagSlot4"},
      {E::BagComplete, "BagComplete"}};
};

template <>
struct platform::EnumNames<Vorlen::Tutorial::IngameTutorial::TutorialMaskKey> {
  using E = Vorlen::Tutorial::IngameTutorial::TutorialMaskKey;
  static constexpr platform::EnumEntry<E> Table[] = {
      {E::ShopItem1, "ShopItem1"},     {E::ShopItem2, "ShopItem2"},     {E::ShopItem3, "ShopItem3"},
      {E::BagAddSlot1, "BagAddSlot1"}, {E::BagAddSlot2, "BagAddSlot2"}, {E::BagAddSlot3, "BagAddSlot3"},
      {E::BagAddSlot4, "BagAddSlot4"}, {E::BagComplete, "BagComplete"}};
};
