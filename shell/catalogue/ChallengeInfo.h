/*
 * Holds only compile-time constants, so including it anywhere adds no state. The texts are the
 * format itself: changing one changes which document keys or operator codes the conditions
 * recognise.
 */
#pragma once
// The key names of a challenge document and of its conditions, and the operator names a
// condition compares and folds its stats by.
#include <array>

namespace quenbrook {

struct ChallengeInfo {
  static constexpr const char* Id = "id";
  static constexpr const char* Name = "nm";
  static constexpr const char* Token = "tkn";
  static constexpr const char* Description = "dc";
  static constexpr const char* Image = "img";
  static constexpr const char* SortId = "sort";
  static constexpr const char* IsComplete = "ic";
  static constexpr const char* IsRewarded = "ir";
  static constexpr const char* Conditions = "cond";
  static constexpr const char* Data = "data";
  static constexpr const char* Rewards = "rw";
  static constexpr const char* CompletionPercentage = "cp";
  static constexpr const char* PropertyKeys = "keys";

  // Keys inside one condition object. "cp" also exists on the challenge, so the nesting level
  // tells the two apart.
  struct ConditionFields {
    static constexpr const char* Properties = "prop";
    static constexpr const char* PropertyOperator = "prop_op";
    static constexpr const char* Operator = "op";
    static constexpr const char* Value = "val";
    static constexpr const char* CompletionPercentage = "cp";
  };
};

// These codes key the comparison and percentage tables of both condition classes; a new operator
// needs an entry in all four tables as well as in OPERATORS.
struct ChallengeConditionOperator {
  static constexpr const char* Equal = "eq";
  static constexpr const char* NotEqual = "ne";
  static constexpr const char* GreaterThan = "gt";
  static constexpr const char* GreaterThanEqual = "gte";
  static constexpr const char* LesserThan = "lt";
  static constexpr const char* LesserThanEqual = "lte";
  // The size is written out by hand: too many entries fail to compile, while too few would leave
  // null pointers at the end.
  static constexpr std::array<const char*, 6> OPERATORS = {Equal,       NotEqual,   GreaterThan, GreaterThanEqual,
                                                           LesserThan,  LesserThanEqual};
};

struct ChallengeConditionPropertyOperator {
  static constexpr const char* Sum = "sum";
  static constexpr const char* Difference = "diff";
  static constexpr std::array<const char*, 2> OPERATORS = {Sum, Difference};
};

}  // namespace quenbrook
