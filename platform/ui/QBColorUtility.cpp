/*
 * Turns hex codes into engine colours through the framework's parser, and builds presence badges
 * and button styles on that one conversion.
 */
#include "platform/ui/QBColorUtility.h"

#include "framework/UtilDevice.h"

namespace quenbrook {

engine::Color QBColorUtility::GetColor(std::string_view hex) { return vintor::Util::GetColor(hex); }

engine::Color QBColorUtility::GetColorForOnlineStatus(core::models::OnlineStatus status) {
  using core::models::OnlineStatus;
  switch (status) {
    case OnlineStatus::Lobby: return GetColor(kOrangeOnlineBadgeHexCode);
    case OnlineStatus::InGame: return GetColor(kRedOnlineBadgeHexCode);
    case OnlineStatus::Online: return GetColor(kGreenOnlineBadgeHexCode);
    // Leaves the switch for the shared grey return, which also catches a value outside the listed
    // ones. A new status shows grey until it gets a case here.
    case OnlineStatus::Offline: break;
  }
  return GetColor(kGreyOnlineBadgeHexCode);
}

ButtonStyle ButtonStyle::GetButtonStyle(std::string_view bgHex, std::string_view textHex, std::string_view iconHex) {
  return {QBColorUtility::GetColor(bgHex), QBColorUtility::GetColor(textHex), QBColorUtility::GetColor(iconHex)};
}

}  // namespace quenbrook
