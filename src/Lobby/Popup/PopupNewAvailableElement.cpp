#include "Lobby/Popup/PopupNewAvailableElement.h"

#include <string>

#include "platform/assets/EnumNames.h"
#include "platform/core/Node.h"

namespace Vorlen::Lobby {

void PopupNewAvailableElement::Initialize(const GameAssets::VorlenItemDataAsset* itemData) {
  if (itemData == nullptr) return;
  // The view is built from the definition at rotation 0 and holds no item: the slot would
  // otherwise own an item that its view's rotation listener outlives when the popup is torn
  // down.
  if (VorlenItemAgent* view = _vorlenItemAgent.Get()) view->Initialize(itemData);
  if (Localization::VrLocalizationCanvas* name = _itemName.Get()) {
    // A key missing from the table answers itself, so an item without a name shows nothing.
    name->SetLocalization(itemData->Name);
    name->SetColor(_gameDataAsset != nullptr ? _gameDataAsset->GetGradeColor(itemData->Grade) : platform::Color{1, 1, 1, 1});
  }
  if (Localization::VrLocalizationCanvas* category = _categoryText.Get()) {
    category->SetLocalization(" ");
    // A category value the enumeration does not name keeps the space, as None does.
    const auto categoryName = platform::EnumName(itemData->Category);
    if (itemData->Category != VorlenItemCategory::None && categoryName)
      category->SetLocalization(CategoryKeyPrefix + std::string(*categoryName));
  }
  GetNode().SetActive(true);
}

}  // namespace Vorlen::Lobby
