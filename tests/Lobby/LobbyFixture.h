/*
 * Gives lobby tests a complete scene in two layers: a base class makes the data assets and the
 * derived class builds nodes over them. Every part is wired by plain pointers to fixture members,
 * so the order of building and of member declaration matters. The panel and the entry queue share
 * one channel, and the queue waits for a flag that starts false, so a test sets its data first and
 * then lets the entry begin by setting it. Results come back through listeners and bound callbacks
 * that fill plain vectors and counters.
 */
#pragma once
// The lobby's battle panel over its stage carousel, built as the lobby scene would: a canvas with
// a horizontal scroll view of stage pages, two arrows, a play control, three collect flights
// flying to three counters, and the shared assets (resources, display values, popup channel,
// touch block, popup-open flag). A journal records what the player would notice, frame by frame.
//
// Frames last 1/64 s, so the panel's 0.5 s wait ends in whole frames.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Core/GameData/VorlenDataAsset.h"
#include "Core/Player/PlayerDataAsset.h"
#include "Core/RunTestSupport.h"
#include "Core/Stage/StageDataAsset.h"
#include "CustomSO/GameEvent/GameEventILobbyEvent.h"
#include "Engine/Meta/Collect/CollectItem.h"
#include "Engine/Meta/Popup/GameEventPopupState.h"
#include "Lobby/LobbyBattlePanel.h"
#include "Lobby/LobbyEntryEventAgent.h"
#include "Lobby/LobbyStageScrollUI.h"
#include "Lobby/LobbyStageUI.h"
#include "Lobby/RuntimeVariableStageDataAsset.h"
#include "Lobby/ScrollEndDragTrigger.h"
#include "StateChannels/BooleanEventSplitter.h"
#include "StateChannels/Listener.h"
#include "StateChannels/TypedGameEvents.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "platform/anim/UIParticleEmitter.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/render/Sprite.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "Support/RoundedCard.h"

namespace lobbytest {

// 1/64 is exact in binary, so adding up frame times gives no rounding error: 32 frames make
// exactly 0.5 s.
inline constexpr float FrameSeconds = 1.f / 64.f;
// The panel's entry wait, in frames.
inline constexpr int EntryFrames = 32;
inline constexpr float PageWidth = 1080;

using Vorlen::Lobby::LobbyBattlePanel;
using Vorlen::Lobby::LobbyStageScrollUI;
using Vorlen::Lobby::LobbyStageUI;
using PopupType = Tesk::Engine::Meta::PopupType;

inline void Store(const std::string& key, int value) { platform::KeyValueStore::Current().SetInt(key, value); }
// A missing key reads as -999, which keeps it apart from a stored 0 or -1.
inline int Stored(const std::string& key) { return platform::KeyValueStore::Current().GetInt(key, -999); }
inline void Clear(int stageKey) { Store("Clear." + std::to_string(stageKey), 1); }

// The stage and resource assets of one test, saved progress in a fresh memory store.
class LobbyAssets : public runtest::MemoryAssetsTest {
 protected:
  explicit LobbyAssets(int stageCount) {
    // The order of names fixes the indexes of displays that BuildPanel relies on. Each resource
    // gets two separate variables, such as Gold and DisplayGold, so the shown amount can differ
    // from the real one during a test.
    for (const char* name : {"Exp", "Gold", "Soul"}) {
      db.AddMemoryAsset(std::string("Channels/") + name,
                        std::string(R"({"type": "StoredVariableInt", "key": ")") + name + R"(", "value": 0})");
      displays.push_back(Add<Tesk::Tools::StoredVariableInt>(
          std::string("Channels/Display") + name,
          std::string(R"({"type": "StoredVariableInt", "key": "Display)") + name + R"(", "value": 0})"));
    }
    // Starts at -1, below the first stage key 0, so at the start the shown value matches no stage.
    displayClear = Add<Tesk::Tools::StoredVariableInt>(
        "Channels/DisplayClearStageLevel", R"({"type": "StoredVariableInt", "key": "DisplayClearStageLevel", "value": -1})");
    // Level 2 at 100 experience, level 3 at 300.
    player = Add<Vorlen::Core::PlayerDataAsset>("Data/Player", R"({"type": "PlayerDataAsset",
        "resourceValue": {"keys": ["Exp", "Gold", "Soul"], "values": ["Channels/Exp", "Channels/Gold", "Channels/Soul"]},
        "expTable": [0, 0, 100, 200, 300]})");
    // Keys count from 0 and labels from 1: i = 0 gives key 0, "Stage 1" and "Forest"; each later
    // stage is named "Cave".
    for (int i = 0; i < stageCount; ++i) {
      auto stage = std::make_unique<Vorlen::Core::StageDataAsset>();
      stage->StageKey = i;
      stage->StageLevelName = "Stage " + std::to_string(i + 1);
      stage->StageName = i == 0 ? "Forest" : "Cave";
      // The game data gets a plain pointer taken before the move. Moving the unique_ptr leaves the
      // object at the same address, and stages owns it for the life of the test.
      gameData.StageDataAssets.push_back(stage.get());
      stages.push_back(std::move(stage));
    }
  }

  std::vector<Tesk::Tools::StoredVariableInt*> displays;  // experience, gold, soul
  Tesk::Tools::StoredVariableInt* displayClear = nullptr;
  Vorlen::Core::PlayerDataAsset* player = nullptr;
  std::vector<std::unique_ptr<Vorlen::Core::StageDataAsset>> stages;
  Vorlen::GameAssets::VorlenDataAsset gameData;
};

// Assets first: the scene's listeners are removed from them when the runtime shuts down.
class LobbyScene : public LobbyAssets {
 protected:
  explicit LobbyScene(int stageCount = 2) : LobbyAssets(stageCount), runtime(platform::RuntimeOptions{FrameSeconds, 7}) {
    using namespace platform;
    // Keeps the entry queue waiting until a test sets the flag.
    loaded.SetValue(false);
    Instantiate(nullptr, "Lobby", [&](Node& root) {
      root.AddComponent<Canvas>();
      root.AddComponent<CanvasScaler>();
      RectTransform::Of(root);
      Node* queueNode = root.CreateChild("EntryEvents");
      queue = &queueNode->AddComponent<Vorlen::Lobby::LobbyEntryEventAgent>();
      queue->_sceneLoadingCompleted = &loaded;
      queue->_registerEntryEvent = &entryChannel;

      // The carousel and the counters come before the panel, which takes the carousel pointer and
      // flights[0] to flights[2] while it is wired. In another order it would index an empty
      // vector.
      BuildCarousel(root);
      BuildCounters(root);
      BuildPanel(root);
    });
    // The listeners are added once the scene stands, so nothing raised while it is built reaches
    // the journal.
    popupChannel.AddListener(Tesk::Tools::Listener<PopupType>::Of(onPopup));
    touchBlock.AddListener(Tesk::Tools::Listener<bool>::Of(onTouchBlock));
    // Drops marks counted while the scene was built, so tests count from zero.
    clearMarks = 0;
  }

  // Runs before any member is destroyed, while the channels and the function objects still exist.
  // The same members are passed as in the constructor, so removal names the listeners that were
  // added.
  ~LobbyScene() override {
    popupChannel.RemoveListener(Tesk::Tools::Listener<PopupType>::Of(onPopup));
    touchBlock.RemoveListener(Tesk::Tools::Listener<bool>::Of(onTouchBlock));
  }

  static platform::RectTransform& Stretch(platform::Node& node) {
    auto& rect = platform::RectTransform::Of(node);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    return rect;
  }

  // Both anchors lie at the parent's centre, so the position is an offset from there. The size
  // argument is the font size, not the box, which is 900 by 160 for each text.
  platform::Text& AddText(platform::Node& parent, const std::string& name, platform::Vec2 at, int size) {
    using namespace platform;
    Node* node = parent.CreateChild(name);
    auto& rect = RectTransform::Of(*node);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetAnchoredPosition(at);
    rect.SetSizeDelta({900, 160});
    auto& text = node->AddComponent<Text>();
    text.FontSize = size;
    text.Alignment = platform::TextAnchor::MiddleCenter;
    text.SetColor(Color::FromRgba8(40, 36, 52));
    return text;
  }

  // One page: a light card with the level label, the name and a green clear mark.
  LobbyStageUI* MakePage(platform::Node& parent) {
    using namespace platform;
    Node* node = parent.CreateChild("Stage");
    auto& rect = RectTransform::Of(*node);
    rect.SetSizeDelta({PageWidth, 1200});
    auto& element = node->AddComponent<LayoutElement>();
    // The layout group and the size fitter on the content work from the preferred size: two pages
    // at 1080 make it 2160 wide, apart from spacing.
    element.PreferredWidth = PageWidth;
    element.PreferredHeight = 1200;
    Node* card = node->CreateChild("Card");
    auto& cardRect = RectTransform::Of(*card);
    cardRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    cardRect.SetSizeDelta({900, 1100});
    auto& cardImage = card->AddComponent<Image>();
    cardImage.SetSprite(&testsupport::RoundedCardSprite());
    cardImage.Type = ImageType::Sliced;
    cardImage.SetColor(Color::FromRgba8(250, 244, 230));
    auto* page = &node->AddComponent<LobbyStageUI>();
    page->_displayClearStageLevel = displayClear;
    page->_levelNameText = &AddText(*card, "Level", {0, 380}, 72);
    page->_nameText = &AddText(*card, "Name", {0, 200}, 96);
    Node* mark = card->CreateChild("ClearMark");
    auto& markRect = RectTransform::Of(*mark);
    markRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    markRect.SetAnchoredPosition({0, -250});
    markRect.SetSizeDelta({400, 200});
    mark->AddComponent<Image>().SetColor(Color::FromRgba8(60, 170, 80));
    mark->SetActive(false);
    page->_clearObject = mark;
    // The count is shared by all pages, so it tells how often a mark was shown, not on which page.
    // The captured mark is a child of the same page node that holds the event.
    page->_clearMarkEvent.Bind([this, mark] {
      ++clearMarks;
      mark->SetActive(true);
    });
    return page;
  }

  void BuildCarousel(platform::Node& root) {
    using namespace platform;
    Node* view = root.CreateChild("StageScroll");
    auto& viewRect = RectTransform::Of(*view);
    viewRect.SetAnchors({0, 0.5f}, {1, 0.5f});
    viewRect.SetSizeDelta({0, 1200});
    scroll = &view->AddComponent<ScrollRect>();
    scroll->Vertical = false;
    Node* content = view->CreateChild("Content");
    auto& contentRect = RectTransform::Of(*content);
    // Left anchors and a left pivot keep the first page in place while the fitter widens the
    // content to the right; a centred pivot would make it grow both ways.
    contentRect.SetAnchors({0, 0}, {0, 1});
    contentRect.SetPivot({0, 0.5f});
    contentRect.SetSizeDelta({PageWidth, 0});
    content->AddComponent<HorizontalLayoutGroup>();
    content->AddComponent<ContentSizeFitter>().HorizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->SetContent(&contentRect);

    leftArrow = root.CreateChild("LeftArrow");
    rightArrow = root.CreateChild("RightArrow");
    for (Node* arrow : {leftArrow, rightArrow}) {
      auto& rect = RectTransform::Of(*arrow);
      rect.SetAnchors({arrow == leftArrow ? 0.f : 1.f, 0.5f}, {arrow == leftArrow ? 0.f : 1.f, 0.5f});
      rect.SetAnchoredPosition({arrow == leftArrow ? 70.f : -70.f, 0});
      rect.SetSizeDelta({100, 160});
      arrow->AddComponent<Image>().SetColor(Color::FromRgba8(230, 160, 40));
    }

    carousel = &root.CreateChild("Carousel")->AddComponent<LobbyStageScrollUI>();
    carousel->_displayClearStageLevel = displayClear;
    carousel->_mainGameStageDataAsset = &selectedStage;
    // The carousel gets a factory for its pages: each call builds a new page under the parent it
    // passes. The lambda captures the fixture, so it must not be called after the fixture is gone.
    carousel->_lobbyStageTemplate = [this](Node& parent) { return MakePage(parent); };
    carousel->_stageUIContainer = content;
    carousel->_scrollArea = scroll;
    carousel->_vorlenDataAsset = &gameData;
    carousel->_leftArrow = leftArrow;
    carousel->_rightArrow = rightArrow;
  }

  void BuildCounters(platform::Node& root) {
    using namespace platform;
    // Index i links the event, the pivot and the flight of one resource, in the same order as
    // displays. Swapping entries in one array only would send one resource's payment to another's
    // event or counter.
    Tesk::Tools::GameEventInt* events[] = {&collectExp, &collectGold, &collectSoul};
    Tesk::Tools::RuntimeVariableTransform* pivots[] = {&expPivot, &goldPivot, &soulPivot};
    for (int i = 0; i < 3; ++i) {
      Node* counter = root.CreateChild("Counter" + std::to_string(i));
      counter->SetPosition({200.f + 300.f * static_cast<float>(i), 1800});
      pivots[i]->SetValue(counter);
      Node* flight = root.CreateChild("Flight" + std::to_string(i));
      auto& emitter = flight->AddComponent<UIParticleEmitter>();
      // Spread and flight add up to 0.4 s, inside the 0.5 s duration, which is 32 frames at this
      // frame time.
      emitter.Duration = 0.5f;
      emitter.SpreadTime = 0.1f;
      emitter.FlightTime = 0.3f;
      auto& item = flight->AddComponent<Tesk::Engine::CollectItem>();
      item._particle = &emitter;
      // Copied into a local pointer so the lambda holds the event's own address; the events array
      // is gone once this method returns.
      Tesk::Tools::GameEventInt* event = events[i];
      item._collectorEvent.Bind([event](int payment) { event->RaiseEvent(payment); });
      flights.push_back(&item);
    }
  }

  void BuildPanel(platform::Node& root) {
    using namespace platform;
    Node* node = root.CreateChild("BattlePanel");
    Stretch(*node);
    playButton = node->CreateChild("Play");
    splitter = &node->AddComponent<Tesk::Tools::BooleanEventSplitter>();
    // Both outcomes of the splitter end in one vector, so plays keeps their order as well as their
    // value.
    splitter->OnTrueEventTriggered.Bind([this] { plays.push_back(true); });
    splitter->OnFalseEventTriggered.Bind([this] { plays.push_back(false); });
    panel = &node->AddComponent<LobbyBattlePanel>();
    panel->_playerDataAsset = player;
    panel->_vorlenDataAsset = &gameData;
    // Must be the channel the queue was given, or an entry raised by the panel would never reach
    // it.
    panel->_registerEntryEvent = &entryChannel;
    panel->_openPopupEvent = &popupChannel;
    panel->_stageScrollUI = carousel;
    panel->_completeButton = playButton;
    panel->_changeSceneEvent = splitter;
    panel->_collectItemExp = flights[0];
    panel->_collectItemGold = flights[1];
    panel->_collectItemSoul = flights[2];
    panel->_collectExpPivot = &expPivot;
    panel->_collectGoldPivot = &goldPivot;
    panel->_collectSoulPivot = &soulPivot;
    panel->_collectExpEvent = &collectExp;
    panel->_collectGoldEvent = &collectGold;
    panel->_collectSoulEvent = &collectSoul;
    panel->_touchBlockObject = &touchBlock;
    panel->_isEnablePopup = &popupOpen;
    panel->_data = {displays[0], displays[1], displays[2], displayClear};
  }

  // What the player notices, in order: "block", "unblock", "mark", popups by name.
  std::vector<std::string> journal;
  std::function<void(const PopupType&)> onPopup = [this](const PopupType& type) {
    // The exact type goes to popups, while the journal reduces it to a word and calls anything but
    // the two named types "other".
    popups.push_back(type);
    journal.push_back(type == PopupType::NewAvailable ? "new available" : type == PopupType::LevelUp ? "level up" : "other");
  };
  std::function<void(const bool&)> onTouchBlock = [this](const bool& block) { journal.push_back(block ? "block" : "unblock"); };

  // Shared assets, before the runtime.
  Tesk::Tools::RuntimeVariableBool loaded;
  Tesk::Tools::RuntimeVariableBool popupOpen;
  Vorlen::GameEventILobbyEvent entryChannel;
  Tesk::Engine::Meta::GameEventPopupState popupChannel;
  Tesk::Tools::GameEventBool touchBlock;
  Tesk::Tools::GameEventInt collectExp, collectGold, collectSoul;
  Tesk::Tools::RuntimeVariableTransform expPivot, goldPivot, soulPivot;
  Vorlen::Lobby::RuntimeVariableStageDataAsset selectedStage;
  std::vector<PopupType> popups;
  std::vector<bool> plays;
  int clearMarks = 0;

  platform::Runtime runtime;
  // The pointers from here on are set while the scene is built and do not own their targets; the
  // nodes do, so a pointer is void once its node is destroyed.
  Vorlen::Lobby::LobbyEntryEventAgent* queue = nullptr;
  LobbyStageScrollUI* carousel = nullptr;
  platform::ScrollRect* scroll = nullptr;
  platform::Node* leftArrow = nullptr;
  platform::Node* rightArrow = nullptr;
  platform::Node* playButton = nullptr;
  Tesk::Tools::BooleanEventSplitter* splitter = nullptr;
  std::vector<Tesk::Engine::CollectItem*> flights;
  LobbyBattlePanel* panel = nullptr;
};

}  // namespace lobbytest
