/*
 * Builds the board's cells and item layer in code and leaves the finished pieces in the agent's
 * public fields. The board node is sized to the grid, then one node per index gets its tile,
 * cover, tick box, view and slot agent. A cell's look follows its level: callbacks bound here
 * switch the cover, and the tick box binds its own to the same levels.
 */
#include "Core/Backpack/BackpackBoardTemplate.h"

#include <string>

#include "Core/Backpack/BackpackExpandTemplate.h"
#include "Core/Backpack/BackpackSlotAgent.h"
#include "Core/Backpack/BackpackSlotView.h"
#include "Engine/Util/LevelStateView.h"
#include "Global/Vorlen.h"
#include "platform/core/World.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

namespace Vorlen::Core {

namespace {

// The part of a cell its tile leaves free all round, and the tick box's share of a cell.
constexpr float TileInset = 4;
constexpr float TickShare = 0.47f;

// Made on first use and kept for the program's life, since the images hold a pointer to it. The
// border of 14 is wider than the corner radius of 10, so slicing leaves the round corners
// unstretched.
const platform::Sprite& TileSprite() {
  static const platform::Sprite sprite = [] {
    platform::Sprite s;
    s.Name = "BoardCell";
    s.Kind = platform::SpriteKind::Panel;
    s.Shape = platform::SpriteShape::Rounded;
    s.PixelSize = {64, 64};
    s.CornerRadius = 10;
    s.BorderLeft = s.BorderBottom = s.BorderRight = s.BorderTop = 14;
    return s;
  }();
  return sprite;
}

// A negative size delta shrinks the rect against the parent it stretches with: an inset of 4 gives
// -8, so a 120 unit cell holds a 112 unit tile.
platform::RectTransform& Stretched(platform::Node& node, float inset) {
  auto& rect = platform::RectTransform::Of(node);
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({-2 * inset, -2 * inset});
  rect.SetAnchoredPosition({0, 0});
  return rect;
}

platform::Image& Tile(platform::Node& node, platform::Color colour) {
  auto& image = node.AddComponent<platform::Image>();
  image.SetSprite(&TileSprite());
  image.Type = platform::ImageType::Sliced;
  image.SetColor(colour);
  image.RaycastTarget = false;
  return image;
}

BackpackSlotAgent& BuildCell(platform::Node& board, int index, const BackpackBoardLook& look) {
  const int cols = MaxBackpackSize.Cols;
  platform::Node* node = board.CreateChild("Slot" + std::to_string(index));
  auto& rect = platform::RectTransform::Of(*node);
  rect.SetAnchors({0, 1}, {0, 1});
  rect.SetSizeDelta({look.CellSize, look.CellSize});
  // Measured from the board's top-left corner with y growing upwards, hence the minus for rows.
  // With 8 columns of 120 units, index 10 is column 2, row 1, and its centre lies at (300, -180).
  rect.SetAnchoredPosition({look.CellSize * (static_cast<float>(index % cols) + 0.5f), -look.CellSize * (static_cast<float>(index / cols) + 0.5f)});

  platform::Node* tileNode = node->CreateChild("Tile");
  Stretched(*tileNode, TileInset);
  auto& tile = Tile(*tileNode, look.OpenColor);

  platform::Node* cover = node->CreateChild("Closed");
  Stretched(*cover, TileInset);
  Tile(*cover, look.ClosedColor);

  // The closed look covers the cell; the expandable look keeps the cover and shows the tick box.
  auto& levels = node->AddComponent<Tesk::Engine::LevelStateView>();
  // The levels are added before the tick box is built, because that step adds a level just where
  // it is missing and otherwise binds to the entry it finds.
  levels._stateEvent.Add(BackpackSlotView::OpenLevel, {});
  levels._stateEvent.At(BackpackSlotView::OpenLevel).Bind(cover, &platform::Node::SetActive, false);
  levels._stateEvent.Add(BackpackSlotView::ClosedLevel, {});
  levels._stateEvent.At(BackpackSlotView::ClosedLevel).Bind(cover, &platform::Node::SetActive, true);
  levels._stateEvent.Add(BackpackSlotView::ExpandLevel, {});
  levels._stateEvent.At(BackpackSlotView::ExpandLevel).Bind(cover, &platform::Node::SetActive, true);
  ExpandTickBoxLook tickLook;
  tickLook.CellSize = look.CellSize;
  tickLook.BoxSize = look.CellSize * TickShare;
  platform::Toggle& tick = BuildExpandTickBox(*node, levels, tickLook);

  auto& view = node->AddComponent<BackpackSlotView>();
  view._slotImage = &tile;
  view._levelStateView = &levels;
  auto& agent = node->AddComponent<BackpackSlotAgent>();
  agent._slotView = &view;
  agent.LayoutRect = &rect;
  agent._expandToggle = &tick;
  agent._refreshExpandBackpackSlots = look.RefreshExpandSlot;
  return agent;
}

}  // namespace

void BuildBackpackBoardParts(platform::Node& node, BackpackAgent& agent, const BackpackBoardLook& look) {
  // The cells wake once they are wired.
  platform::ActivationBatch batch;
  // A parent passed in should hold nothing but item views, as the board destroys its children on a
  // rebuild.
  agent._itemParent = look.ItemParent;
  auto& rect = platform::RectTransform::Of(node);
  rect.SetSizeDelta({look.CellSize * MaxBackpackSize.Cols, look.CellSize * MaxBackpackSize.Rows});
  rect.SetAnchoredPosition(look.Offset);
  agent._backpackSlotAgents.clear();
  for (int i = 0; i < MaxBackpackSize.Cols * MaxBackpackSize.Rows; ++i) agent._backpackSlotAgents.push_back(&BuildCell(node, i, look));
  if (agent._itemParent == nullptr) {
    platform::Node* items = node.CreateChild("Items");
    Stretched(*items, 0);
    agent._itemParent = items;
  }
}

}  // namespace Vorlen::Core
