/*
 * Fills the configuration holder from the shipped document. Each top-level number is looked up,
 * converted and written to the holder at once, so a value that fails to convert ends the load with
 * the earlier ones already in place. The bot levels come last and work the other way round: they
 * are gathered in a separate table that replaces the old one in a single move. The conversion
 * helpers answer a bad value with an empty optional, which their callers turn into a log line and
 * an early return.
 */
#include "games/mini/halteron/HTConfigManager.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "engine/Log.h"
#include "framework/UtilJson.h"
#include "games/mini/common/GameConfig.h"
#include "games/mini/halteron/HTGameConstants.h"
#include "framework/QBDebug.h"

namespace jollivo::halteron {
namespace {

using C = HTGameConstants;
using common::ConfigObject;

// A JSON number, or a text that holds one whole.
std::optional<double> Number(const vintor::JsonValue& value) {
  if (value.isInteger()) return static_cast<double>(value.asInteger());
  if (value.isDouble()) return value.asDouble();
  const auto view = value.stringIf();
  if (!view || view->empty()) return std::nullopt;
  const std::string text(*view);
  // strtod sets errno on a range error but does not clear it on success, so a value left by an
  // earlier call would refuse a good number.
  errno = 0;
  char* end = nullptr;
  const double parsed = std::strtod(text.c_str(), &end);
  // The end test refuses text with anything after the number, such as "12s"; errno catches
  // overflow such as "1e999", and isfinite the texts "inf" and "nan", which strtod accepts.
  if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(parsed)) return std::nullopt;
  return parsed;
}

// Halves go to the even integer (the default rounding mode).
std::optional<int32_t> Integer(const vintor::JsonValue& value) {
  std::optional<double> number = Number(value);
  // Has to come before the cast, because converting a double outside the range of int32_t is
  // undefined. The bounds are symmetric, -2147483647 to 2147483647. Within them 2.5 gives 2 and
  // 3.5 gives 4.
  if (!number || std::fabs(*number) > 2147483647.0) return std::nullopt;
  return static_cast<int32_t>(std::nearbyint(*number));
}

std::optional<float> Float(const vintor::JsonValue& value) {
  std::optional<double> number = Number(value);
  if (!number) return std::nullopt;
  return static_cast<float>(*number);
}

void Fault(const std::string& what) { vintor::QBDebug::LogError("Halteron configuration: " + what); }

}  // namespace

const HTBotDetail* HTGameConfigDetail::Find(const std::string& levelKey) const {
  if (!BotDetails) return nullptr;
  // The pointer leads into the table itself, so it holds only until a later load replaces the
  // table.
  auto it = BotDetails->find(levelKey);
  return it == BotDetails->end() ? nullptr : &it->second;
}

void HTConfigManager::LoadGameDetailsFromFile() {
  vintor::JsonObjectPtr document = vintor::Util::DeSerializeJsonDocFromResource(C::sConfigPath);
  if (!document) return Fault(std::string("no readable document \"") + C::sConfigPath + "\"");
  // In the document's reading order; the first value that does not convert ends the load.
  auto integer = [&](const char* key, int32_t& into) {
    const vintor::JsonValue* value = document->find(key);
    if (!value) return true;
    std::optional<int32_t> read = Integer(*value);
    // Fault returns nothing; the comma operator lets the lambda log and still yield false.
    if (!read) return Fault(std::string("\"") + key + "\" is not a whole number"), false;
    into = *read;
    return true;
  };
  auto real = [&](const char* key, float& into) {
    const vintor::JsonValue* value = document->find(key);
    if (!value) return true;
    std::optional<float> read = Float(*value);
    if (!read) return Fault(std::string("\"") + key + "\" is not a number"), false;
    into = *read;
    return true;
  };
  HTGameConfigDetail& d = detail_;
  // && stops at the first false, so the order here is the reading order. A bad "penalty_dist"
  // leaves the new timer and distance in the holder and the old countdown.
  const bool numbers = integer(C::sTimer, d.SessionTimer) && real(C::sDistance, d.Distance) &&
                       real(C::sPenaltyDistance, d.PenaltyDistance) && integer(C::sCountdown, d.Countdown) &&
                       real(C::sCountdownRandomness_Min, d.CountdownRandomness_Min) &&
                       real(C::sCountdownRandomness_Max, d.CountdownRandomness_Max) &&
                       real(C::sCountdownBoost_Max, d.CountdownBoost_Max) &&
                       real(C::sCountdownBoost_Min, d.CountdownBoost_Min);
  if (!numbers) return;
  if (const vintor::JsonValue* bots = document->find(C::sBotData)) {
    vintor::JsonObjectPtr levels = ConfigObject(*bots);
    if (!levels) return Fault(std::string("\"") + C::sBotData + "\" is not an object");
    FillBotDetail(levels);
  }
}

void HTConfigManager::FillBotDetail(const vintor::JsonObjectPtr& levels) {
  std::map<std::string, HTBotDetail> table;
  for (const auto& [name, value] : *levels) {
    vintor::JsonObjectPtr level = ConfigObject(value);
    // A member that is not an object makes all four lookups null and so ends in the same fault as
    // a missing key.
    auto read = [&](const char* key) -> const vintor::JsonValue* { return level ? level->find(key) : nullptr; };
    const vintor::JsonValue *errors = read(C::sError_Count), *tap = read(C::sTap_delay);
    const vintor::JsonValue *low = read(C::sReaction_Min), *high = read(C::sReaction_Max);
    std::optional<int32_t> errorCount = errors ? Integer(*errors) : std::nullopt;
    std::optional<float> tapDelay = tap ? Float(*tap) : std::nullopt;
    std::optional<float> reactMin = low ? Float(*low) : std::nullopt;
    std::optional<float> reactMax = high ? Float(*high) : std::nullopt;
    if (!errorCount || !tapDelay || !reactMin || !reactMax)
      return Fault("bot level \"" + name + "\" needs the numbers \"" + C::sError_Count + "\", \"" + C::sTap_delay +
                   "\", \"" + C::sReaction_Min + "\" and \"" + C::sReaction_Max + "\"; the bot table stays");
    // The braces fill the fields by position, so this order must follow the declaration of
    // HTBotDetail.
    table[name] = {*errorCount, *tapDelay, *reactMin, *reactMax};
  }
  // An empty object gets here too and leaves a table in which Find returns null for each level.
  detail_.BotDetails = std::move(table);
}

}  // namespace jollivo::halteron
