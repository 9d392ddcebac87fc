#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/MessageBroker.h"

namespace vintor {
namespace {

// The broker is one process-wide tree: each test subscribes under paths of its own and
// unsubscribes what it added, so the root is as it was when the test ends.
class Broker : public ::testing::Test {
 protected:
  ~Broker() override {
    for (auto& [path, id] : subscriptions) MessageBroker::UnSubscribe(path, id);
  }
  SubscriptionId subscribe(const std::string& path, const std::string& name) {
    SubscriptionId id = MessageBroker::Subscribe(path, [this, name](const std::string& message, const MessageParameters* p) {
      heard += (heard.empty() ? "" : " ") + name + "<" + message + (p ? "+" : "") + ">";
    });
    subscriptions.emplace_back(path, id);
    return id;
  }
  std::string take() { return std::exchange(heard, {}); }

  std::string heard;
  std::vector<std::pair<std::string, SubscriptionId>> subscriptions;
};

TEST_F(Broker, APublishWithNoSubscribersDoesNothingAndMakesNoNodes) {
  const std::string before = MessageBroker::Instance().ToString();
  MessageBroker::Publish(Messages::AppScoreHudRefresh);
  MessageBroker::Publish(Messages::AppCoinsHudRefresh, {{"amount", JsonValue(120)}, {"oldamount", JsonValue(100)}});
  EXPECT_EQ(MessageBroker::Instance().ToString(), before);
}

TEST_F(Broker, SubscribersHearEveryPathThatBeginsWithTheirNodesPath) {
  subscribe("//prefix/a/b", "ab");
  subscribe("//prefix/a", "a");
  subscribe("prefix/a/b", "ab again");  // the same node: empty fragments are dropped
  struct Case {
    const char* path;
    const char* heard;
  };
  const Case cases[] = {
      {"//prefix/a/b/c", "a<//prefix/a/b/c> ab<//prefix/a/b/c> ab again<//prefix/a/b/c>"},
      {"//prefix/a", "a<//prefix/a>"},
      {"//prefix/ab/x", "a<//prefix/ab/x>"},  // a plain text prefix, no segment boundary
      {"prefix/a/b", ""},                     // without the leading "//": only the root's own
      {"//other", ""},
  };
  for (const Case& c : cases) {
    MessageBroker::Publish(c.path);
    EXPECT_EQ(take(), c.heard) << c.path;
  }
}

TEST_F(Broker, UnsubscribingTheLastSubscriberDetachesOnlyItsOwnNode) {
  SubscriptionId id = subscribe("//detach/a/b", "b");
  const std::string withB = MessageBroker::Instance().ToString();
  EXPECT_NE(withB.find("UriPath=//detach/a/b "), std::string::npos);
  MessageBroker::UnSubscribe("//detach/a/b", id);
  const std::string after = MessageBroker::Instance().ToString();
  EXPECT_EQ(after.find("UriPath=//detach/a/b "), std::string::npos);
  EXPECT_NE(after.find("UriPath=//detach/a "), std::string::npos);
  MessageBroker::Publish("//detach/a/b");
  EXPECT_EQ(take(), "");
  MessageBroker::UnSubscribe("//detach/nowhere", id);  // a path to no node: ignored
}

TEST_F(Broker, AChangeToTheSubscribersDuringAPublishDoesNotDisturbThatPublish) {
  SubscriptionId second = 0;
  SubscriptionId self = MessageBroker::Subscribe("//busy/a", [&](const std::string&, const MessageParameters*) {
    heard += "first";
    MessageBroker::UnSubscribe("//busy/a", second);
    MessageBroker::UnSubscribe("//busy/a", self);  // the node is left empty and detached mid-walk
    subscribe("//busy/a", "added");
    subscribe("//busy/a/child", "child");
  });
  second = subscribe("//busy/a", "second");
  MessageBroker::Publish("//busy/a/child");
  EXPECT_EQ(take(), "first second<//busy/a/child>");
  MessageBroker::Publish("//busy/a/child");
  EXPECT_EQ(take(), "added<//busy/a/child> child<//busy/a/child>");
}

TEST_F(Broker, QuerySubscribersHearOnlyMessagesWhoseParametersMatchAsText) {
  subscribe("//query/lobby?mode=party&team=red", "red party");
  subscribe("//query/lobby", "all");
  MessageBroker::Publish("//query/lobby", {{"mode", JsonValue("party")}, {"team", JsonValue("red")}});
  EXPECT_EQ(take(), "all<//query/lobby+> red party<//query/lobby+>");
  MessageBroker::Publish("//query/lobby", "mode", JsonValue("party"));
  EXPECT_EQ(take(), "all<//query/lobby+>");
  MessageBroker::Publish("//query/lobby");
  EXPECT_EQ(take(), "all<//query/lobby>");
  SubscriptionId five = subscribe("//query/coins?amount=5", "five");
  MessageBroker::Publish("//query/coins", "amount", JsonValue(5));  // a number never equals a text
  EXPECT_EQ(take(), "");
  MessageBroker::Publish("//query/coins", "amount", JsonValue("5"));
  EXPECT_EQ(take(), "five<//query/coins+>");
  MessageBroker::UnSubscribe("//query/coins?amount=5", five);
  MessageBroker::Publish("//query/coins", "amount", JsonValue("5"));
  EXPECT_EQ(take(), "");
}

TEST_F(Broker, ASubscriberThatThrowsEndsThePublishThereAndTheErrorReachesThePublisher) {
  SubscriptionId failing = MessageBroker::Subscribe("//failing/a", [](const std::string&, const MessageParameters*) {
    throw std::runtime_error("the HUD is gone");
  });
  subscriptions.emplace_back("//failing/a", failing);
  subscribe("//failing/a", "later");
  subscribe("//failing/a/b", "child");
  EXPECT_THROW(MessageBroker::Publish("//failing/a/b"), std::runtime_error);
  EXPECT_EQ(take(), "");
}

}  // namespace
}  // namespace vintor
