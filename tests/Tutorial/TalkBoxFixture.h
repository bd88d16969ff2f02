#pragma once
// A talk box as a scene would build it: a canvas, a dark backdrop over the whole screen, a
// rounded box at the bottom with the line's text, and the three feedback players; plus a
// journal of the texts the box showed, frame by frame.
//
// Frames last 1/64 s, so the box's waits come out in whole frames without rounding: typing
// 4 frames per character, 16 frames before a tap closes a line, and the 0.4 s start wait ends
// on the 26th frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tutorial/TalkAgent.h"
#include "platform/anim/FeedbackPlayer.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "Support/RoundedCard.h"

namespace talktest {

inline constexpr float FrameSeconds = 1.f / 64.f;
inline constexpr int TypingFrames = 4;
inline constexpr int SkipFrames = 16;
inline constexpr int StartFrames = 26;

struct Shown {
  int64_t Frame;
  std::string Text;
  bool operator==(const Shown&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Shown& s) { return out << s.Frame << ": \"" << s.Text << "\""; }

class TalkBoxTest : public ::testing::Test {
 protected:
  TalkBoxTest() : runtime(platform::RuntimeOptions{FrameSeconds, 12345}) {
    using namespace platform;
    Instantiate(nullptr, "Canvas", [&](Node& canvas) {
      canvas.AddComponent<Canvas>();
      canvas.AddComponent<CanvasScaler>();
      RectTransform::Of(canvas);

      Node* root = canvas.CreateChild("Talk");
      Stretch(*root);
      box = &root->AddComponent<Vorlen::Tutorial::TalkAgent>();

      backdrop = root->CreateChild("Backdrop");
      Stretch(*backdrop);
      auto& shade = backdrop->AddComponent<Image>();
      shade.SetColor(Color{0, 0, 0, 0.6f});
      backdrop->SetActive(false);

      Node* panel = root->CreateChild("Box");
      auto& rect = RectTransform::Of(*panel);
      rect.SetAnchors({0.5f, 0}, {0.5f, 0});
      rect.SetPivot({0.5f, 0});
      rect.SetAnchoredPosition({0, 120});
      rect.SetSizeDelta({960, 360});
      auto& frame = panel->AddComponent<Image>();
      frame.SetSprite(&testsupport::RoundedCardSprite());
      frame.Type = ImageType::Sliced;
      frame.SetColor(Color::FromRgba8(250, 244, 230));

      Node* line = panel->CreateChild("Text");
      auto& lineRect = RectTransform::Of(*line);
      lineRect.SetAnchors({0, 0}, {1, 1});
      lineRect.SetOffsetMin({60, 50});
      lineRect.SetOffsetMax({-60, -50});
      text = &line->AddComponent<Text>();
      text->FontSize = 54;
      text->SetColor(Color::FromRgba8(40, 36, 52));
      text->SetText("(before)");

      playerFeedback = &root->CreateChild("PlayerFeedback")->AddComponent<FeedbackPlayer>();
      guideFeedback = &root->CreateChild("GuideFeedback")->AddComponent<FeedbackPlayer>();
      resetFeedback = &root->CreateChild("ResetFeedback")->AddComponent<FeedbackPlayer>();

      box->_blackBackground = backdrop;
      box->_talkText = text;
      box->_talkPlayerFeedback = playerFeedback;
      box->_talkGuideFeedback = guideFeedback;
      box->_talkResetFeedback = resetFeedback;
      box->_typingSpeed = TypingFrames * FrameSeconds;
      box->_skipDelay = SkipFrames * FrameSeconds;
    });
    playerFeedback->OnPlay.Add([this] { plays.push_back("player"); });
    guideFeedback->OnPlay.Add([this] { plays.push_back("guide"); });
    resetFeedback->OnPlay.Add([this] { plays.push_back("reset"); });
    // After the tasks of each frame: what the box shows now.
    runtime.AddHook(platform::FramePhase::Tweens, [this] {
      if (shown.empty() || shown.back().Text != text->GetText()) shown.push_back({platform::Time::FrameCount(), text->GetText()});
    });
  }

  static void Stretch(platform::Node& node) {
    auto& rect = platform::RectTransform::Of(node);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
  }

  // The texts shown since the line started, with frames counted from its first (empty) text.
  std::vector<Shown> ShownSinceStart() const {
    std::vector<Shown> out;
    int64_t start = -1;
    for (const Shown& s : shown) {
      if (start < 0 && s.Text.empty()) start = s.Frame;
      if (start >= 0) out.push_back({s.Frame - start, s.Text});
    }
    return out;
  }

  // Taps once a frame until the line being shown has closed: the box is idle, or the next line
  // has started with its empty text. A queued line is given the frame it needs to start first.
  void TapUntilClosed() {
    if (!box->IsTalking()) runtime.Step();
    ASSERT_TRUE(box->IsTalking());
    bool typed = false;
    ASSERT_TRUE(runtime.StepUntil(
        [&] {
          if (!text->GetText().empty()) typed = true;
          else if (typed) return true;
          if (!box->IsTalking()) return true;
          box->OnTouch();
          return false;
        },
        2000));
  }

  platform::Runtime runtime;
  Vorlen::Tutorial::TalkAgent* box = nullptr;
  platform::Node* backdrop = nullptr;
  platform::Text* text = nullptr;
  platform::FeedbackPlayer* playerFeedback = nullptr;
  platform::FeedbackPlayer* guideFeedback = nullptr;
  platform::FeedbackPlayer* resetFeedback = nullptr;
  std::vector<std::string> plays;
  std::vector<Shown> shown;
};

}  // namespace talktest
