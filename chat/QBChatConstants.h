#pragma once
// The custom types of chat status messages and of group conversations.
namespace quenbrook::QBChatConstants {

struct QBStatusMsgTypes {
  static constexpr const char* GRP_CREATED = "grpcreated";
  static constexpr const char* USER_ADDED = "useradded";
  static constexpr const char* JOINED_GROUP = "grpjoined";
};

struct QBChatGroupTypes {
  static constexpr const char* VISIBLE_TYPE = "visible";
  static constexpr const char* AUDIO_TYPE = "audio";
};

}  // namespace quenbrook::QBChatConstants
