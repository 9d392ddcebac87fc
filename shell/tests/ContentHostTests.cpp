/*
 * Checks the content shipped in the repository against the catalogues that address it, then
 * downloads it over TLS from a local content host. The first two tests stay on disk, the third
 * covers the rewriting of public addresses to the configured host, and the fixture tests run real
 * downloads through GameLoader and FileDownloader. The fixture writes the shipped catalogues into
 * the test's resources and points the process-wide settings at its host and authority. Its
 * destructor sets them back, so a test that changes them again needs no cleanup of its own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "base/util/QBConstants.h"
#include "devserver/ContentHost.h"
#include "engine/SourceTree.h"
#include "framework/HttpRequest.h"
#include "framework/Json.h"
#include "framework/JsonText.h"
#include "framework/UtilHash.h"
#include "platform/downloads/FileDownloader.h"
#include "shell/catalogue/GameItem.h"
#include "shell/catalogue/GameItemManager.h"
#include "shell/downloads/AssetDLCManager.h"
#include "shell/downloads/AssetDownloaderJob.h"
#include "shell/game/GameLoader.h"
#include "shell/tests/ContentHostFixture.h"
#include "shell/tests/ShellTest.h"

namespace quenbrook::testing {
namespace {

namespace fs = std::filesystem;

const std::string kPublic = QBConstants::kPublicContentHost;

// The path is relative to the source root. A file that cannot be opened reads as an empty string,
// so a wrong path shows up later as a document that does not parse.
inline std::string ReadSourceFile(const std::string& relative) {
  std::ifstream file(engine::sourceRoot() / relative, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(ShippedContent, EveryBundleOfTheCatalogueIsShippedWithItsSizeAndDigestAndEveryHostedGameHasOne) {
  // The parsed document is checked before use because a missing or broken catalogue would
  // otherwise be dereferenced as null.
  vintor::JsonObjectPtr catalogue = vintor::ParseJson(ReadSourceFile("resources/Quenbrook/content/catalogue.json")).object();
  ASSERT_TRUE(catalogue);
  std::set<std::string> addresses;
  for (const vintor::JsonValue& entry : *catalogue->find("bundles")->array()) {
    vintor::JsonObjectPtr bundle = entry.object();
    const std::string url(bundle->find("url")->asString());
    // The slash matters: it guarantees that cutting off the host below leaves a path that begins
    // with "/", such as "/jollivo/bundles/dicequest.bundle".
    ASSERT_TRUE(url.starts_with(kPublic + "/")) << url;
    std::optional<fs::path> file = devserver::resolveContentPath(devserver::shippedContentFolder(), url.substr(kPublic.size()));
    ASSERT_TRUE(file) << url << " is not shipped";
    EXPECT_EQ(static_cast<std::int64_t>(fs::file_size(*file)), bundle->find("size")->asInteger()) << url;
    // The digest is taken from the file itself, so changing a bundle without updating its
    // catalogue entry fails here, even when the size happens to stay the same.
    EXPECT_EQ(vintor::Util::CheckMD5(file->string()), bundle->find("md5")->asString()) << url;
    for (const vintor::JsonValue& asset : *bundle->find("assets")->array())
      addresses.emplace(asset.object()->find("address")->asString());
  }
  vintor::JsonObjectPtr games = vintor::ParseJson(ReadSourceFile("resources/Quenbrook/jsons/gameitems.json")).object();
  for (const vintor::JsonValue& entry : *games->find("gameitems")->array()) {
    // A game without assets has nothing to host and is skipped. For the others the first asset's
    // address is taken as the scene, and some bundle read above must list it.
    const vintor::JsonValue* assets = entry.object()->find("assets");
    if (!assets) continue;
    const std::string scene(assets->array()->at(0).object()->find("addr")->asString());
    EXPECT_TRUE(addresses.count(scene)) << "no bundle holds the scene " << scene;
  }
}

TEST(ShippedContent, EveryPictureTheShippedDocumentsAddressOnTheContentHostIsShipped) {
  // Group 1 is the path with its leading slash. The quotes are part of the pattern, so a match is
  // one whole JSON string ending in .png or .jpg; an address with a query after the extension is
  // not picked up.
  const std::regex picture(R"re("https://cdn\.quenbrook\.com(/[^"]+\.(png|jpg))")re");
  int found = 0;
  for (const auto& entry : fs::recursive_directory_iterator(engine::shippedResources())) {
    if (entry.path().extension() != ".json") continue;
    // ReadSourceFile puts the source root in front, so the absolute path of the entry is first
    // made relative to it.
    const std::string text = ReadSourceFile(fs::relative(entry.path(), engine::sourceRoot()).string());
    for (std::sregex_iterator it(text.begin(), text.end(), picture), end; it != end; ++it, ++found)
      EXPECT_TRUE(devserver::resolveContentPath(devserver::shippedContentFolder(), (*it)[1].str())) << (*it)[1].str();
  }
  // Without this the test would pass with nothing checked if the documents moved or the pattern
  // stopped matching.
  EXPECT_GT(found, 0);
}

TEST(ContentUrl, OnlyAddressesOnThePublicHostMoveToTheConfiguredOne) {
  QBConstants::Configure({.CONTENT_HOST = "https://127.0.0.1:8443"});
  // The first three move because the public host is followed by a slash, a query or the end of the
  // text. A longer host name, an explicit port, another scheme, another host and a resource path
  // come back unchanged, so a plain prefix comparison would not do.
  const std::pair<std::string, std::string> cases[] = {
      {kPublic + "/jollivo/bundles/dicequest.bundle", "https://127.0.0.1:8443/jollivo/bundles/dicequest.bundle"},
      {kPublic + "?v=2", "https://127.0.0.1:8443?v=2"},
      {kPublic, "https://127.0.0.1:8443"},
      {"https://cdn.quenbrook.com.example/x.png", "https://cdn.quenbrook.com.example/x.png"},
      {"https://cdn.quenbrook.com:8443/x.png", "https://cdn.quenbrook.com:8443/x.png"},
      {"http://cdn.quenbrook.com/x.png", "http://cdn.quenbrook.com/x.png"},
      {"https://www.quenbrook.com/images/jollivo_invite.png", "https://www.quenbrook.com/images/jollivo_invite.png"},
      {"Quenbrook/Images/tile", "Quenbrook/Images/tile"},
  };
  for (const auto& [url, expected] : cases) EXPECT_EQ(QBConstants::ContentUrl(url), expected) << url;
  // An empty configuration brings back the default host, which also keeps the local address out of
  // later tests.
  QBConstants::Configure({});
  EXPECT_EQ(QBConstants::ContentUrl(cases[0].first), cases[0].first) << "the default host is the public one";
}

// The shipped catalogues in the app's resources, downloads going to the stand-in's content
// host and trusting its authority.
class ContentDownloads : public ShellTest {
 protected:
  // The documents are in place before Trust runs, since Trust ends by configuring AssetContent
  // anew.
  ContentDownloads() {
    folders.writeResource("Quenbrook/content/catalogue", ReadSourceFile("resources/Quenbrook/content/catalogue.json"));
    Ship("gameitems", ReadSourceFile("resources/Quenbrook/jsons/gameitems.json"));
    Trust(content.CaPem());
  }
  // These settings are static and outlive the fixture. The body runs before the members are
  // destroyed, so the content host still exists while the game operations are unloaded.
  ~ContentDownloads() override {
    AssetDLCManager::UnloadGameOperations();
    GameLoader::Reset();
    AssetContent::Configure({});
    QBConstants::Configure({});
    vintor::ConfigureHttp({});
  }
  // Sets the authority that both the constants and the HTTP layer verify against. The host address
  // is passed again on each call because a configuration without it falls back to the public host.
  void Trust(const std::string& pem) {
    QBConstants::Configure({.CA_CERT_PEM = pem, .CONTENT_HOST = content.host.url()});
    vintor::ConfigureHttp({.caCertPem = pem});
    AssetContent::Configure({});
  }

  // Download of the shipped dicequest game; the callbacks as text, in order.
  std::vector<std::string> Download(double engineSeconds = 0) {
    std::vector<std::string> calls;
    auto status = [](GameLoadStatus s) { return std::to_string(int(s)); };
    // Each callback becomes a line of text: "start job 0" means that a job was handed over with
    // status value 0, while "start 1" means no job and status value 1.
    GameLoader::Download(
        GameItemManager::GetGame("QB-002"),
        [&](GameLoader::Job job, GameLoadStatus s) { calls.push_back((job ? "start job " : "start ") + status(s)); },
        [&](bool ok, GameLoadStatus s) { calls.push_back((ok ? "done ok " : "done failed ") + status(s)); });
    // Lets engine time pass before the wait below, for outcomes that depend on a time limit
    // counted by the engine.
    if (engineSeconds > 0) engine.runFor(engineSeconds);
    RunUntil([&] { return calls.size() == 2; });
    engine.runFrames(3);  // nothing more comes
    return calls;
  }
  // The kept file is named by its digest, not by its bundle name or address.
  fs::path Kept() const { return fs::path(AssetContent::CacheFolder()) / md5; }

  StandInContent content;
  const std::string bundlePath = "/jollivo/bundles/dicequest.bundle";
  // Computed from the shipped file rather than read from the catalogue, so it is an independent
  // value to compare the download with.
  const std::string md5 = vintor::Util::CheckMD5((devserver::shippedContentFolder() / "jollivo/bundles/dicequest.bundle").string());
};

// The first run fetches through a job. After the reset the second run starts without one and the
// host's request count stays at 1, which shows that the kept file was used.
TEST_F(ContentDownloads, AGameBundleComesOverTlsIsKeptUnderItsDigestAndIsNotFetchedOnTheNextRun) {
  EXPECT_EQ(Download(), (std::vector<std::string>{"start job 0", "done ok 0"}));
  EXPECT_EQ(vintor::Util::CheckMD5(Kept().string()), md5);
  EXPECT_EQ(content.host.requestCount(bundlePath), 1u);

  AssetContent::Configure({});  // the next run reads the catalogue afresh
  GameLoader::Reset();
  EXPECT_EQ(Download(), (std::vector<std::string>{"start 1", "done ok 1"}));
  EXPECT_EQ(content.host.requestCount(bundlePath), 1u);
}

TEST_F(ContentDownloads, ABrokenBodyKeepsNothingAndFailsOnce) {
  // The second case sends as many bytes as the real bundle has, so a comparison of sizes cannot
  // reject it and the digest has to.
  struct Case {
    const char* label;
    std::function<void(devserver::ContentHost&)> control;
  } cases[] = {
      {"cut short", [&](devserver::ContentHost& host) { host.cutShort(bundlePath, 10); }},
      {"other bytes of the same length",
       [&](devserver::ContentHost& host) { host.serveWrongBytes(bundlePath, std::string(fs::file_size(devserver::shippedContentFolder() / bundlePath.substr(1)), 'x')); }},
      {"an error status", [&](devserver::ContentHost& host) { host.failPath(bundlePath, 503); }},
  };
  for (const Case& c : cases) {
    // The cases share one path, so the previous fault is removed before the next is set.
    content.host.clearControls();
    c.control(content.host);
    AssetContent::Configure({});
    EXPECT_EQ(Download(), (std::vector<std::string>{"start job 0", "done failed 0"})) << c.label;
    // This also keeps the cases independent: a kept file would let the next case start without a
    // job and never meet its fault.
    EXPECT_FALSE(fs::exists(Kept())) << c.label;
  }
}

TEST_F(ContentDownloads, AHeldReplyEndsAtTheKillGuardWithOneFailure) {
  // The reply is held well past the job's limit, so the failure has to come from the limit and not
  // from the host. Running one second beyond kTimeLimitSeconds takes the engine past it.
  content.host.holdReply(bundlePath, std::chrono::minutes(5));
  EXPECT_EQ(Download(AssetDownloaderJob::kTimeLimitSeconds + 1), (std::vector<std::string>{"start job 0", "done failed 0"}));
  EXPECT_FALSE(fs::exists(Kept()));
}

TEST_F(ContentDownloads, AnotherAuthorityFailsTheDownloadOnce) {
  // The host still presents the certificate signed by the fixture's authority, so replacing what
  // the client accepts makes verification fail. The job still starts, and the failure arrives
  // through the done callback.
  Trust(devserver::makeCertificateAuthority("another CA").value.certPem);
  EXPECT_EQ(Download(), (std::vector<std::string>{"start job 0", "done failed 0"}));
  EXPECT_FALSE(fs::exists(Kept()));
}

TEST_F(ContentDownloads, ATileThumbnailComesFromTheStandInAndIsCachedUnderItsPublicAddress) {
  auto game = GameItemManager::GetGame("QB-002");
  const std::string url = game->Thumb_Small_ImgUrl();
  ASSERT_TRUE(url.starts_with(kPublic)) << url;
  std::vector<bool> answers;
  const std::string folder = (folders.cache / "Images").string();  // this test's own, unlike DownloadRootPath
  FileDownloader::DownloadFile(game->Thumb_Small_FileName(), url, FileType::Image,
                               FileDownloader::Callback([&](bool ok, const std::string&, const FileObject&) { answers.push_back(ok); }),
                               0, "", folder);
  ASSERT_TRUE(RunUntil([&] { return !answers.empty(); }));
  EXPECT_EQ(answers, std::vector<bool>{true});
  // The downloader was given the public address, yet the request is counted by the local host
  // under the same path, so the host was swapped on the way out.
  EXPECT_EQ(content.host.requestCount(url.substr(kPublic.size())), 1u);
  EXPECT_TRUE(fs::exists(FileDownloader::CachePath(game->Thumb_Small_FileName(), folder)));
}

}  // namespace
}  // namespace quenbrook::testing
