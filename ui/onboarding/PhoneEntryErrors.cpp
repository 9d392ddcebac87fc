#include "ui/onboarding/PhoneEntryErrors.h"

#include "backend/proto/Protos/error.pb.h"
#include "base/texts/MessageTexts.h"
#include "framework/CompositeFormat.h"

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

}  // namespace quenbrook::phone_entry
