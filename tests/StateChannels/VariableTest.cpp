// Variable assets: setting always notifies, BaseValue is the silent, type-checked way, nested
// sets, and reading every value kind from its file.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

#include "ChannelTestSupport.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "StateChannels/TypedVariables.h"

using namespace Tesk::Tools;
using channeltest::MemoryAssets;
using channeltest::Recorder;
using Calls = std::vector<std::string>;

namespace {

// Sets the same number twice on purpose: no comparison with the old value holds a raise back, so
// two sets of 3 give two full rounds, "u", "t", "u", "t", and the value 3 is passed on twice. Code
// that sets a variable from inside its own listener therefore can't count on an unchanged value to
// end the loop.
TEST(Variable, SettingAlwaysNotifiesUntypedListenersFirst) {
  VariableInt coins;
  Recorder<int> r;
  r.Attach(coins);
  coins.SetValue(3);
  coins.SetValue(3);
  EXPECT_EQ(r.Calls, (Calls{"u", "t", "u", "t"}));
  EXPECT_EQ(r.Values, (std::vector<int>{3, 3}));
  EXPECT_EQ(coins.Value(), 3);
}

// SetBaseValue stores 7 without a call to either kind of listener. RaiseEvent takes no argument
// here and hands out whatever is stored at that moment, so a silent change followed by it reaches
// listeners just once.
TEST(Variable, BaseValueChangesTheValueSilentlyAndRaiseEventPassesIt) {
  VariableInt coins;
  Recorder<int> r;
  r.Attach(coins);
  coins.SetBaseValue(std::any(7));
  EXPECT_EQ(coins.Value(), 7);
  // The cast throws unless the any holds exactly an int, so this line checks the type that
  // BaseValue gives out as well as the number.
  EXPECT_EQ(std::any_cast<int>(coins.BaseValue()), 7);
  EXPECT_TRUE(r.Calls.empty());
  coins.RaiseEvent();
  EXPECT_EQ(r.Calls, (Calls{"u", "t"}));
  EXPECT_EQ(r.Values, (std::vector<int>{7}));
}

// The type inside the any has to match exactly; nothing is converted, not even between number
// types. An any without a value is a case of its own: the int refuses it, while the string and the
// scene node take it as their empty value.
TEST(Variable, BaseValueOfAnotherTypeFailsAndChangesNothing) {
  VariableInt number;
  number.SetBaseValue(std::any(4));
  VariableString text;
  text.SetBaseValue(std::any(std::string("kept")));
  VariableSceneNode node;

  // Name only labels a failure. Set captures the three variables by reference, so the rows share
  // state and their order matters for the values checked after the loop.
  struct Case {
    const char* Name;
    std::function<void()> Set;
    bool Fails;
  };
  // Two rows turn on what std::any deduces: 5L is stored as a long, a type distinct from int even
  // where both have the same size, and "raw" is stored as a const char*, not as a std::string.
  const Case cases[] = {
      {"int from a float", [&] { number.SetBaseValue(std::any(1.5f)); }, true},
      {"int from text", [&] { number.SetBaseValue(std::any(std::string("5"))); }, true},
      {"int from a long", [&] { number.SetBaseValue(std::any(5L)); }, true},
      {"int from no value", [&] { number.SetBaseValue(std::any()); }, true},
      {"text from a C string", [&] { text.SetBaseValue(std::any("raw")); }, true},
      {"text from no value", [&] { text.SetBaseValue(std::any()); }, false},
      {"scene node from no value", [&] { node.SetBaseValue(std::any()); }, false},
  };
  for (const Case& c : cases) {
    if (c.Fails)
      EXPECT_THROW(c.Set(), TypeMismatchError) << c.Name;
    else
      EXPECT_NO_THROW(c.Set()) << c.Name;
  }
  // Still 4 after four refused sets. The text below it is no longer "kept", because its last row,
  // the set from no value, was accepted and emptied it.
  EXPECT_EQ(number.Value(), 4);
  EXPECT_EQ(text.Value(), "");
  EXPECT_FALSE(node.Value());
}

// Traced: SetValue(1) reaches First, which logs a1 and sets 2. That inner set runs its own
// complete raise, a2 then b2, before the outer one goes on to Second with the 1 it started with,
// giving b1. So the last value a listener is passed can be older than the stored one, which is 2
// at the end.
TEST(Variable, ANestedSetRunsAWholeRaiseAndTheOuterRaiseKeepsItsValue) {
  VariableInt v;
  std::vector<std::string> calls;
  struct First {
    VariableInt* Var;
    std::vector<std::string>* Calls;
    void On(const int& value) {
      Calls->push_back("a" + std::to_string(value));
      // Only the value 1 triggers the nested set. The inner raise arrives with 2 and passes by,
      // which is what ends the recursion.
      if (value == 1) Var->SetValue(2);
    }
  } first{&v, &calls};
  struct Second {
    std::vector<std::string>* Calls;
    void On(const int& value) { Calls->push_back("b" + std::to_string(value)); }
  } second{&calls};
  // The order of these two calls decides the expected log: First has to be called before Second
  // for its nested set to overtake the outer raise.
  v.AddListener(Listener<int>::Of<&First::On>(&first));
  v.AddListener(Listener<int>::Of<&Second::On>(&second));
  v.SetValue(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a2", "b2", "b1"}));
  EXPECT_EQ(v.Value(), 2);
}

// The value is stored before the listeners run, and a listener's exception passes out through
// SetValue. A caller that catches it finds the new value in place; nothing is rolled back.
TEST(Variable, AFailingListenerLeavesTheNewValueInPlace) {
  VariableBool flag;
  auto fail = [](const bool&) { throw std::runtime_error("listener failed"); };
  flag.AddListener(Listener<bool>::Of(fail));
  EXPECT_THROW(flag.SetValue(true), std::runtime_error);
  EXPECT_TRUE(flag.Value());
}

// Each row is a file's text plus a check that casts the loaded asset to the class its "type" field
// names. A file without "value" loads too and leaves the kind's default, such as false or null.
TEST(Variable, EveryKindReadsItsValueFromItsFile) {
  MemoryAssets assets;
  struct Case {
    std::string Json;
    std::function<void(platform::Asset*)> Check;
  };
  auto value = [](auto* asset) { return asset->Value(); };
  // Many numbers sit at the limits of their type. -9007199254740993 is -(2^53 + 1), which a double
  // can't hold, so reading it by way of a double would end in 992. Some kinds accept two forms: a
  // char is a one-character text or a code (65 is 'A'), and a Color32 is hex text (7F is alpha
  // 127) or a list, where a missing fourth number means alpha 255.
  const Case cases[] = {
      {R"({"type": "VariableBool", "value": true})", [&](auto* a) { EXPECT_TRUE(value(dynamic_cast<VariableBool*>(a))); }},
      {R"({"type": "VariableBool"})", [&](auto* a) { EXPECT_FALSE(value(dynamic_cast<VariableBool*>(a))); }},
      {R"({"type": "VariableInt", "value": -3})", [&](auto* a) { EXPECT_EQ(value(dynamic_cast<VariableInt*>(a)), -3); }},
      {R"({"type": "VariableFloat", "value": 0.25})", [&](auto* a) { EXPECT_EQ(value(dynamic_cast<VariableFloat*>(a)), 0.25f); }},
      {R"({"type": "VariableString", "value": "kor"})", [&](auto* a) { EXPECT_EQ(value(dynamic_cast<VariableString*>(a)), "kor"); }},
      {R"({"type": "VariableByte", "value": 255})", [&](auto* a) { EXPECT_EQ(value(dynamic_cast<VariableByte*>(a)), 255); }},
      {R"({"type": "VariableSByte", "value": -128})", [&](auto* a) { EXPECT_EQ(value(dynamic_cast<VariableSByte*>(a)), -128); }},
      {R"({"type": "VariableShort", "value": -32768})", [&](auto* a) { EXPECT_EQ(value(dynamic_cast<VariableShort*>(a)), -32768); }},
      {R"({"type": "VariableUShort", "value": 65535})", [&](auto* a) { EXPECT_EQ(value(dynamic_cast<VariableUShort*>(a)), 65535); }},
      {R"({"type": "VariableLong", "value": -9007199254740993})",
       [&](auto* a) { EXPECT_EQ(value(dynamic_cast<VariableLong*>(a)), -9007199254740993LL); }},
      {R"({"type": "VariableULong", "value": 18446744073709551615})",
       [&](auto* a) { EXPECT_EQ(value(dynamic_cast<VariableULong*>(a)), std::numeric_limits<uint64_t>::max()); }},
      {R"({"type": "VariableUInt", "value": 4294967295})", [&](auto* a) { EXPECT_EQ(value(dynamic_cast<VariableUInt*>(a)), 4294967295u); }},
      {R"({"type": "VariableDouble", "value": 0.1})", [&](auto* a) { EXPECT_EQ(value(dynamic_cast<VariableDouble*>(a)), 0.1); }},
      {R"({"type": "VariableChar", "value": "가"})", [&](auto* a) { EXPECT_EQ(value(dynamic_cast<VariableChar*>(a)), u'가'); }},
      {R"({"type": "VariableChar", "value": 65})", [&](auto* a) { EXPECT_EQ(value(dynamic_cast<VariableChar*>(a)), u'A'); }},
      {R"({"type": "VariableVector2", "value": [1, 2]})",
       [&](auto* a) { EXPECT_EQ(value(dynamic_cast<VariableVector2*>(a)), platform::Vec2(1, 2)); }},
      {R"({"type": "VariableVector3", "value": [1, 2, 3]})",
       [&](auto* a) { EXPECT_EQ(value(dynamic_cast<VariableVector3*>(a)), platform::Vec3(1, 2, 3)); }},
      {R"({"type": "VariableVector4", "value": [1, 2, 3, 4]})",
       [&](auto* a) { EXPECT_EQ(value(dynamic_cast<VariableVector4*>(a)), (Vector4{1, 2, 3, 4})); }},
      {R"({"type": "VariableQuaternion", "value": [0, 0, 0, 1]})",
       [&](auto* a) { EXPECT_EQ(value(dynamic_cast<VariableQuaternion*>(a)), Quaternion::Identity()); }},
      {R"({"type": "VariableColor", "value": "#FF0000"})",
       [&](auto* a) { EXPECT_EQ(value(dynamic_cast<VariableColor*>(a)), (platform::Color{1, 0, 0, 1})); }},
      {R"({"type": "VariableColor32", "value": "#0102037F"})",
       [&](auto* a) { EXPECT_EQ(value(dynamic_cast<VariableColor32*>(a)), (Color32{1, 2, 3, 127})); }},
      {R"({"type": "VariableColor32", "value": [10, 20, 30]})",
       [&](auto* a) { EXPECT_EQ(value(dynamic_cast<VariableColor32*>(a)), (Color32{10, 20, 30, 255})); }},
      {R"({"type": "VariableSceneNode", "value": null})",
       [&](auto* a) { EXPECT_FALSE(value(dynamic_cast<VariableSceneNode*>(a))); }},
      {R"({"type": "VariableSprite"})", [&](auto* a) { EXPECT_EQ(value(dynamic_cast<VariableSprite*>(a)), nullptr); }},
      {R"({"type": "VariableAnimationCurve"})",
       [&](auto* a) { EXPECT_EQ(value(dynamic_cast<VariableAnimationCurve*>(a)), nullptr); }},
      {R"({"type": "VariableAnimationCurve", "value": [[0, 0], [1, 2, 0.5, 0.5]]})",
       [&](auto* a) {
         auto curve = value(dynamic_cast<VariableAnimationCurve*>(a));
         // Guards the dereferences below. A failed ASSERT leaves just this lambda, so the loop
         // still goes on to the remaining rows.
         ASSERT_NE(curve, nullptr);
         ASSERT_EQ(curve->Length(), 2);
         // A key of four numbers is time, value and two tangents, so [1, 2, 0.5, 0.5] has the in
         // tangent 0.5 and the curve passes through 2 at time 1. The first key gives time and
         // value alone.
         EXPECT_EQ(curve->Keys()[1].InTangent, 0.5f);
         EXPECT_EQ(curve->Evaluate(1), 2.f);
       }},
      {R"({"type": "RuntimeVariableAnimationCurve", "value": [[0, 1], [2, 3]]})",
       [&](auto* a) { EXPECT_EQ(value(dynamic_cast<RuntimeVariableAnimationCurve*>(a))->EndTime(), 2.f); }},
  };
  int n = 0;
  for (const Case& c : cases) {
    // The rows share one database, so each needs an id of its own: V0, V1 and so on.
    const std::string id = "Values/V" + std::to_string(n++);
    assets.Database().AddMemoryAsset(id, c.Json);
    platform::Asset* asset = assets.Database().LoadAny(id);
    SCOPED_TRACE(c.Json);
    c.Check(asset);
  }
}

// The pointer leads to the innermost offending element, not just to the field. In [1, "x", 3] that
// is /value/1, and in [[1, 1], [0.5, 2]] it is /value/1/0, since the second key's time 0.5 lies
// before the first key's 1. An unknown field name is an error too, which is how the misspelt
// "vlaue" is caught.
TEST(Variable, ABadValueFailsTheLoadWithTheFileAndThePointer) {
  struct Case {
    const char* Json;
    const char* Pointer;
  };
  const Case cases[] = {
      {R"({"type": "VariableInt", "value": "3"})", "/value"},
      {R"({"type": "VariableInt", "value": 2.5})", "/value"},
      {R"({"type": "VariableByte", "value": 256})", "/value"},
      {R"({"type": "VariableBool", "vlaue": true})", "/vlaue"},
      {R"({"type": "VariableChar", "value": "ab"})", "/value"},
      {R"({"type": "VariableVector3", "value": [1, "x", 3]})", "/value/1"},
      {R"({"type": "VariableColor32", "value": "#12345"})", "/value"},
      {R"({"type": "VariableSceneNode", "value": "Player"})", "/value"},
      {R"({"type": "GameEventInt", "debugValue": true})", "/debugValue"},
      {R"({"type": "GameEvent", "value": 1})", "/value"},
      {R"({"type": "VariableAnimationCurve", "value": {"keys": []}})", "/value"},
      {R"({"type": "VariableAnimationCurve", "value": [[0, 1], [0.5]]})", "/value/1"},
      {R"({"type": "VariableAnimationCurve", "value": [[1, 1], [0.5, 2]]})", "/value/1/0"},
      {R"({"type": "GameEventAnimationCurve", "debugValue": [[0, "x"]]})", "/debugValue/0/1"},
  };
  for (const Case& c : cases) {
    // A new set of assets for each row, so the same id can be registered again with other text.
    MemoryAssets assets;
    assets.Database().AddMemoryAsset("Bad/Channel", c.Json);
    try {
      assets.Database().LoadAny("Bad/Channel");
      // Reached only when the load did not throw, which is itself the failure.
      ADD_FAILURE() << "loaded: " << c.Json;
    } catch (const platform::AssetError& e) {
      EXPECT_EQ(e.File(), "memory:Bad/Channel.json") << c.Json;
      EXPECT_EQ(e.Pointer(), c.Pointer) << c.Json << ": " << e.what();
    }
    // A failed load must not leave a half-read asset behind under its id.
    EXPECT_FALSE(assets.Database().IsLoaded("Bad/Channel"));
  }
}

// Parsed JSON is compared, so spacing and field order don't matter but the form does: a key read
// with two numbers has to come back with two, and an absent curve as an explicit null.
TEST(Variable, SavingWritesTheValueBackInTheSameForm) {
  MemoryAssets assets;
  const char* texts[] = {
      R"({"type": "VariableColor32", "value": "#0102037F"})",
      R"({"type": "VariableChar", "value": "가"})",
      R"({"type": "VariableVector4", "value": [1.0, 2.0, 3.0, 4.0]})",
      R"({"type": "GameEventString", "debugValue": "hello"})",
      R"({"type": "VariableAnimationCurve", "value": [[0.0, 0.0], [1.0, 2.0, 0.5, 0.25]]})",
      R"({"type": "VariableAnimationCurve", "value": null})",
  };
  int n = 0;
  for (const char* text : texts) {
    const std::string id = "Saved/S" + std::to_string(n++);
    assets.Database().AddMemoryAsset(id, text);
    EXPECT_EQ(assets.Database().LoadAny(id)->SaveToJson(), nlohmann::json::parse(text)) << text;
  }
}

// Loading an id again returns the object already loaded, and channels rest on this: a listener
// added through the reader hears a set made through the writer.
TEST(Variable, BothSidesOfAChannelGetTheSameObject) {
  MemoryAssets assets;
  auto* writer = assets.Load<VariableBool>("Channels/IsPopupAble", R"({"type": "VariableBool", "value": true})");
  auto* reader = assets.Database().Load<VariableBool>("Channels/IsPopupAble");
  ASSERT_EQ(writer, reader);
  Recorder<bool> r;
  r.Attach(*reader);
  writer->SetValue(false);
  EXPECT_EQ(r.Values, (std::vector<bool>{false}));
  // A variable is a typed event, and a field of the abstract type accepts it.
  GameEventBase<bool>* asEvent = writer;
  // The same object seen through its untyped interface; both views must report bool as the value
  // type.
  IVariable* untyped = writer;
  EXPECT_EQ(asEvent->Type(), std::type_index(typeid(bool)));
  EXPECT_EQ(untyped->Type(), std::type_index(typeid(bool)));
}

}  // namespace
