#pragma once
// One node of the mastery tree: its icon, its look per state, its red dot, the links to its
// neighbours in its chain and the charge line up to its successor.
//
//   buyable now (IsValidUnlock)   player level reached, not bought, the cost affordable, and no
//                                 predecessor or a bought one
//   state                         Unlocked (view 1) when buyable now, else Get (view 0) when
//                                 bought, else Lock (view -1)
//   charge line                   charged once this node is bought and the player's level has
//                                 reached the successor's
//
// The red dot and IsValidUnlock follow every resource change while the node is enabled; the
// state view changes only on Refresh (after a purchase: this node and its successor).
#include <array>

#include "Core/GameData/VorlenDataAsset.h"
#include "Core/Item/ILayoutRect.h"
#include "Core/Player/PlayerDataAsset.h"
#include "Engine/Meta/RedDot/RedDotActivator.h"
#include "Engine/Util/LevelStateView.h"
#include "Meta/Mastery/MasteryIconState.h"
#include "Tools/Runtime/SerializeDictionary.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Sprite.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Vorlen::Lobby {
class RuntimeVariableMasteryTooltipData;
}

namespace Vorlen::Meta {

using MasteryNode = GameAssets::VorlenDataAsset::MasteryData;

class MasteryIconAgent : public platform::Component, public ILayoutRect {
 public:
  // Template data.
  Core::PlayerDataAsset* _playerDataAsset = nullptr;
  // Found among the children when the template leaves it empty.
  platform::Handle<Tesk::Engine::Meta::RedDotActivator> _redDotActivator;
  Lobby::RuntimeVariableMasteryTooltipData* _showMasteryTooltipEvent = nullptr;
  platform::Handle<platform::Image> _iconImage;
  platform::Handle<platform::Image> _lockIconImage;
  platform::Handle<Tesk::Engine::LevelStateView> _levelStateView;
  Tesk::Tools::SerializeDictionary<MasteryType, const platform::Sprite*> _masteryIcons;
  // The line from this node up to its successor: its height is set from the rows' distance.
  platform::Handle<platform::RectTransform> _lineTransform;
  // The charged part of that line; its tween plays the charge.
  platform::Handle<platform::TweenAnimation> _lineChargeAnimation;
  // The node's outline, where a guiding finger points.
  platform::Handle<platform::RectTransform> OutlineLayoutRect;
  // The node's own rectangle, where the tooltip is placed; the agent's own when empty.
  platform::Handle<platform::RectTransform> _layoutRect;

  // The node shown, or none (the icon is then hidden).
  const MasteryNode* MasteryData = nullptr;
  platform::Handle<MasteryIconAgent> PrevNeighbor;
  platform::Handle<MasteryIconAgent> NextNeighbor;
  bool Initialized = false;
  bool IsValidUnlock = false;

  void Initialize(const MasteryNode* masteryData);
  // Both images show the kind's sprite; a kind without one keeps the template's.
  void SetIconType(MasteryType type);
  void Refresh();
  void RefreshRedDot();
  void RefreshLine(bool isAnimation);
  // Sizes the line to reach the successor, `height` layout units up.
  void InitLine(float height);
  // A purchase already paid for: stores the node, then refreshes it and its successor.
  void UnlockEvent();
  // Bound to the node's press: asks the tooltip to show this node.
  void ShowMasteryTooltip();

  void SetPrevNeighbor(MasteryIconAgent* prevNeighbor) { PrevNeighbor = prevNeighbor; }
  void SetNextNeighbor(MasteryIconAgent* nextNeighbor) { NextNeighbor = nextNeighbor; }

  // The player's level has reached the node's.
  bool IsValidUnlockLevel() const;
  // The node is held and bought.
  bool IsBought() const { return MasteryData != nullptr && MasteryData->IsUnlocked(); }
  // No predecessor, or a bought one.
  bool IsPrevUnlocked() const;
  MasteryIconState State() const { return _state; }

  platform::RectTransform* LayoutRect() const override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  int PlayerLevel() const { return _playerDataAsset != nullptr ? _playerDataAsset->Level() : 0; }

  MasteryIconState _state = MasteryIconState::None;
  // The resource callbacks listened to, so a field changed while enabled leaves nothing behind.
  Core::PlayerDataAsset* _listeningTo = nullptr;
};

}  // namespace Vorlen::Meta
