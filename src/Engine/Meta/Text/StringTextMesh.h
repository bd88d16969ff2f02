#pragma once
// Pairs a world-space text with a format string, so code that fills the text (a count, a name)
// finds both in one place. It only holds them; it formats nothing itself.
#include <string>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace Tesk::Engine {

class StringTextMesh : public platform::Component {
 public:
  platform::Text* TextLabel() const { return _textLabel.Get(); }
  void SetTextLabel(platform::Text* label) { _textLabel = label; }
  const std::string& StringFormat() const { return _stringFormat; }
  void SetStringFormat(std::string format) { _stringFormat = std::move(format); }

 private:
  platform::Handle<platform::Text> _textLabel;
  std::string _stringFormat;
};

}  // namespace Tesk::Engine
