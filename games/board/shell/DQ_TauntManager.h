#pragma once
// What the board game's characters say: the taunt catalogue "R_Dicequest/Taunts" (root key
// "Taunts"), one set per character pack (the pack names it by its "TauntId"), and in a set one
// entry per skin id, with the line and the voice clip of each occasion.
//
// Guarantees: lookups are by exact text ("01" is not "1"); of two sets or two entries with the
// same id the first in the document wins; a set's entries are read once, skipping any that is
// not an object.
//
//   if (auto set = DQ_TauntManager::GetTauntById(pack->TauntId()))
//     if (auto skin = set->GetSkinById("2")) bubble.Say(skin->Text_GetOut());
// Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/BaseModel.h"
#include "shell/catalogue/Catalogue.h"

namespace jollivo::dicequest {

struct TauntItemSchema {
  static constexpr const char* TauntD = "ID";
  static constexpr const char* SkinTaunt = "SkinTaunt";
  static constexpr const char* SkinID = "SkinID";
  static constexpr const char* Text_GetOut = "t_GetOut";
  static constexpr const char* Audio_GetOut = "a_GetOut";
  static constexpr const char* Text_CutSomeone = "t_Cut";
  static constexpr const char* Audio_CutSomeone = "a_Cut";
  static constexpr const char* Text_GetCut = "t_GetCut";
  static constexpr const char* Audio_GetCut = "a_GetCut";
  static constexpr const char* Text_ReachHome = "t_Home";
  static constexpr const char* Audio_ReachHome = "a_Home";
  static constexpr const char* Text_Idle = "t_Idle";
  static constexpr const char* Audio_Idle = "a_Idle";
  static constexpr const char* Text_Store = "t_Store";
  static constexpr const char* Audio_Store = "a_Store";
};

// One skin's lines and clip names.
class SkinTaunt : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;
  std::string SkinID() const { return GetAsString(TauntItemSchema::SkinID); }
  std::string Text_GetOut() const { return GetAsString(TauntItemSchema::Text_GetOut); }
  std::string Audio_GetOut() const { return GetAsString(TauntItemSchema::Audio_GetOut); }
  std::string Text_CutSomeone() const { return GetAsString(TauntItemSchema::Text_CutSomeone); }
  std::string Audio_CutSomeone() const { return GetAsString(TauntItemSchema::Audio_CutSomeone); }
  std::string Text_GetCut() const { return GetAsString(TauntItemSchema::Text_GetCut); }
  std::string Audio_GetCut() const { return GetAsString(TauntItemSchema::Audio_GetCut); }
  std::string Text_ReachHome() const { return GetAsString(TauntItemSchema::Text_ReachHome); }
  std::string Audio_ReachHome() const { return GetAsString(TauntItemSchema::Audio_ReachHome); }
  std::string Text_Idle() const { return GetAsString(TauntItemSchema::Text_Idle); }
  std::string Audio_Idle() const { return GetAsString(TauntItemSchema::Audio_Idle); }
  std::string Text_Store() const { return GetAsString(TauntItemSchema::Text_Store); }
  std::string Audio_Store() const { return GetAsString(TauntItemSchema::Audio_Store); }
};

// One pack's set.
class TauntItem : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;
  std::string TauntID() const { return GetAsString(TauntItemSchema::TauntD); }
  const std::vector<std::shared_ptr<SkinTaunt>>& SkinTaunts() const;
  std::shared_ptr<SkinTaunt> GetSkinById(const std::string& skinId) const;

 private:
  mutable std::optional<std::vector<std::shared_ptr<SkinTaunt>>> skinTaunts_;
};

class DQ_TauntManager : public quenbrook::Catalogue<DQ_TauntManager, TauntItem> {
 public:
  std::string ResourceName() const override { return "R_Dicequest/Taunts"; }
  std::string RootKey() const override { return "Taunts"; }
  void Save() override {}

  static std::vector<std::shared_ptr<TauntItem>> AllTaunts() { return Entries(); }
  static std::shared_ptr<TauntItem> GetTauntById(const std::string& id);
};

}  // namespace jollivo::dicequest
