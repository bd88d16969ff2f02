/*
 * Assembles the bar node by node and connects its components through the shared assets in `parts`.
 * A click writes the button's index into SelectPanel; that one variable drives both the panel
 * agent, whose state view switches the panels, and the bar, which presses and releases the
 * buttons. A button still held by its unlock rule raises NewContents with its icon, and the flight
 * on the other layer carries it in. The buttons are built first, since the red dot and the bar's
 * list refer to them.
 */
#include "Lobby/LobbyBottomUITemplate.h"

#include <memory>

#include "Engine/Util/LevelStateView.h"
#include "Lobby/MasteryButtonUnlockUnlockEvent.h"
#include "StateChannels/BooleanEventSplitter.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/FeedbackPlayer.h"
#include "platform/anim/Feedbacks.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"

namespace Vorlen::Lobby {

using platform::Color;
using platform::Node;
using platform::Vec2;

namespace {

// Name is both the button's node name and its key in the emoji sprite cache, so two entries with
// one Name would share the first one's glyph. Locked becomes _lockingAgent, which outranks an
// unlock rule.
struct ButtonLook {
  const char* Name;
  const char* Glyph;
  const char* LabelKey;
  const char* Label;
  bool Locked;
};

// Bar order.
constexpr ButtonLook Buttons[LobbyPanelCount] = {
    {"Shop", "\xF0\x9F\x9B\x92", "Lobby_Tab_Shop", "Shop", true},                       // cart
    {"Mastery", "\xF0\x9F\x93\x9C", "Lobby_Tab_Mastery", "Mastery", false},             // scroll
    {"Battle", "\xE2\x9A\x94\xEF\xB8\x8F", "Lobby_Tab_Battle", "Battle", false},        // crossed swords
    {"Collection", "\xF0\x9F\x93\xA6", "Lobby_Tab_Collection", "Collection", true},     // package
};

// On the 1080-unit reference width the four slots are 270 units each, so a 250-unit button leaves
// 20 between neighbours.
constexpr float ButtonWidth = 250;
constexpr float IconSize = 120;
constexpr float LabelSize = 44;
// Seconds the new icon flies from the middle of the screen to its button.
constexpr float FlightSeconds = 1.2f;
const Color LockColour{0.1f, 0.1f, 0.14f, 0.75f};

// "Pressed" lights the button and lifts its icon; "Cancel" settles it again.
std::shared_ptr<platform::AnimatorController> ButtonController() {
  // One controller, built on the first call, serves the four buttons. Its clips find their targets
  // by child name, so "Highlight" and "Icon" must match the nodes MakeButton creates, and the
  // state names must match the strings OnPressed plays.
  static const std::shared_ptr<platform::AnimatorController> controller = [] {
    auto made = std::make_shared<platform::AnimatorController>("LobbyBottomButton");
    auto idle = std::make_shared<platform::AnimationClip>("Idle", 0.f);
    auto pressed = std::make_shared<platform::AnimationClip>("Pressed", 0.15f);
    pressed->AddActive("Highlight", {{0.f, true}});
    pressed->AddScale("Icon", {{0.f, {1, 1}}, {0.15f, {1.2f, 1.2f}}});
    auto cancel = std::make_shared<platform::AnimationClip>("Cancel", 0.15f);
    cancel->AddActive("Highlight", {{0.f, false}});
    cancel->AddScale("Icon", {{0.f, {1.2f, 1.2f}}, {0.15f, {1, 1}}});
    made->AddState("Idle", idle);
    made->AddState("Pressed", pressed);
    made->AddState("Cancel", cancel);
    return made;
  }();
  return controller;
}

LobbyPanelButtonAgent& MakeButton(Node& bar, int index, const LobbyBottomBarParts& parts) {
  const ButtonLook& look = Buttons[index];
  // The centre of the button's slot as a fraction of the bar: indices 0 to 3 give 0.125, 0.375,
  // 0.625 and 0.875.
  const float x = (static_cast<float>(index) + 0.5f) / static_cast<float>(LobbyPanelCount);
  Node& node = Look::Placed(bar, look.Name, {x, 0.5f}, {0, 0}, {ButtonWidth, 220});
  auto& pressable = node.AddComponent<platform::Button>();
  pressable.Transition = platform::Selectable::TransitionMode::None;
  auto& hit = node.AddComponent<platform::Image>();
  hit.SetColor(Color::Clear());
  pressable.SetTargetGraphic(&hit);
  Node& highlight = Look::Spanning(node, "Highlight", {0, 0}, {1, 1}, 8);
  Look::AddCard(highlight, Look::Shade, false);
  highlight.SetActive(false);
  Node& iconNode = Look::Placed(node, "Icon", {0.5f, 0.62f}, {0, 0}, {IconSize, IconSize});
  auto& icon = iconNode.AddComponent<platform::Image>();
  icon.SetSprite(&Look::EmojiSprite(look.Name, look.Glyph));
  icon.RaycastTarget = false;
  Look::AddText(Look::Placed(node, "Label", {0.5f, 0.17f}, {0, 0}, {ButtonWidth, 60}), parts.Texts, look.LabelKey,
                look.Label, LabelSize, Look::Light, true);
  // The lock covers the button but takes no touches: a locked button still receives the press, and
  // the click listener refuses it through ShowsUnlocked.
  Node& lock = Look::Spanning(node, "Lock", {0, 0}, {1, 1}, 8);
  Look::AddCard(lock, LockColour, false);
  auto& padlock = Look::Placed(lock, "Padlock", {0.5f, 0.6f}, {0, 0}, {90, 90}).AddComponent<platform::Image>();
  padlock.SetSprite(&Look::EmojiSprite("Locked", "\xF0\x9F\x94\x92"));  // padlock
  padlock.RaycastTarget = false;

  auto& animator = node.AddComponent<platform::Animator>();
  animator.SetController(ButtonController());
  // True hides the lock, false shows it. The agent feeds the splitter in OnEnable; an unlock after
  // that reaches the lock through the rule's callback.
  auto& unlockView = node.AddComponent<Tesk::Tools::BooleanEventSplitter>();
  unlockView.OnTrueEventTriggered.Bind(&lock, &Node::SetActive, false);
  unlockView.OnFalseEventTriggered.Bind(&lock, &Node::SetActive, true);

  auto& button = node.AddComponent<LobbyPanelButtonAgent>();
  button._lockingAgent = look.Locked;
  button._newContentsEvent = parts.NewContents;
  button._icon = &icon;
  button._animator = &animator;
  button._statusUnlockView = &unlockView;
  if (static_cast<LobbyPanel>(index) == LobbyPanel::Mastery) {
    button._unlockEvent = std::make_shared<MasteryButtonUnlockUnlockEvent>();
    // The rule answers once the flight lands: the lock goes.
    button._unlockEvent->OnCallbackUnlockEvent.Bind(&lock, &Node::SetActive, false);
    button._tutorialEvent = parts.TutorialRequest;
  }

  // A press chooses the button's panel, unless the button is locked.
  platform::Handle<LobbyPanelButtonAgent> self(&button);
  // The listener outlives this call, so it copies the variable's pointer instead of keeping a
  // reference to `parts`, and reaches the agent through a handle. The unlock test runs at click
  // time, so a button unlocked later works without rewiring.
  Tesk::Tools::RuntimeVariableInt* select = parts.SelectPanel;
  pressable.OnClick.AddListener([self, select, index] {
    const LobbyPanelButtonAgent* pressed = self.Get();
    if (pressed != nullptr && pressed->ShowsUnlocked() && select != nullptr) select->SetValue(index);
  });
  return button;
}

LobbyMasteryRedDotHandler& MasteryDot(Node& button, const LobbyBottomBarParts& parts) {
  // Measured from the button's middle, the 52-unit dot covers 44 to 96 to the right and 54 to 106
  // up, just inside the upper right corner at 125 and 110.
  Node& dot = Look::Placed(button, "RedDot", {0.5f, 0.5f}, {70, 80}, {52, 52});
  auto& image = dot.AddComponent<platform::Image>();
  image.SetSprite(&Look::DiscSprite());
  image.SetColor(Look::Red);
  image.RaycastTarget = false;
  dot.SetActive(false);
  auto& handler = button.AddComponent<LobbyMasteryRedDotHandler>();
  handler._vorlenData = parts.GameData;
  handler._playerDataAsset = parts.PlayerData;
  handler._enableRedDotEvent = parts.RedDotEvent;
  handler._activateRedDot.Bind(&dot, &Node::SetActive);
  Tesk::Tools::RuntimeVariableBool* flag = parts.MasteryRedDot;
  handler._activateRedDot.Bind([flag](bool shown) {
    if (flag != nullptr) flag->SetValue(shown);
  });
  return handler;
}

// Prepares a hidden icon, 192 units wide against the button's 120, that starts from a sizeless
// node in the middle. No destination or sprite is set here: both depend on the button being
// unlocked, which sends them in the event data.
NewContentsEventAgent& BuildFlight(Node& flightLayer, const LobbyBottomBarParts& parts) {
  Node& origin = Look::Placed(flightLayer, "NewContentsOrigin", {0.5f, 0.5f}, {0, 0}, {0, 0});
  Node& node = Look::Placed(flightLayer, "NewContents", {0.5f, 0.5f}, {0, 0}, {IconSize * 1.6f, IconSize * 1.6f});
  auto& icon = node.AddComponent<platform::Image>();
  icon.RaycastTarget = false;
  icon.SetEnabled(false);
  auto& feedback = node.AddComponent<platform::FeedbackPlayer>();
  auto& move = feedback.Add<platform::MoveToDestinationFeedback>();
  move.Duration = FlightSeconds;
  move.Target = &node;
  move.Origin = &origin;
  move.ScaleToDestination = true;
  // The icon shows only while it flies.
  platform::Handle<platform::Image> shown(&icon);
  feedback.OnPlay.Add([shown] {
    if (platform::Image* i = shown.Get()) i->SetEnabled(true);
  });
  feedback.OnComplete.Add([shown] {
    if (platform::Image* i = shown.Get()) i->SetEnabled(false);
  });
  auto& agent = node.AddComponent<NewContentsEventAgent>();
  agent._newContentsEvent = parts.NewContents;
  agent._icon = &icon;
  agent._newContentsFeedback = &feedback;
  return agent;
}

}  // namespace

LobbyBottomBar BuildLobbyBottomBar(Node& parent, Node& flightLayer, const LobbyBottomBarParts& parts) {
  // Declared first so that it is destroyed last, after the wiring below is done. Components get
  // their fields after AddComponent, and LobbyPanelButtonAgent::OnEnable already reads
  // _lockingAgent and _unlockEvent, so a button must not be enabled between the two.
  platform::ActivationBatch batch;
  LobbyBottomBar made;
  Node& bar = Look::EdgeStrip(parent, "BottomBar", false, BottomBarHeight);
  Look::AddCard(bar, Look::Bar);
  for (int i = 0; i < LobbyPanelCount; ++i) made.Buttons.push_back(&MakeButton(bar, i, parts));
  made.MasteryButton = &made.Buttons[static_cast<size_t>(LobbyPanel::Mastery)]->GetNode();
  made.MasteryRedDot = &MasteryDot(*made.MasteryButton, parts);

  // One state per panel: the neutral look hides every panel, a state shows its own.
  auto& states = bar.AddComponent<Tesk::Engine::LevelStateView>();
  std::vector<platform::Handle<Node>> panels;
  for (Node* panel : parts.Panels) panels.emplace_back(panel);
  states._actInitialize.Bind([panels] {
    for (const platform::Handle<Node>& panel : panels)
      if (Node* node = panel.Get()) node->SetActive(false);
  });
  // Each bar index gets a state even when parts.Panels is shorter. With three panels, index 3 gets
  // an empty handle: choosing it hides the three and shows nothing.
  for (int i = 0; i < LobbyPanelCount; ++i) {
    states._stateEvent.Add(i, {});
    platform::Handle<Node> panel = i < static_cast<int>(panels.size()) ? panels[static_cast<size_t>(i)]
                                                                        : platform::Handle<Node>();
    // The chosen panel is also in the list being hidden, so it must be shown last. The closure
    // copies the handles because the local list ends with this function.
    states._stateEvent.At(i).Bind([panels, panel] {
      for (const platform::Handle<Node>& other : panels)
        if (Node* node = other.Get()) node->SetActive(false);
      if (Node* node = panel.Get()) node->SetActive(true);
    });
  }
  made.PanelAgent = &bar.AddComponent<LobbyPanelAgent>();
  made.PanelAgent->_selectPanelIndex = parts.SelectPanel;
  made.PanelAgent->_panelStateView = &states;

  made.Bar = &bar.AddComponent<LobbyBottomUI>();
  made.Bar->_registerEntryEvent = parts.EntryEvents;
  made.Bar->_selectPanelIndex = parts.SelectPanel;
  // The order must stay that of the panels, as a button's place in this list is its panel index.
  for (LobbyPanelButtonAgent* button : made.Buttons) made.Bar->_panelButtonAgents.emplace_back(button);
  made.Flight = &BuildFlight(flightLayer, parts);
  return made;
}

}  // namespace Vorlen::Lobby
