// The app layer's shared channels as shipped under assets/: each file loads as the class its
// users expect, with the starting value the game needs (a loading flag that starts false would
// refuse every scene change).
#include <gtest/gtest.h>

#include <filesystem>

#include "Engine/EngineAssets.h"
#include "Engine/EngineChannels.h"
#include "Engine/Meta/Collect/GameEventCollectData.h"
#include "Engine/Meta/Popup/GameEventPopupState.h"
#include "StateChannels/GameEvent.h"
#include "StateChannels/StateChannelAssets.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "platform/assets/AssetDatabase.h"

namespace Channels = Tesk::Engine::Channels;
using Tesk::Tools::RuntimeVariableBool;

namespace {

TEST(EngineChannels, ShippedFilesLoadWithTheirStartingValues) {
  platform::AssetTypeRegistry types;
  Tesk::Tools::RegisterStateChannelAssets(types);
  Tesk::Engine::RegisterEngineAssets(types);
  Tesk::Engine::RegisterEngineAssets(types);  // a second registration changes nothing
  platform::AssetDatabase assets(std::filesystem::path(VORLEN_SOURCE_DIR) / "assets", types);

  struct Flag {
    const char* Id;
    bool Starts;
  };
  for (const Flag& flag : {Flag{Channels::IsSceneLoadingCompleted, true}, Flag{Channels::IsPopupAble, true},
                           Flag{Channels::IsPopupOpen, false}, Flag{Channels::IsJoystickEnabled, true}}) {
    auto* variable = assets.Load<RuntimeVariableBool>(flag.Id);
    EXPECT_EQ(variable->Value(), flag.Starts) << flag.Id;
  }
  EXPECT_NE(assets.Load<Tesk::Engine::Meta::GameEventPopupState>(Channels::PopupState), nullptr);
  EXPECT_NE(assets.Load<Tesk::Tools::GameEvent>(Channels::ClosePopup), nullptr);
  EXPECT_NE(assets.Load<Tesk::Engine::GameEventCollectData>(Channels::CollectCoin), nullptr);

  const platform::AssetType* popupState = types.Find("GameEventPopupState");
  ASSERT_NE(popupState, nullptr);
  EXPECT_EQ(popupState->Info.MenuPath, "Tesk/Game/GameEvent/PopupType");
  EXPECT_EQ(popupState->Info.Order, 1);
  EXPECT_EQ(popupState->Info.DefaultFileName, "New Popup type GameEvent.asset");
}

}  // namespace
