#pragma once
// Pennyvault's tunable values, read from one shipped document (CPGameConstants::
// kConfigFilePathKey) each time the game's scene starts: the session length, the coins dealt
// per objective, the target score and the item patterns with their prices.
//
// Guarantees:
// - The five numbers are set in the document's key order sess_time, five_con_no, two_con_no,
//   one_con_no, targt_scor, each only when present; a number or a text holding one, fractions
//   rounded to the nearest with halves to even. An absent key keeps the value held.
// - Without "patt_detls" the patterns stay as they were. A faulty pattern list (not an array,
//   an element not an object, a missing "patt_id", "item_id" or "item_cost", a value that does
//   not convert) is logged and the patterns stay as they were; a pattern without "item_detls"
//   has no items. A missing or unreadable document is logged and sets nothing.
// Main thread only.
//
//   CPConfigManager::Instance().LoadGameDetailsFromFile();
//   int seconds = CPConfigManager::Instance().GetGameConfigDetail().SessionTimer;
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/Json.h"
#include "games/mini/common/GameSingleton.h"

namespace jollivo::pennyvault {

struct CPItemDetail {
  int32_t ItemId = 0;    // index of the item's picture
  int32_t ItemCost = 0;  // the price a tray must match exactly
};

// The items of one match, in the order its objectives show them.
struct CPPatternDetail {
  int32_t PatternId = 0;
  std::vector<CPItemDetail> ItemDetails;
};

struct CPGameConfigDetail {
  int32_t SessionTimer = 0;  // seconds
  int32_t FiveCoinCount = 0, TwoCoinCount = 0, OneCoinCount = 0;  // dealt per objective
  int32_t TargetScore = 0;
  std::vector<CPPatternDetail> PatternDetails;
};

class CPConfigManager : public common::GameSingleton<CPConfigManager> {
 public:
  void LoadGameDetailsFromFile();
  const CPGameConfigDetail& GetGameConfigDetail() const { return detail_; }

  // The items of one pattern object, in array order; throws on a faulty element.
  static std::vector<CPItemDetail> FillItemDetailsFromJson(const vintor::JsonObject& pattern);

 private:
  CPGameConfigDetail detail_;
};

}  // namespace jollivo::pennyvault
