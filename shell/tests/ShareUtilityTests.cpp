#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "base/profile/PlayerProfile.h"
#include "base/util/QBConstants.h"
#include "engine/Application.h"
#include "engine/Texture.h"
#include "framework/Etcetera.h"
#include "framework/UtilHash.h"
#include "framework/UtilJson.h"
#include "framework/tests/LocalHttpServer.h"
#include "platform/downloads/FileDownloader.h"
#include "sdk/android/DesktopPlatform.h"
#include "shell/catalogue/GameItem.h"
#include "shell/catalogue/GameSettingsConfig.h"
#include "shell/tests/ShellTest.h"
#include "shell/util/QBPermissionUtility.h"
#include "shell/util/QBShareUtility.h"
#include "platform/social/QBReferralManager.h"

namespace quenbrook::testing {
namespace {

using Share = sdk::android::DesktopPlatform::Share;
using Type = SocialMediaShareType;

class Sharing : public ShellTest {
 protected:
  Sharing() { vintor::Etcetera::UsePlatform(device); }
  ~Sharing() override {
    vintor::Etcetera::UsePlatform(nullptr);
    FileDownloader::DownloadsInProgress().clear();
  }

  // What a share's callback heard, once (none: not yet).
  QBShareUtility::ShareDone Record() {
    return [this](bool shared) {
      EXPECT_FALSE(heard.has_value()) << "answered twice";
      heard = shared;
    };
  }

  std::shared_ptr<sdk::android::DesktopPlatform> device = std::make_shared<sdk::android::DesktopPlatform>();
  std::optional<bool> heard;
};

TEST_F(Sharing, AShareToAnAppThatIsNotInstalledOpensItsStorePageAndReportsNothingShared) {
  struct Case {
    const char* package;
    int mediaId;
    const char* storePackage;
  };
  const Case cases[] = {
      {"com.instagram.android", -1, "com.instagram.android"},  // the package's own app
      {"com.snapchat.android", 4, "com.snapchat.android"},
      {"", 0, "com.whatsapp"},               // no media id: eNone, whose store page is WhatsApp's
      {"com.example.unknown", -1, "com.whatsapp"},
  };
  device->installedPackages = {"com.whatsapp"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.package);
    heard.reset();
    QBShareUtility::Share(Type::General, "subject", "message", c.package, "", Record(), false, c.mediaId);
    EXPECT_EQ(heard, false);
    ASSERT_FALSE(engine::Application::openedURLs().empty());
    EXPECT_EQ(engine::Application::openedURLs().back(),
              std::string("https://play.google.com/store/apps/details?id=") + c.storePackage + "&hl=en");
  }
  EXPECT_TRUE(device->shares.empty());
}

TEST_F(Sharing, AnInstalledAppGetsTheShareAndAnEmptyPackageWithTheSheetOpensTheChooser) {
  device->installedPackages = {"com.instagram.android", "com.whatsapp"};
  const std::size_t opened = engine::Application::openedURLs().size();

  // Instagram takes no picture with a general share: the text alone goes.
  QBShareUtility::Share(Type::General, "Play", "join me", "com.instagram.android", "https://cdn.test/p.jpeg", Record(),
                        false, -1);
  EXPECT_EQ(heard, true);
  heard.reset();
  QBShareUtility::Share(Type::ShareLink, SocialMediaShareSource::eOthers, "Play", "a link", "https://cdn.test/p.jpeg",
                        Record(), true);
  EXPECT_EQ(heard, true);
  QBShareUtility::CopyText("copied", [&] { heard = std::nullopt; });

  const std::vector<Share> expected = {{"com.instagram.android", "Play", "join me", ""}, {"", "Play", "a link", ""}};
  EXPECT_EQ(device->shares, expected);
  EXPECT_EQ(device->clipboard, "copied");
  EXPECT_FALSE(heard.has_value());
  EXPECT_EQ(engine::Application::openedURLs().size(), opened);
}

TEST_F(Sharing, PicturesGoFromTheDataFolderAsTheyAreAndFromTheWebOnceDownloaded) {
  vintor::testing::LocalHttpServer server;
  server.serve("/invite.png", 200, engine::Texture(2, 2).encodeToPNG(), "image/png");
  device->installedPackages = {"com.whatsapp"};

  const std::string kept = (folders.data / "Profile" / "me.png").string();
  QBShareUtility::Share(Type::General, "s", "local", "com.whatsapp", kept, Record(), false, -1);
  EXPECT_EQ(heard, true);

  heard.reset();
  const std::string url = server.url("/invite.png");
  QBShareUtility::Share(Type::ShareImage, "s", "remote", "com.whatsapp", url, Record(), false, -1);
  ASSERT_TRUE(RunUntil([&] { return heard.has_value(); }));
  EXPECT_EQ(heard, true);
  const std::string downloaded = FileDownloader::CachePath(vintor::Util::SHA1Encode(url) + ".jpeg", GameItem::DownloadRootPath());
  EXPECT_TRUE(std::filesystem::exists(downloaded));

  // A path that only looks as if it were in the data folder is not used as it stands.
  heard.reset();
  const std::string escaping = (folders.data / ".." / "elsewhere.png").string();
  QBShareUtility::Share(Type::ShareImage, "s", "outside", "com.whatsapp", escaping, Record(), false, -1);
  EXPECT_EQ(heard, true);

  heard.reset();
  QBShareUtility::Share(Type::ShareImage, "s", "missing", "com.whatsapp", server.url("/gone.png"), Record(), false, -1);
  ASSERT_TRUE(RunUntil([&] { return heard.has_value(); }));
  EXPECT_EQ(heard, false);

  ASSERT_EQ(device->shares.size(), 3u);
  EXPECT_EQ(device->shares[0], (Share{"com.whatsapp", "s", "local", kept}));
  EXPECT_EQ(device->shares[1], (Share{"com.whatsapp", "s", "remote", downloaded}));
  EXPECT_NE(device->shares[2].filePath, escaping);
  EXPECT_EQ(device->shares[2].filePath.rfind(GameItem::DownloadRootPath(), 0), 0u) << device->shares[2].filePath;
}

struct LinkMaker : QBReferralManager {
  void GetReferralLinkWithCustomData(const LinkRequest& request, ReferralLinkDone callback) override {
    asked.push_back(request);
    std::move(callback).Run(!link.empty(), link);
  }
  std::string link;
  std::vector<LinkRequest> asked;
};

TEST_F(Sharing, TheJoinInviteCarriesAReferralLinkAndAFailedLinkSharesNothing) {
  LinkMaker links;
  QBReferralManager::SetInstance(&links);
  PlayerProfile::SetId("p-1");
  device->installedPackages = {"com.whatsapp"};
  QBConstants::Settings constants;
  constants.INVITE_IMG_URL = (folders.data / "invite.png").string();
  QBConstants::Configure(constants);

  links.link = "https://jollivo.test/r/abc";
  QBShareUtility::ShareGameLinkVia("whatsapp", "com.whatsapp", false, -1, "", "{\"x\":1}", Record());
  EXPECT_EQ(heard, true);
  heard.reset();
  links.link.clear();
  QBShareUtility::ShareGameLinkVia("", "", true, -1, "", "", Record());
  EXPECT_EQ(heard, false);
  QBReferralManager::SetInstance(nullptr);
  PlayerProfile::ResetForTests();
  QBConstants::Configure({});

  ASSERT_EQ(links.asked.size(), 2u);
  EXPECT_EQ(links.asked[0].gameId, "platform");
  EXPECT_EQ(links.asked[0].channelType, 1);
  EXPECT_EQ(links.asked[0].deeplinkType, "join_invite");
  EXPECT_EQ(links.asked[0].playerId, "p-1");
  EXPECT_EQ(links.asked[0].customData, "{\"x\":1}");
  EXPECT_EQ(links.asked[1].channelType, 0);
  // Without invite settings the built-in texts go, and WhatsApp takes the picture.
  const std::vector<Share> expected = {
      {"com.whatsapp", "Download Jollivo",
       "Download Jollivo - Multiple fun games we can play together \n https://jollivo.test/r/abc", constants.INVITE_IMG_URL}};
  EXPECT_EQ(device->shares, expected);
}

TEST_F(Sharing, AGroupInviteTakesTheExtraInfoFormatOnlyWhenBothAreThere) {
  device->installedPackages = {"com.whatsapp"};
  InviteSetting setting(vintor::Util::DeSerializeJSON(
      R"({"subject":"Join","msgformat":"Join us: {0}","info_msgformat":"{0} waits: {1}"})"));
  QBShareUtility::ShareGroupInviteLink(setting, "Team", "L", "com.whatsapp", false, -1);
  QBShareUtility::ShareGroupInviteLink(setting, "", "L", "com.whatsapp", false, -1);
  ASSERT_EQ(device->shares.size(), 2u);
  EXPECT_EQ(device->shares[0], (Share{"com.whatsapp", "Join", "Team waits: L", ""}));
  EXPECT_EQ(device->shares[1], (Share{"com.whatsapp", "Join", "Join us: L", ""}));
}

TEST_F(Sharing, APermissionAskedAndRefusedStaysRefusedAndIsAskedAgainNextTime) {
  QBPermissionUtility::CheckAndRequestContactsPermission();
  QBPermissionUtility::CheckAndRequestContactsPermission();
  EXPECT_FALSE(QBPermissionUtility::IsContactsPermissionGranted());
  EXPECT_TRUE(QBPermissionUtility::IsContactsPermissionDenied());
  EXPECT_EQ(device->permissionRequests,
            (std::vector<std::string>{"android.permission.READ_CONTACTS", "android.permission.READ_CONTACTS"}));

  device->permissionRequests.clear();
  device->grantWhenRequested = true;
  QBPermissionUtility::CheckAndRequestRecordAudioPermission();
  QBPermissionUtility::CheckAndRequestRecordAudioPermission();  // granted now: not asked again
  EXPECT_TRUE(QBPermissionUtility::IsRecordAudioPermissionGranted());
  EXPECT_EQ(device->permissionRequests, (std::vector<std::string>{"android.permission.RECORD_AUDIO"}));
}

TEST_F(Sharing, PermissionListsAskOnlyForWhatIsMissingInListOrder) {
  for (std::string_view name : QBPermissionUtility::Permissions::ALL_PERMISSIONS) device->grantedPermissions.emplace(name);
  QBPermissionUtility::RequestAllPermissions();
  EXPECT_TRUE(device->permissionRequests.empty());

  device->grantedPermissions.erase("android.permission.VIBRATE");
  device->grantedPermissions.erase("android.permission.INTERNET");
  QBPermissionUtility::RequestBasicPermissions();
  EXPECT_EQ(device->permissionRequests,
            (std::vector<std::string>{"android.permission.INTERNET", "android.permission.VIBRATE"}));
  EXPECT_TRUE(QBPermissionUtility::IsAnyPermissionDenied({"android.permission.WAKE_LOCK", "android.permission.VIBRATE"}));

  device->grantedPermissions = {"android.permission.READ_SMS"};
  const std::pair<const char*, bool> keys[] = {{"sms", true}, {"contact", false}, {"microphone", false}, {"", false}};
  for (auto [key, granted] : keys) EXPECT_EQ(QBPermissionUtility::IsPermissionGranted(key), granted) << key;
}

}  // namespace
}  // namespace quenbrook::testing
