/*
 * Hands texts, links and pictures to other apps, or opens a store page when the wanted app is not
 * installed. The invite methods compose a message and go through Share, which settles the source
 * and whether a picture goes along. ShareImage turns the picture's address into a local file,
 * downloading it if needed, and ShareGameIn makes the platform call. The callback is moved from
 * step to step, so a method that has passed it on must not use it again.
 */
#include "shell/util/QBShareUtility.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "backend/clients/ClientConstants.h"
#include "base/profile/PlayerProfile.h"
#include "base/util/QBConstants.h"
#include "engine/Application.h"
#include "framework/CompositeFormat.h"
#include "framework/Etcetera.h"
#include "framework/FileText.h"
#include "framework/QBDebug.h"
#include "framework/UtilHash.h"
#include "platform/downloads/FileDownloader.h"
#include "shell/catalogue/GameItem.h"
#include "shell/catalogue/GameSettingsManager.h"
#include "platform/social/QBReferralManager.h"

namespace quenbrook {

namespace {

using Source = SocialMediaShareSource;

// One app that can be addressed directly, tying its source to its Android package and its iOS
// store id. The lookups below search this table in both directions.
struct Target {
  Source source;
  const char* package;
  const char* iosStoreId;
};

// WhatsApp must stay first: storeTarget falls back to the first row for a media id that matches
// none.
constexpr std::array<Target, 4> kTargets = {{
    {Source::eWhatsApp, QBShareUtility::kWhatsAppPackageName, "310633997"},
    {Source::eFacebookMessenger, QBShareUtility::kFaceBookMessengerPackageName, "454638411"},
    {Source::eInstagram, QBShareUtility::kInstaGramPackageName, "389801252"},
    {Source::eSnapChat, QBShareUtility::kSnapChatPackageName, "447188370"},
}};

// The store's choice by media id: Messenger, Instagram, Snapchat, else WhatsApp.
const Target& storeTarget(int mediaId) {
  for (const Target& target : kTargets)
    if (static_cast<int>(target.source) == mediaId) return target;
  return kTargets[0];
}

// Searching backwards from position 0 can match at the start alone, so a long text is not scanned.
bool startsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

std::string QBShareUtility::GetTargetPackageName(SocialMediaShareSource source) {
  for (const Target& target : kTargets)
    if (target.source == source) return target.package;
  // A source without a row gives an empty name, which TargetPackageExists treats as not installed.
  return {};
}

bool QBShareUtility::DoesShareSourceExist(SocialMediaShareSource source) {
  return TargetPackageExists(GetTargetPackageName(source));
}

bool QBShareUtility::TargetPackageExists(const std::string& package) {
  // The emptiness test comes first, so the platform is not asked about a package without a name.
  return !package.empty() && vintor::Etcetera::Platform().isPackageInstalled(package);
}

SocialMediaShareSource QBShareUtility::GetMediaSource(const std::string& package) {
  for (const Target& target : kTargets)
    if (package == target.package) return target.source;
  return Source::eNone;
}

std::string QBShareUtility::GetTargetUrlScheme(SocialMediaShareSource source, const std::string& phoneNumber) {
  switch (source) {
    case Source::eWhatsApp:
      return phoneNumber.empty() ? "whatsapp://send?text=" : "whatsapp://send?phone=" + phoneNumber + "&text=";
    case Source::eFacebookMessenger:
      return "fb-messenger://share?link=";
    case Source::eInstagram:
      return "instagram://";
    case Source::eSnapChat:
      return "snapchat://";
    default:
      return {};
  }
}

std::string QBShareUtility::GetTargetUrlScheme(const std::string& package, const std::string& phoneNumber) {
  return GetTargetUrlScheme(GetMediaSource(package), phoneNumber);
}

std::string QBShareUtility::GetSocialMediaAppDownloadLink(int mediaId) {
  return vintor::CompositeFormat("https://play.google.com/store/apps/details?id={0}&hl=en",
                                 {storeTarget(mediaId).package});
}

std::string QBShareUtility::GetSocialMediaAppDownloadLink_IOS(int mediaId) {
  return vintor::CompositeFormat("itms://itunes.apple.com/app/id{0}", {storeTarget(mediaId).iosStoreId});
}

bool QBShareUtility::CanShareImage(SocialMediaShareSource source, SocialMediaShareType shareType) {
  // A link share never carries a picture. A general one does for WhatsApp and eOthers, and the
  // remaining share types do for any source.
  if (shareType == SocialMediaShareType::ShareLink) return false;
  if (shareType == SocialMediaShareType::General) return source == Source::eWhatsApp || source == Source::eOthers;
  return true;
}

void QBShareUtility::Share(SocialMediaShareType shareType, const std::string& subject, const std::string& message,
                           const std::string& package, const std::string& imgUrl, ShareDone callback,
                           bool showShareSheet, int mediaId) {
  // -1 asks for the source to be worked out from the package: none gives eOthers, a package in the
  // table its own source, an unknown one eNone. Other values below 1 also become eNone, and values
  // from 1 up are taken as they are.
  if (mediaId == -1) {
    mediaId = static_cast<int>(package.empty() ? Source::eOthers : GetMediaSource(package));
  } else if (mediaId < 1) {
    mediaId = static_cast<int>(Source::eNone);
  }
  const Source source = static_cast<Source>(mediaId);
  const bool withPicture = !imgUrl.empty() && CanShareImage(source, shareType);
  // With the share sheet the package is not checked, so it may be empty. Without it an empty
  // package counts as missing, and the store page opened is WhatsApp's unless the media id matches
  // another row.
  if (!showShareSheet && !TargetPackageExists(package)) {
    // Nothing can be handed to an app that is not there: offer it instead, and say that
    // nothing was shared.
    engine::Application::openURL(GetSocialMediaAppDownloadLink(mediaId));
    std::move(callback).Run(false);
    return;
  }
  if (withPicture) {
    // ShareImage now owns the callback and answers it, perhaps after a download, so this path must
    // not run it.
    ShareImage(source, subject, message, imgUrl, package, std::move(callback), "");
    return;
  }
  ShareGameIn(source, package, subject, message, "", "");
  // True means that the text was handed to the platform, not that the player sent it. A picture
  // left out by CanShareImage does not change the answer.
  std::move(callback).Run(true);
}

void QBShareUtility::Share(SocialMediaShareType shareType, SocialMediaShareSource source, const std::string& subject,
                           const std::string& message, const std::string& imgUrl, ShareDone callback,
                           bool showShareSheet) {
  // The source is passed both as a package and as the media id. A source without a row, such as
  // eOthers, has an empty package and so needs the share sheet; without it the call ends at a
  // store page.
  Share(shareType, subject, message, GetTargetPackageName(source), imgUrl, std::move(callback), showShareSheet,
        static_cast<int>(source));
}

void QBShareUtility::ShareImage(SocialMediaShareSource source, const std::string& subject, const std::string& text,
                                const std::string& imgUrl, const std::string& targetPackage, ShareDone callback,
                                const std::string& imageRootPath) {
  // With no picture the text goes out alone, and that counts as success.
  if (imgUrl.empty()) {
    ShareGameIn(source, targetPackage, subject, text, "", "");
    std::move(callback).Run(true);
    return;
  }
  // The prefix also covers "https".
  const bool remote = startsWith(imgUrl, "http");
  // The name is made from the whole address, so the same address gives the same file name and a
  // change in its query gives another.
  const std::string fileName = vintor::Util::SHA1Encode(imgUrl) + (remote ? ".jpeg" : "");
  // The caller's folder comes first, then the catalogue's download folder. If both are empty, a
  // remote picture uses the temporary cache and any other the app's bundled assets.
  std::string root = imageRootPath.empty() ? GameItem::DownloadRootPath() : imageRootPath;
  if (root.empty())
    root = remote ? engine::Application::temporaryCachePath() : engine::Application::streamingAssetsPath();
  const bool alreadyLocal = vintor::IsInsideFolder(imgUrl, engine::Application::temporaryCachePath()) ||
                            vintor::IsInsideFolder(imgUrl, engine::Application::persistentDataPath());
  // A path already inside the app's cache or data folder is used unchanged; anything else is
  // looked for under its hashed name in the chosen root.
  const std::string filePath = alreadyLocal ? imgUrl : FileDownloader::CachePath(fileName, root);
  vintor::QBDebug::RedLog("img url: " + imgUrl, 20);
  if (!remote || alreadyLocal) {
    ShareGameIn(source, targetPackage, subject, text, filePath, "");
    std::move(callback).Run(true);
    return;
  }
  // The downloader's callbacks are copyable; it answers once, also when the download fails.
  auto answer = std::make_shared<ShareDone>(std::move(callback));
  // The file name and root must be the ones filePath was built from, or the share would point at a
  // different file from the one downloaded. The lambda copies what it needs, so it can outlive
  // this call.
  FileDownloader::DownloadFile(
      fileName, imgUrl, FileType::Image,
      FileDownloader::Callback([=](bool success, const std::string&, const FileObject&) {
        if (success) ShareGameIn(source, targetPackage, subject, text, filePath, "");
        // A failed download answers false and shares nothing; the text is not sent without its
        // picture.
        std::move(*answer).Run(success);
      }),
      0, "", root);
}

void QBShareUtility::ShareGameIn(SocialMediaShareSource, const std::string& targetPackage, const std::string& subject,
                                 const std::string& text, const std::string& filePath, const std::string&) {
  // The source and the last argument are ignored: the package name alone tells the platform which
  // app is meant.
  vintor::Etcetera::Platform().shareToPackage(targetPackage, subject, text, filePath);
}

void QBShareUtility::ShareGroupInviteLink(const InviteSetting& setting, const std::string& extraInfo,
                                          const std::string& shareLink, const std::string& package,
                                          bool showShareSheet, int mediaId) {
  const std::string moreInfo = setting.MoreInfoMessageFormat();
  // The two formats number their places differently: the longer one has the extra info at {0} and
  // the link at {1}, the plain one the link at {0}. Without extra info, or without a longer
  // format, the plain one is used.
  const std::string message = !extraInfo.empty() && !moreInfo.empty()
                                  ? vintor::CompositeFormat(moreInfo, {extraInfo, shareLink})
                                  : vintor::CompositeFormat(setting.MessageFormat(), {shareLink});
  Share(SocialMediaShareType::General, setting.Subject(), message, package, setting.ImageUrl(), nullptr,
        showShareSheet, mediaId);
}

void QBShareUtility::ShareGameLinkVia(const std::string& channel, const std::string& package, bool showShareSheet,
                                      int mediaId, const std::string& inviteType,
                                      const std::string& referralCustomData, ShareDone callback) {
  std::shared_ptr<GameSettingsConfig> config = GameSettingsManager::ConfigDetails();
  std::shared_ptr<InviteSetting> setting =
      config ? config->GetInviteSetting(inviteType.empty() ? QBConstants::DEFAULT_INVITE_TYPE : inviteType) : nullptr;
  // These built-in texts stand when there is no configuration or no setting of that type. A
  // setting found replaces all three together, so its empty image address means no picture, not
  // the default one.
  std::string subject = QBConstants::INVITE_SUBJECT, format = QBConstants::INVITE_TEXT_FORMAT,
              picture = QBConstants::Current().INVITE_IMG_URL;
  if (setting) subject = setting->Subject(), format = setting->MessageFormat(), picture = setting->ImageUrl();

  QBReferralManager::LinkRequest request;
  request.gameId = std::string(QBConstants::platformGameId);
  request.customData = referralCustomData;
  request.type = ReferralType::JoinInvite;
  // An empty channel is sent as type 0 without asking the manager.
  request.channelType = channel.empty() ? 0 : QBReferralManager::GetChannelType(channel);
  request.deeplinkType = "join_invite";
  request.playerId = PlayerProfile::Id().value_or("");
  request.playerName = PlayerProfile::PlayerName().value_or("");
  request.picUrl = PlayerProfile::AvatarUrl();
  request.channel = channel;
  // The share waits for the link, so the lambda keeps its own copies of the texts and owns the
  // callback. It is mutable because the callback is moved out of it.
  QBReferralManager::Instance().GetReferralLinkWithCustomData(
      request, [=, callback = std::move(callback)](bool ok, const std::string& link) mutable {
        // Without a link nothing is shared and no store page opens; the caller just gets false.
        if (!ok) return std::move(callback).Run(false);
        // An open share sheet with no package becomes a link share, which drops the picture. With
        // a package named, or without the sheet, it is a general share, and a picture can go to
        // WhatsApp.
        const SocialMediaShareType type = showShareSheet && package.empty() ? SocialMediaShareType::ShareLink
                                                                            : SocialMediaShareType::General;
        Share(type, subject, vintor::CompositeFormat(format, {link}), package, picture, std::move(callback),
              showShareSheet, mediaId);
      });
}

void QBShareUtility::CopyText(const std::string& text, OnceCallback<void()> callback) {
  vintor::Etcetera::Platform().copyToClipboard(text);
  // Runs once the platform call has returned and says nothing about whether the copy succeeded.
  std::move(callback).Run();
}

}  // namespace quenbrook
