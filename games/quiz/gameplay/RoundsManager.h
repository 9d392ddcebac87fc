#pragma once
// The quiz's round configs: how many questions a round holds and how many are easy, medium and
// hard, from the document of the player's experiment group ("Bekora/rounds<n>", array
// "rounds<n>", n the stored experiment number). Nothing plays by them yet.
//
// Guarantees: rounds come in ascending "sort" order (equal keys in document order), and look-ups
// scan that order, so the lowest sort wins; numbers read from JSON numbers or numeric texts, an
// absent or unreadable one as 0. A round number without a config gives the "default" round,
// and none without one.
//
//   std::shared_ptr<Round> third = RoundsManager::GetRoundByRoundNum(3);
// Main thread.
#include <memory>
#include <string>
#include <vector>

#include "framework/BaseModel.h"
#include "shell/catalogue/Catalogue.h"

namespace jollivo::bekora {

struct RoundJSONFields {
  static constexpr const char* JSONFileName = "rounds";
  static constexpr const char* RootKey = "rounds";
  static constexpr const char* SortId = "sort";
  static constexpr const char* RoundNum = "rnum";
  static constexpr const char* TotalQus = "tqus";
  static constexpr const char* EasyQus = "equs";
  static constexpr const char* MediumQus = "mqus";
  static constexpr const char* HardQus = "hqus";
};

class Round : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;

  std::string ID() const { return Id().value_or(""); }
  int SortId() const { return Whole(RoundJSONFields::SortId); }
  int RoundNum() const { return Whole(RoundJSONFields::RoundNum); }
  int TotalQusInRound() const { return Whole(RoundJSONFields::TotalQus); }
  int EasyQusInRound() const { return Whole(RoundJSONFields::EasyQus); }
  int MediumQusInRound() const { return Whole(RoundJSONFields::MediumQus); }
  int HardQusInRound() const { return Whole(RoundJSONFields::HardQus); }

 private:
  int Whole(const char* key) const;
};

class RoundsManager : public quenbrook::Catalogue<RoundsManager, Round> {
 public:
  // Asked afresh each time: the group's number at the load decides the document.
  std::string ResourceName() const override;
  std::string RootKey() const override;

  static std::vector<std::shared_ptr<Round>> AllRounds();
  static std::shared_ptr<Round> GetRoundById(const std::string& id);
  static std::shared_ptr<Round> GetDefaultRound() { return GetRoundById("default"); }
  static std::shared_ptr<Round> GetRoundByRoundNum(int number);
};

}  // namespace jollivo::bekora
