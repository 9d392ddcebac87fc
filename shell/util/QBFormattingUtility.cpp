/*
 * Builds coloured label markup and relative time texts from its arguments, the clock being the one
 * outside input.
 */
#include "shell/util/QBFormattingUtility.h"

#include <cstdint>

#include "engine/ui/Markup.h"
#include "framework/UtilTime.h"

namespace quenbrook {

std::string QBFormattingUtility::GetFormattedDisplayName(std::string_view title) {
  // Just the outside text is escaped; escaping the finished string would also turn the colour tags
  // into plain text.
  return std::string("[") + NameColor + "]" + engine::ui::EscapeMarkup(title) + "[-]";
}

std::string QBFormattingUtility::GetFormattedTextWithPipe(std::string_view prefix, std::string_view suffix) {
  return std::string("[") + NameColor + "]" + engine::ui::EscapeMarkup(prefix) + " [" + SecondaryColor + "]| " +
         engine::ui::EscapeMarkup(suffix) + "[-]";
}

std::string QBFormattingUtility::GetRelativeTimeString(std::int64_t unixSeconds, bool shortened) {
  const std::int64_t seconds = vintor::Util::CurrentUTCTimestamp() - unixSeconds;
  if (seconds < 0) return "In the future!";
  if (seconds == 0) return "Just now";
  struct Unit {
    std::int64_t below, length;
    const char *longName, *shortName;
  };
  static constexpr Unit units[] = {
      {60, 1, " second", "s"},         {3'600, 60, " minute", "m"},        {86'400, 3'600, " hour", "h"},
      {604'800, 86'400, " day", "d"},  {3'024'000, 604'800, " week", "w"}, {33'696'000, 2'592'000, " month", "mo"},
      {INT64_MAX, 31'536'000, " year", "y"},
  };
  // The first bound above the age wins, so the rows must stay in rising order. Each bound is no
  // smaller than the next row's length, which keeps the quotient from being 0. An age of 3,000,000
  // seconds is below the week bound and gives 4 weeks; 3,024,000 goes on to the next row and gives
  // 1 month.
  for (const Unit& unit : units) {
    if (seconds >= unit.below) continue;
    const std::int64_t value = seconds / unit.length;
    const std::string ending = !shortened && value > 1 ? "s" : "";
    return std::to_string(value) + (shortened ? unit.shortName : unit.longName) + ending + " ago";
  }
  return "";
}

}  // namespace quenbrook
