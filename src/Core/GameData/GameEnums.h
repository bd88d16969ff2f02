#pragma once
// The resources a player holds between runs and the kinds of lasting bonus the mastery tree
// sells. Both read and write by member name.
#include "platform/assets/EnumNames.h"

// Exp sets the player level; Gold and Soul are spent.
enum class GameResourceType { None = -1, Exp = 0, Gold = 1, Soul = 2 };

// A mastery's value is the sum of the values of every bought node of its kind.
enum class MasteryType {
  None = -1,
  // HP added to the player's starting maximum.
  IncreaseMaxHp = 0,
  // Percentage points added to the critical-damage ratio of the player's attacks.
  IncreaseCriticalDamage = 1,
  // Percent added to the player's shield and damage-resistance gains.
  IncreaseProtectRatio = 2,
  // Percent added to the player's attack and counter damage.
  IncreaseDamageRatio = 3,
  // Percent added to the player's healing.
  IncreaseRestoreHpRatio = 4,
  // Percent added to a pet's HP, healing, shield and damage.
  IncreasePetAbility = 5,
  // Shield the player's unit starts a run with.
  GainShieldAtStart = 6,
  // Bought like the others; no run computation reads it.
  RecoverHpAfterBattle = 7,
  // Mana added to the player's starting mana.
  IncreaseMaxMp = 8,
  // Coins added to the entry coins of every floor.
  IncreaseEarnCoin = 9,
  // Percentage points added to the critical chance of the player's attacks.
  IncreaseCriticalRatio = 10,
};

template <>
struct platform::EnumNames<GameResourceType> {
  static constexpr platform::EnumEntry<GameResourceType> Table[] = {{GameResourceType::None, "None"},
                                                                    {GameResourceType::Exp, "Exp"},
                                                                    {GameResourceType::Gold, "Gold"},
                                                                    {GameResourceType::Soul, "Soul"}};
};

template <>
struct platform::EnumNames<MasteryType> {
  static constexpr platform::EnumEntry<MasteryType> Table[] = {
      {MasteryType::None, "None"},
      {MasteryType::IncreaseMaxHp, "IncreaseMaxHp"},
      {MasteryType::IncreaseCriticalDamage, "IncreaseCriticalDamage"},
      {MasteryType::IncreaseProtectRatio, "IncreaseProtectRatio"},
      {MasteryType::IncreaseDamageRatio, "IncreaseDamageRatio"},
      {MasteryType::IncreaseRestoreHpRatio, "IncreaseRestoreHpRatio"},
      {MasteryType::IncreasePetAbility, "IncreasePetAbility"},
      {MasteryType::GainShieldAtStart, "GainShieldAtStart"},
      {MasteryType::RecoverHpAfterBattle, "RecoverHpAfterBattle"},
      {MasteryType::IncreaseMaxMp, "IncreaseMaxMp"},
      {MasteryType::IncreaseEarnCoin, "IncreaseEarnCoin"},
      {MasteryType::IncreaseCriticalRatio, "IncreaseCriticalRatio"}};
};
