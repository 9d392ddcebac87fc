#include <gtest/gtest.h>

#include "AppFolders.h"
#include "framework/Errors.h"
#include "framework/JsonText.h"
#include "framework/api/API.h"
#include "framework/api/ApiSettings.h"
#include "framework/api/FriendsCollection.h"

namespace vintor::api {
namespace {

JsonArrayPtr parse(const char* text) { return ParseJson(text).array(); }

std::vector<std::string> names(const FriendsCollection& friends) {
  std::vector<std::string> out;
  for (const auto& friend_ : friends) out.push_back(friend_->Name().value_or("<none>"));
  return out;
}

const char* kThree = R"([{"id":"b","name":"Bob"},{"id":"a","name":"alice","fbid":"abc"},{"id":"c","name":"Carl"}])";

TEST(Friends, OnlineFriendsComeFirstThenNamesInCodeUnitOrder) {
  FriendsCollection friends(parse(kThree));
  EXPECT_EQ(names(friends), (std::vector<std::string>{"Bob", "Carl", "alice"}));
  EXPECT_TRUE(friends.RefreshFriendStatus("a", OnlineStatus::Online, nullptr));
  EXPECT_TRUE(friends.RefreshFriendStatus("c", OnlineStatus::InGame, nullptr));
  EXPECT_EQ(names(friends), (std::vector<std::string>{"Carl", "alice", "Bob"}));

  FriendsCollection unnamed(parse(R"([{"id":"x","name":"Al"},{"id":"y"}])"));
  EXPECT_EQ(names(unnamed), (std::vector<std::string>{"<none>", "Al"}));
}

TEST(Friends, RefreshingAStatusReportsAChangeAndSortsEvenWithoutOne) {
  FriendsCollection friends(parse(kThree));
  EXPECT_FALSE(friends.RefreshFriendStatus("zz", OnlineStatus::Online, nullptr));
  friends.GetFriendById("c")->SetIsOnline(true);  // set behind the list's back: no re-sort yet
  EXPECT_EQ(names(friends), (std::vector<std::string>{"Bob", "Carl", "alice"}));
  EXPECT_FALSE(friends.RefreshFriendStatus("c", OnlineStatus::Online, nullptr));
  EXPECT_EQ(names(friends).front(), "Carl");
}

TEST(Friends, OnlineMeansAnyStateButOffline) {
  FriendsCollection friends(parse(kThree));
  auto bob = friends.GetFriendById("b");
  EXPECT_FALSE(bob->IsOnline());
  for (OnlineStatus status : {OnlineStatus::Lobby, OnlineStatus::InGame, OnlineStatus::Online}) {
    bob->SetOnlineStatus(status);
    EXPECT_TRUE(friends.isFriendOnline("b"));
  }
  bob->SetIsOnline(false);
  EXPECT_FALSE(bob->IsOnline());
  EXPECT_FALSE(friends.isFriendOnline("nobody"));

  bob->SetOnlineStatus(OnlineStatus::Lobby);
  bob->unreadChatMessagesCount = 3;
  bob->LastChattedTimestamp = 1'700'000'000;
  FriendsCollection fetched(parse(kThree));
  FriendsCollection::CopyOnlineStatus(&friends, fetched);
  auto copied = fetched.GetFriendById("b");
  EXPECT_EQ(copied->FriendOnlineState.onlineState, OnlineStatus::Online);
  EXPECT_EQ(copied->unreadChatMessagesCount, 3);
  EXPECT_EQ(copied->LastChattedTimestamp, 1'700'000'000);

  friends.ResetStatus();
  EXPECT_FALSE(friends.isFriendOnline("b"));
  friends.RefreshFriendStatus(&fetched);
  EXPECT_TRUE(friends.isFriendOnline("b"));
  EXPECT_FALSE(friends.isFriendOnline("a"));
}

TEST(Friends, IdsMatchExactlyAndSocialIdsIgnoringCase) {
  FriendsCollection friends(parse(R"([{"name":"Nobody"},{"id":"abc","name":"A","fbid":"abc"}])"));
  EXPECT_EQ(friends.GetFriendById("ABC"), nullptr);
  EXPECT_EQ(friends.GetFriendByFacebookId("ABC")->Id(), "abc");
  EXPECT_EQ(friends.GetFriendById(std::nullopt)->Name(), "Nobody");
  EXPECT_EQ(friends.GetFriendByFacebookId(std::nullopt)->Name(), "Nobody");
}

TEST(Friends, AddingAndRemovingKeepTheRawArrayInStep) {
  FriendsCollection friends(parse(kThree));
  friends.AddFriend("b", "Bobby", "pic", nullptr, true);  // already there: nothing changes
  EXPECT_EQ(friends.GetFriendById("b")->Name(), "Bob");
  EXPECT_FALSE(friends.isFriendOnline("b"));

  friends.AddFriend("d", "Dana", "", nullptr, true);
  EXPECT_EQ(names(friends).back(), "Dana");
  EXPECT_TRUE(friends.isFriendOnline("d"));
  friends.RemoveFriend("a");
  friends.RemoveFriend("nobody");
  EXPECT_EQ(friends.Count(), 3);
  EXPECT_EQ(WriteJson(friends.GetRaw()),
            R"([{"id":"b","name":"Bob"},{"id":"c","name":"Carl"},{"id":"d","name":"Dana"}])");

  FriendsCollection empty(nullptr);
  empty.AddFriend("e", "Eve", "", nullptr);
  EXPECT_EQ(WriteJson(empty.GetRaw()), R"([{"id":"e","name":"Eve"}])");
}

TEST(Friends, AnElementThatIsNotAnObjectFailsTheList) {
  EXPECT_THROW(FriendsCollection(parse(R"([{"id":"a"},"b"])")), InvalidCastError);
  FriendsCollection withNull(parse(R"([null])"));
  EXPECT_EQ(withNull.Item(0)->Id(), std::nullopt);
}

TEST(Friends, AFriendsPictureFallsBackToTheSocialNetworksAndNumbersReadBack) {
  ApiSettings::Configure({.socialPictureHost = "https://pictures.test"});
  FriendsCollection friends(parse(R"([{"id":"a","picUrl":"","fbid":"123"},{"id":"b","picUrl":"https://cdn/b.png"}])"));
  EXPECT_EQ(friends.GetFriendById("a")->ProfilePicUrl(), "https://pictures.test/123/picture");
  EXPECT_EQ(friends.GetFriendById("b")->ProfilePicUrl(), "https://cdn/b.png");
  ApiSettings::Configure({});
  auto a = friends.GetFriendById("a");
  a->phoneNumbers({"+1 555", "+44 20"});
  EXPECT_EQ(a->phoneNumbers(), (std::vector<std::string>{"+1 555", "+44 20"}));
}

class FriendsCache : public ::testing::Test {
 protected:
  FriendsCache() { API::Reset(); }
  ~FriendsCache() override { API::Reset(); }
  std::string cacheText() const { return testing::AppFolders::read(folders.cache / "Friends"); }
  testing::AppFolders folders;
};

TEST_F(FriendsCache, ARemovedFriendStaysRemovedAfterARestart) {
  API::Friends(std::make_shared<FriendsCollection>(parse(kThree)));
  EXPECT_EQ(cacheText(), WriteJson(parse(kThree)));
  API::Friends()->RemoveFriend("a");
  API::UpdateLocalFriendsCache();

  API::Reset();  // a new run: nothing held
  auto friends = API::Friends();
  ASSERT_TRUE(friends);
  EXPECT_EQ(friends->Count(), 2);
  EXPECT_EQ(API::GetFriendById("a"), nullptr);
  EXPECT_EQ(API::GetFriendById("c")->Name(), "Carl");
}

TEST_F(FriendsCache, AMissingEmptyOrDamagedCacheGivesNoList) {
  EXPECT_EQ(API::Friends(), nullptr);
  EXPECT_EQ(API::GetFriendById("a"), nullptr);
  for (const char* damaged : {"{not json", R"({"id":"a"})", R"([{"id":"a"},3])"}) {
    testing::AppFolders::write(folders.cache / "Friends", damaged);
    API::Reset();
    EXPECT_EQ(API::Friends(), nullptr) << damaged;
    EXPECT_EQ(cacheText(), "") << damaged;  // emptied, so the next run starts clean
  }
  testing::AppFolders::write(folders.cache / "Friends", "null");
  API::Reset();
  ASSERT_TRUE(API::Friends());
  EXPECT_EQ(API::Friends()->Count(), 0);
  API::Friends(nullptr);
  EXPECT_EQ(cacheText(), "");
}

}  // namespace
}  // namespace vintor::api
