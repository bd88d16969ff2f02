/*
 * Two enums with fixed numbers, each paired with a platform::EnumNames table that links a member
 * to its text. The two halves have to grow together: a new member needs a row in its table before
 * a data file can name it.
 */
#pragma once
// What kind of monster a combatant is, and which look it wears. Both read and write by member
// name in the data files.
#include "platform/assets/EnumNames.h"

// Chooses the combatant template the unit factory builds.
enum class MonsterCategory { None = -1, Normal = 0, Elite = 1, Boss = 2 };

// None sits at -1, outside the looks, which run without gaps from 0 to 12.
enum class MonsterVisualType {
  None = -1,
  ThiefSword = 0,
  ThiefMagic = 1,
  GoblinSword = 2,
  GoblinBow = 3,
  OgreClub = 4,
  OgreWarrior = 5,
  OgreMagic = 6,
  RaccoonClaw = 7,
  RaccoonBow = 8,
  RaccoonMagic = 9,
  GnollAxe = 10,
  GnollBow = 11,
  GnollMagic = 12,
};

// None has a row too, so the text "None" is a readable value and a loader that can't use it has to
// refuse it itself.
template <>
struct platform::EnumNames<MonsterCategory> {
  static constexpr platform::EnumEntry<MonsterCategory> Table[] = {{MonsterCategory::None, "None"},
                                                                   {MonsterCategory::Normal, "Normal"},
                                                                   {MonsterCategory::Elite, "Elite"},
                                                                   {MonsterCategory::Boss, "Boss"}};
};

// The look table follows the same rule: MonsterVisualAsset::Load checks for a None key after
// reading, because the name alone is accepted here.
template <>
struct platform::EnumNames<MonsterVisualType> {
  static constexpr platform::EnumEntry<MonsterVisualType> Table[] = {
      {MonsterVisualType::None, "None"},
      {MonsterVisualType::ThiefSword, "ThiefSword"},
      {MonsterVisualType::ThiefMagic, "ThiefMagic"},
      {MonsterVisualType::GoblinSword, "GoblinSword"},
      {MonsterVisualType::GoblinBow, "GoblinBow"},
      {MonsterVisualType::OgreClub, "OgreClub"},
      {MonsterVisualType::OgreWarrior, "OgreWarrior"},
      {MonsterVisualType::OgreMagic, "OgreMagic"},
      {MonsterVisualType::RaccoonClaw, "RaccoonClaw"},
      {MonsterVisualType::RaccoonBow, "RaccoonBow"},
      {MonsterVisualType::RaccoonMagic, "RaccoonMagic"},
      {MonsterVisualType::GnollAxe, "GnollAxe"},
      {MonsterVisualType::GnollBow, "GnollBow"},
      {MonsterVisualType::GnollMagic, "GnollMagic"}};
};
