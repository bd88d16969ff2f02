#pragma once
// A dialogue box for scripted conversations between the player ("me") and a guide ("other").
// Callers queue lines; the box shows them one at a time over a dark backdrop with a typewriter
// effect, a tap skips the typing, a further tap closes the line, and the lines' callbacks run
// together, in order, once the whole conversation has ended.
//
// One line (EnableTalk):
//   backdrop on; the speaker's feedback when the speaker changed (the player's for Me, the
//   guide's otherwise); an empty text; 0.4 s
//   typewriter: one character more, then _typingSpeed seconds, until the line is out or a tap
//   came; a rich-text tag (from '<' to the next '>') is added whole, together with the character
//   after it, so a tag never shows half-typed; a '<' without '>' is left out while typing
//   the whole line; _skipDelay seconds; then a tap closes the line (taps before that don't)
//   the callback goes to the callback queue; when no line is queued the conversation is over:
//   speaker forgotten, backdrop off, reset feedback; then the dispatch step at once
//
// The dispatch step, every frame and at the end of every line: nothing while a line shows; else
// the next queued line, or, with none queued, every pending callback in order.
//
// Characters are typed whole: a character of several UTF-8 bytes (Korean, emoji) appears at
// once, never as a broken byte sequence. All waits are scaled game time.
//
// Destroying the box ends the line being shown, drops what is queued, and cancels every task
// awaiting a line of it (AddMyTalkAwait), so no caller is left waiting for a tap that can't come.
#include <deque>
#include <functional>
#include <string>

#include "platform/anim/FeedbackPlayer.h"
#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/core/Task.h"
#include "platform/ui/Text.h"

namespace Vorlen::Tutorial {

class TalkAgent : public platform::Component {
 public:
  enum class TalkType { None = 0, Me = 1, Other = 2 };

  using AfterTalkCallback = std::function<void()>;

  struct Talk {
    Talk(TalkType type, std::string content, AfterTalkCallback afterTalk)
        : Type(type), Content(std::move(content)), AfterTalk(std::move(afterTalk)) {}
    TalkType Type;
    std::string Content;  // may hold rich-text tags
    AfterTalkCallback AfterTalk;  // may be empty
  };

  // Scene data.
  platform::Node* _blackBackground = nullptr;
  platform::FeedbackPlayer* _talkResetFeedback = nullptr;
  platform::FeedbackPlayer* _talkGuideFeedback = nullptr;
  platform::FeedbackPlayer* _talkPlayerFeedback = nullptr;
  platform::Text* _talkText = nullptr;
  float _typingSpeed = 0.05f;  // seconds after each typed character
  float _skipDelay = 0.3f;     // seconds after the whole line shows before a tap closes it

  void AddTalk(TalkType type, std::string content, AfterTalkCallback afterTalk = {});
  void AddMyTalk(std::string content, AfterTalkCallback afterTalk = {});
  void AddOtherTalk(std::string content, AfterTalkCallback afterTalk = {});
  // Queues a line and completes once the conversation it belongs to has ended (its callback
  // ran). Cancelled, with the tasks awaiting it, when the box is destroyed first.
  platform::Task<> AddMyTalkAwait(std::string content);
  platform::Task<> AddOtherTalkAwait(std::string content);

  // Bound to a tap on the box.
  void OnTouch() { _isSkipTouched = true; }

  // Shows one line, without waiting for it.
  void EnableTalk(Talk talk);

  bool IsTalking() const { return _isTalking; }
  size_t QueuedTalkCount() const { return _talkQueue.size(); }

  // The length in bytes of the character starting at `index`: 1 to 4 for UTF-8, 1 for a stray
  // byte, never past the end.
  static size_t CharacterLength(const std::string& text, size_t index);

 protected:
  void Update() override { DispatchTalk(); }

 private:
  platform::Task<> AddTalkAwait(TalkType type, std::string content);
  platform::Task<> ShowTalk(Talk talk);
  void DispatchTalk();
  void ShowText(const std::string& text);
  static void Play(platform::FeedbackPlayer* feedback);

  std::deque<Talk> _talkQueue;
  std::deque<AfterTalkCallback> _callbackQueue;
  TalkType _prevTalkType = TalkType::None;
  bool _isTalking = false;
  bool _isSkipTouched = false;
};

}  // namespace Vorlen::Tutorial
