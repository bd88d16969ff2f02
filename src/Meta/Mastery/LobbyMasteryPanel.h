#pragma once
// The lobby's mastery tree: every node of the game data as rows in a vertical scroll view, one
// column of normal nodes and one of special nodes, each column a chain bought in order.
//
// Building (once, when the panel first starts):
//   for each level 1..MaxLevel with data: a row per normal node (list order), or one row when the
//   level has none; the special node in the level's last row; the level badge on that row, with
//   the current-level line when it is the player's level
//   one background per row; content height 400 x rows + 400 layout units
//   a frame later: each node's line sized to reach its successor's row, and every node refreshed
// Showing (every enable): shades refreshed, then a scroll to the first row with a buyable node
// (or, with none buyable, to the first row, in the order 0, 0, 1, ..., n - 2, holding a node not
// bought; with none of those the view stays).
//
// The view is meant for content anchored at its bottom edge: the first level at the bottom,
// the tree growing upwards, normalised position 0 at the first level.
#include <vector>

#include "Core/GameData/VorlenDataAsset.h"
#include "Core/Item/ILayoutRect.h"
#include "Core/Player/PlayerDataAsset.h"
#include "Engine/ObjectPool/NodeTemplate.h"
#include "Meta/Mastery/MasteryBgElement.h"
#include "Meta/Mastery/MasteryElement.h"
#include "StateChannels/GameEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/tween/Tween.h"
#include "platform/ui/ScrollRect.h"

namespace Vorlen::Meta {

class LobbyMasteryPanel : public platform::Component, public ILayoutRect {
 public:
  // Layout units per row, and the scroll's placing offsets that go with the row template.
  static constexpr float RowHeight = 400;
  static constexpr float ScrollContentMargin = 500;
  static constexpr float ScrollRowOffset = 800;
  // Seconds of game time a scroll to a row takes.
  static constexpr float ScrollSeconds = 0.5f;

  // Scene data.
  const GameAssets::VorlenDataAsset* _vorlenData = nullptr;
  Core::PlayerDataAsset* _playerData = nullptr;
  // Raised by the tooltip after a purchase.
  Tesk::Tools::GameEvent* _masteryUnlockEvent = nullptr;
  platform::Handle<platform::Node> _masteryBgParent;
  platform::Handle<platform::Node> _masteryElementParent;
  Tesk::Engine::ComponentTemplate<MasteryBgElement> _masteryBgTemplate;
  Tesk::Engine::ComponentTemplate<MasteryElement> _masteryElementTemplate;
  platform::Handle<platform::ScrollRect> _scrollArea;

  // A scroll to a row is running.
  bool IsScrolling = false;

  void Initialize();
  void InitMasteryElement();
  void InitMasteryBg();
  void RefreshBg();
  platform::Task<> InitScrollPosition();
  void ScrollToValidUnlockIcon();
  // The first row with a node buyable now; null when there is none.
  MasteryElement* GetUpgradableElement() const;
  void ScrollEvent(float fromNormalPos, MasteryElement* targetElement);
  void ScrollEvent(float fromNormalPos, int index);

  MasteryElement* CreateMasteryElement();
  MasteryBgElement* CreateMasteryBg();

  // The rows in order; entries whose row is gone read null.
  const std::vector<platform::Handle<MasteryElement>>& MasteryElements() const { return _masteryElements; }
  MasteryElement* Row(int index) const;
  MasteryBgElement* Background(int index) const;
  int RowCount() const { return static_cast<int>(_masteryElements.size()); }
  bool IsInitialized() const { return _isInitialized; }

  platform::RectTransform* LayoutRect() const override { return &platform::RectTransform::Of(GetNode()); }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  int PlayerLevel() const { return _playerData != nullptr ? _playerData->Level() : 0; }
  int RowOfIcon(const MasteryIconAgent* icon, bool isSpecial) const;
  float RowY(int index) const;
  // One frame after building: the lines, then every node's state.
  platform::Task<> InitLinesNextFrame(platform::CancellationToken token);

  std::vector<platform::Handle<MasteryBgElement>> _bgElements;
  std::vector<platform::Handle<MasteryElement>> _masteryElements;
  bool _isInitialized = false;
  Tesk::Tools::GameEvent* _listeningTo = nullptr;
  platform::Tween _scrollTween;
};

}  // namespace Vorlen::Meta
