// Run-time variables: the working value starts from the file's value each time the asset's data
// is loaded, silently, and nothing set at run time reaches the saved data.
#include <gtest/gtest.h>

#include <any>

#include "ChannelTestSupport.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"

using namespace Tesk::Tools;
using channeltest::MemoryAssets;
using channeltest::Recorder;
using Calls = std::vector<std::string>;

namespace {

constexpr const char* kFlag = R"({"type": "RuntimeVariableBool", "value": false})";

TEST(RuntimeVariable, KeepsTheSetValueWhileLoadedAndResetsOnLoadWithoutNotifying) {
  MemoryAssets assets;
  auto* loading = assets.Load<RuntimeVariableBool>("Channels/IsLoadingCompleted", kFlag);
  Recorder<bool> r;
  r.Attach(*loading);
  loading->SetValue(true);
  // The next scene asks for the same asset and finds the value it was left with.
  EXPECT_TRUE(assets.Database().Load<RuntimeVariableBool>("Channels/IsLoadingCompleted")->Value());

  r.Clear();
  loading->OnAfterLoad();  // the engine has read the asset's data again
  EXPECT_FALSE(loading->Value());
  EXPECT_TRUE(r.Calls.empty());

  loading->SetValue(true);
  auto* reloaded = assets.Database().Reload<RuntimeVariableBool>("Channels/IsLoadingCompleted");
  EXPECT_FALSE(reloaded->Value());
}

TEST(RuntimeVariable, EveryAccessorSeesTheWorkingValue) {
  MemoryAssets assets;
  auto* coins = assets.Load<RuntimeVariableInt>("Run/Coins", R"({"type": "RuntimeVariableInt", "value": 10})");
  Recorder<int> r;
  r.Attach(*coins);
  EXPECT_EQ(std::any_cast<int>(coins->BaseValue()), 10);
  coins->SetBaseValue(std::any(25));
  EXPECT_EQ(coins->Value(), 25);
  EXPECT_EQ(std::any_cast<int>(coins->BaseValue()), 25);
  EXPECT_TRUE(r.Calls.empty());
  coins->RaiseEvent();
  EXPECT_EQ(r.Calls, (Calls{"u", "t"}));
  EXPECT_EQ(r.Values, (std::vector<int>{25}));
  coins->SetValue(25);
  EXPECT_EQ(r.Values, (std::vector<int>{25, 25}));
  EXPECT_THROW(coins->SetBaseValue(std::any(2.5)), TypeMismatchError);
  EXPECT_EQ(coins->Value(), 25);
  // What is saved is the initial value, never the working one.
  EXPECT_EQ(coins->SaveToJson()["value"], 10);
}

TEST(RuntimeVariable, ASceneObjectHeldPastItsSceneReadsAsEmpty) {
  RuntimeVariableSceneNode selected;
  {
    platform::Runtime runtime;
    platform::Node* node = platform::Node::Create("Backpack");
    selected.SetValue(node);
    EXPECT_EQ(selected.Value().Get(), node);
  }
  EXPECT_FALSE(selected.Value());
}

}  // namespace
