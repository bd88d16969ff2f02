#pragma once
// A backpack board on a real canvas, as a player sees it: a 540 x 960 screen, the canvas at half
// scale, 48 cells of 100 x 100 canvas units (50 pixels) laid out 8 x 6, and item views whose cell
// markers are laid out from the item's unturned shape under a child turned by the item's
// rotation, the way the in-run item view draws an item. Screen points are world points on this
// overlay canvas.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Core/Backpack/Backpack.h"
#include "Core/Backpack/IBackpackItemView.h"
#include "Core/Backpack/ManageBackpackAgent.h"
#include "Core/Character/BackpackDataAsset.h"
#include "Core/Item/VorlenItemDataAsset.h"
#include "Core/RunTestSupport.h"
#include "Global/Vorlen.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/render/HeadlessBackend.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace boardtest {

using namespace platform;
using Vorlen::Core::IBackpackItemView;
using Vorlen::Core::ItemCellMarker;
using Vorlen::GameAssets::VorlenItemDataAsset;

inline constexpr float CellUnits = 100;

// An item view built the way the game draws one: markers in unturned shape order under a child
// turned by the item's degree.
class TestItemView : public Component, public IBackpackItemView {
 public:
  Vorlen::Core::VorlenItem Item;
  Node* Rotator = nullptr;
  struct Marker {
    ItemSlotType Type;
    RectTransform* Rect;
    bool Lit = false;
  };
  std::vector<Marker> Markers;
  int StorageMoves = 0;
  int ChainedFeedbacks = 0;

  void Build(const VorlenItemDataAsset* data, int degree) {
    Item.SetItemData(data);
    Item.SetDegree(degree);
    RectTransform::Of(GetNode()).SetSizeDelta({CellUnits * data->Cols, CellUnits * data->Rows});
    Rotator = GetNode().CreateChild("Rotator");
    RectTransform::Of(*Rotator).SetSizeDelta({0, 0});
    for (int i = 0; i < static_cast<int>(data->Slots().size()); ++i) {
      const int col = i % data->Cols;
      const int row = i / data->Cols;
      Node* cell = Rotator->CreateChild(std::to_string(i));
      RectTransform& rect = RectTransform::Of(*cell);
      rect.SetSizeDelta({CellUnits, CellUnits});
      rect.SetAnchoredPosition({(col - (data->Cols - 1) / 2.f) * CellUnits, ((data->Rows - 1) / 2.f - row) * CellUnits});
      const ItemSlotType type = data->GetSlotType(i);
      // Only Equip markers take touches, as on an item lying in the backpack.
      cell->AddComponent<Image>().RaycastTarget = type == ItemSlotType::Equip;
      Markers.push_back({type, &rect});
    }
    Turn(degree);
  }
  void Turn(int degree) {
    Item.SetDegree(degree);
    Rotator->SetLocalRotation(static_cast<float>(degree));
  }
  void LightChainMarkers(bool lit) {
    for (Marker& m : Markers)
      if (m.Type == ItemSlotType::Chain) m.Lit = lit;
  }

  // The Equip marker a player calls the item's top-left cell.
  Vec2 TopLeftEquipCentre() const {
    Vec2 best{0, 0};
    bool found = false;
    for (const Marker& m : Markers) {
      if (m.Type != ItemSlotType::Equip) continue;
      const Vec2 p = m.Rect->Position();
      if (!found || p.y > best.y + 1 || (std::abs(p.y - best.y) <= 1 && p.x < best.x - 1)) best = p;
      found = true;
    }
    return best;
  }
  std::vector<Vec2> EquipCentres() const {
    std::vector<Vec2> centres;
    for (const Marker& m : Markers)
      if (m.Type == ItemSlotType::Equip) centres.push_back(m.Rect->Position());
    return centres;
  }
  void MoveBy(Vec2 delta) {
    RectTransform& rect = RectTransform::Of(GetNode());
    rect.SetPosition(rect.Position() + delta);
  }

  Vorlen::Core::VorlenItem& ViewItem() override { return Item; }
  void GetCellMarkers(ItemSlotType slotType, std::vector<ItemCellMarker>& out) override {
    for (const Marker& m : Markers)
      if (m.Type == slotType) out.push_back({m.Rect, m.Lit});
  }
  Node& ViewNode() override { return GetNode(); }
  bool IsInPoint(Vec2 point) override {
    for (const Marker& m : Markers)
      if (m.Type == ItemSlotType::Equip && Vorlen::IsInsidePoint(*m.Rect, point)) return true;
    return false;
  }
  void MoveToStorage() override { ++StorageMoves; }
  void ShowChainedFeedback() override { ++ChainedFeedbacks; }
};

class BoardTest : public runtest::MemoryAssetsTest {
 protected:
  BoardTest() : backend({540, 960}) {
    RenderBackend::SetCurrent(&backend);
    canvasNode = Node::Create("Canvas");
    RectTransform::Of(*canvasNode);
    canvasNode->AddComponent<Canvas>().SetScaleFactor(0.5f);

    Node* boardNode = canvasNode->CreateChild("Board");
    RectTransform& boardRect = RectTransform::Of(*boardNode);
    boardRect.SetSizeDelta({8 * CellUnits, 6 * CellUnits});
    boardRect.SetAnchoredPosition({0, -200});
    board = &boardNode->AddComponent<Vorlen::Core::ManageBackpackAgent>();
    for (int i = 0; i < 48; ++i) {
      Node* cell = boardNode->CreateChild("Slot" + std::to_string(i));
      RectTransform& rect = RectTransform::Of(*cell);
      rect.SetAnchors({0, 1}, {0, 1});
      rect.SetSizeDelta({CellUnits, CellUnits});
      rect.SetAnchoredPosition({CellUnits / 2 + CellUnits * (i % 8), -CellUnits / 2 - CellUnits * (i / 8)});
      auto& view = cell->AddComponent<Vorlen::Core::BackpackSlotView>();
      view._slotImage = &cell->AddComponent<Image>();
      auto& slot = cell->AddComponent<Vorlen::Core::BackpackSlotAgent>();
      slot._slotView = &view;
      slot.LayoutRect = &rect;
      board->_backpackSlotAgents.push_back(&slot);
    }
    itemLayer = canvasNode->CreateChild("Items");
    RectTransform::Of(*itemLayer).SetAnchors({0, 0}, {1, 1});
    RectTransform::Of(*itemLayer).SetSizeDelta({0, 0});
    board->collectionVorlenGameItemAgent = [this](std::vector<IBackpackItemView*>& out) {
      for (TestItemView* view : views) out.push_back(view);
    };
    runtime.Step();
  }
  ~BoardTest() override { RenderBackend::SetCurrent(nullptr); }

  // The backpack shown, built from a layout drawn as in a file.
  void UseLayout(const std::vector<std::string>& rows) {
    nlohmann::json file = {{"type", "BackpackDataAsset"}, {"slots", rows}};
    layout = Add<Vorlen::GameAssets::BackpackDataAsset>("Backpacks/Test" + std::to_string(++_layouts), file.dump());
    backpack = layout->CreateBackpack();
    board->Backpack = backpack.get();
    board->BindBackpackSlots();
  }

  const VorlenItemDataAsset* Item(const std::string& name, int cols, int rows, const std::vector<std::string>& slots) {
    nlohmann::json file = {{"type", "VorlenItemDataAsset"}, {"id", name}, {"name", "n"},
                           {"cols", cols},                  {"rows", rows}, {"slots", slots}};
    return Add<VorlenItemDataAsset>("Items/" + name, file.dump());
  }

  TestItemView& MakeView(const VorlenItemDataAsset* data, int degree) {
    Node* node = itemLayer->CreateChild("Item" + std::to_string(views.size()));
    RectTransform::Of(*node).SetAnchoredPosition({0, 300});
    auto& view = node->AddComponent<TestItemView>();
    view.Build(data, degree);
    views.push_back(&view);
    return view;
  }

  Vec2 CellCentre(int index) const { return board->_backpackSlotAgents[static_cast<size_t>(index)]->LayoutRect->Position(); }
  // Screen pixels per cell.
  float CellPixels() const { return CellUnits * 0.5f; }

  // Moves the view so that its top-left Equip marker lies over `cell`, off its centre by `jitter`
  // (in pixels), as a finger lets go of it.
  void HoldOver(TestItemView& view, int cell, Vec2 jitter = {0, 0}) {
    view.MoveBy(CellCentre(cell) + jitter - view.TopLeftEquipCentre());
  }

  HeadlessBackend backend;
  Runtime runtime;
  Node* canvasNode = nullptr;
  Node* itemLayer = nullptr;
  Vorlen::Core::ManageBackpackAgent* board = nullptr;
  Vorlen::GameAssets::BackpackDataAsset* layout = nullptr;
  std::unique_ptr<Vorlen::Core::Backpack> backpack;
  std::vector<TestItemView*> views;

 private:
  int _layouts = 0;
};

}  // namespace boardtest
