// The phone card and the phone screen, end to end over real gRPC and TLS against the
// stand-in: judging the number as it is typed, asking for a password or registering a
// number that needs none, the refusals, the inviter, and the screen's confirmation.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/tests/foundation_support.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Markup.h"
#include "shell/game/QBGameManager.h"
#include "shell/screens/ScreenManager.h"
#include "shell/social/DeeplinkManager.h"
#include "ui/onboarding/InputCheckScript.h"
#include "ui/onboarding/PhoneEntryForm.h"
#include "ui/onboarding/PhoneEntryScreen.h"
#include "ui/tests/onboarding_support.h"

namespace quenbrook {
namespace {

using testing::Steps;
using engine::GameObject;
using engine::Handle;

const std::string kMissing = "Mobile number has some digits missing. Please enter a valid 10-digit mobile number.";
const std::string kExtra = "Mobile number has some extra digits. Please enter a valid 10-digit mobile number.";
const std::string kOffline = "Please check your internet connection and try again later.";
constexpr const char* kNumber = "9876543210";
constexpr const char* kFullNumber = "+91 9876543210";

// Stands in for the deeplink lookup; with no user set it reports that there is no inviter.
struct Inviter : DeeplinkManager {
  std::shared_ptr<core::models::QBUser> GetDeeplinkCreator() override { return user; }
  std::shared_ptr<core::models::QBUser> user;
};

struct Screens : ScreenManager {
  void ShowScreen(ScreenType screen, bool editMode, const DeeplinkData&, bool immediate, bool) override {
    // Flags become words after the screen's name, so \"OTPEntry now\" means opened immediately and
    // not in edit mode.
    shown.push_back(std::string(ScreenTypeName(screen)) + (editMode ? " edit" : "") + (immediate ? " now" : ""));
  }
  std::vector<std::string> shown;
};

class PhoneEntry : public testing::OnboardingCards {
 protected:
  void SetUp() override {
    OnboardingCards::SetUp();
    DeeplinkManager::SetInstance(&inviter);
  }
  void TearDown() override {
    // The inviter is a member of this fixture, so the global pointer to it is cleared before the
    // fixture goes.
    DeeplinkManager::SetInstance(nullptr);
    OnboardingCards::TearDown();
  }

  // The number field under `parent`, its input made as the scene makes it.
  Handle<PhoneInputUI> Field(GameObject& parent) {
    // Overwrites the fixture's input and status, so a test works with one field at a time.
    Handle<GameObject> object = GameObject::create("Phone", parent);
    input = object->addComponent<engine::ui::InputField>();
    Handle<InputCheckScript> check = object->addComponent<InputCheckScript>();
    check->input = input;
    check->type = FormInputType::Numbers;
    check->StatusLabel = GameObject::create("Status", *object)->addComponent<engine::ui::Label>();
    status = check->StatusLabel;
    Handle<PhoneInputUI> field = object->addComponent<PhoneInputUI>();
    field->PhoneNumberInput = check;
    field->CountryCodeLabel = GameObject::create("Code", *object)->addComponent<engine::ui::Label>();
    return field;
  }

  // The phone card, shown without animation.
  void ShowCard(bool testEnabled = false) {
    Handle<GameObject> object = GameObject::create("PhoneCard", *uiRoot);
    // Off while it is wired; Arm shows it once the fields are set.
    object->setActive(false);
    Handle<CustomButton> custom = Button("Continue", *object);
    // Keeps the engine button inside the custom one, as that is where the enabled state is read
    // and clicks are made.
    continueButton = custom->Button;
    card = object->addComponent<PhoneEntryForm>();
    card->m_phoneInputUI = Field(*object);
    card->m_continueButton = custom;
    card->m_inviterLabel = GameObject::create("Inviter", *object)->addComponent<engine::ui::Label>();
    card->_testEnabled = testEnabled;
    Arm(*card);
  }
  std::string Status() const { return status->gameObject().activeInHierarchy() ? status->text() : ""; }

  Inviter inviter;
  Handle<PhoneEntryForm> card;
  Handle<engine::ui::Button> continueButton;
  Handle<engine::ui::InputField> input;
  Handle<engine::ui::Label> status;
};

TEST_F(PhoneEntry, TheNumberIsJudgedAsItIsTypedAndWhenTheFieldLetsGo) {
  ShowCard();
  EXPECT_FALSE(continueButton->isEnabled());
  input->setValue("98765432101");
  EXPECT_EQ(Status(), kExtra) << "the eleventh digit is told at once";
  input->setValue("98765");
  EXPECT_EQ(Status(), kExtra) << "fewer digits wait for the field to let go";
  // The field must gain focus before it can lose it, and losing it is what has a short number
  // judged.
  input->setFocus(true);
  input->setFocus(false);
  EXPECT_EQ(Status(), kMissing);
  EXPECT_TRUE(Logged("step 10 jollivo_neg_phone_number_rejected_too_short"));

  // Ten letters pass the length check, so this reaches the check on characters alone.
  input->setValue("abcdefghij");
  input->setFocus(true);
  input->setFocus(false);
  EXPECT_EQ(Status(), "") << "bad characters are not told under the field";
  EXPECT_TRUE(Logged("step 10 jollivo_neg_phone_number_rejected_invalid_characters"));
  EXPECT_FALSE(continueButton->isEnabled());

  input->setValue(kNumber);
  EXPECT_TRUE(continueButton->isEnabled());
  input->setValue("");
  EXPECT_FALSE(continueButton->isEnabled()) << "a cleared field leaves no number to send a password to";
  // Called directly, because the button is off and a click would not show whether the handler
  // itself refuses an empty number.
  card->OnContinueButtonTap();
  // Gives a request sent by mistake the time to land before the count is taken as zero.
  RunForRealTime(std::chrono::milliseconds(200));
  EXPECT_EQ(Landed("GetOtp"), 0u);
}

TEST_F(PhoneEntry, OfflineContinueShowsTheNoInternetTextAndSendsNothing) {
  ShowCard();
  input->setValue(kNumber);
  // The connection goes after a good number is in, so the refusal can come from reachability
  // alone.
  engine::Application::setInternetReachability(engine::Reachability::NotReachable);
  continueButton->click();
  EXPECT_EQ(Status(), kOffline);
  RunForRealTime(std::chrono::milliseconds(200));
  EXPECT_EQ(Landed("GetOtp"), 0u);
  EXPECT_FALSE(Hidden());
}

TEST_F(PhoneEntry, APasswordIsRequestedAndTheCardLeavesForThePasswordCardWithTheReaderListening) {
  ShowCard();
  input->setValue(kNumber);
  input->submit();  // a valid submit goes on as Continue does
  ASSERT_TRUE(RunUntil([&] { return Hidden(); }));
  // The card passes the number on without the space that the game manager's own form has after the
  // country code.
  EXPECT_EQ(shown.back(), "hidden otp +919876543210");
  EXPECT_TRUE(device->isSmsReaderListening());
  EXPECT_EQ(QBGameManager::Instance()->PhoneNumberString(), kFullNumber);
  EXPECT_EQ(api.player->IssuedOtp(kFullNumber).value_or("").size(), 4u);
  EXPECT_TRUE(Logged("step 6 jollivo_ui_phone_number_entered"));
  EXPECT_TRUE(Logged("step 7 jollivo_otp_requested"));
  EXPECT_EQ(Landed("RegisterProfile"), 0u);
}

TEST_F(PhoneEntry, AFailingSmsReaderIsLoggedAndTheCardStillLeavesForThePasswordCard) {
  // The reader's start method is replaced before the card is used, so the call made on the way to
  // the password card throws. The request has to succeed all the same.
  device->defineClass(sdk::android::AndroidPlatform::kSmsReaderClass)->methods["StartSMSRetriever"] =
      [](const std::vector<sdk::android::JavaValue>&) -> sdk::android::JavaValue {
    throw sdk::android::JavaError("SecurityException");
  };
  engine::testing::LogCapture logs;
  ShowCard();
  input->setValue(kNumber);
  continueButton->click();
  ASSERT_TRUE(RunUntil([&] { return Hidden(); }));
  EXPECT_EQ(shown.back(), "hidden otp +919876543210");
  EXPECT_TRUE(logs.contains("StartSMSRetriever failed"));
}

TEST_F(PhoneEntry, ANumberNeedingNoPasswordIsRegisteredUnderTheLoaderAndGoesOnToTheProfile) {
  api.player->WaiveOtp(kFullNumber);
  ShowCard();
  input->setValue(kNumber);
  continueButton->click();
  ASSERT_TRUE(RunUntil([&] { return Hidden(); }));
  // The whole list is compared: the loader has to be gone before the card leaves, and no alert may
  // come between.
  EXPECT_EQ(shown, (Steps{"shown", "loader Registering player...", "loader hidden", "hidden profile +919876543210"}));
  EXPECT_FALSE(device->isSmsReaderListening());
  EXPECT_TRUE(api.player->PhoneOf(core::QBSDKManager::CurrentPlayer()->playerId()).has_value());
}

TEST_F(PhoneEntry, NoRegistrationWithoutAPasswordForANumberTheBackendDidNotWaive) {
  ShowCard();
  QBGameManager::Instance()->SetCurrCountryCode("+91");
  QBGameManager::Instance()->SetPhoneNumber(kNumber);
  // Skips the request, so no answer has said that the number needs no password; the stored number
  // alone must not start a registration.
  card->ShowProfileScreen();
  RunForRealTime(std::chrono::milliseconds(200));
  EXPECT_EQ(Landed("RegisterProfile"), 0u);
  EXPECT_FALSE(Hidden());
}

TEST_F(PhoneEntry, ARefusedRegistrationShowsItsTextAndGivesContinueBack) {
  // The waiver takes the card straight to registering, where the banned device is then refused.
  api.player->WaiveOtp(kFullNumber);
  api.player->BanDevice(kDevice);
  ShowCard();
  input->setValue(kNumber);
  continueButton->click();
  // The call lands before its answer is handled, so the wait also needs the text to appear.
  ASSERT_TRUE(RunUntil([&] { return Landed("RegisterProfile") == 1 && Status() != ""; }));
  EXPECT_EQ(Status(), "Your account has been banned.\nPlease contact support");
  EXPECT_TRUE(continueButton->isEnabled());
  EXPECT_FALSE(Hidden());

  // Clears the ban's text, so the empty status below shows that the next failure wrote nothing.
  card->HideStatus();
  api::Status taken;
  taken.set_code(api::PLAYER_REGISTERPROFILE_ALREADY_REGISTERED);
  card->HandleRegisterFailure(QBRegisterResponse(taken, nullptr, "", false, ""));
  EXPECT_EQ(Status(), "") << "a code the player is told nothing about";
}

TEST_F(PhoneEntry, TheDeveloperSettingSkipsTheRequestAndSaysSo) {
  engine::testing::LogCapture logs;
  ShowCard(true);
  input->setValue(kNumber);
  continueButton->click();
  // Checked straight after the click: with the request skipped there is no answer to wait for.
  EXPECT_EQ(shown.back(), "hidden otp +919876543210");
  EXPECT_TRUE(logs.contains("no password requested"));
  RunForRealTime(std::chrono::milliseconds(200));
  EXPECT_EQ(Landed("GetOtp"), 0u);
}

TEST_F(PhoneEntry, TheInvitersNameIsShownAsText) {
  // The name carries markup on purpose. The label must hold its escaped form, so the brackets are
  // shown and do not turn the name bold.
  inviter.user = core::models::QBUser::GetUser("p-ann", "[b]Ann[/b]", "", 0, core::models::OnlineStatus::Online);
  ShowCard();
  EXPECT_EQ(card->m_inviterLabel->text(), engine::ui::EscapeMarkup("[b]Ann[/b]") + " is waiting for you");
  EXPECT_TRUE(card->m_inviterLabel->gameObject().activeSelf());
  inviter.user = nullptr;
  // Without an inviter the label is switched off, so the earlier name does not stay on the card.
  card->SetInviterDetails(nullptr);
  EXPECT_FALSE(card->m_inviterLabel->gameObject().activeSelf());
}

TEST_F(PhoneEntry, TheScreenConfirmsTheNumberThenOpensThePasswordScreen) {
  Screens screens;
  ScreenManager::SetInstance(&screens);
  Handle<GameObject> object = GameObject::create("PhoneScreen", *uiRoot);
  // The screen is switched on after its field and button are set; it is not armed as the card is,
  // so no \"shown\" report comes before the alert.
  object->setActive(false);
  Handle<PhoneEntryScreen> screen = object->addComponent<PhoneEntryScreen>();
  screen->PhoneNumberInput = Field(*object);
  screen->ContinueButton = GameObject::create("Continue", *object);
  continueButton = screen->ContinueButton->addComponent<engine::ui::Button>();
  object->setActive(true);
  engine.runFrames(1);
  EXPECT_FALSE(continueButton->isEnabled());

  input->setValue(kNumber);
  continueButton->click();
  ASSERT_EQ(shown, (Steps{"alert Confirmation | We'll send a verification code to the following number | "
                          "+91 9876543210 | CONFIRM | "}));
  // The next screen waits for the alert to be answered.
  EXPECT_TRUE(screens.shown.empty());
  popups->answer(false);  // whatever the answer, it goes on
  // Opened within the answer itself, with no network call in between.
  EXPECT_EQ(screens.shown, std::vector<std::string>{"OTPEntry now"});
  EXPECT_FALSE(object->activeSelf());
  EXPECT_TRUE(device->isSmsReaderListening());
  EXPECT_TRUE(Logged("step 7 jollivo_ui_phone_number_confirm_tapped"));
  EXPECT_EQ(QBGameManager::Instance()->PhoneNumberString(), kFullNumber);
  EXPECT_EQ(Landed("GetOtp"), 0u) << "the password screen asks for the password";
}

}  // namespace
}  // namespace quenbrook
