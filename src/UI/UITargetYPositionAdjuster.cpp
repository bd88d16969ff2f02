/*
 * Moves a panel above a target, then corrects it against an optional bound. The correction
 * measures the panel after the move and offset, so it has to come last.
 */
#include "UI/UITargetYPositionAdjuster.h"

#include "Global/Vorlen.h"
#include "platform/core/Node.h"

namespace Vorlen::UI {

void UITargetYPositionAdjuster::Awake() {
  if (!_layoutRect) _layoutRect = &platform::RectTransform::Of(GetNode());
}

void UITargetYPositionAdjuster::SetPosition(const platform::RectTransform& targetRect) {
  platform::RectTransform* panel = _layoutRect.Get();
  if (panel == nullptr) return;
  platform::Node& panelNode = panel->GetNode();

  const Bounds target = GetBoundingBox(targetRect);
  const Bounds own = GetBoundingBox(*panel);
  const platform::Vec2 pivot = targetRect.GetNode().Position();
  // Extents are half sizes: a target at y 100 with extent 20 and a panel with extent 30 give 150,
  // so a centred panel's bottom meets the target's top at 120.
  panelNode.SetPosition({pivot.x, pivot.y + target.Extents.y + own.Extents.y});
  panel->SetAnchoredPosition(panel->AnchoredPosition() + platform::Vec2(0, _offsetY));

  const platform::RectTransform* bound = _boundLayoutRect.Get();
  if (bound == nullptr) return;
  const Bounds p = GetBoundingBox(*panel);
  const Bounds a = GetBoundingBox(*bound);
  if (a.Contains(p.Min()) && a.Contains(p.Max())) return;

  platform::Vec2 shift;
  if (p.Min().x < a.Min().x)
    shift.x = a.Min().x - p.Min().x;
  else if (p.Max().x > a.Max().x)
    shift.x = a.Max().x - p.Max().x;
  // A bound from 0 to 100 and a panel from 80 to 120 give a shift of -20.
  if (p.Min().y < a.Min().y)
    shift.y = a.Min().y - p.Min().y;
  else if (p.Max().y > a.Max().y)
    shift.y = a.Max().y - p.Max().y;
  panelNode.SetPosition(panelNode.Position() + shift);
}

}  // namespace Vorlen::UI
