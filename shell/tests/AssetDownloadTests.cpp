/*
 * Downloads, loads and releases bundled content through AssetDLCManager, against a local HTTP
 * server that counts its requests. The fixture serves one bundle and a catalogue giving its size
 * and MD5, and points AssetContent at that catalogue. Work goes on as engine frames run, so the
 * tests step the engine or use RunUntil before reading results, which callbacks append to
 * `answers`. Operations stay in the manager's static list until UnloadGameOperations(), so the
 * fixture calls it at the end of each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "framework/FileText.h"
#include "framework/UtilHash.h"
#include "framework/tests/LocalHttpServer.h"
#include "shell/downloads/AssetDLCManager.h"
#include "shell/tests/ShellTest.h"

namespace quenbrook::testing {
namespace {

namespace fs = std::filesystem;

// CheckMD5 takes a path, not bytes, so the bytes go through a temporary file that is removed once
// the digest is known.
std::string md5Of(const std::string& bytes) {
  const fs::path file = fs::temp_directory_path() / "shell-test-md5";
  vintor::WriteTextFileAtomically(file, bytes);
  std::string digest = vintor::Util::CheckMD5(file.string());
  fs::remove(file);
  return digest;
}

// A catalogue of one bundle, "dicequest", holding a scene, a text asset and a template.
class AssetDownloads : public ShellTest {
 protected:
  // The bundle itself carries only the text of "DQ/Rules". The catalogue gives nothing but
  // addresses for the scene and the template, so both are registered with the engine here.
  AssetDownloads() {
    server.serve("/dq.bundle", 200, bundle);
    server.serve("/catalogue", 200, Catalogue(bundle, "/dq.bundle"), "application/json");
    AssetContent::Configure({.catalogue = server.url("/catalogue")});
    engine::SceneManager::registerScene("DQ_Main", [] { engine::GameObject::create("Board"); });
    engine::registerTemplate("DQ/Token", [](engine::GameObject&) {});
  }
  ~AssetDownloads() override {
    // A test that fails between close() and open() leaves the server closed, so it is reopened
    // before anything else is taken down.
    server.open();
    AssetDLCManager::UnloadGameOperations();
  }

  // Size and digest come from `body`, while `path` decides what is really fetched. Passing the
  // good bundle with a path that serves something else describes a download that must be refused.
  // The bundle can be asked for by its label "dq" or by the address of an asset in it.
  std::string Catalogue(const std::string& body, const std::string& path) const {
    return R"({"bundles":[{"name":"dicequest","url":")" + server.url(path) + R"(","size":)" +
           std::to_string(body.size()) + R"(,"md5":")" + md5Of(body) + R"(","labels":["dq"],
           "assets":[{"address":"DQ_Main","kind":"scene"},{"address":"DQ/Rules","kind":"text"},
                     {"address":"DQ/Token","kind":"template"}]}]})";
  }
  // Answers every callback receives, none counted as std::monostate.
  AssetDownloaderJob::ResultDone Record() {
    // The callback holds a pointer to the fixture and appends every answer, so a callback that
    // runs twice shows up as a second entry.
    return [this](const ContentResult& result) { answers.push_back(result); };
  }

  vintor::testing::LocalHttpServer server;
  const std::string bundle = R"({"assets":{"DQ/Rules":"Roll a six to start."}})";
  std::vector<ContentResult> answers;
};

TEST_F(AssetDownloads, ALabelDownloadsItsBundleOnceWithProgressAndKeepsItUnderItsDigest) {
  std::optional<std::int64_t> before, after;
  // Asked before anything is cached, so the answer is the full size of the bundle.
  AssetDLCManager::GetDownloadSize("dq", [&](std::int64_t bytes) { before = bytes; });
  auto job = AssetDLCManager::DownloadAsset("dq", Record());
  ASSERT_TRUE(job);
  EXPECT_TRUE(job->IsRunning());
  // Waits for the answer and for the job to stop, since the checks below read both the result and
  // the finished job.
  ASSERT_TRUE(RunUntil([&] { return !answers.empty() && !job->IsRunning(); }));
  EXPECT_EQ(std::get<bool>(answers[0]), true);
  EXPECT_EQ(job->progress, 1.0f);
  EXPECT_EQ(before, static_cast<std::int64_t>(bundle.size()));
  // A kept bundle is a file named by its MD5 digest, not by the bundle's name.
  EXPECT_TRUE(fs::exists(fs::path(AssetContent::CacheFolder()) / md5Of(bundle)));
  EXPECT_TRUE(AssetDLCManager::DownloadsInProgress().empty());

  // Now asked by an asset's address: its bundle is already kept, so nothing is left to fetch and
  // the size is 0.
  AssetDLCManager::GetDownloadSize("DQ/Rules", [&](std::int64_t bytes) { after = bytes; });
  auto load = AssetDLCManager::LoadAsset("DQ/Rules", Record());
  ASSERT_TRUE(RunUntil([&] { return answers.size() == 2 && after; }));
  EXPECT_EQ(std::get<std::string>(answers[1]), "Roll a six to start.");
  EXPECT_EQ(after, 0);
  EXPECT_EQ(server.count(), 2u);  // the catalogue and the bundle, once each
}

TEST_F(AssetDownloads, ABundleThatIsNotTheCataloguesOrAnErrorIsNeitherKeptNorASuccess) {
  // Each row breaks one thing. The 404 carries the right bytes, so only its status can refuse it.
  // "Other bytes" swaps "six" for "one" and keeps the length, so only the digest can. The last row
  // sends just 10 bytes.
  struct Case {
    const char* label;
    int status;
    std::string body;
  } cases[] = {
      {"error reply", 404, bundle},
      {"other bytes", 200, R"({"assets":{"DQ/Rules":"Roll a one to start."}})"},
      {"cut short", 200, bundle.substr(0, 10)},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Every row gets addresses of its own, "/served0" with "/catalogue1" first, and its catalogue
    // still describes the good bundle.
    const std::string path = "/served" + std::to_string(n++);
    server.serve(path, c.status, c.body);
    server.serve("/catalogue" + std::to_string(n), 200, Catalogue(bundle, path));
    AssetContent::Configure({.catalogue = server.url("/catalogue" + std::to_string(n))});
    answers.clear();
    auto job = AssetDLCManager::DownloadAsset("dq", Record());
    ASSERT_TRUE(RunUntil([&] { return !answers.empty() && !job->IsRunning(); })) << c.label;
    EXPECT_TRUE(std::holds_alternative<std::monostate>(answers[0])) << c.label;
    EXPECT_EQ(answers.size(), 1u) << c.label;
    EXPECT_FALSE(fs::exists(fs::path(AssetContent::CacheFolder()) / md5Of(bundle))) << c.label;
  }
}

// A closed server leaves the request pending, so the job can end only by being stopped or by
// running out of time. Both ways must give one empty answer.
TEST_F(AssetDownloads, AStoppedOrTimedOutDownloadAnswersNoneOnceAndALaterSuccessNoOne) {
  for (bool stop : {true, false}) {
    server.close();
    answers.clear();
    auto job = AssetDLCManager::DownloadAsset("dq", Record());
    engine.runFrames(3);
    if (stop) {
      job->StopDownload();
      engine.runFrames(2);
    } else {
      // Half a second past the limit, so the timeout has surely been noticed.
      engine.runFor(AssetDownloaderJob::kTimeLimitSeconds + 0.5);
    }
    ASSERT_EQ(answers.size(), 1u) << stop;
    EXPECT_TRUE(std::holds_alternative<std::monostate>(answers[0]));
    EXPECT_TRUE(job->IsKilled());
    EXPECT_TRUE(AssetDLCManager::DownloadsInProgress().empty());
    server.open();
    // Waits on the operation, because the job was already killed while its transfer went on. Its
    // late end must not add a second answer.
    ASSERT_TRUE(RunUntil([&] { return job->DownloadOperation->IsDone(); }));
    engine.runFrames(2);
    EXPECT_EQ(answers.size(), 1u);
    // The late transfer may have stored the bundle, and a stored bundle would let the next round
    // succeed without the server.
    fs::remove_all(AssetContent::CacheFolder());
  }
}

TEST_F(AssetDownloads, AScenesBundleComesFirstThenTheSceneIsTheOnlyOne) {
  bool loaded = false;
  // Nothing was downloaded beforehand: loading the scene fetches the bundle that holds it.
  AssetDLCManager::LoadScene("DQ_Main", [&](bool done) { loaded = done; });
  ASSERT_TRUE(RunUntil([&] { return loaded; }));
  EXPECT_TRUE(engine::SceneManager::sceneByName("DQ_Main").isLoaded());

  ContentResult copy;
  AssetDLCManager::InstantiateObject("DQ/Token", [&](const ContentResult& result) { copy = result; });
  ASSERT_TRUE(RunUntil([&] { return !std::holds_alternative<std::monostate>(copy); }));
  auto token = std::get<engine::Handle<engine::GameObject>>(copy);
  EXPECT_TRUE(token);
  // One operation for the scene and one for the template copy, both held until they are unloaded.
  EXPECT_EQ(AssetDLCManager::OperationList().size(), 2u);

  // Leaving the game releases what it loaded, the copy included.
  AssetDLCManager::UnloadGameOperations();
  engine.runFrames(1);
  // The handle turns false when its object is destroyed, which shows that unloading removed the
  // copy from the scene too.
  EXPECT_FALSE(token);
  EXPECT_TRUE(AssetDLCManager::OperationList().empty());
}

TEST_F(AssetDownloads, ContentTheSystemDoesNotKnowIsOfUnknownSizeNotNothingToFetch) {
  std::optional<std::int64_t> unknown;
  AssetDLCManager::GetDownloadSize("no-such-label", [&](std::int64_t bytes) { unknown = bytes; });
  ASSERT_TRUE(RunUntil([&] { return unknown.has_value(); }));
  // -1 means unknown and 0 means already here, so a caller must not take every size below 1 as
  // ready to use.
  EXPECT_EQ(unknown, -1);
}

// An empty key gives a null job and no callback at all. Being offline also gives a null job, but
// the callback does run, with an empty result.
TEST_F(AssetDownloads, EmptyKeysStartNothingAndOfflineCopiesAnswerNoneAtOnce) {
  EXPECT_EQ(AssetDLCManager::DownloadAsset("", Record()), nullptr);
  EXPECT_EQ(AssetDLCManager::DownloadAssetList({}, Record()), nullptr);
  EXPECT_EQ(AssetDLCManager::LoadScene("", nullptr), nullptr);
  bool called = false;
  AssetDLCManager::GetDownloadSize("", [&](std::int64_t) { called = true; });
  engine::Application::setInternetReachability(engine::Reachability::NotReachable);
  EXPECT_EQ(AssetDLCManager::InstantiateObject("DQ/Token", Record()), nullptr);
  // Checked before any frame runs, so the offline answer was given inside the call. A count of 1
  // also shows that the empty keys above answered nothing.
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(answers[0]));
  // Leaves time for a late callback before checking that none came.
  engine.runFrames(5);
  EXPECT_FALSE(called);
  EXPECT_TRUE(AssetDLCManager::OperationList().empty());
  EXPECT_EQ(server.count(), 0u);
}

TEST_F(AssetDownloads, AnOperationThatEndedBeforeItsCompletionWasSetStillAnswersOnceWithItsResult) {
  for (ContentStatus status : {ContentStatus::Succeeded, ContentStatus::Failed}) {
    answers.clear();
    auto operation = std::make_shared<ContentOperation>("ended");
    // The operation has ended before the job exists and before its callback is set, so the job
    // must notice the end by itself on a later frame. The failed operation also carries a result
    // of true, yet answers none: the status decides, not the result.
    operation->Finish(status, ContentResult{true}, status == ContentStatus::Failed ? "gone" : "");
    auto job = AssetDownloaderJob::Create(operation);
    job->callback = Record();
    engine.runFrames(3);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(std::holds_alternative<std::monostate>(answers[0]), status == ContentStatus::Failed);
  }
}

}  // namespace
}  // namespace quenbrook::testing
