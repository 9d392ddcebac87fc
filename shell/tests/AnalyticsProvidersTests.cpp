// The provider settings, the provider table and what each adapter hands its recording SDK.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/util/QBConstants.h"
#include "engine/SourceTree.h"
#include "sdk/analytics/RecordingAnalyticsService.h"
#include "sdk/attribution/RecordingAttribution.h"
#include "sdk/social/RecordingSocialLogin.h"
#include "shell/analytics/AnalyticsEventManager.h"
#include "platform/analytics/AnalyticsParameterTracking.h"
#include "shell/analytics/AnalyticsProviders.h"
#include "shell/analytics/AnalyticsSDKs.h"
#include "shell/analytics/AnalyticsSettings.h"
#include "shell/tests/ShellTest.h"
#include "shell/social/FBManager.h"

namespace quenbrook {
namespace {

using namespace vintor::analytics;
using namespace vintor::analytics::providers;

// Turns the recorder's log into one text per call, in call order, so that a test compares the
// whole sequence: an extra, missing or swapped call fails it.
std::vector<std::string> Calls(const sdk::recording::Recorder& sdk) {
  std::vector<std::string> calls;
  for (const auto& record : sdk.recorded()) calls.push_back(sdk::recording::toText(record));
  return calls;
}

vintor::JsonObjectPtr Params(const std::string& json) { return vintor::Util::DeSerializeJSON(json); }

// Pastes `type` in unescaped, so it must hold nothing that JSON would need escaped.
std::string Setting(const std::string& type, bool active) {
  return R"({"prov":")" + type + R"(","isact":)" + (active ? "true" : "false") + "}";
}
// Joins finished settings with commas, none before the first. Two settings give
// {"analytics":[{...},{...}]} and none give {"analytics":[]}.
std::string Document(const std::vector<std::string>& settings) {
  std::string text = R"({"analytics":[)";
  for (std::size_t i = 0; i < settings.size(); ++i) text += (i ? "," : "") + settings[i];
  return text + "]}";
}

// The SDK slots, the login instance, the tracking instance, the settings and the provider table
// are process-wide. The constructor points them at this fixture's members and the destructor takes
// them back, so no test sees what another installed.
class AnalyticsProviders : public testing::ShellTest {
 protected:
  AnalyticsProviders() {
    Forget();
    // Only these two SDKs are named; the other fields of the argument keep their defaults.
    AnalyticsSDKs::Install({.amplitude = amplitude, .attribution = attribution});
    FBManager::UseSDK(social);
    FBManager::SetInstance(&login);
    AnalyticsParameterTracking::SetInstance(&tracking);
  }
  // This body runs while the members still exist, so the raw pointers to `login` and `tracking`
  // are withdrawn before those objects are destroyed.
  ~AnalyticsProviders() override {
    Forget();
    AnalyticsParameterTracking::SetInstance(nullptr);
    FBManager::SetInstance(nullptr);
    FBManager::UseSDK(nullptr);
    AnalyticsSDKs::Install({});
    // Undoes the key override of the placeholder test, even when a failed assertion ends that test
    // early.
    QBConstants::Configure({});
  }
  // Both halves are needed. The table is made from the settings but does not follow them
  // afterwards, so clearing the settings alone would leave the adapters of the previous document
  // in place.
  static void Forget() {
    AnalyticsSettingsManager::Instance()->Clear();
    AnalyticsEventManager::Reset();
  }
  // Keeps the table's own iteration order, so comparing the result with a vector checks the order
  // of the adapters as well as which ones exist.
  std::vector<std::string> TableTypes() {
    std::vector<std::string> types;
    for (const auto& [type, provider] : AnalyticsEventManager::Providers()) types.push_back(type);
    return types;
  }

  // The recorders are shared: the adapters reach them through the installed SDKs, and the tests
  // read the calls back through these members.
  std::shared_ptr<sdk::analytics::RecordingAnalyticsService> amplitude =
      std::make_shared<sdk::analytics::RecordingAnalyticsService>("Amplitude");
  std::shared_ptr<sdk::attribution::RecordingAttribution> attribution = std::make_shared<sdk::attribution::RecordingAttribution>();
  std::shared_ptr<sdk::social::RecordingSocialLogin> social = std::make_shared<sdk::social::RecordingSocialLogin>();
  // Held by value and registered by address, so neither this nor `tracking` may stay registered
  // after the fixture ends.
  FBManager login;
  AnalyticsParameterTracking tracking;
};

TEST_F(AnalyticsProviders, TheTableHoldsOneAdapterPerActiveKnownProviderInTheSettingsOrder) {
  // Read from the source tree rather than copied here, so changing which providers are active in
  // analytics.json means changing the first row below.
  std::ifstream shippedFile(engine::shippedResources() / "Quenbrook/jsons/analytics.json");
  std::stringstream shipped;
  shipped << shippedFile.rdbuf();
  struct Case {
    const char* what;
    std::string document;
    std::vector<std::string> types;
  };
  // Rows with an empty list show what yields no adapter: a type without one, a type whose letters
  // differ in case, and an "isact" that is the string "true" or is absent. A repeated type yields
  // a single adapter.
  const Case cases[] = {
      {"the shipped settings", shipped.str(), {"Amplitude", "Facebook", "Singular"}},
      {"an active Adjust alone", Document({Setting("Adjust", true)}), {}},
      {"an empty document", "{}", {}},
      {"Flurry listed first", Document({Setting("Flurry", true), Setting("Amplitude", true)}), {"Flurry", "Amplitude"}},
      {"a type listed twice", Document({Setting("Singular", true), Setting("Singular", true)}), {"Singular"}},
      {"a type in another case", Document({Setting("amplitude", true)}), {}},
      {"an activity that is not a boolean", R"({"analytics":[{"prov":"Amplitude","isact":"true"},{"prov":"Singular"}]})", {}},
  };
  for (const Case& c : cases) {
    // Without this, the table made for the previous row would be read again.
    Forget();
    Ship("analytics", c.document);
    EXPECT_EQ(TableTypes(), c.types) << c.what;
  }
  // Being listed and being active are separate questions: the shipped document names Flurry but
  // does not switch it on, so it exists and has no adapter. An event asked about without a group
  // counts as included.
  Forget();
  Ship("analytics", shipped.str());
  EXPECT_TRUE(AnalyticsSettingsManager::ProviderExists("Flurry")) << "shipped, inactive";
  EXPECT_FALSE(AnalyticsSettingsManager::IsProviderActive("Flurry"));
  EXPECT_TRUE(AnalyticsSettingsManager::IsEventIncluded("Amplitude", "round_end"));
}

TEST_F(AnalyticsProviders, ASettingMadeActiveLaterAddsNoAdapterThoughItReadsActive) {
  Ship("analytics", Document({Setting("Amplitude", true), Setting("Facebook", false)}));
  // This first read fixes the table while Facebook is still inactive.
  EXPECT_EQ(TableTypes(), (std::vector<std::string>{"Amplitude"}));
  // The saved copy takes precedence over the shipped one. Refresh() then changes what the settings
  // answer, but not the table, which stays as it was until Reset().
  Save("analytics", Document({Setting("Amplitude", true), Setting("Facebook", true)}));
  AnalyticsSettingsManager::Instance()->Refresh();
  EXPECT_TRUE(AnalyticsSettingsManager::IsProviderActive("Facebook"));
  EXPECT_EQ(TableTypes(), (std::vector<std::string>{"Amplitude"}));
}

TEST_F(AnalyticsProviders, ExclusionsAndGroupsAreReadFromTheFirstSettingOfTheType) {
  // The second Amplitude setting excludes "round_end", and the check below still finds it not
  // excluded, since that setting is never consulted.
  Ship("analytics", R"({"analytics":[{"prov":"Amplitude","isact":true,"excl":["ad_view"],
                        "grp":[{"id":"core","incl":["round_end"]}]},{"prov":"Amplitude","excl":["round_end"]}]})");
  EXPECT_TRUE(AnalyticsSettingsManager::IsEventExcluded("Amplitude", "ad_view"));
  EXPECT_FALSE(AnalyticsSettingsManager::IsEventExcluded("Amplitude", "round_end"));
  EXPECT_FALSE(AnalyticsSettingsManager::IsEventExcluded("Singular", "ad_view"));
  // Group "core" lists only "round_end", so it admits that and refuses "ad_view". A group the
  // setting does not have, or a type without a setting, restricts nothing. Inclusion also ignores
  // "excl": "ad_view" is excluded, yet counts as included for "other".
  EXPECT_TRUE(AnalyticsSettingsManager::IsEventIncluded("Amplitude", "round_end", "core"));
  EXPECT_FALSE(AnalyticsSettingsManager::IsEventIncluded("Amplitude", "ad_view", "core"));
  EXPECT_TRUE(AnalyticsSettingsManager::IsEventIncluded("Amplitude", "ad_view", "other"));
  EXPECT_TRUE(AnalyticsSettingsManager::IsEventIncluded("Singular", "ad_view", "core"));
}

TEST_F(AnalyticsProviders, APlaceholderKeyFailsItsAdapterWhileTheOthersStillInitialise) {
  // The key has to be in place before the adapters are initialised, as Init() is where a
  // placeholder is detected.
  QBConstants::Settings settings;
  settings.AMPLITUDE_API_KEY = kPlaceholderKey;
  QBConstants::Configure(settings);
  Ship("analytics", Document({Setting("Amplitude", true), Setting("Flurry", true), Setting("Facebook", true),
                              Setting("Singular", true)}));
  // Init() reports through its return value: an empty string is success, anything else is the
  // reason, which InitProviders() also writes to the log.
  EXPECT_EQ(AmplitudeProvider().Init(), "You need to update the API_KEY for your game");

  AnalyticsEventManager::InitProviders();
  EXPECT_FALSE(AnalyticsEventManager::Provider("Amplitude")->IsInitialized());
  EXPECT_FALSE(AnalyticsEventManager::Provider("Flurry")->IsInitialized()) << "the shipped Flurry key is the placeholder";
  EXPECT_TRUE(AnalyticsEventManager::Provider("Facebook")->IsInitialized());
  // Asked of the SDK and not of the adapter, because the Singular adapter's IsInitialized() stays
  // false even after a successful Init().
  EXPECT_TRUE(attribution->isStarted()) << "Singular's manager was set up";
  // The placeholder is caught before the Amplitude SDK gets a single call.
  EXPECT_TRUE(amplitude->recorded().empty());
  EXPECT_TRUE(log.contains("the provider \"Amplitude\" did not initialise: You need to update the API_KEY for your game"));
  EXPECT_TRUE(log.contains("the provider \"Flurry\" did not initialise"));
}

// Event parameters and user properties travel separately: the event with score 12 and age 3
// becomes setUserProperties({age: 3}) followed by event("round_end", {score: 12}). Absent
// parameters are sent as {}, and absent user properties cause no call at all.
TEST_F(AnalyticsProviders, AmplitudeSetsUserPropertiesBeforeTheEventAndLowerCasesItsSessionCalls) {
  AmplitudeProvider provider;
  provider.LogCustom("startSession", nullptr, nullptr);
  EXPECT_TRUE(amplitude->recorded().empty()) << "no session before it is initialised";
  ASSERT_EQ(provider.Init(), "");
  // A second Init() also succeeds but adds nothing to the record, where init appears once.
  ASSERT_EQ(provider.Init(), "");
  // The name is matched whatever its case, so "startSession" and "endsession" both reach the SDK.
  // "ste" is no session call and leaves no record.
  provider.LogCustom("startSession", nullptr, nullptr);
  provider.LogCustom("endsession", nullptr, nullptr);
  provider.LogCustom("ste", nullptr, nullptr);
  provider.LogEvent("round_end", true, "tok", Params(R"({"score":12})"), Params(R"({"age":3})"));
  provider.LogEvent("ui_open", false, "", nullptr, nullptr);
  provider.SetUserId("p-1");
  EXPECT_EQ(Calls(*amplitude), (std::vector<std::string>{
                                   "setAutomaticSessionEvents(true)",
                                   R"(init("set"))",
                                   "startSession()",
                                   "endSession()",
                                   "setUserProperties({age: 3})",
                                   R"(event("round_end", {score: 12}))",
                                   R"(event("ui_open", {}))",
                                   R"(setUserId("p-1"))",
                               }));
}

// The adapter calls itself initialised as soon as Init() returns, although the SDK is ready only
// some frames later. What is logged in between is held back and replayed, in its first order, when
// the SDK completes.
TEST_F(AnalyticsProviders, FacebookKeepsWhatComesBeforeItsSdkIsReadyAndSendsItOnCompletion) {
  FacebookProvider provider;
  ASSERT_EQ(provider.Init(), "");
  EXPECT_TRUE(provider.IsInitialized()) << "at once, before the SDK";
  provider.LogEvent("jollivo_session_start", false, "", nullptr, nullptr);
  // The repeat is dropped: an event already waiting is not queued again, so the replay sends it
  // once.
  provider.LogEvent("jollivo_session_start", false, "", nullptr, nullptr);
  // A purchase is held with its price and product, which come back in the replay as
  // logPurchase(4.99, "USD", ...).
  provider.LogEvent("iap_purchase", true, "tok", Params(R"({"price":4.99,"prodId":"coins_100"})"), nullptr);
  EXPECT_EQ(provider.CachedEvents(), (std::vector<std::string>{"jollivo_session_start", "iap_purchase"}));
  EXPECT_EQ(Calls(*social), (std::vector<std::string>{R"(init("set"))"}));

  // Enough frames for the SDK to complete and the held events to go out.
  engine.runFrames(3);
  // From here on events go straight through. A purchase makes two calls, the event without
  // parameters and then the purchase itself; with no "prodId" the product is given as "NA".
  provider.LogEvent("iap_purchase", true, "tok", Params(R"({"price":1})"), Params(R"({"age":3})"));
  EXPECT_EQ(Calls(*social), (std::vector<std::string>{
                                R"(init("set"))",
                                "fetchDeferredAppLink()",
                                R"(logAppEvent("jollivo_session_start", {}))",
                                R"(logAppEvent("iap_purchase", {}))",
                                R"(logPurchase(4.99, "USD", {iap_pkgnm: "coins_100"}))",
                                R"(logAppEvent("iap_purchase", {}))",
                                R"(logPurchase(1, "USD", {iap_pkgnm: "NA"}))",
                            }));
  EXPECT_TRUE(provider.CachedEvents().empty());
}

// Four calls to Init() cause one init of the SDK. Callers that come early are queued and told in
// order once frames have run, and a null callback is accepted.
TEST_F(AnalyticsProviders, TheLoginWrapperInitialisesTheSdkOnceAndTellsEachCallerWhenItIsReady) {
  std::vector<std::string> told;
  login.Init([&] { told.push_back("first"); });
  login.Init([&] { told.push_back("second"); });
  login.Init(nullptr);
  EXPECT_TRUE(told.empty());
  engine.runFrames(2);
  // Once the SDK is ready the callback runs inside Init() itself; no frame is run before the check
  // below.
  login.Init([&] { told.push_back("late"); });
  EXPECT_EQ(told, (std::vector<std::string>{"first", "second", "late"}));
  EXPECT_EQ(Calls(*social), (std::vector<std::string>{R"(init("set"))", "fetchDeferredAppLink()"}));
}

TEST_F(AnalyticsProviders, SingularSendsEventParametersOnlyAndRevenueInDollars) {
  SingularProvider provider;
  ASSERT_EQ(provider.Init(), "");
  // For this adapter IsInitialized() says nothing about whether events will be sent: those below
  // all reach the SDK.
  EXPECT_FALSE(provider.IsInitialized()) << "its manager is initialised, not the adapter";
  // User properties are left out for this service, so an event that has nothing else goes out with
  // its name alone.
  provider.LogEvent("first_launch", false, "", nullptr, Params(R"({"age":1})"));
  provider.LogEvent("round_end", false, "", Params(R"({"score":12})"), Params(R"({"age":1})"));
  // A purchase is recorded as a revenue call in place of an event, with "prodId" filling two of
  // its arguments and the price two others.
  provider.LogEvent("iap_purchase", true, "tok", Params(R"({"price":4.99,"prodId":"coins_100"})"), nullptr);
  provider.SetUserId("p-1");
  EXPECT_EQ(Calls(*attribution), (std::vector<std::string>{
                                     R"(start("set", true, true))",
                                     R"(event("first_launch"))",
                                     R"(event("round_end", {score: 12}))",
                                     R"(revenue("USD", 4.99, "coins_100", "coins_100", "", 1, 4.99))",
                                     R"(setCustomUserId("p-1"))",
                                 }));
}

// Providers are handed the same parameter objects one after another, so an adapter that added to
// them would change what the next one sends.
TEST_F(AnalyticsProviders, FlurryLeavesTheCallersParametersToTheProvidersAfterIt) {
  FlurryProvider flurry;
  AmplitudeProvider later;
  // Flurry is used without Init() on purpose of the check: its calls must leave the objects alone
  // either way, and only Amplitude's record is read.
  ASSERT_EQ(later.Init(), "");
  vintor::JsonObjectPtr event = Params(R"({"score":12})");
  // "score" is in both objects with different values. Had user properties been merged into the
  // event, Amplitude would report 99, or an added age, where {score: 12} is expected.
  vintor::JsonObjectPtr user = Params(R"({"age":3,"score":99})");
  flurry.LogEvent("round_end", false, "", event, user);
  flurry.LogCustom("ste", event, user);
  later.LogEvent("round_end", false, "", event, user);
  // The event is the last call, because the user properties are sent before it.
  EXPECT_EQ(Calls(*amplitude).back(), R"(event("round_end", {score: 12}))");
  EXPECT_EQ(vintor::Util::SerializeToString(event), R"({"score":12})");
}

}  // namespace
}  // namespace quenbrook
