#pragma once
// The referral manager the app installs (QBReferralManager::SetInstance), over the app's link
// client. A received link that carries an inviter's code ("refcode") captures it; the
// backend's referral data for a new or recognised player is kept until the first screen
// after sign-up asks for it (CheckAndHandleReferralData), which routes it through the
// deep-link manager when it names a view. Referral links are short links of the link client
// carrying the creator's non-empty values.
//
//   quenbrook::SocialReferralManager referrals(&links);
//   quenbrook::QBReferralManager::SetInstance(&referrals);
//
// Main thread only.
#include <string>

#include "sdk/links/LinkClient.h"
#include "platform/social/QBReferralManager.h"

namespace quenbrook {

class SocialReferralManager final : public QBReferralManager {
 public:
  static constexpr const char* kInviterCodeKey = "inviter_rc";
  static constexpr const char* kReferralDataKey = "referral_data";

  // `links` may be none: then no referral link is made.
  explicit SocialReferralManager(sdk::links::LinkClient* links) : links_(links) {}

  void Init() override;
  // A link the device received (opened, or clicked before install); ignored before Init.
  void OnDynamicLink(const sdk::links::LinkParameters& parameters);
  void CheckAndHandleReferralData(OnceCallback<void(bool)> callback) override;

  bool IsNewUser() override { return isNewUser_; }
  bool IsInvitedByReferral() override;
  std::string InviterRefCode() override;
  void SetReferralData(bool isNewUser, const std::string& referralDataAsJson, bool fromRegistration) override;
  void GetReferralLinkWithCustomData(const LinkRequest& request, ReferralLinkDone callback) override;

 private:
  sdk::links::LinkClient* links_;
  bool initialised_ = false, isNewUser_ = false;
};

}  // namespace quenbrook
