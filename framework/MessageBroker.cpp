/*
 * Delivers messages through a tree of nodes that grows as paths are subscribed. Subscribing splits
 * a path into fragments and walks down one node per fragment, making the missing ones;
 * unsubscribing takes the same walk but makes none. Publishing starts at a node, tests the
 * message's path against the node's own full path, and recurses into the children. The static
 * entry points check the thread and then act on a single root, and subscription ids come from one
 * counter shared by the whole tree.
 */
#include "framework/MessageBroker.h"

#include "engine/Log.h"
#include "engine/Threads.h"
#include "framework/QBDebug.h"

namespace vintor {

namespace {

// Drops empty pieces, so "//app/x" gives "app" and "x". The last piece has no separator behind it:
// its end is the text's size, and start then moves one past that, which ends the loop.
std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(separator, start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) pieces.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

SubscriptionId nextSubscriptionId() {
  static SubscriptionId last = 0;  // main thread only
  return ++last;
}

std::string join(const std::vector<std::string>& texts, std::string_view separator) {
  std::string joined;
  for (size_t i = 0; i < texts.size(); ++i) {
    if (i) joined += separator;
    joined += texts[i];
  }
  return joined;
}

}  // namespace

// Built anew on each call from the root down: "/" for the root, "//app" for its child "app",
// "//app/coins_hud_refresh" one level lower.
std::string MessageBrokerFragment::UriPath() const {
  return parent_ ? parent_->UriPath() + SEPARATOR + uriFragment_ : uriFragment_;
}

MessageBrokerFragment* MessageBrokerFragment::child(std::string_view fragment) const {
  for (const auto& [name, node] : subscribers_)
    if (name == fragment) return node.get();
  return nullptr;
}

SubscriptionId MessageBrokerFragment::Subscribe(std::string_view path, MessageCallback callback) {
  const SubscriptionId id = nextSubscriptionId();
  SubscribeFragments(split(path, SEPARATOR), 0, {}, id, std::move(callback));
  return id;
}

// Goes down one fragment per call, so the callback lands on the node of the last fragment. The
// query travels as an argument because it is cut off before the node is looked up: "b?mode=party"
// finds or makes node "b" and carries "mode=party" on to the end of the walk.
void MessageBrokerFragment::SubscribeFragments(const std::vector<std::string>& fragments, size_t first, std::string query,
                                               SubscriptionId id, MessageCallback callback) {
  if (first == fragments.size()) {
    if (query.empty()) {
      callbacks_.push_back({id, std::move(callback)});
      return;
    }
    QueryPairs pairs;
    // A piece counts only with one non-empty key and one non-empty value: "mode=party&x" keeps the
    // pair mode, party and drops "x".
    for (const std::string& piece : split(query, QUERY_APPEND)) {
      std::vector<std::string> keyValue = split(piece, QUERY_KEY_VALUE_SEPARATOR);
      if (keyValue.size() == 2) pairs.emplace_back(std::move(keyValue[0]), std::move(keyValue[1]));
    }
    queryCallbacks_.push_back({std::move(pairs), id, std::move(callback)});
    return;
  }
  std::string fragment = fragments[first];
  if (size_t mark = fragment.find(QUERY_START); mark != std::string::npos) {
    query = fragment.substr(mark + 1);
    fragment.resize(mark);
    vintor::QBDebug::Log("[QUERY] : " + query);
    vintor::QBDebug::Log("[CF] : " + fragment);
  }
  MessageBrokerFragment* next = child(fragment);
  // The raw pointer stays valid when subscribers_ grows, because the vector moves its shared
  // pointers and not the nodes they own.
  if (!next) next = subscribers_.emplace_back(fragment, std::make_shared<MessageBrokerFragment>(this, fragment)).second.get();
  next->SubscribeFragments(fragments, first + 1, std::move(query), id, std::move(callback));
}

void MessageBrokerFragment::UnSubscribe(std::string_view path, SubscriptionId id) {
  std::vector<std::string> fragments = split(path, SEPARATOR);
  // Nodes are named without their query, so the walk would miss them if it were left on.
  for (std::string& fragment : fragments)
    if (size_t mark = fragment.find(QUERY_START); mark != std::string::npos) fragment.resize(mark);
  UnSubscribeFragments(fragments, 0, id);
}

// A fragment without a node ends the walk with no effect. At the last node both lists are
// searched, since an id does not tell which kind of subscription it names.
void MessageBrokerFragment::UnSubscribeFragments(const std::vector<std::string>& fragments, size_t first, SubscriptionId id) {
  if (first < fragments.size()) {
    if (MessageBrokerFragment* next = child(fragments[first])) next->UnSubscribeFragments(fragments, first + 1, id);
    return;
  }
  const size_t removed = std::erase_if(callbacks_, [&](const Subscriber& s) { return s.id == id; }) +
                         std::erase_if(queryCallbacks_, [&](const QuerySubscriber& s) { return s.id == id; });
  // Only this node goes when it empties; its parent stays even if that leaves it empty too.
  // The fragment is copied: removing this node frees it.
  if (removed && empty() && parent_) parent_->RemoveSubscriber(std::string(uriFragment_));
}

void MessageBrokerFragment::RemoveSubscriber(std::string_view fragment) {
  std::erase_if(subscribers_, [&](const auto& entry) { return entry.first == fragment; });
}

// A node that fails the prefix test ends its whole branch, as every path below begins with its
// own. For "//app/x" the root "/" and "//app" pass, while "//menu" returns at once.
void MessageBrokerFragment::Publish(std::string_view path, const MessageParameters* parameters) {
  if (!path.starts_with(UriPath())) return;
  // Copies, so the publish goes on as it began whatever its subscribers change meanwhile
  // (and a detached child lives until it has been told).
  const std::string message(path);
  const std::vector<Subscriber> callbacks = callbacks_;
  const auto children = subscribers_;
  // Left empty when there are no parameters, so the query loop below never follows a null pointer.
  const std::vector<QuerySubscriber> queries = parameters ? queryCallbacks_ : std::vector<QuerySubscriber>{};
  for (const Subscriber& s : callbacks) s.callback(message, parameters);
  for (const auto& [fragment, node] : children) node->Publish(path, parameters);
  for (const QuerySubscriber& s : queries) {
    bool matches = true;
    for (const auto& [key, value] : s.pairs) {
      auto it = parameters->find(key);
      if (it == parameters->end() || !(it->second == JsonValue(value))) {
        matches = false;
        break;
      }
    }
    if (matches) s.callback(message, parameters);
  }
}

std::string MessageBrokerFragment::ToString() const {
  // Built by appending: GCC 12 warns falsely about "text" + temporary string here.
  std::vector<std::string> children;
  for (const auto& [fragment, node] : subscribers_) children.push_back(node->ToString());
  std::string text = "[MessageBrokerFragment: Base=[IMessageBroker: UriPath=";
  text += UriPath();
  text += " Callbacks:";
  text += std::to_string(callbacks_.size());
  text += " Subscribers:\n\t";
  text += join(children, "\n\t");
  text += "] Query:\n\t";
  std::vector<std::string> queries;
  for (const QuerySubscriber& s : queryCallbacks_) {
    std::vector<std::string> pairs;
    for (const auto& [key, value] : s.pairs) pairs.push_back(std::string(1, '[').append(key).append(", ").append(value).append("]"));
    queries.push_back(std::string(1, '[').append(join(pairs, ",\n\t")).append("]"));
  }
  text += join(queries, "\n\t");
  text += "]";
  return text;
}

// ---- MessageBroker

MessageBrokerFragment& MessageBroker::Instance() {
  // Made on the first call. The null parent ends the recursion in UriPath and keeps an emptied
  // root from being detached.
  static MessageBrokerFragment root(nullptr, std::string(1, MessageBrokerFragment::SEPARATOR));
  return root;
}

SubscriptionId MessageBroker::Subscribe(std::string_view path, MessageCallback callback) {
  engine::assertMainThread("MessageBroker");
  return Instance().Subscribe(path, std::move(callback));
}

void MessageBroker::UnSubscribe(std::string_view path, SubscriptionId id) {
  engine::assertMainThread("MessageBroker");
  Instance().UnSubscribe(path, id);
}

void MessageBroker::Publish(std::string_view path) {
  engine::assertMainThread("MessageBroker");
  Instance().Publish(path, nullptr);
}

void MessageBroker::Publish(std::string_view path, const MessageParameters& parameters) {
  engine::assertMainThread("MessageBroker");
  Instance().Publish(path, &parameters);
}

// The map is a temporary that lasts until this publish returns, so a subscriber must copy whatever
// it wants to keep.
void MessageBroker::Publish(std::string_view path, std::string key, JsonValue value) {
  Publish(path, MessageParameters{{std::move(key), std::move(value)}});
}

}  // namespace vintor
