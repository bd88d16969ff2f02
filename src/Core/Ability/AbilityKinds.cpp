/*
 * Connects the type names found in data records to the C++ classes that carry them out. A name is
 * found only in the registries it was entered in, so the Main and Chain helpers enter each kind
 * twice, while the two families of conditions are entered once. RegisterAbilityKinds drives both
 * helpers and fills registries that are global, so it has to run before anything looks a name up.
 */
#include "Core/Ability/AbilityKinds.h"

#include <string>

#include "Core/Ability/Ability.h"
#include "Core/Ability/AbilityCondition.h"
#include "Core/Ability/ChainAbilities.h"
#include "Core/Ability/ChainAbilityCondition.h"
#include "Core/Ability/MainAbilities.h"
#include "platform/assets/PolymorphicRegistry.h"

namespace Vorlen::Core {
namespace {

// The registry is a template over the base class, so MainAbility and Ability have separate tables.
// Without the second entry, a list of plain Ability records couldn't resolve a main kind.
template <class Kind>
void Main(const std::string& name) {
  platform::PolymorphicRegistry<MainAbility>::Global().Register<Kind>(name);
  platform::PolymorphicRegistry<Ability>::Global().Register<Kind>(name);
}

// Chain kinds go under ChainAbility and Ability but not under MainAbility, so a list of main
// abilities doesn't know their names.
template <class Kind>
void Chain(const std::string& name) {
  platform::PolymorphicRegistry<ChainAbility>::Global().Register<Kind>(name);
  platform::PolymorphicRegistry<Ability>::Global().Register<Kind>(name);
}

}  // namespace

void RegisterAbilityKinds() {
  // The compiler doesn't check the string against the class, so a misspelt name still builds and
  // only matters once a record is looked up. When a class is renamed, its string has to stay as
  // long as data files use it.
  Main<AbilityAttack>("AbilityAttack");
  Main<AbilityAllyRestoreHp>("AbilityAllyRestoreHp");
  Main<AbilityBerserkerRune>("AbilityBerserkerRune");
  Main<AbilityBonusDamageBasedOnRemainHpAttack>("AbilityBonusDamageBasedOnRemainHpAttack");
  Main<AbilityIncreaseBonusDamage>("AbilityIncreaseBonusDamage");
  Main<AbilityIncreaseCoin>("AbilityIncreaseCoin");
  Main<AbilityIncreaseCounterDamage>("AbilityIncreaseCounterDamage");
  Main<AbilityIncreaseCriticalDamageRatio>("AbilityIncreaseCriticalDamageRatio");
  Main<AbilityIncreaseCriticalRatio>("AbilityIncreaseCriticalRatio");
  Main<AbilityIncreaseDamageResistance>("AbilityIncreaseDamageResistance");
  Main<AbilityIncreaseHp>("AbilityIncreaseHp");
  Main<AbilityIncreaseMana>("AbilityIncreaseMana");
  Main<AbilityIncreasePermanentMana>("AbilityIncreasePermanentMana");
  Main<AbilityIncreaseShield>("AbilityIncreaseShield");
  Main<AbilityIncreaseShieldBasedOnRemainHp>("AbilityIncreaseShieldBasedOnRemainHp");
  Main<AbilityRepeatedTargetBonusAttack>("AbilityRepeatedTargetBonusAttack");
  Main<AbilityRepeatedTargetBonusAttackUsingMana>("AbilityRepeatedTargetBonusAttackUsingMana");
  Main<AbilityRestoreHp>("AbilityRestoreHp");
  Main<AbilityRestoreMana>("AbilityRestoreMana");
  Main<AbilityShieldAttack>("AbilityShieldAttack");
  Main<AbilitySplashAttack>("AbilitySplashAttack");

  Chain<ChainAbilityAlwaysMaximumDamage>("ChainAbilityAlwaysMaximumDamage");
  Chain<ChainAbilityApplyVampiricWeapon>("ChainAbilityApplyVampiricWeapon");
  Chain<ChainAbilityIncreaseCounterDamage>("ChainAbilityIncreaseCounterDamage");
  Chain<ChainAbilityIncreaseDamageResistance>("ChainAbilityIncreaseDamageResistance");
  Chain<ChainAbilityIncreaseItemAcceleration>("ChainAbilityIncreaseItemAcceleration");
  Chain<ChainAbilityIncreaseItemBonusDamage>("ChainAbilityIncreaseItemBonusDamage");
  Chain<ChainAbilityIncreaseShield>("ChainAbilityIncreaseShield");
  Chain<ChainAbilityIncreaseShieldBasedOnRemainHp>("ChainAbilityIncreaseShieldBasedOnRemainHp");
  Chain<ChainAbilityIncreaseTargetAcceleration>("ChainAbilityIncreaseTargetAcceleration");
  Chain<ChainAbilityIncreaseTargetBonusDamage>("ChainAbilityIncreaseTargetBonusDamage");
  Chain<ChainAbilityIncreaseTargetCriticalDamage>("ChainAbilityIncreaseTargetCriticalDamage");
  Chain<ChainAbilityIncreaseTargetCriticalRatio>("ChainAbilityIncreaseTargetCriticalRatio");
  Chain<ChainAbilityRestoreHp>("ChainAbilityRestoreHp");
  Chain<ChainAbilityRestoreHpTargetActivate>("ChainAbilityRestoreHpTargetActivate");
  Chain<ChainAbilityTargetActivate>("ChainAbilityTargetActivate");

  // Conditions are looked up through their own base alone, so one entry each is enough.
  auto& conditions = platform::PolymorphicRegistry<AbilityCondition>::Global();
  conditions.Register<AbilityConditionHasUnitRoleInTeam>("AbilityConditionHasUnitRoleInTeam");
  conditions.Register<AbilityConditionRequireMana>("AbilityConditionRequireMana");

  auto& chainConditions = platform::PolymorphicRegistry<ChainAbilityCondition>::Global();
  // The base class is itself a kind here, so a record may name it directly. AbilityCondition has
  // no such entry because its IsValidate is pure virtual and no object of it can be created.
  chainConditions.Register<ChainAbilityCondition>("ChainAbilityCondition");
  chainConditions.Register<ChainAbilityConditionCategory>("ChainAbilityConditionCategory");
  chainConditions.Register<ChainAbilityConditionTag>("ChainAbilityConditionTag");
  chainConditions.Register<ChainAbilityConditionItemExist>("ChainAbilityConditionItemExist");
  chainConditions.Register<ChainAbilityConditionTargetBehaviourType>("ChainAbilityConditionTargetBehaviourType");
  chainConditions.Register<ChainAbilityConditionEqualItem>("ChainAbilityConditionEqualItem");
}

}  // namespace Vorlen::Core
