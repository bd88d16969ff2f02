// A monster as a player sees it: its body, the HP and mana bars and the shield badge above it,
// drawn through the SDL backend into memory after it took a hit, saved as unit.png in the build's
// test-output folder, and measured: the bars are as long as the unit's values say.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Core/Battle/Unit/EnemyAgent.h"
#include "Core/Battle/Unit/EnemyUnit.h"
#include "Core/Battle/Unit/UnitStatusUIView.h"
#include "Core/Character/MonsterDataAsset.h"
#include "Core/Units/UnitsTestSupport.h"
#include "platform/scene2d/BoxCollider2D.h"
#include "platform/scene2d/Camera.h"
#include "platform/scene2d/SpriteRenderer.h"
#include "platform/scene2d/WorldRenderer.h"
#include "platform/sdl/OffscreenCapture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIRenderer.h"
#include "Support/TestOutput.h"

namespace {

using namespace unitstest;
using namespace platform;
using Vorlen::Core::EnemyAgent;
using Vorlen::Core::EnemyUnit;
using Vorlen::Core::MonsterDataAsset;
using Vorlen::Core::UnitStatusUIView;

constexpr float BarWidth = 2.f;  // world units at full
constexpr float BarLeft = -1.f;

Sprite Solid(const char* name) {
  Sprite sprite;
  sprite.Name = name;
  sprite.PixelSize = {100, 100};  // one world unit
  return sprite;
}

// A bar that grows from its left end: its sprite's pivot is the left edge.
Node* Bar(Node& parent, const char* name, const Sprite& sprite, Color color, float y, float height, int order) {
  Node* node = parent.CreateChild(name);
  node->SetLocalPosition({BarLeft, y});
  Node* fill = node->CreateChild("Fill");
  fill->SetLocalScale({BarWidth, height});
  auto& renderer = fill->AddComponent<SpriteRenderer>();
  renderer.Sprite = &sprite;
  renderer.Color = color;
  renderer.Pivot = {0, 0.5f};
  renderer.SortingOrder = order;
  return node;
}

// Columns of the row at world height y whose colour is near `want`, as a share of the bar's width.
float FilledShare(const PixelImage& frame, const Camera& camera, float y, Rgba8 want) {
  const Vec2 left = camera.WorldToScreenPoint({BarLeft, y});
  const Vec2 right = camera.WorldToScreenPoint({BarLeft + BarWidth, y});
  int filled = 0;
  const int from = static_cast<int>(left.x) + 1, to = static_cast<int>(right.x) - 1;
  for (int x = from; x <= to; ++x) {
    const Rgba8 c = frame.AtYUp(x, static_cast<int>(left.y));
    if (std::abs(c.r - want.r) < 40 && std::abs(c.g - want.g) < 40 && std::abs(c.b - want.b) < 40) ++filled;
  }
  return static_cast<float>(filled) / static_cast<float>(to - from + 1);
}

TEST_F(UnitsTest, AMonsterShowsItsBodyBarsAndShieldAsItsUnitSays) {
  OffscreenCaptureOptions options;
  options.Size = {540, 960};
  options.Renderer = RendererChoice::Software;
  OffscreenCapture capture(options);
  if (!capture.IsOpen()) GTEST_SKIP() << "no offscreen video here";

  Node* cameraNode = Node::Create("Camera");
  cameraNode->SetTag(Camera::MainCameraTag);
  auto& camera = cameraNode->AddComponent<Camera>();
  camera.ScreenSizeOverride = {540, 960};
  camera.OrthographicSize = 3;  // 6 units tall: 160 pixels a unit

  Sprite white = Solid("white");
  Sprite goblinLook;
  goblinLook.Name = "goblin";
  goblinLook.Kind = SpriteKind::Emoji;
  goblinLook.Glyph = "👺";
  goblinLook.Shape = SpriteShape::Circle;
  goblinLook.Fill = Color::FromRgba8(90, 140, 70);
  goblinLook.PixelSize = {128, 128};
  Sprite shieldLook = goblinLook;
  shieldLook.Name = "shield";
  shieldLook.Glyph = "🛡️";
  shieldLook.Fill = Color::FromRgba8(60, 90, 160);

  MonsterDataAsset goblin;
  goblin.Hp = 40;
  goblin.Mana = 4;
  goblin.Shield = 5;
  auto unit = std::make_shared<EnemyUnit>(goblin);
  const Rgba8 red{220, 50, 50, 255}, blue{60, 120, 230, 255};
  Spawned<EnemyAgent> monster = SpawnAs<EnemyAgent>(unit, true, [&](EnemyAgent& agent) {
    Node& root = agent.GetNode();
    Node* body = root.CreateChild("Body");
    auto& look = body->AddComponent<SpriteRenderer>();
    look.Sprite = &goblinLook;
    look.PixelsPerUnit = 80;  // 1.6 units across
    agent._collider = &body->AddComponent<BoxCollider2D>();

    auto& status = root.AddComponent<UnitStatusUIView>();
    Node* gauges = root.CreateChild("Gauges");
    gauges->SetLocalPosition({0, 1.3f});
    Bar(*gauges, "HpBack", white, Color::FromRgba8(40, 30, 30), 0, 0.22f, 1);
    Bar(*gauges, "ManaBack", white, Color::FromRgba8(25, 30, 45), -0.3f, 0.14f, 1);
    status._gaugeView = gauges;
    status._hpGauge = Bar(*gauges, "Hp", white, Color::FromRgba8(red.r, red.g, red.b), 0, 0.22f, 2);
    status._manaGauge = Bar(*gauges, "Mana", white, Color::FromRgba8(blue.r, blue.g, blue.b), -0.3f, 0.14f, 2);

    Node* badge = gauges->CreateChild("Shield");
    badge->SetLocalPosition({-1.35f, -0.1f});
    badge->SetLocalScale({0.55f, 0.55f});
    auto& badgeLook = badge->AddComponent<SpriteRenderer>();
    badgeLook.Sprite = &shieldLook;
    badgeLook.PixelsPerUnit = 128;
    badgeLook.SortingOrder = 3;
    Node* canvasNode = badge->CreateChild("Number");
    auto& canvas = canvasNode->AddComponent<Canvas>();
    canvas.Mode = RenderMode::WorldSpace;
    canvas.SetWorldCamera(&camera);
    RectTransform::Of(*canvasNode).SetSizeDelta({100, 100});
    canvasNode->SetLocalScale({0.01f, 0.01f});
    Node* label = canvasNode->CreateChild("Text");
    RectTransform::Of(*label).SetSizeDelta({100, 100});
    auto& text = label->AddComponent<Text>();
    text.FontSize = 56;
    text.Bold = true;
    text.Alignment = TextAnchor::MiddleCenter;
    status._shieldView = badge;
    status._shieldText = &text;
    agent._unitStatusUIView = &status;
  });
  runtime.Step();

  // 5 off the shield and 22 off HP: 18 of 40 left; one mana used: 3 of 4; a new shield of 6.
  monster.TheAgent->OnDamaged(27, false, UnitType::Player);
  EXPECT_TRUE(monster.TheAgent->UseMana(1));
  monster.TheAgent->IncreaseShield(6);
  Canvas::ForceUpdateCanvases();

  const auto draw = [&](RenderBackend& backend) {
    WorldRenderer::RenderFrame(backend, camera);
    UIRenderer::RenderFrame(backend);
  };
  const Color sky = Color::FromRgba8(49, 77, 121);
  const std::filesystem::path png = testsupport::TestOutputPath("unit.png");
  ASSERT_TRUE(capture.RenderToPng(png.string(), draw, sky));
  const PixelImage frame = capture.Render(draw, sky);
  EXPECT_EQ(unit->RemainHp(), 18);
  EXPECT_NEAR(FilledShare(frame, camera, 1.3f, red), 0.45f, 0.03f);
  EXPECT_NEAR(FilledShare(frame, camera, 1.0f, blue), 0.75f, 0.03f);

  // The badge's number is drawn: light pixels on the badge's face.
  const Vec2 face = camera.WorldToScreenPoint({-1.35f, 1.2f});
  int light = 0;
  for (int dy = -20; dy <= 20; ++dy)
    for (int dx = -20; dx <= 20; ++dx) {
      const Rgba8 c = frame.AtYUp(static_cast<int>(face.x) + dx, static_cast<int>(face.y) + dy);
      if (c.r > 220 && c.g > 220 && c.b > 220) ++light;
    }
  EXPECT_GT(light, 10);
  Destroy(cameraNode);
}

}  // namespace
