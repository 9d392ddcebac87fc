#pragma once
// The in-process publish/subscribe broker. Messages are addressed by paths such as
// "//app/coins_hud_refresh"; a subscriber at a path hears every message whose path begins
// with its node's path, with the message's parameters (or none).
//
// Guarantees:
// - The broker is a tree of nodes, one per path fragment, under one process-wide root whose
//   path is "/"; a child's path is its parent's, "/" and its fragment, so "app" under the root
//   is "//app". Empty fragments are dropped: "a/b" and "//a/b" name the same node.
// - The match is a plain text prefix, with no segment boundary: a subscriber at "//a" hears
//   "//ab/x" too. A path without the leading "//" reaches only subscribers at the root.
// - A publish calls a node's subscribers in subscription order, then its children in the
//   order they were made, then (when parameters were given) its query subscribers whose
//   key=value pairs all hold; a text value matches only a text parameter, never a number.
// - A query subscription ("//a/b?mode=party&team=red") hears only the messages whose
//   parameters match; it is not called for the others.
// - Subscribing, unsubscribing or detaching nodes while a publish runs leaves that publish as
//   it began: the change counts from the next publish. A subscriber that throws ends the
//   publish there, and the exception goes to the publisher.
// - UnSubscribe(path, id) removes that subscription (the path's query, if any, is ignored);
//   a node left with no subscribers and no children is detached from its parent, which
//   stays. The broker holds subscribers strongly: one that goes away must unsubscribe.
// Main thread only.
//
//   auto id = MessageBroker::Subscribe(Messages::AppCoinsHudRefresh, [](const std::string&, const MessageParameters* p) { ... });
//   MessageBroker::Publish(Messages::AppCoinsHudRefresh, "amount", JsonValue(120));
//   MessageBroker::UnSubscribe(Messages::AppCoinsHudRefresh, id);
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/Json.h"

namespace vintor {

using MessageParameters = std::map<std::string, JsonValue, std::less<>>;
// (the message's path, its parameters or nullptr)
using MessageCallback = std::function<void(const std::string&, const MessageParameters*)>;
using SubscriptionId = uint64_t;  // 0 is never one

// One node of the broker's tree.
class MessageBrokerFragment {
 public:
  static constexpr char SEPARATOR = '/';
  static constexpr char QUERY_START = '?';
  static constexpr char QUERY_APPEND = '&';
  static constexpr char QUERY_KEY_VALUE_SEPARATOR = '=';

  MessageBrokerFragment(MessageBrokerFragment* parent, std::string uriFragment)
      : parent_(parent), uriFragment_(std::move(uriFragment)) {}
  MessageBrokerFragment(const MessageBrokerFragment&) = delete;
  MessageBrokerFragment& operator=(const MessageBrokerFragment&) = delete;

  MessageBrokerFragment* Parent() const { return parent_; }
  const std::string& UriFragment() const { return uriFragment_; }
  std::string UriPath() const;

  SubscriptionId Subscribe(std::string_view path, MessageCallback callback);
  void UnSubscribe(std::string_view path, SubscriptionId id);
  void Publish(std::string_view path, const MessageParameters* parameters);
  // Detaches the child registered under the fragment, if any.
  void RemoveSubscriber(std::string_view fragment);

  // For debugging: the node, its subscriber count and its children, as nested texts.
  std::string ToString() const;

 private:
  using QueryPairs = std::vector<std::pair<std::string, std::string>>;
  struct Subscriber {
    SubscriptionId id;
    MessageCallback callback;
  };
  struct QuerySubscriber {
    QueryPairs pairs;
    SubscriptionId id;
    MessageCallback callback;
  };

  void SubscribeFragments(const std::vector<std::string>& fragments, size_t first, std::string query, SubscriptionId id,
                          MessageCallback callback);
  void UnSubscribeFragments(const std::vector<std::string>& fragments, size_t first, SubscriptionId id);
  MessageBrokerFragment* child(std::string_view fragment) const;
  bool empty() const { return callbacks_.empty() && queryCallbacks_.empty() && subscribers_.empty(); }

  MessageBrokerFragment* parent_;
  std::string uriFragment_;
  std::vector<std::pair<std::string, std::shared_ptr<MessageBrokerFragment>>> subscribers_;  // children, in the order made
  std::vector<Subscriber> callbacks_;
  std::vector<QuerySubscriber> queryCallbacks_;
};

// The root and the static entry points, all acting on it.
class MessageBroker {
 public:
  static MessageBrokerFragment& Instance();

  static SubscriptionId Subscribe(std::string_view path, MessageCallback callback);
  static void UnSubscribe(std::string_view path, SubscriptionId id);
  static void Publish(std::string_view path);
  static void Publish(std::string_view path, const MessageParameters& parameters);
  static void Publish(std::string_view path, std::string key, JsonValue value);
};

// The paths the app publishes.
struct Messages {
  // "amount": the new coin balance; "oldamount": the balance before the change.
  static constexpr std::string_view AppCoinsHudRefresh = "//app/coins_hud_refresh";
  // No parameters.
  static constexpr std::string_view AppScoreHudRefresh = "//app/score_hud_refresh";
};

}  // namespace vintor
