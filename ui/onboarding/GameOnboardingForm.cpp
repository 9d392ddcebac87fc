#include "ui/onboarding/GameOnboardingForm.h"

#include "backend/proto/Protos/error.pb.h"
#include "base/profile/PlayerProfile.h"
#include "base/texts/MessageTexts.h"
#include "framework/QBDebug.h"
#include "framework/UtilDevice.h"
#include "framework/api/AvatarCatalogues.h"
#include "platform/facade/QBSDK.h"
#include "platform/facade/QBSDKManager.h"
#include "platform/social/QBReferralManager.h"
#include "ui/onboarding/PhoneEntryErrors.h"
#include "ui/popups/PopupManager.h"

namespace quenbrook {
namespace {

constexpr const char* kLoggingInAsGuest = "Logging in as guest...";

void HideLoader() {
  if (engine::Handle<ui::PopupLayer> popups = ui::PopupLayer::Instance()) popups->HideLoading();
}

}  // namespace

void OnboardingButtonCard::InitOnAwake() {
  BaseSlidingCard::InitOnAwake();
  if (CustomButton* button = ActionButton())
    button->SetButtonCallback([self = engine::handleOf(*this)] {
      if (self) self->OnStartButtonTap();
    });
}

void OnboardingButtonCard::InitOnEnable() {
  BaseSlidingCard::InitOnEnable();
  SetButtonUI(_screenProperties ? _screenProperties->ScreenButtonProperties() : nullptr);
  EnableButton(false);
}

void OnboardingButtonCard::SetButtonUI(const std::shared_ptr<ButtonProperties>& properties) {
  CustomButton* button = ActionButton();
  if (!properties || !button) return;
  button->SetButtonLabel(properties->ButtonLabel().value_or(""));
  button->SetButtonStyles(
      ButtonStyle::GetButtonStyle(properties->DefaultBgColorHex(), properties->DefaultLabelColorHex(), ""),
      ButtonStyle::GetButtonStyle(properties->PressedBgColorHex(), properties->PressedLabelColorHex(), ""),
      ButtonStyle::GetButtonStyle(properties->DisabledBgColorHex(), properties->DisabledLabelColorHex(), ""));
}

void OnboardingButtonCard::EnableButton(bool enabled) {
  if (CustomButton* button = ActionButton()) button->EnableButton(enabled);
}

void OnboardingButtonCard::OnCardAnimationDone() {
  BaseSlidingCard::OnCardAnimationDone();
  if (DidTriggerCardAnimDoneEvent()) EnableButton(IsShowingCard());
}

void GameOnboardingForm::OnStartButtonTap() {
  EnableButton(false);
  if (auto popups = ui::PopupLayer::Instance()) popups->ShowLoading(kLoggingInAsGuest, true, true);
  QBReferralManager& referrals = QBReferralManager::Instance();
  const std::string referralCode = referrals.IsInvitedByReferral() ? referrals.InviterRefCode() : "";
  core::QBSDKManager::Instance().RegisterGuest(referralCode,
                                               [self = engine::handleOf(*this)](const QBRegisterResponse& response) {
                                                 if (self) return self->OnRegister(response);
                                                 HideLoader();
                                               });
}

void GameOnboardingForm::OnRegister(const QBRegisterResponse& response) {
  if (response.isSuccess) return OnRegisterSuccess();
  EnableButton(true);
  HandleRegisterFailure(response);
  HideLoader();
}

void GameOnboardingForm::HandleRegisterFailure(const QBRegisterResponse& response) {
  const int code = response.ResponseStatus.code();
  // The phone card's texts, less the password's, which a guest never sends.
  std::string text = code == api::PLAYER_REGISTERPROFILE_PROOF_VALIDATION_FAILED
                         ? ""
                         : phone_entry::RegisterFailureText(code, core::QBSDK::IsReachable());
  if (!text.empty()) ShowStatusMsg(text, ErrorColorHex);
}

void GameOnboardingForm::OnRegisterSuccess() {
  // With no default avatar to give (no avatar catalogue is installed) there is nothing to
  // save: the guest keeps the look of a player without one, and goes on into the game.
  if (!vintor::api::AvatarCatalogues::Installed()->RandomAvatar()) {
    vintor::QBDebug::Log("onboarding: no default avatar to give; the guest keeps the default look");
    HideLoader();
    return SlideOutToAction();
  }
  const std::string playerId = PlayerProfile::Id().value_or("");
  core::QBSDKManager::Instance().SaveAvatar(playerId, [self = engine::handleOf(*this)](
                                                          QBAPIResponse<QBPlayerGamePtr> response) {
    HideLoader();
    GameOnboardingForm* card = self.get();
    if (!card) return;
    if (!response.IsSuccess()) {
      card->ShowStatusMsg(ErrorMessages::GENERIC_ERROR_MESSAGE(), ErrorColorHex);
      card->EnableButton(true);
      return;
    }
    card->SlideOutToAction();
  });
}

void GameOnboardingForm::SlideOutToAction() {
  std::shared_ptr<ScreenProperties> properties = GetScreenProperties();
  std::shared_ptr<ButtonProperties> button = properties ? properties->ScreenButtonProperties() : nullptr;
  ScreenOutputData& output = *GetScreenOutputData();
  if (vintor::JsonObjectPtr action = button ? button->Action() : nullptr) {
    output.Action.clear();
    for (const auto& [key, value] : *action)
      if (value.isString()) output.Action[key] = value.asString();
    if (const vintor::JsonValue* view = action->find(ButtonAction::View); view && view->isString())
      output.NextScreenId = view->asString();
  }
  SlideOut();
}

void GameOnboardingForm::ShowStatusMsg(const std::string& message, const std::string& colorHex) {
  if (!m_statusLabel) return;
  m_statusLabel->setText(message);
  m_statusLabel->setColor(vintor::Util::GetColorByCode(colorHex));
  EnableStatus(true);
}

void GameOnboardingForm::EnableStatus(bool visible) {
  if (m_statusLabel && m_statusLabel->gameObject().activeSelf() != visible) m_statusLabel->gameObject().setActive(visible);
}

void CreatePhoneProfileForm::OnStartButtonTap() {
  EnableButton(false);
  GetScreenOutputData()->NextScreenId = OnboardingFormScreens::Phone;
  SlideOut();
}

}  // namespace quenbrook
