#pragma once
// The chat's custom-type vocabulary: the types of status messages, of the game-invite
// messages and lobby signals, the answers to an invite, the types of group conversations
// and the keys of a group's creation parameters. A message or conversation whose custom type
// is empty is plain. "audio" is both a status type and a group type: which one is meant
// follows from whether a message's or a conversation's custom type is read. Any thread.
namespace quenbrook::QBChatConstants {

struct QBChatGroupTypes {
  static constexpr const char* HIDDEN_TYPE = "hidden";    // a game invite's lobby group; never listed
  static constexpr const char* VISIBLE_TYPE = "visible";  // one-to-one chats and ordinary groups
  static constexpr const char* AUDIO_TYPE = "audio";      // a voice-call group; never listed
};

// The hosted chat service begins every group channel's id with it (sdk/chat/ChatClient.h's
// kGroupChannelPrefix); voice channels are named by group ids without it.
inline constexpr const char* GROUP_CHANNEL_PREFIX = "group_channel_";

struct QBChatGroupProperties {
  static constexpr const char* IsPublic = "isPublic";
  static constexpr const char* AccessCode = "accessCode";
  static constexpr const char* IsBroadCast = "isBroadcast";
  static constexpr const char* IsDiscoverable = "isDiscoverable";
};

struct QBStatusMsgTypes {
  static constexpr const char* GRP_CREATED = "grpcreated";
  static constexpr const char* USER_ADDED = "useradded";
  static constexpr const char* USER_REMOVED = "userremoved";
  static constexpr const char* USER_LEFT = "userleft";
  // The first message of a new one-to-one chat; the other side reads it as its creator
  // having joined the app.
  static constexpr const char* NEW_USER = "newuser";
  static constexpr const char* JOINED_GROUP = "grpjoined";
  // A call record: the text is the call's summary, the custom data its record.
  static constexpr const char* AUDIO_CALL_TYPE = "audio";
};

struct QBGameInviteCustomTypes {
  static constexpr const char* GAME_INVITE_REQ_TYPE = "gameinvite";
  static constexpr const char* GAME_END_TYPE = "gameend";
  static constexpr const char* GAME_INVITE_STATUS_TYPE = "invitestatus";
  static constexpr const char* GAME_START_TYPE = "gamestart";
  static constexpr const char* CREATOR_LEFT_TYPE = "creatorleft";
  static constexpr const char* PLAYER_REMOVED = "player_removed";
  static constexpr const char* PLAYER_ADDED = "player_added";
  static constexpr const char* PLAYER_DECLINED = "player_declined";
  static constexpr const char* GAME_INVITE_RESP_TYPE = "invresp";
  static constexpr const char* HIDDEN_TYPE = "hidden";
  // Removal from a group: the custom data is the removed player's id.
  static constexpr const char* KICK_PLAYER_TYPE = "kick";
};

struct QBGameInviteResponse {
  static constexpr const char* GAME_ACTION_CANCEL = "cancel";
  static constexpr const char* GAME_ACTION_ACCEPT = "accept";
  static constexpr const char* GAME_ACTION_REJECT = "reject";
  static constexpr const char* GAME_ACTION_RED_TEAM = "red";
  static constexpr const char* GAME_ACTION_BLUE_TEAM = "blue";
};

}  // namespace quenbrook::QBChatConstants
