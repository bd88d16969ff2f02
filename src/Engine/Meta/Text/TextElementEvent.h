#pragma once
// Shows floating texts one after another: each text queued is put into a pooled text element
// under the scene's parent, shown for 2 s and handed back to the pool; a new text starts every
// _multiTextDelay milliseconds of game time while the queue is worked off, so several can be
// on screen at once. A scene may feed the queue through an event (shown unformatted).
//
// Lifetime: destroying this component stops the queue at its next pause; texts already shown
// still go back after their 2 s. A shown element that went away meanwhile (destroyed with the
// parent it was moved under) is not handed back; one whose pool went away is destroyed; any
// other goes back under the pool's node before the pool takes it, so the pool never holds an
// element that lives, and dies, somewhere else.
#include <deque>
#include <string>

#include "Engine/Meta/Text/TextMeshElement.h"
#include "Engine/ObjectPool/ComponentObjectPool.h"
#include "StateChannels/TypedGameEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"

namespace Tesk::Engine {

class TextElementEvent : public platform::Component {
 public:
  using TextPool = ComponentObjectPool<TextMeshElement>;

  struct TextValue {
    std::string Text;
    bool IsUseFormat = false;
  };

  // How long a shown text stays before it goes back to the pool, seconds of game time.
  static constexpr float ShowSeconds = 2.f;

  // Scene data.
  Tools::GameEventString* _showTargetFloatingTextEvent = nullptr;
  // A format with one placeholder "{0}".
  std::string _formatText;
  int _multiTextDelay = 500;  // milliseconds between two texts
  platform::Handle<platform::Node> _parent;
  platform::Handle<TextPool> _textPool;

  // Queues the text as it is.
  void ShowOriginText(const std::string& text);
  // Queues the text to be put into _formatText.
  void ShowFormatText(const std::string& text);
  void ShowText(const std::string& text, bool isUseFormat);
  // Shows one text now: takes an element, shows it for ShowSeconds, hands it back. Without a
  // pool nothing is shown.
  platform::Task<> GenerateUpgradeText(std::string text, bool isUseFormat);

  bool IsProcessing() const { return _isProcessing; }
  size_t QueuedCount() const { return _textQueue.size(); }

  // `format` with every "{0}" replaced by `value`; "{{" and "}}" stand for single braces.
  static std::string FormatWith(const std::string& format, const std::string& value);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  platform::Task<> ProcessQueue();
  // Gives a shown element back to its pool, or disposes of it (see the note at the top).
  static void ReturnToPool(const platform::Handle<TextMeshElement>& element, const platform::Handle<TextPool>& pool);

  bool _isProcessing = false;
  std::deque<TextValue> _textQueue;
  Tools::GameEventString* _listeningTo = nullptr;
};

}  // namespace Tesk::Engine
