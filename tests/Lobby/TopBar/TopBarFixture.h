#pragma once
// The lobby's top bar and its two level popups, built as the lobby scene would: a canvas with the
// bar (gold, soul, level and experience texts over an experience bar) and a popup layer holding
// the level-up popup and the new-available popup with its item slots, opened and closed through
// the shared popup events. Items come from an in-memory container; with no localisation table a
// text shows its key, so names and category glyphs read as their keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Item/ItemViewTemplate.h"
#include "Core/Item/VorlenItemContainerAsset.h"
#include "Engine/Meta/Popup/PopupAgent.h"
#include "Lobby/LobbyFixture.h"
#include "Lobby/LobbyTopUI.h"
#include "Lobby/Popup/PopupLevelUp.h"
#include "Lobby/Popup/PopupNewAvailable.h"
#include "Lobby/Popup/PopupNewAvailableElement.h"
#include "StateChannels/GameEvent.h"
#include "platform/ui/Scrollbar.h"

namespace topbartest {

using Vorlen::Lobby::LobbyTopUI;
using Vorlen::Lobby::PopupLevelUp;
using Vorlen::Lobby::PopupNewAvailable;
using Vorlen::Lobby::PopupNewAvailableElement;
using Vorlen::GameAssets::VorlenItemDataAsset;
using PopupType = Tesk::Engine::Meta::PopupType;

// One item of the container: its id, the stage key whose clear makes it available, grade and
// category names as in an item file.
struct ItemSpec {
  std::string Id;
  int UnlockedStage = -1;
  std::string Grade = "Common";
  std::string Category = "Weapon";
};

// Assets first (the scene's listeners are removed from them at shutdown), then the runtime.
class TopBarScene : public lobbytest::LobbyAssets {
 protected:
  explicit TopBarScene(const std::vector<ItemSpec>& items, int slots = 3, int stages = 3)
      : LobbyAssets(stages), runtime(platform::RuntimeOptions{lobbytest::FrameSeconds, 7}) {
    grades = Add<Vorlen::GameAssets::VorlenDataAsset>("Data/Grades", R"({"type": "VorlenDataAsset",
        "gradeColor": {"keys": ["Common", "Rare"], "values": ["#b0b0b0", "#3070e0"]}})");
    nlohmann::json ids = nlohmann::json::array();
    for (const ItemSpec& spec : items) {
      nlohmann::json file = {{"type", "VorlenItemDataAsset"}, {"id", spec.Id}, {"name", "ItemName_" + spec.Id},
                             {"grade", spec.Grade}, {"category", spec.Category}, {"unlockedStage", spec.UnlockedStage},
                             {"cols", 1}, {"rows", 2}, {"slots", {"Equip", "Equip"}}};
      db.AddMemoryAsset("Items/" + spec.Id, file.dump());
      ids.push_back("Items/" + spec.Id);
    }
    container = Add<Vorlen::GameAssets::VorlenItemContainerAsset>(
        "Data/Items", nlohmann::json{{"type", "VorlenItemContainerAsset"}, {"items", ids}}.dump());

    using namespace platform;
    Instantiate(nullptr, "Lobby", [&](Node& root) {
      root.AddComponent<Canvas>();
      root.AddComponent<CanvasScaler>();
      RectTransform::Of(root);
      BuildTopBar(root);
      BuildPopups(root, slots);
    });
  }

  static platform::Text& AddText(platform::Node& parent, const std::string& name, platform::Vec2 anchor,
                                 platform::Vec2 at, platform::Vec2 size, int fontSize) {
    using namespace platform;
    Node* node = parent.CreateChild(name);
    auto& rect = RectTransform::Of(*node);
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(at);
    rect.SetSizeDelta(size);
    auto& text = node->AddComponent<Text>();
    text.FontSize = fontSize;
    text.Alignment = TextAnchor::MiddleCenter;
    text.SetColor(Color::FromRgba8(250, 246, 235));
    return text;
  }

  static platform::Image& AddPanel(platform::Node& node, platform::Color color) {
    auto& image = node.AddComponent<platform::Image>();
    image.SetSprite(&testsupport::RoundedCardSprite());
    image.Type = platform::ImageType::Sliced;
    image.SetColor(color);
    return image;
  }

  // A strip across the top of the screen: gold and soul counters on the left and in the middle,
  // the level badge on the right above the experience bar.
  void BuildTopBar(platform::Node& root) {
    using namespace platform;
    Node* bar = root.CreateChild("TopBar");
    auto& rect = RectTransform::Of(*bar);
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({-40, 260});
    rect.SetAnchoredPosition({0, -30});
    AddPanel(*bar, Color::FromRgba8(58, 48, 80));

    top = &bar->AddComponent<LobbyTopUI>();
    top->_playerDataAsset = player;
    top->_displayExp = displays[0];
    top->_displayGold = displays[1];
    top->_displaySoul = displays[2];
    top->_goldText = &AddText(*bar, "Gold", {0, 0.5f}, {200, 40}, {360, 110}, 64);
    top->_soulText = &AddText(*bar, "Soul", {0.5f, 0.5f}, {-40, 40}, {320, 110}, 64);
    top->_levelText = &AddText(*bar, "Level", {1, 0.5f}, {-150, 40}, {200, 110}, 80);

    Node* track = bar->CreateChild("ExpBar");
    auto& trackRect = RectTransform::Of(*track);
    trackRect.SetAnchors({0, 0}, {1, 0});
    trackRect.SetPivot({0.5f, 0});
    trackRect.SetSizeDelta({-80, 70});
    trackRect.SetAnchoredPosition({0, 25});
    AddPanel(*track, Color::FromRgba8(30, 24, 44));
    Node* handle = track->CreateChild("Fill");
    AddPanel(*handle, Color::FromRgba8(90, 200, 110));
    expBar = &track->AddComponent<Scrollbar>();
    expBar->BarDirection = Scrollbar::Direction::LeftToRight;
    expBar->SetHandleRect(&RectTransform::Of(*handle));
    expBar->SetValueWithoutNotify(0);
    top->_scrollbar = expBar;
    top->_expText = &AddText(*track, "Exp", {0.5f, 0.5f}, {0, 0}, {800, 70}, 48);
  }

  // A centred card holding the popup's content; inactive, as popups are authored.
  platform::Node* PopupCard(platform::Node& layer, const std::string& name, float height) {
    using namespace platform;
    Node* node = layer.CreateChild(name);
    auto& rect = RectTransform::Of(*node);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta({860, height});
    AddPanel(*node, Color::FromRgba8(250, 244, 230));
    return node;
  }

  void BuildPopups(platform::Node& root, int slots) {
    using namespace platform;
    Node* layer = root.CreateChild("Popups");
    auto& layerRect = RectTransform::Of(*layer);
    layerRect.SetAnchors({0, 0}, {1, 1});
    layerRect.SetSizeDelta({0, 0});
    agent = &layer->AddComponent<Tesk::Engine::Meta::PopupAgent>();
    agent->_popupIsOpen = &popupOpen;
    agent->_openPopup = &openPopup;
    agent->_closePopup = &closePopup;

    Node* levelNode = PopupCard(*layer, "LevelUp", 600);
    levelUp = &levelNode->AddComponent<PopupLevelUp>();
    levelUp->_playerDataAsset = player;
    auto& title = AddText(*levelNode, "Title", {0.5f, 0.5f}, {0, 160}, {800, 120}, 80);
    title.SetColor(Color::FromRgba8(40, 36, 52));
    title.SetText("LEVEL UP");
    levelText = &AddText(*levelNode, "Level", {0.5f, 0.5f}, {0, -60}, {400, 240}, 200);
    levelText->SetColor(Color::FromRgba8(230, 150, 30));
    levelUp->_levelText = levelText;

    Node* newNode = PopupCard(*layer, "NewAvailable", 900);
    newAvailable = &newNode->AddComponent<PopupNewAvailable>();
    newAvailable->_vorlenData = &gameData;
    newAvailable->_itemContainer = container;
    newAvailable->_closePopupEvent = &closePopup;
    look.GameData = grades;
    look.CellSize = 100;
    for (int i = 0; i < slots; ++i) {
      Node* slotNode = newNode->CreateChild("Slot" + std::to_string(i));
      auto& slotRect = RectTransform::Of(*slotNode);
      slotRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
      slotRect.SetAnchoredPosition({-270.f + 270.f * static_cast<float>(i), 0});
      slotRect.SetSizeDelta({250, 600});
      auto& element = slotNode->AddComponent<PopupNewAvailableElement>();
      element._gameDataAsset = grades;
      element._vorlenItemAgent = &Vorlen::Core::BuildItemView<Vorlen::VorlenItemAgent>(*slotNode, look);
      auto bind = [&](const std::string& name, platform::Vec2 at) {
        auto& binder = slotNode->AddComponent<Vorlen::Localization::VrLocalizationCanvas>();
        binder._textLabel = &AddText(*slotNode, name, {0.5f, 0.5f}, at, {250, 80}, 36);
        return &binder;
      };
      // Two binders on one node: each is reached through its own handle.
      element._itemName = bind("Name", {0, -200});
      element._categoryText = bind("Category", {0, 200});
      newAvailable->_avaliableElements.emplace_back(&element);
      elements.push_back(&element);
    }
    levelNode->SetActive(false);
    newNode->SetActive(false);
    agent->_popups.Add(PopupType::LevelUp, levelUp);
    agent->_popups.Add(PopupType::NewAvailable, newAvailable);
  }

  void Open(PopupType type) {
    openPopup.RaiseEvent(type);
    runtime.Step();
  }
  // The names the visible slots show, slot by slot.
  std::vector<std::string> ShownNames() const {
    std::vector<std::string> names;
    for (PopupNewAvailableElement* element : elements)
      if (element->GetNode().ActiveInHierarchy()) names.push_back(element->_itemName->Text()->GetText());
    return names;
  }
  static int StoredShown() { return platform::KeyValueStore::Current().GetInt(PopupNewAvailable::SaveKey, -999); }

  Tesk::Tools::RuntimeVariableBool popupOpen;
  Tesk::Engine::Meta::GameEventPopupState openPopup;
  Tesk::Tools::GameEvent closePopup;
  const Vorlen::GameAssets::VorlenDataAsset* grades = nullptr;
  const Vorlen::GameAssets::VorlenItemContainerAsset* container = nullptr;
  Vorlen::Core::ItemViewLook look;

  platform::Runtime runtime;
  LobbyTopUI* top = nullptr;
  platform::Scrollbar* expBar = nullptr;
  Tesk::Engine::Meta::PopupAgent* agent = nullptr;
  PopupLevelUp* levelUp = nullptr;
  platform::Text* levelText = nullptr;
  PopupNewAvailable* newAvailable = nullptr;
  std::vector<PopupNewAvailableElement*> elements;
};

}  // namespace topbartest
