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
  // A hosted game's room invite, and a share of the game: a short link to the game ("view"
  // "game", the game's id, its link data as JSON text, the sender), shared with its texts to
  // the target app or the share sheet. The callback hears false when no link could be made
  // or nothing was shared. A room invite takes the texts the app's "game_room_invite" setting
  // gives where the caller gives none, and names the room code after its message.
  void SendGameRoomInviteReferralLink(const Sender& sender, vintor::JsonObjectPtr deeplinkDictionary,
                                      const std::string& roomCode, const std::string& roomDetails, LinkDone callback,
                                      const std::string& targetPackageName, const std::string& customSubject,
                                      const std::string& customPrefixMessage, const std::string& customImgUrl) override;
  void ShareGameReferralLink(const Sender& sender, const std::string& referralType, const std::string& subject,
                             const std::string& text, const std::string& shareImgUrl,
                             vintor::JsonObjectPtr deeplinkDictionary, LinkDone callback,
                             const std::string& targetPackageName) override;

 private:
  // The link of `parameters` and the sender's, shared as `text`, a blank line and the link.
  void ShareGameLink(const Sender& sender, sdk::links::LinkParameters parameters, const std::string& subject,
                     const std::string& text, const std::string& image, const std::string& package,
                     LinkDone callback);

  sdk::links::LinkClient* links_;
  bool initialised_ = false, isNewUser_ = false;
};

}  // namespace quenbrook
