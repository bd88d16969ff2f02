/*
 * Assembles the result popup's node tree and wires it to the popup's fields: a dimmer, three
 * panels that start hidden, and one binding per outcome that switches between them. The helpers
 * build the pieces the panels share, and BuildPopupBattleResult puts them together under an
 * inactive root. Texts, icons and reward entries start empty, because the popup fills them when it
 * shows a result. Listeners copy the pointers and functions they need out of the parts, which need
 * not outlive the build.
 */
#include "Core/Popup/PopupBattleResultTemplate.h"

#include <array>

#include "Engine/Util/ScreenParts.h"
#include "platform/ui/RectTransform.h"

namespace Vorlen::Core {

using platform::Color;
using platform::Node;
using platform::Vec2;
using ResultState = PopupBattleResult::ResultState;
using Tesk::Engine::PinnedElement;
using Tesk::Engine::StretchedElement;
using namespace RunScreen;

namespace {

constexpr Vec2 FloorClearSize{820, 560};
constexpr Vec2 StageClearSize{900, 940};
constexpr Vec2 LoseSize{900, 1280};
constexpr Vec2 WideButton{420, 130};
constexpr Vec2 RewardEntrySize{220, 96};
constexpr Vec2 MonsterIconSize{190, 190};
// Three reward entries of 220 with two gaps of 24 take 708 of the 840 wide row; a fourth would
// bring it to 952. Three monster icons take 618.
constexpr float RowSpacing = 24;

const Color LoseColour = Color::FromRgba8(226, 96, 88);

// The panel starts hidden; the binding in _resultEvents for its outcome is what switches it on.
Node& Panel(Node& root, const char* name, Vec2 size) {
  Node& panel = PinnedElement(root, name, {0.5f, 0.5f}, size);
  AddPanel(panel, PanelColour);
  panel.SetActive(false);
  return panel;
}

// The row is a height within the panel as a fraction from its bottom edge: 0.7 on the 560 high
// floor clear panel is 392 up.
platform::Text& Title(Node& panel, const std::string& text, const std::string& key, Color colour, float row,
                      const Texts& texts) {
  return AddText(PinnedElement(panel, "Title", {0.5f, row}, {800, 120}), text, 84, colour, true, texts, key);
}

// Built empty and without a text key, since the popup sets the name from the settled result.
platform::Text& StageName(Node& panel, float row) {
  return AddText(PinnedElement(panel, "StageName", {0.5f, row}, {800, 70}), "", 48, LabelColour, false);
}

// The "Rewards" caption over an empty row the popup fills with entries.
Node& RewardRow(Node& panel, float row, const Texts& texts) {
  // The caption sits 0.08 of the panel's height above the row, about 75 on the 940 high panel and
  // 102 on the 1280 high one.
  AddText(PinnedElement(panel, "RewardsLabel", {0.5f, row + 0.08f}, {600, 60}), "Rewards", 40, GoldColour, true, texts,
          "Ingame_Result_Rewards");
  return AddRow(panel, "Rewards", {0.5f, row}, {840, RewardEntrySize.y}, RowSpacing);
}

platform::Button& LeaveButton(Node& panel, float row, const PopupBattleResultParts& parts) {
  platform::Button& button =
      AddTextButton(panel, "Lobby", {0.5f, row}, WideButton, "Lobby", LeaveColour, parts.Texts, "Ingame_Result_Lobby");
  // The listener holds its own copy of the function, as the parts are only borrowed for the build;
  // an empty function makes the tap do nothing.
  std::function<void()> leave = parts.LeaveRun;
  button.OnClick.AddListener([leave] {
    if (leave) leave();
  });
  return button;
}

// One reward entry: the resource's icon and its amount.
Meta::GameResourceItemView* RewardEntry(Node& parent, const GameAssets::VorlenDataAsset* gameData) {
  Node* node = parent.CreateChild("Reward");
  platform::RectTransform::Of(*node).SetSizeDelta(RewardEntrySize);
  AddPanel(*node, CardColour).RaycastTarget = false;
  auto& view = node->AddComponent<Meta::GameResourceItemView>();
  view._vorlenData = gameData;
  view._iconImage =
      &Tesk::Engine::AddPicture(PinnedElement(*node, "Icon", {0.26f, 0.5f}, {72, 72}), nullptr, Color::White());
  auto& value = AddText(PinnedElement(*node, "Value", {0.68f, 0.5f}, {120, 80}), "", 46, LabelColour, true);
  // Left alignment keeps the start of the amount at the same distance from the icon, however many
  // digits it has.
  value.Alignment = platform::TextAnchor::MiddleLeft;
  view._valueText = &value;
  return &view;
}

}  // namespace

PopupBattleResult& BuildPopupBattleResult(Node& parent, const PopupBattleResultParts& parts) {
  Node& root = StretchedElement(parent, "PopupBattleResult");
  // Switched off before the component is added, so that OnEnable does not run while the scene
  // fields are still unset.
  root.SetActive(false);
  auto& popup = root.AddComponent<PopupBattleResult>();
  popup._playerData = parts.PlayerData;
  popup._analyticsBattleClearEvent = parts.AnalyticsBattleClear;
  popup._analyticsBattleLoseEvent = parts.AnalyticsBattleLose;
  // Copied to a local so the template below captures the pointer and not the parts. It is used
  // whenever rewards are shown, so the game data has to outlive the popup.
  const GameAssets::VorlenDataAsset* gameData = parts.GameData;
  popup._resourceItemTemplate = [gameData](Node& p) { return RewardEntry(p, gameData); };

  // The dimmer takes the touches meant for the game behind the popup.
  StretchedElement(root, "Dimmer").AddComponent<platform::Image>().SetColor(Dim);

  Node& floorClear = Panel(root, "FloorClear", FloorClearSize);
  Title(floorClear, "Floor cleared!", "Ingame_Result_FloorClear", GoldColour, 0.7f, parts.Texts);
  platform::Button& next = AddTextButton(floorClear, "Continue", {0.5f, 0.25f}, WideButton, "Continue", GoColour,
                                         parts.Texts, "Ingame_Result_Continue");
  // Closed first: the rest popup the mode change may open waits for no other popup.
  Tesk::Tools::GameEventBase<>* close = parts.ClosePopup;
  // Either event may be missing; the other is still raised.
  Tesk::Tools::GameEventBase<>* changeMode = parts.ChangeGameMode;
  next.OnClick.AddListener([close, changeMode] {
    if (close != nullptr) close->RaiseEvent();
    if (changeMode != nullptr) changeMode->RaiseEvent();
  });

  Node& stageClear = Panel(root, "StageClear", StageClearSize);
  Title(stageClear, "Stage cleared!", "Ingame_Result_StageClear", GoldColour, 0.86f, parts.Texts);
  popup._stageClearStageName = &StageName(stageClear, 0.74f);
  popup._clearRewardParent = &RewardRow(stageClear, 0.44f, parts.Texts);
  LeaveButton(stageClear, 0.14f, parts);

  Node& lose = Panel(root, "Lose", LoseSize);
  Title(lose, "Defeat", "Ingame_Result_Lose", LoseColour, 0.9f, parts.Texts);
  popup._gameOverStageName = &StageName(lose, 0.81f);
  Node& monsters = AddRow(lose, "Monsters", {0.5f, 0.66f}, {840, MonsterIconSize.y}, RowSpacing);
  // The number of slots is fixed here and the popup hides the spare ones, so a floor with more
  // monsters than ResultMonsterSlots shows only its first ones.
  for (int i = 0; i < ResultMonsterSlots; ++i) {
    Node* slot = monsters.CreateChild("Monster" + std::to_string(i));
    platform::RectTransform::Of(*slot).SetSizeDelta(MonsterIconSize);
    auto& frame = AddPanel(*slot, CardColour);
    auto& icon = slot->AddComponent<PopupBattleResultEnemyIcon>();
    icon._monsterVisualAsset = parts.MonsterVisuals;
    icon._displayEnemyBackpack = parts.EnemyBackpackView;
    Node& picture = StretchedElement(*slot, "Icon");
    // On a stretched element the size is relative to the parent: -20 makes the picture 170 by 170
    // inside the 190 slot, leaving the frame visible around it.
    platform::RectTransform::Of(picture).SetSizeDelta({-20, -20});
    icon._icon = &Tesk::Engine::AddPicture(picture, nullptr, Color::White());
    auto& button = slot->AddComponent<platform::Button>();
    button.SetTargetGraphic(&frame);
    // The listener holds a handle and tests it before the call, so a tap does not reach an icon
    // that has been destroyed.
    platform::Handle<PopupBattleResultEnemyIcon> self(&icon);
    button.OnClick.AddListener([self] {
      if (self) self->OnClick();
    });
    popup._monsterIcon.emplace_back(&icon);
  }
  auto& tip = AddText(PinnedElement(lose, "Tip", {0.5f, 0.48f}, {780, 150}), "", 42, LabelColour, false);
  tip.WordWrapping = true;
  // The binder goes on the text's own node, found by name, so this name must stay the same as the
  // one given to PinnedElement above. The popup later sets only the key on it.
  auto& tipBinder = lose.Find("Tip")->AddComponent<Localization::VrLocalizationCanvas>();
  tipBinder._textLabel = &tip;
  tipBinder._localizationTable = parts.Texts.Table;
  tipBinder._onLanguageChangedEvent = parts.Texts.OnLanguageChanged;
  popup._gameOverTipText = &tipBinder;
  popup._gameOverRewardParent = &RewardRow(lose, 0.27f, parts.Texts);
  LeaveButton(lose, 0.09f, parts);

  // Each outcome shows its own panel alone.
  const std::array<std::pair<ResultState, Node*>, 3> panels{
      {{ResultState::FloorClear, &floorClear}, {ResultState::StageClear, &stageClear}, {ResultState::Lose, &lose}}};
  // Each binding goes through all three panels and not just its own: a loss after a floor clear
  // has to switch the FloorClear panel off as well as the Lose panel on. Panels destroyed
  // meanwhile are skipped.
  for (const auto& [state, shown] : panels) {
    popup._resultEvents.Add(state, {});
    std::array<platform::Handle<Node>, 3> all{&floorClear, &stageClear, &lose};
    platform::Handle<Node> mine(shown);
    popup._resultEvents.At(state).Bind([all, mine] {
      for (const auto& panel : all)
        if (panel) panel->SetActive(panel.Get() == mine.Get());
    });
  }
  return popup;
}

}  // namespace Vorlen::Core
