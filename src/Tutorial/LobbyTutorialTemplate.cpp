/*
 * Assembles the tutorial layer bottom-up: the overlay with its mask, then the fingers, then the
 * host that runs them. The host and the fingers are given the same cut-out event, and the host
 * also receives the mask directly, so the targets in the parts reach both through shared pointers.
 * Pointers from the parts are copied as they come, null included. The returned view holds plain
 * pointers into what was built and owns nothing.
 */
#include "Tutorial/LobbyTutorialTemplate.h"

#include <memory>

#include "Lobby/LobbyLook.h"
#include "platform/anim/PositionConstraint.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"

namespace Vorlen::Lobby {

using platform::Node;
using platform::Vec2;

namespace {

// Canvas units around the target the hole leaves free.
constexpr float HolePadding = 16;
constexpr float FingerSize = 150;
// How far below the target's centre the fingertip rests, and how far it bobs.
constexpr float FingerDrop = 150;
constexpr float BobHeight = 30;
constexpr float BobSeconds = 0.45f;

// A finger pointing up, its tip at the top of its node; the node follows the target.
LobbyMasteryOpenEvent::FingerEvent Finger(Node& layer, const char* name, const LobbyTutorialParts& parts) {
  // Each finger gets a node of its own under the layer rather than under the overlay, so switching
  // the overlay off doesn't switch the fingers off with it.
  Node& follower = Look::Placed(layer, name, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto& constraint = follower.AddComponent<platform::PositionConstraint>();
  Look::AddGuideHand(follower, FingerSize, FingerDrop, BobHeight, BobSeconds);
  // Hidden from the start; the constraint has been given no target here.
  follower.SetActive(false);
  LobbyMasteryOpenEvent::FingerEvent finger;
  finger._fingerConstraint = &constraint;
  finger._tutorialCutoutEvent = parts.TutorialCutout;
  return finger;
}

}  // namespace

LobbyTutorialView BuildLobbyTutorial(Node& parent, const LobbyTutorialParts& parts) {
  // Declared first, so it lives until the function returns, after the host's last field is set.
  platform::ActivationBatch batch;
  LobbyTutorialView made;
  Node& layer = Look::Spanning(parent, "Tutorial", {0, 0}, {1, 1});
  Node& overlay = Look::Spanning(layer, "Overlay", {0, 0}, {1, 1});
  Node& maskNode = Look::Spanning(overlay, "Mask", {0, 0}, {1, 1});
  auto& mask = maskNode.AddComponent<platform::CutoutMask>();
  mask.Padding = HolePadding;
  overlay.SetActive(false);
  made.Overlay = &overlay;
  made.Mask = &mask;

  auto masteryOpen = std::make_shared<LobbyMasteryOpenEvent>();
  masteryOpen->TutorialType = LobbyTutorial::TutorialType::MasteryOpen;
  masteryOpen->_masteryReddot = parts.MasteryRedDot;
  masteryOpen->_masteryButton = parts.MasteryButton;
  masteryOpen->_tootipButton = parts.TooltipBuyButton;
  masteryOpen->_masteryPanel = parts.MasteryPanel;
  masteryOpen->_masteryTooltip = parts.MasteryTooltip;
  masteryOpen->_firstFingerEvent = Finger(layer, "FingerMasteryButton", parts);
  masteryOpen->_secondFingerEvent = Finger(layer, "FingerMasteryNode", parts);
  masteryOpen->_thirdFingerEvent = Finger(layer, "FingerBuyButton", parts);
  // Taken before the move below, which leaves the local pointer empty; the view's pointer is good
  // only while the host keeps the event in its list.
  made.MasteryOpen = masteryOpen.get();

  auto& host = layer.AddComponent<LobbyTutorial>();
  host._registerEvent = parts.EntryEvents;
  host._startTutorialEvent = parts.TutorialRequest;
  host._tutorialCutoutEvent = parts.TutorialCutout;
  host._cutoutMask = &mask;
  host._tutorialEvents.push_back(std::move(masteryOpen));
  made.Host = &host;
  return made;
}

}  // namespace Vorlen::Lobby
