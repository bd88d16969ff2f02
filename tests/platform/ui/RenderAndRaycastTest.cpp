// The render walk (order, group opacity, clipping, layers) and raycasts, which walk the same
// tree: top-most first, through canvas groups, masks and inactive nodes.
#include <cmath>

#include "UITestSupport.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/UIRenderer.h"

namespace uitest {
namespace {

class WalkTest : public UITest {
 protected:
  // An image whose red channel carries its id, so draw calls and hits can be told apart.
  Image& Tile(Node* parent, int id, Vec2 position, Vec2 size) {
    RectTransform& r = At(parent, "tile" + std::to_string(id), position, size);
    auto& image = r.GetNode().AddComponent<Image>();
    image.SetColor({id / 100.f, 0, 0, 1});
    return image;
  }
  static int IdOf(Color c) { return static_cast<int>(std::lround(c.r * 100)); }

  std::vector<int> DrawnIds() {
    backend.Calls.clear();
    UIRenderer::RenderFrame(backend);
    std::vector<int> ids;
    for (auto& call : backend.Calls) ids.push_back(IdOf(call.Tint));
    return ids;
  }
  const RecordingBackend::Call* DrawOf(int id) const {
    for (auto& call : backend.Calls)
      if (IdOf(call.Tint) == id) return &call;
    return nullptr;
  }
  std::vector<int> HitIds(Vec2 p) {
    std::vector<RaycastResult> results;
    EventSystem::RaycastAllAt(p, results);
    std::vector<int> ids;
    for (auto& r : results) ids.push_back(IdOf(r.HitGraphic->GetColor()));
    return ids;
  }
};

TEST_F(WalkTest, ChildrenDrawOverParentsAndLaterSiblingsOverEarlierOnes) {
  Node* canvas = MakeCanvas();
  Image& a = Tile(canvas, 1, {0, 0}, {500, 500});
  Tile(&a.GetNode(), 2, {0, 0}, {100, 100});
  Image& a2 = Tile(&a.GetNode(), 3, {50, 50}, {100, 100});
  Tile(&a2.GetNode(), 4, {0, 0}, {10, 10});
  Tile(canvas, 5, {400, 400}, {500, 500});
  EXPECT_EQ(DrawnIds(), (std::vector<int>{1, 2, 3, 4, 5}));
  // Hits come in the opposite order, top-most first, only where the point lies.
  EXPECT_EQ(HitIds({55, 55}), (std::vector<int>{4, 3, 2, 1}));
  EXPECT_EQ(HitIds({450, 450}), (std::vector<int>{5, 1}));

  a2.GetNode().SetSiblingIndex(0);
  EXPECT_EQ(DrawnIds(), (std::vector<int>{1, 3, 4, 2, 5}));
  a2.GetNode().SetActive(false);
  EXPECT_EQ(DrawnIds(), (std::vector<int>{1, 2, 5}));
  EXPECT_EQ(HitIds({55, 55}), (std::vector<int>{2, 1}));
}

TEST_F(WalkTest, CanvasLayersDrawBySortingOrderAndNestedOverridesDrawOnTop) {
  Node* front = MakeCanvas("front");
  front->GetComponent<Canvas>()->SortingOrder = 10;
  Node* back = MakeCanvas("back");
  Tile(front, 1, {0, 0}, {100, 100});
  Image& host = Tile(back, 2, {0, 0}, {100, 100});
  Node* nested = host.GetNode().CreateChild("nested");
  Place(nested, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
  auto& nestedCanvas = nested->AddComponent<Canvas>();
  Tile(nested, 3, {0, 0}, {50, 50});
  Tile(back, 4, {0, 0}, {100, 100});

  // Without an override the nested canvas draws inline, under its later sibling.
  EXPECT_EQ(DrawnIds(), (std::vector<int>{2, 3, 4, 1}));
  nestedCanvas.OverrideSorting = true;
  nestedCanvas.SortingOrder = 20;
  EXPECT_EQ(DrawnIds(), (std::vector<int>{2, 4, 1, 3}));
  EXPECT_EQ(HitIds({10, 10}), (std::vector<int>{3, 1, 4, 2}));
}

TEST_F(WalkTest, CanvasGroupsMultiplyOpacityAndCanStartAfresh) {
  Node* canvas = MakeCanvas();
  Image& a = Tile(canvas, 1, {0, 0}, {500, 500});
  a.GetNode().AddComponent<CanvasGroup>().Alpha = 0.5f;
  Image& child = Tile(&a.GetNode(), 2, {0, 0}, {100, 100});
  child.GetNode().AddComponent<CanvasGroup>().Alpha = 0.5f;
  Image& fresh = Tile(&a.GetNode(), 3, {0, 0}, {100, 100});
  auto& freshGroup = fresh.GetNode().AddComponent<CanvasGroup>();
  freshGroup.IgnoreParentGroups = true;
  freshGroup.Alpha = 0.8f;
  Image& hidden = Tile(canvas, 4, {0, 0}, {100, 100});
  hidden.GetNode().AddComponent<CanvasGroup>().Alpha = 0;

  EXPECT_EQ(DrawnIds(), (std::vector<int>{1, 2, 3}));
  EXPECT_FLOAT_EQ(DrawOf(1)->Tint.a, 0.5f);
  EXPECT_FLOAT_EQ(DrawOf(2)->Tint.a, 0.25f);
  EXPECT_FLOAT_EQ(DrawOf(3)->Tint.a, 0.8f);
  // An invisible group still takes raycasts unless it stops blocking them.
  EXPECT_EQ(HitIds({10, 10}).front(), 4);
  EXPECT_FLOAT_EQ(CanvasGroup::Resolve(child.GetNode()).Alpha, 0.25f);
}

TEST_F(WalkTest, RaycastsPassThroughGroupsThatDoNotBlockAndTargetsSwitchedOff) {
  Node* canvas = MakeCanvas();
  Tile(canvas, 1, {0, 0}, {500, 500});
  Image& popup = Tile(canvas, 2, {0, 0}, {300, 300});
  auto& group = popup.GetNode().AddComponent<CanvasGroup>();
  Image& inner = Tile(&popup.GetNode(), 3, {0, 0}, {100, 100});
  Image& reblocking = Tile(&popup.GetNode(), 4, {200, 200}, {100, 100});
  Image& label = Tile(canvas, 5, {0, 0}, {100, 100});
  label.RaycastTarget = false;

  EXPECT_EQ(HitIds({50, 50}), (std::vector<int>{3, 2, 1}));
  group.BlocksRaycasts = false;
  EXPECT_EQ(HitIds({50, 50}), (std::vector<int>{1}));
  EXPECT_EQ(HitIds({250, 250}), (std::vector<int>{1}));
  auto& own = reblocking.GetNode().AddComponent<CanvasGroup>();
  own.IgnoreParentGroups = true;
  EXPECT_EQ(HitIds({250, 250}), (std::vector<int>{4, 1}));
  // A graphic that is disabled neither draws nor takes hits.
  inner.SetEnabled(false);
  group.BlocksRaycasts = true;
  EXPECT_EQ(HitIds({50, 50}), (std::vector<int>{2, 1}));
  EXPECT_EQ(DrawnIds(), (std::vector<int>{1, 2, 4, 5}));
}

TEST_F(WalkTest, MasksClipTheDrawingAndTheHitsOfTheirSubtree) {
  Node* canvas = MakeCanvas();
  Image& viewport = Tile(canvas, 1, {100, 100}, {200, 200});
  viewport.GetNode().AddComponent<RectMask2D>();
  Image& content = Tile(&viewport.GetNode(), 2, {-50, -50}, {400, 400});
  Image& inner = Tile(&content.GetNode(), 3, {0, 0}, {100, 100});
  inner.GetNode().AddComponent<RectMask2D>();
  Tile(&inner.GetNode(), 4, {80, 80}, {100, 100});
  Tile(canvas, 5, {0, 0}, {50, 50});

  DrawnIds();
  EXPECT_FALSE(DrawOf(1)->Clip.has_value());
  EXPECT_EQ(DrawOf(2)->Clip, (Rect{100, 100, 200, 200}));
  // Nested masks intersect: the inner one spans (50..150) on both axes.
  EXPECT_EQ(DrawOf(4)->Clip, (Rect{100, 100, 50, 50}));
  EXPECT_FALSE(DrawOf(5)->Clip.has_value());

  // The content reaches (50, 50) but that point lies outside the viewport.
  EXPECT_EQ(HitIds({60, 60}), (std::vector<int>{}));
  EXPECT_EQ(HitIds({120, 120}), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(HitIds({160, 160}), (std::vector<int>{2, 1}));  // tile 4 lies outside the inner mask here

  // A shaped mask that hides its own graphic clips the same way and still takes hits.
  Image& frame = Tile(canvas, 6, {600, 600}, {100, 100});
  frame.GetNode().AddComponent<Mask>().ShowMaskGraphic = false;
  Tile(&frame.GetNode(), 7, {50, 50}, {100, 100});
  EXPECT_EQ(DrawnIds(), (std::vector<int>{1, 2, 3, 4, 5, 7}));
  EXPECT_EQ(DrawOf(7)->Clip, (Rect{600, 600, 100, 100}));
  EXPECT_EQ(HitIds({690, 690}), (std::vector<int>{7, 6}));
  EXPECT_EQ(HitIds({710, 710}), (std::vector<int>{}));
}

}  // namespace
}  // namespace uitest
