#pragma once
// The splash scene ("Splash"), the one the game opens on: the splash screen, the start-up
// (SplashLogic) with its two scene changes and the daily notifications, and the platform
// services' managers.
//
// The managers (attribution, ad mediation, analytics) sit on one root kept alive across scene
// loads, as a device's SDKs outlive its screens: later scenes find them as scene singletons
// and must not build their own. A later load of the splash reuses them too. They are given here
// the shared channels of the game events they hear in a run (battle tries, clears and losses,
// purchases, with the current stage and floor), since they attach their listeners when they wake.
#include "platform/core/Scene.h"

namespace vorlen::scenes {

inline constexpr const char* SplashSceneName = "Splash";
inline constexpr const char* TutorialSceneName = "Tutorial";
inline constexpr const char* LobbySceneName = "Lobby";

void BuildSplashScene(platform::Scene& scene);
// Registers BuildSplashScene under "Splash".
void RegisterSplashScene();

}  // namespace vorlen::scenes
