// The lobby's bottom bar on the real frame loop: the entry queue with a battle-panel step, the
// panel agent over a state view, four buttons (a locked shop with a rule of its own, the mastery
// button with its unlock rule and tutorial, the battle button and a collection button without
// rules) and the new-contents animation flying its icon in. A journal records what the player
// would notice, in order.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Core/RunTestSupport.h"
#include "CustomSO/GameEvent/GameEventILobbyEvent.h"
#include "CustomSO/GameEvent/GameEventLobbyTutorialEvent.h"
#include "CustomSO/GameEvent/GameEventNewContentsData.h"
#include "Engine/Util/LevelStateView.h"
#include "Global/RunAssets.h"
#include "Lobby/ILobbyEntryEvent.h"
#include "Lobby/LobbyBottomUI.h"
#include "Lobby/LobbyEntryEventAgent.h"
#include "Lobby/LobbyPanelAgent.h"
#include "Lobby/LobbyPanelButtonAgent.h"
#include "Lobby/MasteryButtonUnlockUnlockEvent.h"
#include "Lobby/NewContentsEventAgent.h"
#include "StateChannels/BooleanEventSplitter.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/FeedbackPlayer.h"
#include "platform/anim/Feedbacks.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/AssetTypeRegistry.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/Waits.h"
#include "platform/render/Sprite.h"
#include "platform/sdl/OffscreenCapture.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/UIRenderer.h"
#include "Support/OffscreenWindow.h"

using namespace platform;
using Vorlen::GameEventILobbyEvent;
using Vorlen::GameEventNewContentsData;
using Vorlen::Lobby::LobbyBottomUI;
using Vorlen::Lobby::LobbyPanelAgent;
using Vorlen::Lobby::LobbyPanelButtonAgent;
using Vorlen::Lobby::LobbyPanelButtonUnlockEvent;
using Vorlen::Lobby::MasteryButtonUnlockUnlockEvent;
using Vorlen::Lobby::NewContentsEventAgent;
using Vorlen::Lobby::GameEventLobbyTutorialEvent;
using TutorialType = Vorlen::Lobby::LobbyTutorial::TutorialType;

namespace {

// Taken from the rule's own constant, so the scene tests follow a change of key; the literal text
// is pinned once, in the rule's own test near the end.
constexpr const char* MasteryKey = MasteryButtonUnlockUnlockEvent::Key;
constexpr const char* ShopKey = "ShopButtonUnlock";

// Supplies a key and inherits everything else. The shop button carries this rule while its locking
// flag is set, so ShopKey staying absent shows that the lock wins over the rule.
class ShopButtonUnlockEvent : public LobbyPanelButtonUnlockEvent {
 public:
  std::string SaveKey() const override { return ShopKey; }
};

// The battle panel's count-up, standing first in the queue: it lasts a few frames.
class CountUpStep : public Component, public Vorlen::Lobby::ILobbyEntryEvent {
 public:
  // Dereferenced in OnEnable without a null check, so BuildLobby has to set it inside the building
  // function, before the node is enabled.
  GameEventILobbyEvent* Channel = nullptr;
  std::vector<std::string>* Journal = nullptr;

  bool IsEventProgress() const override { return false; }
  int Priority() const override { return 0; }
  // The two journal lines bracket the five-frame delay. A bar line between them would show that
  // the queue had started the next step before this one finished.
  Task<> OnLobbyEntryEvent() override {
    // Copied to a local because the component may be destroyed with the lobby while the coroutine
    // is suspended; the journal belongs to the fixture and outlives it.
    std::vector<std::string>* journal = Journal;
    journal->push_back("battle panel");
    co_await DelayFrame(5);
    journal->push_back("battle panel done");
  }

 protected:
  void OnEnable() override { Channel->RaiseEvent(this); }
};

// Makes one sprite per name and keeps it for the whole process. The vector holds pointers, so its
// growth never moves a sprite whose address an Image or an earlier caller still has.
const Sprite& IconSprite(const std::string& name) {
  static std::vector<std::unique_ptr<Sprite>> sprites;
  for (auto& s : sprites)
    if (s->Name == name) return *s;
  auto sprite = std::make_unique<Sprite>();
  sprite->Name = name;
  sprite->Kind = SpriteKind::Emoji;
  sprite->Shape = SpriteShape::Circle;
  sprite->PixelSize = {120, 120};
  sprite->Glyph = name == "shop" ? "🛒" : name == "mastery" ? "📜" : name == "battle" ? "⚔" : "📦";
  sprites.push_back(std::move(sprite));
  return *sprites.back();
}

// One row drives one button in BuildBar. Both rule flags fill the same _unlockEvent, so a row
// should set at most one. The row's position also serves as panel index, tutorial channel slot and
// place in the bar's list.
struct ButtonSetup {
  const char* Name;
  bool Locking;
  bool MasteryRule;
  bool ShopRule;
  bool Tutorial;
};
// Bar order; index 2, the battle button, is the default panel.
constexpr ButtonSetup Buttons[] = {
    {"shop", true, false, true, true},
    {"mastery", false, true, false, true},
    {"battle", false, false, false, false},
    {"collection", false, false, false, false},
};

// Keeps channels, variables, controller and journal in the fixture and builds the node tree in
// BuildLobby, so a test can destroy the lobby and build it again as a second visit. What carries
// over between visits is the key-value store and these shared objects.
class BottomBarScene : public runtest::MemoryAssetsTest {
 protected:
  // flightSeconds: how long the icon flies.
  explicit BottomBarScene(float flightSeconds = 0.5f) : runtime(RuntimeOptions{1.f / 60.f, 7}) {
    // The tests read the result by these names: Pressed for the chosen button, Cancel for the
    // others.
    controller->AddState("Idle");
    controller->AddState("Pressed");
    controller->AddState("Cancel");
    _flightSeconds = flightSeconds;
  }

  // Stores the same value 1 that the rule writes. Call it before BuildLobby when the button should
  // start out unlocked.
  void StoreKey(const char* key) { KeyValueStore::Current().SetInt(key, 1); }
  static bool HasKey(const char* key) { return KeyValueStore::Current().HasKey(key); }

  // The lobby as its scene builds it: the queue first, so it hears every step.
  void BuildLobby() {
    // Each visit is compared from its first line, so entries from the visit before must not
    // remain.
    journal.clear();
    lobby = Instantiate(nullptr, "Lobby", [&](Node& root) {
      root.AddComponent<Canvas>();
      root.AddComponent<CanvasScaler>();
      RectTransform::Of(root);
      queue = &root.CreateChild("EntryEvents")->AddComponent<Vorlen::Lobby::LobbyEntryEventAgent>();
      queue->_sceneLoadingCompleted = &loaded;
      queue->_registerEntryEvent = &entryChannel;

      // Added after the queue has its channel and before the bar, so the step's OnEnable raises
      // itself to a queue that is already wired.
      auto& countUp = root.CreateChild("BattlePanel")->AddComponent<CountUpStep>();
      countUp.Channel = &entryChannel;
      countUp.Journal = &journal;

      Node* panels = root.CreateChild("Panels");
      states = &panels->AddComponent<Tesk::Engine::LevelStateView>();
      // The binding goes to the stored entry, reached through At after Add. Each index reports
      // itself, so selecting panel 3 leaves shownPanel at 3.
      for (int i = 0; i < 4; ++i)
        states->_stateEvent.Add(i, {}), states->_stateEvent.At(i).Bind([this, i] { shownPanel = i; });
      auto& panelAgent = panels->AddComponent<LobbyPanelAgent>();
      // The bar gets this same variable, so one SetValue in a test changes both the visible panel
      // and the pressed button.
      panelAgent._selectPanelIndex = &selectPanel;
      panelAgent._panelStateView = states;

      BuildFlight(root);
      BuildBar(root);
    });
  }

  void BuildBar(Node& root) {
    Node* bar = root.CreateChild("BottomBar");
    auto& barRect = RectTransform::Of(*bar);
    barRect.SetAnchors({0, 0}, {1, 0});
    barRect.SetPivot({0.5f, 0});
    barRect.SetSizeDelta({0, 240});
    bar->AddComponent<Image>().SetColor(Color::FromRgba8(48, 42, 66));
    buttons.clear();
    icons.clear();
    for (int i = 0; i < 4; ++i) {
      const ButtonSetup& setup = Buttons[i];
      Node* node = bar->CreateChild(setup.Name);
      auto& rect = RectTransform::Of(*node);
      // Centres of four equal columns: 0.125, 0.375, 0.625 and 0.875 of the bar's width. Both
      // anchors sit on the same point, so the size delta is the button's real size.
      float x = 0.125f + 0.25f * static_cast<float>(i);
      rect.SetAnchors({x, 0.5f}, {x, 0.5f});
      rect.SetSizeDelta({240, 220});
      node->AddComponent<Image>().SetColor(Color::FromRgba8(90, 80, 120));
      Node* iconNode = node->CreateChild("Icon");
      RectTransform::Of(*iconNode).SetSizeDelta({140, 140});
      auto& icon = iconNode->AddComponent<Image>();
      icon.SetSprite(&IconSprite(setup.Name));
      icon.SetColor(Color::FromRgba8(240, 200, 90));
      icons.push_back(&icon);
      Node* lockNode = node->CreateChild("Lock");
      RectTransform::Of(*lockNode).SetSizeDelta({80, 80});
      // Darker than the limit of 40 in DarkPixels, while the bar and button fills are above it. A
      // lighter lock would make the on-screen test blind to it.
      lockNode->AddComponent<Image>().SetColor(Color::FromRgba8(30, 30, 30));

      auto& animator = node->AddComponent<Animator>();
      animator.SetController(controller);
      auto& view = node->AddComponent<Tesk::Tools::BooleanEventSplitter>();
      // An owned string, since the bindings below copy it and run long after this pass of the
      // loop.
      std::string name = setup.Name;
      view.OnTrueEventTriggered.Bind([this, name, lockNode] {
        journal.push_back(name + " unlocked");
        lockNode->SetActive(false);
      });
      view.OnFalseEventTriggered.Bind([this, name, lockNode] {
        journal.push_back(name + " locked");
        lockNode->SetActive(true);
      });

      auto& button = node->AddComponent<LobbyPanelButtonAgent>();
      button._lockingAgent = setup.Locking;
      // The same channel that the flight's agent listens on; this is the only link between a
      // button and the animation.
      button._newContentsEvent = &newContents;
      button._icon = &icon;
      button._animator = &animator;
      button._statusUnlockView = &view;
      // Shared ownership lets the rule live on while a flight is under way: the tests destroy the
      // button, or the whole lobby, and still expect the key to be written.
      if (setup.MasteryRule) button._unlockEvent = std::make_shared<MasteryButtonUnlockUnlockEvent>();
      if (setup.ShopRule) button._unlockEvent = std::make_shared<ShopButtonUnlockEvent>();
      // The first visit's journal has this response but no later \"mastery unlocked\", so the
      // status view is not triggered again on unlocking. Hiding the lock at that moment is left to
      // whoever binds this event.
      if (button._unlockEvent)
        button._unlockEvent->OnCallbackUnlockEvent.Bind([this, name] { journal.push_back(name + " unlock response"); });
      if (setup.Tutorial) button._tutorialEvent = &TutorialChannel(i, name);
      buttons.push_back(&button);
      animators.push_back(&animator);
    }
    // The bar is enabled after its buttons, as the scene lists it.
    bar->SetActive(false);
    // The local node named bar hides the member, hence this->. The component is added while its
    // node is inactive, so its channel, variable and button list are filled before it is enabled.
    this->bar = &bar->AddComponent<LobbyBottomUI>();
    this->bar->_registerEntryEvent = &entryChannel;
    this->bar->_selectPanelIndex = &selectPanel;
    // The order must match the panel indices, because the bar presses the button whose place
    // equals the selected value.
    for (LobbyPanelButtonAgent* b : buttons) this->bar->_panelButtonAgents.emplace_back(b);
    bar->SetActive(true);
  }

  void BuildFlight(Node& root) {
    Node* node = root.CreateChild("NewContents");
    RectTransform::Of(*node).SetSizeDelta({160, 160});
    flyingIcon = &node->AddComponent<Image>();
    flyingIcon->SetColor(Color::FromRgba8(255, 230, 120));
    flight = &node->AddComponent<FeedbackPlayer>();
    // Only the moving node and the duration are fixed here. The destination differs for each
    // flight: the first-visit test finds the icon resting at the mastery button's icon.
    auto& move = flight->Add<MoveToDestinationFeedback>();
    move.Duration = _flightSeconds;
    move.Target = node;
    auto& agent = node->AddComponent<NewContentsEventAgent>();
    agent._newContentsEvent = &newContents;
    agent._icon = flyingIcon;
    agent._newContentsFeedback = flight;
    newContents.AddListener(Tesk::Tools::Listener<Vorlen::Lobby::NewContentsEventData>::Of(onFlight));
  }

  ~BottomBarScene() override {
    newContents.RemoveListener(Tesk::Tools::Listener<Vorlen::Lobby::NewContentsEventData>::Of(onFlight));
    // Only the shop and mastery rows ask for a tutorial channel, so slots 2 and 3 stay null, and
    // all four do if no lobby was built.
    for (size_t i = 0; i < tutorialChannels.size(); ++i)
      if (tutorialChannels[i])
        tutorialChannels[i]->RemoveListener(Tesk::Tools::Listener<TutorialType>::Of(tutorialHeard[i]));
  }

  // Each button's own tutorial channel, so the journal can say whose request it heard.
  GameEventLobbyTutorialEvent& TutorialChannel(int button, const std::string& name) {
    const auto index = static_cast<size_t>(button);
    // Created on first use and kept for later visits. Adding the listener again on a rebuild could
    // put every tutorial line in the journal twice.
    if (!tutorialChannels[index]) {
      tutorialChannels[index] = std::make_unique<GameEventLobbyTutorialEvent>();
      tutorialHeard[index] = [this, name](const TutorialType& type) {
        // Both buttons are expected to send MasteryOpen, so the type alone cannot tell them apart;
        // the name captured with each channel does. A different type would show up as \"other
        // tutorial\".
        journal.push_back(name + (type == TutorialType::MasteryOpen ? " tutorial" : " other tutorial"));
      };
      tutorialChannels[index]->AddListener(Tesk::Tools::Listener<TutorialType>::Of(tutorialHeard[index]));
    }
    return *tutorialChannels[index];
  }

  std::string StateOf(int button) const { return animators[button]->GetCurrentAnimatorStateInfo().Name; }

  // A member, because a listener is identified by the address of its function and removal must
  // name the same object that was added.
  std::function<void(const Vorlen::Lobby::NewContentsEventData&)> onFlight =
      [this](const Vorlen::Lobby::NewContentsEventData&) { journal.push_back("flight"); };

  // Shared assets, before the runtime.
  Tesk::Tools::RuntimeVariableBool loaded;
  Tesk::Tools::RuntimeVariableInt selectPanel;
  GameEventILobbyEvent entryChannel;
  GameEventNewContentsData newContents;
  std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>("BottomButton");
  std::vector<std::string> journal;
  // One per button; the listeners are named by address, so neither list ever grows.
  std::vector<std::unique_ptr<GameEventLobbyTutorialEvent>> tutorialChannels{std::size(Buttons)};
  // The braces give a count here, since a size_t cannot become a std::function: four empty slots,
  // one per row of Buttons.
  std::vector<std::function<void(const TutorialType&)>> tutorialHeard{std::size(Buttons)};
  // Stays -1 until a state event fires, so a lobby that never selects a panel cannot pass for one
  // showing panel 0.
  int shownPanel = -1;
  float _flightSeconds = 0.5f;

  // Declared after the shared assets, so it is destroyed before them; components still alive at
  // teardown can reach their channels and variables.
  Runtime runtime;
  Node* lobby = nullptr;
  Vorlen::Lobby::LobbyEntryEventAgent* queue = nullptr;
  Tesk::Engine::LevelStateView* states = nullptr;
  LobbyBottomUI* bar = nullptr;
  std::vector<LobbyPanelButtonAgent*> buttons;
  std::vector<Image*> icons;
  std::vector<Animator*> animators;
  Image* flyingIcon = nullptr;
  FeedbackPlayer* flight = nullptr;
};

using Journal = std::vector<std::string>;

TEST_F(BottomBarScene, FirstVisitRunsTheBarTwiceAfterTheBattlePanelAndUnlocksTheMasteryButtonOnce) {
  loaded.SetValue(true);
  BuildLobby();
  // 120 frames are two seconds at 1/60 s each, enough for the five-frame count-up, the half-second
  // flight of about 30 frames and the second run.
  runtime.Step(120);
  EXPECT_EQ(journal, (Journal{"shop locked", "mastery locked", "battle unlocked", "collection unlocked",
                              "battle panel", "battle panel done",
                              // first run: the mastery icon flies in, then its rule answers
                              "shop tutorial", "flight", "mastery unlock response", "mastery tutorial",
                              // second run, queued by the default panel: nothing left to unlock
                              "shop tutorial", "mastery tutorial"}));
  EXPECT_EQ(KeyValueStore::Current().GetInt(MasteryKey, 0), 1);
  EXPECT_FALSE(HasKey(ShopKey)) << "a locked button never unlocks";
  EXPECT_FALSE(bar->IsEventProgress());
  EXPECT_EQ(flyingIcon->GetSprite(), icons[1]->GetSprite());
  EXPECT_EQ(flyingIcon->GetNode().Position(), icons[1]->GetNode().Position()) << "the icon lands on the button";
  EXPECT_EQ(shownPanel, 2);
  EXPECT_EQ(selectPanel.Value(), 2);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(StateOf(i), i == 2 ? "Pressed" : "Cancel") << Buttons[i].Name;

  // The next visit shows the button unlocked at once and flies nothing.
  Destroy(lobby);
  // Gives the old lobby a frame to go before a new one registers on the same channels.
  runtime.Step();
  BuildLobby();
  runtime.Step(120);
  // The test does not reset selectPanel, yet the tutorials are still expected twice: the default
  // panel queues its extra run on every visit, not just the first.
  EXPECT_EQ(journal, (Journal{"shop locked", "mastery unlocked", "battle unlocked", "collection unlocked",
                              "battle panel", "battle panel done", "shop tutorial", "mastery tutorial",
                              "shop tutorial", "mastery tutorial"}));
}

TEST_F(BottomBarScene, APanelChangePressesOnlyTheChosenButtonAndRunsTheBarAgainWithoutAFlight) {
  StoreKey(MasteryKey);
  loaded.SetValue(true);
  BuildLobby();
  runtime.Step(120);
  // Starting from the default 2, each value differs from the one before, so every step is a real
  // change. The last is the locked shop, which can still be selected.
  for (int chosen : {1, 3, 0}) {
    journal.clear();
    selectPanel.SetValue(chosen);
    runtime.Step(10);
    EXPECT_EQ(shownPanel, chosen);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(StateOf(i), i == chosen ? "Pressed" : "Cancel") << chosen << " " << i;
    // One pair of lines means exactly one run per change; the stored key keeps the flight out of
    // it.
    EXPECT_EQ(journal, (Journal{"shop tutorial", "mastery tutorial"})) << chosen;
  }
}

// The bar waits 3 s of game time for a flight; a longer one still writes the key when it lands.
class SlowFlight : public BottomBarScene {
 protected:
  // Five seconds are 300 frames, well past the 180 frames the bar is willing to wait.
  SlowFlight() : BottomBarScene(5.f) {}
};

TEST_F(SlowFlight, TheBarGoesOnAfterThreeSecondsAndTheKeyIsWrittenWhenTheIconLands) {
  loaded.SetValue(true);
  BuildLobby();
  auto tutorials = [&] {
    // \"mastery tutorial\" closes a run, so the first one counted marks the moment the bar stopped
    // waiting.
    int n = 0;
    for (auto& line : journal) n += line == "mastery tutorial";
    return n;
  };
  int frames = 0;
  while (tutorials() == 0 && frames < 600) runtime.Step(), ++frames;
  // The count-up's few frames, then 180 frames of waiting.
  EXPECT_GE(frames, 180);
  // Also proves that the bar did not wait for the landing, which would have taken at least 300
  // frames.
  EXPECT_LT(frames, 200);
  EXPECT_FALSE(HasKey(MasteryKey));
  EXPECT_TRUE(flight->IsPlaying());
  // The second run, queued by the default panel, finds the key still absent and flies again;
  // the key is written once the icon finally lands.
  runtime.Step(400);
  // The 400 frames cover a complete second flight of 300 frames, even if it starts over from the
  // beginning.
  EXPECT_EQ(KeyValueStore::Current().GetInt(MasteryKey, 0), 1);
  EXPECT_FALSE(bar->IsEventProgress());
}

TEST_F(BottomBarScene, AButtonDestroyedMidFlightLeavesTheBarReadyAndTheUnlockStillKept) {
  loaded.SetValue(true);
  BuildLobby();
  while (flight->IsPlaying() == false && Time::FrameCount() < 60) runtime.Step();
  // The loop above also ends at frame 60, so this tells a real flight from a timeout.
  ASSERT_TRUE(flight->IsPlaying());
  ASSERT_TRUE(bar->IsEventProgress());
  Destroy(&buttons[1]->GetNode());
  // One second, longer than the half-second flight, so both the cancelled run and the unlock have
  // had time to settle.
  runtime.Step(60);
  EXPECT_FALSE(bar->IsEventProgress()) << "a cancelled run must not refuse every later run";
  EXPECT_EQ(KeyValueStore::Current().GetInt(MasteryKey, 0), 1) << "the rule outlives its button";

  // The next run passes over the gone button and reaches the others.
  journal.clear();
  selectPanel.SetValue(0);
  runtime.Step(10);
  // The shop's line proves that the run was not refused, and the lack of a mastery line that the
  // destroyed button was skipped.
  EXPECT_EQ(journal, (Journal{"shop tutorial"}));
}

TEST_F(BottomBarScene, LeavingTheLobbyMidFlightStillWritesTheKey) {
  loaded.SetValue(true);
  BuildLobby();
  while (flight->IsPlaying() == false && Time::FrameCount() < 60) runtime.Step();
  ASSERT_TRUE(flight->IsPlaying());
  Destroy(lobby);
  // Five frames are far fewer than the roughly 30 of a flight, so the key must be written because
  // the lobby went away, not because the icon landed.
  runtime.Step(5);
  EXPECT_EQ(KeyValueStore::Current().GetInt(MasteryKey, 0), 1);
}

TEST_F(BottomBarScene, WithoutTheAnimationTheButtonGivesUpAndTriesAgainOnTheNextVisit) {
  newContents.RemoveListener(Tesk::Tools::Listener<Vorlen::Lobby::NewContentsEventData>::Of(onFlight));
  loaded.SetValue(true);
  BuildLobby();
  // With this node inactive, the flight request gets no animation. The agent sits on the same node
  // as the feedback player, so both are switched off.
  flight->GetNode().GetComponent<NewContentsEventAgent>()->GetNode().SetActive(false);
  // Room for two runs that each wait the full 180 frames: 360, plus the count-up and a small
  // margin.
  runtime.Step(400);
  EXPECT_FALSE(HasKey(MasteryKey));
  EXPECT_FALSE(bar->IsEventProgress());
  int tutorials = 0;
  for (auto& line : journal) tutorials += line == "mastery tutorial";
  EXPECT_EQ(tutorials, 2) << "the bar goes on without its flight";
  newContents.AddListener(Tesk::Tools::Listener<Vorlen::Lobby::NewContentsEventData>::Of(onFlight));
}

using testsupport::OffscreenWindow;

// Bases are constructed from left to right, so the window exists before the scene's runtime and is
// torn down after it.
class BottomBarOnScreen : public OffscreenWindow, public BottomBarScene {};

// Counts pixels whose three channels are all below 40: the lock's 30, 30, 30 counts, the bar's 48,
// 42, 66 does not. Rows are read upwards from the bottom to match the screen rectangle, and parts
// of the area outside the image are skipped.
int DarkPixels(const PixelImage& image, Rect area) {
  int count = 0;
  for (int j = static_cast<int>(area.y); j < static_cast<int>(area.y + area.height); ++j)
    for (int i = static_cast<int>(area.x); i < static_cast<int>(area.x + area.width); ++i)
      if (i >= 0 && j >= 0 && i < image.Width() && j < image.Height()) {
        Rgba8 c = image.AtYUp(i, j);
        count += c.r < 40 && c.g < 40 && c.b < 40;
      }
  return count;
}

// The bar mid-flight on the first visit, then at rest: the shop's lock stays, the mastery
// button's lock goes once its rule answers.
TEST_F(BottomBarOnScreen, TheBarShowsTheFlightAndThenTheUnlockedMasteryButton) {
  ASSERT_TRUE(capture.IsOpen());
  loaded.SetValue(true);
  BuildLobby();
  Node* masteryLock = buttons[1]->GetNode().Find("Lock");
  ASSERT_NE(masteryLock, nullptr);
  // The lock's response binding hides it when the rule answers.
  buttons[1]->_unlockEvent->OnCallbackUnlockEvent.Bind([masteryLock] { masteryLock->SetActive(false); });
  while (!flight->IsPlaying() && Time::FrameCount() < 60) runtime.Step();
  // About a third of the 30-frame flight, so the icon is under way and the rule has not answered
  // yet.
  runtime.Step(10);
  auto draw = [](RenderBackend& backend) { UIRenderer::RenderFrame(backend); };
  // The pictures are written only when this variable is set; the checks below do not depend on it.
  const char* path = std::getenv("VORLEN_BOTTOMBAR_PNG");
  PixelImage midFlight = capture.Render(draw);
  ASSERT_FALSE(midFlight.Empty());
  if (path != nullptr) capture.RenderToPng(std::string(path) + ".flight.png", draw);
  Rect shopLock = RectTransformUtility::ScreenBounds(RectTransform::Of(*buttons[0]->GetNode().Find("Lock")));
  // Measured while the lock is still active and used again at rest, when the lock is hidden but
  // its button has not moved.
  Rect lockArea = RectTransformUtility::ScreenBounds(RectTransform::Of(*masteryLock));
  EXPECT_GT(DarkPixels(midFlight, lockArea), 0) << "locked while the icon flies";

  runtime.Step(120);
  PixelImage atRest = capture.Render(draw);
  if (path != nullptr) capture.RenderToPng(path, draw);
  // The control for the next check: the shop's lock is still found, so zero dark pixels on the
  // mastery button cannot come from an empty picture.
  EXPECT_GT(DarkPixels(atRest, shopLock), 0);
  EXPECT_EQ(DarkPixels(atRest, lockArea), 0);
}

TEST(LobbyPanelButtonUnlock, TheRuleStoresItsKeyAndAnswersOnlyOnce) {
  // This test has no fixture to set up a store, so it chooses the in-memory one itself before the
  // rule looks for its key.
  KeyValueStore::UseInMemory();
  MasteryButtonUnlockUnlockEvent rule;
  int answers = 0;
  rule.OnCallbackUnlockEvent.Bind([&] { ++answers; });
  EXPECT_FALSE(rule.IsUnlock());
  EXPECT_TRUE(rule.IsUnlockCondition());
  rule.Unlock();
  // The repeated call is the point of the test: the key stays at 1 and the response is not sent
  // again.
  rule.Unlock();
  EXPECT_TRUE(rule.IsUnlock());
  // Spelled out instead of using the constant, because players' saved unlocks depend on this exact
  // text; a renamed key fails here.
  EXPECT_EQ(KeyValueStore::Current().GetInt("MasteryButtonUnlock", 0), 1);
  EXPECT_EQ(answers, 1);
}

TEST(LobbyNewContentsChannel, TheChannelFileLoadsAsOneSharedEventOfItsClass) {
  AssetTypeRegistry types;
  Vorlen::RegisterRunAssets(types);
  // The folder does not exist, so the memory asset added next is the only thing the loads can
  // find.
  AssetDatabase db("/nonexistent-vorlen-assets", types);
  db.AddMemoryAsset("Channels/Lobby/GameEventNewContentsData", R"({"type": "GameEventNewContentsData"})");
  auto* buttonSide = db.Load<GameEventNewContentsData>("Channels/Lobby/GameEventNewContentsData");
  auto* agentSide = db.Load<GameEventNewContentsData>("Channels/Lobby/GameEventNewContentsData");
  ASSERT_NE(buttonSide, nullptr);
  // Comparing addresses matters: with two separate instances, a button would raise its request on
  // one channel while the animation listened on the other.
  EXPECT_EQ(buttonSide, agentSide);
}

}  // namespace
