// Users, friends, profiles, player descriptions and REST reply checks.
#include <gtest/gtest.h>

#include "backend/clients/APIResponseValidation.h"
#include "backend/clients/models/QBFriend.h"
#include "backend/clients/models/QBPlayerDescriptions.h"
#include "backend/clients/models/QBProtoPlayerProfile.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "framework/JsonText.h"
#include "framework/UtilHash.h"

namespace quenbrook::core::models {
namespace {

// The models read the local player, the phone number and the event sink through one environment
// pointer, so a test has to install it before it makes a user. The fixture owns that environment,
// and a test may replace its functions after SetUp, as the picture test does, because the models
// hold a pointer to this same object.
class WithLocalPlayer : public ::testing::Test {
 protected:
  void SetUp() override {
    env.LocalPlayerId = [] { return std::optional<std::string>("p-me"); };
    // The number is kept with a space on purpose. The tests below find that a friend stored as
    // 9876543210 is the local player while one stored as 98765 43210 is not, so the spaces go from
    // this side of the comparison.
    env.LocalPhoneNumber = [] { return std::string("98765 43210"); };
    // The handler ignores its arguments and just counts, so a test can tell a repeated status from
    // a change by the number alone.
    env.OnOnlineStateChange = [this](const std::string&, OnlineStatus, int64_t) { ++onlineEvents; };
    setModelEnvironment(&env);
  }
  // The pointer has to be cleared while env is still alive. Otherwise models made later would
  // reach a destroyed fixture.
  void TearDown() override { setModelEnvironment(nullptr); }

  ModelEnvironment env;
  int onlineEvents = 0;
};

TEST_F(WithLocalPlayer, NamesShownAndRelationsFollowTheContactAndTheLocalPlayer) {
  struct Case {
    std::string id, name, contact, phone;
    std::string shown;
  };
  // Each row changes one thing. "zed office" already contains Zed apart from letter case, so
  // nothing is appended, while "Mom" is new and gives "Zed (Mom)". The last two rows drop the
  // player id and then the phone number, and without either one the contact name is left out.
  for (const Case& c : {Case{"p-7", "Zed", "zed office", "1", "Zed"}, Case{"p-7", "Zed", "Mom", "1", "Zed (Mom)"},
                        Case{"", "Zed", "Mom", "1", "Zed"}, Case{"p-7", "Zed", "Mom", "", "Zed"}}) {
    auto user = QBUser::GetUser(c.id, c.name, "", 0, OnlineStatus::Offline);
    user->SetContactName(c.contact);
    user->SetPhoneNumber(c.phone);
    EXPECT_EQ(user->GetDisplayNameForUI(), c.shown) << c.contact << "/" << c.id;
  }

  auto spaced = QBFriend::GetContactFriend("Me", "98765 43210");
  EXPECT_FALSE(spaced->IsMe()) << "a stored number is compared as stored";
  auto plain = QBFriend::GetContactFriend("Me", "9876543210");
  // This friend is recognised by number alone, since a contact friend has no player id to compare.
  // That is also why CanAdd is false further down.
  EXPECT_TRUE(plain->IsMe());
  EXPECT_TRUE(plain->isInContacts());
  EXPECT_EQ(plain->sourceType(), QBFriendSource::Jollivo);
  EXPECT_FALSE(plain->CanAdd()) << "no player id";

  auto other = QBUser::GetUser("p-7", "Zed", "", 0, OnlineStatus::Offline);
  EXPECT_TRUE(other->CanAdd());
  EXPECT_FALSE(QBUser::GetUser("p-me", "", "", 0, OnlineStatus::Offline)->CanAdd());
  // Two users with the same id compare equal although their names and their online states differ,
  // so a container using this comparer treats them as one player.
  EXPECT_TRUE(QBUserComparer()(other, QBUser::GetUser("p-7", "Z", "", 0, OnlineStatus::Online)));
}

TEST_F(WithLocalPlayer, TheOnlineEventGoesOutForTheFirstStatusAndThenOnlyOnChanges) {
  auto user = QBUser::GetUser("p-7", "Zed", "", 0, OnlineStatus::Offline);
  // Making the user counts as the first status, so one event is out before any setter runs, even
  // though that status is Offline.
  EXPECT_EQ(onlineEvents, 1);
  user->SetIsOnline(true);
  user->SetIsOnline(true);
  // The first SetIsOnline(true) moves the user from Offline and raises the count from 1 to 2. The
  // second finds the same status and adds nothing.
  EXPECT_EQ(onlineEvents, 2);
  user->SetOnlineStatus(OnlineStatus::Lobby);
  // Online covers more than one status: a player in the Lobby counts as online too.
  EXPECT_TRUE(user->IsOnline());
  auto copy = QBFriend::GetFriendFromUser(*user);
  copy->SetOnlineStatus(OnlineStatus::Offline);
  // The status is written through the friend and read through the user. Code that holds both must
  // expect a change to one to show in the other.
  EXPECT_EQ(user->CurrOnlineStatus(), OnlineStatus::Offline) << "the friend shares the user's state";
}

TEST_F(WithLocalPlayer, AWireProfileMapsGenderByMeaningAndKeepsItsIdentitiesInTheMessage) {
  // The profile wraps this message without copying it, so the test can write on one side and read
  // on the other in both directions.
  auto message = std::make_shared<api::PlayerProfile>();
  message->set_playerid("p-1");
  message->set_gender(api::MALE);
  // The order of the three identities matters. With a phone number at both ends, the test can tell
  // that the phone number is read from the last phone entry while the push token goes to the first
  // one.
  for (auto [type, id] : {std::pair{api::PHONE, "+1111"}, {api::ANDROID_DEVICE, "dev"}, {api::PHONE, "+2222"}}) {
    auto* identity = message->add_profiles();
    identity->set_type(type);
    identity->set_profileid(id);
  }
  message->mutable_timezone()->set_value(2);
  QBProtoPlayerProfile profile(message);

  EXPECT_EQ(profile.gender(), Gender::Male);
  profile.gender(Gender::Female);
  EXPECT_EQ(message->gender(), api::FEMALE);
  message->set_gender(api::NOT_SPECIFIED);
  // The two enums are mapped by meaning in both directions: a gender not specified on the wire is
  // read as Others, and Others is written back as OTHERS further down.
  EXPECT_EQ(profile.gender(), Gender::Others);
  EXPECT_EQ(profile.phoneNumber(), "+2222") << "the last phone identity";

  // All fields are passed at once, but the zone of -5.5 is not stored and the 2 set earlier stays.
  // The gender in the same call is stored.
  profile.UpdatePlayer("Zed", "zed", Gender::Others, "", -5.5f);
  EXPECT_EQ(message->timezone().value(), 2) << "a zone of 0 or below leaves it";
  EXPECT_EQ(message->gender(), api::OTHERS);
  profile.UpdatePushToken("push-1");
  EXPECT_EQ(message->profiles(0).pushid(), "push-1");
  // The device identity gets the token as well, so the limit to one entry applies to phone
  // identities.
  EXPECT_EQ(message->profiles(1).pushid(), "push-1");
  EXPECT_EQ(message->profiles(2).pushid(), "") << "only the first phone identity";
  // Looking up an unknown id gives null and adds no identity, so a caller has to check the result
  // before using it.
  EXPECT_EQ(profile.GetProfileIdentityForId("nobody"), nullptr);
  profile.AddGamesPlayed("quiz");
  // Adding the same game a second time is harmless: the list still has one entry.
  profile.AddGamesPlayed("quiz");
  EXPECT_EQ(profile.gamesPlayed()->size(), 1u);
}

TEST_F(WithLocalPlayer, TheStoredTextFormHoldsOnlyTheNamesThatAreSetAndStaysJson) {
  auto full = QBPlayerProfile::GetPlayerProfile("p-1", "zed", "Zed", Gender::Others);
  EXPECT_EQ(full->ToString(), R"({"playerId":"p-1","username":"zed","displayname":"Zed"})");
  // Asking for Others here leaves the profile at Male. A caller who needs Others has to set it on
  // the profile afterwards.
  EXPECT_EQ(full->gender(), Gender::Male) << "Others asks for no gender";
  auto shown = QBPlayerProfile::GetPlayerProfile("", "", "Zed \"Z\"", Gender::Female);
  EXPECT_EQ(shown->ToString(), R"({,"displayname":"Zed \"Z\""})");
}

TEST_F(WithLocalPlayer, APictureThatKeepsFailingIsAskedForAgainAfterWaitsThatDoubleUpToThirtySeconds) {
  // The retries run as jobs of the engine, stepped here in virtual time.
  engine::Engine engine(engine::Engine::Mode::Test);
  // Holds the virtual time of each download request. The test checks the gaps between them, so it
  // doesn't depend on when the first one was made.
  std::vector<double> asked;
  env.DownloadFile = [&](const std::string&, const std::string&, const std::string&,
                         std::function<void(bool, std::shared_ptr<Picture>)> done) {
    // The failure is reported inside the call itself, so the gap between two entries is purely the
    // retry wait, with no download time in it.
    asked.push_back(engine::Time::time());
    done(false, nullptr);
  };
  env.ProfilePicRootPath = [] { return std::string("/nowhere"); };
  auto user = QBUser::GetUser("p-7", "Zed", "https://pictures.test/zed.png", 0, OnlineStatus::Online);
  int pictures = 0;
  user->GetProfileImage([&](std::shared_ptr<Picture>) { ++pictures; });
  // runFor takes a length of time, not a moment. Subtracting the current time makes the run end at
  // virtual second 200 wherever the clock stands now.
  engine.runFor(200 - engine::Time::time());

  std::vector<double> waits;
  for (size_t i = 1; i < asked.size(); ++i) waits.push_back(asked[i] - asked[i - 1]);
  // The first six waits add up to 31.5 seconds and three more of 30 bring that to 121.5, so 200
  // seconds leave room for the nine waits listed below and for a few more at the upper limit.
  ASSERT_GE(waits.size(), 9u);
  const std::vector<double> expected = {0.5, 1, 2, 4, 8, 16, 30, 30, 30};
  // Waits past the end of the list must stay at 30 seconds. The tolerance of a thirtieth of a
  // second allows for a retry that has to wait for the next engine step.
  for (size_t i = 0; i < waits.size(); ++i)
    EXPECT_NEAR(waits[i], i < expected.size() ? expected[i] : 30.0, 1.0 / 30) << "retry " << i + 1;
  EXPECT_EQ(pictures, 0) << "the callback never hears of a failure";

  // StopFetch ends the retries, and the next failure starts again from half a second.
  user->StopFetch();
  size_t before = asked.size();
  engine.runFor(400 - engine::Time::time());
  // Another 200 virtual seconds would have held at least six retries at 30 seconds each, so an
  // unchanged count shows that the pending one was dropped too.
  EXPECT_EQ(asked.size(), before);
  // A null callback is accepted, and the download is still tried and retried.
  user->GetProfileImage(nullptr);
  // The window is cut to fit. The new request goes out at about 400 and its retry half a second
  // later, while the one after that would be due at about 401.5. Exactly two requests therefore
  // prove that the wait was reset from 30 seconds.
  engine.runFor(400.6 - engine::Time::time());
  ASSERT_EQ(asked.size(), before + 2);
  EXPECT_NEAR(asked.back() - asked[before], 0.5, 1.0 / 30);

  // A user that is gone is asked for no more.
  user.reset();
  // The test's own pointer is gone by now, so a pending retry must not keep the user alive or
  // touch it. A retry would have been due about a second after the last run ended.
  before = asked.size();
  engine.runFor(600 - engine::Time::time());
  EXPECT_EQ(asked.size(), before);
}

TEST(PlayerDescriptions, TypedContextsComeFromTheJsonOfTheirType) {
  struct Case {
    int type;
    std::string json;
    bool match, mutual;
  };
  // A context appears when the type and its own key fit together. Type 200 needs gid, so ts alone
  // gives no match details. Type 100 needs mutual. Type 300 gives nothing even with a gid, and
  // text that isn't JSON gives no context but is still kept in JsonData.
  for (const Case& c : {Case{200, R"({"gid":"quiz","ts":1700})", true, false}, Case{200, R"({"ts":1700})", false, false},
                        Case{100, R"({"mutual":[{"id":"p-2","dn":"Ann","un":"ann"}]})", false, true},
                        Case{100, R"({})", false, false}, Case{300, R"({"gid":"quiz"})", false, false},
                        Case{200, "not json", false, false}}) {
    api::PlayerDescription message;
    message.set_type(c.type);
    message.set_jsondata(c.json);
    QBPlayerDescription description(message);
    EXPECT_EQ(description.JsonData, c.json);
    EXPECT_EQ(description.MatchDetails.has_value(), c.match) << c.json;
    EXPECT_EQ(description.MutualFriendList.has_value(), c.mutual) << c.json;
    if (c.match) {
      EXPECT_EQ(description.MatchDetails->GameId, "quiz");
      EXPECT_EQ(description.MatchDetails->PlayedAt, 1700);
    }
    if (c.mutual) {
      ASSERT_EQ(description.MutualFriendList->size(), 1u);
      EXPECT_EQ(description.MutualFriendList->at(0).DisplayName, "Ann");
      // The entry in the JSON has no picture, and the missing field is read as empty text, not as
      // an error.
      EXPECT_EQ(description.MutualFriendList->at(0).AvatarUrl, "");
    }
  }
  api::PlayerDescriptions bare;
  EXPECT_TRUE(QBPlayerDescriptions(bare).Player.PlayerGame) << "a reference without a record still has a wrapper";
}

// A reply built from a JSON text, so the validation can be tested without a network. Both methods
// use the parsed document unchecked, so the text must be a JSON object.
class Reply final : public IAPIResponse {
 public:
  explicit Reply(std::string_view json) : doc_(vintor::ParseJson(json).object()) {}
  bool IsError() const override {
    const vintor::JsonValue* error = doc_->find("error");
    // An error needs a JSON boolean that is true. A missing "error" counts as no error, which is
    // why the typed reply below is usable without one.
    return error && error->isBool() && error->asBool();
  }
  vintor::JsonObjectPtr Result() const override {
    const vintor::JsonValue* result = doc_->find("result");
    // A reply without "result" gives null here. The validation has to cope with that, and the bare
    // reply below exercises it.
    return result ? result->object() : nullptr;
  }

 private:
  vintor::JsonObjectPtr doc_;
};

TEST(APIResponseValidation, RepliesAreUsableOnlyWithoutErrorAndValuesOnlyOfTheirOwnKind) {
  const std::vector<std::string> keys{"coins"};
  Reply failed(R"({"error":true,"result":{"coins":1}})");
  Reply bare(R"({"error":false})");
  Reply typed(R"({"result":{"coins":7,"vip":"true"}})");
  EXPECT_FALSE(APIResponseValidation::CheckAPIResponseStatus(&failed));
  // Keys are asked for and the reply has no result at all, yet the status check passes. A true
  // answer therefore doesn't promise that a listed key is there, and the values still have to be
  // read with a fallback.
  EXPECT_TRUE(APIResponseValidation::CheckAPIResponseStatus(&bare, &keys));
  // With no result to look in, the caller's fallback of 5 comes back. The typed reply below holds
  // the key, so its own 7 is returned.
  EXPECT_EQ(APIResponseValidation::CheckAPIResponseAndGet<int64_t>(&bare, "coins", 5), 5);
  EXPECT_EQ(APIResponseValidation::CheckAPIResponseAndGet<int64_t>(&typed, "coins"), 7);
  EXPECT_FALSE(APIResponseValidation::CheckAPIResponseAndGet<bool>(&typed, "vip")) << "text is not a boolean";
}

TEST(APIResponseValidation, AStaleCatalogueIsOneWhoseHashDiffersFromTheServers) {
  auto local = vintor::ParseJson(R"({"Store":{"b":1,"a":2}})").object();
  // The hash is taken from the part under "Store", not from the whole document, and has to be
  // built in the same way as the one ValidateDataHash compares. Sorting first means that the order
  // of b and a in the text doesn't matter.
  std::string hash = *vintor::Util::SortAndGenerateHash(*local->find("Store"));
  auto loader = [&](const std::string&) { return local; };
  std::vector<bool> answers;
  // The answers are compared right after the three calls with no waiting, so the callback has to
  // run inside each call.
  auto record = [&](bool stale) { answers.push_back(stale); };
  // With a version the server's hash is looked up under "Store:1.0". The last reply has it under
  // plain "Store", which matches the call with an empty version.
  Reply same(R"({"result":{"Store:1.0":")" + hash + R"("}})");
  Reply missing(R"({"result":{}})");
  Reply rootOnly(R"({"result":{"Store":")" + hash + R"("}})");
  APIResponseValidation::ValidateDataHash(&same, "store", "Store", "1.0", loader, record);
  // With no hash from the server the data counts as stale, so a missing entry leads to the same
  // answer as a different one.
  APIResponseValidation::ValidateDataHash(&missing, "store", "Store", "1.0", loader, record);
  APIResponseValidation::ValidateDataHash(&rootOnly, "store", "Store", "", loader, record);
  EXPECT_EQ(answers, (std::vector<bool>{false, true, false}));
}

}  // namespace
}  // namespace quenbrook::core::models
