#pragma once
// The base of the controls a player presses: tracks whether the pointer is over it and pressing
// it, and tints its target graphic for the normal, highlighted, pressed and disabled looks.
//
// A selectable is interactable when its own flag is set and every canvas group above it (up to
// one that ignores its parents) is interactable. Only the left button (or a finger) presses it.
// The tint changes at once; the target graphic's own colour is left as set and multiplied by the
// tint when drawn. Without a target set, the first graphic on the node is used.
#include "platform/core/Component.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Graphic.h"

namespace platform {

struct ColorBlock {
  Color NormalColor = Color::White();
  Color HighlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color PressedColor{0.78f, 0.78f, 0.78f, 1};
  Color DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float ColorMultiplier = 1;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  enum class SelectionState { Normal, Highlighted, Pressed, Disabled };
  enum class TransitionMode { None, ColorTint };

  bool Interactable = true;
  TransitionMode Transition = TransitionMode::ColorTint;
  ColorBlock Colors;

  void SetTargetGraphic(Graphic* graphic) { _target = graphic; }
  Graphic* TargetGraphic() const;
  bool IsInteractable() const;
  SelectionState CurrentState() const;
  bool IsPointerInside() const { return _pointerInside; }
  bool IsPointerDown() const { return _pointerDown; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  // Applies the tint of the current state.
  void RefreshLook();

 private:
  Handle<Graphic> _target;
  bool _pointerInside = false;
  bool _pointerDown = false;
};

}  // namespace platform
