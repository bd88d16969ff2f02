#pragma once
// Mastery bonuses are whole percentages summed over the bought nodes of one kind. An amount v
// raised by m % becomes ⌈m / 100 × v + v⌉, worked out in single precision, as every part of the
// run computes it.
namespace Vorlen::Core {

int ScaleByMastery(int value, int percent);

}  // namespace Vorlen::Core
