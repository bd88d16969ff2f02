#pragma once
// Floating texts for one owner (a combatant view, an item effect kind): requests arrive at any
// rate, wait in a queue, and show one after another, so values that arrive together read as a
// cascade instead of one pile.
//
//   DisplayFloatingText(...)    queues the request, then starts the drain loop without waiting
//   drain loop                  draws one random offset for the series; if a loop already runs,
//                               ends (that loop shows the request); else, until the queue is
//                               empty: take a text, place it (world point + offset + the series'
//                               random offset, or at the pool with the offsets), write it, show
//                               it, wait _floatingDelay seconds of game time
//
// So texts of one series appear 0.1 s apart with one random offset, and the loop ends one
// interval after its last text; a time scale of 0 holds it. Texts are pooled: once the pool holds
// enough, no request creates or destroys one.
//
// The loop ends quietly when the pool is destroyed. While the pool's node is hidden, requests
// are dropped instead of shown: a text activated under a hidden owner would never play and never
// come back. A text whose pool is gone when it ends is destroyed rather than left behind.
#include <deque>
#include <optional>
#include <string>

#include "Core/UI/FloatingText/FloatingTextBase.h"
#include "Core/UI/FloatingText/FloatingTextData.h"
#include "Engine/ObjectPool/ComponentObjectPool.h"
#include "platform/core/Cancellation.h"
#include "platform/core/Task.h"
#include "platform/util/Math.h"

namespace Vorlen::Core {

class FloatingTextPool : public Tesk::Engine::ComponentObjectPool<FloatingTextBase> {
 public:
  // Scene data. Seconds of game time between two texts of a series.
  float _floatingDelay = 0.1f;
  // Added to every text's position, in world units.
  platform::Vec2 _offsetPosition;
  // The corners of the box the series' random offset is drawn from, both ends included.
  platform::Vec2 _startRandomPosition;
  platform::Vec2 _endRandomPosition;

  // At the pool's own place.
  void DisplayFloatingText(const std::string& text);
  void DisplayFloatingText(std::optional<platform::Vec2> position, const std::string& text);

  bool IsFloatingTextEvent() const { return _isFloatingTextEvent; }
  size_t QueuedCount() const { return _floatingQueue.size(); }

 protected:
  FloatingTextBase* CreateSceneNode() override;
  void Start() override;

 private:
  platform::Task<> DrainFloatingTexts();
  platform::CancellationToken Token();

  bool _isFloatingTextEvent = false;
  std::deque<FloatingTextData> _floatingQueue;
  std::optional<platform::CancellationToken> _cancellationToken;
};

}  // namespace Vorlen::Core
