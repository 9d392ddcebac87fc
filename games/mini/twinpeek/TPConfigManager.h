#pragma once
// Twinpeek's bot levels, read from one shipped document ("Twinpeek/Config/Twinpeek_config")
// each time the game's scene starts.
//
// Guarantees:
// - "bot_data" and each of its members may be an object or a string holding one as JSON
//   text; both load the same. "count" is rounded to the nearest integer, halves to the even
//   one (2.5 gives 2, 3.5 gives 4).
// - A document without "bot_data" (or none at all) leaves the levels as they were: absent
//   until one has been read. Loading again replaces the levels rather than adding to them.
// - A level lacking "count", "speed" or "delay" is faulty: the error is logged and that level
//   is left out, so a match that asks for it finds no level.
// Main thread only.
//
//   TPConfigManager::Instance().LoadGameDetailsFromFile();
//   const TPBotDetail* easy = TPConfigManager::Instance().GameConfigDetail.Find("esy_bot");
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "framework/Json.h"
#include "games/mini/common/GameSingleton.h"

namespace jollivo::twinpeek {

struct TPBotDetail {
  int32_t ShuffleCount = 0;       // "count": tries of the bot's shuffle in one phase
  double ShuffleSpeed = 0;        // "speed", seconds: a move takes half, the bot then waits the whole
  double TimeBetweenShuffle = 0;  // "delay", seconds: the bot rests half of it after each move
};

struct TPConfigDetail {
  // Absent until a document with "bot_data" has been read.
  std::optional<std::map<std::string, TPBotDetail>> BotDetails;

  // Nullptr when the level is not there.
  const TPBotDetail* Find(const std::string& levelKey) const;
};

class TPConfigManager : public common::GameSingleton<TPConfigManager> {
 public:
  static constexpr const char* kResourceName = "Twinpeek/Config/Twinpeek_config";

  TPConfigDetail GameConfigDetail;

  void LoadGameDetailsFromFile();

 private:
  void FillBotDetail(const vintor::JsonObjectPtr& json);
};

}  // namespace jollivo::twinpeek
