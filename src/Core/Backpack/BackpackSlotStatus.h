#pragma once
// The state of one backpack cell. Only Active cells take items; InActive cells are closed cells
// that a bag may open, and the only ones counted as openable; Disabled cells never take items and
// never open by count.
#include "platform/assets/EnumNames.h"

enum class BackpackSlotStatus { None = -1, Disabled = 0, Active = 1, InActive = 2 };

template <>
struct platform::EnumNames<BackpackSlotStatus> {
  static constexpr platform::EnumEntry<BackpackSlotStatus> Table[] = {{BackpackSlotStatus::None, "None"},
                                                                      {BackpackSlotStatus::Disabled, "Disabled"},
                                                                      {BackpackSlotStatus::Active, "Active"},
                                                                      {BackpackSlotStatus::InActive, "InActive"}};
};
