/*
 * Ties the password entry to the life of a sliding card. Enabling the card starts the entry and
 * listens for SMS codes; the end of the slide in opens and focuses the input. A registration or a
 * change of number writes the next destination and slides the card out, and the end of that slide
 * cleans the entry up.
 */
#include "ui/onboarding/OTPEntryForm.h"

#include "base/profile/PlayerProfile.h"
#include "framework/Etcetera.h"
#include "framework/QBDebug.h"

namespace quenbrook {

void OTPEntryForm::InitOnEnable() {
  BaseSlidingCard::InitOnEnable();
  SetUpForm();
  smsSource_ = &vintor::Etcetera::Platform();
  smsId_ = smsSource_->otpReceived.add([this](const std::string& otp) { FillInputWithOtpReceived(otp); });
}

void OTPEntryForm::CleanUpOnDisable() {
  BaseSlidingCard::CleanUpOnDisable();
  // The stored pointer is only compared until it proves to be the current platform object; a
  // replaced one is not touched.
  if (smsSource_ && smsSource_ == &vintor::Etcetera::Platform()) smsSource_->otpReceived.remove(smsId_);
  smsSource_ = nullptr;
}

void OTPEntryForm::SetUpForm() {
  m_otpEntryBase.Init(
      gameObject(), [this] { OnChangeNoBtnTap(); }, [this](bool selected) { OnOTPSelect(selected); },
      [this](const QBRegisterResponse& response) { OnRegister(response); });
  EnableButton(false);
  if (actionItemHandler) actionItemHandler->SetItemListener();
}

void OTPEntryForm::EnableForm(bool enabled) {
  EnableOTPInput(enabled);
  if (enabled) FocusOnOTPInput();
}

void OTPEntryForm::OnCardAnimationDone() {
  BaseSlidingCard::OnCardAnimationDone();
  if (!DidTriggerCardAnimDoneEvent()) return;  // a keyboard move ended: no shown or hidden report
  if (IsShowingCard()) {
    EnableForm(true);
  } else {
    EnableButton(false);
    Cleanup();
  }
}

// Cleanup takes the focus away after the card is hidden, and that deselection must not move the
// card.
void OTPEntryForm::OnOTPSelect(bool selected) {
  if (IsShowingCard()) MoveOnTextfieldSelection(m_otpEntryBase.GetCachedInputWorldPosition(), selected);
}

void OTPEntryForm::OnRegister(const QBRegisterResponse& response) {
  if (!response.isSuccess) return;  // the entry shows the refusal
  if (_testProfileScreen) vintor::QBDebug::Log("password card: developer setting on, going on as a new player");
  if (response.didCreate || _testProfileScreen) {
    PlayerProfile::SetHasSetUpProfile(false);
    LeaveFor(OnboardingFormScreens::Profile, ScreenType::Profile, false);
  } else {
    PlayerProfile::SetHasSetUpProfile(true);
    LeaveFor(OnboardingFormScreens::Home, ScreenType::Home, false);
  }
}

// Reached from the button and also from the timer, when it ends with the retries used up.
void OTPEntryForm::OnChangeNoBtnTap() { LeaveFor(OnboardingFormScreens::Phone, ScreenType::RegisterPhone, true); }

void OTPEntryForm::LeaveFor(const char* nextCard, ScreenType nextScreen, bool forceAnimation) {
  // The destination is written before SlideOut, so that it is in place however soon the slide
  // ends.
  ScreenOutputData* output = GetScreenOutputData();
  output->NextScreenId = nextCard;
  output->NextScreen = nextScreen;
  output->ForceNextScreenAnim = forceAnimation;
  EnableOTPInput(false);
  SlideOut();
}

}  // namespace quenbrook
