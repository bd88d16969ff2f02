// Property injectors: each reads and writes its one property, answers the defaults for
// accessors it does not override and for components of another kind, and loads from a file.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "StateChannels/DebugStrategy.h"
#include "StateChannels/GroupAlphaInjector.h"
#include "StateChannels/ImageColorInjector.h"
#include "StateChannels/PropertyInjectorAssets.h"
#include "StateChannels/SpriteColorInjector.h"
#include "StateChannels/TextAlphaInjector.h"
#include "StateChannels/TransformPositionInjector.h"
#include "StateChannels/TransformScaleInjector.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace Tesk::Tools;

namespace {

// Compares each component within 1e-4, so positions that went through float scaling and offsets
// need not be bit-exact. EXPECT_NEAR is non-fatal: a wrong x still lets y and z be checked and
// reported.
void ExpectVec3(platform::Vec3 actual, platform::Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// GoogleTest builds a new fixture for each test, so every body starts with a runtime of its own,
// alive before its first Node::Create and until the body ends. The bodies never delete the nodes
// they create.
class PropertyInjectorTest : public ::testing::Test {
 protected:
  platform::Runtime runtime;
};

TEST_F(PropertyInjectorTest, AlphaAndColourInjectorsWriteTheirProperty) {
  platform::Node* node = platform::Node::Create("Panel");
  auto& group = node->AddComponent<platform::CanvasGroup>();
  auto& image = node->AddComponent<platform::Image>();
  auto& sprite = platform::Node::Create("Sprite")->AddComponent<platform::SpriteRenderer>();
  auto& text = platform::Node::Create("Label")->AddComponent<platform::Text>();

  GroupAlphaInjector groupAlpha;
  // 0.5 and the quarter steps used below are exact in binary floating point, which is why
  // EXPECT_EQ can compare them without a tolerance.
  groupAlpha.SetSingle(&group, 0.5f);
  EXPECT_EQ(groupAlpha.GetSingle(&group), 0.5f);
  EXPECT_EQ(group.Alpha, 0.5f);

  ImageColorInjector imageColor;
  imageColor.SetColor(&image, {0.25f, 0.5f, 0.75f, 1});
  // The component is read directly before the injector's getter is compared with it; a setter and
  // getter that agreed only with each other would not pass.
  EXPECT_EQ(image.GetColor(), (platform::Color{0.25f, 0.5f, 0.75f, 1}));
  EXPECT_EQ(imageColor.GetColor(&image), image.GetColor());

  SpriteColorInjector spriteColor;
  spriteColor.SetColor(&sprite, platform::Color::Black());
  EXPECT_EQ(sprite.Color, platform::Color::Black());

  TextAlphaInjector textAlpha;
  // An opaque red gives the alpha write something to preserve: {1, 0, 0, 1} must become {1, 0, 0,
  // 0.25}, so replacing the whole colour instead of its alpha would fail.
  text.SetColor({1, 0, 0, 1});
  textAlpha.SetSingle(&text, 0.25f);
  EXPECT_EQ(text.GetColor(), (platform::Color{1, 0, 0, 0.25f}));
  EXPECT_EQ(textAlpha.GetSingle(&text), 0.25f);
}

TEST_F(PropertyInjectorTest, AnotherKindOfComponentReadsAsTheDefaultAndIsLeftAlone) {
  platform::Node* node = platform::Node::Create("Panel");
  auto& group = node->AddComponent<platform::CanvasGroup>();
  // 0.3 differs from the default 0 and from the alpha of 1 in the colour written below, so the
  // check at the end can tell a stray write from an untouched group.
  group.Alpha = 0.3f;
  ImageColorInjector imageColor;
  GroupAlphaInjector groupAlpha;
  TransformPositionInjector position;

  EXPECT_EQ(imageColor.GetColor(&group), platform::Color::White());
  imageColor.SetColor(&group, platform::Color::Black());
  // Null is treated like a component of another kind: the getter answers 0 and the setter returns
  // without effect.
  EXPECT_EQ(groupAlpha.GetSingle(nullptr), 0);
  groupAlpha.SetSingle(nullptr, 1);
  // The group sits on a node that does have a position, yet the injector does not go from the
  // component to its node: the read gives zero, and after the write the node is still at {0, 0}.
  ExpectVec3(position.GetVector3(&group), {0, 0, 0});
  position.SetVector3(&group, {5, 5, 0});
  EXPECT_EQ(group.Alpha, 0.3f);
  EXPECT_EQ(node->LocalPosition(), (platform::Vec2{0, 0}));

  // The accessors an injector does not override keep the defaults of the base.
  ExpectVec3(imageColor.GetVector3(&group), {0, 0, 0});
  EXPECT_EQ(imageColor.GetSingle(&group), 0);
  EXPECT_EQ(imageColor.GetVector2(&group), (platform::Vec2{0, 0}));
  EXPECT_EQ(imageColor.GetVector4(&group), (Vector4{0, 0, 0, 0}));
  EXPECT_EQ(imageColor.GetQuaternion(&group), Quaternion::Identity());
  EXPECT_EQ(imageColor.GetString(&group), "");
  EXPECT_EQ(groupAlpha.GetColor(&group), platform::Color::White());
}

TEST_F(PropertyInjectorTest, PositionInTheWorldOrRelativeToTheParent) {
  platform::Node* parent = platform::Node::Create("Parent");
  // With the parent at {10, 0} and scaled by 2, a child at local {x, y} lies at world {10 + 2x,
  // 2y}. The expected values below follow from this.
  parent->SetPosition({10, 0});
  parent->SetLocalScale({2, 2});
  platform::Node* child = parent->CreateChild("Child");

  TransformPositionInjector world;
  world.PositionSpace = Internal::TransformSpace::World;
  // Undoing the parent gives (14 - 10) / 2 = 2 and 6 / 2 = 3. Node positions have two components,
  // so the z of 3 is dropped and reads back as 0.
  world.SetVector3(child, {14, 6, 3});
  EXPECT_EQ(child->LocalPosition(), (platform::Vec2{2, 3}));  // the parent's move and scale undone
  ExpectVec3(world.GetVector3(child), {14, 6, 0});

  // PositionSpace is left unset here, so this also relies on Local being the default.
  TransformPositionInjector local;
  local.SetVector3(child, {1, 1, 0});
  EXPECT_EQ(child->LocalPosition(), (platform::Vec2{1, 1}));
  ExpectVec3(local.GetVector3(child), {1, 1, 0});
  // The same child seen through the other injector: local {1, 1} is 10 + 2 = 12 and 2 in the
  // world.
  ExpectVec3(world.GetVector3(child), {12, 2, 0});

  TransformPositionInjector unknown;
  // 7 is neither World nor Local. Such a space reads as zero and ignores writes, so the child
  // keeps the {1, 1} set above.
  unknown.PositionSpace = static_cast<Internal::TransformSpace>(7);
  ExpectVec3(unknown.GetVector3(child), {0, 0, 0});
  unknown.SetVector3(child, {9, 9, 0});
  EXPECT_EQ(child->LocalPosition(), (platform::Vec2{1, 1}));

  TransformScaleInjector scale;
  // The z of 5 has nowhere to go and reads back as 1, the neutral scale, unlike a position, whose
  // missing z reads as 0.
  scale.SetVector3(child, {3, 4, 5});
  EXPECT_EQ(child->LocalScale(), (platform::Vec2{3, 4}));
  ExpectVec3(scale.GetVector3(child), {3, 4, 1});
}

TEST_F(PropertyInjectorTest, StrategiesNameAndFindTheirKind) {
  platform::Node* node = platform::Node::Create("Panel");
  auto& group = node->AddComponent<platform::CanvasGroup>();
  GroupAlphaInjector groupAlpha;
  ImageColorInjector imageColor;
  TransformScaleInjector scale;
  // Calls through the base check what code sees that does not know the concrete injector; the
  // later call to Get on groupAlpha itself must give the same answer.
  const ComponentStrategy<>& strategy = groupAlpha;

  EXPECT_EQ(strategy.ComponentType(), std::type_index(typeid(platform::CanvasGroup)));
  EXPECT_EQ(strategy.GetComponent(node), &group);
  EXPECT_EQ(imageColor.GetComponent(node), nullptr);  // the node has no image
  EXPECT_EQ(imageColor.GetComponent(nullptr), nullptr);
  EXPECT_EQ(scale.GetComponent(node), node);  // a node is its own transform
  EXPECT_EQ(strategy.Get(&group), &group);
  EXPECT_EQ(groupAlpha.Get(&group), &group);
  // Get filters by kind: a component the injector cannot handle comes back as null.
  EXPECT_EQ(imageColor.Get(&group), nullptr);
}

TEST(PropertyInjectorFiles, RegisteredWithTheirMenuDataAndLoaded) {
  platform::AssetTypeRegistry types;
  RegisterPropertyInjectorAssets(types);
  // The second registration must neither throw nor disturb the entries, which the lookups below
  // then check.
  RegisterPropertyInjectorAssets(types);
  struct Row {
    const char *Name, *MenuPath;
    int Order;
    const char* FileName;
  };
  const Row rows[] = {
      {"DebugStrategy", "Debug", 100, "New Debug.asset"},
      {"SpriteColorInjector", "Properties/SpriteRenderer/color", 0, "New SpriteRenderer.color Injector.asset"},
      {"TextAlphaInjector", "Properties/Text/alpha", 0, "New Text.alpha Injector.asset"},
      {"TransformPositionInjector", "Properties/Transform/position", 0, "New Transform.position Injector.asset"},
      {"TransformScaleInjector", "Properties/Transform/localScale", 0, "New Transform.localScale Injector.asset"},
      {"GroupAlphaInjector", "Properties/CanvasGroup/alpha", 0, "New CanvasGroup.alpha Injector.asset"},
      {"ImageColorInjector", "Properties/Image/color", 0, "New Image.color Injector.asset"},
  };
  for (const Row& row : rows) {
    const platform::AssetType* type = types.Find(row.Name);
    // Fatal on purpose: the lines after it dereference type. The row's name is printed because the
    // loop gives no other hint of which entry is missing.
    ASSERT_NE(type, nullptr) << row.Name;
    EXPECT_EQ(type->Info.MenuPath, row.MenuPath);
    EXPECT_EQ(type->Info.Order, row.Order);
    EXPECT_EQ(type->Info.DefaultFileName, row.FileName);
  }

  // The folder is not meant to exist; the assets loaded below are the ones added from memory.
  platform::AssetDatabase database("/nonexistent-vorlen-assets", types);
  database.AddMemoryAsset("Injectors/WorldPosition", R"({"type": "TransformPositionInjector", "positionSpace": "World"})");
  database.AddMemoryAsset("Injectors/LocalPosition", R"({"type": "TransformPositionInjector"})");
  // Adding this text and the next succeeds; the errors surface only at Load. A key the type does
  // not know is rejected rather than ignored, and so is a space name that matches no value.
  database.AddMemoryAsset("Injectors/Misspelt", R"({"type": "GroupAlphaInjector", "alpah": 1})");
  database.AddMemoryAsset("Injectors/BadSpace", R"({"type": "TransformPositionInjector", "positionSpace": "Screen"})");
  EXPECT_EQ(database.Load<TransformPositionInjector>("Injectors/WorldPosition")->PositionSpace, Internal::TransformSpace::World);
  auto* local = database.Load<TransformPositionInjector>("Injectors/LocalPosition");
  EXPECT_EQ(local->PositionSpace, Internal::TransformSpace::Local);
  // The file left positionSpace out, but saving writes the default explicitly.
  EXPECT_EQ(local->SaveToJson()["positionSpace"], "Local");
  EXPECT_THROW(database.Load<GroupAlphaInjector>("Injectors/Misspelt"), platform::AssetError);
  EXPECT_THROW(database.Load<TransformPositionInjector>("Injectors/BadSpace"), platform::AssetError);
}

}  // namespace
