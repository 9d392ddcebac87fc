#pragma once
// The app's full screens, as far as the parts built so far name them; the screen framework
// lists the rest. The numbers are the screens' own.
#include <cstdint>

namespace quenbrook {

enum class ScreenType : int32_t {
  Home = 3,
  Contacts = 12,
  ConversationList = 15,
  Conversation = 19,
  ChatGroupSettingScreen = 21,
  PlayerSearchScreen = 24,
  FriendRequestScreen = 31,
};

// The tabs of the main screen's tab bar.
enum class QBMainTabBarType : int32_t { Game = 0, Chat = 1, Friends = 2 };

// Input a screen is opened with, and the base of overlay views; the screen framework
// defines both.
class ScreenInputData;
class AbstractView;

}  // namespace quenbrook
