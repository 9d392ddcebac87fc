#pragma once
// Referral links, as far as the facade uses them: whether the referral data came with a
// newly created profile. Links, sharing and the captured inviter come with the social
// subsystem; until then the referral data a registration brings is dropped.
//
// Main thread only.
#include <string>

#include "framework/Replaceable.h"

namespace quenbrook {

class QBReferralManager : public vintor::Replaceable<QBReferralManager> {
 public:
  virtual ~QBReferralManager() = default;

  virtual bool IsNewUser() { return false; }
  // Whether the app was opened from a friend's referral link, and that friend's code.
  virtual bool IsInvitedByReferral() { return false; }
  virtual std::string InviterRefCode() { return {}; }
  // The backend's referral data (JSON text) for a player it just created or recognised;
  // fromRegistration marks data that came with a registration.
  virtual void SetReferralData(bool /*isNewUser*/, const std::string& /*referralDataAsJson*/, bool /*fromRegistration*/) {}
};

}  // namespace quenbrook
