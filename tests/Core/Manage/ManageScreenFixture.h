#pragma once
// The manage screen as the game builds it, from its template and the shipped channels, data and
// texts, on a canvas scaled from the 1080 x 1920 reference to the window (540 x 960 unless a
// test asks for another), with the event system and the input queue a player's touches go
// through. The board shows the starting backpack; its open cells are 18-21 and 26-29.
//
// Screen points are world points on this overlay canvas, so a point read off a cell or a marker
// is where a finger goes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Core/Backpack/Backpack.h"
#include "Core/Character/BackpackDataAsset.h"
#include "Core/GameAgent/ManageScreenTemplate.h"
#include "Core/Item/ItemSlotAgent.h"
#include "Core/Item/VorlenItemDataAsset.h"
#include "Core/RunTestSupport.h"
#include "StateChannels/Listener.h"
#include "StateChannels/StoredVariables.h"
#include "Support/ScenePlayer.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/render/HeadlessBackend.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputQueue.h"

namespace managetest {

using namespace platform;
using Vorlen::VorlenGameItemAgent;
using Vorlen::Core::ManageGameItemAgent;
using Vorlen::Core::ManageScreen;
using Vorlen::GameAssets::VorlenItemDataAsset;

// Records every raise of a typed event.
template <class T>
struct Heard {
  std::vector<T> Values;
  void Add(const T& value) { Values.push_back(value); }
};

class ManageScreenTest : public ::testing::Test {
 public:
  explicit ManageScreenTest(Vec2Int window = {540, 960})
      : backend(window), db(runtest::ShippedAssetsRoot()), player(runtime) {
    runtest::RegisterAll();
    KeyValueStore::UseInMemory();
    RenderBackend::SetCurrent(&backend);
    InputQueue::Clear();
    bag = db.Load<Vorlen::GameAssets::BackpackDataAsset>("Backpacks/Default")->CreateBackpack();
  }
  ~ManageScreenTest() override {
    if (drags != nullptr) drags->RemoveListener(Tesk::Tools::Listener<Vec2>::Of<&Heard<Vec2>::Add>(&dragSteps));
    if (drops != nullptr) drops->RemoveListener(Tesk::Tools::Listener<Vec2>::Of<&Heard<Vec2>::Add>(&dropPoints));
    if (taps != nullptr) taps->RemoveListener(Tesk::Tools::Listener<Vec2>::Of<&Heard<Vec2>::Add>(&tapPoints));
    RenderBackend::SetCurrent(nullptr);
  }

  // The screen with the starting backpack, shown once the board has built its item views.
  void Build(const std::string& language = "eng") {
    db.Load<Tesk::Tools::StoredVariableString>("Channels/GameLanguage")->SetValue(language);
    Node::Create("EventSystem")->AddComponent<EventSystem>();
    canvasNode = Node::Create("Canvas");
    RectTransform::Of(*canvasNode);
    canvasNode->AddComponent<Canvas>();
    canvasNode->AddComponent<CanvasScaler>();

    Vorlen::Core::ManageScreenParts parts;
    parts.Channels = Vorlen::Core::LoadManageScreenChannels(db);
    parts.GameData = db.Load<Vorlen::GameAssets::VorlenDataAsset>("Data/GameData");
    parts.Texts = db.Load<Vorlen::GameAssets::VorlenLocalizationTableAsset>("Localization/LocalizationTable");
    parts.RunReady = [] { return true; };
    parts.PlayerBackpack = [this] { return static_cast<const Vorlen::Core::Backpack*>(bag.get()); };
    channels = parts.Channels;
    screen = Vorlen::Core::BuildManageScreen(*canvasNode, parts);

    drags = channels.DragItem;
    drops = channels.DropItem;
    taps = channels.TapItem;
    drags->AddListener(Tesk::Tools::Listener<Vec2>::Of<&Heard<Vec2>::Add>(&dragSteps));
    drops->AddListener(Tesk::Tools::Listener<Vec2>::Of<&Heard<Vec2>::Add>(&dropPoints));
    taps->AddListener(Tesk::Tools::Listener<Vec2>::Of<&Heard<Vec2>::Add>(&tapPoints));
    runtime.Step();
    ShowBackpack();
  }

  // The backpack shown by the board; items recorded on it beforehand get their views.
  void ShowBackpack() {
    screen.Board->SetBackpack(bag.get());
    ASSERT_TRUE(player.WaitUntil("the board to be built", [&] { return screen.Board->Initialized(); }, 30));
  }

  const VorlenItemDataAsset* Data(const std::string& name) { return db.Load<VorlenItemDataAsset>("Items/" + name); }

  // Records an item on the starting backpack (before the board shows it).
  void Place(const std::string& name, int degree, const std::vector<int>& cells) {
    Vorlen::Core::VorlenItem item(Data(name), degree);
    bag->EquipItemEvent(item, cells, {});
  }

  // A new item in storage, as a purchase makes one, moved to a point of the storage area.
  ManageGameItemAgent& Stored(const std::string& name, Vec2 at) { return Stored(Data(name), at); }
  ManageGameItemAgent& Stored(const VorlenItemDataAsset* data, Vec2 at) {
    auto* view = dynamic_cast<ManageGameItemAgent*>(screen.Agent->CreateItem(data));
    EXPECT_NE(view, nullptr);
    view->LayoutRect()->SetPosition(at);
    runtime.Step();
    return *view;
  }
  // The view of an item recorded on the backpack, by definition.
  ManageGameItemAgent& OnBoard(const std::string& name) {
    for (VorlenGameItemAgent* view : screen.Board->ItemViews())
      if (view->ItemData() == Data(name)) return *dynamic_cast<ManageGameItemAgent*>(view);
    ADD_FAILURE() << "no view of " << name << " on the board";
    return *dynamic_cast<ManageGameItemAgent*>(screen.Board->ItemViews().front());
  }

  Vec2 CellCentre(int index) const { return screen.Board->_backpackSlotAgents[static_cast<size_t>(index)]->LayoutRect->Position(); }
  // The centre of the view's n-th Equip marker (shape order): a point on the item in the
  // backpack and in storage alike.
  static Vec2 Marker(ManageGameItemAgent& view, int n = 0) {
    return view.GetItemSlotAgents(ItemSlotType::Equip)[static_cast<size_t>(n)]->LayoutRect()->WorldCenter();
  }
  static Vec2 CentreOf(const Node& node) { return testsupport::ScenePlayer::CenterOf(node); }
  Vec2 SellCentre() const { return CentreOf(screen.SellZone->GetNode()); }
  Vec2 RotateCentre() const { return CentreOf(screen.RotationZone->GetNode()); }
  Vec2 StorageCentre() const { return CentreOf(*screen.StorageArea); }
  // Above the board, below no zone.
  Vec2 OffEveryZone() const { return CentreOf(screen.Board->GetNode()) + Vec2{0, CellPixels() * 4.5f}; }
  float CellPixels() const { return screen.Board->_backpackSlotAgents[0]->LayoutRect->WorldBounds().size().x; }

  bool InBackpack(const VorlenGameItemAgent& view) const {
    return view.Item() != nullptr && bag->FindEquipItem(view.Item()->EntityId) != nullptr;
  }
  std::vector<int> CellsOf(const VorlenGameItemAgent& view) const {
    const EquipItem* placed = view.Item() != nullptr ? bag->FindEquipItem(view.Item()->EntityId) : nullptr;
    return placed != nullptr ? placed->BackpackEquipIndices() : std::vector<int>{};
  }
  int Coins() const { return channels.Coin->Value(); }
  int ShownCoins() const { return channels.DisplayCoin->Value(); }
  VorlenGameItemAgent* Selected() const { return channels.SelectedItem->Value().Get(); }
  bool Dragging() const { return channels.IsItemDragging->Value(); }

  // The live manage-screen views, each checked to lie in exactly one place: in the backpack
  // model and on the backpack layer, or out of it, in storage and under the storage area; and
  // every placed item drawn by exactly one view.
  std::vector<ManageGameItemAgent*> ExpectEveryItemInOnePlace() {
    std::vector<ManageGameItemAgent*> live;
    for (const auto& handle : channels.ManageItemViews->List()) {
      auto* view = dynamic_cast<ManageGameItemAgent*>(handle.Get());
      if (view == nullptr || !view->GetNode().ActiveInHierarchy()) continue;
      live.push_back(view);
      const bool placed = InBackpack(*view);
      const std::string name = view->ItemData() != nullptr ? view->ItemData()->Id : "?";
      if (placed) {
        EXPECT_EQ(view->GetNode().Parent(), screen.BackpackItems) << name << " is in the backpack but not on its layer";
        EXPECT_NE(view->Placement(), ItemPlacement::Storage) << name;
      } else {
        EXPECT_EQ(view->Placement(), ItemPlacement::Storage) << name << " is in neither the backpack nor storage";
        EXPECT_EQ(view->GetNode().Parent(), screen.StorageArea) << name;
        if (checkStorageBounds) {
          // Measured on its Equip cells: the picture swells for a moment when it is touched.
          const Rect area = RectTransform::Of(*screen.StorageArea).WorldBounds();
          const float e = 0.05f;
          for (Vorlen::Core::ItemSlotAgent* cell : view->GetItemSlotAgents(ItemSlotType::Equip)) {
            const Rect box = cell->LayoutRect()->WorldBounds();
            EXPECT_TRUE(box.xMin() >= area.xMin() - e && box.xMax() <= area.xMax() + e && box.yMin() >= area.yMin() - e &&
                        box.yMax() <= area.yMax() + e)
                << name << " lies in storage outside the storage area";
          }
        }
      }
    }
    for (const auto& item : bag->EquipItems()) {
      int views = 0;
      for (ManageGameItemAgent* view : live) views += view->Item()->EntityId == item->EntityId ? 1 : 0;
      EXPECT_EQ(views, 1) << item->ItemData->Id << " has " << views << " views";
    }
    return live;
  }

  // The assets and the backpack outlive the scene, which goes with the runtime.
  HeadlessBackend backend;
  AssetDatabase db;
  std::unique_ptr<Vorlen::Core::Backpack> bag;
  Runtime runtime;
  testsupport::ScenePlayer player;
  Node* canvasNode = nullptr;
  Vorlen::Core::ManageScreenChannels channels;
  ManageScreen screen;
  Heard<Vec2> dragSteps, dropPoints, tapPoints;
  // Items in storage are drawn inside the storage area (tests that move one elsewhere on
  // purpose turn this off).
  bool checkStorageBounds = true;

 private:
  Tesk::Tools::GameEventVector2* drags = nullptr;
  Tesk::Tools::GameEventVector2* drops = nullptr;
  Tesk::Tools::GameEventVector2* taps = nullptr;
};

}  // namespace managetest
