/*
 * Turns a screen value into its name by using the enum's number as an index into a fixed table.
 */
#include "base/ui/ScreenType.h"

#include <array>
#include <string_view>

namespace quenbrook {

std::string ScreenTypeName(ScreenType screen) {
  // The position is the number, so the order must follow ScreenType exactly; a new screen needs
  // its name at its own index and a larger array size.
  static constexpr std::array<std::string_view, 32> kNames{
      "Onboarding",       "RegisterPhone",
      "OTPEntry",         "Home",
      "Lobby",            "SubGame",
      "Profile",          "Avatar",
      "GameStart",        "InGame",
      "GameEnd",          "InviteFriends",
      "Contacts",         "MyFriends",
      "None",             "ConversationList",
      "FriendSelect",     "NewGroupCreateScreen",
      "ConvDetails",      "Conversation",
      "GroupParticipantSelectionScreen", "ChatGroupSettingScreen",
      "OneVOneChatSettingScreen",        "InGameOnboarding",
      "PlayerSearchScreen",              "PlayerDetailsScreen",
      "ContactFriendSearchScreen",       "GroupInviteLinkScreen",
      "Credits",                         "GroupInviteCreateScreen",
      "GroupInviteDisplayScreen",        "FriendRequestScreen"};
  // A negative value becomes a huge index, so one comparison covers both ends: -1 gives "-1" and
  // 32 gives "32".
  auto index = size_t(screen);
  return index < kNames.size() ? std::string(kNames[index]) : std::to_string(int(screen));
}

}  // namespace quenbrook
