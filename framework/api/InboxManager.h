#pragma once
// The client-side bookkeeping of the player's inbox: fetched messages merged with the ones
// held, local read, deleted and active flags, the server told what was read or deleted,
// and an event when the held list changes.
//
// A merge follows the server's order and drops what it no longer returns, while a message
// held before keeps its local flags. Silent messages are never listed: they are deleted on
// the server at once. A friend request from someone who is already a friend is left out.
// A merge that brings nothing new and keeps the count keeps the held list and its objects
// and raises nothing.
//
// One instance per owner; main thread (the event's handlers may be added from any thread).
//
//   InboxManager inbox([](auto done) { API::InboxGet([done](auto items) { if (items) done(*items); }); });
//   inbox.OnNewMessages.add([](const auto& items) { showBadge(items.size()); });
//   inbox.Refresh();
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/ConcurrentEvent.h"
#include "framework/Json.h"
#include "framework/WeakReceiver.h"
#include "framework/api/InboxItem.h"

namespace vintor::api {

class InboxManager {
 public:
  using Items = std::vector<std::shared_ptr<InboxItem>>;
  // Fetches the messages and hands them to the callback.
  using RetrieveMethod = std::function<void(std::function<void(const Items&)>)>;

  explicit InboxManager(RetrieveMethod retrieve = nullptr) : _AsyncInboxRetrieveMethod(std::move(retrieve)) {}

  // One message per element, in order, each active; none for no array. An element that is
  // neither an object nor null raises InvalidCastError.
  static std::optional<Items> GetInboxListFromJsonArray(const JsonArrayPtr& array);

  void Refresh();
  // A none list changes nothing.
  void UpdateMessages(const std::optional<Items>& received);

  const Items& Messages() const { return _Items; }
  Items UnreadMessages() const;
  int UnreadMessagesCount() const { return static_cast<int>(UnreadMessages().size()); }
  Items ActiveMessages() const;
  Items FriendRequests() const;
  Items MatchRequests() const;
  std::shared_ptr<InboxItem> GetMessageById(const std::string& id) const;

  void SetMessageRead(const std::string& id);
  // Deleted messages count as read.
  void SetMessageDeleted(const std::string& id);
  void SetMessageInActive(const std::string& id);

  void UpdateInboxRead(const std::string& id);
  void UpdateInboxDeleted(const std::string& id);
  // Tells the server; once it confirms, the deleted messages leave the held list.
  void UpdateInbox(const std::optional<std::vector<std::string>>& readIds,
                   const std::optional<std::vector<std::string>>& deletedIds);

  static bool CheckIsFriendsWith(const std::optional<std::string>& playerId);
  void RaiseOnNewMessages(const Items& items) const { OnNewMessages.raise(items); }
  // A silent message to one player, titled with the own name; the outcome is not read.
  static void NotifyUserForPrivateChat(const std::string& playerId, const std::string& text, const std::string& key);

  ConcurrentEvent<const Items&> OnNewMessages;

 private:
  Items typed(const char* type) const;

  Items _Items;
  RetrieveMethod _AsyncInboxRetrieveMethod;
  // Answers to UpdateInbox find the manager only while it lives.
  WeakReceiver alive_;
};

}  // namespace vintor::api
