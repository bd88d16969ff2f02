/*
 * Fills a PropertyRegistry with the built-in names under which node, canvas and sprite values can
 * be read and written. An entry pairs a target type and property name with a getter and a setter,
 * so code such as SkeletonAnimation can reach a colour without knowing the component behind it.
 * RegisterStandardProperties runs the three groups on the registry it is given.
 */
#include "platform/anim/StandardProperties.h"

#include "platform/anim/PropertyRegistry.h"
#include "platform/scene2d/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace platform::detail {

namespace {

void RegisterNodeProperties(PropertyRegistry& r) {
  // Builds a binder from a getter and a setter: called with a node, it returns an accessor for
  // that node. The value type follows from the getter, for example Vec2 for position.
  auto node = [](auto get, auto set) {
    return [get, set](Node& n) {
      Handle<Node> h(&n);
      using T = decltype(get(n));
      // The accessor may outlive its node, so it holds a Handle and checks it on use. Once the
      // node is gone, reads return a default value and writes do nothing.
      return PropertyAccessor<T>{[h, get]() -> T { return h ? get(*h.Get()) : T{}; },
                                 [h, set](T v) {
                                   if (h) set(*h.Get(), v);
                                 }};
    };
  };
  r.Register<Vec2>("Node", "position", node([](Node& n) { return n.LocalPosition(); },
                                            [](Node& n, Vec2 v) { n.SetLocalPosition(v); }));
  r.Register<Vec2>("Node", "scale", node([](Node& n) { return n.LocalScale(); },
                                         [](Node& n, Vec2 v) { n.SetLocalScale(v); }));
  r.Register<float>("Node", "rotation", node([](Node& n) { return n.LocalRotation(); },
                                             [](Node& n, float v) { n.SetLocalRotation(v); }));
  r.Register<bool>("Node", "active", node([](Node& n) { return n.ActiveSelf(); },
                                          [](Node& n, bool v) {
                                            // Writing the value the node already has is skipped,
                                            // so an animation that sets it each frame doesn't keep
                                            // calling SetActive.
                                            if (n.ActiveSelf() != v) n.SetActive(v);
                                          }));
}

// Canvas elements. "Graphic" reaches any drawn element (an Image, a text); "Image" only images.
void RegisterUiProperties(PropertyRegistry& r) {
  // One pair of lambdas serves both names below, because an Image can be passed as a Graphic.
  auto getColor = [](Graphic& g) { return g.GetColor(); };
  auto setColor = [](Graphic& g, Color c) { g.SetColor(c); };
  r.RegisterComponent<Graphic, Color>("Graphic", "color", getColor, setColor);
  r.RegisterComponent<Image, Color>("Image", "color", getColor, setColor);
  r.RegisterComponent<Image, const Sprite*>("Image", "sprite", [](Image& i) { return i.GetSprite(); },
                                            [](Image& i, const Sprite* s) { i.SetSprite(s); });
  r.RegisterComponent<Image, float>("Image", "fillAmount", [](Image& i) { return i.FillAmount; },
                                    [](Image& i, float v) { i.FillAmount = v; });
  r.RegisterComponent<CanvasGroup, float>("CanvasGroup", "alpha", [](CanvasGroup& g) { return g.Alpha; },
                                          [](CanvasGroup& g, float v) { g.Alpha = v; });
  r.RegisterComponent<RectTransform, Vec2>(
      "RectTransform", "anchoredPosition", [](RectTransform& t) { return t.AnchoredPosition(); },
      [](RectTransform& t, Vec2 v) { t.SetAnchoredPosition(v); });
  r.RegisterComponent<RectTransform, Vec2>("RectTransform", "sizeDelta", [](RectTransform& t) { return t.SizeDelta(); },
                                           [](RectTransform& t, Vec2 v) { t.SetSizeDelta(v); });
}

void RegisterWorldProperties(PropertyRegistry& r) {
  r.RegisterComponent<SpriteRenderer, Color>("SpriteRenderer", "color", [](SpriteRenderer& s) { return s.Color; },
                                             [](SpriteRenderer& s, Color c) { s.Color = c; });
  // The accessor carries a bare pointer and takes no ownership, so the sprite has to outlive its
  // use by the renderer.
  r.RegisterComponent<SpriteRenderer, const Sprite*>(
      "SpriteRenderer", "sprite", [](SpriteRenderer& s) { return s.Sprite; },
      [](SpriteRenderer& s, const Sprite* sprite) { s.Sprite = sprite; });
  // Exposes the flag as a float so that number-valued animation can drive it. Writing 0.5 or more
  // flips the sprite and 0.49 does not; reading gives back exactly 0 or 1, not the number written.
  r.RegisterComponent<SpriteRenderer, float>("SpriteRenderer", "flipX",
                                             [](SpriteRenderer& s) { return s.FlipX ? 1.f : 0.f; },
                                             [](SpriteRenderer& s, float v) { s.FlipX = v >= 0.5f; });
}

}  // namespace

void RegisterStandardProperties(PropertyRegistry& registry) {
  RegisterNodeProperties(registry);
  RegisterUiProperties(registry);
  RegisterWorldProperties(registry);
}

}  // namespace platform::detail
