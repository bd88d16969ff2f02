#pragma once
// The tutorial scene ("Tutorial"), where a first start goes from the splash: the main game scene
// on the tutorial stage with the in-game tutorial attached (MainGameScene.h builds it with its
// tutorial options, so the gates are left for the tutorial to set).
//
// Added to the main game scene's parts, over its canvas:
//   IngameTutorial       the guide layer over the popups it guides through: glow lines, cut-out
//                        masks, guide fingers and their points, the touch block
//   PopupInfoTutorial    the tutorial info popup, over the guide layer, in the popup agent's
//                        table as PopupType::InfoTutorial
//
// The tutorial forces the shop's offers on the floors Stages/TutorialForcedOffers lists. A run
// of this scene plays the tutorial stage whatever the stage order says; the splash comes here
// only while that stage has not been cleared.
#include "Tutorial/IngameTutorialTemplate.h"
#include "platform/core/Scene.h"
#include "scenes/MainGameScene.h"
#include "scenes/SplashScene.h"  // TutorialSceneName

namespace vorlen::scenes {

struct TutorialSceneParts {
  MainGameSceneParts Game;
  Vorlen::Tutorial::IngameTutorialView Tutorial;
  Vorlen::Tutorial::TutorialInfoPopup InfoPopup;
};

TutorialSceneParts BuildTutorialScene(platform::Scene& scene);
// Registers BuildTutorialScene under "Tutorial".
void RegisterTutorialScene();

}  // namespace vorlen::scenes
