/*
 * Assembles the manage-screen view of an item on one node. It takes the view from BuildItemView,
 * hands it the channels in the parts, then adds the touch handler, the feedback players and the
 * speaker as further components of the same node. The view and the handler point at each other and
 * share one interactable flag. Markers the slot grid makes later are caught by wrapping its
 * templates, so they land on the item layer too. The caller still has to call Initialize on the
 * returned view to give it an item.
 */
#include "Core/Item/ManageItemViewTemplate.h"

#include <string>

#include "Audio/AudioController.h"
#include "Core/Item/ItemSlotAgent.h"
#include "Core/Item/ManageItemEventHandler.h"
#include "Core/Item/VorlenItemSlotContainer.h"
#include "platform/anim/Feedbacks.h"
#include "platform/core/World.h"

namespace Vorlen::Core {

namespace {

using State = ManageGameItemAgent::ManageItemState;

void SetLayer(platform::Node& node, int layer) {
  node.SetLayer(layer);
  for (size_t i = 0; i < node.ChildCount(); ++i) SetLayer(*node.GetChild(i), layer);
}

// Every marker the grid makes lies on the item layer.
Tesk::Engine::ComponentTemplate<ItemSlotAgent> OnLayer(Tesk::Engine::ComponentTemplate<ItemSlotAgent> make) {
  // The given template is moved into the closure, so it lives as long as the wrapper does. An
  // unset template, or one that makes nothing, yields null and the layer step is skipped.
  return [make = std::move(make)](platform::Node& parent) -> ItemSlotAgent* {
    ItemSlotAgent* marker = make ? make(parent) : nullptr;
    if (marker != nullptr) SetLayer(marker->GetNode(), ItemViewLayer);
    return marker;
  };
}

// A swell of the picture (the cells keep their place, so placement never sees it).
platform::Handle<platform::FeedbackPlayer> Punch(platform::Node& node, platform::Node& picture, float amount) {
  // Each call adds a player of its own, so the node carries one per touch state and each can be
  // played alone.
  auto& player = node.AddComponent<platform::FeedbackPlayer>();
  auto& punch = player.Add<platform::ScalePunchFeedback>();
  punch.Punch = {amount, amount};
  punch.Target = &picture;
  return &player;
}

platform::Handle<platform::FeedbackPlayer> Sound(platform::Node& node, const platform::Handle<AudioController>& speaker, const char* clip) {
  auto& player = node.AddComponent<platform::FeedbackPlayer>();
  auto& sound = player.Add<platform::SoundFeedback>();
  sound.Sound = clip;
  // The closure copies the handle, because the caller's is a local of the builder, and resolves it
  // at play time: once it yields null, the sound is dropped.
  sound.PlaySound = [speaker](const platform::SoundFeedback& feedback) {
    if (AudioController* controller = speaker.Get()) controller->PlaySfxAudioClip(feedback.Sound);
  };
  return &player;
}

}  // namespace

ManageGameItemAgent& BuildManageItemView(platform::Node& parent, const ManageItemViewParts& parts) {
  // The view and its handler wake once they are wired, so each listens to its channels.
  platform::ActivationBatch batch;
  ManageGameItemAgent& view = BuildItemView<ManageGameItemAgent>(parent, parts.Look);
  platform::Node& node = view.GetNode();
  view.collectionVorlenGameItemAgent = parts.ItemViews;
  view._interactableItem = parts.IsInteractableItem;
  view._itemStatusView = parts.ShowItemTooltip;
  view._floatingEffects = parts.FloatingEffects;
  view._coin = parts.Coin;
  view._collectCoinEvent = parts.CollectCoin;
  view._backpackContainer = parts.BackpackContainer;
  view._storageContainer = parts.StorageContainer;

  // Reaches only the nodes that exist by now; the wrappers below cover markers made afterwards.
  SetLayer(node, ItemViewLayer);
  if (view._slotContainer != nullptr) {
    // OnLayer takes its argument by value, so the wrapper holds the former template and doesn't
    // call itself after the assignment.
    view._slotContainer->EquipSlotTemplate = OnLayer(view._slotContainer->EquipSlotTemplate);
    view._slotContainer->ChainSlotTemplate = OnLayer(view._slotContainer->ChainSlotTemplate);
    view._slotContainer->EmptySlotTemplate = OnLayer(view._slotContainer->EmptySlotTemplate);
  }

  auto& handler = node.AddComponent<ManageItemEventHandler>();
  handler.gameItemAgent = &view;
  handler._interactableItem = parts.IsInteractableItem;
  handler._isDragging = parts.IsItemDragging;
  handler._selectItem = parts.SelectedItem;
  handler._selectItemAgentEvent = parts.TapItem;
  handler._dragItemAgentEvent = parts.DragItem;
  handler._dropItemAgentEvent = parts.DropItem;
  auto& vive = node.AddComponent<platform::FeedbackPlayer>();
  vive.Add<platform::HapticFeedback>().Type = platform::HapticType::Light;
  handler._viveEffect = &vive;
  view._eventHandler = &handler;

  // A view without an image rectangle swells at its own node instead.
  platform::Node& picture = view.ImageLayoutRect != nullptr ? view.ImageLayoutRect->GetNode() : node;
  view._itemStatusEvent.Add(State::PressDown, Punch(node, picture, 0.08f));
  view._itemStatusEvent.Add(State::Buy, Punch(node, picture, 0.3f));
  view._itemStatusEvent.Add(State::Scale, Punch(node, picture, 0.2f));

  auto& speaker = node.AddComponent<AudioController>();
  speaker._audioTableAsset = parts.Sounds;
  speaker._audioType = AudioController::AudioType::SfxItem;
  // All four sounds share this one speaker, and with it one table and one audio type.
  const platform::Handle<AudioController> speakerHandle(&speaker);
  view._sfxRotateEvent = Sound(node, speakerHandle, "rotate");
  view._sfxGainManaEvent = Sound(node, speakerHandle, "mana");
  view._sfxGainCoinEvent = Sound(node, speakerHandle, "coin");
  view._sfxEquipEvent = Sound(node, speakerHandle, "equip");
  return view;
}

}  // namespace Vorlen::Core
