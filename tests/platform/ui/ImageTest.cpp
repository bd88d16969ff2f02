// The quads an image draws: nine slices, linear and radial fills, preserved aspect; its own
// material copy; and world-space canvases projected by their camera.
#include "UITestSupport.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/UIMath.h"
#include "platform/ui/UIRenderer.h"

namespace uitest {
namespace {

class ImageTest : public UITest {
 protected:
  // A 200 x 100 image with its lower-left corner at the canvas origin, pivot there too.
  Image& Make(const Sprite* sprite) {
    RectTransform& r = At(canvas, "image", {0, 0}, {200, 100});
    auto& image = r.GetNode().AddComponent<Image>();
    image.SetSprite(sprite);
    return image;
  }
  static std::vector<ImagePiece> Mesh(Image& image) {
    std::vector<ImagePiece> pieces;
    image.BuildMesh(pieces);
    return pieces;
  }
  static Rect BoxOf(const ImagePiece& p) { return ui::BoundsOf(p.Corners); }
  Node* canvas = MakeCanvas();
};

TEST_F(ImageTest, SlicedImagesKeepTheirBordersAndShrinkThemWhenTooSmall) {
  Sprite panel;
  panel.PixelSize = {64, 64};
  panel.BorderLeft = panel.BorderRight = panel.BorderTop = panel.BorderBottom = 16;
  Image& image = Make(&panel);
  image.Type = ImageType::Sliced;
  auto pieces = Mesh(image);
  ASSERT_EQ(pieces.size(), 9u);
  EXPECT_EQ(BoxOf(pieces[0]), Rect::MinMax(0, 0, 16, 16));
  EXPECT_EQ(pieces[0].Uv, Rect::MinMax(0, 0, 0.25f, 0.25f));
  EXPECT_EQ(BoxOf(pieces[4]), Rect::MinMax(16, 16, 184, 84));
  EXPECT_EQ(pieces[4].Uv, Rect::MinMax(0.25f, 0.25f, 0.75f, 0.75f));
  EXPECT_EQ(BoxOf(pieces[8]), Rect::MinMax(184, 84, 200, 100));

  image.FillCenter = false;
  EXPECT_EQ(Mesh(image).size(), 8u);
  // Twenty units wide: the two 16-unit borders share the width, and the middle column vanishes.
  RectTransform::Of(image.GetNode()).SetSizeDelta({20, 100});
  pieces = Mesh(image);
  EXPECT_EQ(pieces.size(), 6u);
  EXPECT_EQ(BoxOf(pieces[0]), Rect::MinMax(0, 0, 10, 16));
  // A sprite without borders draws whole.
  Sprite plain;
  image.SetSprite(&plain);
  EXPECT_EQ(Mesh(image).size(), 1u);
}

TEST_F(ImageTest, FilledImagesShowTheirShareFromTheOrigin) {
  Image& image = Make(nullptr);
  image.Type = ImageType::Filled;
  struct Case {
    FillMethod Method;
    int Origin;
    float Amount;
    Rect Box;
    Rect Uv;
  };
  const Case cases[] = {
      {FillMethod::Horizontal, 0, 0.25f, Rect::MinMax(0, 0, 50, 100), Rect::MinMax(0, 0, 0.25f, 1)},
      {FillMethod::Horizontal, 1, 0.25f, Rect::MinMax(150, 0, 200, 100), Rect::MinMax(0.75f, 0, 1, 1)},
      {FillMethod::Vertical, 0, 0.5f, Rect::MinMax(0, 0, 200, 50), Rect::MinMax(0, 0, 1, 0.5f)},
      {FillMethod::Vertical, 1, 2.f, Rect::MinMax(0, 0, 200, 100), Rect::MinMax(0, 0, 1, 1)},
  };
  for (const auto& c : cases) {
    image.Method = c.Method;
    image.FillOrigin = c.Origin;
    image.FillAmount = c.Amount;
    auto pieces = Mesh(image);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(BoxOf(pieces[0]), c.Box);
    EXPECT_EQ(pieces[0].Uv, c.Uv);
  }
  image.FillAmount = 0;
  EXPECT_TRUE(Mesh(image).empty());
}

TEST_F(ImageTest, RadialFillSweepsQuartersAroundTheCentre) {
  const Rect r = Rect::MinMax(0, 0, 200, 100);
  std::vector<ImagePiece> pieces;
  Image::BuildRadialFill(r, 0, 2, true, pieces);
  EXPECT_TRUE(pieces.empty());

  // An eighth from the top, clockwise: the triangle from the top's middle to the top-right corner.
  Image::BuildRadialFill(r, 0.125f, 2, true, pieces);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].Corners, (Quad{Vec2{100, 50}, Vec2{100, 100}, Vec2{200, 100}, Vec2{200, 100}}));
  EXPECT_EQ(pieces[0].Uv, Rect::MinMax(0.5f, 0.5f, 1, 1));

  // Three eighths: the top-right quarter whole, then half of the bottom-right one.
  pieces.clear();
  Image::BuildRadialFill(r, 0.375f, 2, true, pieces);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(ui::BoundsOf(pieces[0].Corners), Rect::MinMax(100, 50, 200, 100));
  EXPECT_EQ(pieces[1].Corners, (Quad{Vec2{100, 50}, Vec2{200, 50}, Vec2{200, 0}, Vec2{200, 0}}));

  // Counter-clockwise from the bottom, a quarter and a bit is the bottom-right quarter, then a
  // sliver of the top-right one.
  pieces.clear();
  Image::BuildRadialFill(r, 0.3f, 0, false, pieces);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(ui::BoundsOf(pieces[0].Corners), Rect::MinMax(100, 0, 200, 50));
  EXPECT_NEAR(pieces[1].Corners[1].x, 200, 1e-4f);
  EXPECT_NEAR(pieces[1].Corners[1].y, 50, 1e-4f);

  pieces.clear();
  Image::BuildRadialFill(r, 1, 3, true, pieces);
  ASSERT_EQ(pieces.size(), 4u);
  float area = 0;
  for (auto& p : pieces) area += ui::BoundsOf(p.Corners).width * ui::BoundsOf(p.Corners).height;
  EXPECT_FLOAT_EQ(area, 200 * 100);
}

TEST_F(ImageTest, PreservedAspectFitsTheSpriteByThePivotAndNativeSizeUsesItsPixels) {
  Sprite wide;
  wide.PixelSize = {64, 32};
  Image& image = Make(&wide);
  RectTransform& r = RectTransform::Of(image.GetNode());
  r.SetSizeDelta({200, 200});
  image.PreserveAspect = true;
  EXPECT_EQ(BoxOf(Mesh(image)[0]), Rect::MinMax(0, 0, 200, 100));  // pivot at the bottom
  r.SetPivot({.5f, .5f});
  EXPECT_EQ(BoxOf(Mesh(image)[0]), Rect::MinMax(-100, -50, 100, 50));
  image.SetNativeSize();
  EXPECT_EQ(r.Size(), (Vec2{64, 32}));
  EXPECT_FLOAT_EQ(image.LayoutValue(LayoutProperty::PreferredWidth), 64);
}

TEST_F(ImageTest, AnInstanceMaterialIsTheElementsOwnCopy) {
  Material fade;
  fade.Shader = "UI/Fade";
  fade.SetFloat("_Range", 1);
  Image& a = Make(nullptr);
  Image& b = Make(nullptr);
  a.SetMaterial(&fade);
  b.SetMaterial(&fade);
  a.InstanceMaterial().SetFloat("_Range", 0.25f);
  EXPECT_FLOAT_EQ(fade.GetFloat("_Range"), 1);
  EXPECT_FLOAT_EQ(a.MaterialForRendering()->GetFloat("_Range"), 0.25f);
  EXPECT_EQ(a.MaterialForRendering()->Shader, "UI/Fade");
  EXPECT_EQ(b.MaterialForRendering(), &fade);
  // Without a shared material the copy starts from the default one.
  Image& c = Make(nullptr);
  EXPECT_EQ(c.InstanceMaterial().Shader, "UI/Default");
}

class HalfScaleCamera : public ICameraProjection {
 public:
  Vec2 WorldToScreenPoint(Vec2 w) const override { return {w.x * 0.5f + 10, w.y * 0.5f + 20}; }
  Vec2 ScreenToWorldPoint(Vec2 s) const override { return {(s.x - 10) * 2, (s.y - 20) * 2}; }
};

TEST_F(ImageTest, WorldSpaceCanvasesDrawThroughTheirCameraBehindOverlays) {
  HalfScaleCamera camera;
  Node* world = Node::Create("world");
  auto& worldCanvas = world->AddComponent<Canvas>();
  worldCanvas.Mode = RenderMode::WorldSpace;
  worldCanvas.SortingOrder = 100;
  worldCanvas.SetWorldCamera(&camera);
  Place(world, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1000, 1000});
  world->SetLocalScale({1, 1});
  RectTransform& tile = At(world, "tile", {100, 200}, {40, 60});
  auto& raw = tile.GetNode().AddComponent<RawImage>();
  raw.UvRect = {0.5f, 0, 0.5f, 1};
  RectTransform::Of(Make(nullptr).GetNode()).SetSizeDelta({200, 200});  // overlay canvas, sorting order 0

  backend.Calls.clear();
  UIRenderer::RenderFrame(backend);
  ASSERT_EQ(backend.Calls.size(), 2u);
  EXPECT_EQ(backend.Calls[0].Corners, (Quad{Vec2{60, 120}, Vec2{60, 150}, Vec2{80, 150}, Vec2{80, 120}}));
  EXPECT_EQ(backend.Calls[0].Uv, (Rect{0.5f, 0, 0.5f, 1}));
  // A hit on the world canvas goes through the camera too; the overlay above it wins where both lie.
  std::vector<RaycastResult> hits;
  EventSystem::RaycastAllAt({70, 130}, hits);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].HitGraphic.Get(), canvas->GetChild(0)->GetComponent<Image>());
  EXPECT_EQ(hits[1].HitGraphic.Get(), &raw);
  EXPECT_THAT(hits[1].WorldPosition, NearVec(Vec2(120, 220), 1e-4f));
}

}  // namespace
}  // namespace uitest
