#include <gtest/gtest.h>

#include <filesystem>

#include "NetworkTest.h"
#include "engine/Application.h"
#include "engine/Texture.h"
#include "framework/FacebookPictureDownloader.h"
#include "framework/LocalStorage.h"
#include "framework/UtilHash.h"
#include "framework/UtilPictures.h"

namespace vintor {
namespace {

namespace fs = std::filesystem;
using engine::Texture;

std::string pngOf(int width, int height) {
  Texture picture(width, height);
  picture.setPixel(0, 0, {200, 10, 10, 255});
  return picture.encodeToPNG();
}

// Every answer a requester got: "picture WxH" or "none".
struct Answers {
  std::vector<std::string> got;
  PictureDone callback() {
    return [this](const std::shared_ptr<Texture>& picture) {
      got.push_back(picture ? "picture " + std::to_string(picture->width()) + "x" + std::to_string(picture->height())
                            : "none");
    };
  }
};

class PictureDownloads : public testing::NetworkTest {
 protected:
  ~PictureDownloads() override { engine::Application::setInternetReachability(engine::Reachability::ViaLocalNetwork); }
  bool cached(const std::string& url) { return fs::exists(FacebookPictureDownloader::CachePath(url)); }
};

TEST_F(PictureDownloads, TwoRequestsForOneKeyMakeOneFetchAndTheNewerRequesterGetsThePicture) {
  server.serve("/avatar.png", 200, pngOf(4, 3), "image/png");
  server.close();
  std::string url = server.url("/avatar.png");
  Answers first, second;
  std::shared_ptr<Job> a = FacebookPictureDownloader::DownloadPictureFromURL(url, first.callback());
  std::shared_ptr<Job> b = FacebookPictureDownloader::DownloadPictureFromURL(url, second.callback());
  EXPECT_EQ(a, b);
  ASSERT_TRUE(runUntilReal([&] { return server.count() == 1; }));
  server.open();
  ASSERT_TRUE(runUntilReal([&] { return !second.got.empty(); }));
  runRealFor(0.05);
  EXPECT_EQ(server.count(), 1u);
  EXPECT_TRUE(first.got.empty());
  EXPECT_EQ(second.got, std::vector<std::string>{"picture 4x3"});

  // The cache file is named by the URL's digest and holds the bytes as they came.
  std::string file = FacebookPictureDownloader::CachePath(url);
  EXPECT_EQ(fs::path(file).filename().string(), Util::SHA1Encode(url));
  EXPECT_EQ(fs::path(file).parent_path(), folders.cache / "fbcache");
  EXPECT_EQ(testing::AppFolders::read(file), pngOf(4, 3));
  EXPECT_TRUE(FacebookPictureDownloader::IsPictureAlreadyDownloaded(url));
}

TEST_F(PictureDownloads, ACachedPictureAnswersWithoutTheServer) {
  std::string url = server.url("/never-served.png");
  testing::AppFolders::write(FacebookPictureDownloader::CachePath(url), pngOf(2, 2));
  Answers answers;
  FacebookPictureDownloader::DownloadPictureFromURL(url, answers.callback());
  ASSERT_TRUE(runUntilReal([&] { return !answers.got.empty(); }));
  EXPECT_EQ(answers.got, std::vector<std::string>{"picture 2x2"});
  EXPECT_EQ(server.count(), 0u);
}

TEST_F(PictureDownloads, WhatIsNoPictureOrNoSuccessIsNeverCachedAndAnswersNoneOnce) {
  server.serve("/page", 200, "<html>sign in first</html>", "text/html");
  server.serve("/gone.png", 404, pngOf(2, 2), "image/png");
  struct Case {
    std::string path;
    Answers answers;
  };
  std::vector<Case> cases{{"/page", {}}, {"/gone.png", {}}};
  std::string refused = "http://127.0.0.1:1/x.png";
  Answers refusedAnswers;
  for (Case& c : cases) FacebookPictureDownloader::DownloadPictureFromURL(server.url(c.path), c.answers.callback());
  FacebookPictureDownloader::DownloadPictureFromURL(refused, refusedAnswers.callback());
  ASSERT_TRUE(runUntilReal([&] {
    return !cases[0].answers.got.empty() && !cases[1].answers.got.empty() && !refusedAnswers.got.empty();
  }));
  runRealFor(0.05);
  for (Case& c : cases) {
    EXPECT_EQ(c.answers.got, std::vector<std::string>{"none"}) << c.path;
    EXPECT_FALSE(cached(server.url(c.path))) << c.path;
  }
  EXPECT_EQ(refusedAnswers.got, std::vector<std::string>{"none"});
  EXPECT_FALSE(cached(refused));
}

TEST_F(PictureDownloads, ACachedFileThatNoLongerDecodesIsDeletedAndTheNextRequestDownloadsAgain) {
  server.serve("/a.png", 200, pngOf(5, 5), "image/png");
  std::string url = server.url("/a.png");
  testing::AppFolders::write(FacebookPictureDownloader::CachePath(url), "\x89PNG broken");
  Answers first, second;
  FacebookPictureDownloader::DownloadPictureFromURL(url, first.callback());
  ASSERT_TRUE(runUntilReal([&] { return !first.got.empty(); }));
  EXPECT_EQ(first.got, std::vector<std::string>{"none"});
  EXPECT_FALSE(cached(url));
  EXPECT_EQ(server.count(), 0u);

  FacebookPictureDownloader::DownloadPictureFromURL(url, second.callback());
  ASSERT_TRUE(runUntilReal([&] { return !second.got.empty(); }));
  EXPECT_EQ(second.got, std::vector<std::string>{"picture 5x5"});
  EXPECT_EQ(server.count(), 1u);
  EXPECT_TRUE(cached(url));
}

TEST_F(PictureDownloads, OfflineOrWithoutAUrlNothingStarts) {
  server.serve("/a.png", 200, pngOf(1, 1), "image/png");
  Answers offline, empty;
  engine::Application::setInternetReachability(engine::Reachability::NotReachable);
  EXPECT_EQ(FacebookPictureDownloader::DownloadPictureFromURL(server.url("/a.png"), offline.callback()), nullptr);
  EXPECT_EQ(offline.got, std::vector<std::string>{"none"});  // at once
  engine::Application::setInternetReachability(engine::Reachability::ViaCarrier);
  EXPECT_EQ(FacebookPictureDownloader::DownloadPictureFromURL("", empty.callback()), nullptr);
  runRealFor(0.1);
  EXPECT_TRUE(empty.got.empty());
  EXPECT_EQ(server.count(), 0u);
}

TEST_F(PictureDownloads, AHungDownloadIsKilledAfterAHundredSecondsAndAnswersNoneOnce) {
  server.serve("/hangs.png", 200, pngOf(1, 1), "image/png");
  server.close();
  std::string url = server.url("/hangs.png");
  Answers answers;
  std::shared_ptr<Job> job = FacebookPictureDownloader::DownloadPictureFromURL(url, answers.callback());
  ASSERT_TRUE(runUntilReal([&] { return server.count() == 1; }));
  engine.runFor(99);
  EXPECT_TRUE(answers.got.empty());
  engine.runFor(1.2);  // test time: the kill timer fires on the manual clock
  EXPECT_TRUE(job->IsKilled());
  EXPECT_EQ(answers.got, std::vector<std::string>{"none"});
  server.open();
  runRealFor(0.2);
  EXPECT_EQ(answers.got, std::vector<std::string>{"none"});
  EXPECT_FALSE(cached(url));

  // The key is free again: a new request starts a new download.
  Answers again;
  FacebookPictureDownloader::DownloadPictureFromURL(url, again.callback());
  ASSERT_TRUE(runUntilReal([&] { return !again.got.empty(); }));
  EXPECT_EQ(again.got, std::vector<std::string>{"picture 1x1"});
}

TEST_F(PictureDownloads, ARequesterThatWentAwayGetsNoAnswerButTheCacheIsFilled) {
  server.serve("/row.png", 200, pngOf(3, 3), "image/png");
  std::string url = server.url("/row.png");
  Answers answers;
  std::shared_ptr<Job> job = FacebookPictureDownloader::DownloadPictureFromURL(url, answers.callback());
  FacebookPictureDownloader::RemoveCallbackForKey(url);
  ASSERT_TRUE(runUntilReal([&] { return !job->IsRunning(); }));
  EXPECT_TRUE(answers.got.empty());
  EXPECT_TRUE(cached(url));
}

TEST_F(PictureDownloads, DownloadsByUserIdUseThePictureServiceOfTheSettings) {
  FacebookPictureDownloader::Configure({.graphHost = "graph.example.test"});
  EXPECT_EQ(PictureDownloaderJob::GetFacebookPictureURLFromID("1234"), "https://graph.example.test/1234/picture");
  EXPECT_EQ(PictureDownloaderJob::GetFacebookPictureURLFromID("../a b"), "https://graph.example.test/..%2Fa%20b/picture");
  EXPECT_EQ(PictureDownloaderJob::GetFacebookPictureURLFromID(""), "");
  EXPECT_EQ(Util::GetFBAvatarURL("42"), "https://graph.example.test/42/picture?type=square&width=100&height=100");
  // A cached copy serves a download by id without the network.
  testing::AppFolders::write(
      FacebookPictureDownloader::CachePath(PictureDownloaderJob::GetFacebookPictureURLFromID("1234")), pngOf(6, 6));
  Answers answers;
  FacebookPictureDownloader::DownloadPicture("1234", answers.callback());
  ASSERT_TRUE(runUntilReal([&] { return !answers.got.empty(); }));
  EXPECT_EQ(answers.got, std::vector<std::string>{"picture 6x6"});
  FacebookPictureDownloader::Configure({});
}

TEST_F(PictureDownloads, ClearingTheCacheEmptiesOnlyThatFolderOfTheCache) {
  testing::AppFolders::write(folders.cache / "fbcache" / "abc", "x");
  testing::AppFolders::write(folders.cache / "fbcache" / "sub" / "kept", "x");
  testing::AppFolders::write(folders.cache / "other.txt", "x");
  engine.manualClock()->setUtcMillis(1'700'000'000'000);
  FacebookPictureDownloader::ClearFBCache("fbcache");
  FacebookPictureDownloader::ClearFBCache("../data");  // never outside the cache folder
  FacebookPictureDownloader::ClearFBCache("absent");
  EXPECT_FALSE(fs::exists(folders.cache / "fbcache" / "abc"));
  EXPECT_TRUE(fs::exists(folders.cache / "fbcache" / "sub" / "kept"));
  EXPECT_TRUE(fs::exists(folders.cache / "other.txt"));
  EXPECT_EQ(LocalStorage::Instance()->GetInt("fb_cache_cleared_timestamp"), 1'700'000'000);
}

TEST_F(PictureDownloads, PackagedPicturesComeByBareNameOnly) {
  testing::AppFolders::write(folders.resources / "UIFaces" / "cat.png", pngOf(7, 7));
  testing::AppFolders::write(folders.resources / "secret.png", pngOf(1, 1));
  Answers cat, climbing, none;
  FacebookPictureDownloader::GetLocalPicture("cat", cat.callback());
  FacebookPictureDownloader::GetLocalPicture("../secret", climbing.callback());
  FacebookPictureDownloader::GetLocalPicture("dog", none.callback());
  FacebookPictureDownloader::GetLocalPicture("", none.callback());
  EXPECT_EQ(cat.got, std::vector<std::string>{"picture 7x7"});
  EXPECT_EQ(climbing.got, std::vector<std::string>{"none"});
  EXPECT_EQ(none.got, std::vector<std::string>{"none"});
}

}  // namespace
}  // namespace vintor
