// The config sync against the stand-in's Config service, over TLS, with real files in a
// fresh data folder.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>

#include "backend/clients/QBConfigService.h"
#include "backend/clients/tests/StandIn.h"
#include "devserver/api/ConfigService.h"
#include "framework/JsonText.h"
#include "framework/UtilHash.h"
#include "framework/tests/AppFolders.h"

namespace quenbrook::testing {
namespace {

// The folder a sync reads and writes when it is given an empty root.
const std::string kRoot = "Quenbrook/jsons";
const std::string kSettings = R"({"EnableAudioChat":true,"limits":{"max":3,"min":1}})";
const std::string kItems = R"({"gameitems":[{"id":"GI-1"}]})";

// One call of the per-document callback, copied field by field so that it can be checked once the
// sync is over. The flag didSave is true only for a document that was written in that sync.
struct Report {
  bool didSave;
  std::string name;
  int code;
  std::string message;
  std::string text;
};

// Each reload hook counts its runs under a name. A hook that did not run leaves no entry, so
// comparing the whole map also catches a reload that should not have happened.
class ConfigSync : public StandIn {
 protected:
  void SetUp() override {
    StandIn::SetUp();
    env.RefreshGameSettings = [this] { ++reloads["gamesettings"]; };
    env.RefreshABTests = [this] { ++reloads["testsetting"]; };
    env.RefreshGameItems = [this] { ++reloads["gameitems"]; };
    env.RefreshHomeTiles = [this] { ++reloads["hometiles"]; };
    env.InitOnboarding = [this] { ++reloads["onboarding"]; };
    env.IsRegistered = [] { return true; };
    env.SetUpVoiceChat = [this] { ++reloads["voice"]; };
    // The hooks are set before the service is built. A test that changes one later resets the
    // service and builds a new one, so it does not depend on whether the service sees later
    // changes to env.
    config = std::make_unique<QBConfigService>(channel, env);
  }
  void TearDown() override {
    // The service goes first, ahead of the channel and server the base takes down.
    config.reset();
    StandIn::TearDown();
  }

  // Runs a sync to its end and one pump more, so a second onSyncDone would be seen.
  void Sync(const std::optional<ConfigTable>& table = std::nullopt, const std::string& root = "") {
    // Reports and results start afresh with each sync, but the reload counts do not: they add up
    // over a test unless it clears them.
    reports.clear();
    done.clear();
    config->SyncGameConfigs(
        root, table,
        [this](bool saved, const std::string& name, const QBAPIResponse<std::string>& r) {
          reports.push_back({saved, name, r.Status(), r.StatusMessage(), r.Response()});
        },
        [this](bool ok) { done.push_back(ok); });
    ASSERT_TRUE(Pump([&] { return !done.empty(); })) << "onSyncDone never came";
    Pump([] { return false; }, std::chrono::milliseconds(50));
    ASSERT_EQ(done.size(), 1u) << "onSyncDone more than once";
  }

  // Covers the default root only; a test that syncs into another root builds its path itself.
  std::filesystem::path Saved(const std::string& name) const { return folders.data / kRoot / name; }

  vintor::testing::AppFolders folders;
  std::unique_ptr<QBConfigService> config;
  std::map<std::string, int> reloads;
  std::vector<Report> reports;
  std::vector<bool> done;
};

TEST_F(ConfigSync, AllHashesEqualFetchNothingAndReportEachDocumentOnce) {
  ConfigTable table = {{"gamesettings", "1.12"}, {"gameitems", "1.2"}};
  api.config->Put("gamesettings", "1.12", kSettings);
  api.config->Put("gameitems", "1.2", kItems);
  // One document matches through the resource shipped with the app and the other through a file in
  // the data folder, so both places count as a local copy.
  folders.writeResource(kRoot + "/gamesettings", kSettings);
  folders.writeData(kRoot + "/gameitems", kItems);

  Sync(table);
  EXPECT_EQ(done[0], true);
  EXPECT_EQ(api.config->StatusCalls(), 1);
  EXPECT_TRUE(api.config->Fetched().empty());
  ASSERT_EQ(reports.size(), 2u);
  // The reports follow the order of the table. Sorted by name, gameitems would have come first.
  EXPECT_EQ(reports[0].name, "gamesettings");
  EXPECT_EQ(reports[1].name, "gameitems");
  for (const Report& r : reports) {
    EXPECT_FALSE(r.didSave);
    EXPECT_EQ(r.code, 0);
  }
  EXPECT_TRUE(reloads.empty());
  EXPECT_FALSE(std::filesystem::exists(Saved("gamesettings"))) << "a matching resource is not copied";
}

TEST_F(ConfigSync, OneChangedDocumentIsWrittenAsSentAndOnlyItsCatalogueReloads) {
  // The accented letter is given as its two UTF-8 bytes, so the comparison of the file below would
  // show a re-encoding as well as an added byte-order mark.
  const std::string fresh = "{\"gameitems\":[{\"id\":\"GI-2\",\"tl\":\"Caf\xc3\xa9\"}]}";
  api.config->Put("gamesettings", "1.12", kSettings);
  api.config->Put("gameitems", "1.2", fresh);
  folders.writeData(kRoot + "/gamesettings", kSettings);
  folders.writeData(kRoot + "/gameitems", kItems);

  Sync();  // the platform table
  EXPECT_EQ(done[0], true);
  EXPECT_EQ(api.config->Fetched(), std::vector<std::string>{"gameitems"});
  EXPECT_EQ(vintor::testing::AppFolders::read(Saved("gameitems")), fresh) << "UTF-8 as sent, no byte-order mark";
  EXPECT_EQ(reloads, (std::map<std::string, int>{{"gameitems", 1}}));
  // The platform table names five documents and the server lists two of them. The other three are
  // each reported as not available, and the sync still ends true.
  ASSERT_EQ(reports.size(), 5u);
  for (const Report& r : reports) {
    if (r.name == "gameitems") {
      EXPECT_TRUE(r.didSave);
      EXPECT_EQ(r.text, fresh);
    } else if (r.name == "gamesettings") {
      EXPECT_FALSE(r.didSave);
      EXPECT_EQ(r.code, 0);
    } else {
      EXPECT_EQ(r.message, "No such config available") << r.name;
    }
  }
  EXPECT_EQ(reports.back().name, "gameitems") << "a fetched document is reported after the walk";
}

TEST_F(ConfigSync, MemberOrderAndWhiteSpaceKeepTheHashAValueOrANameChangesIt) {
  struct Case {
    const char* local;
    bool fetched;
  };
  // The server holds the same settings in each case and only the local text changes. Order and
  // spacing vanish in the hash, while 4 for 3, Max for max or a missing member each give another
  // one. A local text that is not a JSON object cannot match, so it is fetched again.
  const Case cases[] = {
      {R"({"EnableAudioChat":true,"limits":{"max":3,"min":1}})", false},
      {R"({ "limits" : { "min" : 1, "max" : 3 },
           "EnableAudioChat" : true })", false},
      {R"({"EnableAudioChat":true,"limits":{"max":4,"min":1}})", true},
      {R"({"EnableAudioChat":true,"limits":{"Max":3,"min":1}})", true},
      {R"({"EnableAudioChat":true})", true},
      {R"([{"EnableAudioChat":true}])", true},  // not a document: fetched at every sync
      {"{not json", true},
      {"", true},
  };
  api.config->Put("hometiles", "1.0", kSettings);
  for (const Case& c : cases) {
    // Written anew for each case, because a case that fetched has replaced the file with the
    // server's text.
    folders.writeData(kRoot + "/hometiles", c.local);
    // The list of fetches grows over the whole test, so each case looks at the difference.
    size_t before = api.config->Fetched().size();
    Sync(ConfigTable{{"hometiles", "1.0"}});
    EXPECT_EQ(api.config->Fetched().size() - before, c.fetched ? 1u : 0u) << c.local;
    EXPECT_EQ(done[0], true) << c.local;
  }
}

TEST_F(ConfigSync, AFailedOrInvalidFetchWritesNothingAndTheSyncStillEndsOnce) {
  // The serve function breaks the store in one way. An empty message means the text is not checked
  // for that case, only that the code is not 0.
  struct Case {
    const char* what;
    std::function<void(devserver::ConfigStore&)> serve;
    bool done;
    std::string message;
  };
  // The end result tells two kinds of failure apart. If the list fails or leaves the document out,
  // the sync ends false; if the document was listed but its text is unusable, it ends true and the
  // failure shows only in the report.
  const Case cases[] = {
      {"list fails in transport", [](auto& s) { s.FailCalls(grpc::StatusCode::UNAVAILABLE); }, false,
       "No such config available"},
      {"list without status", [](auto& s) { s.OmitStatus(true); }, false, "No such config available"},
      {"document not listed", [](auto&) {}, false, "No such config available"},
      {"error code with a text", [](auto& s) { s.ReplyInstead("gamesettings", api::UNKNOWN_ERROR, R"({"a":1})"); },
       true, ""},
      {"success with no text", [](auto& s) { s.ReplyInstead("gamesettings", api::SUCCESS, ""); }, true,
       "Fetched config is empty"},
      {"success with text that is not JSON", [](auto& s) { s.ReplyInstead("gamesettings", api::SUCCESS, "{oops"); },
       true, "Failed to deserialize"},
      {"success with a JSON array", [](auto& s) { s.ReplyInstead("gamesettings", api::SUCCESS, "[1,2]"); }, true,
       "Failed to deserialize"},
  };
  const std::string old = R"({"EnableAudioChat":false})";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // These four lines put the store back in order, since a failure set by the case before would
    // otherwise last into this one. They must run before serve, or they would undo it.
    api.config->FailCalls(std::nullopt);
    api.config->OmitStatus(false);
    api.config->ReplyInstead("gamesettings", api::SUCCESS, kSettings);
    api.config->Put("gamesettings", "1.12", kSettings);
    c.serve(*api.config);
    folders.writeData(kRoot + "/gamesettings", old);

    // The server lists the document under 1.12 only.
    std::string label = std::string(c.what) == "document not listed" ? "0.1" : "1.12";
    // With the label 0.1 the server has nothing to match, as it lists the document under 1.12.
    Sync(ConfigTable{{"gamesettings", label}});
    EXPECT_EQ(done[0], c.done);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0].didSave);
    // This holds for the replies marked SUCCESS too: the client itself turns an empty or
    // unreadable text into a failure.
    EXPECT_NE(reports[0].code, 0);
    if (!c.message.empty()) {
      EXPECT_EQ(reports[0].message, c.message);
    }
    // The earlier file survives a failed fetch, so the app keeps settings it can read.
    EXPECT_EQ(vintor::testing::AppFolders::read(Saved("gamesettings")), old);
    EXPECT_TRUE(reloads.empty());
  }
}

TEST_F(ConfigSync, EmptyTableOrThrowingReloadEndsFalseOnce) {
  // A table that is present but empty is not the same as no table: leaving it out selects the
  // platform table, while this one has nothing to sync and ends false.
  Sync(ConfigTable{});
  EXPECT_EQ(done[0], false);
  EXPECT_TRUE(reports.empty());

  api.config->Put("gameitems", "1.2", kItems);
  config.reset();
  // The exception is thrown inside the sync, and the sync has to turn it into an ordinary false
  // end and not let it escape into Pump.
  env.RefreshGameItems = [] { throw std::runtime_error("catalogue broke"); };
  config = std::make_unique<QBConfigService>(channel, env);
  Sync(ConfigTable{{"gameitems", "1.2"}});
  EXPECT_EQ(done[0], false);
  EXPECT_TRUE(reports.empty()) << "the step that threw is not reported";
  // The file is written before the reload runs, so the new document stays on disk though its
  // reload failed.
  EXPECT_TRUE(std::filesystem::exists(Saved("gameitems")));
}

TEST_F(ConfigSync, SettingsReloadSetsUpVoiceChatOnlyOutsideAGameAndTestsRunOnboarding) {
  api.config->Put("gamesettings", "1.12", kSettings);
  api.config->Put("testsetting", "1.1", R"({"tests":[]})");
  Sync();
  // Each document sets off a second step besides its own reload: the settings set up voice chat,
  // and the tests start onboarding.
  EXPECT_EQ(reloads, (std::map<std::string, int>{{"gamesettings", 1}, {"voice", 1}, {"testsetting", 1}, {"onboarding", 1}}));

  config.reset();
  env.IsInGame = [] { return true; };
  config = std::make_unique<QBConfigService>(channel, env);
  // Sync leaves the counts alone, so those of the first run have to go before the second is
  // checked.
  reloads.clear();
  // Without this the saved copy would match the server's hash, nothing would be fetched, and no
  // reload would run at all.
  std::filesystem::remove(Saved("gamesettings"));
  Sync(ConfigTable{{"gamesettings", "1.12"}});
  EXPECT_EQ(reloads, (std::map<std::string, int>{{"gamesettings", 1}}));
}

TEST_F(ConfigSync, NamesAndRootsThatLeaveTheDataFolderAreNeverWritten) {
  api.config->Put("../escape", "1.0", kSettings);
  api.config->Put("gamesettings", "1.12", kSettings);
  // From the default root this name would resolve to Quenbrook/escape, which is still inside the
  // data folder but outside the root. That is refused as well.
  Sync(ConfigTable{{"../escape", "1.0"}});
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].message, "Failed to save to file");
  EXPECT_FALSE(std::filesystem::exists(folders.data / "Quenbrook" / "escape"));

  // Here the name is harmless and the root is what climbs out: it would resolve to a folder beside
  // the data folder.
  Sync(ConfigTable{{"gamesettings", "1.12"}}, "../outside");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].message, "Failed to save to file");
  EXPECT_FALSE(std::filesystem::exists(folders.root / "outside"));
}

TEST_F(ConfigSync, AGameSyncWritesIntoItsOwnRoot) {
  api.config->Put("bkrsettings", "1.0", kSettings);
  // A given root replaces the default one completely; it is not placed below it.
  Sync(ConfigTable{{"bkrsettings", "1.0"}}, "Bekora/jsons");
  EXPECT_EQ(done[0], true);
  EXPECT_EQ(vintor::testing::AppFolders::read(folders.data / "Bekora/jsons/bkrsettings"), kSettings);
}

TEST_F(ConfigSync, TheSaveAndTheHashCheckApplyAGivenTransformAndAnEmptyTextWritesNothing) {
  auto upper = [](const std::string& text) {
    std::string out = text;
    // The cast matters because toupper is undefined for a negative char, which a byte above 127
    // can be.
    for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
  };
  // The transform runs on the text before it is written, so the file holds {"A":"X"}. The result
  // is optional because an empty text gives no response at all, which differs from a response that
  // reports a failure.
  std::optional<QBAPIResponse<bool>> saved = config->SaveDataSyncToFile(R"({"a":"x"})", kRoot, "shout", upper);
  ASSERT_TRUE(saved);
  EXPECT_TRUE(saved->Response());
  EXPECT_EQ(vintor::testing::AppFolders::read(Saved("shout")), R"({"A":"X"})");
  EXPECT_FALSE(config->SaveDataSyncToFile("", kRoot, "nothing", upper)) << "no response for an empty text";
  EXPECT_FALSE(std::filesystem::exists(Saved("nothing")));

  // The hash is taken from the transformed text, so the same input matches only when the check is
  // given the same transform; without it, a and x are hashed in lower case and differ.
  const std::string hashOfUpper = vintor::Util::SortAndGenerateHash(vintor::ParseJson(R"({"A":"X"})")).value();
  EXPECT_TRUE(QBConfigService::ValidateDataHash(R"({"a":"x"})", hashOfUpper, upper));
  EXPECT_FALSE(QBConfigService::ValidateDataHash(R"({"a":"x"})", hashOfUpper));
}

}  // namespace
}  // namespace quenbrook::testing
