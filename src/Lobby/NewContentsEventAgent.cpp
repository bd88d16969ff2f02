/*
 * Turns each new-contents event into an icon flight and a detached wait that ends in the unlock.
 * The agent hears events only while enabled, but a wait already started no longer needs it.
 */
#include "Lobby/NewContentsEventAgent.h"

#include <functional>
#include <utility>

#include "StateChannels/Listener.h"
#include "platform/anim/Feedbacks.h"
#include "platform/core/Task.h"
#include "platform/core/Waits.h"

namespace Vorlen::Lobby {
namespace {

using Tesk::Tools::Listener;

// Runs past the agent: its parameters live in its own frame.
platform::Task<> UnlockWhenLanded(platform::Handle<platform::FeedbackPlayer> feedback, std::function<void()> unlock) {
  auto landed = [&feedback] { return !feedback || !feedback->IsPlaying(); };
  co_await platform::WaitUntil(landed);
  if (unlock) unlock();
}

}  // namespace

void NewContentsEventAgent::OnEnable() {
  _listeningTo = _newContentsEvent;
  if (_listeningTo != nullptr)
    _listeningTo->AddListener(Listener<NewContentsEventData>::Of<&NewContentsEventAgent::OnNewContentsEvent>(this));
}

void NewContentsEventAgent::OnDisable() {
  if (_listeningTo != nullptr)
    _listeningTo->RemoveListener(Listener<NewContentsEventData>::Of<&NewContentsEventAgent::OnNewContentsEvent>(this));
  _listeningTo = nullptr;
}

void NewContentsEventAgent::OnNewContentsEvent(const NewContentsEventData& newContentsData) {
  // The icon keeps its earlier sprite when the event brings no image.
  if (platform::Image* icon = _icon.Get()) {
    if (const platform::Image* source = newContentsData.Icon.Get()) icon->SetSprite(source->GetSprite());
  }
  if (platform::FeedbackPlayer* feedback = _newContentsFeedback.Get()) {
    // The destination is set before Play, so the flight starts towards this event's button and not
    // the previous one's.
    if (auto* move = feedback->GetFeedbackOfType<platform::MoveToDestinationFeedback>())
      move->Destination = newContentsData.NewContents;
    feedback->Play();
  }
  // The task takes both arguments by value, so it never reads newContentsData after this call
  // returns.
  UnlockWhenLanded(_newContentsFeedback, newContentsData.UnlockEvent).Forget();
}

}  // namespace Vorlen::Lobby
