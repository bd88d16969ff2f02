#pragma once
// The two game modes of a run, with the values the scene data stores. A new run starts in
// Manage; None is never a mode the run switches into.
enum class MainGameMode : int {
  None = -1,
  Manage = 0,
  Battle = 1,
};
