// The password card, end to end over real gRPC and TLS against the stand-in, on the
// engine's virtual clock: the input's check, the resend timer and its retries, registering
// with the password the stand-in issued (typed or read from the SMS), refusals, the voided
// password, answers after the card was cleaned up, and the waiting heartbeat.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/profile/PlayerProfile.h"
#include "engine/tests/foundation_support.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "shell/catalogue/GameSettingsManager.h"
#include "shell/game/QBGameManager.h"
#include "ui/onboarding/AutoOTPFillHandler.h"
#include "ui/onboarding/OTPEntryForm.h"
#include "ui/onboarding/OTPScreen.h"
#include "ui/tests/onboarding_support.h"

namespace quenbrook::testing {
namespace {

using engine::GameObject;
using engine::Handle;

constexpr const char* kNumber = "9876543210";
constexpr const char* kFullNumber = "+91 9876543210";
const std::string kWrong = "You have entered an incorrect OTP.";
const std::string kOffline = "Please check your internet connection and try again later.";

class OtpEntry : public OnboardingCards {
 protected:
  // The base goes first, then the number is stored in the game manager. Code and number together
  // must match kFullNumber, because that is the key Issued looks up.
  void SetUp() override {
    OnboardingCards::SetUp();
    QBGameManager::Instance()->SetCurrCountryCode("+91");
    QBGameManager::Instance()->SetPhoneNumber(kNumber);
  }
  void TearDown() override {
    // The file has to go before Refresh, or the changed settings would be read again. Removing a
    // file that does not exist merely returns false, so tests that wrote no settings pass through
    // here too.
    std::filesystem::remove(SettingsCopy());
    GameSettingsManager::Instance()->Refresh();  // the settings of later tests are the defaults again
    OnboardingCards::TearDown();
  }
  std::filesystem::path SettingsCopy() const { return root / "data" / "Quenbrook" / "jsons" / "gamesettings"; }

  // The phone card's request, which comes before the password card.
  void AskForPassword() {
    // This request lands as the first GetOtp, so later counts start from 1. A failed ASSERT here
    // leaves this helper but not the test that called it.
    bool answered = false;
    facade->FetchOTP("+91", kNumber, [&](QBAPIResponse<bool> r) { answered = r.IsSuccess(); });
    ASSERT_TRUE(RunUntil([&] { return answered; }));
  }
  std::string Issued() const { return api.player->IssuedOtp(kFullNumber).value_or(""); }
  // Four digits that are sure to differ from the issued password: \"0000\", or \"1111\" when
  // \"0000\" happens to be the issued one.
  std::string Wrong() const { return Issued() == "0000" ? "1111" : "0000"; }

  void ShowCard(bool testEnabled = false) {
    Handle<GameObject> object = GameObject::create("OtpCard", *uiRoot);
    // Switched off while its parts are attached; Arm comes last, when the fields are all filled
    // in.
    object->setActive(false);
    card = object->addComponent<OTPEntryForm>();
    // One component serves both sides: the card registers through it and the test reads its count.
    card->actionItemHandler = tutorialItem = object->addComponent<CountedItem>();
    OTPEntryBase& entry = card->m_otpEntryBase;
    // The entry and the card around it have a developer flag each, and both are set alike so the
    // whole path makes up its answers.
    entry._testEnabled = card->_testProfileScreen = testEnabled;
    input = GameObject::create("Input", *object)->addComponent<engine::ui::InputField>();
    entry.m_otpInput = input;
    entry.m_continueButton = Button("Continue", *object);
    entry.m_changeNoBtn = Button("ChangeNumber", *object);
    entry.m_resendOtpBtn = Button("Resend", *object);
    entry.m_phoneLabel = GameObject::create("Phone", *object)->addComponent<engine::ui::Label>();
    entry.m_timerLabel = GameObject::create("Timer", *object)->addComponent<engine::ui::Label>();
    entry.m_statusLabel = GameObject::create("Status", *object)->addComponent<engine::ui::Label>();
    Arm(*card);
  }
  OTPEntryBase& Entry() { return card->m_otpEntryBase; }
  bool ContinueOn() { return Entry().m_continueButton->Button->isEnabled(); }
  bool ResendOn() { return Entry().m_resendOtpBtn->Button->isEnabled(); }
  std::string Timer() { return Entry().m_timerLabel->text(); }
  std::string Status() {
    // Text left in a hidden label counts as no status, so an empty result means the player sees
    // nothing.
    return Entry().m_statusLabel->gameObject().activeInHierarchy() ? Entry().m_statusLabel->text() : "";
  }
  // Types the password and submits it.
  void Submit(const std::string& password) {
    // The value is set first because submitting judges what the field holds at that moment.
    input->setValue(password);
    input->submit();
  }
  // Tells that no check is pending, not that one has ended, so it means something just after a
  // Submit that started a check.
  bool Answered() { return !Entry().IsCheckingOTP; }

  // The card's tutorial item, counting its registrations.
  struct CountedItem : ui::ActionItemHandler {
    int registered = 0;
    void SetItemListener() override { ++registered; }
  };

  Handle<OTPEntryForm> card;
  Handle<CountedItem> tutorialItem;
  Handle<engine::ui::InputField> input;
};

TEST_F(OtpEntry, EachSetUpRegistersTheCardsButtonWithTheTutorialAtOnce) {
  AskForPassword();
  ShowCard();
  EXPECT_EQ(tutorialItem->registered, 1);
  // Setting the form up again on the same card registers once more, with no frame run in between.
  card->SetUpForm();
  EXPECT_EQ(tutorialItem->registered, 2);
}

TEST_F(OtpEntry, FourDigitsTurnContinueOnAndAnInvalidTapSaysSo) {
  AskForPassword();
  ShowCard();
  EXPECT_EQ(Entry().m_phoneLabel->text(), "OTP sent to: +91 9876543210");
  EXPECT_TRUE(input->isEnabled) << "opened once the card has slid in";
  struct Case {
    const char* text;
    // \"123\" is too short and \"12a4\" has the right length but a letter, so length alone does
    // not turn the button on.
    bool on;
  } cases[] = {{"123", false}, {"1234", true}, {"12a4", false}};
  for (const Case& c : cases) {
    input->setValue(c.text);
    EXPECT_EQ(ContinueOn(), c.on) << c.text;
  }
  input->setValue("12a4");
  input->submit();
  EXPECT_EQ(Status(), kWrong);
  EXPECT_EQ(Landed("RegisterProfile"), 0u);
}

TEST_F(OtpEntry, TheTimerCountsDownAndAfterTheThirdResendTimesOutTheCardGoesBackToThePhoneCard) {
  AskForPassword();
  ShowCard();
  EXPECT_EQ(Timer(), "Resend OTP IN 01:00");
  EXPECT_FALSE(ResendOn());
  // One second off 01:00 shows 00:59, so the label follows the virtual clock second by second.
  RunFor(1.0);
  EXPECT_EQ(Timer(), "Resend OTP IN 00:59");
  for (int resend = 1; resend <= 3; ++resend) {
    SCOPED_TRACE(resend);
    // 61 seconds outlast the full minute, so the countdown has ended whichever pass this is.
    RunFor(61.0);
    EXPECT_EQ(Timer(), "Resend OTP");
    ASSERT_TRUE(ResendOn());
    // Counted before the tap, so the wait below looks for exactly one more request. It also waits
    // for the label to change, which shows that the countdown has started again.
    const size_t asked = Landed("GetOtp");
    Entry().m_resendOtpBtn->ClickButton();
    ASSERT_TRUE(RunUntil([&] { return Landed("GetOtp") == asked + 1 && Timer() != "Resend OTP"; }));
    EXPECT_EQ(Entry().NumOTPRetries, resend);
    EXPECT_FALSE(Hidden());
  }
  // The fourth countdown ends with three resends used, and now the card leaves instead of offering
  // another.
  RunFor(61.0);
  EXPECT_EQ(shown.back(), "hidden phone  forced");
  EXPECT_EQ(Logged("step 7 jollivo_neg_repeat_request_for_otp"), 3u);
}

TEST_F(OtpEntry, WithAutomaticResendEachTimerEndAsksForANewPasswordUntilTheRetriesAreUsedUp) {
  const std::filesystem::path settings = SettingsCopy();
  // The stream below creates the file but not its folders. The stream is a temporary, so it is
  // closed at the end of its statement and the file is complete before Refresh reads it.
  std::filesystem::create_directories(settings.parent_path());
  std::ofstream(settings) << R"({"gamesettings":[{"aotp":true,"odur":5,"oretry":2}]})";
  GameSettingsManager::Instance()->Refresh();
  AskForPassword();
  ShowCard();
  // Totals that include AskForPassword: 1 + 1 after the first timer end, 1 + 2 after the second.
  // Waiting for the timer to run again keeps the next six seconds from starting on a finished one.
  for (size_t asked : {2u, 3u}) {
    RunFor(6.0);
    ASSERT_TRUE(RunUntil([&] { return Landed("GetOtp") == asked && !Entry().IsOTPTimerDone(); }));
  }
  EXPECT_EQ(Entry().NumOTPRetries, 2);
  // The retries stand at 2, the value of oretry, so this timer end sends nothing: the total stays
  // 3 and the card leaves.
  RunFor(6.0);
  EXPECT_EQ(shown.back(), "hidden phone  forced");
  EXPECT_EQ(Landed("GetOtp"), 3u);
}

TEST_F(OtpEntry, TheIssuedPasswordRegistersANewPlayerWhoGoesOnToTheProfile) {
  AskForPassword();
  ShowCard();
  Submit(Issued());
  // Read before a frame is run, so the label changes within the submit and does not wait for the
  // answer.
  EXPECT_EQ(Timer(), "Verifying OTP");
  ASSERT_TRUE(RunUntil([&] { return Hidden(); }));
  EXPECT_EQ(shown.back(), "hidden profie ");
  EXPECT_FALSE(PlayerProfile::HasSetUpProfile());
  EXPECT_TRUE(Logged("step 8 jollivo_ui_otp_confirmed +time_taken_for_otp"));
}

TEST_F(OtpEntry, AKnownPlayerGoesHome) {
  // With the number already registered, the same steps as for a new player end at home instead of
  // the profile.
  RegisterPlayer(kFullNumber);
  AskForPassword();
  ShowCard();
  Submit(Issued());
  ASSERT_TRUE(RunUntil([&] { return Hidden(); }));
  EXPECT_EQ(shown.back(), "hidden home ");
  EXPECT_TRUE(PlayerProfile::HasSetUpProfile());
}

TEST_F(OtpEntry, AWrongPasswordGivesTheInputBackAndFiveVoidTheIssuedOne) {
  AskForPassword();
  ShowCard();
  const std::string right = Issued(), wrong = Wrong();
  for (int guess = 1; guess <= 5; ++guess) {
    SCOPED_TRACE(guess);
    Submit(wrong);
    ASSERT_TRUE(RunUntil([&] { return Answered(); }));
    EXPECT_EQ(Status(), kWrong);
    EXPECT_TRUE(input->isEnabled);
  }
  // The sixth try uses the password that was right at the start and gets the same refusal as a
  // wrong one.
  Submit(right);
  ASSERT_TRUE(RunUntil([&] { return Answered(); }));
  EXPECT_EQ(Status(), kWrong) << "the password is void";
  EXPECT_FALSE(Hidden());
}

TEST_F(OtpEntry, TheSmsCodeIsLoggedWithTheTimeTakenAndSubmitted) {
  AskForPassword();
  ShowCard();
  // Started by hand, since the phone card is not part of this test. Nothing is submitted here
  // either, so the card can leave only if it took the code out of the message itself.
  AutoOTPFillHandler::Instance().StartSMSRetrieverAPI();
  device->receiveSms("Your Jollivo code is " + Issued());
  ASSERT_TRUE(RunUntil([&] { return Hidden(); }));
  EXPECT_EQ(shown.back(), "hidden profie ");
  EXPECT_EQ(Logged("step 8 jollivo_otp_received +time_taken_for_otp"), 1u);
  EXPECT_FALSE(device->isSmsReaderListening()) << "the card stops the reader when it leaves";
}

TEST_F(OtpEntry, AnAnswerAfterTheCleanupIsDropped) {
  AskForPassword();
  ShowCard();
  Submit(Wrong());
  // The cleanup comes before the network gets a turn in RunUntil, so the answer finds a card
  // already cleaned up.
  card->Cleanup();
  ASSERT_TRUE(RunUntil([&] { return Landed("RegisterProfile") == 1; }));
  RunForRealTime(std::chrono::milliseconds(200));
  EXPECT_EQ(Status(), "");
  EXPECT_TRUE(Entry().IsCheckingOTP) << "the answer was not taken";
}

TEST_F(OtpEntry, TheHeartbeatLogsEveryEleventhTickAndOfflineNothingIsSent) {
  AskForPassword();
  ShowCard();
  // If ticks fall at second 0 and each second after, the eleventh is at 10 and the twenty-second
  // at 21, so 10.5 and 21.5 seconds see one and two entries.
  RunFor(10.5);
  EXPECT_EQ(Logged("step 7 jollivo_waiting_for_otp"), 1u);
  RunFor(11.0);
  EXPECT_EQ(Logged("step 7 jollivo_waiting_for_otp"), 2u);

  engine::Application::setInternetReachability(engine::Reachability::NotReachable);
  Submit(Issued());
  EXPECT_EQ(Status(), kOffline);
  // By now 81.5 seconds have passed, more than the one-minute countdown, so the resend is turned
  // down for the missing connection and not for a running timer.
  RunFor(60.0);
  Entry().OnResendOtpBtnTap();
  EXPECT_EQ(Status(), kOffline);
  RunForRealTime(std::chrono::milliseconds(200));
  EXPECT_EQ(Landed("RegisterProfile"), 0u);
  EXPECT_EQ(Landed("GetOtp"), 1u) << "only the phone card's";
}

TEST_F(OtpEntry, AnInvalidIdentityIsSentOnceMoreAsANewPlayerAndASecondIsTold) {
  AskForPassword();
  ShowCard();
  // Filled in but not submitted, so the one registration that lands comes from OnRegister. The
  // wrong password gives that registration a refusal of its own, which can be told from the answer
  // passed in by hand.
  input->setValue(Wrong());
  api::Status invalid;
  invalid.set_code(api::PLAYER_REGISTERPROFILE_INVALID_IDENTITY);
  Entry().OnRegister(QBRegisterResponse(invalid, nullptr, "", false, ""));
  EXPECT_EQ(Status(), "");
  ASSERT_TRUE(RunUntil([&] { return Landed("RegisterProfile") == 1 && Answered(); }));
  EXPECT_EQ(Status(), kWrong) << "the new registration's own answer";
  // The resend after an invalid identity is used up, so this one is shown to the player and the
  // count stays at 1.
  Entry().OnRegister(QBRegisterResponse(invalid, nullptr, "", false, ""));
  EXPECT_EQ(Status(), "Some problem has occurred.Please contact support");
  EXPECT_TRUE(input->isEnabled);
  RunForRealTime(std::chrono::milliseconds(200));
  EXPECT_EQ(Landed("RegisterProfile"), 1u);
}

TEST_F(OtpEntry, TheDeveloperSettingsMakeUpTheAnswersSayingSoAndSendNothing) {
  // Capturing starts before the card exists, so lines logged while it is set up are checked too.
  engine::testing::LogCapture logs;
  ShowCard(true);
  Entry().OnResendOtpBtnTap();
  Submit("1234");
  // Checked without waiting, because made-up answers arrive within the submit itself.
  EXPECT_EQ(shown.back(), "hidden profie ");
  EXPECT_TRUE(logs.contains("made-up password request"));
  EXPECT_TRUE(logs.contains("made-up registration"));
  EXPECT_TRUE(logs.contains("going on as a new player"));
  RunForRealTime(std::chrono::milliseconds(200));
  EXPECT_EQ(Landed("GetOtp") + Landed("RegisterProfile"), 0u);
  EXPECT_FALSE(logs.contains("1234")) << "passwords are never logged";
}

TEST_F(OtpEntry, TheScreenAsksForThePasswordItselfAndANewPlayerGoesOnToTheProfileScreen) {
  struct Screens : ScreenManager {
    void ShowScreen(ScreenType screen, bool, const DeeplinkData&, bool, bool) override {
      shown.push_back(ScreenTypeName(screen));
    }
    std::vector<std::string> shown;
  } screens;
  ScreenManager::SetInstance(&screens);
  Handle<GameObject> object = GameObject::create("OtpScreen", *uiRoot);
  object->setActive(false);
  Handle<OTPScreen> screen = object->addComponent<OTPScreen>();
  input = GameObject::create("Input", *object)->addComponent<engine::ui::InputField>();
  // The change-number button, resend button and status label stay unset here, so the entry has to
  // work without them.
  screen->entry.m_otpInput = input;
  screen->entry.m_continueButton = Button("Continue", *object);
  screen->entry.m_phoneLabel = GameObject::create("Phone", *object)->addComponent<engine::ui::Label>();
  screen->entry.m_timerLabel = GameObject::create("Timer", *object)->addComponent<engine::ui::Label>();
  // Switching the object on starts the request; this test never calls AskForPassword.
  object->setActive(true);
  ASSERT_TRUE(RunUntil([&] { return !Issued().empty(); })) << "it asks for the password when it is shown";
  EXPECT_EQ(screen->entry.m_phoneLabel->text(), "OTP sent on: +91 9876543210");
  EXPECT_EQ(screen->entry.m_timerLabel->text(), "RESEND OTP IN 01:00");
  EXPECT_TRUE(input->isSelected());

  Submit(Issued());
  EXPECT_EQ(screen->entry.m_timerLabel->text(), "CHECKING OTP");
  ASSERT_TRUE(RunUntil([&] { return !screens.shown.empty(); }));
  EXPECT_EQ(screens.shown, std::vector<std::string>{"Profile"});
  EXPECT_FALSE(object->activeSelf());
  EXPECT_EQ(Logged("step 7 jollivo_otp_requested"), 0u) << "no onboarding steps of its own";
}

}  // namespace
}  // namespace quenbrook::testing
