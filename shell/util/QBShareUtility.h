#pragma once
// Sharing invites, links and pictures to the social apps the app supports, or to the system
// share sheet, through the native-share side of the platform layer (Etcetera::Platform).
//
// Guarantees:
// - A share aimed at an app that is not installed is never sent: that app's store page
//   opens instead and the callback hears false, since nothing was shared. The same holds
//   for a share with no target app when the share sheet was not asked for.
// - Every callback given is answered exactly once: true once the share went to the
//   platform, false when nothing was shared (missing app, failed picture download, no
//   referral link).
// - A picture URL is kept under its SHA-1 (a bare name) in its folder; a local path is used
//   as it stands only when it lies inside the cache or the data folder.
//
//   QBShareUtility::Share(SocialMediaShareType::General, SocialMediaShareSource::eWhatsApp, subject, text, imgUrl,
//                         [](bool shared) { ... }, false);
//
// Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/OnceCallback.h"

namespace quenbrook {

class InviteSetting;

// The numbers are also a share's media id.
enum class SocialMediaShareSource : int32_t {
  eWhatsApp = 1,
  eFacebookMessenger = 2,
  eInstagram = 3,
  eSnapChat = 4,
  eOthers = 5,
  eCopyLink = 6,
  eNone = 7,
};

enum class SocialMediaShareType : int32_t { General = 0, ShareLink = 1, ShareImage = 2 };

class QBShareUtility {
 public:
  using ShareDone = OnceCallback<void(bool shared)>;

  static constexpr const char* kWhatsAppPackageName = "com.whatsapp";
  static constexpr const char* kFaceBookMessengerPackageName = "com.facebook.orca";
  static constexpr const char* kInstaGramPackageName = "com.instagram.android";
  static constexpr const char* kSnapChatPackageName = "com.snapchat.android";

  // The source's Android package; empty for any source without one.
  static std::string GetTargetPackageName(SocialMediaShareSource source);
  // Whether the package is non-empty and an app with it is installed.
  static bool DoesShareSourceExist(SocialMediaShareSource source);
  static bool TargetPackageExists(const std::string& package);
  // The source whose package it is, else eNone.
  static SocialMediaShareSource GetMediaSource(const std::string& package);
  // The app link, its last query value left for the caller to append ("whatsapp://send?text=");
  // with a phone number WhatsApp's link names it first. Empty for sources without one.
  static std::string GetTargetUrlScheme(SocialMediaShareSource source, const std::string& phoneNumber);
  static std::string GetTargetUrlScheme(const std::string& package, const std::string& phoneNumber);
  // The app's store page: ids 2, 3 and 4 give Messenger, Instagram and Snapchat, any other
  // WhatsApp.
  static std::string GetSocialMediaAppDownloadLink(int mediaId);
  static std::string GetSocialMediaAppDownloadLink_IOS(int mediaId);
  // False for a link share, and for a general one unless to WhatsApp or the share sheet.
  static bool CanShareImage(SocialMediaShareSource source, SocialMediaShareType shareType);

  // The central share. mediaId -1 takes the package's source (eOthers without a package);
  // other values below 1 become eNone. With an empty package and showShareSheet the system
  // chooser opens. The completion may be none.
  static void Share(SocialMediaShareType shareType, const std::string& subject, const std::string& message,
                    const std::string& package, const std::string& imgUrl, ShareDone callback, bool showShareSheet,
                    int mediaId);
  static void Share(SocialMediaShareType shareType, SocialMediaShareSource source, const std::string& subject,
                    const std::string& message, const std::string& imgUrl, ShareDone callback, bool showShareSheet);
  // The picture (downloaded first when its URL is a web address) with the text; no picture
  // URL shares the text alone. imageRootPath empty: the game catalogue's download folder.
  static void ShareImage(SocialMediaShareSource source, const std::string& subject, const std::string& text,
                         const std::string& imgUrl, const std::string& targetPackage, ShareDone callback,
                         const std::string& imageRootPath);
  // One native share, to the package when it is non-empty; the file only when a path is given.
  static void ShareGameIn(SocialMediaShareSource source, const std::string& targetPackage, const std::string& subject,
                          const std::string& text, const std::string& filePath, const std::string& phNumber);
  static void ShareGroupInviteLink(const InviteSetting& setting, const std::string& extraInfo,
                                   const std::string& shareLink, const std::string& package, bool showShareSheet,
                                   int mediaId);
  // The app's join invite: the invite setting of the type (the built-in texts without one)
  // and a referral link for the channel.
  static void ShareGameLinkVia(const std::string& channel, const std::string& package, bool showShareSheet,
                               int mediaId, const std::string& inviteType, const std::string& referralCustomData,
                               ShareDone callback);
  // Puts the text on the clipboard, then calls the callback (may be none).
  static void CopyText(const std::string& text, OnceCallback<void()> callback);
};

}  // namespace quenbrook
