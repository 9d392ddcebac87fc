#pragma once
// Coloured name texts in the labels' markup, and how long ago a moment was. Names and other
// outside texts are escaped before they go into the markup.
//
//   row->setText(QBFormattingUtility::GetFormattedTextWithPipe(friendName, "Online"));
//   ago->setText(QBFormattingUtility::GetRelativeTimeString(message.TimeStamp, true));   // "5m ago"
//
// Main thread (the relative time reads the engine's clock).
#include <cstdint>
#include <string>
#include <string_view>

namespace quenbrook {

class QBFormattingUtility {
 public:
  static constexpr const char* NameColor = "010b19";       // near-black
  static constexpr const char* SecondaryColor = "9FA3A8";  // grey

  static std::string GetFormattedDisplayName(std::string_view title);
  static std::string GetRowLabel(std::string_view row) { return GetFormattedDisplayName(row); }
  // The prefix in the name colour, then a grey bar and the suffix.
  static std::string GetFormattedTextWithPipe(std::string_view prefix, std::string_view suffix);
  // "In the future!", "Just now", or "<n><unit> ago": seconds, minutes, hours, days, weeks
  // (up to 35 days), 30-day months (up to 390 days), 365-day years; long units (" minute",
  // plural with "s") or short ones ("m").
  static std::string GetRelativeTimeString(std::int64_t unixSeconds, bool shortened);
};

}  // namespace quenbrook
