/*
 * Answers whether the dot is due by testing nodes against the player's level and resources,
 * stopping at the first match. Resource changes are listened to on top of the base class's own
 * enable and disable work, and _listeningTo keeps the asset subscribed to, so removal reaches the
 * same one.
 */
#include "Meta/Mastery/LobbyMasteryRedDotHandler.h"

#include "StateChannels/Listener.h"

namespace Vorlen::Lobby {

namespace {
Tesk::Tools::Listener<> ResourceListener(LobbyMasteryRedDotHandler* handler) {
  return Tesk::Tools::Listener<>::Of<&Tesk::Engine::Meta::RedDotHandler::EnableRedDot>(handler);
}
}  // namespace

void LobbyMasteryRedDotHandler::OnEnable() {
  RedDotHandler::OnEnable();
  _listeningTo = _playerDataAsset;
  if (_listeningTo != nullptr) _listeningTo->ChangeResourceValueCallback.Add(ResourceListener(this));
}

void LobbyMasteryRedDotHandler::OnDisable() {
  RedDotHandler::OnDisable();
  if (_listeningTo != nullptr) _listeningTo->ChangeResourceValueCallback.Remove(ResourceListener(this));
  _listeningTo = nullptr;
}

bool LobbyMasteryRedDotHandler::IsActivate() {
  if (_vorlenData == nullptr || _playerDataAsset == nullptr) return false;
  const int level = _playerDataAsset->Level();
  // Each node is weighed alone against the full amount owned: a cost of 50 passes with 50 and
  // fails with 49.
  auto affordable = [this](const GameAssets::VorlenDataAsset::MasteryData& node) {
    return !node.IsUnlocked() && _playerDataAsset->GetResourceValue(node.Cost.Type) >= node.Cost.Value;
  };
  for (const auto& [nodeLevel, data] : _vorlenData->Masteries) {
    // Skips instead of stopping, so the result does not depend on the order of the levels.
    if (nodeLevel > level) continue;
    for (const GameAssets::VorlenDataAsset::MasteryData& node : data.Normal)
      if (affordable(node)) return true;
    if (data.Special.has_value() && affordable(*data.Special)) return true;
  }
  return false;
}

}  // namespace Vorlen::Lobby
