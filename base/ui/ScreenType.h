#pragma once
// The app's full screens. The numbers are the screens' own; None (14) marks no screen.
#include <cstdint>
#include <string>

namespace quenbrook {

enum class ScreenType : int32_t {
  Onboarding = 0,
  RegisterPhone = 1,
  OTPEntry = 2,
  Home = 3,
  Lobby = 4,
  SubGame = 5,
  Profile = 6,
  Avatar = 7,
  GameStart = 8,
  InGame = 9,
  GameEnd = 10,
  InviteFriends = 11,
  Contacts = 12,
  MyFriends = 13,
  None = 14,
  ConversationList = 15,
  FriendSelect = 16,
  NewGroupCreateScreen = 17,
  ConvDetails = 18,
  Conversation = 19,
  GroupParticipantSelectionScreen = 20,
  ChatGroupSettingScreen = 21,
  OneVOneChatSettingScreen = 22,
  InGameOnboarding = 23,
  PlayerSearchScreen = 24,
  PlayerDetailsScreen = 25,
  ContactFriendSearchScreen = 26,
  GroupInviteLinkScreen = 27,
  Credits = 28,
  GroupInviteCreateScreen = 29,
  GroupInviteDisplayScreen = 30,
  FriendRequestScreen = 31,
};

// The enumeration name ("Home", "ConversationList"), as screens report themselves to
// callbacks and events; the number as text for a value outside the list.
std::string ScreenTypeName(ScreenType screen);

// The tabs of the main screen's tab bar.
enum class QBMainTabBarType : int32_t { Game = 0, Chat = 1, Friends = 2 };

// Input a screen is opened with, and the base of overlay views (ui/screens/).
class ScreenInputData;
class AbstractView;

}  // namespace quenbrook
