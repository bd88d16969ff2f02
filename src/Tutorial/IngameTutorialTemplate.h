#pragma once
// The standard look of the in-game tutorial, built in code where an editor would hold it, from
// the lobby tutorial's finger and overlay look:
//
//   IngameTutorial (stretched over the canvas; build it after the popups it guides through)
//     GlowLine          a pulsing gold frame around the backpack board
//     SellAreaEffect    a pulsing frame over the sell zone
//     Mask_<key>        a dark cut-out overlay whose hole leaves one control usable: the three
//                       shop offers, the four cells the bag opens, the complete button
//     Pos_*             points the drag gestures run between (storage, backpack, turn zone,
//                       the sell point "Pos_3", the sword's stand-in "Pos_Sell_Start")
//     DragSellArrow     an arrow at the sell point, turned towards the sword
//     Finger_<key>      guide fingers, each with its gesture (a feedback sequence on its node):
//                       Touch taps where it is pointed; Drag and DragEquip move from storage to
//                       the backpack, DragRotate from storage to the turn zone, DragSell from
//                       the sword to the sell point; each repeats after a pause
//     TouchBlock        takes every touch while it is shown
//   and the Reset, glow On and glow Off sequences on the layer itself.
//
// The tutorial info popup is built on its own (BuildTutorialInfoPopup), under the scene's popup
// agent as PopupType::InfoTutorial: one page per TutorialInfoPopupKey with a title, a picture
// row and a text, and an OK button that raises the shared close event. Build it after the
// tutorial layer, so its pages show over a finger left on screen.
//
//   TutorialInfoPopup info = BuildTutorialInfoPopup(*canvas, {.ClosePopup = close, .Texts = texts});
//   IngameTutorialView tutorial = BuildIngameTutorial(*canvas, {.Channels = LoadIngameTutorialChannels(db),
//                                                               .InfoPopup = info, .Shop = shop, ...});
//   info.Popup->GetNode().SetAsLastSibling();
//   agent._popups.Add(PopupType::InfoTutorial, info.Popup);
//
// The popup agent given in the parts lets a guided purchase wait for the shop to be the topmost
// popup before its mask goes on.
#include <array>

#include "Core/Backpack/ManageBackpackAgent.h"
#include "Core/Popup/PopupInfo.h"
#include "Core/Popup/PopupShop.h"
#include "Core/Stage/ForcedGenerateItemsAsset.h"
#include "Core/UI/RunScreenParts.h"
#include "Tutorial/IngameTutorial.h"
#include "platform/anim/CutoutMask.h"
#include "platform/anim/FeedbackPlayer.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Node.h"

namespace Vorlen::Tutorial {

// The shared channels the tutorial reads and gates, by their asset ids under Channels/.
struct IngameTutorialChannels {
  GameAssets::CollectionVorlenGameItemAgent* ManageItemViews = nullptr;
  Tesk::Engine::Meta::GameEventPopupState* PopupState = nullptr;
  Tesk::Tools::RuntimeVariableBool* IsPopupOpen = nullptr;
  Tesk::Tools::RuntimeVariableBool* IsSellAble = nullptr;
  Tesk::Tools::RuntimeVariableBool* IsPopupAble = nullptr;
  Tesk::Tools::RuntimeVariableBool* IsEquipAble = nullptr;
  Tesk::Tools::RuntimeVariableBool* IsItemDragging = nullptr;
  Tesk::Tools::RuntimeVariableInt* CurrentFloor = nullptr;
  Tesk::Tools::GameEvent* RefreshExpandSlot = nullptr;
  Tesk::Tools::GameEvent* ApplyExpandSlot = nullptr;
};

// Every channel of the list from the database; a missing or mistyped file throws its AssetError.
IngameTutorialChannels LoadIngameTutorialChannels(platform::AssetDatabase& db);

struct TutorialInfoPopupParts {
  Tesk::Tools::GameEventBase<>* ClosePopup = nullptr;
  Core::RunScreen::Texts Texts;
};

struct TutorialInfoPopup {
  Core::PopupInfo* Popup = nullptr;
  // Playing one shows its page and hides the others.
  Tesk::Tools::SerializeDictionary<IngameTutorial::TutorialInfoPopupKey, platform::Handle<platform::FeedbackPlayer>> Pages;
};

// The popup, inactive as popups are authored, on a new child of `parent` stretched over it.
TutorialInfoPopup BuildTutorialInfoPopup(platform::Node& parent, const TutorialInfoPopupParts& parts);

struct IngameTutorialParts {
  IngameTutorialChannels Channels;
  // The offers forced per floor; none forces nothing.
  const Core::ForcedGenerateItemsAsset* ForcedOffers = nullptr;
  // The tutorial info popup's pages.
  TutorialInfoPopup InfoPopup;
  // What the guides point at and gate, from the scene's other parts.
  Core::PopupShop* Shop = nullptr;
  Tesk::Engine::Meta::PopupAgent* PopupAgent = nullptr;
  // The item tooltip's body: shown while a shop offer is selected.
  platform::Node* ItemTooltip = nullptr;
  platform::Node* ShopButton = nullptr;
  platform::Node* BattleButton = nullptr;
  Core::ManageBackpackAgent* Board = nullptr;
  platform::Node* CompleteButton = nullptr;
  platform::Node* StorageArea = nullptr;
  platform::Node* SellZone = nullptr;
  platform::Node* RotateZone = nullptr;
  // The cells the bag lesson opens, in the order the finger shows them: each must touch the
  // open area or a cell before it (the starting backpack's row under its open cells).
  std::array<int, 4> BagSlots{34, 35, 36, 37};
};

struct IngameTutorialView {
  IngameTutorial* Tutorial = nullptr;
  platform::Node* Root = nullptr;
  platform::Node* GlowLine = nullptr;
  platform::Node* TouchBlock = nullptr;
};

// Builds the layer on a new child of `parent` stretched over it and wires the tutorial; its
// components wake once it is all wired.
IngameTutorialView BuildIngameTutorial(platform::Node& parent, const IngameTutorialParts& parts);

}  // namespace Vorlen::Tutorial
