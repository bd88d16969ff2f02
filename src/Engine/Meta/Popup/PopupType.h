#pragma once
// The popups of the game, by type: the payload of the popup-state event and the key of a
// scene's popup table. Which popup answers to a type is scene data.
#include <cstdint>

#include "platform/assets/EnumNames.h"

namespace Tesk::Engine::Meta {

enum class PopupType : int32_t {
  None = -1,
  Shop = 0,
  BattleResult = 1,
  Info = 2,
  Setting = 3,
  ExitConfirm = 4,
  Tip = 5,
  NewAvailable = 6,
  LevelUp = 7,
  NotiEmptyItem = 8,
  NotiNotConsumeItem = 9,
  RestItemEvent = 10,
  NotiItemUnequipped = 11,
  InfoTutorial = 12,
};

}  // namespace Tesk::Engine::Meta

template <>
struct platform::EnumNames<Tesk::Engine::Meta::PopupType> {
  using E = Tesk::Engine::Meta::PopupType;
  static constexpr platform::EnumEntry<E> Table[] = {
      {E::None, "None"},
      {E::Shop, "Shop"},
      {E::BattleResult, "BattleResult"},
      {E::Info, "Info"},
      {E::Setting, "Setting"},
      {E::ExitConfirm, "ExitConfirm"},
      {E::Tip, "Tip"},
      {E::NewAvailable, "NewAvailable"},
      {E::LevelUp, "LevelUp"},
      {E::NotiEmptyItem, "NotiEmptyItem"},
      {E::NotiNotConsumeItem, "NotiNotConsumeItem"},
      {E::RestItemEvent, "RestItemEvent"},
      {E::NotiItemUnequipped, "NotiItemUnequipped"},
      {E::InfoTutorial, "InfoTutorial"},
  };
};
