// References: constant mode keeps its own value and listeners, variable mode forwards reads,
// writes, raises and listeners to the linked variable; listeners are removed from wherever the
// reference put them. Also the min-max float variable built on three integer references.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ChannelTestSupport.h"
#include "StateChannels/TypedReferences.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "StateChannels/TypedVariables.h"
#include "StateChannels/VariableMinMaxFloat.h"

using namespace Tesk::Tools;

namespace {

// Writes "u" for a call without argument and "t:<value>" for a typed one.
template <class T>
struct Journal {
  std::vector<std::string> Calls;
  void Untyped() { Calls.push_back("u"); }
  void Typed(const T& value) { Calls.push_back("t:" + std::to_string(value)); }
  Listener<> U() { return Listener<>::Of<&Journal::Untyped>(this); }
  Listener<T> Tt() { return Listener<T>::template Of<&Journal::Typed>(this); }
};

TEST(Reference, WithoutArgumentOrVariableItIsAConstantOfTheZeroValue) {
  ReferenceInt reference;
  EXPECT_TRUE(reference.UseConstant());
  EXPECT_EQ(reference.Value(), 0);
  Journal<int32_t> journal;
  reference.AddListener(journal.U());
  reference.SetValue(5);
  EXPECT_EQ(reference.Value(), 5);
  EXPECT_EQ(journal.Calls, (std::vector<std::string>{"u"}));
  EXPECT_EQ(reference.OwnListenerCount(), 1u);

  ReferenceString text("hello");
  EXPECT_TRUE(text.UseConstant());
  EXPECT_EQ(text.Value(), "hello");
}

TEST(Reference, ConstantModeRaisesItsOwnListeners) {
  ReferenceInt reference(3);
  Journal<int32_t> journal;
  reference.AddListener(journal.U());
  reference.AddListener(journal.Tt());
  reference.AddListener(journal.U());  // a duplicate keeps one entry
  reference.AddListener(Listener<>());  // empty: ignored
  EXPECT_EQ(reference.OwnListenerCount(), 1u);

  reference.RaiseEvent();
  EXPECT_EQ(journal.Calls, (std::vector<std::string>{"u"}));
  reference.RaiseEvent(9);
  EXPECT_EQ(journal.Calls, (std::vector<std::string>{"u", "u", "t:9"}));
  EXPECT_EQ(reference.Value(), 3);  // a raise does not change the constant
  reference.SetValue(4);
  EXPECT_EQ(journal.Calls, (std::vector<std::string>{"u", "u", "t:9", "u", "t:4"}));

  Journal<int32_t> stranger;
  reference.RemoveListener(stranger.U());  // not there: nothing changes
  reference.RemoveListener(journal.Tt());
  reference.RaiseEvent(1);
  EXPECT_EQ(journal.Calls.back(), "u");
}

TEST(Reference, VariableModeForwardsReadsWritesAndListeners) {
  RuntimeVariableBool flag;
  ReferenceBool reference;
  reference.SetVariable(&flag);
  EXPECT_FALSE(reference.UseConstant());

  Journal<bool> throughReference, onVariable;
  reference.AddListener(throughReference.Tt());
  flag.AddListener(onVariable.Tt());
  EXPECT_EQ(flag.TypedListenerCount(), 2u);  // the reference's listener sits on the variable
  EXPECT_EQ(reference.OwnTypedListenerCount(), 0u);

  reference.SetValue(true);
  EXPECT_TRUE(flag.Value());
  EXPECT_TRUE(reference.Value());
  EXPECT_EQ(throughReference.Calls, (std::vector<std::string>{"t:1"}));
  EXPECT_EQ(onVariable.Calls, (std::vector<std::string>{"t:1"}));

  // A typed raise through the reference passes the value on but leaves the variable's.
  reference.RaiseEvent(false);
  EXPECT_TRUE(flag.Value());
  EXPECT_EQ(onVariable.Calls, (std::vector<std::string>{"t:1", "t:0"}));
  // The untyped raise is the variable's: typed listeners get its current value.
  reference.RaiseEvent();
  EXPECT_EQ(onVariable.Calls.back(), "t:1");

  // Clearing the reference's own lists leaves the variable's listeners in place.
  reference.RemoveAllListener();
  EXPECT_EQ(flag.TypedListenerCount(), 2u);
  reference.RemoveListener(throughReference.Tt());
  EXPECT_EQ(flag.TypedListenerCount(), 1u);
}

TEST(Reference, SwitchingModesKeepsEachSidesValueAndListeners) {
  VariableInt coins;
  coins.SetValue(40);
  ReferenceInt reference(7);
  reference.SetVariable(&coins);
  EXPECT_TRUE(reference.UseConstant());  // the switch is set: the link waits
  EXPECT_EQ(reference.Value(), 7);

  reference.SetUseConstant(false);
  EXPECT_EQ(reference.Value(), 40);
  reference.SetValue(41);
  EXPECT_EQ(coins.Value(), 41);
  EXPECT_EQ(reference.ConstantValue(), 7);

  // Without a link the reference falls back to its constant.
  reference.SetVariable(nullptr);
  EXPECT_TRUE(reference.UseConstant());
  EXPECT_EQ(reference.Value(), 7);

  // A set in constant mode fixes the mode: a later link is not used.
  reference.SetValue(8);
  reference.SetVariable(&coins);
  EXPECT_TRUE(reference.UseConstant());
  EXPECT_EQ(reference.Value(), 8);
  EXPECT_EQ(coins.Value(), 41);
}

TEST(Reference, AListenerIsRemovedFromWhereItWasPutAfterTheModeChanged) {
  VariableInt first, second;
  ReferenceInt reference;
  reference.SetVariable(&first);
  Journal<int32_t> journal;
  // Added in variable mode, removed after the link moved on and after the switch was set: a
  // registration left on the variable would call the listener's owner after it is gone.
  reference.AddListener(journal.U());
  reference.AddListener(journal.Tt());
  reference.SetVariable(&second);
  reference.RemoveListener(journal.U());
  reference.SetUseConstant(true);
  reference.RemoveListener(journal.Tt());
  EXPECT_EQ(first.ListenerCount() + first.TypedListenerCount(), 0u);

  // Added in constant mode, removed in variable mode.
  reference.SetUseConstant(false);
  reference.SetVariable(nullptr);
  reference.AddListener(journal.Tt());
  reference.SetVariable(&second);
  reference.RemoveListener(journal.Tt());
  EXPECT_EQ(reference.OwnTypedListenerCount(), 0u);
  EXPECT_EQ(second.TypedListenerCount(), 0u);
}

TEST(Reference, BaseValueSetRaisesAndChecksTheType) {
  ReferenceFloat reference(1.f);
  Journal<float> journal;
  reference.AddListener(journal.U());
  reference.SetBaseValue(std::any(2.5f));
  EXPECT_EQ(reference.Value(), 2.5f);
  EXPECT_EQ(journal.Calls.size(), 1u);  // unlike BaseValue set on a variable asset
  EXPECT_EQ(std::any_cast<float>(reference.BaseValue()), 2.5f);
  EXPECT_EQ(reference.Type(), std::type_index(typeid(float)));

  EXPECT_THROW(reference.SetBaseValue(std::any(3)), TypeMismatchError);
  EXPECT_THROW(reference.SetBaseValue(std::any()), TypeMismatchError);
  EXPECT_EQ(reference.Value(), 2.5f);
  EXPECT_EQ(journal.Calls.size(), 1u);

  ReferenceString text("a");
  text.SetBaseValue(std::any());  // text has an empty value
  EXPECT_EQ(text.Value(), "");
}

TEST(Reference, ACopyTakesTheDataButNoListeners) {
  VariableInt coins;
  ReferenceInt original(2);
  Journal<int32_t> journal;
  original.AddListener(journal.U());
  ReferenceInt copy = original;
  EXPECT_EQ(copy.Value(), 2);
  EXPECT_EQ(copy.OwnListenerCount(), 0u);
  copy.SetValue(3);
  EXPECT_TRUE(journal.Calls.empty());
}

class ReferenceFiles : public ::testing::Test, protected channeltest::MemoryAssets {};

TEST_F(ReferenceFiles, MinMaxFloatReadsItsReferencesFromItsFile) {
  auto* max = Load<VariableInt>("Channels/MaxHp", R"({"type": "VariableInt", "value": 4})");
  auto* bar = Load<VariableMinMaxFloat>("Channels/HpBar", R"({"type": "VariableMinMaxFloat", "currentValue": 1,
      "minValue": {"useConstant": true, "constantValue": 0}, "maxValue": {"variable": "Channels/MaxHp"}})");
  EXPECT_EQ(bar->MaxValue.Variable(), max);
  EXPECT_FLOAT_EQ(bar->Value(), 0.25f);
  max->SetValue(2);
  EXPECT_FLOAT_EQ(bar->Value(), 0.5f);

  nlohmann::json saved = bar->SaveToJson();
  EXPECT_EQ(saved["maxValue"]["variable"], "Channels/MaxHp");
  EXPECT_EQ(saved["currentValue"]["constantValue"], 1);

  EXPECT_THROW(Load<VariableMinMaxFloat>("Channels/Bad", R"({"type": "VariableMinMaxFloat", "minValue": {"constant": 1}})"),
               platform::AssetError);
  EXPECT_THROW(Load<VariableMinMaxFloat>("Channels/Wrong", R"({"type": "VariableMinMaxFloat", "maxValue": {"variable": "Channels/HpBar"}})"),
               platform::AssetError);  // a float variable is no int variable
}

// Sets the three references to constants.
void SetConstants(VariableMinMaxFloat& variable, int32_t min, int32_t max, int32_t current) {
  variable.MinValue = ReferenceInt(min);
  variable.MaxValue = ReferenceInt(max);
  variable.CurrentValue = ReferenceInt(current);
}

TEST(VariableMinMaxFloat, PositionBetweenMinAndMax) {
  struct Case {
    int32_t Min, Max, Current;
    float Expected;
  };
  const Case cases[] = {
      {0, 3, 2, 0.6666667f},
      {3, 3, 2, 0},
      {0, 3, 5, 1},
      {0, 3, -1, 0},
      {2000000, 2000001, 2000001, 0},  // below the relative tolerance
      {0, 0, 0, 0},
      {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), 0, 0.5f},
  };
  for (const Case& c : cases) {
    VariableMinMaxFloat variable;
    SetConstants(variable, c.Min, c.Max, c.Current);
    EXPECT_FLOAT_EQ(variable.GetInverseLerpValue(), c.Expected) << c.Min << ".." << c.Max << " at " << c.Current;
    EXPECT_FLOAT_EQ(variable.Value(), c.Expected);
    EXPECT_FLOAT_EQ(std::any_cast<float>(variable.BaseValue()), c.Expected);
  }
}

TEST(VariableMinMaxFloat, SetMovesTheCurrentValueAndRaisesTheResultingPosition) {
  struct Case {
    int32_t Min, Max;
    float Set;
    int32_t Stored;
    float Raised;
  };
  const Case cases[] = {
      {0, 3, 0.5f, 1, 0.33333334f},  // 1.5 truncated
      {0, 3, 2, 3, 1},               // clamped to 1 first
      {0, 3, -4, 0, 0},
      {-10, 0, 0.25f, -7, 0.3f},     // -7.5 truncated toward zero
      {0, 3, std::nanf(""), 0, 0},   // not a number: the lower end
      // min + t × (max − min) in float rounds to 2^31 here, past the int range.
      {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), 1, std::numeric_limits<int32_t>::max(), 1},
  };
  for (const Case& c : cases) {
    VariableMinMaxFloat variable;
    SetConstants(variable, c.Min, c.Max, 0);
    std::vector<float> raised;
    auto record = [&](const float& position) { raised.push_back(position); };
    variable.AddListener(Listener<float>::Of(record));
    variable.SetValue(c.Set);
    EXPECT_EQ(variable.CurrentValue.Value(), c.Stored) << c.Set;
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_FLOAT_EQ(raised[0], c.Raised) << c.Set;
    variable.RemoveListener(Listener<float>::Of(record));
  }
}

TEST(VariableMinMaxFloat, BaseValueSetMovesWithoutItsOwnRaise) {
  VariableInt current;
  VariableMinMaxFloat variable;
  SetConstants(variable, 0, 4, 0);
  variable.CurrentValue.SetUseConstant(false);
  variable.CurrentValue.SetVariable(&current);
  int ownRaises = 0, currentRaises = 0;
  auto own = [&] { ++ownRaises; };
  auto onCurrent = [&] { ++currentRaises; };
  variable.AddListener(Listener<>::Of(own));
  current.AddListener(Listener<>::Of(onCurrent));

  variable.SetBaseValue(std::any(0.5f));
  EXPECT_EQ(current.Value(), 2);
  EXPECT_EQ(ownRaises, 0);
  EXPECT_EQ(currentRaises, 1);  // the linked variable stores and raises

  EXPECT_THROW(variable.SetBaseValue(std::any(1.0)), TypeMismatchError);
  EXPECT_EQ(current.Value(), 2);
}

}  // namespace
