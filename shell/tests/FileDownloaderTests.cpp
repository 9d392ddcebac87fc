/*
 * Drives FileDownloader against a local HTTP server and checks what callers are told and what ends
 * up in the cache folder. Requests are keyed by name, so callers asking for the same name share
 * one fetch and its result. Closing the server holds replies back, which lets a test add or
 * withdraw callers while a fetch is under way; opening it lets the replies through. Engine frames
 * have to run for network answers to arrive, so the tests wait with RunUntil or runFor.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/Application.h"
#include "engine/Texture.h"
#include "framework/UtilHash.h"
#include "framework/tests/LocalHttpServer.h"
#include "platform/downloads/FileDownloader.h"
#include "platform/downloads/FileDownloaderJob.h"
#include "shell/tests/ShellTest.h"

namespace quenbrook::testing {
namespace {

namespace fs = std::filesystem;

// One callback as it arrived. In a failure the file holds std::monostate, so ok should be checked
// before a text or texture is taken out.
struct Answer {
  bool ok;
  std::string name;
  FileObject file;
};

class FileDownloads : public ShellTest {
 protected:
  // Opening the server first releases replies that a test left held. The maps of running downloads
  // and callbacks are static and would otherwise carry over into the next test.
  ~FileDownloads() override {
    server.open();
    FileDownloader::DownloadsInProgress().clear();
    FileDownloader::OnFileDownloaded().clear();
  }

  // The callback keeps a reference to the vector, which must outlive the request. Each call makes
  // a new callback, so a test that repeats or withdraws one has to hold on to the returned object.
  FileDownloader::FileCallback Record(std::vector<Answer>& into) {
    return FileDownloader::Callback(
        [&into](bool ok, const std::string& name, const FileObject& file) { into.push_back({ok, name, file}); });
  }

  std::string cached(const std::string& name) const { return (folders.cache / name).string(); }

  vintor::testing::LocalHttpServer server;
  // A real PNG, 2 wide and 3 high, so that decoding succeeds and the height can be checked
  // afterwards.
  const std::string picture = engine::Texture(2, 3).encodeToPNG();
};

TEST_F(FileDownloads, TwoRequestsForOneNameMakeOneGetAndBothGetTheSamePicture) {
  server.serve("/a.png", 200, picture, "image/png");
  server.serve("/b.png", 200, "other", "image/png");
  // Holds the first reply back so that the later requests find the fetch still running.
  server.close();
  std::vector<Answer> first, second;
  auto callback = Record(first);
  FileDownloader::DownloadFile("pic", server.url("/a.png"), FileType::Image, callback);
  FileDownloader::DownloadFile("pic", server.url("/a.png"), FileType::Image, callback);  // the same caller: once
  // The name is the same but the address differs. The request joins the running fetch, and
  // "/b.png" is never asked for.
  FileDownloader::DownloadFile("pic", server.url("/b.png"), FileType::Image, Record(second));
  server.open();
  ASSERT_TRUE(RunUntil([&] { return first.size() + second.size() == 2; }));
  // Gives a surplus answer, such as one for the repeated callback, time to appear before the
  // counts are checked.
  engine.runFrames(2);

  EXPECT_EQ(server.count(), 1u);
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_TRUE(first[0].ok && second[0].ok);
  auto texture = std::get<std::shared_ptr<engine::Texture>>(first[0].file);
  // Pointers are compared: both callers share one texture object, not two decoded copies.
  EXPECT_EQ(texture, std::get<std::shared_ptr<engine::Texture>>(second[0].file));
  EXPECT_EQ(texture->height(), 3);
  EXPECT_TRUE(fs::exists(cached("pic")));
  EXPECT_TRUE(FileDownloader::DownloadsInProgress().empty());
}

TEST_F(FileDownloads, ACachedFileAnswersOfflineAndNothingElseDoes) {
  server.serve("/note.txt", 200, "hello", "text/plain");
  std::vector<Answer> answers;
  FileDownloader::DownloadFile("note", server.url("/note.txt"), FileType::Text, Record(answers));
  ASSERT_TRUE(RunUntil([&] { return answers.size() == 1; }));

  engine::Application::setInternetReachability(engine::Reachability::NotReachable);
  FileDownloader::DownloadFile("note", server.url("/note.txt"), FileType::Text, Record(answers));
  ASSERT_TRUE(RunUntil([&] { return answers.size() == 2; }));
  EXPECT_TRUE(answers[1].ok);
  EXPECT_EQ(std::get<std::string>(answers[1].file), "hello");
  // The count is still that of the first fetch, so the second answer came from the cache.
  EXPECT_EQ(server.count(), 1u);

  // Not cached: a failure at once, before any frame.
  FileDownloader::DownloadFile("other", server.url("/note.txt"), FileType::Text, Record(answers));
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_FALSE(answers[2].ok);
  EXPECT_EQ(server.count(), 1u);
}

TEST_F(FileDownloads, AnErrorBodyIsNeverCachedNorAnsweredAsASuccess) {
  struct Case {
    FileType type;
    int status;
    std::string body;
  } cases[] = {
      {FileType::Text, 404, "<h1>Not Found</h1>"},
      {FileType::Image, 404, picture},       // a picture in an error reply is still an error
      {FileType::Image, 200, "not a picture"},
      {FileType::Video, 500, "oops"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // The path uses n before the increment and the name uses it after, giving "/file0" with
    // "name1". Distinct names keep the cases from sharing a fetch or a cached file.
    const std::string path = "/file" + std::to_string(n++), name = "name" + std::to_string(n);
    server.serve(path, c.status, c.body);
    std::vector<Answer> answers;
    FileDownloader::DownloadFile(name, server.url(path), c.type, Record(answers));
    ASSERT_TRUE(RunUntil([&] { return !answers.empty(); })) << path;
    EXPECT_FALSE(answers[0].ok) << path;
    // A failed download hands over no content, not even the body of the error reply.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(answers[0].file)) << path;
    EXPECT_FALSE(fs::exists(cached(name))) << path;
  }
}

TEST_F(FileDownloads, AFetchStoppedByItsTimeLimitAnswersItsCallersOnceWithAFailure) {
  server.serve("/slow", 200, "late");
  server.close();
  std::vector<Answer> kept, withdrawn;
  auto gone = Record(withdrawn);
  FileDownloader::DownloadFile("slow", server.url("/slow"), FileType::Text, Record(kept), 1.0f);
  FileDownloader::DownloadFile("slow", server.url("/slow"), FileType::Text, gone);
  // Withdrawing needs the same callback object that was registered. The fetch goes on for the
  // remaining caller.
  FileDownloader::RemoveCallbackForKey("slow", gone);
  // Covers the 1.0f passed with the first request, then the job's time limit, then half a second
  // of margin.
  engine.runFor(1.0f + FileDownloaderJob::kTimeLimitSeconds + 0.5);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_FALSE(kept[0].ok);
  EXPECT_TRUE(withdrawn.empty());
  EXPECT_TRUE(FileDownloader::DownloadsInProgress().empty());
  server.open();
  // The held reply can now come through; it must neither answer the caller a second time nor leave
  // a file.
  engine.runFor(1.0);
  EXPECT_EQ(kept.size(), 1u);
  EXPECT_FALSE(fs::exists(cached("slow")));
}

TEST_F(FileDownloads, ResourcePathsVideoPathsAndOutsideNames) {
  folders.writeResource("Quenbrook/texts/welcome", "Welcome!");
  std::vector<Answer> answers;
  FileDownloader::DownloadFile("welcome", "Quenbrook/texts/welcome.txt", FileType::Text, Record(answers));
  // A resource path is answered inside the call, with no frame run, and the name passed back is
  // empty.
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_TRUE(answers[0].ok);
  EXPECT_EQ(answers[0].name, "");
  EXPECT_EQ(std::get<std::string>(answers[0].file), "Welcome!");

  // A video answers with where it is kept; a name that is not a bare name is kept under its hash.
  server.serve("/clip.mp4", 200, "frames");
  FileDownloader::DownloadFile("../../clip.mp4", server.url("/clip.mp4"), FileType::Video, Record(answers));
  ASSERT_TRUE(RunUntil([&] { return answers.size() == 2; }));
  const std::string kept = cached(vintor::Util::SHA1Encode("../../clip.mp4"));
  EXPECT_TRUE(answers[1].ok);
  EXPECT_EQ(answers[1].name, kept);
  EXPECT_TRUE(fs::exists(kept));
  // Used as it stands, the name would have climbed two levels out of the cache folder.
  EXPECT_FALSE(fs::exists(folders.cache / ".." / ".." / "clip.mp4"));
}

TEST_F(FileDownloads, PicturesAreKeptInAFolderInsideTheCacheFolder) {
  server.serve("/tile.png", 200, picture);
  std::vector<Answer> answers;
  FileDownloader::DownloadFile("tile", server.url("/tile.png"), FileType::Image, Record(answers), 0, "",
                               FileDownloader::ImagesRootPath());
  ASSERT_TRUE(RunUntil([&] { return answers.size() == 1; }));
  EXPECT_TRUE(answers[0].ok);
  EXPECT_TRUE(fs::exists(folders.cache / "Quenbrook" / "Images" / "tile"));
  // Joining the two paths without a separator would create a sibling folder whose name ends in
  // "Quenbrook" beside the cache folder.
  EXPECT_FALSE(fs::exists(folders.cache.string() + "Quenbrook"));
}

}  // namespace
}  // namespace quenbrook::testing
