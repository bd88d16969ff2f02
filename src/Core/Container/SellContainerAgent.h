#pragma once
// The sell zone: it shows the dragged item's price from the item's first drag step on, lights
// while an item it may sell is over it, and sells an item dropped over it for the definition's
// sell price, paid through the add-coin event. The view goes at once (it stops drawing and
// taking touches now and is destroyed at the frame's end); the backpack zone has already taken
// the item out of the backpack.
//
// Levels of the look: 0 idle, 1 ready to sell. Selling is switched off by the shared flag
// _isSellAble (the tutorial does so), or while the zone is hidden: the drop is then refused and
// the item goes back.
#include "Audio/AudioController.h"
#include "Core/Container/UIContainerAgent.h"
#include "Engine/Util/LevelStateView.h"
#include "Localization/VrLocalizationCanvas.h"
#include "StateChannels/TypedGameEvents.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "platform/core/Object.h"
#include "platform/util/ReactiveProperty.h"
#include "platform/util/Subscription.h"

namespace Vorlen::Core {

class SellContainerAgent : public UIContainerAgent {
 public:
  // Scene data.
  Tesk::Tools::GameEventInt* _addCoinEvent = nullptr;
  platform::Handle<Tesk::Engine::LevelStateView> _levelStateView;
  // The price label; its localised text holds "{0}" where the price goes.
  platform::Handle<Localization::VrLocalizationCanvas> _sellText;
  // Selling allowed; missing counts as allowed.
  Tesk::Tools::RuntimeVariableBool* _isSellAble = nullptr;
  platform::Handle<AudioController> _sfxSell;

  bool OnItemDrop(VorlenGameItemAgent& gameItemAgent) override;
  bool OnItemDrag(VorlenGameItemAgent& gameItemAgent) override;

  // The item whose price the label shows, or none.
  const platform::Handle<VorlenGameItemAgent>& DragItemAgent() const { return _dragItemAgent.Value(); }

 protected:
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool SellAble() const { return _isSellAble == nullptr || _isSellAble->Value(); }
  void SetLevel(int level);
  void ShowPrice(const platform::Handle<VorlenGameItemAgent>& item);

  platform::ReactiveProperty<platform::Handle<VorlenGameItemAgent>> _dragItemAgent;
  platform::Subscription _priceSubscription;
};

}  // namespace Vorlen::Core
