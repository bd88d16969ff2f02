/*
 * Builds the run's popups as children of one stretched layer, then registers them with a popup
 * agent on that same layer. Each builder is handed its channels and data from the shared assets,
 * and the popup it returns is kept in the scene's parts, from which the agent's table is filled.
 * Opening goes through the OpenPopup event with a popup type; closing goes through ClosePopup,
 * which the popups and the agent share. The HUD has to be built first, because its notices join
 * the table.
 */
#include "scenes/MainGamePopups.h"

#include <utility>

#include "Core/Popup/PopupBattleRestEventTemplate.h"
#include "Core/Popup/PopupBattleResultTemplate.h"
#include "Core/Popup/PopupInfoTemplate.h"
#include "Core/Popup/PopupSettingsTemplate.h"
#include "Core/Popup/PopupShopTemplate.h"
#include "Core/UI/GameBattleEnemyBackpackViewTemplate.h"
#include "Engine/Util/ScreenParts.h"

namespace vorlen::scenes::maingame {

using platform::Node;
using PopupType = Tesk::Engine::Meta::PopupType;
namespace Core = Vorlen::Core;

namespace {

// The how-to-play page of the info popup.
Core::PopupInfoParts HowToPlay(const MainGameAssets& a) {
  // The title and the lines carry both a written text and a key for the table in Texts, while the
  // button is given only its key. A new line needs its key in the localisation table as well.
  return {.ClosePopup = a.ClosePopup,
          .Title = "How to play",
          .TitleKey = "Ingame_Info_Title",
          .Lines = {{"Each floor brings coins: spend them in the shop.", "Ingame_Info_Shop"},
                    {"Drag items from storage into your backpack. Drop one on Turn to turn it.", "Ingame_Info_Place"},
                    {"Press Battle: your items fight by themselves before the clock runs out.", "Ingame_Info_Battle"},
                    {"Win every floor to clear the stage and bring its rewards home.", "Ingame_Info_Clear"}},
          .ButtonKey = "Common_OK",
          .Texts = a.Texts};
}

}  // namespace

// Reads the notices from parts.Hud and writes the popup fields, so parts must already hold the
// finished HUD. The leaveRun callback is taken by value and moved into the result popup; nothing
// after that call may use it.
void BuildPopups(Node& canvas, const MainGameAssets& a, const Core::ItemViewLook& itemLook, std::function<void()> leaveRun,
                 MainGameSceneParts& parts) {
  // Later siblings draw over earlier ones, so the order of the build calls below is the stacking
  // order. It is separate from PopupRank, which settles whether a popup may open over another:
  // changing one does not change the other.
  Node& layer = Tesk::Engine::StretchedElement(canvas, "Popups");
  parts.Popups = &layer;

  // A reroll uses two events, the request and its completion, and the shop needs both. AcquireItem
  // is the event the rest popup and the run manager also get, so items from either popup take one
  // path.
  parts.Shop = &Core::BuildPopupShop(layer, {.Coin = a.Coin,
                                             .AddCoin = a.AddCoin,
                                             .ClosePopup = a.ClosePopup,
                                             .ElementRelease = a.ShopElementRelease,
                                             .RerollRequest = a.ShopRerollRequest,
                                             .RerollDone = a.ShopReroll,
                                             .AcquireItem = a.AcquireItem,
                                             .AnalyticsBuyItem = a.AnalyticsBuyItem,
                                             .ShowItemTooltip = a.ShowItemTooltip,
                                             .ExpandSlotCount = a.ExpandSlotCount,
                                             .ItemContainer = a.Items,
                                             .GameData = a.GameData,
                                             .Texts = a.Texts});
  parts.Rest = &Core::BuildPopupBattleRestEvent(layer, {.ItemContainer = a.Items,
                                                        .ShowItemTooltip = a.ShowItemTooltip,
                                                        .AcquireItem = a.AcquireItem,
                                                        .ClosePopup = a.ClosePopup,
                                                        .ItemLook = itemLook,
                                                        .Texts = a.Texts});
  // The popup has two ways onward: ChangeGameMode stays within this scene, while LeaveRun is the
  // caller's callback and starts the change to the lobby.
  parts.Result = &Core::BuildPopupBattleResult(layer, {.PlayerData = a.PlayerData,
                                                       .GameData = a.GameData,
                                                       .MonsterVisuals = a.MonsterVisuals,
                                                       .EnemyBackpackView = a.EnemyBackpackView,
                                                       .AnalyticsBattleClear = a.AnalyticsBattleClear,
                                                       .AnalyticsBattleLose = a.AnalyticsBattleLose,
                                                       .ClosePopup = a.ClosePopup,
                                                       .ChangeGameMode = a.ChangeGameMode,
                                                       .LeaveRun = std::move(leaveRun),
                                                       .Texts = a.Texts});
  // This overlay is not added to the agent's table below, so it has no popup type and no rank. It
  // is tied to the result popup through EnemyBackpackView.
  parts.EnemyBackpack = &Core::BuildEnemyBackpackView(layer, {.MonsterVisuals = a.MonsterVisuals,
                                                              .EnemyBackpackView = a.EnemyBackpackView,
                                                              .ShowItemTooltip = a.ShowItemTooltip,
                                                              .ItemLook = itemLook,
                                                              .Texts = a.Texts});
  parts.Info = &Core::BuildPopupInfo(layer, HowToPlay(a));
  parts.Tip = &Core::BuildNoticePopup(layer, "PopupTip",
                                      {.ClosePopup = a.ClosePopup,
                                       .Text = "The last battle was close to the clock. More attack ends fights sooner.",
                                       .TextKey = "Ingame_Tip_BattleTime",
                                       .ButtonKey = "Common_OK",
                                       .Texts = a.Texts});
  // Takes the bare table and the language event separately, where the other popups take the pair
  // in Texts. It is the same event, so a language change made here reaches them.
  parts.Settings = &Core::BuildPopupSettings(layer, {.GameLanguage = a.GameLanguage,
                                                     .OnLanguageChanged = a.Texts.OnLanguageChanged,
                                                     .MuteMasterSound = a.MuteMasterSound,
                                                     .ClosePopup = a.ClosePopup,
                                                     .Texts = a.TextTable,
                                                     .TitleKey = "Setting_Title",
                                                     .LanguageLabelKey = "Setting_Language",
                                                     .SoundLabelKey = "Setting_Sound",
                                                     .NotificationLabelKey = "Setting_Notification"});

  auto& agent = layer.AddComponent<Tesk::Engine::Meta::PopupAgent>();
  agent._enabledJoystick = a.JoystickEnabled;
  agent._popupIsOpen = a.PopupOpen;
  agent._isPopupAble = a.PopupAble;
  agent._openPopup = a.OpenPopup;
  agent._closePopup = a.ClosePopup;
  // Sets the rank before the popup enters the table, so no entry is registered without one. A null
  // popup, such as a notice the HUD did not provide, is skipped and its type stays out of the
  // table.
  const auto add = [&agent](PopupType type, Tesk::Engine::Meta::PopupBehaviour* popup, int rank) {
    if (popup == nullptr) return;
    popup->SetPriority(rank);
    agent._popups.Add(type, popup);
  };
  // With the shop open at rank 50, a request for the settings at 0 ranks higher and opens over it.
  // With the settings open, a request for the shop does not.
  add(PopupType::Shop, parts.Shop, PopupRank::Shop);
  add(PopupType::BattleResult, parts.Result, PopupRank::BattleResult);
  add(PopupType::RestItemEvent, parts.Rest, PopupRank::RestItemEvent);
  add(PopupType::Setting, parts.Settings, PopupRank::Setting);
  add(PopupType::Info, parts.Info, PopupRank::Info);
  // The tip and the three notices share rank 40, so none of them opens over another. Info at 30
  // may open over them, but they may not open over Info.
  add(PopupType::Tip, parts.Tip, PopupRank::Notice);
  add(PopupType::NotiEmptyItem, parts.Hud.EmptyItemNotice, PopupRank::Notice);
  add(PopupType::NotiNotConsumeItem, parts.Hud.NotConsumeItemNotice, PopupRank::Notice);
  add(PopupType::NotiItemUnequipped, parts.Hud.ItemUnequippedNotice, PopupRank::Notice);
  parts.PopupAgent = &agent;
}

}  // namespace vorlen::scenes::maingame
