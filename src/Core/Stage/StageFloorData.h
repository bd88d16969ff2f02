#pragma once
// One floor's economy: the coins granted when its manage phase opens, and the grade weights the
// shop's offers and the rest event's random item are rolled from.
//
//   {"coinEarnOnEnter": 6,
//    "shopItemGradeWeight": {"keys": ["Common", "Uncommon", "Bag"], "values": [70, 25, 5]},
//    "restEventItemGradeWeight": {"keys": ["Uncommon", "Rare"], "values": [80, 20]}}
//
// A roll draws a whole number in [0, total weight) and takes the first grade, in the table's
// order, whose running sum exceeds it; so each grade comes up with probability weight / total and
// the order of the table decides the ties. Bag is left out of a roll when the backpack has no
// closed cell left. A roll over no entry answers None; when every weight is 0 the table's last
// grade is answered. An empty rest table means the floor has no rest event.
//
// Loading refuses a negative weight, the grade None, and a table whose weights add up to more
// than an int holds.
#include <utility>
#include <vector>

#include "Core/Item/ItemEnums.h"
#include "Tools/Runtime/SerializeDictionary.h"

namespace Vorlen::Core {

class StageFloorData {
 public:
  using GradeWeights = Tesk::Tools::SerializeDictionary<VorlenItemGrade, int>;

  int CoinEarnOnEnter = 0;
  GradeWeights ShopItemGradeWeight;
  GradeWeights RestEventItemGradeWeight;

  bool IsRestEvent() const { return !RestEventItemGradeWeight.Empty(); }
  // `isImportBag`: whether Bag may be rolled (the player's backpack still has an InActive cell).
  VorlenItemGrade GetRandomShopItemGrade(bool isImportBag) { return GetRandomGradeByWeight(ShopItemGradeWeight, isImportBag); }
  VorlenItemGrade GetRandomRestEventItemGrade(bool isImportBag) {
    return GetRandomGradeByWeight(RestEventItemGradeWeight, isImportBag);
  }

  // The grades a roll over the table can answer: with a total above 0 every grade of positive
  // weight, else the last grade; Bag left out first when it may not be rolled. Empty when the
  // roll answers None.
  static std::vector<VorlenItemGrade> RollableGrades(const GradeWeights& target, bool isImportBag);

  template <class V>
  void Fields(V& v) {
    v("coinEarnOnEnter", CoinEarnOnEnter);
    v("shopItemGradeWeight", ShopItemGradeWeight);
    v("restEventItemGradeWeight", RestEventItemGradeWeight);
  }

 private:
  VorlenItemGrade GetRandomGradeByWeight(const GradeWeights& target, bool isImportBag);

  // The roll's copy of one table, in its order; kept to reuse its storage.
  std::vector<std::pair<VorlenItemGrade, int>> _tempWeight;
};

}  // namespace Vorlen::Core
