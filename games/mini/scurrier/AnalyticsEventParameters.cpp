/*
 * Looks up an analytics parameter by its exact, case-sensitive name: the three fixed strings
 * first, then the text fields, then the numbers, and nullopt when none matches.
 */
#include "games/mini/scurrier/AnalyticsEventParameters.h"

#include <map>

namespace jollivo::scurrier {
std::optional<AnalyticsEventParameters::Value> AnalyticsEventParameters::GetParameterValue(
    const std::string& /*productName*/, const std::string& parameterName) {
  using P = AnalyticsEventParameters;
  // Both maps hold the addresses of the static fields, not their values. They are built once, on
  // the first call, yet a lookup reads what the field holds at that moment: with round_id set to
  // 7, "round_id" answers 7. A new field is answered only once it has an entry here or below.
  static const std::map<std::string, const std::string*, std::less<>> texts{
      {"sess_src", &P::sess_src}, {"round_mode", &P::round_mode},
      {"round_start_type", &P::round_start_type}, {"ftue_step_name", &P::ftue_step_name}};
  static const std::map<std::string, const int32_t*, std::less<>> numbers{
      {"round_score", &P::round_score},
      {"round_id", &P::round_id},
      {"level_first_play", &P::level_first_play},
      {"time_in_session", &P::time_in_session},
      {"rounds_in_session", &P::rounds_in_session},
      {"round_total_players", &P::round_total_players},
      {"round_bot_players", &P::round_bot_players},
      {"self_total_correct_taps", &P::self_total_correct_taps},
      {"self_total_wrong_taps", &P::self_total_wrong_taps},
      {"opp_total_correct_taps", &P::opp_total_correct_taps},
      {"opp_total_wrong_taps", &P::opp_total_wrong_taps},
      {"total_round_duration", &P::total_round_duration},
      {"ftue_version", &P::ftue_version},
      {"ftue_step_no", &P::ftue_step_no}};
  if (parameterName == "APP_NAME") return Value(std::string(APP_NAME));
  if (parameterName == "app_code") return Value(std::string(app_code));
  if (parameterName == "event_src") return Value(std::string(event_src));
  // The value is copied out, so a later change to the field does not reach an answer already
  // given.
  if (auto it = texts.find(parameterName); it != texts.end()) return Value(*it->second);
  if (auto it = numbers.find(parameterName); it != numbers.end()) return Value(*it->second);
  return std::nullopt;
}

}  // namespace jollivo::scurrier
