#pragma once
// One row of the mastery tree: up to one normal and one special node, and the level badge
// (shown only on a level's last row) with the line that marks the player's current level.
#include "Core/Item/ILayoutRect.h"
#include "Meta/Mastery/MasteryIconAgent.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace Vorlen::Meta {

class MasteryElement : public platform::Component, public ILayoutRect {
 public:
  // Template data.
  platform::Handle<platform::Node> _levelObject;
  platform::Handle<platform::Text> _levelText;
  platform::Handle<platform::Node> _levelLine;
  platform::Handle<MasteryIconAgent> _normalIcon;
  platform::Handle<MasteryIconAgent> _specialIcon;

  int Level = 0;

  // Badge and level line hidden; both icons hidden until they are given a node.
  void Initialize();
  void SetLevel(int level, bool isShowLevelIcon);
  void SetMasteryData(const MasteryNode* masteryData, bool isSpecial);
  void EnableLevelLine(bool enable);

  MasteryIconAgent* NormalIcon() const { return _normalIcon.Get(); }
  MasteryIconAgent* SpecialIcon() const { return _specialIcon.Get(); }
  const MasteryNode* NormalMasteryData() const;
  const MasteryNode* SpecialMasteryData() const;
  bool IsUpgradableNormalIcon() const;
  bool IsUpgradableSpecialIcon() const;
  bool IsLevelIconShown() const;
  bool IsLevelLineShown() const;

  platform::RectTransform* LayoutRect() const override { return &platform::RectTransform::Of(GetNode()); }
};

}  // namespace Vorlen::Meta
