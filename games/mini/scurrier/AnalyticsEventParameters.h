#pragma once
// The game's table of analytics parameters, as the analytics layer asks a hosted game for
// them by name. The match sets none of its values. Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "games/mini/common/GameSingleton.h"

namespace jollivo::scurrier {

class AnalyticsEventParameters : public jollivo::common::GameSingleton<AnalyticsEventParameters> {
 public:
  using Value = std::variant<std::string, int32_t>;

  static constexpr const char* APP_NAME = "ScurrierRun";
  static constexpr const char* event_src = "client";
  static constexpr const char* app_code = "jv_sr";

  static inline std::string sess_src, round_mode, last_round_result, round_result, round_start_type, ftue_step_name;
  static inline int32_t loading_delay = 0, round_score = 0, round_id = 0, level_first_play = 0, time_in_session = 0,
                        rounds_in_session = 0, round_total_players = 0, round_bot_players = 0,
                        self_total_correct_taps = 0, self_total_wrong_taps = 0, opp_total_correct_taps = 0,
                        opp_total_wrong_taps = 0, total_round_duration = 0, ftue_version = 0, ftue_step_no = 0;

  // None for a name the table does not answer ("loading_delay", "last_round_result" and
  // "round_result" among them). The product is not read.
  static std::optional<Value> GetParameterValue(const std::string& productName, const std::string& parameterName);

 private:
  friend class jollivo::common::GameSingleton<AnalyticsEventParameters>;
  AnalyticsEventParameters() = default;
};

}  // namespace jollivo::scurrier
