// A player's picture, name and online badge, the picture downloaded from a local server.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/GameObject.h"
#include "engine/Texture.h"
#include "framework/tests/LocalHttpServer.h"
#include "platform/downloads/FileDownloader.h"
#include "shell/tests/ShellTest.h"
#include "platform/ui/QBColorUtility.h"
#include "social/AvatarDisplay.h"
#include "social/ProfileDisplay.h"

namespace quenbrook::testing {
namespace {

using core::models::OnlineStatus;

// The fixture builds one display with its three widgets by hand and lets real downloads come from
// a local server, so a test decides when a picture can arrive.
class Profiles : public ShellTest {
 protected:
  Profiles() {
    auto object = engine::GameObject::create("Profile");
    picture = engine::GameObject::create("Pic", *object)->addComponent<engine::ui::TextureWidget>();
    name = engine::GameObject::create("Name", *object)->addComponent<engine::ui::Label>();
    badge = engine::GameObject::create("Badge", *object)->addComponent<engine::ui::Sprite>();
    // The display sits on the parent and its widgets on children. Its fields are assigned here,
    // before any Populate call uses them.
    display = object->addComponent<ProfileDisplay>();
    display->DisplayPic = picture;
    display->NameLabel = name;
    display->OnlineBadge = badge;
  }
  // The running downloads and the event are static and outlive a test. A listener left behind
  // could write to a local that no longer exists, such as "arrived" in the second test.
  ~Profiles() override {
    FileDownloader::DownloadsInProgress().clear();
    FileDownloader::OnFileDownloaded().clear();
  }

  vintor::testing::LocalHttpServer server;
  engine::Handle<engine::ui::TextureWidget> picture;
  engine::Handle<engine::ui::Label> name;
  engine::Handle<engine::ui::Sprite> badge;
  engine::Handle<ProfileDisplay> display;
};

TEST_F(Profiles, APictureIsDownloadedIntoTheProfileFolderAndANameCannotOpenMarkup) {
  // The size of 4 by 4 serves as a mark: a width of 4 further down shows that the served picture
  // is the one on display.
  server.serve("/amy.png", 200, engine::Texture(4, 4).encodeToPNG(), "image/png");
  // The folder is made before Populate, so that the downloaded file has a place to be written to.
  AvatarDisplay::CheckAndCreateProfileFolder();
  // With markup on, a raw "[ff0000]" would be read as a colour code, which makes the next checks
  // mean something.
  name->setSupportEncoding(true);
  display->Populate("p-1", "[ff0000]Amy", server.url("/amy.png"), OnlineStatus::Online, nullptr, false);
  // The two checks belong together. The stored text must differ from the name, because it is
  // escaped, and stripping the markup must give back exactly the name, so nothing was lost.
  EXPECT_NE(name->text(), "[ff0000]Amy");
  EXPECT_EQ(engine::ui::Label::stripMarkup(name->text()), "[ff0000]Amy");
  EXPECT_EQ(badge->color(), QBColorUtility::GetColorForOnlineStatus(OnlineStatus::Online));
  // The name and badge are checked right after the call, but the picture needs the engine to run
  // until the download is in.
  ASSERT_TRUE(RunUntil([&] { return picture->texture() != nullptr; }));
  EXPECT_EQ(picture->texture()->width(), 4);
  EXPECT_TRUE(std::filesystem::exists(AvatarDisplay::GetProfilePicFilePath("p-1")));

  // Another display of the player shows the kept picture without a download.
  auto other = engine::GameObject::create("Other");
  auto kept = engine::GameObject::create("Pic", *other)->addComponent<engine::ui::TextureWidget>();
  auto second = other->addComponent<ProfileDisplay>();
  second->DisplayPic = kept;
  second->PopulateAvatar("p-1", OnlineStatus::Offline);
  ASSERT_NE(kept->texture(), nullptr);
  second->SetDisplayTexture(nullptr);  // none is ignored
  EXPECT_NE(kept->texture(), nullptr);

  // The name as given, and the badge on its own.
  second->NameLabel = engine::GameObject::create("Name", *other)->addComponent<engine::ui::Label>();
  second->OnlineBadge = engine::GameObject::create("Badge", *other)->addComponent<engine::ui::Sprite>();
  // This overload takes the shown name from the caller, so the label says "Opponent" for a player
  // already known by another name.
  second->PopulateAvatar("p-1", "Opponent", OnlineStatus::Offline, nullptr);
  EXPECT_EQ(second->NameLabel->text(), "Opponent");
  second->SetOnlineBadge(OnlineStatus::Online);
  EXPECT_EQ(second->OnlineBadge->color(), QBColorUtility::GetColorForOnlineStatus(OnlineStatus::Online));
}

TEST_F(Profiles, ADisplayShownForSomeoneElseBeforeAPictureArrivesKeepsItsOwn) {
  server.serve("/amy.png", 200, engine::Texture(4, 4).encodeToPNG(), "image/png");
  AvatarDisplay::CheckAndCreateProfileFolder();
  // Closed before the first Populate, so Amy's picture cannot arrive until open() is called. The
  // display is then surely reused before it comes, and the order does not depend on timing.
  server.close();
  display->Populate("p-1", "Amy", server.url("/amy.png"), OnlineStatus::Online, nullptr, false);
  // Reused for a player without a picture before Amy's arrives: the placeholder stays.
  display->Populate("p-2", "Bo", std::shared_ptr<engine::Texture>(), OnlineStatus::Offline);
  bool arrived = false;
  // This listener tells when the late download has succeeded. Without waiting for it, a null
  // texture would prove nothing, as the picture might simply not have come yet.
  FileDownloader::OnFileDownloaded().add([&](bool ok, const std::string&, const FileObject&) { arrived = ok; });
  server.open();
  ASSERT_TRUE(RunUntil([&] { return arrived; }));
  EXPECT_EQ(picture->texture(), nullptr);
  EXPECT_EQ(name->text(), "Bo");

  // A given picture is shown, and none empties the picture again.
  display->Populate("p-2", "Bo", std::make_shared<engine::Texture>(2, 2), OnlineStatus::Offline);
  EXPECT_NE(picture->texture(), nullptr);
  // Here a null texture clears the picture, because the display now belongs to another player,
  // whereas SetDisplayTexture(nullptr) leaves it alone.
  display->Populate("p-3", "Cy", std::shared_ptr<engine::Texture>(), OnlineStatus::Offline);
  EXPECT_EQ(picture->texture(), nullptr);
}

}  // namespace
}  // namespace quenbrook::testing
