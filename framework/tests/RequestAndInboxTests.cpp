/*
 * Checks how requests and inbox messages are read from JSON arrays. Both list functions wrap the
 * array's objects rather than translate them, so accessors read keys on demand and a type given to
 * a request shows up in the raw document. A null array gives no list, an empty inbox array gives
 * an empty list, and an element that is not an object throws.
 */
#include <gtest/gtest.h>

#include "framework/Errors.h"
#include "framework/JsonText.h"
#include "framework/api/InboxManager.h"
#include "framework/api/Request.h"

namespace vintor::api {
namespace {

JsonArrayPtr parse(const char* text) { return ParseJson(text).array(); }

TEST(Requests, EachRequestOfAListIsGivenTheTypeAndReadsItsKeys) {
  JsonArrayPtr array = parse(R"([{"_id":"r1","id":"x","sid":"s1","nm":"Sam","rid":"me","ets":"99","push":true,
                                  "seq":{"avparts":{}},"sg":"g-1","message":{"ctitle":"Hi","ctext":"Play?"}},{}])");
  auto requests = Request::GetRequestListFromJsonArray(array, Request::FRIEND_REQUEST);
  ASSERT_TRUE(requests);
  ASSERT_EQ(requests->size(), 2u);
  const Request& first = *requests->at(0);
  EXPECT_EQ(first.Id(), "r1");
  EXPECT_EQ(first.SenderId(), "s1");
  EXPECT_EQ(first.SenderName(), "Sam");
  EXPECT_EQ(first.ReceiverId(), "me");
  EXPECT_EQ(first.ExpiryTimestamp(), 99);
  EXPECT_TRUE(first.IsPush());
  EXPECT_TRUE(first.SenderEquippedDoc());
  EXPECT_EQ(first.Signature(), "g-1");
  EXPECT_EQ(first.PushMessage().Title(), "Hi");
  EXPECT_EQ(first.PushMessage().Text(), "Play?");
  // The type is written into the source document too, even for the second element, which was an
  // empty object.
  EXPECT_EQ(array->at(1).object()->at("type"), JsonValue("frnd_req"));
  EXPECT_EQ(requests->at(1)->PushMessage().Title(), std::nullopt);  // a message over nothing

  EXPECT_EQ(Request::GetRequestListFromJsonArray(nullptr, Request::MATCH_REQUEST), std::nullopt);
  // One bad element fails the whole list, although the first element is a valid object.
  EXPECT_THROW(Request::GetRequestListFromJsonArray(parse(R"([{},"x"])"), Request::MATCH_REQUEST), InvalidCastError);
}

// Three shapes of message: "match" has a data object, which becomes the request's document and
// gets the type "game_req". "clan" carries its sender at the top level, and the type lands in the
// message's own document. "friend" has neither, so its request stands over a null document and has
// no type.
TEST(Inbox, AMessageCarriesTheRequestItsTypeNames) {
  auto items = InboxManager::GetInboxListFromJsonArray(parse(R"([
      {"_id":"m1","tp":"match","data":{"sid":"s1"}},
      {"_id":"m2","tp":"clan","sid":"s2"},
      {"_id":"m3","tp":"friend"}])"));
  ASSERT_TRUE(items);
  ASSERT_EQ(items->size(), 3u);

  auto match = items->at(0)->Data();
  EXPECT_EQ(match->Type(), "game_req");
  EXPECT_EQ(match->SenderId(), "s1");
  EXPECT_EQ(match->GetRaw(), items->at(0)->MessageData());
  EXPECT_EQ(items->at(0)->Data(), match);  // built once

  auto clan = items->at(1)->Data();
  EXPECT_EQ(clan->Type(), "clan");
  EXPECT_EQ(clan->SenderId(), "s2");
  EXPECT_EQ(items->at(1)->GetRaw()->at("type"), JsonValue("clan"));

  auto friendRequest = items->at(2)->Data();
  EXPECT_EQ(friendRequest->GetRaw(), nullptr);
  EXPECT_EQ(friendRequest->Type(), std::nullopt);
}

TEST(Inbox, ListsKeysAndLocalMarks) {
  EXPECT_EQ(InboxManager::GetInboxListFromJsonArray(nullptr), std::nullopt);
  EXPECT_TRUE(InboxManager::GetInboxListFromJsonArray(parse("[]"))->empty());
  EXPECT_THROW(InboxManager::GetInboxListFromJsonArray(parse("[1]")), InvalidCastError);

  auto items = InboxManager::GetInboxListFromJsonArray(parse(
      R"([{"tp":"offer","ir":false,"st":true,"ts":1700000000123,"sbtn":7,"dl":{"scene":"store","id":"o1"}},{"ir":true}])"));
  InboxItem& offer = *items->at(0);
  EXPECT_TRUE(offer.IsActive);
  EXPECT_TRUE(offer.IsSticky());
  EXPECT_EQ(offer.Timestamp(), 1'700'000'000'123);
  // A number is read as text here, and a missing button reads as an empty string rather than
  // failing.
  EXPECT_EQ(offer.SummaryButton(), "7");
  EXPECT_EQ(offer.DetailsButton(), "");
  EXPECT_FALSE(offer.IsRead());
  offer.IsRead(true);
  EXPECT_TRUE(offer.IsRead());
  EXPECT_EQ(offer.GetRaw()->at("ir"), JsonValue(false));  // marked locally only
  EXPECT_TRUE(items->at(1)->IsRead());

  // The link is a copy: changing its scene to "home" leaves "store" in the message's own "dl"
  // object. A message without that key gives null.
  JsonObjectPtr link = offer.DeepLinkData();
  link->set("scene", "home");
  EXPECT_EQ(WriteJson(offer.Get<JsonObjectPtr>("dl")), R"({"scene":"store","id":"o1"})");
  EXPECT_EQ(items->at(1)->DeepLinkData(), nullptr);
}

}  // namespace
}  // namespace vintor::api
