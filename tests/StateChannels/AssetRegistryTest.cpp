// The names a data file may give as its "type", with the creation-menu data each keeps.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "ChannelTestSupport.h"
#include "StateChannels/GameEvent.h"
#include "StateChannels/StoredVariables.h"
#include "StateChannels/TypedGameEvents.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "StateChannels/TypedVariables.h"

using namespace Tesk::Tools;

namespace {

// Turns a missing name into an exception that carries it, so a misspelt or unregistered type ends
// the test with a readable message instead of a null dereference. The tests below that read an
// entry go through here; those that expect a name to be absent call Find directly.
const platform::AssetType& Registered(const platform::AssetTypeRegistry& types, const std::string& name) {
  const platform::AssetType* type = types.Find(name);
  if (type == nullptr) throw std::runtime_error("not registered: " + name);
  return *type;
}

TEST(StateChannelAssets, EachFamilyHasItsKinds) {
  platform::AssetTypeRegistry types;
  RegisterStateChannelAssets(types);
  // If the second call added its types again, the counts below would come out too high.
  RegisterStateChannelAssets(types);  // a second call changes nothing
  std::map<std::string, int> families;
  for (const platform::AssetType* type : types.All()) {
    const std::string& name = type->Name;
    // Collections, injectors and the min-max float are the layer's other kinds, counted elsewhere.
    if (name.rfind("Collection", 0) == 0 || name.find("Injector") != std::string::npos ||
        name.find("Strategy") != std::string::npos || name == "VariableMinMaxFloat")
      continue;
    // rfind with position 0 is a starts-with test. None of the four prefixes begins another one,
    // so RuntimeVariableInt cannot land under Variable and the order of the branches does not
    // matter.
    if (name.rfind("GameEvent", 0) == 0) ++families["GameEvent"];
    else if (name.rfind("RuntimeVariable", 0) == 0) ++families["RuntimeVariable"];
    else if (name.rfind("StoredVariable", 0) == 0) ++families["StoredVariable"];
    else if (name.rfind("Variable", 0) == 0) ++families["Variable"];
    else ++families["other"];
  }
  // Comparing the whole map also catches strays: the key "other" exists only once some name has
  // matched no prefix, and its presence alone makes the maps differ.
  EXPECT_EQ(families, (std::map<std::string, int>{
                          {"GameEvent", 25}, {"Variable", 23}, {"RuntimeVariable", 25}, {"StoredVariable", 3}}));
}

TEST(StateChannelAssets, MenuDataOfTheKinds) {
  platform::AssetTypeRegistry types;
  RegisterStateChannelAssets(types);
  struct Row {
    const char* Name;
    const char* MenuPath;
    int Order;
    const char* FileName;
  };
  // The values follow no formula, so each is spelled out. Sprite sits at 168 under Advanced as an
  // event, at 137 outside Advanced as a variable and at 167 as a run-time variable. File names are
  // matched to the letter too: Long has "Runtime Variable" where UShort has "RuntimeVariable".
  const Row rows[] = {
      {"GameEvent", "Game Events/void", 121, "New GameEvent.asset"},
      {"GameEventBool", "Game Events/bool", 123, "New Bool GameEvent.asset"},
      {"GameEventSceneNode", "Game Events/SceneNode", 132, "New SceneNode GameEvent.asset"},
      {"GameEventTransform", "Game Events/Transform", 137, "New Transform GameEvent.asset"},
      {"GameEventByte", "Game Events/Advanced/byte", 153, "New Byte GameEvent.asset"},
      {"GameEventSprite", "Game Events/Advanced/Sprite", 168, "New Sprite GameEvent.asset"},
      {"GameEventAnimationCurve", "Game Events/Advanced/AnimationCurve", 169, "New AnimationCurve GameEvent.asset"},
      {"VariableAnimationCurve", "Variables/Advanced/AnimationCurve", 168, "New AnimationCurve Variable.asset"},
      {"RuntimeVariableAnimationCurve", "Variables/Advanced/Runtime/AnimationCurve", 168,
       "New AnimationCurve Runtime Variable.asset"},
      {"VariableBool", "Variables/bool", 122, "New Bool Variable.asset"},
      {"VariableSceneNode", "Variables/SceneNode", 131, "New SceneNode Variable.asset"},
      {"VariableSprite", "Variables/Sprite", 137, "New Sprite Variable.asset"},
      {"VariableChar", "Variables/Advanced/char", 159, "New Char Variable.asset"},
      {"VariableColor32", "Variables/Advanced/Color32", 166, "New Color32 Variable.asset"},
      {"RuntimeVariableBool", "Variables/Runtime/bool", 122, "New Bool Runtime Variable.asset"},
      {"RuntimeVariableComponent", "Variables/Runtime/Component", 132, "New Component Runtime Variable.asset"},
      {"RuntimeVariableTransform", "Variables/Runtime/Transform", 136, "New Transform Runtime Variable.asset"},
      {"RuntimeVariableUShort", "Variables/Advanced/Runtime/ushort", 155, "New UShort RuntimeVariable.asset"},
      {"RuntimeVariableULong", "Variables/Advanced/Runtime/ulong", 157, "New ULong RuntimeVariable.asset"},
      {"RuntimeVariableUInt", "Variables/Advanced/Runtime/uint", 160, "New UInt RuntimeVariable.asset"},
      {"RuntimeVariableLong", "Variables/Advanced/Runtime/long", 156, "New Long Runtime Variable.asset"},
      {"RuntimeVariableSprite", "Variables/Advanced/Runtime/Sprite", 167, "New Sprite Runtime Variable.asset"},
      {"StoredVariableInt", "Variables/Advanced/Stored/Int", 171, "New Stored Int Variable.asset"},
      {"StoredVariableFloat", "Variables/Advanced/Stored/Float", 172, "New Stored Float Variable.asset"},
      {"StoredVariableString", "Variables/Advanced/Stored/String", 173, "New Stored String Variable.asset"},
  };
  // The expectations do not stop the loop, so one run reports every row that differs, each
  // labelled with its name. A name that is not registered does stop it, through the exception from
  // Registered.
  for (const Row& row : rows) {
    const platform::AssetTypeInfo& info = Registered(types, row.Name).Info;
    EXPECT_EQ(info.MenuPath, row.MenuPath) << row.Name;
    EXPECT_EQ(info.Order, row.Order) << row.Name;
    EXPECT_EQ(info.DefaultFileName, row.FileName) << row.Name;
  }
  // Both kinds exist as run-time variables, as the rows above and the next test show, but not as
  // plain ones. This is why the family counts are 23 and 25.
  EXPECT_EQ(types.Find("VariableTransform"), nullptr);
  EXPECT_EQ(types.Find("VariableComponent"), nullptr);
}

// Checks two things that could drift apart: the class an entry claims in its Type field, and the
// class its Create function really builds.
TEST(StateChannelAssets, EachNameCreatesItsClass) {
  platform::AssetTypeRegistry types;
  RegisterStateChannelAssets(types);
  struct Row {
    const char* Name;
    // type_index is a copyable wrapper; the type_info that typeid yields cannot be copied into a
    // table row.
    std::type_index Type;
  };
  const Row rows[] = {
      {"GameEvent", typeid(GameEvent)},
      {"GameEventSceneNode", typeid(GameEventSceneNode)},
      {"GameEventTransform", typeid(GameEventTransform)},
      {"VariableQuaternion", typeid(VariableQuaternion)},
      {"RuntimeVariableComponent", typeid(RuntimeVariableComponent)},
      {"RuntimeVariableColor", typeid(RuntimeVariableColor)},
      {"StoredVariableString", typeid(StoredVariableString)},
  };
  for (const Row& row : rows) {
    const platform::AssetType& type = Registered(types, row.Name);
    EXPECT_EQ(type.Type, row.Type) << row.Name;
    const std::unique_ptr<platform::Asset> created = type.Create();
    // typeid gives the class of the created object only when applied to the object itself; applied
    // to the pointer it would give the pointer's own type for every row.
    const platform::Asset& asset = *created;
    EXPECT_EQ(std::type_index(typeid(asset)), row.Type) << row.Name;
  }
}

}  // namespace
