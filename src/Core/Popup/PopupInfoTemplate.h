#pragma once
// The standard look of the information popup, built in code where an editor would hold it: the
// screen dimmed, a panel with a title, the page's lines one under the other, and a close button
// that raises the shared close event, so the popup agent closes it like any other popup.
//
//   auto& info = BuildPopupInfo(*popups, {.ClosePopup = close, .TitleKey = "...", .Lines = {...}});
//   agent._popups.Add(PopupType::Info, &info);
//
// The popup is built inactive, as popups are authored; the agent opens it.
#include <string>
#include <vector>

#include "Core/Popup/PopupInfo.h"
#include "Core/UI/RunScreenParts.h"
#include "StateChannels/GameEventBase.h"
#include "platform/core/Node.h"

namespace Vorlen::Core {

// One line of a page: its text, or the text of its key in the chosen language.
struct PopupInfoLine {
  std::string Text;
  std::string Key;
};

struct PopupInfoParts {
  Tesk::Tools::GameEventBase<>* ClosePopup = nullptr;
  PopupInfo::PopupInfoType InfoType = PopupInfo::PopupInfoType::HowToPlay;
  std::string Name = "PopupInfo";
  std::string Title = "How to play";
  std::string TitleKey;
  std::vector<PopupInfoLine> Lines;
  std::string Button = "OK";
  std::string ButtonKey;
  RunScreen::Texts Texts;
};

// Builds the popup on a new child of `parent` stretched over it and wires its scene fields.
PopupInfo& BuildPopupInfo(platform::Node& parent, const PopupInfoParts& parts);

}  // namespace Vorlen::Core
