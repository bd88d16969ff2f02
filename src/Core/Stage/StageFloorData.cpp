/*
 * Rolls a grade from a weight table and, separately, lists the grades such a roll can give. Both
 * functions skip Bag and treat a zero total by the same rules, so a change to one needs the same
 * change in the other.
 */
#include "Core/Stage/StageFloorData.h"

#include "platform/util/Random.h"

namespace Vorlen::Core {

VorlenItemGrade StageFloorData::GetRandomGradeByWeight(const GradeWeights& target, bool isImportBag) {
  if (target.Empty()) return VorlenItemGrade::None;
  _tempWeight.clear();
  for (const auto& [grade, weight] : target)
    if (isImportBag || grade != VorlenItemGrade::Bag) _tempWeight.emplace_back(grade, weight);
  if (_tempWeight.empty()) return VorlenItemGrade::None;

  int total = 0;
  for (const auto& entry : _tempWeight) total += entry.second;
  // Range answers 0 for an empty range, so a table of zeros rolls 0.
  const int roll = platform::Random::Range(0, total);
  int running = 0;
  // Weights 70, 25, 5 total 100: a roll of 69 stops at the first grade, 70 at the second and 95 at
  // the third.
  for (const auto& [grade, weight] : _tempWeight) {
    running += weight;
    if (roll < running) return grade;
  }
  // Reached when the weights are all 0, since 0 < 0 fails for each entry.
  return _tempWeight.back().first;
}

std::vector<VorlenItemGrade> StageFloorData::RollableGrades(const GradeWeights& target, bool isImportBag) {
  std::vector<VorlenItemGrade> grades;
  int total = 0;
  VorlenItemGrade last = VorlenItemGrade::None;
  for (const auto& [grade, weight] : target) {
    if (!isImportBag && grade == VorlenItemGrade::Bag) continue;
    total += weight;
    last = grade;
    if (weight > 0) grades.push_back(grade);
  }
  if (total == 0 && last != VorlenItemGrade::None) grades.push_back(last);
  return grades;
}

}  // namespace Vorlen::Core
