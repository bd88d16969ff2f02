#pragma once
// The enumerations that name a combatant's side, its formation role and the way an attack picks
// its target. Ability and monster data name them in files by member name.
#include "platform/assets/EnumNames.h"

enum class UnitType { None = -1, Player = 0, Enemy = 1, Pet = 2 };

// Which opposing unit an attack hits: the front (Defence slots), the back (Support slots) or all.
enum class AttackType { None = -1, Front = 0, Back = 1, All = 2 };

enum class UnitRole { None = -1, Defence = 0, Attack = 1, Support = 2 };

template <>
struct platform::EnumNames<UnitType> {
  static constexpr platform::EnumEntry<UnitType> Table[] = {
      {UnitType::None, "None"}, {UnitType::Player, "Player"}, {UnitType::Enemy, "Enemy"}, {UnitType::Pet, "Pet"}};
};

template <>
struct platform::EnumNames<AttackType> {
  static constexpr platform::EnumEntry<AttackType> Table[] = {
      {AttackType::None, "None"}, {AttackType::Front, "Front"}, {AttackType::Back, "Back"}, {AttackType::All, "All"}};
};

template <>
struct platform::EnumNames<UnitRole> {
  static constexpr platform::EnumEntry<UnitRole> Table[] = {
      {UnitRole::None, "None"}, {UnitRole::Defence, "Defence"}, {UnitRole::Attack, "Attack"}, {UnitRole::Support, "Support"}};
};
