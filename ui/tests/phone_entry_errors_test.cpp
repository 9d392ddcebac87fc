// The texts under the number field and the rejection steps the phone entry logs.
#include <gtest/gtest.h>

#include <string>

#include "backend/proto/Protos/error.pb.h"
#include "ui/onboarding/PhoneEntryErrors.h"

namespace quenbrook::testing {
namespace {

using namespace phone_entry;

// Compares two text functions and one step function with exact expected strings, with no fixture,
// network or clock. An empty result means that nothing is shown or logged.
const std::string kMissing = "Mobile number has some digits missing. Please enter a valid 10-digit mobile number.";
const std::string kExtra = "Mobile number has some extra digits. Please enter a valid 10-digit mobile number.";
const std::string kOffline = "Please check your internet connection and try again later.";
const std::string kGeneric = "Some problem has occurred. Please try again later.";

TEST(PhoneEntryErrors, TheFieldsTextFollowsReachabilityThenTheLength) {
  // The number is a good one, so the text comes from the missing connection alone: reachability is
  // judged before length.
  EXPECT_EQ(ErrorStateText(false, "9876543210"), kOffline);
  EXPECT_EQ(ErrorStateText(true, ""), kMissing);
  EXPECT_EQ(ErrorStateText(true, "987654321"), kMissing);
  EXPECT_EQ(ErrorStateText(true, "98765432101"), kExtra);
  EXPECT_EQ(ErrorStateText(true, "abcdefghij"), "");  // ten characters: bad ones are not told here

  EXPECT_EQ(RejectionStep(true, true, 10), "");
  // Ten characters with a bad one among them still log a step, although the field shows no text
  // for them.
  EXPECT_EQ(RejectionStep(true, false, 10), "jollivo_neg_phone_number_rejected_invalid_characters");
  EXPECT_EQ(RejectionStep(false, false, 4), "jollivo_neg_phone_number_rejected_too_short");
  EXPECT_EQ(RejectionStep(false, false, 11), "jollivo_neg_phone_number_rejected_too_long");
}

TEST(PhoneEntryErrors, ARefusedRegistrationIsToldOnlyForTheKnownCodes) {
  struct Case {
    int code;
    bool reachable;
    std::string text;
  };
  // Reachability is passed beside the code, as the unavailable service gives the offline text when
  // there is no connection. The last two rows give no text at all, so an unlisted code must not
  // fall back to the general message.
  const Case cases[] = {
      {api::UNKNOWN_ERROR, true, kGeneric},
      {api::SERVICE_UNAVAILABLE, false, kOffline},
      {api::PLAYER_REGISTERPROFILE_PROOF_VALIDATION_FAILED, true, "You have entered an incorrect OTP."},
      {api::PLAYER_REGISTERPROFILE_INVALID_IDENTITY, true, "Some problem has occurred.Please contact support"},
      {api::PLAYER_REGISTERPROFILE_BANNED_DEVICE, true, "Your account has been banned.\nPlease contact support"},
      {api::PLAYER_REGISTERPROFILE_SESSION_FAILED, true, kGeneric},
      {api::PLAYER_REGISTERPROFILE_SESSION_MISMATCH, true, kGeneric},
      {api::PLAYER_REGISTERPROFILE_NOT_RESTORABLE, true,
       "Some problem has occurred in restoring your account.\nPlease contact support."},
      {10204, true, ""},
      {api::INVALID_PLAYER, true, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(RegisterFailureText(c.code, c.reachable), c.text) << c.code;
}

}  // namespace
}  // namespace quenbrook::testing
