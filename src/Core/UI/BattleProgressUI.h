#pragma once
// The floor strip at the top of the run's screen: one element per floor of the stage, floor 1
// first, lit up to the current floor, and the floor label "{n}F".
//
//   Start      Initialize: the container's children go; for floor i = 1 .. count the start
//              element for i = 1, else the boss element for the last floor, else the dot
//              element for every fifth floor, else the line element; then Refresh
//   OnEnable   Refresh when built, and follows the current floor until disabled
//
// Twelve floors read start, line, line, line, dot, line, line, line, line, dot, line, boss; a
// one-floor stage shows only the start. Without a run manager or a stage the strip is built
// empty and shows only the label.
#include <functional>
#include <vector>

#include "Core/UI/BattleProgressElementUI.h"
#include "Engine/Interface/IInitialize.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace Vorlen::Core {

class BattleProgressUI : public platform::Component, public Tesk::Engine::IInitialize {
 public:
  // Makes one element of a look under the given parent: the scene's template of that look.
  using ElementTemplate = std::function<BattleProgressElementUI*(platform::Node& parent)>;

  // Scene data.
  platform::Handle<platform::Text> _textFloor;
  Tesk::Tools::RuntimeVariableInt* _currentFloor = nullptr;
  platform::Handle<platform::Node> _elementContainer;
  ElementTemplate _startElement;
  ElementTemplate _lineElement;
  ElementTemplate _dotElement;
  ElementTemplate _bossElement;

  bool Initialized() const override { return _initialized; }
  // Builds the strip for the run's stage.
  void Initialize() override;

  // The built elements, floor 1 first, as long as they live.
  std::vector<BattleProgressElementUI*> Elements() const;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Refresh(const int& floor);

  bool _initialized = false;
  std::vector<platform::Handle<BattleProgressElementUI>> _battleProgressElementUIs;
  Tesk::Tools::RuntimeVariableInt* _listeningTo = nullptr;
};

}  // namespace Vorlen::Core
