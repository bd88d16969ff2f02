/*
 * Builds the widgets of the backpack expansion and wires them to the shared events: the tick box
 * inside a cell, the complete button, and the node that carries the expand agent. A cell's level
 * shows or hides its tick box. The agent's refresh raises a bool event, which the button's
 * listener passes to a splitter that makes the button usable or grey. The button and the agent are
 * wired on inactive nodes and switched on last, so they wake with their fields filled in.
 */
#include "Core/Backpack/BackpackExpandTemplate.h"

#include "Core/Backpack/BackpackSlotView.h"
#include "Engine/Util/ScreenParts.h"
#include "StateChannels/BooleanEventSplitter.h"
#include "StateChannels/TypedGameEventListeners.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Vorlen::Core {

using platform::Color;
using platform::Node;
using Tesk::Engine::AddLabel;
using Tesk::Engine::PinnedElement;
using Tesk::Engine::StretchedElement;

namespace {

const Color CompleteColour = Color::FromRgba8(88, 168, 92);
const Color CompleteLabelColour = Color::FromRgba8(248, 246, 236);

// Canvas units between the glow and the edge of its cell.
constexpr float GlowInset = 5;
constexpr float TickInset = 10;

const platform::Sprite& MakeRounded(platform::Sprite& s, const char* name, Color fill, float radius) {
  s.Name = name;
  s.Kind = platform::SpriteKind::Panel;
  s.Shape = platform::SpriteShape::Rounded;
  s.PixelSize = {96, 96};
  s.CornerRadius = radius;
  // Four more than the radius, so the corners stay outside the stretched middle: a radius of 14
  // gives borders of 18 and leaves 60 of the 96 pixels to stretch.
  s.BorderLeft = s.BorderBottom = s.BorderRight = s.BorderTop = radius + 4;
  s.Fill = fill;
  return s;
}

const platform::Sprite& RoundedSquare() {
  // The first static is the storage and the second runs MakeRounded on it once, on the first call.
  // Images keep a pointer to the sprite, so it has to outlive them.
  static platform::Sprite sprite;
  static const platform::Sprite& made = MakeRounded(sprite, "ExpandBox", Color::White(), 14);
  return made;
}

// In its own colour, so the button's grey tint shows.
const platform::Sprite& CompleteFace() {
  static platform::Sprite sprite;
  static const platform::Sprite& made = MakeRounded(sprite, "ExpandComplete", CompleteColour, 24);
  return made;
}

platform::Image& AddRounded(Node& node, const platform::Sprite& sprite, Color colour, bool takesTouches) {
  auto& image = node.AddComponent<platform::Image>();
  image.SetSprite(&sprite);
  image.Type = platform::ImageType::Sliced;
  image.SetColor(colour);
  image.RaycastTarget = takesTouches;
  return image;
}

// The level's look, added when the cell's builder gave it none.
Tesk::Tools::InspectorEvent<>& LevelLook(Tesk::Engine::LevelStateView& levels, int level) {
  // A level that is already there keeps what the cell's builder bound to it, such as the cover's
  // switch, and the tick box's callback joins it.
  if (!levels._stateEvent.ContainsKey(level)) levels._stateEvent.Add(level, {});
  return levels._stateEvent.At(level);
}

}  // namespace

platform::Toggle& BuildExpandTickBox(Node& cell, Tesk::Engine::LevelStateView& levels, const ExpandTickBoxLook& look) {
  Node* box = Node::Create("Expand", &cell);
  platform::RectTransform& rect = platform::RectTransform::Of(*box);
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({-2 * GlowInset, -2 * GlowInset});
  rect.SetAnchoredPosition({0, 0});
  // The glow takes the taps: the whole cell ticks its box.
  auto& glow = AddRounded(*box, RoundedSquare(), look.GlowColor, true);
  // The square and its tick take no touches, so a tap on them still counts for the glow. In a 120
  // unit cell with a box of 56.4, the glow is 110 wide and the tick 36.4.
  Node& square = PinnedElement(*box, "Box", {0.5f, 0.5f}, {look.BoxSize, look.BoxSize});
  AddRounded(square, RoundedSquare(), look.BoxColor, false);
  Node& tick = PinnedElement(square, "Tick", {0.5f, 0.5f}, {look.BoxSize - 2 * TickInset, look.BoxSize - 2 * TickInset});
  auto& tickImage = AddRounded(tick, RoundedSquare(), look.TickColor, false);

  auto& toggle = box->AddComponent<platform::Toggle>();
  toggle.SetTargetGraphic(&glow);
  toggle.SetGraphic(&tickImage);
  // Set without notifying, so building a cell does not announce a changed tick.
  toggle.SetIsOnWithoutNotify(false);
  box->SetActive(false);

  platform::Handle<Node> boxHandle(box);
  // Returns a callback for one fixed state. It holds a handle rather than a pointer, so a level
  // change after the box is gone does nothing.
  const auto show = [boxHandle](bool shown) {
    return [boxHandle, shown] {
      if (Node* node = boxHandle.Get()) node->SetActive(shown);
    };
  };
  LevelLook(levels, BackpackSlotView::OpenLevel).Bind(show(false));
  LevelLook(levels, BackpackSlotView::ClosedLevel).Bind(show(false));
  LevelLook(levels, BackpackSlotView::ExpandLevel).Bind(show(true));
  return toggle;
}

AddBagSlotCompleteButtonEvent& BuildAddBagSlotCompleteButton(Node& parent, const AddBagSlotCompleteParts& parts) {
  Node& root = StretchedElement(parent, "AddBagSlotComplete");
  // Inactive until the last step, because the listener's event and response are filled in after
  // the component is added.
  root.SetActive(false);
  auto& face = AddRounded(root, CompleteFace(), Color::White(), true);
  auto& button = root.AddComponent<platform::Button>();
  button.SetTargetGraphic(&face);
  auto& label = AddLabel(StretchedElement(root, "Label"), parts.Label, 56, CompleteLabelColour, true);

  auto& complete = root.AddComponent<AddBagSlotCompleteButtonEvent>();
  complete._image = &face;
  complete._text = &label;
  complete._changeButtonContentsDefault = parts.DefaultButtonContents;
  complete._addBagSlotCompleteEvent = parts.ApplyExpandSlot;
  complete._expandSlotCount = parts.ExpandSlotCount;
  platform::Handle<AddBagSlotCompleteButtonEvent> self(&complete);
  button.OnClick.AddListener([self] {
    if (self) self->OnAddBagSlotCompleteButtonClicked();
  });

  // Usable: its own colours and taps; unusable: greyed, taps ignored.
  auto& usable = root.AddComponent<Tesk::Tools::BooleanEventSplitter>();
  // The flag of InActiveButton runs the other way from Interactable: false restores the colours,
  // true greys them. The button may be captured by reference as it sits on the same node as this
  // splitter.
  usable.OnTrueEventTriggered.Bind([&button, self] {
    button.Interactable = true;
    if (self) self->InActiveButton(false);
  });
  usable.OnFalseEventTriggered.Bind([&button, self] {
    button.Interactable = false;
    if (self) self->InActiveButton(true);
  });
  complete._buttonEventSplitter = &usable;

  auto& listener = root.AddComponent<Tesk::Tools::GameEventListenerBool>();
  listener.Event = parts.EnableCompleteButton;
  // Carries the agent's answer to the splitter: with a count of 3, 2 ticks raise false and grey
  // the button, and the third raises true.
  listener.Response.Bind(&usable, &Tesk::Tools::BooleanEventSplitter::OnValueChanged);
  root.SetActive(true);
  return complete;
}

BackpackExpandAgent& AddBackpackExpandAgent(Node& node, const BackpackExpandParts& parts) {
  Node* holder = Node::Create("BackpackExpand", &node);
  // The agent subscribes in OnEnable to whatever its fields hold at that moment and skips null
  // ones. Were the node active from the start, it would wake before the events are set and never
  // hear them, so a new field must be set before the node is switched on below.
  holder->SetActive(false);
  auto& agent = holder->AddComponent<BackpackExpandAgent>();
  agent._agent = parts.Board;
  agent._refreshExpandSlot = parts.RefreshExpandSlot;
  agent._applyExpandSlot = parts.ApplyExpandSlot;
  agent._enableCompelteButton = parts.EnableCompleteButton;
  agent._expandSlotCount = parts.ExpandSlotCount;
  agent._interactable = parts.Interactable;
  agent._isExpandMode = parts.IsExpandMode;
  holder->SetActive(true);
  return agent;
}

}  // namespace Vorlen::Core
