// The onboarding screen's routing between its cards and its theming, and the main-scene UI
// manager's onboarding settings: fixture cards that slide without animation, a recording
// deep-link router and referral manager.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/profile/PlayerProfile.h"
#include "engine/Application.h"
#include "engine/ui/tests/ui_support.h"
#include "framework/JsonText.h"
#include "framework/LocalStorage.h"
#include "framework/tests/AppFolders.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "platform/events/GameActionManager.h"
#include "platform/ui/QBColorUtility.h"
#include "platform/social/QBReferralManager.h"
#include "shell/catalogue/GameItemOnboardSettings.h"
#include "shell/social/DeeplinkManager.h"
#include "ui/onboarding/JollivoOnboarding.h"
#include "ui/startup/QBUIManager.h"

namespace quenbrook::testing {
namespace {

using engine::GameObject;
using engine::Handle;
using ScreenEvents = core::GameActionManager::GameScreenStateActions;

// Drives the onboarding screen through its cards and checks where each card's output leads: to
// another card, to the deep-link router, or to no card at all. The fixture writes these settings
// to disk, puts recording managers in place of the real ones, and activates the UI manager last. A
// test then calls Open, shows a card and calls Leave, which stores an output and slides the card
// out so that the screen routes it. The recorders write to one shared log, so the order of calls
// between them can be checked. The other tests cover theming, choosing and changing a variation,
// forced onboarding and the fallback for a broken settings copy.
constexpr const char* kSettings = R"({"variations":[
  {"id":"a","sort":2,"start":"phone","default":{"bgcol":"112233","overlay":""},
   "screens":{"phone":{"bgcol":"","header":"Your number"},"otp":{},"profile":{},"startgame":{},
              "createprofile":{"bgcol":"445566","overlay":"http://127.0.0.1:1/banner.png"}}},
  {"id":"b","sort":1,"screens":{"phone":{"header":"B"}}}]})";

ScreenOutputData Output(std::string next, bool forceAnim = false, std::map<std::string, std::string> action = {}) {
  ScreenOutputData output;
  output.NextScreenId = std::move(next);
  output.ForceNextScreenAnim = forceAnim;
  output.Action = std::move(action);
  return output;
}

// Logs navigation instead of performing it. The two forced values are constants that the
// forced-onboarding test expects to find in the button's action and in the logged variant.
struct RecordingLinks : DeeplinkManager {
  std::string ForcedVariantName() override { return "var_campaign"; }
  std::optional<Dictionary> GetForcedGameOnboardingButtonAction() override {
    return Dictionary{{"view", "game"}, {"item", "g9"}};
  }
  void HandleDeeplinkData(const Dictionary& data) override { calls.push_back("route " + DictionaryText(data)); }
  void GoHome(const Dictionary&) override { calls.push_back("home"); }
  std::vector<std::string> calls;
};
// Answers at once, inside the call, so a test can check the outcome without running frames. When
// `routed` is true the referral has taken over the navigation, and the screen must not route
// again.
struct RecordingReferrals : QBReferralManager {
  explicit RecordingReferrals(std::vector<std::string>& c) : calls(c) {}
  void CheckAndHandleReferralData(OnceCallback<void(bool)> callback) override {
    calls.push_back("referral");
    std::move(callback).Run(routed);
  }
  std::vector<std::string>& calls;
  bool routed = false;
};

class OnboardingController : public engine::ui::testing::UiTest {
 protected:
  OnboardingController() {
    engine::Application::configure(
        {.dataPath = folders.data, .cachePath = folders.cache, .resourcesPath = folders.resources});
    vintor::LocalStorage::Configure({});
    PlayerProfile::ResetForTests();
    // Written before the manager goes active below, so the settings are on disk by the time it can
    // look for them.
    folders.writeData(OnboardingSettings::FileName, kSettings);
    // The managers hold plain pointers to members of this fixture, so the destructor has to clear
    // them before those members die.
    DeeplinkManager::SetInstance(&links);
    QBReferralManager::SetInstance(&referrals);
    Handle<GameObject> object = GameObject::create("Onboarding", *rootObject);
    object->setActive(false);
    screen = object->addComponent<JollivoOnboarding>();
    screen->m_BG = sprite("BG", 720, 1280, 0, 0, object.get());
    screen->m_Logo = sprite("Logo", 100, 100, 0, 0, object.get());
    screen->m_overlayTexture = GameObject::create("Overlay", *object)->addComponent<engine::ui::TextureWidget>();
    screen->m_HeaderLabel = GameObject::create("Header", *object)->addComponent<engine::ui::Label>();
    screen->m_phoneEntryForm = card("phone");
    screen->m_otpEntryForm = card("otp");
    // The ids do not follow the field names: m_createProfileForm is "profile", while
    // m_profileRequestForm is "createprofile". The tests' ids and Show calls depend on this
    // pairing.
    screen->m_createProfileForm = card("profile");
    screen->m_gameOnboardingForm = card("startgame");
    screen->m_profileRequestForm = card("createprofile");
    Handle<GameObject> managerObject = GameObject::create("UIManager", *rootObject);
    // Held inactive until its screen is assigned, so whatever the manager does on activation
    // already finds the screen.
    managerObject->setActive(false);
    manager = managerObject->addComponent<startup::QBUIManager>();
    manager->m_jollivoOnboardScreen = screen;
    managerObject->setActive(true);
    // Subscribed after activation, so nothing raised during set-up gets into `events`. The
    // handlers capture this fixture and the events outlive it, hence the removal in the
    // destructor.
    active = ScreenEvents::OnScreenActive.add([this](const std::string& s) { events.push_back("active " + s); });
    ready = ScreenEvents::OnScreenReady.add([this](const std::string& s) { events.push_back("ready " + s); });
  }
  ~OnboardingController() override {
    ScreenEvents::OnScreenActive.remove(active);
    ScreenEvents::OnScreenReady.remove(ready);
    DeeplinkManager::SetInstance(nullptr);
    QBReferralManager::SetInstance(nullptr);
    // A static flag that the routing test leaves set to true; without the reset it would carry
    // over into later tests.
    DeeplinkManager::didOnboardGameViaReferral = false;
    PlayerProfile::ResetForTests();
  }

  Handle<BaseSlidingCard> card(const std::string& id) {
    Handle<GameObject> object = GameObject::create(id, screen->gameObject());
    object->setActive(false);
    Handle<BaseSlidingCard> form = object->addComponent<BaseSlidingCard>();
    form->CardId = id;
    return form;
  }
  // The screen up with the selected variation's data, no card shown yet: the data's part of
  // showing, which needs no player.
  void Open() {
    // Until an update selects another, this is variation "a", even though "b" has the lower sort
    // value.
    auto variation = manager->SelectedVariation();
    // The qualified name calls the base class's Show directly and passes over any override in
    // JollivoOnboarding.
    screen->screens::AbstractGameScreen::Show(true, std::make_shared<OnboardingScreenData>(*variation, "", false));
    // Set by hand because only the base Show ran. These are the properties a screen falls back on
    // when its own colour is empty.
    screen->m_defaultProperties = variation->DefaultScreenProperty();
  }
  // The card slides out with that output.
  void Leave(BaseSlidingCard& from, ScreenOutputData output) {
    *from.GetScreenOutputData() = std::move(output);
    // The output has to be stored before this call, since sliding out is what makes the screen
    // read and route it. The tests check the result straight afterwards.
    from.SlideOut();
  }
  // Reads each card's own flag, so a card left active under a hidden screen would still be listed.
  // The order is that of the array, not the order of showing.
  std::vector<std::string> ActiveCards() const {
    std::vector<std::string> ids;
    for (auto* form : {&screen->m_phoneEntryForm, &screen->m_otpEntryForm, &screen->m_createProfileForm,
                       &screen->m_gameOnboardingForm, &screen->m_profileRequestForm})
      if ((*form)->gameObject().activeSelf()) ids.push_back((*form)->CardId);
    return ids;
  }

  vintor::testing::AppFolders folders;
  RecordingLinks links;
  // Refers to the list inside `links`, so `links` must be declared first and outlive this member.
  RecordingReferrals referrals{links.calls};
  Handle<JollivoOnboarding> screen;
  Handle<startup::QBUIManager> manager;
  std::vector<std::string> events;
  engine::Event<>::Id active = 0, ready = 0;
};

TEST_F(OnboardingController, EachCardsOutputLeadsToTheNextCardAndAnUnknownOneLeavesTheScreenWithoutACard) {
  struct Case {
    const char* from;
    ScreenOutputData output;
    bool profileSetUp;
    std::vector<std::string> cards;  // active after the routing
    std::string current;
  };
  // Leaving "otp" with an id that names no card leads to "profile" while the profile is not set
  // up. Once it is set up, "nowhere" shows no card and the current id stays "otp". Leaving "phone"
  // for "phone" shows that card again.
  const Case cases[] = {
      {"otp", Output("profie"), false, {"profile"}, "profile"},
      {"otp", Output("anything"), false, {"profile"}, "profile"},
      {"otp", Output("phone", true), false, {"phone"}, "phone"},
      {"otp", Output("nowhere"), true, {}, "otp"},
      {"phone", Output("profile"), true, {"profile"}, "profile"},
      {"phone", Output("otp"), false, {"otp"}, "otp"},
      {"createprofile", Output("phone"), false, {"phone"}, "phone"},
      {"phone", Output("phone"), false, {"phone"}, "phone"},
  };
  for (const Case& c : cases) {
    PlayerProfile::SetHasSetUpProfile(c.profileSetUp);
    Open();
    // Each case must use an id given out by the fixture, because Leave dereferences the card found
    // here.
    BaseSlidingCard* from = nullptr;
    for (auto* form : {&screen->m_phoneEntryForm, &screen->m_otpEntryForm, &screen->m_createProfileForm,
                       &screen->m_gameOnboardingForm, &screen->m_profileRequestForm})
      if ((*form)->CardId == c.from) from = form->get();
    if (std::string(c.from) == "otp") screen->ShowOTPEntryForm();
    if (std::string(c.from) == "phone") screen->ShowPhoneEntryForm(false, false);
    if (std::string(c.from) == "createprofile") screen->ShowCreateProfileRequestForm(false);
    Leave(*from, c.output);
    EXPECT_EQ(ActiveCards(), c.cards) << c.from << " -> " << c.output.NextScreenId;
    EXPECT_EQ(screen->CurrentCardId(), c.current) << c.from << " -> " << c.output.NextScreenId;
    EXPECT_TRUE(screen->gameObject().activeSelf());
    // Clears whatever card the case ended on, so the next one starts with none active. No case
    // ends on the other two cards.
    for (auto* form : {&screen->m_phoneEntryForm, &screen->m_otpEntryForm, &screen->m_createProfileForm})
      (*form)->SetActive(false);
  }
  // The forced slide-in stays with the variation's phone card.
  EXPECT_TRUE(manager->SelectedVariation()->Screen("phone")->ShouldAnimateIn());
  // The log is shared, so this shows that moving between cards reached neither the router nor the
  // referral manager.
  EXPECT_TRUE(links.calls.empty());
}

TEST_F(OnboardingController, HomeAndActionsGoToTheRouterAfterTheReferralManagerAndTheScreenHides) {
  struct Case {
    ScreenOutputData output;
    bool viaReferral, referralRouted;
    std::vector<std::string> calls;
  };
  // An action is routed even when the next id is empty. With the referral flag set, the referral
  // manager is asked first: if it answers false, "home" still follows; if it answers true, the
  // card's own action is dropped.
  const Case cases[] = {
      {Output("home"), false, false, {"home"}},
      {Output("game", false, {{"view", "game"}, {"item", "g1"}}), false, false,
       {R"(route {"item":"g1","view":"game"})"}},
      {Output("", false, {{"view", "store"}}), false, false, {R"(route {"view":"store"})"}},
      {Output("home"), true, false, {"referral", "home"}},
      {Output("game", false, {{"view", "game"}}), true, true, {"referral"}},
  };
  for (const Case& c : cases) {
    links.calls.clear();
    events.clear();
    DeeplinkManager::didOnboardGameViaReferral = c.viaReferral;
    referrals.routed = c.referralRouted;
    Open();
    // Drops the events raised by opening, so that only those raised by hiding are compared.
    events.clear();
    screen->ShowCreateProfileForm(false);
    Leave(*screen->m_createProfileForm, c.output);
    EXPECT_EQ(links.calls, c.calls) << c.output.NextScreenId;
    EXPECT_FALSE(screen->gameObject().activeSelf()) << c.output.NextScreenId;
    EXPECT_TRUE(ActiveCards().empty());
    // Hiding raises both screen events too.
    EXPECT_EQ(events, (std::vector<std::string>{"active Onboarding", "ready Onboarding"}));
  }
}

TEST_F(OnboardingController, TheGameFirstCardsAreNotShownAgainWhileCurrent) {
  Open();
  screen->ShowGameOnboardingForm();
  ASSERT_EQ(ActiveCards(), std::vector<std::string>{"startgame"});
  // Hides the card behind the screen's back: the current id stays "startgame", so the second Show
  // call returns without activating the card again.
  screen->m_gameOnboardingForm->SetActive(false);
  screen->ShowGameOnboardingForm();
  EXPECT_TRUE(ActiveCards().empty());
  screen->ShowCreateProfileRequestForm(false);
  screen->m_profileRequestForm->SetActive(false);
  screen->ShowCreateProfileRequestForm(false);
  EXPECT_TRUE(ActiveCards().empty());
}

TEST_F(OnboardingController, AnEmptyColourTakesTheDefaultsAndAFailedOverlayLeavesOverlayAndLogoHidden) {
  Open();
  screen->ShowPhoneEntryForm(false, false);
  EXPECT_EQ(screen->m_BG->color(), QBColorUtility::GetColor("112233"));
  EXPECT_EQ(screen->m_HeaderLabel->text(), "Your number");
  EXPECT_TRUE(screen->m_Logo->gameObject().activeSelf());

  // At app start the profile-request card takes the default look, kept in the variation.
  screen->ShowCreateProfileRequestForm(true);
  // The card's own "445566" has been overwritten in the variation itself, not just on the display.
  EXPECT_EQ(manager->SelectedVariation()->Screen("createprofile")->BgColorHex(), "112233");
  EXPECT_EQ(screen->m_BG->color(), QBColorUtility::GetColor("112233"));
  screen->m_profileRequestForm->SetActive(false);
  screen->m_phoneEntryForm->SetActive(false);

  // A card whose picture cannot be had.
  auto withOverlay = std::make_shared<ScreenProperties>(
      vintor::ParseJson(R"({"bgcol":"445566","overlay":"http://127.0.0.1:1/banner.png"})").object());
  // Uses freshly parsed properties because the variation's "createprofile" colour was replaced
  // above. The colour is applied at once, without waiting for the picture.
  screen->SetScreen(withOverlay);
  EXPECT_EQ(screen->m_BG->color(), QBColorUtility::GetColor("445566"));
  // The load fails in real time, so frames are mixed with short sleeps. The loop stops early only
  // if the logo comes back, which fails the test; a passing run goes through all 600 frames.
  for (int frame = 0; frame < 600 && !screen->m_Logo->gameObject().activeSelf(); ++frame) {
    engine.runFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_FALSE(screen->m_Logo->gameObject().activeSelf());
  EXPECT_FALSE(screen->m_overlayTexture->gameObject().activeSelf());
}

TEST_F(OnboardingController, SettingsUpdatesSelectAVariationOnlyWhenTheyNameOne) {
  auto changes = vintor::ParseJson(R"({"phone":{"bgcol":"abcdef"}})").object();
  struct Case {
    const char* id;
    bool withChanges;
    const char* selected;
    const char* firstsPhoneColour;
  };
  // The rows share one manager and build on each other, so their order matters: the second keeps
  // "b" only because the first selected it, and the last two find "a" already changed or selected.
  const Case cases[] = {
      {"b", false, "b", ""},
      {"", false, "b", ""},                 // nothing to do
      {"", true, "a", "abcdef"},            // the first variation, changed
      {"unknown", true, "a", "abcdef"},     // the selection stays
  };
  for (const Case& c : cases) {
    manager->UpdateOnboardingSettings(c.id, c.withChanges ? changes : nullptr, nullptr);
    EXPECT_EQ(manager->SelectedVariation()->VariationId(), c.selected) << c.id;
    // Looks at "a" even while "b" is selected, so a change that lands on the wrong variation is
    // noticed.
    EXPECT_EQ(manager->Settings()->Variation("a")->Screen("phone")->BgColorHex(), c.firstsPhoneColour) << c.id;
  }
}

TEST_F(OnboardingController, ForcedOnboardingWithoutAKnownGamePointsTheButtonAtTheLinksGameAndLogsItsVariant) {
  struct Analytics : GameAnalyticsEventTracker {
    void LogABTest(const std::string& test, const std::string& variant) override { logged.push_back(test + " " + variant); }
    std::vector<std::string> logged;
  } analytics;
  // Points at a local object, so it is cleared again before the test ends.
  GameAnalyticsEventTracker::SetInstance(&analytics);
  folders.writeData(GameItemOnboardSettings::FileName, R"({"gameitem_onboard":{"default":{}},
    "forced_onboarding":{"onboard_var":"b","var":"v1","onboard_chng":{"phone":{"buttonprop":{"lbl":"Go"}}}}})");
  GameItemOnboardSettings& settings = GameItemOnboardSettings::Instance();
  // The instance is shared between tests; forgetting first keeps settings read earlier from
  // answering in place of the file just written.
  settings.Forget();
  settings.ForceOnboardingSetting("no-such-game");
  GameAnalyticsEventTracker::SetInstance(nullptr);

  // The variation comes from "onboard_var" in the file, but the link's values win elsewhere: the
  // label is not the file's "Go", and the variant is "var_campaign" instead of "v1".
  EXPECT_EQ(manager->SelectedVariation()->VariationId(), "b");
  std::shared_ptr<ButtonProperties> button = manager->SelectedVariation()->Screen("phone")->ScreenButtonProperties();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->ButtonLabel(), "[b] Start Playing[-]");
  EXPECT_EQ(vintor::WriteJson(vintor::JsonValue(button->Action())), R"({"item":"g9","view":"game"})");
  EXPECT_EQ(analytics.logged, std::vector<std::string>{"onboard var_campaign"});
  EXPECT_EQ(settings.ForcedOnboardSetting->Variant(), "var_campaign");
  // Undone by hand because the shared instance would otherwise carry the forced setting into the
  // next test.
  settings.ForcedOnboardSetting = nullptr;
  settings.Forget();
}

TEST_F(OnboardingController, ASettingsCopyThatDoesNotParseGivesWayToTheShippedOne) {
  // Replaces the good copy that the constructor wrote, so the two variations counted below can
  // only come from the resource folder.
  folders.writeData(OnboardingSettings::FileName, "{not json");
  folders.writeResource(OnboardingSettings::FileName, kSettings);
  std::shared_ptr<OnboardingSettings> settings = OnboardingSettings::Read();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->Variations().size(), 2u);
}

}  // namespace
}  // namespace quenbrook::testing
