#pragma once
// One message of the player's inbox on the REST backend (store and offer notices, friend and
// match requests, missions, clan messages, ...): a model over the message's object, shared,
// with what the app marks locally (active, deleted, read) held in memory.
//
// A message carries a request: a clan message is itself the request (its type is written
// into the message), any other message's request is its "data" object, typed as a match
// request for a "match" message and as a friend request otherwise. Main thread.
//
//   if (item.Type() == InboxItemType::Friend) answer(item.Data());
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/BaseModel.h"
#include "framework/api/Request.h"

namespace vintor::api {

struct InboxItemFields {
  static constexpr const char* Id = "_id";
  static constexpr const char* Type = "tp";
  static constexpr const char* Sticky = "st";
  static constexpr const char* DeleteOnView = "dov";
  static constexpr const char* IsRead = "ir";
  static constexpr const char* Sender = "snd";
  static constexpr const char* SenderId = "sid";
  static constexpr const char* Title = "ti";
  static constexpr const char* Body = "bd";
  static constexpr const char* Url = "url";
  static constexpr const char* AtlasName = "atn";
  static constexpr const char* SpriteName = "img";
  static constexpr const char* DeepLinkingData = "dl";
  static constexpr const char* Data = "data";
  static constexpr const char* IsTimer = "tmr";
  static constexpr const char* ActiveTime = "at";
  static constexpr const char* Timestamp = "ts";
  static constexpr const char* SummaryButton = "sbtn";
  static constexpr const char* DetailsButton = "dbtn";

  // Keys inside the "dl" object.
  struct DeepLinkingFields {
    static constexpr const char* Scene = "scene";
    static constexpr const char* SubScene = "sub-scene";
    static constexpr const char* Id = "id";
  };
};

// The values of a message's "tp".
struct InboxItemType {
  static constexpr const char* Store = "store";
  static constexpr const char* Offer = "offer";
  static constexpr const char* Match = "match";
  static constexpr const char* Friend = "friend";
  static constexpr const char* Mission = "mission";
  static constexpr const char* Leaderboard = "leaderboard";
  static constexpr const char* Generic = "generic";
  static constexpr const char* Update = "update";
  static constexpr const char* Popup = "popup";
  static constexpr const char* CLAN = "clan";
  static constexpr const char* CLAN_INVITE = "clan-invite";
  static constexpr const char* SILENT = "silent";
};

class InboxItem : public core::BaseModel {
 public:
  explicit InboxItem(JsonObjectPtr document) : BaseModel(std::move(document)) {}

  std::optional<std::string> Id() const;
  std::optional<std::string> Type() const;
  bool IsSticky() const;
  bool IsDeleteOnView() const;
  // Read locally, or marked read by the backend ("ir"); setting it marks it locally only.
  bool IsRead() const { return _IsRead || GetBool(InboxItemFields::IsRead); }
  void IsRead(bool read) { _IsRead = read; }
  std::optional<std::string> Sender() const;
  std::optional<std::string> SenderId() const;
  std::optional<std::string> Title() const;
  std::optional<std::string> Body() const;
  std::optional<std::string> Url() const;
  std::optional<std::string> AtlasName() const;
  std::optional<std::string> SpriteName() const;
  // A new object with the entries of "dl", so changes to it stay off the message; none
  // when the message has no "dl" object.
  JsonObjectPtr DeepLinkData() const;
  // The "data" object itself.
  JsonObjectPtr MessageData() const;
  // The request the message carries, built once.
  std::shared_ptr<Request> Data() const;
  bool IsTimer() const;
  std::int64_t ActiveTime() const;
  std::int64_t Timestamp() const;
  // The values' text forms; the empty text when absent.
  std::string SummaryButton() const;
  std::string DetailsButton() const;

  bool IsActive = true;
  bool IsDeleted = false;

 private:
  bool _IsRead = false;
  mutable std::shared_ptr<Request> _Data;
};

}  // namespace vintor::api
