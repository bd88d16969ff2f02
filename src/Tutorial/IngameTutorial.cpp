// The tutorial's state, set-up, listeners, lookups and guide vocabulary; the three steps are in
// IngameTutorialSteps.cpp.
#include "Tutorial/IngameTutorial.h"

#include "Core/Backpack/Backpack.h"
#include "Core/GameAgent/MainGameManager.h"
#include "StateChannels/Listener.h"
#include "platform/anim/Feedbacks.h"
#include "platform/core/Waits.h"
#include "platform/store/KeyValueStore.h"

namespace Vorlen::Tutorial {

using platform::CancellationToken;
using platform::Handle;
using platform::Node;
using Tesk::Tools::Listener;

// The token has to be stored before a floor change can arrive, because OnFloorChange links its
// cancellation source to it. StartWhenReady and ShowInfoPopup end their waits through the same
// token.
void IngameTutorial::Awake() { _destroyToken = GetCancellationTokenOnDestroy(); }

void IngameTutorial::OnEnable() {
  // Each channel is remembered in a _listening field as it is subscribed to. OnDisable then
  // unsubscribes from that same object, even if the public scene field has been pointed at another
  // one in between.
  _listeningRefresh = _refreshExpandSlot;
  if (_listeningRefresh != nullptr) _listeningRefresh->AddListener(Listener<>::Of<&IngameTutorial::RefreshExpandSlot>(this));
  _listeningApply = _applyExpandSlot;
  if (_listeningApply != nullptr) _listeningApply->AddListener(Listener<>::Of<&IngameTutorial::ApplyExpandSlot>(this));
  _listeningFloor = _currentFloor;
  if (_listeningFloor != nullptr) _listeningFloor->AddListener(Listener<int>::Of<&IngameTutorial::OnFloorChange>(this));
}

void IngameTutorial::OnDisable() {
  if (_listeningRefresh != nullptr) _listeningRefresh->RemoveListener(Listener<>::Of<&IngameTutorial::RefreshExpandSlot>(this));
  if (_listeningApply != nullptr) _listeningApply->RemoveListener(Listener<>::Of<&IngameTutorial::ApplyExpandSlot>(this));
  if (_listeningFloor != nullptr) _listeningFloor->RemoveListener(Listener<int>::Of<&IngameTutorial::OnFloorChange>(this));
  // Clearing the remembered channels turns a repeated OnDisable into a no-op; the next OnEnable
  // takes them from the scene fields again.
  _listeningRefresh = nullptr;
  _listeningApply = nullptr;
  _listeningFloor = nullptr;
}

void IngameTutorial::Start() {
  // A key that was never stored reads as 0, so the tutorial counts as not done. FinishTutorial
  // stores 1.
  _isTutorialDone = platform::KeyValueStore::Current().GetInt(_isIngameTutorialDoneKey, 0) != 0;
  platform::Forget(StartWhenReady(_destroyToken));
}

void IngameTutorial::OnDestroy() {
  // The gates are shared with every later scene: a tutorial that goes mid-step (the scene left,
  // a lost run) must not take a closed gate with it into the lobby or the next run.
  for (Tesk::Tools::RuntimeVariableBool* gate : {_isSellAble, _isEquipAble, _isPopupAble})
    if (gate != nullptr && !gate->Value()) gate->SetValue(true);
  // Ends a ForceOffers task that may still be waiting for the shop, since its condition reads this
  // component.
  if (_forcing != nullptr) _forcing->Cancel();
}

platform::Task<> IngameTutorial::StartWhenReady(CancellationToken token) {
  // The manager is looked up anew on every check rather than captured once: Instance() answers
  // null until a live manager is in the scene, and that simply means "not ready yet".
  auto ready = [] {
    const Core::MainGameManager* manager = Core::MainGameManager::Instance();
    return manager != nullptr && manager->Initialized();
  };
  co_await platform::WaitUntil(ready, token);
  if (!_isTutorialDone) ProceedTutorialStep();
}

// While the tutorial is pending, floor 1 returns here but floors 2 and 3 go on to wait for the
// shop. Once it is done, floor 1 goes on as well.
void IngameTutorial::OnFloorChange(const int& floor) {
  // Floor 1 of a tutorial still to be done is the first step's: its shop stays closed.
  if (floor == 1 && !_isTutorialDone) return;
  // One floor's offers wait for that floor's shop only.
  if (_forcing != nullptr) _forcing->Cancel();
  // The old source is cancelled before it is replaced, as nothing here could reach it afterwards.
  // The new one is linked to the destroy token, so the wait ends on the next floor change or when
  // the component goes, whichever comes first.
  _forcing = std::make_unique<platform::CancellationSource>(platform::CancellationSource::CreateLinked({_destroyToken}));
  platform::Forget(ForceOffers(floor, _forcing->Token()));
}

// The floor is taken by value because the task outlives the call that started it, and the
// listener's reference need not.
platform::Task<> IngameTutorial::ForceOffers(int floor, CancellationToken token) {
  auto open = [this] { return IsShopOpen(); };
  // The shop rolls its own offers for the floor when it opens; these replace them.
  co_await platform::WaitUntil(open, token);
  // A floor without an entry in the table keeps the offers the shop rolled for itself.
  const Core::ForcedGenerateItems* forced = _forcedGenerateItems.Find(floor);
  if (forced == nullptr) co_return;
  if (Core::PopupShop* shop = _popupShop.Get()) shop->GenerateItemForced(forced->Items);
}

// With origin and destination on the same node, a move step holds the finger at the target instead
// of sliding it between two places. Steps of other kinds, such as the loop, are left alone, and a
// null argument leaves the sequence aimed where it was.
void IngameTutorial::UpdateFeedbackPosition(platform::FeedbackPlayer* guideFeedback, platform::RectTransform* targetPos) {
  if (guideFeedback == nullptr || targetPos == nullptr) return;
  Handle<Node> target(&targetPos->GetNode());
  for (size_t i = 0; i < guideFeedback->FeedbackCount(); ++i)
    if (auto* move = dynamic_cast<platform::MoveToDestinationFeedback*>(guideFeedback->GetFeedback(i))) {
      move->Origin = target;
      move->Destination = target;
    }
}

Core::ManageGameItemAgent* IngameTutorial::GetStorageItemAgent() const {
  if (_collectionVorlenGameItemAgent == nullptr) return nullptr;
  // The collection can list other kinds of agents and handles whose object is gone. The cast gives
  // null for both, so they are passed over.
  for (const auto& handle : _collectionVorlenGameItemAgent->List())
    if (auto* item = dynamic_cast<Core::ManageGameItemAgent*>(handle.Get()))
      if (item->Placement() == ItemPlacement::Storage) return item;
  return nullptr;
}

Core::ManageGameItemAgent* IngameTutorial::GetSpecificItemAgent(const std::string& itemId) const {
  if (_collectionVorlenGameItemAgent == nullptr) return nullptr;
  for (const auto& handle : _collectionVorlenGameItemAgent->List())
    if (auto* item = dynamic_cast<Core::ManageGameItemAgent*>(handle.Get()))
      if (item->ItemData() != nullptr && item->ItemData()->Id == itemId) return item;
  return nullptr;
}

// Reaches only the items listed at the moment of the call; one added to the collection later keeps
// its own setting until the next call.
void IngameTutorial::SetAllItemTouchable(bool isTouchable) {
  if (_collectionVorlenGameItemAgent == nullptr) return;
  for (const auto& handle : _collectionVorlenGameItemAgent->List())
    if (auto* item = dynamic_cast<Core::ManageGameItemAgent*>(handle.Get())) item->SetTouchable(isTouchable);
}

void IngameTutorial::FinishTutorial() {
  // The flag in memory takes effect at once: OnFloorChange stops holding back floor 1, without
  // waiting for Start to read the store in a later scene.
  _isTutorialDone = true;
  platform::KeyValueStore::Current().SetInt(_isIngameTutorialDoneKey, 1);
}

// --- the guide vocabulary -------------------------------------------------------------------

void IngameTutorial::PointFinger(TutorialPosKey pos) {
  const Handle<platform::RectTransform>* target = _posDict.Find(pos);
  const Handle<platform::FeedbackPlayer>* touch = _fingerFeedbackDict.Find(TutorialFingerKey::Touch);
  if (target == nullptr || touch == nullptr) return;
  // The sequence is aimed before it is played, so that this round already runs at the new place.
  // If the position or the finger has no table entry, nothing is moved or played.
  UpdateFeedbackPosition(touch->Get(), target->Get());
  PlayFinger(TutorialFingerKey::Touch);
}

void IngameTutorial::TurnFinger(FingerTurn turn) {
  Node* finger = TouchFinger();
  if (finger == nullptr) return;
  // A half turn about x or y is a mirror across the other axis in the plane of the screen.
  const float mirrorX = static_cast<int>(turn.Y) % 360 == 180 ? -1.f : 1.f;
  // Only a positive half turn counts: 180 and 540 both leave 180 and mirror, while -180 stays -180
  // under % and doesn't. Down {180, 0, 0} gives the scale (1, -1), and DownMirrored {180, 180, 0}
  // gives (-1, -1).
  const float mirrorY = static_cast<int>(turn.X) % 360 == 180 ? -1.f : 1.f;
  // Scale and rotation are set outright, not combined with the previous turn, so Upright undoes
  // any earlier one. A scale given to the finger node elsewhere is overwritten too.
  finger->SetLocalScale({mirrorX, mirrorY});
  finger->SetLocalRotation(turn.Z);
}

void IngameTutorial::SetMask(TutorialMaskKey mask, bool isOn) {
  if (const Handle<Node>* node = _maskDict.Find(mask))
    if (Node* n = node->Get()) n->SetActive(isOn);
}

void IngameTutorial::SetButton(TutorialButtonKey button, bool isShown) {
  if (const Handle<Node>* node = _buttonDict.Find(button))
    if (Node* n = node->Get()) n->SetActive(isShown);
}

bool IngameTutorial::IsButtonShown(TutorialButtonKey button) const {
  const Handle<Node>* node = _buttonDict.Find(button);
  // Reads the button's own flag, the one SetButton writes; a hidden parent doesn't make the button
  // count as hidden.
  return node != nullptr && node->Get() != nullptr && (*node)->ActiveSelf();
}

void IngameTutorial::PlayFinger(TutorialFingerKey finger) {
  if (const Handle<platform::FeedbackPlayer>* player = _fingerFeedbackDict.Find(finger))
    if (platform::FeedbackPlayer* p = player->Get()) p->Play();
}

void IngameTutorial::StopFinger(TutorialFingerKey finger) {
  if (const Handle<platform::FeedbackPlayer>* player = _fingerFeedbackDict.Find(finger))
    if (platform::FeedbackPlayer* p = player->Get()) p->Stop();
}

bool IngameTutorial::IsFingerPlaying(TutorialFingerKey finger) const {
  const Handle<platform::FeedbackPlayer>* player = _fingerFeedbackDict.Find(finger);
  return player != nullptr && player->Get() != nullptr && (*player)->IsPlaying();
}

// The finger's node comes from _fingerDict, while its animation is kept under the same key in
// _fingerFeedbackDict. TurnFinger needs the node, PointFinger the animation.
Node* IngameTutorial::TouchFinger() const {
  const Handle<Node>* node = _fingerDict.Find(TutorialFingerKey::Touch);
  return node != nullptr ? node->Get() : nullptr;
}

void IngameTutorial::PlayGlowLine(OnOffKey key) {
  if (const Handle<platform::FeedbackPlayer>* player = _glowLineFeedbackDict.Find(key))
    if (platform::FeedbackPlayer* p = player->Get()) p->Play();
}

platform::Task<> IngameTutorial::ShowInfoPopup(TutorialInfoPopupKey key, float delay) {
  const CancellationToken token = _destroyToken;
  // Blocks touches during the delay, so the player can't act between the end of a lesson and its
  // popup. The block is lifted as soon as the popup has been requested.
  if (Node* block = _touchBlock.Get()) block->SetActive(true);
  co_await platform::Delay(delay, token);
  if (_openPopup != nullptr) _openPopup->RaiseEvent(Tesk::Engine::Meta::PopupType::InfoTutorial);
  if (Node* block = _touchBlock.Get()) block->SetActive(false);
  auto open = [this] { return _isPopupOpen == nullptr || _isPopupOpen->Value(); };
  // The opening has to be seen before the closing is awaited; otherwise the second wait could pass
  // at once, while the popup isn't open yet. When _isPopupOpen is unset, both conditions hold
  // immediately and neither wait holds up the guide.
  co_await platform::WaitUntil(open, token);
  if (const Handle<platform::FeedbackPlayer>* page = _infoPopupFeedbackDict.Find(key))
    if (platform::FeedbackPlayer* p = page->Get()) p->Play();
  auto closed = [this] { return _isPopupOpen == nullptr || !_isPopupOpen->Value(); };
  co_await platform::WaitUntil(closed, token);
}

void IngameTutorial::SetGate(Tesk::Tools::RuntimeVariableBool* gate, bool value) {
  if (gate != nullptr) gate->SetValue(value);
}

bool IngameTutorial::IsShopOpen() const {
  const Core::PopupShop* shop = _popupShop.Get();
  return shop != nullptr && shop->IsActivated();
}

bool IngameTutorial::IsShopOnTop() const {
  const Tesk::Engine::Meta::PopupAgent* agent = _popupAgent.Get();
  if (agent == nullptr) return IsShopOpen();
  Tesk::Engine::Meta::PopupBehaviour* top = nullptr;
  // The success check comes first: without it, a top left null would equal an unset shop handle
  // and count as the shop being on top.
  return agent->TryGetActivePopup(top) && top == _popupShop.Get();
}

bool IngameTutorial::IsOfferSelected() const {
  const Node* info = _statusInfo.Get();
  // Unlike IsButtonShown, this asks for the whole hierarchy, so a tooltip under an inactive parent
  // doesn't count as a selected offer.
  return info != nullptr && info->ActiveInHierarchy();
}

int IngameTutorial::EquippedCount() const {
  // Before a step has set the player, or without a backpack, the count is 0 and IsEquipped answers
  // false, so conditions can be checked at any time.
  return _player != nullptr && _player->Backpack != nullptr ? static_cast<int>(_player->Backpack->EquipItems().size()) : 0;
}

bool IngameTutorial::IsEquipped(const std::string& entityId) const {
  return _player != nullptr && _player->Backpack != nullptr && _player->Backpack->FindEquipItem(entityId) != nullptr;
}

}  // namespace Vorlen::Tutorial
