/*
 * Turns an analytics parameter name into its current value. GetParameterValue looks in the quiz's
 * own table first and passes other names, with the product name, to the app's resolver;
 * GetParameterDict repeats that for a list of names. The table holds functions rather than values,
 * so each lookup reads PlayerProfile afresh and nothing has to be refreshed when a preference
 * changes.
 */
#include "games/quiz/analytics/EventParameterMapping.h"

#include <functional>
#include <map>

#include "games/quiz/content/PlayerProfile.h"
#include "shell/analytics/EventParameterMapping.h"

namespace jollivo::bekora {
namespace {

// An unset preference reads as empty text, and it goes out as null rather than as "".
vintor::JsonValue TextOrNull(const std::string& text) { return text.empty() ? vintor::JsonValue() : vintor::JsonValue(text); }

const std::map<std::string, std::function<vintor::JsonValue()>, std::less<>>& OwnParameters() {
  // Built once, on the first call, and shared by later lookups.
  static const std::map<std::string, std::function<vintor::JsonValue()>, std::less<>> own = {
      {"level", [] { return TextOrNull(PlayerProfile::level()); }},
      {"last_level", [] { return TextOrNull(PlayerProfile::last_level()); }},
      {"level_group", [] { return TextOrNull(PlayerProfile::level_group()); }},
      {"last_level_group", [] { return TextOrNull(PlayerProfile::last_level_group()); }},
      {"round_mode", [] { return TextOrNull(PlayerProfile::round_mode()); }},
      {"funnel_action", [] { return TextOrNull(PlayerProfile::funnel_action()); }},
      {"last_round_result", [] { return TextOrNull(PlayerProfile::last_round_result()); }},
      {"round_adult_players", [] { return vintor::JsonValue(int64_t{PlayerProfile::round_adult_players()}); }},
      {"total_rounds", [] { return vintor::JsonValue(int64_t{PlayerProfile::Total_Rounds()}); }},
      {"round_bot_players",
       [] { return PlayerProfile::round_mode() == "single_player" ? vintor::JsonValue(int64_t{9}) : vintor::JsonValue(); }},
      {"bekora_diff_ramp_test_1",
       [] {
         // The experiment number indexes listVariantNames, so it is checked at both ends first:
         // with three names, 0 to 2 give a name, while -1 and 3 give null.
         const int variant = PlayerProfile::ExperimentNumber();
         return variant >= 0 && variant < static_cast<int>(PlayerProfile::listVariantNames.size())
                    ? vintor::JsonValue(std::string(PlayerProfile::listVariantNames[static_cast<size_t>(variant)]))
                    : vintor::JsonValue();
       }},
      {"exp_bkr_game_mode_button_variant", [] { return TextOrNull(PlayerProfile::ExperimentHomeButtonConfigLayout()); }},
      {"event_src", [] { return vintor::JsonValue(std::string(EventParameterMapping::event_src)); }},
  };
  return own;
}

}  // namespace

vintor::JsonValue EventParameterMapping::GetParameterValue(const std::string& productName, const std::string& parameterName) {
  const auto& own = OwnParameters();
  // A name found here is final: if its value is null, the null is returned and the app's resolver
  // is not asked.
  if (auto found = own.find(parameterName); found != own.end()) return found->second();
  // The counters of the product and of the platform are the app's to read.
  return quenbrook::EventParameterMapping::GetParameterValue(productName, parameterName);
}

vintor::JsonObjectPtr EventParameterMapping::GetParameterDict(const std::string& productName,
                                                             const std::vector<std::string>& names) {
  auto values = vintor::JsonObject::make();
  for (const std::string& name : names) values->set(name, GetParameterValue(productName, name));
  return values;
}

}  // namespace jollivo::bekora
