#pragma once
// How a mastery node stands for the player: bought, buyable now, or not yet.
namespace Vorlen::Meta {

enum class MasteryIconState { None = -1, Get = 0, Unlocked = 1, Lock = 2 };

}  // namespace Vorlen::Meta
