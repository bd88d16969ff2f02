#pragma once
// A canvas: the root of a tree of UI elements that is drawn and hit as one layer.
//
// A screen-space overlay canvas at the root fits the screen: its rectangle is the screen size
// divided by the scale factor (from a CanvasScaler beside it, else SetScaleFactor), its node's
// scale is the scale factor and its centre sits at the screen's centre. So a canvas element's
// world position is its screen point in pixels, and a reference-resolution layout fills any
// screen. The fit is refreshed when the canvas is enabled, in every Layout phase, and by
// ForceUpdateCanvases.
//
// A world-space canvas keeps the geometry its builder gives it and is projected to the screen
// by its camera. A canvas added outside a builder wakes at once as an overlay and fits the
// screen; set Mode before giving a world-space canvas its geometry (or build it inside
// Instantiate, where it wakes after the builder returns).
//
// Nested canvases draw inline with their parent canvas, unless they override sorting: then they
// draw as a layer of their own, by their own sorting order. Layers draw world-space canvases
// first, then overlay canvases, each group by ascending sorting order (equal orders in the order
// they were enabled); later layers cover earlier ones and are hit first.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/ICameraProjection.h"

namespace platform {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public Component {
 public:
  RenderMode Mode = RenderMode::ScreenSpaceOverlay;
  int SortingOrder = 0;
  // For a nested canvas: draw as a layer of its own with its own sorting order.
  bool OverrideSorting = false;

  // The scale of a root overlay canvas: screen pixels per canvas unit.
  float ScaleFactor() const { return _scaleFactor; }
  // Used when no enabled CanvasScaler sits on the canvas's node.
  void SetScaleFactor(float scale);

  // The camera of a world-space canvas. When the camera is an engine object, the canvas stops
  // using it once it is destroyed.
  void SetWorldCamera(const ICameraProjection* camera);
  const ICameraProjection* WorldCamera() const;
  // The camera that maps this canvas's elements to the screen: the root canvas's camera for a
  // world-space tree, null for an overlay one.
  const ICameraProjection* EventCamera() const;

  bool IsRootCanvas() const;
  Canvas* RootCanvas();
  // A root canvas, or a nested one that overrides sorting.
  bool IsLayer() const;
  RenderMode EffectiveMode() const;
  int EffectiveSortingOrder() const;

  // Fits a root overlay canvas to the current backend's screen.
  void UpdateScreenFit();

  // Enabled canvases on active nodes, in the order they were enabled.
  static void GetActiveCanvases(std::vector<Canvas*>& out);
  // The layers in drawing order, back to front.
  static void GetLayersInDrawOrder(std::vector<Canvas*>& out);
  // Refits every canvas to the screen and runs pending layout rebuilds.
  static void ForceUpdateCanvases();
  static void UpdateAllScreenFits();

  // The nearest enabled canvas on the node or above it.
  static Canvas* Find(const Node& node);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float _scaleFactor = 1;
  float _manualScaleFactor = 1;
  const ICameraProjection* _camera = nullptr;
  std::shared_ptr<bool> _cameraLife;
  int _enableSerial = 0;
};

}  // namespace platform
