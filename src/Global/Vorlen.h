#pragma once
// The game's fixed numbers and the small operations every run component shares: tests of points
// and rectangles against canvas layout rectangles in world coordinates, the world box of a
// layout rectangle, and deep copies of plain records.
//
// It holds no state beyond its constants and two scratch buffers of corners, which make the
// point and rectangle tests allocate nothing on touches and drags; those tests are therefore
// not re-entrant. Main thread only.
//
// A layout rectangle's world corners come in the order bottom-left, top-left, top-right,
// bottom-right. The point and rectangle tests use the axis-aligned world box of those corners:
// a turned rectangle is tested against its box, not its turned outline.
#include <memory>
#include <sstream>
#include <vector>

#include "Global/Bounds.h"
#include "platform/assets/Record.h"
#include "platform/ui/RectTransform.h"
#include "platform/util/Log.h"
#include "platform/util/Math.h"

namespace Vorlen {

struct BackpackSize {
  int Cols = 0;
  int Rows = 0;
};

// Every backpack grid: 8 columns by 6 rows, 48 cells.
inline constexpr BackpackSize MaxBackpackSize{8, 6};
// Coins one shop reroll costs.
inline constexpr int RerollPrice = 1;
// The most backpack cells one bag item opens.
inline constexpr int ExpandSlotCount = 4;
// Share of the player's maximum HP one potion restores (the product is rounded up).
inline constexpr float PotionHealRate = 0.25f;
// Length of a battle, in seconds.
inline constexpr int MainBattleTime = 45;
// Seconds left on the battle clock at which the emergency phase starts; also the limit at or
// below which a lost battle shows the tip asking for more damage.
inline constexpr int MainBattleEmergencyTime = 15;
// Seconds left at or below which the next manage phase shows the tip popup.
inline constexpr int MainBattleWarningTipTime = 25;

// The point lies inside or on the edge of the rectangle's world box.
bool IsInsidePoint(const platform::RectTransform& rt, platform::Vec2 targetPoint);
// At least one world corner of `target` lies inside `rt`'s world box. A target that covers `rt`
// without a corner of its own inside counts as outside.
bool IsInsideRect(const platform::RectTransform& rt, const platform::RectTransform& target);
// The smallest and largest world x and y of the rectangle's corners.
void TryGetMinMaxXY(const platform::RectTransform& rt, platform::Vec2& minXY, platform::Vec2& maxXY);
// The world box of the four corners; a flat canvas rectangle has zero extent on z.
Bounds GetBoundingBox(const platform::RectTransform& layoutRect);

// A new, independent graph equal to `obj`: lists and nested records are new objects, an owned
// polymorphic object (std::unique_ptr to a base) comes back as the same concrete kind,
// references to assets stay the same assets. Failures (an unregistered kind) throw.
template <class T>
T DeepCopy(const T& obj) {
  return platform::DeepCopy(obj);
}

// Writes each element to the log as an information line, in list order.
template <class T>
void PrintList(const std::vector<T>& list) {
  for (const T& element : list) {
    std::ostringstream line;
    line << element;
    platform::Log::Info(line.str());
  }
}

}  // namespace Vorlen
