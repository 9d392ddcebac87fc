// The facade's own state and guards: answers before Init and offline, the code-to-text
// table, the server clock, the version, registration states, the blocked list.
#include "backend/clients/models/QBProtoPlayerGame.h"
#include "engine/Clock.h"
#include "framework/api/GameCatalogues.h"
#include "framework/api/LocalPlayer.h"
#include "platform/events/GameActionManager.h"
#include "platform/facade/FacadeEnvironments.h"
#include "platform/session/SessionCheckValidation.h"
#include "platform/tests/PlatformFixture.h"
#include "base/texts/MessageTexts.h"

namespace quenbrook::core::testing {
namespace {

using models::QBProfileIdentity;
using models::QBProfileType;

// Runs each test on the facade that PlatformTest provides. The helpers flatten a reply into one
// string, so a single comparison covers both its code and its text.
class Facade : public PlatformTest {
 protected:
  // An answer as (code, text).
  template <class T>
  static std::string Said(const QBAPIResponse<T>& reply) {
    return std::to_string(reply.Status()) + " " + reply.StatusMessage();
  }
  template <class T>
  static Done<T> Into(std::optional<std::string>& said) {
    // Writes into the caller's variable by reference, so said must outlive the call. An empty
    // optional means that no answer has come yet, which no text can be mistaken for.
    return [&said](QBAPIResponse<T> reply) { said = Said(reply); };
  }

  static QBPlayerProfilePtr Profile(bool withPhone) {
    auto profile = models::QBPlayerProfile::GetPlayerProfile("p-1", "zed", "Zed", models::Gender::Male);
    if (withPhone) {
      auto phone = std::make_shared<QBProfileIdentity>();
      phone->SetType(QBProfileType::PHONE);
      phone->SetProfileId("+15550100");
      profile->AddProfileIdentity(phone);
    }
    return profile;
  }
};

TEST_F(Facade, BeforeInitEveryOperationAnswersOnceWithTheGenericText) {
  // The expected form is the one Said builds: the code, a space, then the text.
  const std::string generic = "2 " + ErrorMessages::GENERIC_ERROR_MESSAGE();
  QBJollivoSDK& sdk = facade->SDK();
  EXPECT_FALSE(QBSDKManager::IsInitialized());
  EXPECT_EQ(QBSDKManager::GameService(), nullptr);

  std::optional<std::string> connect, player, record, registered, data, validate, blocked;
  facade->Connect(false, Into<QBPlayerProfilePtr>(connect));
  sdk.GetPlayer("p-1", Into<QBPlayerProfilePtr>(player));
  sdk.GetPlayerGame("p-1", "platform", Into<QBPlayerGamePtr>(record), nullptr);
  sdk.RegisterPlayerGame("p-1", "platform", Into<QBPlayerGamePtr>(registered), nullptr);
  sdk.GetClientManagedData("platform", "p-1", Into<std::string>(data));
  sdk.SessionValidate("p-1", Into<bool>(validate));
  sdk.GetBlockedList("platform", "p-1", 10, 1, Into<QBUserList>(blocked));
  // The strings are compared right after the calls, so each operation has to answer before it
  // returns. One that stayed silent would leave an empty optional, which is not equal to the text.
  for (const auto& said : {connect, player, record, registered, data, validate, blocked}) EXPECT_EQ(said, generic);

  std::optional<bool> synced;
  facade->SyncPlatformConfigs(nullptr, [&](bool ok) { synced = ok; });
  EXPECT_EQ(synced, false);

  // A session creation tells the session manager too, before its caller, with no token.
  Steps heard;
  // The event and the caller write into one list, so the comparison checks their order as well.
  // The token is appended directly to the text, so a token that is not empty would break the
  // equality.
  auto id = GameActionManager::SDKActions::OnSessionResponse.add(
      [&](const QBProfileResponse& r, const std::string& token, bool) { heard.push_back("event " + Said(r) + token); });
  sdk.SessionCreate("p-1", [&](QBProfileResponse r, std::string token) { heard.push_back("caller " + Said(r) + token); },
                    false);
  EXPECT_EQ(heard, (Steps{"event " + generic, "caller " + generic}));

  // Offline the same creation answers code 5 with the no-internet text.
  heard.clear();
  // The facade is still without Init, yet the code changes from 2 to 5, so being offline takes
  // precedence over not being initialized.
  engine::Application::setInternetReachability(engine::Reachability::NotReachable);
  sdk.SessionCreate("p-1", [&](QBProfileResponse r, std::string token) { heard.push_back("caller " + Said(r) + token); },
                    false);
  const std::string offline = "5 " + ErrorMessages::NO_INTERNET();
  EXPECT_EQ(heard, (Steps{"event " + offline, "caller " + offline}));
  // The handler refers to heard, a local of this test, while the event is static, so it has to
  // come off before the test returns.
  GameActionManager::SDKActions::OnSessionResponse.remove(id);
  // None of the calls above may have reached the player backend.
  EXPECT_TRUE(PlayerCalls().empty());
}

TEST_F(Facade, EachResultCodeShowsItsText) {
  const QBSDK& sdk = facade->SDK();
  // The texts are compared character by character, so a change of wording, spacing or line breaks
  // in the facade has to be made here too.
  struct Row {
    int code;
    std::string text;
  } rows[] = {
      {0, ""},
      {4, "This player could not be found in our database. Do you want to create a new account?"},
      {5, ErrorMessages::GENERIC_ERROR_MESSAGE()},  // reachable: the server is what failed
      {10206, "Your account has been banned.\nPlease contact support"},
      {10601, "Your account has been banned.\nPlease contact support"},
      {10208, ErrorMessages::SESSION_CONFLICT},
      {10604, ErrorMessages::SESSION_CONFLICT},
      {10703, "Your account has been used on another device.\nDo you want to switch to this device?"},
      {10209, "Some problem has occurred.Please contact support"},
      {10602, "Your account been banned.\nPlease contact support"},
      {10603, "Your account has been given a cooldown.Please try again later"},
      {2, "Some problem has occurred. Please try again later."},
      {11001, ErrorMessages::GENERIC_ERROR_MESSAGE()},
      {10702, ErrorMessages::GENERIC_ERROR_MESSAGE()},
  };
  // Codes such as 11001 and 10702 have no text of their own and fall back to the generic one.
  for (const Row& row : rows) EXPECT_EQ(sdk.GetErrorMessage(row.code), row.text) << row.code;
  engine::Application::setInternetReachability(engine::Reachability::NotReachable);
  // The network is looked at when the text is asked for, so the same code 5 now reads differently.
  EXPECT_EQ(sdk.GetErrorMessage(5), ErrorMessages::NO_INTERNET());
}

TEST_F(Facade, TheServerClockRunsOnFromTheLastServerTime) {
  // Until a server time has come in, the timestamp is 0 and the date is MinDate. Zero and negative
  // times are ignored and do not start the clock.
  EXPECT_EQ(QBSDKManager::ServerTimestamp(), 0);
  EXPECT_EQ(QBSDKManager::ServerTime(), QBServerClock::MinDate());
  QBSDKManager::UpdateServerTime(0);
  QBSDKManager::UpdateServerTime(-5);
  EXPECT_EQ(QBSDKManager::ServerTimestamp(), 0);

  const int64_t t = 1'800'000'000;
  QBSDKManager::UpdateServerTime(t);
  // 90'500 ms are 90.5 seconds, and the half second counts up: the clock reads t + 91, not t + 90.
  engine.manualClock()->advanceMillis(90'500);
  EXPECT_EQ(QBSDKManager::ServerTimestamp(), t + 91);
  QBServerClock::Date server = QBSDKManager::ServerTime();
  EXPECT_EQ(server, QBServerClock::Date(std::chrono::seconds(t + 91)));
  auto localNow = QBServerClock::Date(std::chrono::milliseconds(engine::utcMillis()));
  // The difference is local time minus server time, so it is positive when the device is ahead of
  // the server.
  EXPECT_EQ(QBSDKManager::ServerTimeDiff(), localNow - server);
  EXPECT_EQ(QBSDKManager::LocalServerTime(), server);
  // A bad time does not reset a clock that is already running.
  QBSDKManager::UpdateServerTime(-1);
  EXPECT_EQ(QBSDKManager::ServerTimestamp(), t + 91);
}

TEST_F(Facade, TheCurrentVersionIsTheFirstTwoPartsReadOnce) {
  engine::ApplicationSettings settings;
  settings.dataPath = root / "data";
  settings.version = "1.34.2";
  engine::Application::configure(settings);
  // "1.34.2" loses its third part and becomes the number 1.34, compared with a float's tolerance.
  EXPECT_FLOAT_EQ(QBSDKManager::CURRENT_VERSION(), 1.34f);
  settings.version = "2.5";
  engine::Application::configure(settings);
  EXPECT_EQ(QBSDKManager::APP_VERSION_NUMBER(), "2.5");
  // The first read fixes this number, so the settings have to be in place before anyone asks for
  // it. APP_VERSION_NUMBER follows the new settings instead.
  EXPECT_FLOAT_EQ(QBSDKManager::CURRENT_VERSION(), 1.34f);
}

TEST_F(Facade, TheStatusPingAsksTheBackendOnlineAndOfflineAnswersNoInternetWithoutSending) {
  std::optional<std::string> ping;
  auto record = [&](bool ok, std::string message) { ping = (ok ? "ok:" : "no:") + message; };
  QBSDKManager::CheckServerStatus(record);
  EXPECT_FALSE(ping);  // the backend's answer comes later, on the main thread
  ASSERT_TRUE(RunUntil([&] { return ping.has_value(); }));
  EXPECT_EQ(ping, "ok:");
  EXPECT_EQ(api.config->StatusCalls(), 1);
  EXPECT_FALSE(QBSDKManager::IsInitialized());  // the ping builds no wrappers

  // Cleared before each round, so that an old answer cannot pass for a new one.
  ping.reset();
  engine::Application::setInternetReachability(engine::Reachability::NotReachable);
  QBSDKManager::CheckServerStatus(record);
  EXPECT_EQ(ping, "no:" + ErrorMessages::NO_INTERNET());  // at once, and nothing sent
  // Leaves time for a request to arrive if one had been sent after all; the count stays at the 1
  // from the first ping.
  RunFor(1);
  EXPECT_EQ(api.config->StatusCalls(), 1);

  ping.reset();
  engine::Application::setInternetReachability(engine::Reachability::ViaLocalNetwork);
  // The network counts as reachable again but nothing is listening, so this failure comes from the
  // attempt itself. It arrives later, unlike the offline answer, which is given inside the call.
  server.stop();
  QBSDKManager::CheckServerStatus(record);
  ASSERT_TRUE(RunUntil([&] { return ping.has_value(); }));
  // rfind from position 0 can match only at the very start, so this tests the prefix and leaves
  // the detail after it open.
  EXPECT_EQ(ping->rfind("no:backend unreachable: ", 0), 0u) << *ping;
}

TEST_F(Facade, TheChatOperationsOfTheSdkAreNotImplementedAndSaySo) {
  // The names are part of the check: each has to appear in the thrown text, directly followed by "
  // is not implemented".
  const std::vector<std::pair<std::string, std::function<void()>>> operations = {
      {"Login", [&] { facade->Login("p-2"); }},
      {"Disconnect", [&] { facade->Disconnect(); }},
      {"GoOnline", [&] { facade->GoOnline(true); }},
      {"SendPrivateMessage", [&] { facade->SendPrivateMessage("p-1", "p-2", "hi"); }},
      {"SendGroupMessage", [&] { facade->SendGroupMessage("room", "hi"); }},
      {"UpdateOnlineState", [&] { facade->UpdateOnlineState(models::OnlineStatus::Online); }},
      {"UpdateStatus", [&] { facade->UpdateStatus("away"); }},
  };
  for (const auto& [name, call] : operations) {
    try {
      call();
      // Records the failure and lets the loop go on, so the remaining operations are still tried.
      ADD_FAILURE() << name << " did not refuse";
    } catch (const std::logic_error& refused) {
      EXPECT_NE(std::string(refused.what()).find(name + " is not implemented"), std::string::npos) << refused.what();
    }
  }
  facade->ProcessEvents();  // nothing to do, and no refusal
}

TEST_F(Facade, ARepeatedInitReleasesTheWrappersItReplacedOnceTheirCallsAreOver) {
  // Three rounds make three sets of wrappers. The second and third each retire the set before
  // them, so 2 are waiting and the newest is in use.
  for (int i = 0; i < 3; ++i) facade->Init([](QBProfileResponse) {}, nullptr);
  EXPECT_EQ(facade->SDK().RetiredCount(), 2u);
  // Retired wrappers are kept while a call of theirs may still be running, so the test waits for
  // the call timeout, turned from milliseconds into seconds, and 2 more.
  RunFor(QBConstants::RPC_TIMEOUT / 1000.0 + 2);
  EXPECT_EQ(facade->SDK().RetiredCount(), 0u);
  EXPECT_TRUE(QBSDKManager::IsInitialized());
}

TEST_F(Facade, TheBareValidationAnswersBeforeItReturns) {

  std::optional<std::string> bare, withoutProfile;
  facade->ValidateSession(Into<bool>(bare));
  // The text after the code is empty, hence the trailing space. This overload succeeds with no
  // profile present, while the one that takes a player id refuses.
  EXPECT_EQ(bare, "0 ");
  facade->ValidateSession("p-1", Into<bool>(withoutProfile));
  EXPECT_EQ(withoutProfile, "2 Invalid session");
}

TEST_F(Facade, APhoneNumberMakesAPhoneUserAndNoPhoneARegisteredGuest) {
  EXPECT_TRUE(QBSDKManager::IsFreshInstall());
  // With no profile at all the player is neither a guest nor a phone user; being a guest takes a
  // profile without a phone.
  EXPECT_FALSE(QBSDKManager::IsGuestUser());  // not registered, no profile

  facade->SDK().CurrPlayerProfile = Profile(true);
  EXPECT_FALSE(QBSDKManager::IsGuestUser());
  EXPECT_TRUE(QBSDKManager::IsRegisteredPhoneUser());
  EXPECT_EQ(QBSDKManager::CurrPhoneNumber(), "+15550100");
  EXPECT_FALSE(PlayerProfile::IsGuestUser());
  EXPECT_EQ(PlayerProfile::PhoneNumber(), "+15550100");

  // Replacing the profile is enough to turn every answer round, so these states are read from the
  // current profile and not remembered from the last one.
  facade->SDK().CurrPlayerProfile = Profile(false);
  EXPECT_TRUE(QBSDKManager::IsGuestUser());
  EXPECT_FALSE(QBSDKManager::IsRegisteredPhoneUser());
  // No phone gives an empty optional, not an empty string.
  EXPECT_EQ(QBSDKManager::CurrPhoneNumber(), std::nullopt);
  EXPECT_FALSE(QBSDKManager::IsFreshInstall());
  ASSERT_TRUE(QBSDKManager::CurrPlayerFriend());
  EXPECT_EQ(QBSDKManager::CurrPlayerFriend()->playerId(), "p-1");
  // Each call builds a new object, so friends have to be compared by playerId and not by pointer.
  EXPECT_NE(QBSDKManager::CurrPlayerFriend(), QBSDKManager::CurrPlayerFriend());
}

TEST_F(Facade, TheRecordsAvatarAddressBecomesTheProfilesPicture) {
  facade->SDK().CurrPlayerProfile = Profile(false);
  auto message = std::make_shared<api::PlayerGame>();
  message->set_gameid("platform");
  facade->SDK().CurrPlayerGame = std::make_shared<models::QBProtoPlayerGame>(message);
  EXPECT_EQ(QBSDKManager::CurrentPlayer()->picUrl(), "");
  EXPECT_FALSE(QBSDKManager::IsExistingPlayer());  // no avatar parts

  // The message owns the resource, and avatar only points into it, so the address set through it
  // further down lands in the same message.
  api::Resource* avatar = message->add_resources();
  avatar->set_name("avatar");
  // A new record is wrapped around the message after each change, so each check reads the message
  // as it stands at that point.
  facade->SDK().CurrPlayerGame = std::make_shared<models::QBProtoPlayerGame>(message);
  EXPECT_EQ(QBSDKManager::CurrentPlayer()->picUrl(), "");  // an empty address changes nothing
  avatar->set_url("https://localhost/resources/p-1/platform/avatar?v=2");
  facade->SDK().CurrPlayerGame = std::make_shared<models::QBProtoPlayerGame>(message);
  // The address is taken over whole, query part included.
  EXPECT_EQ(QBSDKManager::CurrentPlayer()->picUrl(), "https://localhost/resources/p-1/platform/avatar?v=2");
  EXPECT_EQ(PlayerProfile::AvatarUrl(), "https://localhost/resources/p-1/platform/avatar?v=2");
}

TEST_F(Facade, TheBlockedListHoldsEachPlayerOnce) {
  // Asked before anyone has been added, and the answer is simply no.
  EXPECT_FALSE(facade->IsUserBlocked("p-2"));
  auto user = models::QBUser::GetUser("p-2", "Bo", "", 0, models::OnlineStatus::Offline);
  facade->AddToBlockList(user);
  // The id alone decides: a second entry for p-2 under another name does not make the list longer.
  facade->AddToBlockList(models::QBUser::GetUser("p-2", "Bo again", "", 0, models::OnlineStatus::Offline));
  ASSERT_TRUE(facade->BlockedList);
  EXPECT_EQ(facade->BlockedList->size(), 1u);
  // Removing an id that is not on the list changes nothing.
  facade->RemoveFromBlockList("p-3");
  EXPECT_EQ(facade->BlockedList->size(), 1u);
  facade->RemoveFromBlockList("p-2");
  EXPECT_FALSE(facade->IsUserBlocked("p-2"));
}

TEST_F(Facade, TheRestGuardLetsOnlyARegisteredPlayerWithASessionThrough) {
  // The session is marked valid from the start, so the first refusal can only come from the
  // missing registration.
  facade->Sessions().SetIsSessionValid(true);
  std::optional<std::pair<bool, int>> defaults;
  auto callback = std::function<void(bool, int)>([&](bool a, int b) { defaults.emplace(a, b); });
  EXPECT_FALSE(SessionCheckValidation::CheckSession(callback, false, 7));
  // On refusal the guard itself calls the callback with the defaults it was given, here false and
  // 7, and returns false. When it lets the player through it leaves the callback alone, so
  // answering is then up to the caller.
  EXPECT_EQ(defaults, (std::pair<bool, int>(false, 7)));
  StoreSignedIn("p-1");
  defaults.reset();
  EXPECT_TRUE(SessionCheckValidation::CheckSession(callback, false, 7));
  EXPECT_FALSE(defaults);
}

TEST_F(Facade, ThereIsOneFacadeAtATime) {
  EXPECT_EQ(&QBSDKManager::Instance(), facade);
  // The constructor throws, so no second facade ever comes into being, and Instance goes on giving
  // the first.
  EXPECT_THROW(QBSDKManager::Made second, std::logic_error);
  EXPECT_EQ(&QBSDKManager::Instance(), facade) << "the refused second takes nothing away";
  // Ends the fixture's facade early. The facade pointer keeps its old value, so it must not be
  // dereferenced after this.
  made.reset();
  EXPECT_FALSE(QBSDKManager::HasInstance());
  EXPECT_THROW(QBSDKManager::Instance(), std::logic_error);
  // The static clock still answers without a facade and reads 0, whereas Instance throws.
  EXPECT_EQ(QBSDKManager::ServerTimestamp(), 0);
}

// What the models, the local profile and the in-house API read of the app is installed beside
// the facade by its maker (the wiring step, or ShellFacade here), never by the facade itself.
TEST_F(Facade, ItsEnvironmentsAreMadeBesideItAndGoWithTheirMaker) {
  // Looks the three hooks up afresh on each call, so the same lambda serves before, during and
  // after an installation.
  auto installed = [] {
    return std::vector<bool>{static_cast<bool>(models::modelEnvironment().LocalPlayerId),
                             static_cast<bool>(playerProfileEnvironment().CurrentPlayer),
                             vintor::api::LocalPlayer::Installed() != nullptr};
  };
  // Parentheses matter here: they mean three copies of the value, where braces would list the
  // elements.
  const std::vector<bool> all(3, true), none(3, false);
  EXPECT_EQ(installed(), all) << "the fixture's facade comes with them";
  made.reset();
  facade = nullptr;
  EXPECT_EQ(installed(), none) << "they go with their maker";
  // The same parts are used in both blocks, so the only difference between them is who is built: a
  // facade in the first, the environments in the second.
  const QBSDKManager::Parts parts = ShellFacadeParts();
  {
    QBSDKManager::Made alone(parts);
    EXPECT_EQ(installed(), none) << "a facade alone installs none";
    // Compared with these parts only, since the check is that the facade did not install its own
    // catalogues; what else may be in place is left open.
    EXPECT_NE(vintor::api::GameCatalogues::Installed(), parts.catalogues);
    EXPECT_NE(&HostedGames::Instance(), parts.games.get());
  }
  {
    // No facade is alive in this block, so the environments need nothing but the parts, and their
    // destructor takes out what their constructor put in.
    FacadeEnvironments environments(parts);
    EXPECT_EQ(installed(), all);
    EXPECT_EQ(vintor::api::GameCatalogues::Installed(), parts.catalogues);
    EXPECT_EQ(&HostedGames::Instance(), parts.games.get());
  }
  EXPECT_EQ(installed(), none);
  EXPECT_NE(vintor::api::GameCatalogues::Installed(), parts.catalogues);
}

}  // namespace
}  // namespace quenbrook::core::testing
