/*
 * Gives the configuration loader its resource path and the JSON keys it looks up. The spelling
 * must match the document exactly: a top-level key that is not found is skipped without a log
 * line, and the earlier value stays.
 */
#pragma once
// The place of Halteron's configuration among the resources and the names of its keys.

namespace jollivo::halteron {

struct HTGameConstants {
  static constexpr const char* sConfigPath = "Halteron\\Config\\halteron_config";
  static constexpr const char* sTimer = "timer";
  static constexpr const char* sDistance = "dist";
  static constexpr const char* sPenaltyDistance = "penalty_dist";
  static constexpr const char* sCountdown = "countdown";
  static constexpr const char* sCountdownRandomness_Min = "cdrandomn_min";
  static constexpr const char* sCountdownRandomness_Max = "cdrandomn_max";
  static constexpr const char* sCountdownBoost_Min = "cdboost_min";
  static constexpr const char* sCountdownBoost_Max = "cdboost_max";
  static constexpr const char* sBotData = "bot_data";
  // These name members inside "bot_data"; the loader does not check for them and stores whatever
  // level names it finds.
  static constexpr const char* sEasyBot = "esy_bt";
  static constexpr const char* sMediumBot = "med_bt";
  static constexpr const char* sHardBot = "hrd_bt";
  // The last four are keys within one level, and a level lacking one of them discards the whole
  // new table.
  static constexpr const char* sTap_delay = "tap_delay";
  static constexpr const char* sReaction_Min = "react_min";
  static constexpr const char* sReaction_Max = "react_max";
  static constexpr const char* sError_Count = "error_count";
};

}  // namespace jollivo::halteron
