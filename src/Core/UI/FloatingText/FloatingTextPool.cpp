/*
 * Queues text requests and shows them one by one from a single coroutine, taking each text from
 * the object pool and getting it back through the end callback set at creation.
 * _isFloatingTextEvent marks the running loop: requests made meanwhile only add to _floatingQueue,
 * and that loop picks them up.
 */
#include "Core/UI/FloatingText/FloatingTextPool.h"

#include "platform/core/Node.h"
#include "platform/core/Waits.h"
#include "platform/ui/RectTransform.h"
#include "platform/util/Random.h"

namespace Vorlen::Core {
namespace {

void PlaceWorld(platform::Node& node, platform::Vec2 world) {
  if (auto* rect = node.GetComponent<platform::RectTransform>())
    rect->SetPosition(world);
  else
    node.SetPosition(world);
}

void PlaceLocal(platform::Node& node, platform::Vec2 local) {
  // The rect takes a world position here, so the local point first goes through the parent's
  // transform; without a parent the two are the same.
  if (auto* rect = node.GetComponent<platform::RectTransform>())
    rect->SetPosition(node.Parent() != nullptr ? node.Parent()->TransformPoint(local) : local);
  else
    node.SetLocalPosition(local);
}

}  // namespace

void FloatingTextPool::Start() { Token(); }

platform::CancellationToken FloatingTextPool::Token() {
  // Taken on first need, so a request made before the pool started is cancelled with it too.
  if (!_cancellationToken) _cancellationToken = GetCancellationTokenOnDestroy();
  return *_cancellationToken;
}

FloatingTextBase* FloatingTextPool::CreateSceneNode() {
  FloatingTextBase* text = ComponentObjectPool<FloatingTextBase>::CreateSceneNode();
  // The copy woke active; put it away before it has an end to report, so making it counts as no
  // showing of it.
  text->GetNode().SetActive(false);
  // The callback can outlive either object, so it holds handles and looks both up when the text
  // ends.
  platform::Handle<FloatingTextPool> pool(this);
  platform::Handle<FloatingTextBase> self(text);
  text->OnFloatingTextEnd = [pool, self] {
    FloatingTextBase* ended = self.Get();
    if (ended == nullptr) return;
    if (FloatingTextPool* owner = pool.Get(); owner != nullptr && !owner->IsDestroyed())
      owner->ObjectPool().Release(ended);
    else
      platform::Destroy(&ended->GetNode());
  };
  return text;
}

void FloatingTextPool::DisplayFloatingText(const std::string& text) { DisplayFloatingText(std::nullopt, text); }

void FloatingTextPool::DisplayFloatingText(std::optional<platform::Vec2> position, const std::string& text) {
  _floatingQueue.emplace_back(position, text);
  DrainFloatingTexts().Forget();
}

platform::Task<> FloatingTextPool::DrainFloatingTexts() {
  // Drawn once per call and kept outside the loop, so the texts this loop shows share one offset.
  const platform::Vec2 offset{platform::Random::Range(_startRandomPosition.x, _endRandomPosition.x),
                              platform::Random::Range(_startRandomPosition.y, _endRandomPosition.y)};
  if (_isFloatingTextEvent) co_return;
  const platform::CancellationToken token = Token();
  _isFloatingTextEvent = true;
  while (!_floatingQueue.empty()) {
    // Tested on each pass because the node can be hidden during the wait, and before Get so that
    // no text is taken for a dropped request.
    if (!GetNode().ActiveInHierarchy()) {
      _floatingQueue.clear();
      break;
    }
    FloatingTextBase* text = ObjectPool().Get();
    const FloatingTextData request = std::move(_floatingQueue.front());
    _floatingQueue.pop_front();
    if (request.Position)
      PlaceWorld(text->GetNode(), *request.Position + _offsetPosition + offset);
    else
      PlaceLocal(text->GetNode(), _offsetPosition + offset);
    text->SetText(request.Text);
    // Activation starts the tween, so the text is placed and written first.
    text->GetNode().SetActive(true);
    // The last text is waited for too: with a delay of 0.1, three requests made together show at
    // 0, 0.1 and 0.2, and the loop ends at 0.3. A request made before then joins this loop.
    co_await platform::Delay(_floatingDelay, token);
  }
  _isFloatingTextEvent = false;
}

}  // namespace Vorlen::Core
