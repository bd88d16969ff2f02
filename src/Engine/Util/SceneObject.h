#pragma once
// A scene named in data: the target of a scene change, the loading scene it goes through. It
// converts to its name and from a name, so a builder can write `change._targetScene = "Lobby";`.
#include <string>
#include <utility>

namespace Tesk::Engine {

class SceneObject {
 public:
  SceneObject() = default;
  SceneObject(std::string sceneName) : _sceneName(std::move(sceneName)) {}
  SceneObject(const char* sceneName) : _sceneName(sceneName != nullptr ? sceneName : "") {}

  const std::string& SceneName() const { return _sceneName; }
  operator const std::string&() const { return _sceneName; }

  bool operator==(const SceneObject&) const = default;

 private:
  std::string _sceneName;
};

}  // namespace Tesk::Engine
