#pragma once
// Where an item of the manage screen lies: in the backpack, in storage, or (a view the backpack
// board built and nobody has touched yet) not said. There is no 0.
enum class ItemPlacement { None = -1, Backpack = 1, Storage = 2 };
