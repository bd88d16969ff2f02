#pragma once
// The lobby scene ("Lobby"), where the player stays between runs: the top bar, the panels the
// bottom bar switches between (the battle panel with the stage carousel and the play button, the
// mastery tree), the popups of the entry sequence and the settings popup, the lobby tutorial's
// overlay, and the scene changes the play button starts.
//
// On entry, once the scene has finished loading, the entry steps run one after another: the
// battle panel counts up what the last run earned (and shows a new clear, the new items and a
// level-up), the bottom bar unlocks what is new, then a lobby tutorial when one is due. The play
// button starts a run of the active stage in the main game scene ("MainGame"), or, on the first
// page (the tutorial stage), the tutorial scene; both through the loading scene.
//
// Laid out on the 1080 x 1920 reference screen in one column that the canvas keeps whole on any
// window shape.
#include "platform/core/Scene.h"

namespace vorlen::scenes {

inline constexpr const char* MainGameSceneName = "MainGame";

void BuildLobbyScene(platform::Scene& scene);
// Registers BuildLobbyScene under "Lobby".
void RegisterLobbyScene();

}  // namespace vorlen::scenes
