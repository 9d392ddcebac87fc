#include "ui/onboarding/PhoneEntryErrors.h"

#include <utility>

#include "backend/proto/Protos/error.pb.h"
#include "base/texts/MessageTexts.h"
#include "base/util/QBConstants.h"
#include "framework/CompositeFormat.h"
#include "framework/Utf16.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "shell/game/QBGameManager.h"
#include "ui/onboarding/PhoneInputUI.h"
#include "ui/popups/PopupManager.h"

namespace quenbrook::phone_entry {

std::string ErrorStateText(bool reachable, const std::string& text) {
  if (!reachable) return ErrorMessages::NO_INTERNET();
  const std::string length = std::to_string(kNumberLength);
  if (text.size() < kNumberLength) return vintor::CompositeFormat(AlertMessages::PhoneNum_Min_Length_Error(), {length});
  if (text.size() > kNumberLength) return vintor::CompositeFormat(AlertMessages::PhoneNum_Max_Length_Error(), {length});
  return {};
}

std::string RejectionStep(bool lengthValid, bool inputValid, std::size_t length) {
  if (lengthValid) return inputValid ? "" : "jollivo_neg_phone_number_rejected_invalid_characters";
  return length < kNumberLength ? "jollivo_neg_phone_number_rejected_too_short"
                                : "jollivo_neg_phone_number_rejected_too_long";
}

std::string RegisterFailureText(int code, bool reachable) {
  switch (code) {
    case api::UNKNOWN_ERROR:
    case api::SERVICE_UNAVAILABLE:
      return reachable ? ErrorMessages::GENERIC_ERROR_MESSAGE() : ErrorMessages::NO_INTERNET();
    case api::PLAYER_REGISTERPROFILE_PROOF_VALIDATION_FAILED:
      return ErrorMessages::OTP_INVALID();
    case api::PLAYER_REGISTERPROFILE_INVALID_IDENTITY:
      return ErrorMessages::FAILED_TO_REGISTER();
    case api::PLAYER_REGISTERPROFILE_BANNED_DEVICE:
      return ErrorMessages::BANNED_DEVICE();
    case api::PLAYER_REGISTERPROFILE_SESSION_FAILED:
    case api::PLAYER_REGISTERPROFILE_SESSION_MISMATCH:
      return ErrorMessages::GENERIC_ERROR_MESSAGE();
    case api::PLAYER_REGISTERPROFILE_NOT_RESTORABLE:
      return ErrorMessages::CANNOT_RESTORE_PROFILE();
    default:
      return {};
  }
}

void LogStep(int step, const std::string& name, const vintor::JsonObjectPtr& parameters) {
  GameAnalyticsEventTracker::Instance().LogFTUE(QBConstants::PlatformAppName, step, name, QBConstants::ftue_version,
                                                parameters);
}

void ConfirmNumber(const std::string& countryCode, const std::string& number, std::function<void()> proceed) {
  engine::Handle<ui::PopupManager> popups = ui::PopupManager::Instance();
  if (!popups) {
    proceed();
    return;
  }
  popups->ShowAlert(AlertTitle::Confirmation(), AlertMessages::PhoneNumber_Code_Ver_Msg(),
                    vintor::CompositeFormat("{0} {1}", {countryCode, number}), vintor::utf16::ToUpper(ButtonTitle::Confirm()),
                    "", [proceed = std::move(proceed)](bool) { proceed(); }, true, false);
}

std::string KeepNumber(std::string countryCode, const std::string& number) {
  engine::Handle<QBGameManager> game = QBGameManager::Instance();
  game->SetPhoneNumber(number);
  LogStep(6, "jollivo_ui_phone_number_entered");
  if (countryCode.empty()) countryCode = PhoneInputUI::DefaultCountryCode;
  game->SetCurrCountryCode(countryCode);
  return countryCode;
}

}  // namespace quenbrook::phone_entry
