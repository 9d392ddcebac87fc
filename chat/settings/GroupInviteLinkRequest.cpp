/*
 * RequestGroupInviteLink takes a group to its referral link: a group that is not public is made
 * public first, then RequestLink sends the request GroupInviteLinkRequest builds. The answer
 * callback is moved along this path, so every branch must either run it or pass it on.
 * GroupInviteSetting stands apart and supplies the texts for sharing.
 */
#include "chat/settings/GroupInviteLinkRequest.h"

#include <utility>

#include "base/profile/PlayerProfile.h"
#include "base/util/QBConstants.h"
#include "framework/JsonText.h"
#include "framework/UtilJson.h"
#include "platform/chat/QBChatManager.h"
#include "shell/catalogue/GameSettingsConfig.h"
#include "shell/catalogue/GameSettingsManager.h"

namespace quenbrook::chat {

QBReferralManager::LinkRequest GroupInviteLinkRequest(const QBChatConversation& group) {
  QBReferralManager::LinkRequest request;
  request.gameId = std::string(QBConstants::platformGameId);
  request.customData = vintor::WriteJson(vintor::JsonValue(group.GetReferralData()));
  request.type = ReferralType::GroupInvite;
  request.channelType = 0;  // external: the link goes out by whatever the player picks
  request.deeplinkType = QBConstants::GRP_INVITE_TYPE;
  // An unknown id or name goes into the request as an empty string instead of stopping it.
  request.playerId = PlayerProfile::Id().value_or("");
  request.playerName = PlayerProfile::PlayerName().value_or("");
  request.picUrl = PlayerProfile::AvatarUrl();
  return request;
}

std::shared_ptr<InviteSetting> GroupInviteSetting() {
  std::shared_ptr<GameSettingsConfig> config = GameSettingsManager::ConfigDetails();
  // A missing config and a config without this invite type both end as null here and take the same
  // fallback.
  std::shared_ptr<InviteSetting> setting = config ? config->GetInviteSetting(QBConstants::GRP_INVITE_TYPE) : nullptr;
  // Without texts a share would go out empty: the bare link is the least it carries.
  return setting ? setting : std::make_shared<InviteSetting>(vintor::Util::DeSerializeJSON(R"({"msgformat":"{0}"})"));
}

namespace {

void RequestLink(const std::shared_ptr<QBChatConversation>& group, InviteLinkDone answer) {
  QBReferralManager::Instance().GetReferralLinkWithCustomData(
      GroupInviteLinkRequest(*group),
      [answer = std::move(answer)](bool ok, const std::string& link) mutable {
        // A failed request answers too: a caller waiting on "Loading..." is never left hanging.
        std::move(answer).Run(ok && !link.empty(), ok ? link : std::string());
      });
}

}  // namespace

void RequestGroupInviteLink(std::shared_ptr<QBChatConversation> group, InviteLinkDone answer,
                            std::function<void(const std::string&)> onPublicFailed) {
  if (!group) return std::move(answer).Run(false, "");
  if (group->IsPublic()) return RequestLink(group, std::move(answer));
  // The handler holds the group by shared pointer, so it stays alive until the reply even if the
  // caller lets go; it is mutable because it moves the answer out.
  QBChatManager::Instance().MakeChatGroupPublic(
      group, true,
      [group, answer = std::move(answer), onPublicFailed = std::move(onPublicFailed)](
          bool ok, const std::string& error, const std::string&) mutable {
        if (ok) return RequestLink(group, std::move(answer));
        // The error text leaves only through this callback, as the answer carries just a flag and
        // a link; it runs first, so the reason is known before the failure is reported.
        if (onPublicFailed) onPublicFailed(error);
        std::move(answer).Run(false, "");
      });
}

}  // namespace quenbrook::chat
