#pragma once
// Registers every ability, condition and chain-condition kind under its class name, the name a
// data file gives as the record's "type". Main kinds are known both as main abilities and as
// abilities, chain kinds both as chain abilities and as abilities, so a list of either base
// reads, writes and deep-copies them. Call it once at start-up before item definitions load;
// calling it again does nothing.
namespace Vorlen::Core {

void RegisterAbilityKinds();

}  // namespace Vorlen::Core
