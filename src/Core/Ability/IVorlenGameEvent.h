#pragma once
// What an ability acts on. It carries nothing itself: an ability receives one and asks it, with a
// dynamic_cast, for the narrower interface it needs, a combatant in battle (IBattleUnitEvent),
// the battle (IGameBattleEvent) or the manage phase. An ability handed something that lacks the
// interface it needs does nothing.
namespace Vorlen::Core {

class IVorlenGameEvent {
 public:
  virtual ~IVorlenGameEvent() = default;

 protected:
  IVorlenGameEvent() = default;
  IVorlenGameEvent(const IVorlenGameEvent&) = default;
  IVorlenGameEvent& operator=(const IVorlenGameEvent&) = default;
};

}  // namespace Vorlen::Core
