// The tutorial's three steps, each a task on the frame loop that waits for the player's own
// actions in the normal game:
//
//   step 0 (floor 1)   selling and popups closed, the buttons hidden; the drag finger and the
//                      glow line until an item is equipped; then popups open, the equip page
//                      once, the finger on the battle button; the first battle starts step 1
//                      when the manage phase comes back
//   step 1 (floor 2)   three guided purchases, each dragged into the backpack; the synergy
//                      page; the battle button; the battle starts step 2 on the way back
//   step 2 (floor 3)   the bag and its four cells one by one, the complete button; a purchase
//                      turned a quarter turn before it may go in; the starting sword sold; a
//                      last purchase equipped; then the tutorial is stored as finished
//
// A guided purchase n: the mask over offer n, the finger on it, then on its buy button once it
// is selected, until the shop closes (the offer bought).
#include <cmath>
#include <numbers>

#include "Core/Backpack/Backpack.h"
#include "Core/GameAgent/MainGameManager.h"
#include "Tutorial/GuideLoopFeedback.h"
#include "Tutorial/IngameTutorial.h"
#include "platform/anim/Feedbacks.h"
#include "platform/core/Waits.h"
#include "platform/util/Log.h"

namespace Vorlen::Tutorial {

using platform::CancellationToken;
using platform::Handle;
using platform::Node;
using Finger = IngameTutorial::TutorialFingerKey;
using Pos = IngameTutorial::TutorialPosKey;
using Mask = IngameTutorial::TutorialMaskKey;
using Button = IngameTutorial::TutorialButtonKey;
using Info = IngameTutorial::TutorialInfoPopupKey;
using OnOff = IngameTutorial::OnOffKey;

namespace {

MainGameMode Mode() {
  const Core::MainGameManager* manager = Core::MainGameManager::Instance();
  return manager != nullptr ? manager->GameMode() : MainGameMode::None;
}

}  // namespace

void IngameTutorial::ProceedTutorialStep() {
  if (_destroyToken.IsCancellationRequested()) return;
  ++_currentTutorialStep;
  const Core::MainGameManager* manager = Core::MainGameManager::Instance();
  _player = manager != nullptr ? manager->PlayerUnit() : nullptr;
  platform::Forget(RunStep(_currentTutorialStep, _destroyToken));
}

platform::Task<> IngameTutorial::RunStep(int step, CancellationToken token) {
  if (step == 0) {
    co_await Step0(token);
  } else if (step == 1) {
    co_await Step1(token);
  } else if (step == 2) {
    co_await Step2(token);
  }
}

platform::Task<> IngameTutorial::WaitUntilEquip(std::function<bool()> condition) {
  const CancellationToken token = _destroyToken;
  PlayGlowLine(OnOff::On);
  while (!condition()) {
    if (IsDragging() && IsFingerPlaying(Finger::Drag)) {
      StopFinger(Finger::Drag);
      PlayFinger(Finger::Reset);
    } else if (!IsDragging() && !IsFingerPlaying(Finger::Drag)) {
      PlayFinger(Finger::Drag);
    }
    co_await platform::NextFrame(token);
  }
  PlayGlowLine(OnOff::Off);
}

platform::Task<> IngameTutorial::WaitForShop(CancellationToken token) {
  auto open = [this] { return IsShopOpen(); };
  co_await platform::WaitUntil(open, token);
}

platform::Task<> IngameTutorial::WaitForManage(CancellationToken token) {
  auto manage = [] { return Mode() == MainGameMode::Manage; };
  co_await platform::WaitUntil(manage, token);
}

platform::Task<> IngameTutorial::GuidedPurchase(int n, HideShopButton hideShopButton, CancellationToken token) {
  const Mask mask = static_cast<Mask>(static_cast<int>(Mask::ShopItem1) + n - 1);
  const Pos click = static_cast<Pos>(static_cast<int>(Pos::ShopItemClick1) + 2 * (n - 1));
  const Pos buy = static_cast<Pos>(static_cast<int>(Pos::ShopItemBuy1) + 2 * (n - 1));
  auto onTop = [this] { return IsShopOnTop(); };
  co_await platform::WaitUntil(onTop, token);
  SetMask(mask, true);
  // The later purchases are reached from the shop button, with the finger turned down.
  if (n > 1) TurnFinger(Upright);
  PointFinger(click);
  auto selected = [this] { return IsOfferSelected(); };
  co_await platform::WaitUntil(selected, token);
  PointFinger(buy);
  auto closed = [this] { return !IsShopOpen(); };
  co_await platform::WaitUntil(closed, token);
  if (hideShopButton == HideShopButton::Yes) SetButton(Button::Shop, false);
  SetMask(mask, false);
}

platform::Task<> IngameTutorial::Step0(CancellationToken token) {
  bool isHowToPlayOpened = false;
  SetGate(_isSellAble, false);
  // The shop the manage phase asks for stays shut until an item is equipped.
  SetGate(_isPopupAble, false);
  SetButton(Button::Shop, false);
  SetButton(Button::Battle, false);
  co_await platform::Delay(StepStartDelay, token);

  while (true) {
    if (Mode() != MainGameMode::Manage) {
      // The first battle has begun: step 1 starts when the manage phase comes back.
      PlayFinger(Finger::Reset);
      TurnFinger(Upright);
      co_await WaitForManage(token);
      ProceedTutorialStep();
      co_return;
    }
    if (EquippedCount() == 0) {
      if (!IsFingerPlaying(Finger::Drag)) {
        PlayFinger(Finger::Drag);
        PlayGlowLine(OnOff::On);
      }
      if (IsDragging()) {
        StopFinger(Finger::Drag);
        PlayFinger(Finger::Reset);
      }
      SetButton(Button::Shop, false);
      SetButton(Button::Battle, false);
    } else {
      if (!IsButtonShown(Button::Battle)) {
        StopFinger(Finger::Drag);
        PlayGlowLine(OnOff::Off);
      }
      SetGate(_isPopupAble, true);
      if (!isHowToPlayOpened) {
        co_await ShowInfoPopup(Info::HowToPlayEquip, InfoPopupDelay);
        isHowToPlayOpened = true;
      }
      const Node* touch = TouchFinger();
      if (touch != nullptr && !touch->ActiveSelf() && !IsFingerPlaying(Finger::Touch)) {
        TurnFinger(DownMirrored);
        PointFinger(Pos::Battle);
      }
      SetButton(Button::Battle, true);
    }
    co_await platform::NextFrame(token);
  }
}

platform::Task<> IngameTutorial::Step1(CancellationToken token) {
  SetButton(Button::Shop, false);
  SetButton(Button::Battle, false);
  // The manage phase opens the shop; the floor's forced offers replace its roll.
  co_await WaitForShop(token);
  co_await GuidedPurchase(1, HideShopButton::No, token);
  co_await WaitUntilEquip([this] { return EquippedCount() > 1; });
  StopFinger(Finger::Drag);
  PlayGlowLine(OnOff::Off);

  SetButton(Button::Shop, true);
  TurnFinger(Down);
  PointFinger(Pos::Shop);
  co_await WaitForShop(token);
  co_await GuidedPurchase(2, HideShopButton::Yes, token);
  co_await WaitUntilEquip([this] { return EquippedCount() > 2; });
  StopFinger(Finger::Drag);
  PlayGlowLine(OnOff::Off);

  co_await ShowInfoPopup(Info::DetailsSynergy, SynergyPopupDelay);
  StopFinger(Finger::Drag);
  PlayGlowLine(OnOff::Off);
  SetButton(Button::Shop, true);
  TurnFinger(Down);
  PointFinger(Pos::Shop);
  co_await WaitForShop(token);
  co_await GuidedPurchase(3, HideShopButton::Yes, token);
  co_await WaitUntilEquip([this] { return EquippedCount() > 3; });
  StopFinger(Finger::Drag);
  PlayGlowLine(OnOff::Off);
  SetButton(Button::Battle, true);

  auto battle = [] { return Mode() == MainGameMode::Battle; };
  co_await platform::WaitUntil(battle, token);
  co_await WaitForManage(token);
  ProceedTutorialStep();
}

platform::Task<> IngameTutorial::Step2(CancellationToken token) {
  SetButton(Button::Shop, false);
  SetButton(Button::Battle, false);
  co_await WaitForShop(token);
  // The floor's first forced offer is a bag: buying it starts the backpack's expansion.
  co_await GuidedPurchase(1, HideShopButton::No, token);
  co_await ExpandLesson(token);

  SetButton(Button::Shop, true);
  TurnFinger(Down);
  PointFinger(Pos::Shop);
  co_await WaitForShop(token);
  co_await GuidedPurchase(2, HideShopButton::No, token);
  PlayFinger(Finger::Reset);
  SetButton(Button::Shop, false);

  co_await RotationLesson(token);
  co_await SellLesson(token);

  SetButton(Button::Shop, true);
  TurnFinger(Down);
  PointFinger(Pos::Shop);
  co_await WaitForShop(token);
  TurnFinger(Upright);
  co_await GuidedPurchase(3, HideShopButton::No, token);
  PlayFinger(Finger::Reset);
  SetButton(Button::Shop, false);

  if (const Handle<platform::FeedbackPlayer>* drag = _fingerFeedbackDict.Find(Finger::Drag))
    if (drag->Get() != nullptr)
      if (auto* loop = (*drag)->GetFeedbackOfType<GuideLoopFeedback>()) loop->Duration = LastDragPause;
  co_await WaitUntilEquip([this] { return EquippedCount() > 4; });

  SetButton(Button::Shop, true);
  SetButton(Button::Battle, true);
  SetGate(_isSellAble, true);
  FinishTutorial();
}

platform::Task<> IngameTutorial::ExpandLesson(CancellationToken token) {
  auto clicked = [this] { return _isExpandSlotClicked; };
  for (int k = 1; k <= 4; ++k) {
    if (k > 1) SetMask(static_cast<Mask>(static_cast<int>(Mask::BagAddSlot1) + k - 2), false);
    SetMask(static_cast<Mask>(static_cast<int>(Mask::BagAddSlot1) + k - 1), true);
    PointFinger(static_cast<Pos>(static_cast<int>(Pos::BagSlot1) + k - 1));
    _isExpandSlotClicked = false;
    // Any change of a shown tick box counts: the masks leave only cell k to tick.
    co_await platform::WaitUntil(clicked, token);
  }
  SetMask(Mask::BagAddSlot4, false);
  SetMask(Mask::BagComplete, true);
  TurnFinger(Down);
  PointFinger(Pos::BagComplete);
  _isExpandCompleteClicked = false;
  auto completed = [this] { return _isExpandCompleteClicked; };
  co_await platform::WaitUntil(completed, token);
  SetMask(Mask::BagComplete, false);
  TurnFinger(Upright);
  PlayFinger(Finger::Reset);
}

platform::Task<> IngameTutorial::RotationLesson(CancellationToken token) {
  Core::ManageGameItemAgent* found = GetStorageItemAgent();
  if (found == nullptr || found->Item() == nullptr) {
    platform::Log::Warning("IngameTutorial: no item in storage to turn; the rotation lesson is skipped");
    SetGate(_isEquipAble, true);
    co_return;
  }
  const Handle<Core::ManageGameItemAgent> rotate(found);
  const std::string entityId = found->Item()->EntityId;
  SetAllItemTouchable(false);
  found->SetTouchable(true);
  bool isRotatePopupShown = false;

  while (Core::ManageGameItemAgent* item = rotate.Get()) {
    if (IsEquipped(entityId)) {
      StopFinger(Finger::DragRotate);
      StopFinger(Finger::DragEquip);
      PlayFinger(Finger::Reset);
      SetGate(_isEquipAble, true);
      item->SetTouchable(false);
      if (!isRotatePopupShown) co_await ShowInfoPopup(Info::HowToPlayRotation, InfoPopupDelay);
      co_return;
    }
    const int degree = item->Item() != nullptr ? item->Item()->Degree() : 0;
    if (degree % 180 != 0) {
      // A quarter turn: the item may go in now.
      if (!IsDragging() && !isRotatePopupShown) {
        StopFinger(Finger::DragRotate);
        StopFinger(Finger::DragEquip);
        PlayFinger(Finger::Reset);
        co_await ShowInfoPopup(Info::HowToPlayRotation, InfoPopupDelay);
        isRotatePopupShown = true;
      } else if (!IsFingerPlaying(Finger::DragEquip)) {
        StopFinger(Finger::DragRotate);
        PlayFinger(Finger::DragEquip);
        SetGate(_isEquipAble, true);
      }
    } else if (!IsFingerPlaying(Finger::DragRotate)) {
      // Unturned, it can't go in.
      StopFinger(Finger::DragEquip);
      PlayFinger(Finger::DragRotate);
      SetGate(_isEquipAble, false);
    }
    co_await platform::Delay(RotationCheckSeconds, token);
  }
  // The item went some other way than into the backpack: nothing left to teach with it.
  SetGate(_isEquipAble, true);
}

platform::Task<> IngameTutorial::SellLesson(CancellationToken token) {
  Core::ManageGameItemAgent* found = GetSpecificItemAgent(SellItemId);
  if (found == nullptr) {
    platform::Log::Warning(std::string("IngameTutorial: no '") + SellItemId + "' to sell; the sell lesson is skipped");
    SetAllItemTouchable(true);
    SetGate(_isSellAble, false);
    SetGate(_isEquipAble, true);
    co_return;
  }
  const Handle<Core::ManageGameItemAgent> sell(found);
  found->SetTouchable(true);
  SetGate(_isEquipAble, false);

  // The drag-sell gesture starts at the sword; its step from the sell point says where the
  // arrow points.
  Handle<Node> arrowDestination;
  if (const Handle<platform::FeedbackPlayer>* dragSell = _fingerFeedbackDict.Find(Finger::DragSell))
    if (platform::FeedbackPlayer* player = dragSell->Get())
      for (size_t i = 0; i < player->FeedbackCount(); ++i) {
        auto* move = dynamic_cast<platform::MoveToDestinationFeedback*>(player->GetFeedback(i));
        if (move == nullptr || move->Origin.Get() == nullptr) continue;
        if (move->Origin->Name() == ArrowDestinationName) arrowDestination = move->Origin;
        if (move->Origin->Name() == SellStartName) move->Origin = Handle<Node>(&found->GetNode());
      }
  SetGate(_isSellAble, true);
  bool isEverSelected = false;

  while (Core::ManageGameItemAgent* item = sell.Get()) {
    if (isEverSelected || item->IsSelect()) {
      isEverSelected = true;
      if (!IsDragging()) {
        Node* arrow = _dragSellArrow.Get();
        const Node* destination = arrowDestination.Get();
        if (arrow != nullptr && destination != nullptr) {
          const platform::Vec2 v = item->GetNode().Position() - destination->Position();
          const float degrees = std::atan2(v.y, v.x) * 180.f / std::numbers::pi_v<float>;
          arrow->SetRotation(degrees + 90.f);
        }
        if (!IsFingerPlaying(Finger::DragSell)) PlayFinger(Finger::DragSell);
      } else if (IsFingerPlaying(Finger::DragSell)) {
        StopFinger(Finger::DragSell);
        PlayFinger(Finger::Reset);
        if (Node* effect = _sellAreaEffect.Get()) effect->SetActive(true);
      }
    } else if (const Node* touch = TouchFinger(); touch != nullptr && !touch->ActiveSelf()) {
      if (const Handle<platform::FeedbackPlayer>* finger = _fingerFeedbackDict.Find(Finger::Touch))
        UpdateFeedbackPosition(finger->Get(), &platform::RectTransform::Of(item->GetNode()));
      PlayFinger(Finger::Touch);
    }
    co_await platform::NextFrame(token);
  }
  // Sold: the sell zone took it.
  StopFinger(Finger::DragSell);
  PlayFinger(Finger::Reset);
  SetAllItemTouchable(true);
  SetGate(_isSellAble, false);
  SetGate(_isEquipAble, true);
}

}  // namespace Vorlen::Tutorial
