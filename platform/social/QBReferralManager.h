#pragma once
// Referral links, as far as the facade and the hosted games use them: whether the referral
// data came with a newly created profile, the inviter, a game's invite and share links, and
// a referral link with custom data for the app's own invites. Links, sharing and the
// captured inviter come with the social subsystem; until then the referral data a
// registration brings is dropped and no link is made.
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/Json.h"
#include "framework/OnceCallback.h"
#include "framework/Replaceable.h"

namespace quenbrook {

class GameItem;

// Numbered as the referral links carry them.
enum class ReferralType : int32_t { GroupInvite = 1, JoinInvite = 4, AsyncChallenge = 6 };

// The deep-link type ("tp") a game's shared link of that type carries; empty for a type that no
// game shares.
constexpr const char* DeeplinkTypeOf(ReferralType type) {
  return type == ReferralType::AsyncChallenge ? "async_challenge" : "";
}

class QBReferralManager : public vintor::Replaceable<QBReferralManager> {
 public:
  virtual ~QBReferralManager() = default;

  // Once: marks the referral user as new when not registered and listens for received links.
  virtual void Init() {}

  virtual bool IsNewUser() { return false; }
  // Whether the app was opened from a friend's referral link, and that friend's code.
  virtual bool IsInvitedByReferral() { return false; }
  virtual std::string InviterRefCode() { return {}; }
  // Routes the stored referral data when it names a view; the callback hears whether it did.
  virtual void CheckAndHandleReferralData(OnceCallback<void(bool)> callback) { std::move(callback).Run(false); }
  // The backend's referral data (JSON text) for a player it just created or recognised;
  // fromRegistration marks data that came with a registration.
  virtual void SetReferralData(bool /*isNewUser*/, const std::string& /*referralDataAsJson*/, bool /*fromRegistration*/) {}
  // Hands the stored referral data on to the deep-link router and clears it; with the data
  // dropped as above there is none to hand on.
  virtual void HandleReferralData() {}

  // A hosted game's referral links: an invite to its room, or a share of the game. The
  // callback (may be none) hears whether the link was made and handed to the share sheet.
  using LinkDone = OnceCallback<void(bool)>;
  struct Sender {
    std::shared_ptr<GameItem> game;
    std::string playerId, playerName;
    std::optional<std::string> pictureUrl;  // none without a current profile
  };
  virtual void SendGameRoomInviteReferralLink(const Sender& /*sender*/, vintor::JsonObjectPtr /*deeplinkDictionary*/,
                                              const std::string& /*roomCode*/, const std::string& /*roomDetails*/,
                                              LinkDone callback, const std::string& /*targetPackageName*/,
                                              const std::string& /*customSubject*/,
                                              const std::string& /*customPrefixMessage*/,
                                              const std::string& /*customImgUrl*/) {
    std::move(callback).Run(false);
  }
  virtual void ShareGameReferralLink(const Sender& /*sender*/, const std::string& /*referralType*/,
                                     const std::string& /*subject*/, const std::string& /*text*/,
                                     const std::string& /*shareImgUrl*/, vintor::JsonObjectPtr /*deeplinkDictionary*/,
                                     LinkDone callback, const std::string& /*targetPackageName*/) {
    std::move(callback).Run(false);
  }

  // A share channel's number: "whatsapp" 1, "fb" 2, "instagram" 3, "snapchat" 4, "copy" 5,
  // anything else 0.
  static int GetChannelType(const std::string& channel) {
    static constexpr const char* channels[] = {"whatsapp", "fb", "instagram", "snapchat", "copy"};
    for (int i = 0; i < 5; ++i)
      if (channel == channels[i]) return i + 1;
    return 0;
  }
  // A referral short link carrying the creator's data (only its non-empty values); the
  // callback hears (true, link) or (false, anything).
  struct LinkRequest {
    std::string gameId, customData;
    ReferralType type = ReferralType::JoinInvite;
    int channelType = 0;
    std::string deeplinkType, playerId, playerName, picUrl, channel;
  };
  using ReferralLinkDone = OnceCallback<void(bool ok, const std::string& link)>;
  virtual void GetReferralLinkWithCustomData(const LinkRequest& /*request*/, ReferralLinkDone callback) {
    std::move(callback).Run(false, "");
  }
};

}  // namespace quenbrook
