#pragma once
// The standard manage-screen item view, built in code where an editor would hold a template:
// the in-run look (ItemViewTemplate.h) with the touch handler, the channels of the manage
// screen, a feedback per touch state and the item sounds.
//
//   auto& view = BuildManageItemView(*parent, parts);
//   view.Initialize(std::make_shared<VorlenItem>(data, 0));
//
// The parts a touch can hit (the Equip markers, the picture) lie on ItemViewLayer, which the
// item selection's layer mask names.
#include "Audio/AudioTableAsset.h"
#include "Core/Item/ItemViewTemplate.h"
#include "Core/Item/ManageGameItemAgent.h"
#include "CustomSO/GameEvent/GameEventVorlenItemAgent.h"
#include "CustomSO/Variable/CollectionVorlenGameItemAgent.h"
#include "CustomSO/Variable/RuntimeVariableItemFloatingEffect.h"
#include "CustomSO/Variable/RuntimeVariableVorlenItemAgent.h"
#include "Engine/Meta/Collect/GameEventCollectData.h"
#include "StateChannels/TypedGameEvents.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "platform/core/Node.h"

namespace Vorlen::Core {

// The layer of item views, and the mask of that layer alone.
inline constexpr int ItemViewLayer = 8;
inline constexpr int ItemViewLayerMask = 1 << ItemViewLayer;

struct ManageItemViewParts {
  ItemViewLook Look;
  GameAssets::CollectionVorlenGameItemAgent* ItemViews = nullptr;
  Tesk::Tools::RuntimeVariableBool* IsInteractableItem = nullptr;
  Tesk::Tools::RuntimeVariableBool* IsItemDragging = nullptr;
  GameAssets::RuntimeVariableVorlenItemAgent* SelectedItem = nullptr;
  GameEventVorlenItemAgent* ShowItemTooltip = nullptr;
  Tesk::Tools::GameEventVector2* TapItem = nullptr;
  Tesk::Tools::GameEventVector2* DragItem = nullptr;
  Tesk::Tools::GameEventVector2* DropItem = nullptr;
  Tesk::Tools::RuntimeVariableInt* Coin = nullptr;
  Tesk::Engine::GameEventCollectData* CollectCoin = nullptr;
  Tesk::Tools::RuntimeVariableTransform* BackpackContainer = nullptr;
  Tesk::Tools::RuntimeVariableTransform* StorageContainer = nullptr;
  GameAssets::RuntimeVariableItemFloatingEffect* FloatingEffects = nullptr;
  // The table the item sounds play from; none plays nothing.
  GameAssets::AudioTableAsset* Sounds = nullptr;
};

ManageGameItemAgent& BuildManageItemView(platform::Node& parent, const ManageItemViewParts& parts);

}  // namespace Vorlen::Core
