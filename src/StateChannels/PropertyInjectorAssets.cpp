/*
 * Ties the name that data files give as their type to each injector class and its creation-menu
 * entry. InjectorInfo builds path and file name from one pair of words, so the two stay in step;
 * the debug entry is spelled out because it sits outside the submenu with its own order.
 * RegisterStateChannelAssets runs this as its last step.
 */
#include "StateChannels/PropertyInjectorAssets.h"

#include <string>
#include <string_view>

#include "StateChannels/DebugStrategy.h"
#include "StateChannels/GroupAlphaInjector.h"
#include "StateChannels/ImageColorInjector.h"
#include "StateChannels/SpriteColorInjector.h"
#include "StateChannels/TextAlphaInjector.h"
#include "StateChannels/TransformPositionInjector.h"
#include "StateChannels/TransformScaleInjector.h"

namespace Tesk::Tools {
namespace {

// The framework's submenu of property injectors in the asset-creation menu.
constexpr std::string_view PropertySubmenu = "Properties/";

// "Properties/Image/color", "New Image.color Injector.asset".
platform::AssetTypeInfo InjectorInfo(std::string_view kind, std::string_view property) {
  // The views become std::string first so that + can join them; every injector shares order 0.
  return {std::string(PropertySubmenu) + std::string(kind) + "/" + std::string(property), 0,
          "New " + std::string(kind) + "." + std::string(property) + " Injector.asset"};
}

}  // namespace

void RegisterPropertyInjectorAssets(platform::AssetTypeRegistry& types) {
  types.Register<DebugStrategy>("DebugStrategy", {"Debug", 100, "New Debug.asset"});
  types.Register<SpriteColorInjector>("SpriteColorInjector", InjectorInfo("SpriteRenderer", "color"));
  types.Register<TextAlphaInjector>("TextAlphaInjector", InjectorInfo("Text", "alpha"));
  // The menu says Transform although the class works on a platform::Node, which carries its own
  // transform.
  types.Register<TransformPositionInjector>("TransformPositionInjector", InjectorInfo("Transform", "position"));
  types.Register<TransformScaleInjector>("TransformScaleInjector", InjectorInfo("Transform", "localScale"));
  types.Register<GroupAlphaInjector>("GroupAlphaInjector", InjectorInfo("CanvasGroup", "alpha"));
  types.Register<ImageColorInjector>("ImageColorInjector", InjectorInfo("Image", "color"));
}

}  // namespace Tesk::Tools
