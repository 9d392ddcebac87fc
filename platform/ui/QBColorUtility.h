#pragma once
// The app's named colours and the colour triple of one button state. Colour codes are hex
// digits without "#" (RGB, RGBA, RRGGBB or RRGGBBAA); a code that does not parse is white.
// Any thread.
//
//   ButtonStyle blue = ButtonStyle::GetButtonStyle(QBColorUtility::kBlueHexCode, "ffffff", "ffffff");
#include <string_view>

#include "backend/clients/models/FriendState.h"
#include "engine/math/Color.h"

namespace quenbrook {

struct QBColorUtility {
  static constexpr const char* kRedOnlineBadgeHexCode = "F76868";
  static constexpr const char* kGreenOnlineBadgeHexCode = "00C80E";
  static constexpr const char* kOrangeOnlineBadgeHexCode = "EC9800";
  static constexpr const char* kGreyOnlineBadgeHexCode = "C5C5C5";
  static constexpr const char* kBlueHexCode = "5a93ea";
  static constexpr const char* kRedTextHexCode = "e73735";
  static constexpr const char* kGreyTextHexCode = "A4A0A0";
  static constexpr const char* kBlueAvatarHUDHexCode = "DCE1ED";
  static constexpr const char* kGreenBtnBGHexCode = "13BB4C";
  static constexpr const char* kGreyBtnBGHexCode = "A5A5A5";
  static constexpr const char* kRedBtnBGHexCode = "CE4D4B";
  static constexpr const char* kStatusHexCode = "DED5CB";

  static engine::Color GetColor(std::string_view hex);
  // The presence badge: lobby orange, in a game red, online green, anything else grey.
  static engine::Color GetColorForOnlineStatus(core::models::OnlineStatus status);
};

struct ButtonStyle {
  engine::Color BgColor = engine::Color::white();
  engine::Color TextColor = engine::Color::white();
  engine::Color IconColor = engine::Color::white();

  static ButtonStyle GetButtonStyle(std::string_view bgHex, std::string_view textHex, std::string_view iconHex);
  void SetBGColor(std::string_view hex) { BgColor = QBColorUtility::GetColor(hex); }
};

// The tab colours of the three store tiers, as a UI asset sets them; nothing reads them yet.
struct QBStyleSheet {
  engine::Color NormalDefaultTabBGColor, NormalHighlightedTabBGColor, NormalTabTextColor, NormalHighlightedTabTextColor;
  engine::Color PremiumDefaultTabBGColor, PremiumHighlightedTabBGColor, PremiumTabTextColor, PremiumHighlightedTabTextColor;
  engine::Color ExclusiveDefaultTabBGColor, ExclusiveHighlightedTabBGColor, ExclusiveTabTextColor,
      ExclusiveHighlightedTabTextColor;
};

}  // namespace quenbrook
