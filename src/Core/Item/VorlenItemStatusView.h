#pragma once
// The item tooltip of a screen: one item's name, grade, category, description and, for weapons
// and pets, cooldown and damage, shown above the item and kept inside a bound area. An item view
// raises the tooltip event with itself to open it, or with none to close it.
//
// ShowStatusView(view):
//   none, or a view without a definition: the body hides
//   else: the tooltip is placed above the view's shape grid and filled in the chosen language:
//     title     the name, in the grade colour (empty without a name)
//     category  " ", then the category's icon text "emoji_<Category>" unless it is None
//     text      the description, every "{Cooldown}" replaced by the cooldown with one decimal
//     weapon    cooldown "1.5s" and damage "3 ~ 5", shown for weapons and pets only
//     grade     "ItemGrade_<Grade>", in the grade colour
//   and the body shows.
// SetPosition(target): the tooltip's pivot goes to the target's pivot, then up by the height of
// the target's top edge above its pivot plus an offset, which is _noChainOffsetY when the top
// row of the turned shape holds an Equip cell and _chainOffsetY when Chain or Empty cells stand
// on top. Heights are measured in world units, so the tooltip clears a turned or scaled item on
// any canvas. Then, unless the bound's box holds the tooltip's box, the tooltip moves back
// inside, each axis by itself: right when its left edge is out, else left when its right edge
// is; up when its bottom edge is out, else down when its top edge is.
//
// The body stays as it is until the next event, except that it hides once the view it describes
// is gone (a sold item).
#include <string>

#include "Core/GameData/VorlenDataAsset.h"
#include "Core/Item/VorlenItem.h"
#include "CustomSO/GameEvent/GameEventVorlenItemAgent.h"
#include "Localization/VrLocalizationCanvas.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Vorlen::Core {

class VorlenItemStatusView : public platform::Component {
 public:
  // Scene data.
  float _noChainOffsetY = 70;
  float _chainOffsetY = 70;
  platform::Handle<platform::Node> _statusView;
  platform::Handle<platform::RectTransform> _layoutRect;
  platform::Handle<platform::RectTransform> _boundLayoutRect;
  const GameAssets::VorlenDataAsset* _gameDataAsset = nullptr;
  GameEventVorlenItemAgent* _showStatusViewEvent = nullptr;
  platform::Handle<platform::Node> _weaponGroup;
  platform::Handle<Localization::VrLocalizationCanvas> _titleText;
  platform::Handle<Localization::VrLocalizationCanvas> _itemGradeText;
  platform::Handle<Localization::VrLocalizationCanvas> _itemCategoryText;
  platform::Handle<Localization::VrLocalizationCanvas> _descriptionText;
  platform::Handle<platform::Text> _weaponCoolDownText;
  platform::Handle<platform::Text> _weaponDamageText;

  void ShowStatusView(const platform::Handle<VorlenItemAgent>& gameItemAgent);
  void SetPosition(const platform::RectTransform& targetRect);

  bool IsShown() const;
  // The view described while the body is shown.
  const platform::Handle<VorlenItemAgent>& ShownView() const { return _shownView; }

  // Seconds with one decimal, halves rounded away from zero: 2 gives "2.0", 1.25 gives "1.3".
  static std::string FormatOneDecimal(float value);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void Hide();
  // Whether the first row of the private item's turned shape holds an Equip cell.
  bool TopRowHasEquipCell() const;

  VorlenItem _item;
  platform::Handle<VorlenItemAgent> _shownView;
  // The event the listener was added to.
  GameEventVorlenItemAgent* _listeningTo = nullptr;
};

}  // namespace Vorlen::Core
