// The card game's pictures by URL: one download per URL at a time however many widgets wait,
// the staging host's pictures fetched from the release host, and failures told, over TLS
// from the content host's stand-in.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "framework/HttpRequest.h"
#include "games/cards/net/Connector.h"
#include "games/cards/quickplay/QPRoomManager.h"
#include "games/cards/tests/CardSceneFixture.h"

namespace jollivo::cards::testing {
namespace {

constexpr const char* kPicture = "/jollivo/share/invite_room.png";

class CardImages : public CardSceneWithPictures {
 protected:
  void SetUp() override {
    CardSceneWithPictures::SetUp();
    Open();
  }
  engine::Handle<engine::ui::TextureWidget> Widget(const std::string& name) {
    auto widget = engine::GameObject::create(name)->addComponent<engine::ui::TextureWidget>();
    widget->setTexture(std::make_shared<engine::Texture>(1, 1));
    return widget;
  }
  Tullimo::TextureDone Told(std::vector<std::string>& told, const std::string& who) {
    return [&told, who](const std::shared_ptr<engine::Texture>& texture, const std::string& url) {
      told.push_back(who + (texture ? " " + texture->name() : " none") + " for " + url);
    };
  }
};

TEST_F(CardImages, TwoWidgetsOfOneUrlShareOneDownloadAndAreToldNewestFirst) {
  const std::string url = content.host.url(kPicture);
  auto first = Widget("First"), second = Widget("Second");
  std::vector<std::string> told;
  state->FetchImage(url, first, false, Told(told, "first"));
  state->FetchImage(url, second, true, Told(told, "second"));
  EXPECT_FALSE(first->texture()) << "cleared while it waits";
  ASSERT_TRUE(RunUntil([&] { return told.size() == 2; }));
  EXPECT_EQ(told, (std::vector<std::string>{"second " + url + " for " + url, "first " + url + " for " + url}));
  EXPECT_EQ(first->texture(), second->texture());
  EXPECT_GT(first->texture()->width(), 1);
  EXPECT_EQ(content.host.requestCount(kPicture), 1u);
  EXPECT_TRUE(state->mTextureRequests.empty());
}

TEST_F(CardImages, AStagingPictureComesFromTheReleaseHostUnderTheUrlAskedWhenTheServerIsTheRelease) {
  const std::string release = content.host.url().substr(std::string("https://").size());
  state->ReleaseLink = release;
  state->StagingLink = "pictures-staging.invalid";
  const std::string asked = "https://" + state->StagingLink + kPicture;
  // The game server's host names the release picture host: a release build.
  auto connector = Connector::Instance();
  ASSERT_TRUE(connector);
  connector->Host = release;
  auto widget = Widget("Deck");
  std::vector<std::string> told;
  state->FetchImage(asked, widget, false, Told(told, "deck"));
  ASSERT_TRUE(RunUntil([&] { return !told.empty(); }));
  EXPECT_EQ(told, std::vector<std::string>{"deck " + asked + " for " + asked});
  EXPECT_EQ(content.host.requestCount(kPicture), 1u);

  // Another server: the staging URL is fetched as it is, and fails here.
  state->mIsReleaseBuild.reset();
  connector->Host = "games-staging.invalid";
  told.clear();
  state->FetchImage(asked + "?again", widget, false, Told(told, "deck"));
  ASSERT_TRUE(RunUntil([&] { return !told.empty(); }));
  EXPECT_EQ(told, std::vector<std::string>{"deck none for " + asked + "?again"});
  EXPECT_EQ(state->mIsReleaseBuild, false);
}

TEST_F(CardImages, AFailedDownloadTellsItsRequestsWithNoneAndAnEmptyUrlDoesNothing) {
  const std::string missing = content.host.url("/jollivo/share/none.png");
  auto widget = Widget("Photo");
  std::vector<std::string> told;
  state->FetchImage(missing, widget, false, Told(told, "photo"));
  ASSERT_TRUE(RunUntil([&] { return !told.empty(); }));
  EXPECT_EQ(told, std::vector<std::string>{"photo none for " + missing});
  EXPECT_TRUE(state->mTextureRequests.empty());
  EXPECT_TRUE(Logged("did not come"));

  auto kept = Widget("Kept");
  const auto before = kept->texture();
  state->FetchImage("", kept, false, Told(told, "never"));
  EXPECT_EQ(kept->texture(), before);
  EXPECT_TRUE(state->mTextureRequests.empty());
  EXPECT_EQ(told.size(), 1u);
}

TEST_F(CardImages, AQuestionPictureOfQuickPlayIsFetchedOnceAndThenShownAtOnce) {
  const std::string url = content.host.url(kPicture);
  QPRoomManager& manager = QPRoomManager::Instance();
  auto first = Widget("Question");
  first->setEnabled(false);
  std::vector<std::string> told;
  manager.SetMemeImage(url, first, false, Told(told, "first"));
  EXPECT_TRUE(first->enabled());
  ASSERT_TRUE(RunUntil([&] { return told.size() == 1; }));
  ASSERT_TRUE(manager.pMemeImages.count(url));

  auto second = Widget("Again");
  manager.SetMemeImage(url, second, false, Told(told, "second"));
  ASSERT_EQ(told.size(), 2u) << "told before it returns";
  EXPECT_EQ(told[1], "second " + url + " for " + url);
  EXPECT_EQ(second->texture(), manager.pMemeImages.at(url));
  EXPECT_EQ(content.host.requestCount(kPicture), 1u);
  manager.ClearMemeImages();
  EXPECT_TRUE(manager.pMemeImages.empty());
  QPRoomManager::DestroyInstance();
}

}  // namespace
}  // namespace jollivo::cards::testing
