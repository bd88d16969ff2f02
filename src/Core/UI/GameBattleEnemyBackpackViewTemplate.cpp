/*
 * Assembles the enemy backpack overlay as a node tree and returns its component with the scene
 * fields filled. A stretched root carries the component; under it sits a hidden view holding the
 * dimmer, then a panel with the picture, the board and the hint. BuildCell makes one board cell
 * per call, and the builder stores the cells' agents in index order. Callbacks that run after the
 * build hold handles or copies, so they read none of the builder's arguments.
 */
#include "Core/UI/GameBattleEnemyBackpackViewTemplate.h"

#include "Core/Backpack/BackpackSlotAgent.h"
#include "Core/Backpack/BackpackSlotView.h"
#include "Core/Item/VorlenGameItemAgent.h"
#include "Engine/Util/LevelStateView.h"
#include "Engine/Util/ScreenParts.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Vorlen::Core {

using platform::Color;
using platform::Node;
using platform::Vec2;
using Tesk::Engine::PinnedElement;
using Tesk::Engine::StretchedElement;
using namespace RunScreen;

namespace {

constexpr int Columns = 8;
constexpr int Rows = 6;
constexpr Vec2 PanelSize{960, 1060};
constexpr Vec2 PictureSize{240, 240};
constexpr float PictureRow = 0.84f;
constexpr float BoardRow = 0.42f;
constexpr float HintRow = 0.06f;

const Color OpenCellColour = Color::FromRgba8(120, 96, 70);
const Color ClosedCellColour{0.1f, 0.1f, 0.12f, 0.5f};

// One cell of the board, showing its open or closed look by level.
BackpackSlotAgent& BuildCell(Node& board, int index, float cellSize) {
  Node* node = board.CreateChild("Slot" + std::to_string(index));
  auto& rect = platform::RectTransform::Of(*node);
  // Cells run row by row from the board's top-left corner, so y offsets are negative. With a cell
  // size of 100, index 10 is column 2 (10 % 8) and row 1 (10 / 8), and its centre lies at (250,
  // -150).
  rect.SetAnchors({0, 1}, {0, 1});
  // Six units less than the spacing, which leaves a gap between neighbours.
  rect.SetSizeDelta({cellSize - 6, cellSize - 6});
  rect.SetAnchoredPosition({cellSize / 2 + cellSize * static_cast<float>(index % Columns),
                            -cellSize / 2 - cellSize * static_cast<float>(index / Columns)});
  auto& image = node->AddComponent<platform::Image>();
  image.SetSprite(&RoundedPanelSprite());
  image.Type = platform::ImageType::Sliced;
  image.SetColor(ClosedCellColour);

  auto& levels = node->AddComponent<Tesk::Engine::LevelStateView>();
  platform::Handle<platform::Image> picture(&image);
  auto look = [picture](Color colour) {
    return [picture, colour] {
      if (picture) picture->SetColor(colour);
    };
  };
  // Each level's entry is added before At fetches it to bind the colour.
  levels._stateEvent.Add(BackpackSlotView::OpenLevel, {});
  levels._stateEvent.At(BackpackSlotView::OpenLevel).Bind(look(OpenCellColour));
  levels._stateEvent.Add(BackpackSlotView::ClosedLevel, {});
  levels._stateEvent.At(BackpackSlotView::ClosedLevel).Bind(look(ClosedCellColour));

  auto& view = node->AddComponent<BackpackSlotView>();
  view._slotImage = &image;
  view._levelStateView = &levels;
  view.OriginColor = OpenCellColour;
  auto& agent = node->AddComponent<BackpackSlotAgent>();
  agent._slotView = &view;
  agent.LayoutRect = &rect;
  return agent;
}

}  // namespace

GameBattleEnemyBackpackView& BuildEnemyBackpackView(Node& parent, const EnemyBackpackViewParts& parts) {
  Node& root = StretchedElement(parent, "EnemyBackpackView");
  auto& overlay = root.AddComponent<GameBattleEnemyBackpackView>();
  overlay._monsterVisualAsset = parts.MonsterVisuals;
  overlay._variableObject = parts.EnemyBackpackView;
  overlay._showStatusItemViewEvent = parts.ShowItemTooltip;

  Node& view = StretchedElement(root, "View");
  view.SetActive(false);
  overlay._view = &view;
  // The dimmer is the close control: everything above it lets taps through.
  Node& dimmer = StretchedElement(view, "Dimmer");
  auto& dim = dimmer.AddComponent<platform::Image>();
  dim.SetColor(Dim);
  auto& close = dimmer.AddComponent<platform::Button>();
  close.SetTargetGraphic(&dim);
  close.Transition = platform::Selectable::TransitionMode::None;
  platform::Handle<GameBattleEnemyBackpackView> self(&overlay);
  close.OnClick.AddListener([self] {
    if (self) self->HideDisplay();
  });

  Node& panel = PinnedElement(view, "Panel", {0.5f, 0.5f}, PanelSize);
  panel.AddComponent<platform::CanvasGroup>().BlocksRaycasts = false;
  AddPanel(panel, PanelColour);
  overlay._monsterImage = &Tesk::Engine::AddPicture(PinnedElement(panel, "Monster", {0.5f, PictureRow}, PictureSize),
                                                    nullptr, Color::White());

  // The cell size alone sets the board's size, while the panel around it is fixed. The board's
  // centre is 445 units up the panel and the picture's lower edge 770, so a cell above about 108
  // makes the six rows reach into the picture.
  const float cell = parts.ItemLook.CellSize;
  Node& boardNode = PinnedElement(panel, "Board", {0.5f, BoardRow}, {cell * Columns, cell * Rows});
  auto& board = boardNode.AddComponent<BackpackAgent>();
  for (int i = 0; i < Columns * Rows; ++i) board._backpackSlotAgents.push_back(&BuildCell(boardNode, i, cell));
  // Created after the cells, so that the item views lie over them.
  Node& items = StretchedElement(boardNode, "Items");
  board._itemParent = &items;
  // Copied because the board can call the template after `parts` is gone.
  const ItemViewLook look = parts.ItemLook;
  board.gameItemAgentTemplate = [look](Node& itemParent) -> VorlenGameItemAgent* {
    return &BuildItemView<VorlenGameItemAgent>(itemParent, look);
  };
  overlay._backpackAgent = &board;

  AddText(PinnedElement(panel, "Hint", {0.5f, HintRow}, {800, 70}), parts.Hint, 40, LabelColour, false, parts.Texts,
          parts.HintKey);
  return overlay;
}

}  // namespace Vorlen::Core
