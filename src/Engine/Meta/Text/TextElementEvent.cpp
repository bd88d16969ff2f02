/*
 * Works off queued texts with two kinds of coroutine. ShowText fills the queue and starts
 * ProcessQueue, which launches one GenerateUpgradeText per text and paces the launches. Each of
 * those borrows a pooled element, waits out its display time and ends in ReturnToPool.
 * _isProcessing keeps a single pacing loop running.
 */
#include "Engine/Meta/Text/TextElementEvent.h"

#include <utility>

#include "StateChannels/Listener.h"
#include "platform/core/Waits.h"

namespace Tesk::Engine {

namespace {
Tools::Listener<std::string> ShowListener(TextElementEvent* owner) {
  return Tools::Listener<std::string>::Of<&TextElementEvent::ShowOriginText>(owner);
}
}  // namespace

void TextElementEvent::OnEnable() {
  _listeningTo = _showTargetFloatingTextEvent;
  if (_listeningTo != nullptr) _listeningTo->AddListener(ShowListener(this));
}

void TextElementEvent::OnDisable() {
  if (_listeningTo != nullptr) _listeningTo->RemoveListener(ShowListener(this));
  _listeningTo = nullptr;
}

void TextElementEvent::ShowOriginText(const std::string& text) { ShowText(text, false); }

void TextElementEvent::ShowFormatText(const std::string& text) { ShowText(text, true); }

void TextElementEvent::ShowText(const std::string& text, bool isUseFormat) {
  _textQueue.push_back({text, isUseFormat});
  // While a loop is running it picks up the new entry itself; a second loop would halve the
  // spacing.
  if (!_isProcessing) platform::Forget(ProcessQueue());
}

platform::Task<> TextElementEvent::ProcessQueue() {
  const platform::CancellationToken token = GetCancellationTokenOnDestroy();
  _isProcessing = true;
  while (!_textQueue.empty()) {
    TextValue next = std::move(_textQueue.front());
    _textQueue.pop_front();
    // Not awaited, so the display time does not hold up the next text.
    platform::Forget(GenerateUpgradeText(std::move(next.Text), next.IsUseFormat));
    // The pause follows the last text too. With 500, three texts queued together start at 0, 0.5
    // and 1 s, and the loop ends at 1.5 s.
    co_await platform::Delay(static_cast<float>(_multiTextDelay) / 1000.f, token);
  }
  _isProcessing = false;
}

platform::Task<> TextElementEvent::GenerateUpgradeText(std::string text, bool isUseFormat) {
  // Copied into the coroutine, since the return after the wait needs it when the member may be
  // gone.
  const platform::Handle<TextPool> pool = _textPool;
  if (!pool) co_return;
  TextMeshElement* taken = pool->ObjectPool().Get();
  taken->SetText(isUseFormat ? FormatWith(_formatText, text) : text);
  platform::Node& node = taken->GetNode();
  if (platform::Node* parent = _parent.Get()) node.SetParent(parent, platform::KeepWorldPosition::No);
  // A reused element may still carry the offset and rotation of its last showing, so both are
  // cleared before it is activated.
  node.SetLocalPosition({0, 0});
  node.SetLocalRotation(0);
  node.SetActive(true);

  // This wait is not tied to the component: the text goes back even when the component is gone,
  // so nothing of the component is touched after it.
  const platform::Handle<TextMeshElement> element(taken);
  co_await platform::Delay(ShowSeconds);
  ReturnToPool(element, pool);
}

void TextElementEvent::ReturnToPool(const platform::Handle<TextMeshElement>& element,
                                    const platform::Handle<TextPool>& pool) {
  TextMeshElement* shown = element.Get();
  // Gone, or going at the end of this frame, with whatever it was moved under.
  if (shown == nullptr || shown->IsDestroyed() || shown->GetNode().IsDestroyPending()) return;
  TextPool* owner = pool.Get();
  if (owner == nullptr) {
    platform::Destroy(&shown->GetNode());
    return;
  }
  shown->GetNode().SetParent(&owner->GetNode(), platform::KeepWorldPosition::No);
  owner->ObjectPool().Release(shown);
}

std::string TextElementEvent::FormatWith(const std::string& format, const std::string& value) {
  std::string out;
  out.reserve(format.size() + value.size());
  // One pass, so braces inside the inserted value stay as they are. With value 5, "{{{0}}}" gives
  // "{5}": doubled brace, placeholder, doubled brace.
  for (size_t i = 0; i < format.size(); ++i) {
    if (format.compare(i, 3, "{0}") == 0) {
      out += value;
      i += 2;
    } else if ((format[i] == '{' || format[i] == '}') && i + 1 < format.size() && format[i + 1] == format[i]) {
      out += format[i];
      ++i;
    } else {
      out += format[i];
    }
  }
  return out;
}

}  // namespace Tesk::Engine
