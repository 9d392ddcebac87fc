#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "NetworkTest.h"
#include "RestStandIn.h"
#include "framework/JsonText.h"
#include "framework/UtilHash.h"
#include "framework/UtilHttp.h"
#include "framework/api/API.h"
#include "framework/api/APIClient.h"
#include "framework/api/ApiSettings.h"
#include "framework/api/GameCatalogues.h"
#include "framework/api/InboxManager.h"
#include "framework/api/LocalPlayer.h"
#include "framework/api/Request.h"

namespace vintor {
namespace {

using api::API;
using api::APIClient;
using api::APIClientExtensions;
using api::APIResponse;
using testing::RestStandIn;

constexpr const char* kSalt = "Qb7#vT2m!Rk9$zW4pL6&hN3xF";
constexpr const char* kOk = R"({"error":false,"result":{}})";

// Leaves the fields not named here at their defaults; the purchase payload below shows a default
// quantity of 1 and null for the unset texts.
api::PurchasableItem item(std::string id, std::string currency, bool offer = false) {
  api::PurchasableItem bought;
  bought.GameElementId = std::move(id);
  bought.Currency = std::move(currency);
  bought.IsOffer = offer;
  return bought;
}

// The local player as the API sees it. It starts unregistered, so a test that needs a session must
// set the flag first, as signIn does.
class Me : public api::LocalPlayer {
 public:
  std::optional<std::string> Id() const override { return "me"; }
  std::optional<std::string> CurrentCharacter() const override { return "IGC-001"; }
  void SetCurrentCharacter(const std::optional<std::string>&) override {}
  JsonObjectPtr PlatformAvatarParts() const override { return nullptr; }
  std::string PlayerName() const override { return "Ann"; }
  bool IsRegistered() const override { return registered; }
  bool registered = false;
};

// Records which catalogues were asked to reload and serves the store document that start-up
// hashes. The lookups find nothing and the offer calls do nothing.
class Catalogues : public api::GameCatalogues {
 public:
  std::shared_ptr<const core::BaseModel> GetGameElementById(std::string_view) const override { return nullptr; }
  std::optional<std::string> DefaultCurrencyOf(std::string_view) const override { return std::nullopt; }
  void MarkOffersDirty() override {}
  void LoadOffers(const std::vector<std::shared_ptr<api::SpecialOfferItem>>&) override {}
  void Reload(api::SyncedCatalogue catalogue) override { reloads.push_back(catalogue); }
  JsonObjectPtr StoreDocument() const override { return store; }
  std::vector<api::SyncedCatalogue> reloads;
  JsonObjectPtr store;
};

class RestClient : public testing::NetworkTest {
 protected:
  RestClient() {
    api::ApiSettings settings;
    settings.baseUrl = server.url("");
    settings.signingSalt = kSalt;
    api::ApiSettings::Configure(settings);
    API::Reset();
    api::LocalPlayer::Install(me);
    api::GameCatalogues::Install(catalogues);
  }
  ~RestClient() override {
    rest.releaseAll();
    // The events are the process's: a test's handlers hold its locals and go with it.
    API::OnServerUnavailable().clear();
    API::OnPlayerNotFound().clear();
    API::OnSessionExpired().clear();
    API::OnSessionConflict().clear();
    // The installed player and catalogues belong to this fixture, so both slots are emptied before
    // the next test fills them.
    api::GameCatalogues::Install(nullptr);
    api::LocalPlayer::Install(nullptr);
    API::Reset();
    api::ApiSettings::Configure({});
  }

  // A registered player with a session; the time-zone update that follows is answered.
  void signIn() {
    me->registered = true;
    API::SessionId("s-1");
  }
  bool until(const std::function<bool()>& done) { return runUntilReal(done); }

  std::shared_ptr<Me> me = std::make_shared<Me>();
  std::shared_ptr<Catalogues> catalogues = std::make_shared<Catalogues>();
  RestStandIn rest{server, kSalt};
};

// The two encoders differ on purpose-relevant points: form encoding writes a space as "+" and hex
// in lower case, and escapes "&", "=" and "/". The URI form writes "%20" and upper-case hex and
// leaves the address's separators alone. In both, "é" becomes its two UTF-8 bytes.
TEST(RestPipeline, FormEncodingKeepsTheSafeSevenAndWritesTheRestAsLowerCaseHex) {
  EXPECT_EQ(APIClientExtensions::UrlEscape(R"({"a":1})"), "%7b%22a%22%3a1%7d");
  EXPECT_EQ(APIClientExtensions::UrlEscape("My Phone, 5"), "My+Phone%2c+5");
  EXPECT_EQ(APIClientExtensions::UrlEscape("()*-._~&=/é"), "()*-._~%26%3d%2f%c3%a9");
  EXPECT_EQ(APIClientExtensions::EscapeUriString("https://geo.test/a b?x=1&y=é"),
            "https://geo.test/a%20b?x=1&y=%C3%A9");
}

TEST_F(RestClient, APostCarriesItsSignedEscapedPayloadByteForByte) {
  bool answered = false;
  APIClient::DataSync("StoreItems", "1.0", "en-us", [&](const APIResponse&) { answered = true; });
  ASSERT_TRUE(until([&] { return answered; }));
  std::vector<testing::RestCall> calls = rest.calls("/Data/Sync");
  ASSERT_EQ(calls.size(), 1u);
  // Compared as a literal, so a change in member order, hex case or the spaces inside the braces
  // fails here, even where the JSON would mean the same.
  EXPECT_EQ(calls[0].body,
            R"({ "key":"96e199800bb9ec6c383f08162d260db723fe3ccd", )"
            R"("payload":"%7b%22tp%22%3a%22StoreItems%22%2c%22lbl%22%3a%221.0%22%2c%22lc%22%3a%22en-us%22%7d" })");
  EXPECT_EQ(calls[0].contentType, "application/x-www-form-urlencoded");
  EXPECT_TRUE(calls[0].signatureOk);
}

TEST_F(RestClient, EveryQueryValueArrivesIntact) {
  bool answered = false;
  // Unescaped, the id "a&b=c" would split into a second parameter; the count of five below shows
  // that it did not.
  APIClient::StatusPing("android", 1.5f, 12, "a&b=c", "My Phone, 5", [&](const APIResponse&) { answered = true; });
  ASSERT_TRUE(until([&] { return answered; }));
  std::vector<testing::RestCall> calls = rest.calls("/Status/Ping");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].method, "GET");
  EXPECT_EQ(calls[0].query1("id"), "a&b=c");
  EXPECT_EQ(calls[0].query1("dn"), "My Phone, 5");
  EXPECT_EQ(calls[0].query1("vr"), "1.5");
  EXPECT_EQ(calls[0].query1("ab"), "12");
  EXPECT_EQ(calls[0].query.size(), 5u);
}

// A reply is dropped only if the error flag is set and the text matches exactly, final full stop
// included. Without the full stop, or with the flag false, the callback runs.
TEST_F(RestClient, APingAnsweredWithTheCatchAllErrorIsDropped) {
  struct Case {
    const char* reply;
    bool delivered;
  } cases[] = {
      {R"({"error":true,"msg":"An error occurred."})", false},
      {R"({"error":true,"msg":"An error occurred"})", true},
      {R"({"error":false,"msg":"An error occurred.","result":{"status":"OK"}})", true},
      {R"({"error":true,"msg":"down"})", true},
  };
  for (const Case& c : cases) {
    rest.answer("/Status/Ping", c.reply);
    bool answered = false;
    std::shared_ptr<Job> job =
        APIClient::StatusPing("android", 1.5f, 12, "me", "Phone", [&](const APIResponse&) { answered = true; });
    // Waits for the job to end and not for the callback, because in the dropped case the callback
    // never comes.
    ASSERT_TRUE(until([&] { return !job->IsRunning(); })) << c.reply;
    EXPECT_EQ(answered, c.delivered) << c.reply;
  }
}

// Builders with the payloads the backend expects, members in its order.
TEST_F(RestClient, BuildersWriteTheBackendsPayloadsInItsOrder) {
  // The two items cover set and unset fields between them: gem has a package and a quantity of 2,
  // hat is an offer with custom data and the default quantity.
  api::PurchasableItem gem = item("g1", "gold"), hat = item("g2", "gems", true);
  gem.PackageId = "p";
  gem.Quantity = 2;
  hat.CustomData = "c";
  struct Row {
    const char* path;
    std::function<void(api::ApiDone)> send;
    const char* payload;
  } rows[] = {
      {"/Player/ClaimItem",
       [](auto done) {
         // Missing custom data is written as an empty string here, whereas a purchase item writes
         // null for it.
         APIClient::PlayerClaimItem("me", "s", "android", "d", 1.5f, 12, "g", std::nullopt, std::move(done));
       },
       R"({"_id":"me","si":"s","di":"d","dt":"android","vr":"1.5","ab":"12","ge":"g","cd":""})"},
      {"/Player/ClaimEscrow",
       [](auto done) {
         // The ids travel as one comma-joined string, not as a JSON array.
         APIClient::PlayerClaimEscrowList("me", "s", {"a", "b"}, std::move(done));
       },
       R"({"_id":"me","si":"s","eid":"a,b"})"},
      {"/Inbox/Messages", [](auto done) { APIClient::InboxGet("me", "s", "android", std::move(done)); },
       R"({"_id":"me","si":"s","dt":"android","lc":"en-us"})"},
      {"/Player/Search",
       [](auto done) {
         APIClient::GetSearchPlayer("me", "zed", "s", false, true, "android", "d", 1.5f, 12, std::move(done));
       },
       R"({"id":"me","st":"zed","si":"s","sid":false,"fmo":true,"dt":"android","vr":"1.5","ab":"12"})"},
      {"/Data/Status", [](auto done) { APIClient::DataStatus("android", 1.5f, 12.0f, std::move(done)); },
       R"({"dt":"android","vr":"1.5","ab":"12"})"},
      {"/Request/AddMatchRequest",
       [](auto done) {
         // The arguments are not in payload order, and the expected payload has no member for the
         // character id or for "zone". The null argument is written out as "sam":null rather than
         // left out.
         APIClient::RequestAddMatchRequest("sg", "me", "Ann", "IGC-001", nullptr, "r1", "zone", "quiz", "Multi_Team",
                                           "zed", true, "s", "android", "d", 1.5f, 12, std::move(done));
       },
       R"({"sg":"sg","_id":"me","sn":"Ann","sam":null,"rid":"zed","ipt":true,"rm":"r1","gmid":"quiz",)"
       R"("mt":"Multi_Team","si":"s","di":"d","dt":"android","vr":"1.5","ab":"12"})"},
      {"/Purchase/Make",
       [=](auto done) {
         // Captures by value to take copies of gem and hat. The items become members of an object,
         // numbered from "1" in list order.
         APIClient::PurchaseMake("me", "s", "d", "android", 1.5f, 12, {gem, hat}, "NONE", std::move(done));
       },
       R"({"id":"me","si":"s","di":"d","dt":"android","vr":"1.5","src":"NONE","ab":"12","ig":{)"
       R"("1":{"ge":"g1","cu":"gold","io":false,"pkid":"p","at":null,"cd":null,"qt":2},)"
       R"("2":{"ge":"g2","cu":"gems","io":true,"pkid":null,"at":null,"cd":"c","qt":1}}})"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    // The server's record keeps growing, so one more call than before shows that the builder sent
    // exactly one request.
    std::size_t before = rest.calls(row.path).size();
    bool answered = false;
    row.send([&](const APIResponse&) { answered = true; });
    ASSERT_TRUE(until([&] { return answered; }));
    std::vector<testing::RestCall> calls = rest.calls(row.path);
    ASSERT_EQ(calls.size(), before + 1);
    EXPECT_EQ(calls.back().payloadText, row.payload);
  }
}

TEST_F(RestClient, FailuresInARowRaiseServerUnavailableFromTheSixthAndASuccessStartsTheCountAgain) {
  // Seven failures, one success and six more failures make the 14 replies. The event is raised at
  // the sixth and seventh failure (i = 5 and 6). The success at i = 7 sets the count back, so the
  // next five stay quiet and the sixth, at i = 13, raises it for the third time.
  std::vector<RestStandIn::Reply> replies(7, {500, "oops"});
  replies.push_back({200, R"({"error":false,"result":{"killed":true}})"});
  for (int i = 0; i < 6; ++i) replies.push_back({500, "oops"});
  rest.script("/Session/Kill", replies);
  int raised = 0;
  std::string said;
  API::OnServerUnavailable().add([&](const std::string& text) {
    ++raised;
    said = text;
  });
  // After each of the 14 replies: the events so far, and the reachability flag.
  const int expected[] = {0, 0, 0, 0, 0, 1, 2, 2, 2, 2, 2, 2, 2, 3};
  for (int i = 0; i < 14; ++i) {
    SCOPED_TRACE(i);
    std::optional<bool> killed;
    API::KillSession([&](bool ok) { killed = ok; });
    ASSERT_TRUE(until([&] { return killed.has_value(); }));
    EXPECT_EQ(*killed, i == 7);
    EXPECT_EQ(raised, expected[i]);
    // Unlike the event, the flag has no threshold: one failure clears it and one success sets it.
    EXPECT_EQ(Util::IsInternetReachable(), i == 7);
  }
  EXPECT_EQ(said, "Our servers are currently unreachable");
}

TEST_F(RestClient, AForbiddenReplyExpiresTheSessionAndAConflictIsDeliveredOnceUntilANewSession) {
  signIn();
  int expired = 0, conflicts = 0;
  API::OnSessionExpired().add("test", [&] { ++expired; });
  API::OnSessionExpired().add("test", [&] { ++expired; });  // the same key: still once
  API::OnSessionConflict().add("test", [&] { ++conflicts; });
  rest.answer("/Session/Check", "{}", 403);
  rest.answer("/Session/Kill", "{}", 409);
  // A failed ASSERT leaves only this lambda, not the test, so the counts after it are still
  // checked.
  auto post = [&](auto send) {
    bool answered = false;
    send([&](bool) { answered = true; });
    ASSERT_TRUE(until([&] { return answered; }));
  };

  post([](auto done) { API::VerifySession(done); });
  EXPECT_EQ(expired, 1);
  EXPECT_FALSE(API::IsSessionValid());

  // Both kills are answered while the conflict count stays at one. Setting a new session id arms
  // the event again, which is why the third kill brings the count to two.
  post([](auto done) { API::KillSession(done); });
  post([](auto done) { API::KillSession(done); });
  EXPECT_EQ(conflicts, 1);
  API::SessionId("s-2");
  post([](auto done) { API::KillSession(done); });
  EXPECT_EQ(conflicts, 2);
  EXPECT_EQ(expired, 1);
}

// Start-up tests, built on a local store document with one item. The status reply decides whether
// that store counts as fresh, and outcomes and progress are gathered in vectors so that a repeated
// callback would show.
class StartUp : public RestClient {
 protected:
  StartUp() {
    auto store = JsonObject::make();
    store->set("Store", ParseJson(R"([{"id":"pack-1","price":5}])"));
    catalogues->store = store;
  }
  // The data status with the local store's own hash, or with another one.
  void status(bool fresh) {
    // The hash covers only the array under "Store", made with the client's own function so that it
    // matches. "0000" stands for a store that has changed on the server.
    std::string hash = fresh ? *Util::SortAndGenerateHash(catalogues->store->at("Store")) : "0000";
    rest.answer("/Data/Status", R"({"error":false,"result":{"Store:1.0":")" + hash + R"("}})");
  }
  void start() {
    Job::Create(API::InitAsync([this](bool ok) { outcomes.push_back(ok); },
                               [this](float value) { progress.push_back(value); }));
  }
  // Keeps the POST paths in the order they arrived. The time-zone update is left out because it
  // follows a new session as a side effect and is not a start-up step.
  std::vector<std::string> posts() const {
    std::vector<std::string> out;
    for (const auto& call : rest.calls())
      if (call.method == "POST" && call.path != "/Player/UpdateTimezone") out.push_back(call.path);
    return out;
  }
  std::vector<bool> outcomes;
  std::vector<float> progress;
};

// With a matching hash and no registered player, the data status is the only POST. The skipped
// steps still report progress, so the values are the same as in a full start-up.
TEST_F(StartUp, AFreshStoreAndNoRegistrationNeedNeitherAFetchNorASession) {
  status(true);
  start();
  ASSERT_TRUE(until([&] { return !outcomes.empty(); }));
  EXPECT_EQ(progress, (std::vector<float>{0.5f, 0.5f, 1.0f}));
  EXPECT_EQ(outcomes, std::vector<bool>{true});
  EXPECT_EQ(posts(), std::vector<std::string>{"/Data/Status"});
  EXPECT_EQ(rest.calls("/Status/Version").size(), 1u);
}

// The order matters: status, then sync, then session. The catalogue is told to reload once, after
// a fetch that replaced the store.
TEST_F(StartUp, AStaleStoreIsFetchedWhereItsCatalogueReadsItThenTheSessionIsMade) {
  me->registered = true;
  status(false);
  rest.answer("/Data/Sync", R"({"error":false,"result":{"StoreItems":[{"id":"pack-2"}],"sts":1700000000}})");
  rest.answer("/Session/Create", R"({"error":false,"result":{"si":"s-9","sts":1700000000,"player":{"_id":"me"}}})");
  start();
  ASSERT_TRUE(until([&] { return !outcomes.empty(); }));
  EXPECT_EQ(progress, (std::vector<float>{0.5f, 0.5f, 1.0f}));
  EXPECT_EQ(outcomes, std::vector<bool>{true});
  EXPECT_EQ(posts(), (std::vector<std::string>{"/Data/Status", "/Data/Sync", "/Session/Create"}));
  // What is stored is the reply's result object, without the envelope that carries the error flag.
  EXPECT_EQ(testing::AppFolders::read(folders.data / "Quenbrook/jsons/Store"),
            R"({"StoreItems":[{"id":"pack-2"}],"sts":1700000000})");
  EXPECT_EQ(catalogues->reloads, std::vector<api::SyncedCatalogue>{api::SyncedCatalogue::Store});
  EXPECT_EQ(API::SessionId(), "s-9");
  ASSERT_TRUE(API::Player());
  EXPECT_TRUE(Util::IsInternetReachable());
}

TEST_F(StartUp, AStepKilledByItsTimeOutEndsStartUpWithFalse) {
  me->registered = true;
  status(false);
  rest.hold("/Data/Sync");
  start();
  ASSERT_TRUE(until([&] { return !rest.calls("/Data/Sync").empty(); }));
  // Engine time passes the step's time-out while the server still holds the reply. Progress stops
  // at the 0.5 reported before the fetch.
  engine.runFor(41.0);
  EXPECT_EQ(outcomes, std::vector<bool>{false});
  EXPECT_EQ(progress, std::vector<float>{0.5f});
  // The late reply is let through to show that it neither reports a second outcome nor goes on to
  // create a session.
  rest.releaseAll();
  runRealFor(0.2);
  EXPECT_EQ(outcomes, std::vector<bool>{false});
  EXPECT_EQ(posts(), (std::vector<std::string>{"/Data/Status", "/Data/Sync"}));
}

TEST_F(StartUp, AFailedDataStatusEndsStartUpWithFalseOnce) {
  rest.answer("/Data/Status", R"({"error":true,"msg":"down"})");
  start();
  ASSERT_TRUE(until([&] { return !outcomes.empty(); }));
  // Leaves time for a second outcome to show up. Progress stays empty because the first value is
  // reported only after a good data status.
  runRealFor(0.1);
  EXPECT_EQ(outcomes, std::vector<bool>{false});
  EXPECT_TRUE(progress.empty());
}

// The first item weighs most: an explicit false for "1" gives the reply's error even though "2"
// was bought, while a missing "1" or a false "2" gives partial success. With nothing asked for,
// only a backend error prevents success. An offer must also appear by its id, here "g0", under
// "offereditems". A reply without an error flag counts as one without an error.
TEST_F(RestClient, PurchaseRepliesGiveSuccessPartialSuccessOrTheReplysError) {
  struct Row {
    const char* name;
    int items;
    bool offer;
    const char* reply;
    const char* outcome;
  } rows[] = {
      {"all bought", 2, false, R"({"result":{"ig":{"success":{"1":true,"2":true}},"player":{}}})", "success"},
      {"second failed", 2, false, R"({"result":{"ig":{"success":{"1":true,"2":false}},"player":{}}})", "partial"},
      {"first failed", 2, false, R"({"msg":"no funds","result":{"ig":{"success":{"1":false,"2":true}},"player":{}}})",
       "error:no funds"},
      {"first missing", 2, false, R"({"result":{"ig":{"success":{"2":true}},"player":{}}})", "partial"},
      {"nothing asked", 0, false, R"({"result":{"ig":{},"player":{}}})", "success"},
      {"backend error", 2, false, R"({"error":true,"msg":"no funds"})", "error:no funds"},
      {"nothing asked, backend error", 0, false, R"({"error":true,"msg":"down"})", "error:down"},
      {"offer not among the offered", 1, true,
       R"({"msg":"sold out","result":{"ig":{"success":{"1":true}},"player":{},"offereditems":{"other":{}}}})",
       "error:sold out"},
      {"offer bought", 1, true,
       R"({"result":{"ig":{"success":{"1":true}},"player":{},"offereditems":{"g0":{"1":[]}}}})", "success"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    rest.answer("/Purchase/Make", row.reply);
    std::vector<api::PurchasableItem> items;
    for (int i = 0; i < row.items; ++i)
      items.push_back(item("g" + std::to_string(i), "gold", row.offer));
    std::optional<std::string> outcome;
    API::Purchase(
        items, [&](const auto&) { outcome = "success"; },
        [&](const std::optional<std::string>& text) { outcome = "error:" + text.value_or(""); },
        [&](const auto&) { outcome = "partial"; });
    ASSERT_TRUE(until([&] { return outcome.has_value(); }));
    EXPECT_EQ(*outcome, row.outcome);
  }
  // Left by the last row, whose offer was bought.
  EXPECT_TRUE(API::OfferBoughtItems());
}

// A registration under way makes a second call do nothing, not even answer, so "second" never
// appears. The time-out answers with false and an empty text; a missing text would have shown as
// "-".
TEST_F(RestClient, ATimedOutRegistrationAnswersOnceAndItsRetryIsSentAndAnswered) {
  rest.answer("/Player/Register", R"({"result":{"created":true,"si":"s-5","player":{"_id":"me"}}})");
  rest.hold("/Player/Register");
  std::vector<std::pair<bool, std::string>> answers;
  API::Register("ann", "Ann", [&](bool ok, const auto& text) { answers.emplace_back(ok, text.value_or("-")); });
  API::Register("ann", "Ann", [&](bool ok, const auto&) { answers.emplace_back(ok, "second"); });  // ignored
  ASSERT_TRUE(until([&] { return !rest.calls("/Player/Register").empty(); }));
  engine.runFor(61.0);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], std::make_pair(false, std::string()));

  // The time-out ended the registration: a retry is sent and answered.
  API::Register("ann", "Ann", [&](bool ok, const auto&) { answers.emplace_back(ok, "retry"); });
  ASSERT_TRUE(until([&] { return rest.calls("/Player/Register").size() == 2; }));
  // Both the timed-out request and the retry are held until now, so both replies are let go
  // together and only the retry's may be answered.
  rest.releaseAll();
  ASSERT_TRUE(until([&] { return answers.size() == 2; }));
  EXPECT_EQ(answers[1], std::make_pair(true, std::string("retry")));
  EXPECT_TRUE(API::IsSessionValid());
  runRealFor(0.1);  // the first one's late reply answers nobody
  EXPECT_EQ(answers.size(), 2u);
  EXPECT_EQ(rest.calls("/Player/Register").size(), 2u);
}

// Takes both ways to accept a request, through the API with the flag set beforehand and through
// the request itself. Each has to add the sender to the friends and write the cache file.
TEST_F(RestClient, AFriendAddedByAcceptingARequestIsStillThereAfterARestart) {
  std::function<void(std::function<void()>)> accepts[] = {
      [](std::function<void()> done) {
        auto request = std::make_shared<api::Request>(ParseJson(R"({"_id":"r1","sid":"zed","nm":"Zed"})").object());
        request->IsAccepted = true;
        API::RespondToFriendRequest(request, false, [done](bool, const auto&) { done(); });
      },
      [](std::function<void()> done) {
        // This request is a local object that is gone once the lambda returns, so the reply is
        // handled without it.
        api::Request request(ParseJson(R"({"_id":"r2","sid":"zed","nm":"Zed"})").object());
        request.RespondToFriendRequest(true, [done](bool) { done(); });
      },
  };
  for (auto& accept : accepts) {
    signIn();
    // Starts again from Amy alone, so that the second way cannot pass on the friend the first one
    // added. After the restart the count is 2: Amy and Zed.
    API::Friends(std::make_shared<api::FriendsCollection>(ParseJson(R"([{"id":"amy","name":"Amy"}])").array()));
    rest.answer("/Request/UpdateFriendRequest", R"({"error":false,"result":{"accepted":true}})");
    bool answered = false;
    accept([&] { answered = true; });
    ASSERT_TRUE(until([&] { return answered; }));
    ASSERT_TRUE(API::GetFriendById("zed"));

    API::Reset();  // what a restart keeps is the cache file
    std::shared_ptr<api::FriendsCollection> restored = API::Friends();
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->Count(), 2);
    ASSERT_TRUE(restored->GetFriendById("zed"));
    EXPECT_EQ(restored->GetFriendById("zed")->Name(), "Zed");
  }
}

// The reply's player is a new object for another id but updates the held one for the own id. Ids
// compare without regard to case: "Me" is the own player, and "ZED" is sent as "zed".
TEST_F(RestClient, ALookupOfAnotherPlayerNeverOverwritesTheOwnCachedDocument) {
  API::Player(std::make_shared<api::Player>(ParseJson(R"({"_id":"me","nm":"Ann"})").object()));
  std::shared_ptr<api::Player> own = API::Player();
  signIn();
  auto lookUp = [&](const std::string& id, const char* reply) {
    rest.answer("/Player/GetPlayer", reply);
    std::shared_ptr<api::Player> found;
    bool answered = false;
    API::GetPlayerById(id, [&](std::shared_ptr<api::Player> player) {
      found = std::move(player);
      answered = true;
    });
    // EXPECT is used because the lambda returns a value, and a fatal ASSERT works only in a
    // function returning void.
    EXPECT_TRUE(until([&] { return answered; }));
    return found;
  };

  std::shared_ptr<api::Player> other = lookUp("ZED", R"({"result":{"player":{"_id":"zed","nm":"Zed"}}})");
  ASSERT_TRUE(other);
  EXPECT_EQ(other->PlayerName(), "Zed");
  EXPECT_NE(other, own);
  EXPECT_EQ(own->PlayerName(), "Ann");
  EXPECT_EQ(rest.calls("/Player/GetPlayer").back().payload->at("_id").asString(), "zed");

  std::shared_ptr<api::Player> self = lookUp("Me", R"({"result":{"player":{"_id":"me","nm":"Ann B"}}})");
  EXPECT_EQ(self, own);
  EXPECT_EQ(own->PlayerName(), "Ann B");
}

// Four replies, of which only the last confirms the block. A failed status, an error flag and a
// body that is an array instead of an object each report false, and the callback still runs.
TEST_F(RestClient, ABlockIsReportedOnlyWhenTheBackendConfirmsIt) {
  signIn();
  struct Row {
    int status;
    const char* body;
    bool blocked;
  } rows[] = {{500, "oops", false}, {200, R"({"error":true,"msg":"no"})", false}, {200, "[]", false}, {200, kOk, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.body);
    rest.answer("/Chat/Block", row.body, row.status);
    std::optional<bool> blocked;
    API::ChatBlockPlayerId("zed", [&](bool ok) { blocked = ok; });
    ASSERT_TRUE(until([&] { return blocked.has_value(); }));
    EXPECT_EQ(*blocked, row.blocked);
  }
}

// The callbacks run before the calls return, so no frames are needed in between. An optional that
// was never set does not equal false, so these checks also show that each callback ran.
TEST_F(RestClient, WithoutASessionACheckedCallAnswersAtOnceAndSendsNothing) {
  std::optional<bool> verified, blocked;
  API::VerifySession([&](bool ok) { verified = ok; });
  EXPECT_EQ(API::ChatBlockPlayerId("zed", [&](bool ok) { blocked = ok; }), nullptr);
  EXPECT_EQ(verified, false);
  EXPECT_EQ(blocked, false);
  // Gives a request sent by mistake time to reach the server.
  runRealFor(0.1);
  EXPECT_TRUE(rest.calls().empty());
}


// The reply has no error, but "nf" marks the player as unknown. The caller gets neither id nor
// player although one was held before, the event is raised once, and the blocked list is still
// taken from the same reply.
TEST_F(RestClient, ASessionReplyForAnUnknownPlayerLogsOutAndPingsTheServer) {
  me->registered = true;
  API::Player(std::make_shared<api::Player>(ParseJson(R"({"_id":"me"})").object()));
  rest.answer("/Session/Create", R"({"error":false,"result":{"nf":true,"blocked":["x"]}})");
  int notFound = 0;
  API::OnPlayerNotFound().add([&] { ++notFound; });
  // The outer optional tells whether the callback ran; the inner one is the session id, which is
  // missing here.
  std::optional<std::pair<std::optional<std::string>, bool>> answer;
  ASSERT_TRUE(API::StartSession([&](const auto& id, auto player) { answer.emplace(id, player != nullptr); }));
  EXPECT_EQ(API::StartSession(), nullptr) << "one creation at a time";
  ASSERT_TRUE(until([&] { return answer && !rest.calls("/Status/Ping").empty(); }));
  EXPECT_EQ(answer->first, std::nullopt);
  EXPECT_FALSE(answer->second);
  EXPECT_EQ(notFound, 1);
  EXPECT_EQ(API::BlockedIdList(), std::vector<std::string>{"x"});
  EXPECT_FALSE(API::SessionCreateCallBeingExecuted());
  EXPECT_EQ(rest.calls("/Session/Create").size(), 1u);
}

// Messages "_id" + type, fetched as the server lists them.
api::InboxManager::Items inbox(const std::string& json) {
  // The text must be a JSON array: a null array gives an empty optional, which must not be
  // dereferenced.
  return *api::InboxManager::GetInboxListFromJsonArray(ParseJson(json).array());
}

// The fetched list decides what is held and in what order, while read marks set locally survive a
// merge. The event is raised for new messages or a changed count, not for a repeat of the same
// list.
TEST_F(RestClient, AnInboxMergeFollowsTheServerKeepsLocalFlagsAndDeletesSilentMessages) {
  signIn();
  API::Friends(std::make_shared<api::FriendsCollection>(ParseJson(R"([{"id":"pal","name":"Pal"}])").array()));
  api::InboxManager manager;
  int raised = 0;
  manager.OnNewMessages.add([&](const auto&) { ++raised; });
  auto ids = [&] {
    std::string out;
    for (const auto& item : manager.Messages()) out += item->Id().value_or("?") + " ";
    return out;
  };

  manager.UpdateMessages(inbox(R"([{"_id":"a","tp":"offer"}])"));
  manager.SetMessageRead("a");
  // Of the five fetched, "f1" is left out because its sender is already a friend, and "s1" because
  // it is silent. "a" keeps its read mark, so "b" and "f2" make the two unread.
  manager.UpdateMessages(inbox(R"([{"_id":"a","tp":"offer"},{"_id":"b","tp":"store"},)"
                               R"({"_id":"f1","tp":"friend","data":{"sid":"pal"}},)"
                               R"({"_id":"f2","tp":"friend","data":{"sid":"zed"}},{"_id":"s1","tp":"silent"}])"));
  EXPECT_EQ(ids(), "a b f2 ");
  EXPECT_TRUE(manager.GetMessageById("a")->IsRead());
  EXPECT_EQ(manager.UnreadMessagesCount(), 2);
  EXPECT_EQ(raised, 2);

  std::vector<api::InboxManager::Items::value_type> kept = manager.Messages();
  // "f2" comes without its data this time, but the ids and the count are the same, so the earlier
  // objects stay.
  manager.UpdateMessages(inbox(R"([{"_id":"a","tp":"offer"},{"_id":"b","tp":"store"},{"_id":"f2","tp":"friend"}])"));
  EXPECT_EQ(raised, 2) << "nothing new and the same count: the held list stays";
  EXPECT_EQ(manager.Messages(), kept);

  // Nothing is new here, but the count falls from three to one, and that alone raises the event.
  manager.UpdateMessages(inbox(R"([{"_id":"b","tp":"store"}])"));
  EXPECT_EQ(ids(), "b ");
  EXPECT_EQ(raised, 3);

  // The silent message is deleted on the server by a call that the merge starts itself, so the
  // test has to wait for it.
  ASSERT_TRUE(until([&] { return !rest.calls("/Inbox/Update").empty(); }));
  EXPECT_EQ(rest.calls("/Inbox/Update")[0].payloadText, R"({"_id":"me","si":"s-1","dlt":["s1"],"rd":[]})");
}

}  // namespace
}  // namespace vintor
