#pragma once
// A drop-down list: shows the chosen option's text; a click opens the list of options over the
// whole canvas, a click on an option chooses it and closes the list, a click anywhere else
// closes it unchanged.
//
// The list is built when it opens, under the root canvas, below the drop-down and as wide as
// it: a full-screen blocker (clear, but it takes the pointer), then a panel with one button per
// option, each ItemHeight tall (the drop-down's own height when 0). ItemBuilder, when set,
// dresses each option's node after the default image and text are in place.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace platform {

class Text;

class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  struct OptionData {
    std::string Text;
    const Sprite* Image = nullptr;
  };

  std::vector<OptionData> Options;
  UIEvent<int> OnValueChanged;
  float ItemHeight = 0;
  float ItemFontSize = 36;
  Color ListColor = Color::White();
  Color ItemTextColor = Color::Black();
  Color SelectedItemColor{0.85f, 0.85f, 0.85f, 1};
  const Sprite* ListSprite = nullptr;
  std::function<void(Node& item, const OptionData& option, bool selected)> ItemBuilder;

  int Value() const { return _value; }
  // Clamped to the options; OnValueChanged hears real changes only.
  void SetValue(int value) { Set(value, true); }
  void SetValueWithoutNotify(int value) { Set(value, false); }
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();

  // The text that shows the chosen option (not owned).
  void SetCaptionText(Text* caption);
  void RefreshShownValue();

  void Show();
  void Hide();
  bool IsExpanded() const { return static_cast<bool>(_list); }
  // The open list's panel, or null.
  Node* ListNode() const { return _list.Get(); }

  void OnPointerClick(PointerEventData& eventData) override;

 protected:
  void OnDisable() override;

 private:
  void Set(int value, bool notify);

  int _value = 0;
  Handle<Text> _caption;
  Handle<Node> _blocker;
  Handle<Node> _list;
};

}  // namespace platform
