/*
 * Builds the node tree of an item view in code and stores the parts in the view's fields. The root
 * holds a rotation node, and under it lie the back effects, the marker grid, the picture and the
 * front effects, created in drawing order. The grid's markers are not built here: the container
 * receives one template function per cell role, to be called later. The battle fill hangs on the
 * picture, so it has to be built after the other parts.
 */
#include "Core/Item/ItemViewTemplate.h"

#include "Core/Item/ItemSlotAgent.h"
#include "Core/Item/ItemSlotView.h"
#include "Core/Item/VorlenItemSlotContainer.h"
#include "StateChannels/BooleanEventSplitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Vorlen::Core {

namespace {

// Both anchors sit on the parent's centre, so the size delta is the node's full size, whatever
// size the parent has.
platform::RectTransform& Centred(platform::Node& node, platform::Vec2 size) {
  platform::RectTransform& rect = platform::RectTransform::Of(node);
  rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition({0, 0});
  return rect;
}

platform::RectTransform& Stretched(platform::Node& node, float inset) {
  platform::RectTransform& rect = platform::RectTransform::Of(node);
  rect.SetAnchors({0, 0}, {1, 1});
  // With anchors on the parent's corners the size delta is added to the parent's size: a cell of
  // 100 with an inset of 4 gives 100 - 8 = 92, which leaves 4 units on each side.
  rect.SetSizeDelta({-2 * inset, -2 * inset});
  rect.SetAnchoredPosition({0, 0});
  return rect;
}

// A marker: a see-through image on the cell that takes touches on Equip cells only, and a tile
// inset from it that shows the marker's look.
ItemSlotAgent* BuildMarker(platform::Node& parent, ItemSlotType type, const ItemViewLook& look) {
  platform::Node* node = platform::Node::Create("Slot", &parent);
  platform::RectTransform::Of(*node).SetSizeDelta({look.CellSize, look.CellSize});
  auto& hit = node->AddComponent<platform::Image>();
  hit.SetColor(platform::Color::Clear());
  hit.RaycastTarget = type == ItemSlotType::Equip;
  auto& view = node->AddComponent<ItemSlotView>();
  auto& agent = node->AddComponent<ItemSlotAgent>();
  agent._itemSlotView = &view;
  // These roles get no tile, but the marker keeps its cell-sized rectangle. Since the type is
  // never Equip in this branch, showing or hiding it leaves the touch image disabled.
  if (type == ItemSlotType::Empty || type == ItemSlotType::None) {
    view.OnDisplay.Bind([&hit, type](bool shown) { hit.SetEnabled(shown && type == ItemSlotType::Equip); });
    return &agent;
  }

  platform::Node* tileNode = platform::Node::Create("Tile", node);
  Stretched(*tileNode, look.TileInset);
  auto& tile = tileNode->AddComponent<platform::Image>();
  tile.RaycastTarget = false;
  tile.SetColor(type == ItemSlotType::Chain ? look.ChainColor : platform::Color::White());
  // Only the tile node is switched off, not the marker's own node, so the agent and its rectangle
  // remain for hit tests while the marker is hidden. The handlers refer to the tile and the touch
  // image directly, so those must live as long as the view can raise its events.
  view.OnDisplay.Bind([tileNode, &hit](bool shown) {
    tileNode->SetActive(shown);
    hit.SetEnabled(shown);
  });
  view.OnSetupColor.Bind([&tile](const platform::Color& color) { tile.SetColor(color); });
  if (type == ItemSlotType::Chain) {
    auto& splitter = node->AddComponent<Tesk::Tools::BooleanEventSplitter>();
    // The colours are copied because the handlers run long after the caller's look may be gone.
    const platform::Color lit = look.ChainLitColor;
    const platform::Color unlit = look.ChainColor;
    splitter.OnTrueEventTriggered.Bind([&tile, lit] { tile.SetColor(lit); });
    splitter.OnFalseEventTriggered.Bind([&tile, unlit] { tile.SetColor(unlit); });
    view._lightUp = &splitter;
  }
  return &agent;
}

}  // namespace

void BuildItemViewParts(platform::Node& node, VorlenItemAgent& view, const ItemViewLook& look) {
  view._layoutRect = &Centred(node, {look.CellSize, look.CellSize});
  view._inActiveColor = look.InActiveColor;

  // Everything that must turn with the item goes under this node; the root's own rectangle stays
  // unrotated. It has no size, so its children turn about the item's centre.
  platform::Node* rotator = platform::Node::Create("Rotation", &node);
  view._rotLayoutRect = &Centred(*rotator, {0, 0});

  view._backItemEffectParent = platform::Node::Create("BackEffects", rotator);
  Centred(*view._backItemEffectParent, {0, 0});

  // The grid lies under the picture: the grade tiles frame the item, the picture sits on them.
  platform::Node* grid = platform::Node::Create("Slots", rotator);
  auto& container = grid->AddComponent<VorlenItemSlotContainer>();
  container._gameDataAsset = look.GameData;
  container._slotSize = look.CellSize;
  platform::Node* cells = platform::Node::Create("Cells", grid);
  container.SlotContainer = &Centred(*cells, {0, 0});
  // Each template captures its own copy of the look, as the container calls it after this function
  // has returned.
  container.EquipSlotTemplate = [look](platform::Node& parent) { return BuildMarker(parent, ItemSlotType::Equip, look); };
  container.ChainSlotTemplate = [look](platform::Node& parent) { return BuildMarker(parent, ItemSlotType::Chain, look); };
  container.EmptySlotTemplate = [look](platform::Node& parent) { return BuildMarker(parent, ItemSlotType::Empty, look); };
  view._slotContainer = &container;
  view.SlotLayoutRect = container.SlotContainer;
  Centred(*grid, {0, 0});

  platform::Node* imageNode = platform::Node::Create("Image", rotator);
  view.ImageLayoutRect = &Centred(*imageNode, {look.CellSize, look.CellSize});
  auto& image = imageNode->AddComponent<platform::Image>();
  image.RaycastTarget = false;
  image.PreserveAspect = true;
  view._itemImage = &image;

  view._frontItemEffectParent = platform::Node::Create("FrontEffects", rotator);
  Centred(*view._frontItemEffectParent, {0, 0});
}

void BuildBattleItemFill(BattleGameItemAgent& view, const ItemViewLook& look) {
  // The picture's rectangle is set by BuildItemViewParts; without it there is nothing to lay the
  // fill over.
  if (view.ImageLayoutRect == nullptr) return;
  // As a child of the picture, the fill follows its size and rotation.
  platform::Node* fillNode = platform::Node::Create("Fill", &view.ImageLayoutRect->GetNode());
  Stretched(*fillNode, 0);
  auto& fill = fillNode->AddComponent<platform::Image>();
  fill.RaycastTarget = false;
  fill.PreserveAspect = true;
  fill.SetColor(look.FillColor);
  fill.Type = platform::ImageType::Filled;
  view._fillImage = &fill;
}

}  // namespace Vorlen::Core
