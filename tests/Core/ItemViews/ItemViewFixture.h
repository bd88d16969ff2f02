#pragma once
// Real item views on the backpack board's canvas (540 x 960 screen, canvas at half scale, cells
// of 100 canvas units = 50 pixels), built with the standard look and bound to items the fixture
// owns. Screen points are world points on this overlay canvas.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Core/Backpack/BackpackBoardFixture.h"
#include "Core/Item/ItemViewTemplate.h"
#include "Core/Item/VorlenGameItemAgent.h"
#include "CustomSO/Variable/CollectionVorlenGameItemAgent.h"

namespace itemviewtest {

using namespace platform;
using Vorlen::VorlenGameItemAgent;
using Vorlen::VorlenItemAgent;
using Vorlen::Core::ItemSlotAgent;
using Vorlen::GameAssets::VorlenItemDataAsset;

inline bool Near(Vec2 a, Vec2 b, float tolerance = 0.01f) {
  return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance;
}

class ItemViewTest : public boardtest::BoardTest {
 protected:
  ItemViewTest() {
    collection = Add<Vorlen::GameAssets::CollectionVorlenGameItemAgent>("Collections/ItemViews",
                                                                        R"({"type": "CollectionVorlenGameItemAgent"})");
    look.CellSize = boardtest::CellUnits;
  }

  // A definition with a shape and any further fields of the item file.
  const VorlenItemDataAsset* Def(const std::string& name, int cols, int rows, const std::vector<std::string>& slots,
                                 nlohmann::json extra = nlohmann::json::object()) {
    nlohmann::json file = {{"type", "VorlenItemDataAsset"}, {"id", name}, {"name", "n"},
                           {"cols", cols},                  {"rows", rows}, {"slots", slots}};
    file.update(extra);
    return Add<VorlenItemDataAsset>("Items/" + name, file.dump());
  }

  // A view of a new item of `data`, its origin at `anchored` canvas units from the screen
  // centre, listed in the collection.
  template <class T = VorlenGameItemAgent>
  T& View(const VorlenItemDataAsset* data, int degree, Vec2 anchored = {0, 0}) {
    items.push_back(std::make_unique<Vorlen::Core::VorlenItem>(data, degree));
    T& view = Vorlen::Core::BuildItemView<T>(*itemLayer, look, "Item" + std::to_string(items.size()));
    view.collectionVorlenGameItemAgent = collection;
    view._layoutRect->SetAnchoredPosition(anchored);
    view.Initialize(*items.back());
    if (collection->IndexOf(Handle<VorlenGameItemAgent>(&view)) < 0) collection->Add(Handle<VorlenGameItemAgent>(&view));
    return view;
  }


 public:
  static std::vector<ItemSlotAgent*> Markers(VorlenItemAgent& view, ItemSlotType type) {
    const auto& list = view.GetItemSlotAgents(type);
    return {list.begin(), list.end()};
  }
  static std::vector<bool> Lit(VorlenItemAgent& view) {
    std::vector<bool> lit;
    for (ItemSlotAgent* marker : Markers(view, ItemSlotType::Chain)) lit.push_back(marker->IsLightUp());
    return lit;
  }

 protected:

  Vorlen::Core::ItemViewLook look;
  Vorlen::GameAssets::CollectionVorlenGameItemAgent* collection = nullptr;
  std::vector<std::unique_ptr<Vorlen::Core::VorlenItem>> items;
};

}  // namespace itemviewtest
