/*
 * Shows queued dialogue lines one after another, with a coroutine for each. AddTalk appends to
 * _talkQueue; DispatchTalk takes the front line when none is showing and passes it through
 * EnableTalk to ShowTalk, which types it, waits for the closing tap and calls DispatchTalk again.
 * A finished line leaves its callback in _callbackQueue, drained once _talkQueue is empty.
 * _isTalking stops DispatchTalk from starting a second line, and _isSkipTouched carries taps into
 * the coroutine.
 */
#include "Tutorial/TalkAgent.h"

#include <memory>

#include "platform/core/Waits.h"

namespace Vorlen::Tutorial {

namespace {
// Seconds between the empty box and the first typed character.
constexpr float StartDelay = 0.4f;
}  // namespace

// Expects index below text.size(): at the end the clamp gives 0, and a loop stepping by it would
// stall. Lead byte 0xEA gives 3, cut to 2 when two bytes remain. Lone continuation bytes and
// values from 0xF8 up count as 1.
size_t TalkAgent::CharacterLength(const std::string& text, size_t index) {
  auto lead = static_cast<unsigned char>(text[index]);
  size_t length = 1;
  if (lead >= 0xF0 && lead < 0xF8) length = 4;
  else if (lead >= 0xE0) length = lead < 0xF0 ? 3 : 1;
  else if (lead >= 0xC0) length = 2;
  if (index + length > text.size()) length = text.size() - index;
  // A sequence ends early at the first byte that does not continue it.
  for (size_t k = 1; k < length; ++k)
    if ((static_cast<unsigned char>(text[index + k]) & 0xC0) != 0x80) return k;
  return length;
}

void TalkAgent::AddTalk(TalkType type, std::string content, AfterTalkCallback afterTalk) {
  _talkQueue.emplace_back(type, std::move(content), std::move(afterTalk));
}

void TalkAgent::AddMyTalk(std::string content, AfterTalkCallback afterTalk) {
  AddTalk(TalkType::Me, std::move(content), std::move(afterTalk));
}

void TalkAgent::AddOtherTalk(std::string content, AfterTalkCallback afterTalk) {
  AddTalk(TalkType::Other, std::move(content), std::move(afterTalk));
}

platform::Task<> TalkAgent::AddMyTalkAwait(std::string content) {
  platform::Task<> read = AddTalkAwait(TalkType::Me, std::move(content));
  co_await read;
}

platform::Task<> TalkAgent::AddOtherTalkAwait(std::string content) {
  platform::Task<> read = AddTalkAwait(TalkType::Other, std::move(content));
  co_await read;
}

platform::Task<> TalkAgent::AddTalkAwait(TalkType type, std::string content) {
  // The flag is shared with the callback, which lives in the callback queue.
  auto done = std::make_shared<bool>(false);
  AddTalk(type, std::move(content), [done] { *done = true; });
  auto isRead = [done] { return *done; };
  platform::CancellationToken destroyed = GetCancellationTokenOnDestroy();
  co_await platform::WaitUntil(isRead, destroyed);
}

void TalkAgent::EnableTalk(Talk talk) { platform::Forget(ShowTalk(std::move(talk))); }

void TalkAgent::DispatchTalk() {
  if (_isTalking) return;
  if (_talkQueue.empty()) {
    while (!_callbackQueue.empty()) {
      // Taken off the queue before it runs. A line added by a callback waits for a later dispatch,
      // after the remaining callbacks.
      AfterTalkCallback callback = std::move(_callbackQueue.front());
      _callbackQueue.pop_front();
      if (callback) callback();
    }
    return;
  }
  Talk next = std::move(_talkQueue.front());
  _talkQueue.pop_front();
  EnableTalk(std::move(next));
}

void TalkAgent::ShowText(const std::string& text) {
  if (_talkText != nullptr) _talkText->SetText(text);
}

void TalkAgent::Play(platform::FeedbackPlayer* feedback) {
  if (feedback != nullptr) feedback->Play();
}

platform::Task<> TalkAgent::ShowTalk(Talk talk) {
  // Every wait ends with the box: nothing of it is touched once it is gone.
  platform::CancellationToken destroyed = GetCancellationTokenOnDestroy();
  if (_blackBackground != nullptr) _blackBackground->SetActive(true);
  if (talk.Type != _prevTalkType) Play(talk.Type == TalkType::Me ? _talkPlayerFeedback : _talkGuideFeedback);
  _isTalking = true;
  // Drops the tap that closed the previous line, which would otherwise skip this one.
  _isSkipTouched = false;
  ShowText("");
  co_await platform::Delay(StartDelay, destroyed);

  const std::string& content = talk.Content;
  std::string shown;
  size_t i = 0;
  // For "<b>Hi</b>" the box shows "<b>H", then "<b>Hi"; the closing tag ends the loop without a
  // display of its own, and the full line follows.
  while (i < content.size()) {
    if (content[i] == '<') {
      size_t close = content.find('>', i);
      if (close != std::string::npos) {
        shown.append(content, i, close - i + 1);
        i = close + 1;
        continue;
      }
      // A '<' that opens no tag is left out while typing; the whole line shows it.
    } else {
      shown.append(content, i, CharacterLength(content, i));
    }
    ShowText(shown);
    co_await platform::Delay(_typingSpeed, destroyed);
    if (_isSkipTouched) break;
    i += content[i] == '<' ? 1 : CharacterLength(content, i);
  }
  ShowText(content);

  co_await platform::Delay(_skipDelay, destroyed);
  // A tap that skipped the typing is still set here and would close the line at once.
  _isSkipTouched = false;
  co_await platform::WaitUntil([this] { return _isSkipTouched; }, destroyed);

  // Must be cleared before DispatchTalk below, which returns at once while it is set.
  _isTalking = false;
  _callbackQueue.push_back(std::move(talk.AfterTalk));
  _prevTalkType = talk.Type;
  if (_talkQueue.empty()) {
    // With the speaker forgotten, the next conversation's first line plays its feedback even for
    // the same speaker.
    _prevTalkType = TalkType::None;
    if (_blackBackground != nullptr) _blackBackground->SetActive(false);
    Play(_talkResetFeedback);
  }
  DispatchTalk();
}

}  // namespace Vorlen::Tutorial
