// The fit test a drag makes every frame, against every anchor cell of the 8 x 6 grid: one sweep
// is 48 drag steps, where a drag makes one per frame. Reports the time per full sweep; a frame at
// 60 Hz has 16.7 ms.
//
//   BM_DragSweepOnScreen      a whole drag step: the view moves to the next cell, the board's
//                             cells are reset to their colours, and the Active cells under the
//                             view's Equip markers are found against the 48 cell rectangles and
//                             tinted green or red
//   BM_FitSweepOnScreen       the fit test alone: find and tint the cells under the markers
//   BM_FitSweepOnCellNumbers  what data checks use: the shape landed on the grid by index
//                             arithmetic and its cells tested
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Core/Backpack/Backpack.h"
#include "Core/Backpack/BackpackShape.h"
#include "Core/Backpack/IBackpackItemView.h"
#include "Core/Backpack/ManageBackpackAgent.h"
#include "Core/Item/VorlenItemDataAsset.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/render/HeadlessBackend.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace platform;

namespace {

constexpr float CellUnits = 100;

// A 2 x 2 item with one chain cell, its markers laid out under a turned child like an item view.
std::unique_ptr<Vorlen::GameAssets::VorlenItemDataAsset> MakeFang() {
  auto item = std::make_unique<Vorlen::GameAssets::VorlenItemDataAsset>();
  item->SetShape(2, 2, {Vorlen::Core::ItemSlot(ItemSlotType::Equip), Vorlen::Core::ItemSlot(ItemSlotType::Chain),
                        Vorlen::Core::ItemSlot(ItemSlotType::Equip), Vorlen::Core::ItemSlot(ItemSlotType::Equip)});
  return item;
}

class BenchItemView : public Component, public Vorlen::Core::IBackpackItemView {
 public:
  Vorlen::Core::VorlenItem Item;
  std::vector<std::pair<ItemSlotType, RectTransform*>> Markers;

  void Build(const Vorlen::GameAssets::VorlenItemDataAsset* data, int degree) {
    Item.SetItemData(data);
    Item.SetDegree(degree);
    Node* rotator = GetNode().CreateChild("Rotator");
    RectTransform::Of(*rotator).SetSizeDelta({0, 0});
    rotator->SetLocalRotation(static_cast<float>(degree));
    for (int i = 0; i < static_cast<int>(data->Slots().size()); ++i) {
      Node* cell = rotator->CreateChild("Cell");
      RectTransform& rect = RectTransform::Of(*cell);
      rect.SetSizeDelta({CellUnits, CellUnits});
      rect.SetAnchoredPosition({(i % data->Cols - (data->Cols - 1) / 2.f) * CellUnits, ((data->Rows - 1) / 2.f - i / data->Cols) * CellUnits});
      Markers.emplace_back(data->GetSlotType(i), &rect);
    }
  }
  Vec2 FirstEquipCentre() const {
    for (const auto& [type, rect] : Markers)
      if (type == ItemSlotType::Equip) return rect->Position();
    return {};
  }

  Vorlen::Core::VorlenItem& ViewItem() override { return Item; }
  void GetCellMarkers(ItemSlotType slotType, std::vector<Vorlen::Core::ItemCellMarker>& out) override {
    for (const auto& [type, rect] : Markers)
      if (type == slotType) out.push_back({rect, false});
  }
  Node& ViewNode() override { return GetNode(); }
  bool IsInPoint(Vec2) override { return false; }
  void MoveToStorage() override {}
  void ShowChainedFeedback() override {}
};

std::vector<BackpackSlotStatus> StartingLayout() {
  std::vector<BackpackSlotStatus> statuses(48, BackpackSlotStatus::Disabled);
  for (int i = 16; i < 40; ++i) statuses[static_cast<size_t>(i)] = BackpackSlotStatus::InActive;
  for (int i : {18, 19, 20, 21, 26, 27, 28, 29}) statuses[static_cast<size_t>(i)] = BackpackSlotStatus::Active;
  return statuses;
}

// Builds the board and turned 2 x 2 items on a half-scale canvas, then runs one sweep per
// iteration. A drag sweep moves one view from anchor to anchor and resets the cells' colours
// before each test, as a drag step does; a fit sweep tests 48 views already lying one on each
// anchor, which is the fit test alone.
void SweepOnScreen(benchmark::State& state, bool dragStep) {
  HeadlessBackend backend({540, 960});
  RenderBackend::SetCurrent(&backend);
  {
    Runtime runtime;
    Node* canvas = Node::Create("Canvas");
    RectTransform::Of(*canvas);
    canvas->AddComponent<Canvas>().SetScaleFactor(0.5f);
    Node* boardNode = canvas->CreateChild("Board");
    RectTransform::Of(*boardNode).SetSizeDelta({8 * CellUnits, 6 * CellUnits});
    auto& board = boardNode->AddComponent<Vorlen::Core::ManageBackpackAgent>();
    for (int i = 0; i < 48; ++i) {
      Node* cell = boardNode->CreateChild("Slot");
      RectTransform& rect = RectTransform::Of(*cell);
      rect.SetAnchors({0, 1}, {0, 1});
      rect.SetSizeDelta({CellUnits, CellUnits});
      rect.SetAnchoredPosition({CellUnits / 2 + CellUnits * (i % 8), -CellUnits / 2 - CellUnits * (i / 8)});
      auto& view = cell->AddComponent<Vorlen::Core::BackpackSlotView>();
      view._slotImage = &cell->AddComponent<Image>();
      auto& slot = cell->AddComponent<Vorlen::Core::BackpackSlotAgent>();
      slot._slotView = &view;
      slot.LayoutRect = &rect;
      board._backpackSlotAgents.push_back(&slot);
    }
    Vorlen::Core::Backpack backpack(StartingLayout());
    board.Backpack = &backpack;
    board.BindBackpackSlots();
    auto fang = MakeFang();

    // Held a little off each cell's centre, as a finger holds an item.
    std::vector<Vec2> targets;
    for (int i = 0; i < 48; ++i) targets.push_back(board._backpackSlotAgents[static_cast<size_t>(i)]->LayoutRect->Position() + Vec2{7, -5});
    std::vector<BenchItemView*> views;
    for (size_t i = 0; i < (dragStep ? 1u : targets.size()); ++i) {
      Node* itemNode = canvas->CreateChild("Item");
      RectTransform::Of(*itemNode);
      auto& item = itemNode->AddComponent<BenchItemView>();
      item.Build(fang.get(), 90);
      RectTransform::Of(*itemNode).SetPosition(RectTransform::Of(*itemNode).Position() + targets[i] - item.FirstEquipCentre());
      views.push_back(&item);
    }
    runtime.Step();

    if (dragStep) {
      BenchItemView& item = *views.front();
      RectTransform& itemRect = RectTransform::Of(item.GetNode());
      for (auto _ : state) {
        for (Vec2 target : targets) {
          itemRect.SetPosition(itemRect.Position() + target - item.FirstEquipCentre());
          board.ResetDisplaySlotColor();
          board.DisplayValidateSlot(item);
        }
        benchmark::ClobberMemory();
      }
    } else {
      for (auto _ : state) {
        for (BenchItemView* item : views) board.DisplayValidateSlot(*item);
        benchmark::ClobberMemory();
      }
    }
  }
  RenderBackend::SetCurrent(nullptr);
  state.SetLabel("48 anchors per iteration");
}

void BM_DragSweepOnScreen(benchmark::State& state) { SweepOnScreen(state, true); }
BENCHMARK(BM_DragSweepOnScreen)->Unit(benchmark::kMicrosecond);

void BM_FitSweepOnScreen(benchmark::State& state) { SweepOnScreen(state, false); }
BENCHMARK(BM_FitSweepOnScreen)->Unit(benchmark::kMicrosecond);

void BM_FitSweepOnCellNumbers(benchmark::State& state) {
  Vorlen::Core::Backpack backpack(StartingLayout());
  auto fang = MakeFang();
  int fits = 0;
  for (auto _ : state) {
    for (int anchor = 0; anchor < 48; ++anchor) fits += Vorlen::Core::FitsFreeAt(backpack, *fang, 90, anchor);
    benchmark::DoNotOptimize(fits);
  }
  state.SetLabel("48 anchors per iteration");
}
BENCHMARK(BM_FitSweepOnCellNumbers)->Unit(benchmark::kMicrosecond);

}  // namespace
