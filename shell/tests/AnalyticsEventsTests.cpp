// The analytics event configuration, its fan-out to the providers, and the event tracker's
// sessions, first-time steps, rounds and cohorts, heard through recording SDK clients.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/util/QBConstants.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "framework/LocalStorage.h"
#include "framework/UtilJson.h"
#include "sdk/analytics/RecordingAnalyticsService.h"
#include "sdk/attribution/RecordingAttribution.h"
#include "shell/analytics/AdjustManager.h"
#include "shell/analytics/AnalyticsConfigModel.h"
#include "shell/analytics/AnalyticsEventManager.h"
#include "platform/analytics/AnalyticsParameterTracking.h"
#include "shell/analytics/AnalyticsSDKs.h"
#include "shell/analytics/AnalyticsSettings.h"
#include "shell/analytics/EventParameterMapping.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "shell/analytics/GameAnalyticsManager.h"
#include "shell/tests/ShellTest.h"
#include "platform/social/PushnotificationManager.h"

namespace quenbrook {
namespace {

using analytics::GameAnalyticsEventListener;
using analytics::GameAnalyticsManager;
using vintor::JsonObjectPtr;
using vintor::JsonValue;
using vintor::analytics::AnalyticsEventManager;
using vintor::analytics::AnalyticsSDKs;
using vintor::analytics::AnalyticsSettingsManager;
using vintor::analytics::editor::AnalyticsConfigModel;
using T = GameAnalyticsEventTracker;

constexpr std::int64_t kStart = 1'704'067'200;  // 2024-01-01T00:00:00Z
const std::string kPlatform = QBConstants::PlatformAppName;

JsonObjectPtr Params(const std::string& json) { return vintor::Util::DeSerializeJSON(json); }
// The records come back as one text per call in recorded order, such as event("aged", {age: 1}),
// so an assertion can compare name, parameters and order in one go.
std::vector<std::string> Calls(const sdk::recording::Recorder& sdk) {
  std::vector<std::string> calls;
  for (const auto& record : sdk.recorded()) calls.push_back(sdk::recording::toText(record));
  return calls;
}
// A null map reads "none" while an empty one reads "{}", so the two cannot pass for each other in
// an expectation.
std::string Text(const JsonObjectPtr& map) { return map ? vintor::Util::SerializeToString(map) : "none"; }

// The empty override keeps push tag sends out of these tests, whichever counter change asks for
// one.
struct CountedPushTags : PushnotificationManager {
  void SendPushTags() override {}
};

// An analytics SDK whose events fail.
struct FailingService : sdk::analytics::AnalyticsService {
  void setAutomaticSessionEvents(bool) override {}
  sdk::analytics::InitAnswer init(const std::string&) override { return {}; }
  bool isInitialized() const override { return true; }
  void setUserProperties(const sdk::analytics::Properties&) override {}
  // The thrown text is what the fan-out test looks for in the log, so the two have to change
  // together.
  void event(const std::string&, const sdk::analytics::Properties&) override { throw std::runtime_error("offline"); }
  void startSession() override {}
  void endSession() override {}
  void setUserId(const std::string&) override {}
};

class AnalyticsEvents : public testing::ShellTest {
 protected:
  // The members are built before this body runs, so the addresses and the shared SDK clients
  // handed out here are already valid. Each of the two active providers has a recorder behind it:
  // amplitude for Amplitude, attribution for Singular.
  AnalyticsEvents() {
    PushnotificationManager::SetInstance(&push);
    AnalyticsParameterTracking::SetInstance(&tracking);
    Install(amplitude);
    Ship("analytics", R"({"analytics":[{"prov":"Amplitude","isact":true},{"prov":"Singular","isact":true}]})");
    SetNow(kStart);
  }
  // The process-wide pointers have to be set to null here, because push and tracking are destroyed
  // right after this body and the next test would otherwise start with dangling ones.
  ~AnalyticsEvents() override {
    Forget();
    AnalyticsSDKs::Install({});
    AnalyticsParameterTracking::SetInstance(nullptr);
    PushnotificationManager::SetInstance(nullptr);
  }
  // Swaps the analytics service but keeps the recording attribution client, so Singular's calls
  // can still be read when a test puts another service in Amplitude's place. Forget runs first, so
  // the managers do not carry state over from the previous client.
  void Install(std::shared_ptr<sdk::analytics::AnalyticsService> service) {
    Forget();
    AnalyticsSDKs::Install({.amplitude = std::move(service), .attribution = attribution});
  }
  // These objects outlive a test, so whatever one test registered would show up in the next. The
  // saved counters are not touched here, and ViaScreen goes back to a fixed "home" because it is a
  // plain static value.
  static void Forget() {
    GameAnalyticsManager::Reset();
    T::Instance().Reset();
    AnalyticsSettingsManager::Instance()->Clear();
    AnalyticsEventManager::Reset();
    EventParameterMapping::ViaScreen = "home";
  }
  // The manual clock counts milliseconds while the tests and the saved dates count seconds, hence
  // the factor of 1000.
  void SetNow(std::int64_t unixSeconds) { engine.manualClock()->setUtcMillis(unixSeconds * 1000); }
  void Later(std::int64_t seconds) { SetNow(engine.manualClock()->utcMillis() / 1000 + seconds); }
  // A new run of the app on the same data folder.
  void Relaunch() {
    // Drops what the tracker, the listener and the opened stores hold in memory but leaves the
    // saved files, which is how the next start can tell that it is not the first. The recorders
    // keep their calls too, so a test has to take a mark to see the new run alone.
    T::Instance().Reset();
    GameAnalyticsEventListener::Instance().Reset();
    vintor::LocalStorage::Configure({});
  }
  void ShipEvents(const std::string& product, const std::string& text) { folders.writeResource(product + "/Events", text); }

  // What Amplitude was sent: events and user properties, in order.
  std::vector<std::string> Sent() const {
    std::vector<std::string> calls;
    const auto all = Calls(*amplitude);
    // The mark counts raw records, so the slice has to come before the filter; applied to the
    // filtered list it would skip too much. Calls of other kinds are left out, and the "Session()"
    // ending catches both startSession() and endSession().
    for (const auto& call : std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(amplitudeMark), all.end()))
      if (call.starts_with("event(") || call.starts_with("setUserProperties(") || call.ends_with("Session()"))
        calls.push_back(call);
    return calls;
  }
  // The names of the events Amplitude was sent since the mark.
  std::vector<std::string> Names(std::size_t from = 0) const {
    std::vector<std::string> names;
    // The prefix event(" is 7 characters long, so the name starts at index 7 and runs to the next
    // quote: in event("one") that quote is at 10, and 10 - 7 gives the 3 characters of "one".
    for (const auto& call : Sent())
      if (call.starts_with("event(\"")) names.push_back(call.substr(7, call.find('"', 7) - 7));
    // The index is clamped to the size, so a mark beyond the end gives an empty list and not an
    // invalid iterator. It counts names since the last Clear, so a mark taken before a Clear no
    // longer fits after it.
    return {names.begin() + static_cast<std::ptrdiff_t>(std::min(from, names.size())), names.end()};
  }
  std::vector<std::string> SingularEvents() const {
    std::vector<std::string> calls;
    const auto all = Calls(*attribution);
    // Revenue calls do not start with "event(" and drop out here, so a test that expects one has
    // to read the raw attribution records.
    for (const auto& call : std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(attributionMark), all.end()))
      if (call.starts_with("event(")) calls.push_back(call);
    return calls;
  }
  // Later asks see only what is sent from now on.
  void Clear() {
    // Nothing is erased from the recorders; the marks move to the current end of the raw lists,
    // and Sent and SingularEvents start from there.
    amplitudeMark = Calls(*amplitude).size();
    attributionMark = Calls(*attribution).size();
  }
  std::size_t Logged(const std::string& part) const {
    std::size_t n = 0;
    // The comparison adds 0 or 1, so a line that holds the part twice still counts once.
    for (const auto& [level, text] : log.lines()) n += text.find(part) != std::string::npos;
    return n;
  }
  void StartPlatform() {
    T::Instance().StartTracking(kPlatform, QBConstants::AppCode, &EventParameterMapping::GetParameterValue);
  }

  std::size_t amplitudeMark = 0, attributionMark = 0;
  CountedPushTags push;
  AnalyticsParameterTracking tracking;
  std::shared_ptr<sdk::analytics::RecordingAnalyticsService> amplitude =
      std::make_shared<sdk::analytics::RecordingAnalyticsService>("Amplitude");
  std::shared_ptr<sdk::attribution::RecordingAttribution> attribution = std::make_shared<sdk::attribution::RecordingAttribution>();
};

// --- Configuration ---

TEST_F(AnalyticsEvents, CodesResolveThroughThePlatformOrTheProductsConverterAndNullsAddNothing) {
  // With the first launch at kStart and the clock also at kStart, the player's age is 1, the value
  // the expected texts carry.
  tracking.setFirstLaunchTimeStamp("Slice", kStart);
  tracking.setTotalRoundsInSess("Slice", 4);
  tracking.setTotalSessions("Slice", 6);
  // "lost" has no entry under "parameters", and "odd" and "bad" are not objects. "ic" sends a code
  // to the product's converter. "r" and "rb" differ by a trailing space alone: the platform
  // resolver has a value for the name with the space and null for the other, so the result holds
  // one of them.
  const JsonObjectPtr document = Params(R"({
    "events": {"round_end": {"params": ["a", "g", "r", "rb", "lost", "s"]}, "odd": 3},
    "parameters": {"a": {"name": "age"}, "g": {"name": "gold", "ic": true}, "r": {"name": "rounds_in_session"},
                   "rb": {"name": "rounds_in_session "}, "s": {"name": "total_sess", "ic": false},
                   "e": {"name": ""}, "bad": 5}})");
  struct Case {
    const char* what;
    JsonValue gold;
    std::string expected;
  };
  const Case cases[] = {
      {"the converter answers", 7, R"({"age":1,"gold":7,"rounds_in_session ":4,"total_sess":6})"},
      {"the converter answers null", nullptr, R"({"age":1,"rounds_in_session ":4,"total_sess":6})"},
  };
  for (const Case& c : cases) {
    // The answer "wrong" is a trap: a code without "ic" that reached the converter, or a call with
    // another product name, would put it into the result and break the comparison.
    AnalyticsConfigModel model(document, [&](const std::string& product, const std::string& name) -> JsonValue {
      return product == "Slice" && name == "gold" ? c.gold : JsonValue("wrong");
    }, "Slice", "sl");
    for (int ask = 0; ask < 2; ++ask)
      EXPECT_EQ(Text(model.GetEventParameterDict(model.Event("round_end")->Parameters())), c.expected) << c.what;
    // Of the six parameters counted next, "e" is one although its name is empty, while "bad" is
    // left out.
    EXPECT_EQ(model.Events().size(), 1u) << "a member that is not an object is skipped";
    EXPECT_EQ(model.Parameters().size(), 6u);
  }
  EXPECT_EQ(Logged("\"lost\""), 2u) << "one warning per model for the code \"parameters\" lacks, however often asked";

  AnalyticsConfigModel bare(Params(R"({"providers": ["Amplitude"]})"), EventParameterMapping::GetParameterValue, "Slice",
                            "sl");
  EXPECT_TRUE(bare.Events().empty());
  EXPECT_TRUE(bare.AllParameters().empty());
  // Without a converter and a product the code "a" finds no value, and the result is an empty map
  // and not a null one. The event sets neither "tk" nor "ir", which gives the empty token and the
  // false revenue flag.
  AnalyticsConfigModel noConverter(document);
  EXPECT_EQ(Text(noConverter.GetEventParameterDict({"a"})), "{}");
  auto event = noConverter.Event("round_end");
  EXPECT_EQ(event->Token(), "");
  EXPECT_FALSE(event->IsRevenue());
}

TEST_F(AnalyticsEvents, ThePlatformResolverReadsCountersAttributionAndDates) {
  auto adjust = core::AdjustManager::Instance();
  struct Case {
    std::optional<std::string> source;
    JsonValue expected;
  };
  // The source is lower-cased on reading, and an empty text counts as absent, so both give null.
  // The absent case runs last and leaves the shared manager without a source.
  for (const Case& c : {Case{"Organic", "organic"}, Case{"", nullptr}, Case{std::nullopt, nullptr}}) {
    adjust->InstallSource = c.source;
    EXPECT_EQ(EventParameterMapping::GetParameterValue(kPlatform, "jollivo_seg_install_src"), c.expected);
  }
  // The two counts differ on purpose: for the same product "Slice", total_rounds reads its own 2
  // while jollivo_total_rounds reads the platform's 5.
  tracking.setTotalRounds(kPlatform, 5);
  tracking.setTotalRounds("Slice", 2);
  EXPECT_EQ(EventParameterMapping::GetParameterValue("Slice", "total_rounds"), JsonValue(2));
  EXPECT_EQ(EventParameterMapping::GetParameterValue("Slice", "jollivo_total_rounds"), JsonValue(5));
  EXPECT_EQ(EventParameterMapping::GetParameterValue("Slice", "rounds_in_session"), JsonValue());
  EXPECT_EQ(EventParameterMapping::GetParameterValue("Slice", "Total_Rounds"), JsonValue()) << "names are exact";
  EXPECT_EQ(EventParameterMapping::GetParameterValue("Slice", "wallet_gc"), JsonValue());
  // Each part is padded with zeros to a fixed width, and the text carries no time zone suffix.
  EXPECT_EQ(EventParameterMapping::GetDateAsString(vintor::DateTime::FromParts(2021, 3, 5, 7, 8, 9)),
            "2021-03-05T07:08:09");
}

// --- Fan-out ---

TEST_F(AnalyticsEvents, EachEventReachesTheProvidersItsConfigurationAllowsWithItsValues) {
  // "none" is listed without providers and reaches nobody, while an event missing from this
  // document goes to both active providers. The user parameter "u" has a name that resolves to no
  // value, so it adds nothing to the user properties.
  ShipEvents(kPlatform, R"({
    "events": {
      "one": {"providers": ["Singular"]},
      "aged": {"providers": ["Amplitude"], "params": ["a"], "userpar": ["u"]},
      "paid": {"providers": ["Amplitude", "Singular"], "tk": "tok9", "ir": true},
      "none": {}
    },
    "parameters": {"a": {"name": "age"}, "u": {"name": "nothing"}}})");
  tracking.SetFirstLaunchTimeStamp(kStart);
  GameAnalyticsManager::InitGame(QBConstants::AppCode, &EventParameterMapping::GetParameterValue, nullptr);
  struct Case {
    const char* what;
    std::string event, params, users;
    std::vector<std::string> amplitude, singular;
  };
  // "paid" expects no Singular event because Singular gets a revenue call in its place, which
  // SingularEvents filters out. That case has to stay last, since the check after the loop reads
  // the final attribution record.
  const Case cases[] = {
      {"unlisted", "jollivo_ui_open", R"({"ui_type":"screen"})", "",
       {R"(event("jollivo_ui_open", {ui_type: "screen"}))"}, {R"(event("jollivo_ui_open", {ui_type: "screen"}))"}},
      {"one provider", "one", "{}", "", {}, {R"(event("one"))"}},
      {"no provider list", "none", R"({"x":1})", "", {}, {}},
      {"configured age replaces the caller's", "aged", R"({"age":9,"keep":"k"})", R"({"tag":1})",
       {"setUserProperties({tag: 1})", R"(event("aged", {age: 1, keep: "k"}))"}, {}},
      {"empty caller map", "aged", "{}", "", {R"(event("aged", {age: 1}))"}, {}},
      {"revenue with its token", "paid", R"({"price":2.5,"prodId":"gems"})", "",
       {R"(event("paid", {price: 2.5, prodId: "gems"}))"},
       {}},
  };
  for (const Case& c : cases) {
    Clear();
    // A case with empty users text passes a null map, as a caller without user properties would.
    GameAnalyticsManager::LogEvent(kPlatform, c.event, Params(c.params), c.users.empty() ? nullptr : Params(c.users));
    EXPECT_EQ(Sent(), c.amplitude) << c.what;
    EXPECT_EQ(SingularEvents(), c.singular) << c.what;
  }
  EXPECT_EQ(Calls(*attribution).back(), R"(revenue("USD", 2.5, "gems", "gems", "", 1, 2.5))")
      << "the revenue flag reached Singular";

  // With Singular inactive, "one" has no provider left, while the unlisted "jollivo_ui_open" still
  // reaches Amplitude. Refresh comes after the write so that the changed list is the one in use.
  Save("analytics", R"({"analytics":[{"prov":"Amplitude","isact":true},{"prov":"Singular","isact":false}]})");
  AnalyticsSettingsManager::Instance()->Refresh();
  Clear();
  GameAnalyticsManager::LogEvent(kPlatform, "one");
  GameAnalyticsManager::LogEvent(kPlatform, "jollivo_ui_open");
  EXPECT_TRUE(SingularEvents().empty()) << "an inactive provider hears nothing";
  EXPECT_EQ(Names().back(), "jollivo_ui_open");
}

TEST_F(AnalyticsEvents, AGameProductRegisteredTwiceReadsItsDocumentOnceAndAnotherReplacesIt) {
  ShipEvents("Slice", R"({"events": {"e": {"providers": ["Amplitude"]}}})");
  ShipEvents("Twin", R"({"events": {"f": {"providers": ["Amplitude"]}}})");
  auto& listener = GameAnalyticsEventListener::Instance();
  GameAnalyticsManager::InitGame("sl", "Slice", EventParameterMapping::GetParameterValue, nullptr);
  // The document on disk is changed between the two registrations, and the kept pointer is
  // compared afterwards: the same object means that the second registration did not build a new
  // configuration.
  auto first = listener.GameEventConfig;
  folders.writeResource("Slice/Events", R"({"events": {}})");
  GameAnalyticsManager::InitGame("other", "Slice", EventParameterMapping::GetParameterValue, nullptr);
  EXPECT_EQ(listener.GameEventConfig, first);
  // The first registration's code stays; "other" from the second is ignored along with the rest of
  // it.
  EXPECT_EQ(listener.getAppCode("Slice"), "sl");
  // There is one slot for a game's configuration, so "Twin" pushes "Slice" out of it, and EVENTS
  // then shows Twin's "f".
  GameAnalyticsManager::InitGame("tw", "Twin", EventParameterMapping::GetParameterValue, nullptr);
  EXPECT_EQ(GameAnalyticsManager::EVENTS().count("f"), 1u);
  GameAnalyticsManager::InitGame("zz", "NoDocument", EventParameterMapping::GetParameterValue, nullptr);
  EXPECT_EQ(listener.GameEventConfig->productName, "Twin") << "a missing document leaves the slot";
}

TEST_F(AnalyticsEvents, AProviderThatFailsIsLoggedAndTheOthersStillHearTheEvent) {
  // The failing service takes Amplitude's place, so the event has to get past its exception to
  // show up at Singular.
  Install(std::make_shared<FailingService>());
  GameAnalyticsManager::LogAnalyticsEvent("jollivo_ui_open", "ui_type", "screen");
  EXPECT_EQ(SingularEvents(), (std::vector<std::string>{R"(event("jollivo_ui_open", {ui_type: "screen"}))"}));
  EXPECT_EQ(Logged("offline"), 1u);
}

// --- Launches and sessions ---

TEST_F(AnalyticsEvents, TheFirstLaunchAndLaterLaunchesLogTheirSequences) {
  StartPlatform();
  EXPECT_EQ(Names(), (std::vector<std::string>{"first_launch", "player_retained", "jollivo_session_start", "jollivo_ftue"}));
  const std::string ftue = Sent().back();
  EXPECT_NE(ftue.find(R"(ftue_step_name: "jollivo_ui_splash_shown", ftue_step_no: 1, ftue_version: 4)"),
            std::string::npos)
      << ftue;
  EXPECT_EQ(tracking.TotalSessions(), 1);
  EXPECT_EQ(tracking.DaysPlayed(), 1);
  T::Instance().StartTracking(kPlatform, QBConstants::AppCode, &EventParameterMapping::GetParameterValue);
  EXPECT_EQ(Names().size(), 4u) << "the platform's launch counts once per run";

  struct Case {
    std::int64_t after;
    std::vector<std::string> events;
  };
  // The offsets count from kStart and not from the case before, so the second case sets the clock
  // back from midnight on 2 January to 11:00 on the launch day. That is why it expects no
  // "d1_retained". Each relaunch first logs the end of the session the previous run left open.
  const Case cases[] = {
      {24 * 3600, {"jollivo_session_end", "d1_retained", "player_retained", "jollivo_session_start"}},
      {11 * 3600, {"jollivo_session_end", "player_retained", "jollivo_session_start"}},
  };
  for (const Case& c : cases) {
    SetNow(kStart + c.after);
    Relaunch();
    // The mark is taken before tracking starts, because the recorder still holds the names from
    // earlier runs.
    const std::size_t mark = Names().size();
    StartPlatform();
    EXPECT_EQ(Names(mark), c.events) << c.after;
  }
  // Three runs give three sessions, so the repeated start within the first run added none.
  EXPECT_EQ(tracking.TotalSessions(), 3);
}

TEST_F(AnalyticsEvents, AReturnAfterTwoMinutesInTheBackgroundEndsAndStartsTheSessions) {
  ShipEvents("Slice", R"({"events": {}})");
  StartPlatform();
  T::Instance().StartTracking("Slice", "sl", [](const std::string&, const std::string&) { return JsonValue(); });
  const int sessions = tracking.TotalSessions();
  struct Case {
    std::int64_t away;
    std::vector<std::string> events;
  };
  // The limit includes its own value: 119 seconds log nothing and 120 end the session. The event
  // names come in pairs because the platform and "Slice" are both tracked, with both ends sent
  // before either start.
  const Case cases[] = {
      {119, {}},
      {120, {"jollivo_session_end", "jollivo_session_end", "jollivo_session_start", "jollivo_session_start"}},
  };
  for (const Case& c : cases) {
    Clear();
    // Focus goes before the pause and comes back after it, and the clock moves in between, so the
    // time away is what the tracker sees on return.
    engine.setApplicationFocus(false);
    engine.setApplicationPaused(true);
    Later(c.away);
    engine.setApplicationPaused(false);
    engine.setApplicationFocus(true);
    EXPECT_EQ(Names(), c.events) << c.away;
    const auto sent = Sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), "endSession()") << "the providers' own sessions end and start either way";
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "startSession()"), 1);
  }
  EXPECT_EQ(tracking.TotalSessions(), sessions + 1);
  // Slice has both started tracking and come back from the long break, yet its count is 1, so
  // those two steps do not each add a session.
  EXPECT_EQ(tracking.getTotalSessions("Slice"), 1);
}

TEST_F(AnalyticsEvents, OneKeptTrackerObjectLogsTheAttributionWhenItArrives) {
  StartPlatform();
  StartPlatform();
  auto component = engine::GameObject::findObjectOfType<GameAnalyticsEventTrackerComponent>();
  ASSERT_TRUE(component);
  EXPECT_EQ(component->gameObject().name(), "GameAnalyticsEventTracker");
  auto adjust = core::AdjustManager::Instance();
  // The size is asserted and not just expected, because the call below takes the front of the
  // list.
  ASSERT_EQ(adjust->OnAdjustAttrChanged.size(), 1u) << "one handler however often tracking starts";
  Clear();
  (*adjust->OnAdjustAttrChanged.front())(Params(R"({"network":"Organic"})"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"player_attr"}));
}

// --- Rounds and cohorts ---

TEST_F(AnalyticsEvents, TheFirstRoundAddsItsFirstTimeStepAndOneMapCarriesItsKeysToLaterEvents) {
  // "w" goes to the converter below, which answers 3 for "worms". "a" reads the platform's round
  // count, still 0 while the first round is starting.
  ShipEvents("Slice", R"({"events": {"jollivo_round_starting": {"providers": ["Amplitude"], "params": ["a", "w"]}},
                         "parameters": {"a": {"name": "jollivo_total_rounds"}, "w": {"name": "worms", "ic": true}}})");
  StartPlatform();
  T::Instance().StartTracking("Slice", "sl", [](const std::string&, const std::string& name) {
    return name == "worms" ? JsonValue(3) : JsonValue();
  });
  const std::size_t mark = Names().size();
  T::Round round;
  round.roundId = "r1";
  round.roundMode = "solo";
  round.roundStartType = "new";
  round.adultPlayers = round.botPlayers = round.roundNum = 1;
  // The caller's map and the round both set round_mode. At the start the caller's value wins, so
  // the events carry "caller" and not "solo".
  T::Instance().LogRoundStarted("Slice", round, Params(R"({"round_mode":"caller","extra":1})"));
  EXPECT_EQ(Names(mark), (std::vector<std::string>{"jollivo_round_starting", "round_started", "jollivo_ftue",
                                                   "game_played", "round_starting"}));
  // The last event is the platform's own, and it shows what the shared map gathered on the way:
  // the first-time step's keys, the converter's worms and the player total of 1 adult + 1 bot = 2.
  const std::string platformRound = Sent().back();
  for (const char* carried : {R"(round_mode: "caller")", "ftue_step_no: 11", R"(first_game_first_round_started)",
                              "jollivo_total_rounds: 0", "worms: 3", R"(target_game_code: "jollivo")", "round_total_players: 2"})
    EXPECT_NE(platformRound.find(carried), std::string::npos) << carried << " in " << platformRound;

  // At the end the precedence is the other way round: the round's "solo" replaces the caller's
  // value.
  T::Instance().LogRoundEnded("Slice", round, Params(R"({"round_mode":"caller"})"));
  EXPECT_NE(Sent().back().find(R"(round_mode: "solo")"), std::string::npos) << Sent().back();
  // The start left the platform's count at 0, so it is the end of a round that raises it, for the
  // platform and the game alike.
  EXPECT_EQ(tracking.TotalRounds(), 1);
  EXPECT_EQ(tracking.getTotalRounds("Slice"), 1);

  const std::size_t before = Names().size();
  // The second call for the same cohort logs nothing, so one name is expected from the two calls.
  T::Instance().CheckAndLogCohort(kPlatform, T::CohortHasAFriend);
  T::Instance().CheckAndLogCohort(kPlatform, T::CohortHasAFriend);
  EXPECT_EQ(Names(before), (std::vector<std::string>{"cohortHasAFriend"}));
}

TEST_F(AnalyticsEvents, TheTextFieldsThatDifferFromTheirNames) {
  // The left side is the constant and the right side the exact text it holds. Spelling and case
  // matter, as in the small p of "cohortQuipfestplayed", because a tidied text would be a
  // different name to whoever receives it.
  const std::pair<std::string, std::string> fields[] = {
      {T::fb_iap_buyer, "iap_buyer"},       {T::round_ending, "round_end"},
      {T::level_grp_key, "level_group"},    {T::Via_key, "where"},
      {T::OnevOneGameInviteAccepted, "1v1GameInviteAccepted"},
      {T::CohortQuipfestPlayed, "cohortQuipfestplayed"},
      {T::Cohort1v1GameInviteSent, "cohort1v1GameInviteSent"},
      {T::push_notif_src, "push_notif"},    {T::FriendsScreen, "friends"},
      {T::result_won, "won"},               {T::CopyShareChannel, "copy"},
  };
  for (const auto& [field, text] : fields) EXPECT_EQ(field, text);
}

}  // namespace
}  // namespace quenbrook
