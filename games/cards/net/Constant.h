#pragma once
// The card game's fixed names and numbers for the game server: the friends-mode commands and
// actions, which mean different things in the lobby, in a game room and during sign-in (701 is
// a created game in the lobby and a joined player in a game room), so each set is an enum of
// its own and a screen picks the one its state calls for; the reason codes; the names the
// connector dispatches; the tutorial marks' store keys.
//
//   if (action == int32_t(Constant::GameCommands::HANDLE::ON_QUESTION)) ...
//
// Values only; any thread.
#include <cstdint>

namespace jollivo::cards::Constant {

inline constexpr const char* ROOM = "Lobby";
inline constexpr const char* QuickPlayZone = "QuickTullimo";

namespace SERVER_COMMAND {
inline constexpr const char* ON_PLAYER_READY_ACK = "700";
inline constexpr const char* ON_SERVER_GAME_MESSAGE = "701";
}  // namespace SERVER_COMMAND

namespace LOCAL_EVENTS {
inline constexpr const char* ON_CONNECTION_SUCCESS = "onConnectionSuccess";
inline constexpr const char* ON_CONNECTION_FAILED = "onConnectionFailed";
inline constexpr const char* ON_CONNECTION_LOST = "onConnectionLost";
inline constexpr const char* ON_LOGIN_SUCCESS = "onLoginSuccess";
inline constexpr const char* ON_LOGIN_FAILED = "onLoginFailed";
inline constexpr const char* ON_LOGOUT = "onLogout";
inline constexpr const char* ON_ROOM_JOIN = "onRoomJoined";
inline constexpr const char* ON_ROOM_JOIN_ERROR = "onRoomJoinError";
inline constexpr const char* ON_ROOM_LEFT = "onRoomLeft";
inline constexpr const char* ON_ROOM_EXTENSION_RESPONSE = "onRoomExtensionResponse";
inline constexpr const char* ON_ROOM_MESSAGE = "onRoomMessage";
inline constexpr const char* ON_ROOM_VARIABLES_UPDATE = "onRoomVariablesUpdate";
// Not of the set above: the ready acknowledgement, which no screen handles.
inline constexpr const char* ON_PLAYER_READY = "onPlayerReady";
}  // namespace LOCAL_EVENTS

namespace LobbyCommands {
namespace IN_GAME_COMMANDS {
enum class SEND : int32_t {
  READY = 600,
  CREATE_NEW_GAME = 601,
  JOIN_GAME = 602,
  LEAVE_GAME = 603,  // defined, never sent
  LIST_AVAILABLE_DECKS = 604,
};
enum class HANDLE : int32_t {
  ON_READY_HACK = 700,
  ON_PLAYER_CREATED_GAME = 701,
  ON_PLAYER_JOINED_GAME = 702,
  ON_PLAYER_LEFT_GAME = 703,
  ON_DECKS_LIST = 704,
  ON_PLAYER_JOINED_GAME_FAIL = 705,
};
namespace DISCONNECTION_REASONS {
inline constexpr int32_t SESSION_PROFILE_NOT_READY = 501;
}
}  // namespace IN_GAME_COMMANDS
namespace REQUEST_PARAMETERS {
inline constexpr const char* DECK_ID = "deckId";
inline constexpr const char* GAME_SECRET = "game_secret";
}  // namespace REQUEST_PARAMETERS
}  // namespace LobbyCommands

namespace GameCommands {
enum class SEND : int32_t {
  READY = 600,
  START_GAME = 601,
  SUBMIT_ANSWER = 602,
  SELECT_ANSWER = 603,
  READY_FOR_NEXT_QUESTION = 604,
  RESTART_GAME = 605,
  CHANGE_DECK = 606,
  CONTINUE_GAME = 607,
  END_GAME = 608,
  REMOVE_PLAYER = 609,
  SEND_MESSAGE = 610,  // defined, never sent
  USE_POWER_UP = 611,  // defined, never sent
};
enum class HANDLE : int32_t {
  ON_READY_HACK = 700,
  ON_PLAYER_JOINED = 701,
  ON_GAME_STARTING = 702,
  ON_QUESTION = 703,
  ON_QUESTION_ANSWERED = 704,
  ON_ANSWERS_AVAILABLE = 705,
  ON_ANSWERS_SELECTED = 706,
  ON_ROUND_RESULTS = 707,
  ON_DECK_CHANGED = 708,
  ON_PLAYER_REMOVED = 709,
  ON_AVAILABLE_BOTS = 710,
  ON_GAME_CONTINUE = 711,
  ON_PLAYER_READY = 712,
  ON_ANSWER_ALREADY_TAKEN = 713,
  ON_GAME_NOTIFICATION = 714,
  ON_PLAYER_DROPPED = 715,
  ON_PLAYER_UPGRADE_TO_HOST = 797,
  ON_PLAYER_LEFT = 798,
  ON_PLAYER_FORCE_ROOM_DISCONNECTION = 799,
  ON_GAME_ENDED_NOTICE = 501,
};
namespace DISCONNECTION_REASONS {
inline constexpr int32_t SESSION_PROFILE_NOT_READY = 500;
inline constexpr int32_t ON_GAME_ENDED = 501;
inline constexpr int32_t ON_PLAYER_REMOVED = 502;
inline constexpr int32_t ON_GAME_ALREADY_STARTED = 503;
inline constexpr int32_t ON_HOST_LEFT = 504;
}  // namespace DISCONNECTION_REASONS
namespace REQUEST_PARAMETERS {
inline constexpr const char* ADULT_MODE = "adult_mode";
inline constexpr const char* MATCH_LENGTH = "match_length";
inline constexpr const char* START_TIMEOUT = "starting_timeout";
inline constexpr const char* QUESTION_ANSWER = "question_answer";
inline constexpr const char* SELECTED_ANSWER_ID = "selected_answer";
inline constexpr const char* DECK_ID = "deck_id";
inline constexpr const char* PLAYER_ID = "player_id";
}  // namespace REQUEST_PARAMETERS
}  // namespace GameCommands

namespace LoginCommands {
namespace IN_GAME_COMMANDS {
enum class SEND : int32_t { UPDATE_PROFILE = 1600 };
enum class HANDLE : int32_t {
  ON_PLAYER_SIGN_IN_IN_PROGRESS = 1800,
  ON_PLAYER_SIGN_IN_SUCCESS = 1801,
  ON_PLAYER_SIGN_IN_FAILED = 1802,
  ON_PLAYER_PROFILE_UPDATE = 1803,
};
namespace REASONS {
inline constexpr int32_t NO_FUNDS = 3000;
inline constexpr int32_t ITEM_NOT_FOUND = 3001;
}  // namespace REASONS
}  // namespace IN_GAME_COMMANDS
}  // namespace LoginCommands

namespace TutorialKeys {
inline constexpr const char* QP_OnBoarding = "QP_OnBoarding";
inline constexpr const char* RivaRuvov_OnBoarding = "RivaRuvov_OnBoarding";
inline constexpr const char* TL_OnBoarding = "TL_OnBoarding";
inline constexpr const char* QP_InGameAnswerTap = "QP_InGameAnswerTap";
inline constexpr const char* QP_InGameVotingTap = "QP_InGameVotingTap";
inline constexpr const char* RivaRuvov_InGameAnswerTap = "RivaRuvov_InGameAnswerTap";
inline constexpr const char* RivaRuvov_InGameVotingTap = "RivaRuvov_InGameVotingTap";
}  // namespace TutorialKeys

}  // namespace jollivo::cards::Constant
