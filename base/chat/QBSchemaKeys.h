/*
 * Gives compile-time names to the text keys of database records, grouped in structs that hold no
 * data and serve only as scopes. The C++ name is free to change, but the string is the stored
 * form: altering it makes existing records read as if the field were missing.
 */
#pragma once
// The key names of the realtime database's records, one table per record. Any thread.
namespace quenbrook::core::schema {

// The same text may recur across tables, as "cts" does here, in QBMessage and in QBUser, so a key
// has meaning only within its own record.
struct QBConversation {
  static constexpr const char* LastMessage = "lastMsg";
  static constexpr const char* CreationTime = "cts";
  static constexpr const char* Title = "title";
  static constexpr const char* DisplayUrl = "dispUrl";
  static constexpr const char* Desc = "desc";
  // The constant's spelling differs from the stored "participants"; only the string matters to the
  // data.
  static constexpr const char* Particpants = "participants";
  static constexpr const char* CreatorId = "creator";
  static constexpr const char* IsGroup = "isgrp";
  static constexpr const char* IsPrivate = "ispvt";
  static constexpr const char* RoomId = "roomid";
};

struct QBUserConversation {
  static constexpr const char* Conversations = "conv";
};

// An attachment is spread over three separate keys: "att", "atttyp" and "atturl".
struct QBMessage {
  static constexpr const char* ConversationId = "convid";
  static constexpr const char* CreationTime = "cts";
  static constexpr const char* ReadParticipants = "rst";
  static constexpr const char* SenderId = "senderid";
  static constexpr const char* TextMessage = "msg";
  static constexpr const char* Attachment = "att";
  static constexpr const char* AttachType = "atttyp";
  static constexpr const char* AttachUrl = "atturl";
  // Letter case counts in these keys: "spicUrl" has a capital where "atturl" has none.
  static constexpr const char* SenderPicUrl = "spicUrl";
  static constexpr const char* SenderName = "sendernm";
  static constexpr const char* IsMine = "isMine";
};

// A table of keys, distinct from the model class core::models::QBUser.
struct QBUser {
  static constexpr const char* Name = "name";
  static constexpr const char* LastName = "lname";
  static constexpr const char* Email = "email";
  static constexpr const char* PicUrl = "picUrl";
  static constexpr const char* Status = "status";
  static constexpr const char* CreationTime = "cts";
  static constexpr const char* LastSignInTime = "lts";
  // Stored as "uname", apart from "name" and "lname" above.
  static constexpr const char* NickName = "uname";
  static constexpr const char* FacebookId = "fbid";
  static constexpr const char* GameData = "gd";
  static constexpr const char* ItemsEquipped = "eq";
  static constexpr const char* PhNumbers = "phNums";
};

struct QBRoom {
  static constexpr const char* Name = "name";
  static constexpr const char* IsHidden = "ish";
  static constexpr const char* HasJoined = "isj";
  static constexpr const char* MaxUsers = "maxu";
  static constexpr const char* MaxSpectators = "maxs";
  static constexpr const char* Users = "users";
  static constexpr const char* Spectators = "spec";
  // The counts have keys of their own beside the "users" and "spec" entries, so writing one does
  // not update the other.
  static constexpr const char* UserCount = "ucnt";
  static constexpr const char* SpectatorCount = "scnt";
  static constexpr const char* RoomVariables = "rv";
  static constexpr const char* RoomProperties = "rp";
};

}  // namespace quenbrook::core::schema
