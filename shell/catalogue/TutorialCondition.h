#pragma once
// One condition of a tutorial step: the current value of a key kept on the device (see
// TutorialConfigManager::GetCurrValueForKey), compared with "val" as "type" says:
// - "string": met when the current value is a text equal to the text of "val"; "op" is not
//   consulted, and a current value that is not a text is never met;
// - "int", "float", "bool": both sides converted to that kind (none gives 0 or false; a
//   text is parsed, a fraction rounded to the nearest with halves to even, a number is true
//   when not 0), then compared by "op" ("<", ">", "<=", ">=", "==", "!=");
// - any other type, or none: not met.
// An operator outside those six, or a value that does not convert, is logged and not met.
//
//   {"key":"games_played","op":">=","val":1,"type":"int","nxtstep":"home"}
//
// Main thread.
#include <memory>
#include <string>

#include "framework/BaseModel.h"

namespace quenbrook {

class TutorialConfig;

class TutorialCondition : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;

  static constexpr const char* StringType = "string";
  static constexpr const char* IntType = "int";
  static constexpr const char* FloatType = "float";
  static constexpr const char* BoolType = "bool";

  std::string Key() const { return GetString("key").value_or(""); }
  // A game id ("QB-..."): the key is read from that game's store when the catalogue has it.
  std::string AdditionalField() const { return GetString("addn").value_or(""); }
  std::string Operator() const { return GetString("op").value_or(""); }
  // As stored; null when absent.
  vintor::JsonValue ExpectedValue() const;
  std::string Type() const { return GetString("type").value_or(""); }
  bool IsString() const { return Type() == StringType; }
  bool IsInt() const { return Type() == IntType; }
  bool IsFloat() const { return Type() == FloatType; }
  bool IsBool() const { return Type() == BoolType; }
  // The step that follows when this completion condition holds.
  std::string NextStep() const { return GetString("nxtstep").value_or(""); }

  vintor::JsonValue CurrentValue() const;
  std::shared_ptr<TutorialConfig> nextConfig() const;

  bool IsConditionMet() const;

 private:
  // Raises on an unknown operator and on a value that does not convert.
  bool Evaluate() const;
};

}  // namespace quenbrook
