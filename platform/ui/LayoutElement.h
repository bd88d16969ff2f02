#pragma once
// Explicit layout sizes for an element, over what its text or image would ask: a value below 0
// leaves that size to the other elements of the node. IgnoreLayout takes the element out of
// its parent group's arrangement altogether.
#include "platform/core/Component.h"
#include "platform/ui/ILayoutElement.h"

namespace platform {

class LayoutElement : public Component, public ILayoutElement, public ILayoutWatcher {
 public:
  bool IgnoreLayout = false;
  float MinWidth = -1;
  float MinHeight = -1;
  float PreferredWidth = -1;
  float PreferredHeight = -1;
  float FlexibleWidth = -1;
  float FlexibleHeight = -1;
  int LayoutPriority = 1;

  float LayoutValue(LayoutProperty property) const override;
  int LayoutElementPriority() const override { return LayoutPriority; }
  void CheckLayoutChanges() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Settings {
    bool Ignore;
    float Values[6];
    int Priority;
    bool operator==(const Settings&) const = default;
  };
  Settings Current() const;
  bool _hasWatched = false;
  Settings _watched{};
};

}  // namespace platform
