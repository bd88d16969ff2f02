#pragma once
// The canvas twin of StringTextMesh: a canvas text and its format string. When its data is
// edited (OnValidate), the label becomes the canvas text on its own node.
#include <string>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace Tesk::Engine {

class StringTextMeshCanvas : public platform::Component {
 public:
  platform::Text* TextLabel() const { return _textLabel.Get(); }
  void SetTextLabel(platform::Text* label) { _textLabel = label; }
  const std::string& StringFormat() const { return _stringFormat; }
  void SetStringFormat(std::string format) { _stringFormat = std::move(format); }

  // Called by the scene builder once it has set the component up, where an editor would call
  // it after an edit.
  void OnValidate() { _textLabel = GetComponent<platform::Text>(); }

 private:
  platform::Handle<platform::Text> _textLabel;
  std::string _stringFormat;
};

}  // namespace Tesk::Engine
