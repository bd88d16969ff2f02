#include "StateChannels/StateChannelAssets.h"

#include "StateChannels/CollectionAssets.h"
#include "StateChannels/PropertyInjectorAssets.h"

#include <string>
#include <string_view>

#include "StateChannels/GameEvent.h"
#include "StateChannels/StoredVariables.h"
#include "StateChannels/TypedGameEvents.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "StateChannels/TypedVariables.h"

namespace Tesk::Tools {
namespace {

std::string Join(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view part : parts) text += part;
  return text;
}

bool IsAdvanced(const MenuEntry& entry) { return entry.Group == MenuGroup::Advanced; }

// "Game Events/bool", "Game Events/Advanced/byte"; "New Bool GameEvent.asset".
platform::AssetTypeInfo EventInfo(const KindInfo& kind) {
  return {Join({"Game Events/", IsAdvanced(kind.Event) ? "Advanced/" : "", kind.Label}), kind.Event.Order,
          Join({"New ", kind.Suffix, " GameEvent.asset"})};
}

// "Variables/bool", "Variables/Advanced/byte"; "New Bool Variable.asset".
platform::AssetTypeInfo VariableInfo(const KindInfo& kind) {
  return {Join({"Variables/", IsAdvanced(kind.Variable) ? "Advanced/" : "", kind.Label}), kind.Variable.Order,
          Join({"New ", kind.Suffix, " Variable.asset"})};
}

// "Variables/Runtime/bool", "Variables/Advanced/Runtime/byte"; "New Bool Runtime Variable.asset".
// The three unsigned integer kinds have always been named without the blank ("New UShort
// RuntimeVariable.asset"); existing files and tools know them by that name.
platform::AssetTypeInfo RuntimeInfo(const KindInfo& kind) {
  const bool joined = kind.Suffix == "UShort" || kind.Suffix == "ULong" || kind.Suffix == "UInt";
  return {Join({"Variables/", IsAdvanced(kind.Runtime) ? "Advanced/" : "", "Runtime/", kind.Label}), kind.Runtime.Order,
          Join({"New ", kind.Suffix, joined ? " RuntimeVariable.asset" : " Runtime Variable.asset"})};
}

// "Variables/Advanced/Stored/Int"; "New Stored Int Variable.asset".
platform::AssetTypeInfo StoredInfo(const KindInfo& kind) {
  return {Join({"Variables/Advanced/Stored/", kind.Suffix}), kind.Stored.Order,
          Join({"New Stored ", kind.Suffix, " Variable.asset"})};
}

}  // namespace

void RegisterStateChannelAssets(platform::AssetTypeRegistry& types) {
  types.Register<GameEvent>("GameEvent", {"Game Events/void", 121, "New GameEvent.asset"});
  AllKinds::ForEach([&]<class Kind>() {
    constexpr const KindInfo& info = Kind::Info;
    if constexpr (info.Event.Exists())
      types.Register<GameEventOf<Kind>>(Join({"GameEvent", info.Suffix}), EventInfo(info));
    if constexpr (info.Variable.Exists())
      types.Register<VariableOf<Kind>>(Join({"Variable", info.Suffix}), VariableInfo(info));
    if constexpr (info.Runtime.Exists())
      types.Register<RuntimeVariableOf<Kind>>(Join({"RuntimeVariable", info.Suffix}), RuntimeInfo(info));
    if constexpr (info.Stored.Exists())
      types.Register<StoredVariableOf<Kind>>(Join({"StoredVariable", info.Suffix}), StoredInfo(info));
  });
  // The rest of the layer's asset kinds, so one call registers the whole layer.
  RegisterCollectionAssets(types);
  RegisterPropertyInjectorAssets(types);
}

}  // namespace Tesk::Tools
