#pragma once
// Helpers for the app layer's tests: a component that journals what a boolean channel tells it
// while it is enabled, and a scene registry emptied after each test.
#include <gtest/gtest.h>

#include <vector>

#include "StateChannels/Listener.h"
#include "StateChannels/VariableBase.h"
#include "platform/core/Component.h"
#include "platform/core/SceneManager.h"

namespace enginetest {

// Listens to a boolean variable from OnEnable to OnDisable, the way a scene's components do.
class FlagJournal : public platform::Component {
 public:
  Tesk::Tools::VariableBase<bool>* Flag = nullptr;
  std::vector<bool>* Heard = nullptr;

  void OnHeard(const bool& value) {
    if (Heard != nullptr) Heard->push_back(value);
  }

 protected:
  void OnEnable() override {
    if (Flag != nullptr) Flag->AddListener(Tesk::Tools::Listener<bool>::Of<&FlagJournal::OnHeard>(this));
  }
  void OnDisable() override {
    if (Flag != nullptr) Flag->RemoveListener(Tesk::Tools::Listener<bool>::Of<&FlagJournal::OnHeard>(this));
  }
};

// Every test starts and ends with no scene registered.
class SceneRegistryGuard {
 public:
  SceneRegistryGuard() { platform::SceneManager::ClearRegistry(); }
  ~SceneRegistryGuard() { platform::SceneManager::ClearRegistry(); }
  SceneRegistryGuard(const SceneRegistryGuard&) = delete;
  SceneRegistryGuard& operator=(const SceneRegistryGuard&) = delete;
};

}  // namespace enginetest
