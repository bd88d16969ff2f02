// Icon views: a null sprite in Refresh keeps the old icon, SetIcon(null) clears it, and parts
// missing from the scene are left out.
#include <gtest/gtest.h>

#include "Engine/Meta/Icon/IconView.h"
#include "Engine/Meta/Icon/IconViewCanvas.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/ui/RectTransform.h"

using namespace Tesk::Engine::Meta;
using platform::Node;

namespace {

// Builds a sprite that differs from others by name alone; the checks compare addresses, so the
// name is just for telling them apart.
platform::Sprite Named(const char* name) {
  platform::Sprite sprite;
  sprite.Name = name;
  return sprite;
}
// The views are handed the addresses of these sprites, so both live at namespace scope and outlast
// the nodes built in the tests.
const platform::Sprite Sword = Named("sword");
const platform::Sprite Shield = Named("shield");

// One overload per icon component, so the shared check can read a sprite that is a field on one
// and sits behind a getter on the other.
const platform::Sprite* SpriteOf(const platform::SpriteRenderer& r) { return r.Sprite; }
const platform::Sprite* SpriteOf(const platform::Image& i) { return i.GetSprite(); }

template <class View, class Icon>
void CheckRefreshAndSetIcon() {
  platform::Runtime runtime;
  Node* node = Node::Create("Icon");
  platform::RectTransform::Of(*node);
  auto& icon = node->AddComponent<Icon>();
  auto& caption = node->CreateChild("Caption")->AddComponent<platform::Text>();
  auto& view = node->AddComponent<View>();

  // Nothing set in the scene: nothing happens.
  view.Refresh(&Sword, "Sword");
  view.SetIcon(&Sword);

  view._icon = &icon;
  view._iconText = &caption;
  view.Refresh(&Sword, "Sword");
  EXPECT_EQ(SpriteOf(icon), &Sword);
  EXPECT_EQ(caption.GetText(), "Sword");
  // The caption changes while the sprite stays, so the two parts are updated independently of each
  // other.
  view.Refresh(nullptr, "Sword +1");
  EXPECT_EQ(SpriteOf(icon), &Sword);
  EXPECT_EQ(caption.GetText(), "Sword +1");
  // Shield replaces Sword first, so the null result below can come from nothing but the clearing
  // call.
  view.SetIcon(&Shield);
  EXPECT_EQ(SpriteOf(icon), &Shield);
  view.SetIcon(nullptr);
  EXPECT_EQ(SpriteOf(icon), nullptr);
}

TEST(IconViewTest, WorldIconKeepsItsSpriteOnANullRefreshAndClearsOnANullSetIcon) {
  CheckRefreshAndSetIcon<IconView, platform::SpriteRenderer>();
}

TEST(IconViewTest, CanvasIconKeepsItsSpriteOnANullRefreshAndClearsOnANullSetIcon) {
  CheckRefreshAndSetIcon<IconViewCanvas, platform::Image>();
}

}  // namespace
