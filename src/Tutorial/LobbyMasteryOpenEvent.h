#pragma once
// The mastery-open tutorial: the first time a mastery can be bought, a finger leads the player
// to the mastery button, then to the node, then to the tooltip's buy button, until the node is
// bought; done for good once "LobbyMasteryOpenEvent" is in the save store.
//
// It starts only while the mastery button shows its red dot and some node can be bought now,
// its turn in its chain come. (The red dot alone also lights for a node still waiting for its
// predecessor; a tutorial begun then could only end without a purchase, and would drag the
// player back to the mastery panel after every change of panel.)
//
// The steps (UnlockMasteryItem), each wait tested once per frame:
//   listen to the tooltip channel
//   first finger on the mastery button; wait until the mastery panel is open and has settled
//   (built, its opening scroll done), then take the finger away
//   the first row with a node buyable now, and in it the node to buy: the normal one when it
//   is buyable now, else the special one; with none the tutorial ends, nothing stored
//   scroll from the top of the tree to that row; wait for the scroll and 5 frames more
//   second finger on the node; wait until a tooltip opens (any node counts)
//   third finger on the tooltip's buy button; wait until the node is bought
//   take the finger away and store the key
// The tooltip listener is removed however the steps end, and a finger shown is taken away when
// they end early; every wait ends with the lobby.
#include <string>

#include "Meta/Mastery/LobbyMasteryPanel.h"
#include "Meta/Mastery/RuntimeVariableMasteryTooltipData.h"
#include "StateChannels/TypedGameEvents.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "Tutorial/LobbyTutorialEvent.h"
#include "platform/anim/PositionConstraint.h"
#include "platform/core/Node.h"
#include "platform/core/Object.h"

namespace Vorlen::Lobby {

class LobbyMasteryOpenEvent : public LobbyTutorialEvent {
 public:
  static constexpr const char* Key = "LobbyMasteryOpenEvent";
  // Frames the finger waits after the scroll to the node, so the node is seen at rest.
  static constexpr int SettleFrames = 5;

  // A guiding finger: its node follows the target it points at.
  class FingerEvent {
   public:
    // Scene data.
    platform::Handle<platform::PositionConstraint> _fingerConstraint;
    Tesk::Tools::GameEventTransform* _tutorialCutoutEvent = nullptr;

    // The overlay's hole moves over the target; the finger follows it and shows.
    void OnFingerEvent(const platform::Handle<platform::Node>& target);
    // The overlay hides; the finger hides.
    void Release();
    bool IsShown() const;
  };

  // Scene data.
  // True while the mastery button shows its red dot.
  Tesk::Tools::RuntimeVariableBool* _masteryReddot = nullptr;
  platform::Handle<platform::Node> _masteryButton;
  platform::Handle<platform::Node> _tootipButton;
  platform::Handle<Meta::LobbyMasteryPanel> _masteryPanel;
  RuntimeVariableMasteryTooltipData* _masteryTooltip = nullptr;
  FingerEvent _firstFingerEvent;
  FingerEvent _secondFingerEvent;
  FingerEvent _thirdFingerEvent;

  std::string TutorialKey() const override { return Key; }
  bool StartCondition() const override;

  void SelectMasteryItem(const MasteryTooltipData& tooltipData);
  platform::Task<> UnlockMasteryItem();

  // The last tooltip payload seen since the second finger showed; none before.
  const MasteryTooltipData& SelectedTooltipData() const { return _selectMasteryTooltipData; }
  // Some node can be bought now: its level reached, its cost affordable, its predecessor bought.
  bool IsAnyMasteryBuyable() const;

 protected:
  platform::Task<> Process() override;

 private:
  class TooltipListening;

  MasteryTooltipData _selectMasteryTooltipData;
};

}  // namespace Vorlen::Lobby
