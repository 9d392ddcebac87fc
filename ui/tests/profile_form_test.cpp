// The names form end to end over real gRPC and TLS against the stand-in: what each name is
// told, the availability check that runs once per change, a taken name, a check failing for
// another reason, the unsaved-changes question, and saving a phone user's names.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "base/profile/PlayerProfile.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "shell/game/QBGameManager.h"
#include "social/ProfileScreen.h"
#include "shell/screens/ScreenManager.h"
#include "ui/onboarding/CreateProfileForm.h"
#include "ui/onboarding/ProfileEntryBase.h"
#include "ui/tests/onboarding_support.h"
#include "ui/widgets/TickStatusUI.h"

namespace quenbrook::testing {
namespace {

using engine::GameObject;
using engine::Handle;
using widgets::UIInputWithTickStatus;

// RegisterByPhone hands this joined form to IssuedOtp and RegisterWithPhone, while FetchOTP gets
// the country code and the number apart. All of them must name the same phone, or the code read
// back would belong to another number.
constexpr const char* kFullNumber = "+91 9876543210";

class ProfileForm : public OnboardingCards {
 protected:
  void SetUp() override {
    OnboardingCards::SetUp();
    Handle<GameObject> object = GameObject::create("Form", *uiRoot);
    userName = Input("UserName", *object);
    displayName = Input("DisplayName", *object);
    // The widgets are bound before Init and EnableForm, which are handed none of their own.
    form.m_userNameInput = userName;
    form.m_displayNameInput = displayName;
    form.m_continueButton = Button("Continue", *object);
    engine.runFrames(1);
    // Each finished save appends its outcome to saves, so a test waits for the list to grow and
    // reads back() for the latest result.
    form.Init(false, nullptr, false, nullptr, [this](bool saved) { saves.push_back(saved); }, nullptr, nullptr, nullptr,
              nullptr);
    form.EnableForm(true);
  }
  Handle<UIInputWithTickStatus> Input(const std::string& name, GameObject& parent) {
    Handle<GameObject> object = GameObject::create(name, parent);
    Handle<UIInputWithTickStatus> input = object->addComponent<UIInputWithTickStatus>();
    input->Input = object->addComponent<engine::ui::InputField>();
    // The label and the tick sit on child objects of their own, so either can be hidden while the
    // field stays active. Status relies on this when it asks whether the label's object is active.
    input->StatusLabel = GameObject::create("Status", *object)->addComponent<engine::ui::Label>();
    input->Tick = GameObject::create("Tick", *object)->addComponent<widgets::TickStatusUI>();
    return input;
  }
  // A hidden label reads as no message, whatever text it still holds.
  static std::string Status(const Handle<UIInputWithTickStatus>& input) {
    return input->StatusLabel->gameObject().activeInHierarchy() ? input->StatusLabel->text() : "";
  }
  bool ContinueOn() { return form.m_continueButton->Button->isEnabled(); }
  // Both names typed and the user name submitted, its check answered on this side.
  void Fill(const std::string& user, const std::string& display) {
    // Counted before the submit, so that the wait below looks for exactly one more check. A name
    // equal to the last one checked sends none, and the wait would then time out.
    const size_t checks = Landed("ValidateUsername");
    userName->setInputValue(user);
    displayName->setInputValue(display);
    userName->Input->submit();
    // The stand-in counts the check when it lands; the form has its answer once the name is
    // allowed or told why not.
    ASSERT_TRUE(RunUntil([&] {
      // The last condition holds the wait until the button agrees with the answer, so ContinueOn
      // can be read as soon as Fill returns.
      return Landed("ValidateUsername") == checks + 1 && (form.IsUserNameAllowed() || !Status(userName).empty()) &&
             form.IsUserNameAllowed() == ContinueOn();
    }));
    RunFor(0.1);
  }
  // This device's player, registered with a phone number through the facade.
  void RegisterByPhone() {
    bool asked = false;
    facade->FetchOTP("+91", "9876543210", [&](QBAPIResponse<bool> r) { asked = r.IsSuccess(); });
    ASSERT_TRUE(RunUntil([&] { return asked; }));
    // The optional keeps an answer of false apart from no answer yet: one assertion waits for the
    // reply, the next asks that it was a success.
    std::optional<bool> registered;
    facade->RegisterWithPhone(true, kFullNumber, api.player->IssuedOtp(kFullNumber).value_or(""), "", "", "",
                              core::models::Gender::Male, false,
                              [&](const QBRegisterResponse& r) { registered = r.isSuccess; });
    ASSERT_TRUE(RunUntil([&] { return registered.has_value(); }));
    ASSERT_TRUE(*registered);
  }

  ProfileEntryBase form;
  Handle<UIInputWithTickStatus> userName, displayName;
  std::vector<bool> saves;
};

TEST_F(ProfileForm, EachNameIsToldWhatIsWrongWithIt) {
  const std::string emoji = "\xF0\x9F\x98\x80";  // beyond the basic plane: two units
  struct Case {
    std::string name, text;
  };
  // Each name breaks one rule at a time. "a b" has three characters, so only its space is at
  // fault, and "1abc" fails on its leading digit, since "ab_1.c" passes with a digit further in.
  // The emoji counts as two units: 19 + 2 = 21, one over the limit, where counting whole
  // characters would give 20 and let it pass.
  const Case users[] = {
      {"ab", "Username cannot be less than 3 characters."},
      {"a b", "Username cannot have spaces."},
      {"1abc", "Username cannot have special characters."},
      {"ab_1.c", ""},
      {std::string(21, 'a'), "Username cannot be more than 20 characters."},
      {std::string(19, 'a') + emoji, "Username cannot be more than 20 characters."},
  };
  for (const Case& c : users) {
    userName->setInputValue(c.name);
    form.ShowValidity();
    EXPECT_EQ(Status(userName), c.text) << c.name;
    EXPECT_EQ(form.IsUsernameInputValid(), c.text.empty()) << c.name;
  }
  // A space is fine here, unlike in a user name. "Jo~" is three long, so the tilde alone is at
  // fault, and the lengths 2, 3, 20 and 21 test both sides of each limit.
  const Case displays[] = {
      {"Jo Doe", ""},
      {"Jo~", "Display name cannot have special characters."},
      {"Jo", "Display name cannot be less than 3 characters."},
      {"Joe", ""},
      {std::string(20, 'a'), ""},
      {std::string(21, 'a'), "Display name cannot be more than 20 characters."},
  };
  for (const Case& c : displays) {
    displayName->setInputValue(c.name);
    // Passing false reports the field as deselected, which is when the display name gets its
    // message.
    form.OnDisplayInputSelected(false);
    EXPECT_EQ(Status(displayName), c.text) << c.name;
    EXPECT_EQ(form.IsDispNameInputValid(), c.text.empty()) << c.name;
  }
}

TEST_F(ProfileForm, TheCheckRunsOncePerChangeAndATakenNameTurnsContinueOff) {
  // Another player on another device holds the name, so the later check for it is refused.
  RegisterPlayer("+15550199", "taken_one", "Taken", "device-b");
  Fill("free_one", "Jo Doe");
  EXPECT_TRUE(ContinueOn());
  userName->Input->submit();
  // A call that should not happen gives nothing to wait for, so the test allows real time for a
  // stray one to land before it counts.
  RunForRealTime(std::chrono::milliseconds(200));
  EXPECT_EQ(Landed("ValidateUsername"), 1u) << "an unchanged name is not asked again";

  Fill("taken_one", "Jo Doe");
  EXPECT_EQ(Status(userName), "Username is already taken. Please choose another one.");
  EXPECT_FALSE(ContinueOn());
  EXPECT_EQ(Logged("step 7 jollivo_neg_user_name_rejected_taken"), 1u);
}

TEST_F(ProfileForm, ACheckThatFailsForAnotherReasonCountsAsAvailable) {
  api.player->OmitStatus(true);  // the reply reads as code 2
  Fill("free_one", "Jo Doe");
  EXPECT_TRUE(form.IsUserNameAllowed());
  EXPECT_TRUE(ContinueOn());
  EXPECT_EQ(Logged("step 7 jollivo_neg_user_name_rejected_other_reasons"), 1u);
  form.SaveTapped();
  ASSERT_TRUE(RunUntil([&] { return !saves.empty(); }));
  EXPECT_FALSE(saves.back()) << "the save gets the backend's own answer";
  // The alert is counted rather than the whole list compared, because shown also records other
  // things, such as the loader.
  EXPECT_EQ(std::count(shown.begin(), shown.end(),
                       "alert Alert | Some problem has occurred. Please try again later. |  | Ok | "),
            1);
}

TEST_F(ProfileForm, UntouchedFieldsHaveNoUnsavedChangesAndNoCallIsMade) {
  std::optional<bool> changes;
  form.CheckForUnSavedChanges([&](bool answer) { changes = answer; });
  // An optional that was not filled does not equal false, so this also proves that the callback
  // has already run, before any further frame.
  EXPECT_EQ(changes, false);
  RunForRealTime(std::chrono::milliseconds(200));
  EXPECT_EQ(Landed("ValidateUsername"), 0u);
}

TEST_F(ProfileForm, APhoneUserSavesTheNamesAndOfflineIsToldTheFormKept) {
  RegisterByPhone();
  Fill("new_name", "New Name");
  // The names were checked while online. Going offline only now leaves the save as the one step
  // that can fail.
  engine::Application::setInternetReachability(engine::Reachability::NotReachable);
  form.SaveTapped();
  ASSERT_TRUE(RunUntil([&] { return !saves.empty(); }));
  EXPECT_FALSE(saves.back());
  EXPECT_EQ(std::count(shown.begin(), shown.end(),
                       "alert Alert | Please check your internet connection and try again later. |  | Ok | "),
            1);
  EXPECT_EQ(userName->inputValue(), "new_name");
  EXPECT_EQ(Landed("UpdatePlayer"), 0u);

  engine::Application::setInternetReachability(engine::Reachability::ViaLocalNetwork);
  form.SaveTapped();
  // The failed save stays in the list as its first entry, so the second attempt is finished when
  // there are two.
  ASSERT_TRUE(RunUntil([&] { return saves.size() == 2; }));
  EXPECT_TRUE(saves.back());
  EXPECT_EQ(Landed("UpdatePlayer"), 1u);
  EXPECT_TRUE(PlayerProfile::HasSetUpProfile());
  EXPECT_EQ(Logged("profile set_name"), 1u);
  std::optional<api::PlayerReference> stored = api.player->Reference(PlayerProfile::Id().value_or(""), "");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->username(), "new_name");

  const size_t checks = Landed("ValidateUsername");
  // This Init replaces the callbacks with null ones, so saves records nothing from here on. The
  // fields are refilled from the names just stored.
  form.Init(false, nullptr, true, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);  // the profile screen's
  EXPECT_EQ(userName->inputValue(), "new_name");
  // Moving to another name and back makes the field change while it ends on the stored name, so
  // the missing check is due to the name itself and not to an untouched field.
  userName->setInputValue("other_name");
  userName->setInputValue("new_name");
  form.OnUserInputSelected(false);
  EXPECT_TRUE(form.IsUserNameAllowed()) << "one's own stored name";
  RunForRealTime(std::chrono::milliseconds(200));
  EXPECT_EQ(Landed("ValidateUsername"), checks) << "no check for it";
}

TEST_F(ProfileForm, TheCardSavesTheNamesAndLeavesForItsActionEvenWhenNoAvatarCanBeUploaded) {
  RegisterByPhone();
  Handle<GameObject> object = GameObject::create("ProfileCard", *uiRoot);
  object->setActive(false);
  Handle<CreateProfileForm> card = object->addComponent<CreateProfileForm>();
  ProfileEntryBase& names = card->m_profileEntryBase;
  // The fixture's two handles now point at the card's fields, but form is still the separate one
  // built in SetUp. Fill asks that form and its button, so this test has to wait on names instead.
  names.m_userNameInput = userName = Input("CardUserName", *object);
  names.m_displayNameInput = displayName = Input("CardDisplayName", *object);
  names.m_continueButton = Button("CardContinue", *object);
  // The action given here is what the card must hand back on leaving: view "home" becomes
  // NextScreenId and item "G1" stays in Action, which the hidden callback logs as "hidden home
  // G1".
  card->ShowForm(std::make_shared<ScreenProperties>(
                     vintor::ParseJson(R"({"shouldanim":false,"buttonprop":{"action":{"view":"home","item":"G1"}}})")
                         .object()),
                 [this](BaseSlidingCard&) { shown.push_back("shown"); },
                 [this](BaseSlidingCard&, ScreenOutputData* output) {
                   shown.push_back("hidden " + output->NextScreenId + " " + output->Action["item"]);
                 });
  engine.runFrames(1);
  const size_t checks = Landed("ValidateUsername");
  userName->setInputValue("card_name");
  displayName->setInputValue("Card Name");
  userName->Input->submit();
  ASSERT_TRUE(RunUntil([&] { return Landed("ValidateUsername") == checks + 1 && names.IsUserNameAllowed(); }));
  RunFor(0.1);
  ASSERT_TRUE(names.m_continueButton->Button->isEnabled());
  // Drops what registration and the card's entry recorded, so the list compared below starts at
  // the tap.
  shown.clear();
  names.m_continueButton->ClickButton();
  ASSERT_TRUE(RunUntil([&] { return Hidden(); }));
  // The names' save ends by hiding any loader (a phone user's shows none), then the avatar's.
  EXPECT_EQ(shown, (Steps{"loader hidden", "loader Saving profile...", "loader hidden", "hidden home G1"}));
  EXPECT_TRUE(PlayerProfile::HasSetUpProfile());
  EXPECT_EQ(Logged("profile set_name"), 1u);
}

TEST_F(ProfileForm, LeavingGoesBackToTheScreenTheProfileWasOpenedFromOrHome) {
  // Records the screen asked for instead of showing it. Its shown list is its own and separate
  // from the fixture's.
  struct Screens : ScreenManager {
    void ShowScreen(ScreenType screen, bool isEditMode, const DeeplinkData&, bool immediate, bool) override {
      shown.push_back(ScreenTypeName(screen) + (isEditMode ? " edit" : "") + (immediate ? " now" : ""));
    }
    std::vector<std::string> shown;
  } screens;
  ScreenManager::SetInstance(&screens);
  for (ScreenType via : {ScreenType::None, ScreenType::MyFriends}) {
    ProfileScreen::SetVia(via);
    // The focus is set first so that the check after GoToNextScreen proves that leaving takes it
    // away.
    userName->Input->setFocus(true);
    form.GoToNextScreen();
    EXPECT_FALSE(userName->Input->isSelected());
  }
  EXPECT_EQ(screens.shown, (std::vector<std::string>{"Home now", "MyFriends now"}));
  // Both settings outlive the test, and the instance points at a local object, so they are put
  // back before it goes out of scope. The checks above are EXPECTs, which let a failing run reach
  // these lines.
  ProfileScreen::SetVia(ScreenType::None);
  ScreenManager::SetInstance(nullptr);
}

}  // namespace
}  // namespace quenbrook::testing
