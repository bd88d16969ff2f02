#pragma once
// Backpack boards as a scene would hold them: 48 cells of 100 canvas units on the half-scale
// canvas of the board fixture, each with its image, a dark cover shown by its closed look and an
// expansion tick box shown by its expandable look, and an item layer the board fills with real
// item views made from the standard template.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Core/Backpack/BattleBackpackAgent.h"
#include "Core/Backpack/ManageBackpackAgent.h"
#include "Core/ItemViews/ItemViewFixture.h"
#include "Engine/Util/LevelStateView.h"
#include "platform/ui/Toggle.h"

namespace boardviewtest {

using namespace platform;
using Vorlen::Core::BackpackAgent;
using Vorlen::Core::BackpackSlotAgent;
using Vorlen::Core::BackpackSlotView;
using Vorlen::Core::BattleBackpackAgent;
using Vorlen::Core::ManageBackpackAgent;
using Vorlen::GameAssets::VorlenItemDataAsset;

struct Cell {
  BackpackSlotAgent* Agent = nullptr;
  Tesk::Engine::LevelStateView* Levels = nullptr;
  Node* Cover = nullptr;
  Toggle* Tick = nullptr;
};

class BoardViewTest : public itemviewtest::ItemViewTest {
 protected:
  BoardViewTest() {
    // The placement fixture's own board stays out of the way.
    board->GetNode().SetActive(false);
    refreshExpand = Add<Tesk::Tools::GameEvent>("Events/RefreshExpand", R"({"type": "GameEvent"})");
  }

  // A board of kind T, its item views made under its own layer.
  template <class T>
  T& MakeBoard(std::vector<Cell>& cells, const std::string& name = "Board") {
    Node* boardNode = canvasNode->CreateChild(name);
    RectTransform& boardRect = RectTransform::Of(*boardNode);
    boardRect.SetSizeDelta({8 * boardtest::CellUnits, 6 * boardtest::CellUnits});
    boardRect.SetAnchoredPosition({0, -200});
    T& agent = boardNode->AddComponent<T>();
    cells.clear();
    for (int i = 0; i < 48; ++i) {
      Cell cell;
      Instantiate(boardNode, "Slot" + std::to_string(i), [&](Node& node) { cell = BuildCell(node, i); });
      agent._backpackSlotAgents.push_back(cell.Agent);
      cells.push_back(cell);
    }
    Node* items = boardNode->CreateChild("Items");
    RectTransform::Of(*items).SetAnchors({0, 0}, {1, 1});
    RectTransform::Of(*items).SetSizeDelta({0, 0});
    agent._itemParent = items;
    // No run manager here: the run counts as ready unless a test says otherwise.
    agent.RunManagerInitialized = [] { return true; };
    agent.gameItemAgentTemplate = [this](Node& parent) -> Vorlen::VorlenGameItemAgent* {
      auto& view = Vorlen::Core::BuildItemView<Vorlen::VorlenGameItemAgent>(parent, look);
      view.collectionVorlenGameItemAgent = collection;
      ++templatesMade;
      return &view;
    };
    return agent;
  }

  // A backpack of the given layout, not shown by any board yet.
  std::unique_ptr<Vorlen::Core::Backpack> MakeBackpack(const std::vector<std::string>& rows) {
    nlohmann::json file = {{"type", "BackpackDataAsset"}, {"slots", rows}};
    auto* data = Add<Vorlen::GameAssets::BackpackDataAsset>("Backpacks/View" + std::to_string(++layouts), file.dump());
    return data->CreateBackpack();
  }

  // Records an item of `data` on the cells as a finished drop would.
  static const EquipItem& Place(Vorlen::Core::Backpack& bag, const VorlenItemDataAsset* data, int degree,
                                const std::vector<int>& equip, const std::vector<int>& chain = {}) {
    Vorlen::Core::VorlenItem item(data, degree);
    return bag.EquipItemEvent(item, equip, chain);
  }

  static std::vector<Vorlen::VorlenGameItemAgent*> Views(const BackpackAgent& agent) { return agent.ItemViews(); }
  static size_t LiveChildren(const BackpackAgent& agent) {
    size_t live = 0;
    for (size_t i = 0; i < agent._itemParent->ChildCount(); ++i)
      if (!agent._itemParent->GetChild(i)->IsDestroyPending()) ++live;
    return live;
  }

  // Whether every Equip marker of the view sits on the centre of one of the cells.
  bool OnCells(Vorlen::VorlenGameItemAgent& view, const BackpackAgent& agent, const std::vector<int>& cellIndices) {
    for (Vorlen::Core::ItemSlotAgent* marker : Markers(view, ItemSlotType::Equip)) {
      bool on = false;
      for (int index : cellIndices)
        on = on || itemviewtest::Near(marker->LayoutRect()->WorldCenter(),
                                      agent._backpackSlotAgents[static_cast<size_t>(index)]->LayoutRect->Position(), 0.05f);
      if (!on) return false;
    }
    return true;
  }
  static bool Shown(Vorlen::VorlenGameItemAgent& view) {
    if (!view._itemImage->Enabled()) return false;
    for (Vorlen::Core::ItemSlotAgent* marker : Markers(view, ItemSlotType::Equip))
      if (!marker->GetNode().ActiveSelf()) return false;
    return true;
  }

  Tesk::Tools::GameEvent* refreshExpand = nullptr;
  int templatesMade = 0;

 private:
  Cell BuildCell(Node& node, int i) {
    Cell cell;
    RectTransform& rect = RectTransform::Of(node);
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetSizeDelta({boardtest::CellUnits, boardtest::CellUnits});
    rect.SetAnchoredPosition({boardtest::CellUnits / 2 + boardtest::CellUnits * (i % 8),
                              -boardtest::CellUnits / 2 - boardtest::CellUnits * (i / 8)});
    auto& image = node.AddComponent<Image>();
    image.SetColor(Color::FromRgba8(120, 96, 70));
    Node* cover = node.CreateChild("Closed");
    RectTransform::Of(*cover).SetAnchors({0, 0}, {1, 1});
    RectTransform::Of(*cover).SetSizeDelta({-8, -8});
    cover->AddComponent<Image>().SetColor(Color::FromRgba8(30, 30, 34));
    Node* tickNode = node.CreateChild("Expand");
    RectTransform::Of(*tickNode).SetSizeDelta({40, 40});
    tickNode->AddComponent<Image>().SetColor(Color::FromRgba8(90, 200, 90));
    auto& tick = tickNode->AddComponent<Toggle>();

    auto& levels = node.AddComponent<Tesk::Engine::LevelStateView>();
    auto look = [cover, tickNode](bool closed, bool expandable) {
      return [cover, tickNode, closed, expandable] {
        cover->SetActive(closed);
        tickNode->SetActive(expandable);
      };
    };
    levels._stateEvent.Add(0, {});
    levels._stateEvent.At(0).Bind(look(false, false));
    levels._stateEvent.Add(-1, {});
    levels._stateEvent.At(-1).Bind(look(true, false));
    levels._stateEvent.Add(1, {});
    levels._stateEvent.At(1).Bind(look(true, true));
    tickNode->SetActive(false);

    auto& view = node.AddComponent<BackpackSlotView>();
    view._slotImage = &image;
    view._levelStateView = &levels;
    auto& agent = node.AddComponent<BackpackSlotAgent>();
    agent._slotView = &view;
    agent.LayoutRect = &rect;
    agent._expandToggle = &tick;
    agent._refreshExpandBackpackSlots = refreshExpand;
    cell = {&agent, &levels, cover, &tick};
    return cell;
  }

  int layouts = 0;
};

}  // namespace boardviewtest
