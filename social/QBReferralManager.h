#pragma once
// Referral links, as far as the facade uses them: whether the referral data came with a
// newly created profile. Links, sharing and the captured inviter come with the social
// subsystem; until then no referral data arrives.
//
// Main thread only.
#include "framework/Replaceable.h"

namespace quenbrook {

class QBReferralManager : public vintor::Replaceable<QBReferralManager> {
 public:
  virtual ~QBReferralManager() = default;

  virtual bool IsNewUser() { return false; }
};

}  // namespace quenbrook
