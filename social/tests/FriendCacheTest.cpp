// The friend cache over the backend stand-in: what a sign-in and a refresh fetch, the
// platform friends sorted by online state and name, and the refresh of one friend.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devserver/api/SocialGraph.h"
#include "platform/tests/PlatformFixture.h"
#include "social/SocialFriendManager.h"

namespace quenbrook::core::testing {
namespace {

using models::OnlineStatus;

// The fixture adds to the platform fixture one cache that takes the manager's place for the whole
// test, so a sign-in run by Start() and the direct calls below work on the same friend list.
class FriendCache : public PlatformTest {
 protected:
  // The base is set up first. From then on the manager's instance is this cache, so a refresh set
  // off by the sign-in lands in the object that the test reads.
  void SetUp() override {
    PlatformTest::SetUp();
    QBFriendManager::SetInstance(&cache);
  }

  // One answer of Refresh, kept whole. It is held in an optional, so "not answered yet" stays
  // distinct from a refusal, which has ok false and a null list.
  struct Answer {
    bool ok = false;
    std::string gameId;
    QBFriendList friends;
  };
  // The callback writes through a reference, so the optional must outlive the refresh it is given
  // to.
  QBFriendManager::RefreshDone Into(std::optional<Answer>& answer) {
    return [&answer](bool ok, const std::string& gameId, QBFriendList friends) { answer = Answer{ok, gameId, friends}; };
  }
  // A null list gives no names, just as an empty one does. A test that must tell the two apart
  // looks at the pointer itself.
  static std::vector<std::string> Names(const QBFriendList& friends) {
    std::vector<std::string> names;
    if (friends)
      for (const QBFriendPtr& known : *friends) names.push_back(known->displayName());
    return names;
  }

  SocialFriendManager cache;
};

TEST_F(FriendCache, ARefreshFetchesOnlyForAPlayerRegisteredByPhone) {
  std::optional<Answer> before;
  // No player is registered here. There is no RunUntil before the check, because the refusal must
  // have come by the time the call returns.
  cache.Refresh("platform", Into(before), true);
  ASSERT_TRUE(before) << "answered at once";
  EXPECT_FALSE(before->ok);
  EXPECT_EQ(before->gameId, "platform");
  EXPECT_EQ(before->friends, nullptr);
  EXPECT_EQ(cache.JollivoFriends(), nullptr) << "none before the first fetch";
  EXPECT_EQ(cache.JollivoFriendCount(), 0);
  EXPECT_TRUE(landings->Of("/api.Friend/").empty());
}

TEST_F(FriendCache, ASignInAndARefreshMergeTheListAndTheSortedListGoesByStateThenName) {
  const std::string me = RegisterPlayer();
  struct Friend {
    const char* phone;
    const char* name;
    std::string id;
  };
  // The lower-case "al" is there for the sort: by plain byte order "Bea" would come before it, yet
  // "al" is expected first.
  std::vector<Friend> known = {{"+15550101", "Bea", {}}, {"+15550102", "Cy", {}}, {"+15550103", "al", {}},
                               {"+15550104", "Dot", {}}, {"+15550105", "Eve", {}}};
  for (size_t i = 0; i < known.size(); ++i) {
    known[i].id = RegisterPlayer(known[i].phone, "u" + std::to_string(i), known[i].name, "device-" + std::to_string(i));
    api.social->MakeFriends(me, known[i].id);
  }
  // The friendships are made and the player stored before Start(), because the list is fetched as
  // part of that start's sign-in.
  StoreSignedIn(me);
  Start();
  // The sign-in's answer alone is not enough to go on. The list may still be null then, so it is
  // tested before its size is read.
  ASSERT_TRUE(RunUntil([&] { return answer && cache.JollivoFriends() && cache.JollivoFriends()->size() == known.size(); }))
      << "the sign-in's refresh merged the list";
  EXPECT_EQ(cache.JollivoFriendCount(), static_cast<int32_t>(known.size()));

  std::optional<Answer> refreshed;
  cache.Refresh("platform", Into(refreshed), false);
  ASSERT_TRUE(RunUntil([&] { return refreshed.has_value(); }));
  EXPECT_TRUE(refreshed->ok);
  EXPECT_EQ(refreshed->friends->size(), known.size());
  ASSERT_TRUE(cache.GetFriendDetails("platform", known[0].id));
  // An id short of its first character must find nothing: ids match whole, not by their ending.
  EXPECT_EQ(cache.GetFriendDetails("platform", known[0].id.substr(1)), nullptr);

  cache.RefreshFriend(known[3].id, "Dottie", "", true, 1700);  // Online
  cache.GetFriendDetails("platform", known[4].id)->SetOnlineStatus(OnlineStatus::InGame);
  cache.GetFriendDetails("platform", known[1].id)->SetOnlineStatus(OnlineStatus::Lobby);
  // Online comes first, then in game, then the lobby. The two friends whose state was not touched
  // come last, ordered by name without regard to case.
  EXPECT_EQ(Names(cache.GetJollivoFriendsSortedByOnline_DisplayName()),
            (std::vector<std::string>{"Dottie", "Eve", "Cy", "al", "Bea"}));
  EXPECT_EQ(cache.GetFriendDetails("platform", known[3].id)->LastSignInTime(), 1700);

  // The names are taken before the call, to show that refreshing an id outside the list neither
  // adds an entry nor changes one.
  const std::vector<std::string> names = Names(cache.JollivoFriends());
  cache.RefreshFriend("stranger", "Mallory", "https://pics/m.png", true, 1);
  EXPECT_EQ(Names(cache.JollivoFriends()), names);
  EXPECT_EQ(cache.GetFriendDetails("platform", "stranger"), nullptr);

  cache.RemoveFriend("platform", known[0].id);
  EXPECT_FALSE(cache.IsFriend("platform", known[0].id));
  EXPECT_EQ(cache.JollivoFriends()->size(), known.size() - 1);
}

}  // namespace
}  // namespace quenbrook::core::testing
