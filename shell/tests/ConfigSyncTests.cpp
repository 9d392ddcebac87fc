/*
 * Runs the real config client against a local server and checks which documents end up on disk and
 * in the catalogues. Each test puts documents into the server's store, and Sync() then drives one
 * whole synchronisation, gathering a reply for each document name and the final result. The
 * catalogues start from shipped copies in which the game is titled "Old", so a title tells which
 * copy is in use. The server must be running before the client is built, as its port is needed,
 * and the client must go before the server stops.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "backend/clients/BackendChannel.h"
#include "backend/clients/QBConfigService.h"
#include "devserver/BackendServer.h"
#include "devserver/api/BackendApi.h"
#include "devserver/api/ConfigService.h"
#include "framework/FileText.h"
#include "framework/tests/FullDisk.h"
#include "shell/catalogue/CatalogueSync.h"
#include "shell/tests/ShellTest.h"

namespace quenbrook::testing {
namespace {

namespace fs = std::filesystem;

// A document that was not saved is not necessarily an error: an unchanged one has saved false and
// code 0.
struct Reply {
  bool saved;
  int code;
  std::string message;
};

// The shipped catalogues against the stand-in's Config service, over TLS on loopback.
class ConfigSync : public ShellTest {
 protected:
  ConfigSync() {
    Ship("gameitems", kShippedGames);
    Ship("hometiles", R"({"hometiles":[{"item":"QB-001","tp":"game"}]})");
    api = devserver::addBackendApi(server);
    EXPECT_EQ(server.start(), "");
    ClientEnvironment env;
    // The environment is filled in before the service receives it, so that a saved document
    // reloads its catalogue.
    CatalogueSync::AddTo(env);
    config = std::make_unique<QBConfigService>(
        CreateBackendChannel({.host = "localhost", .port = server.port(), .caCertPem = server.caCertPem()}), env);
  }
  ~ConfigSync() override {
    // The client goes first. The wait, whose condition never holds, then lets late callbacks run
    // while the members they write to still exist, and only then does the server stop.
    config.reset();
    RunUntil([] { return false; }, std::chrono::milliseconds(20));
    server.stop();
  }

  // One platform sync to its end; the replies by document name, and how often it ended.
  void Sync() {
    // Both must be emptied, or a second Sync() in one test would find the old end and stop waiting
    // at once.
    replies.clear();
    done.clear();
    config->SyncPlatformConfigs(
        [this](bool saved, const std::string& name, const QBAPIResponse<std::string>& reply) {
          replies[name] = {saved, reply.Status(), reply.StatusMessage()};
        },
        [this](bool ok) { done.push_back(ok); });
    ASSERT_TRUE(RunUntil([this] { return !done.empty(); }));
    RunUntil([] { return false; }, std::chrono::milliseconds(20));  // nothing comes after the end
    ASSERT_EQ(done.size(), 1u);
  }

  // Saved copies lie under the bare document name, with no extension, apart from the shipped ones.
  fs::path saved(const std::string& name) const { return folders.data / "Quenbrook/jsons" / name; }

  static constexpr const char* kShippedGames = R"({"gameitems":[{"id":"QB-001","title":"Old","sort":1}]})";
  devserver::BackendServer server;
  devserver::BackendApi api;
  std::unique_ptr<QBConfigService> config;
  std::map<std::string, Reply> replies;
  std::vector<bool> done;
};

// Also covers a document the fixture ships no copy of, Store, which is saved like the others.
TEST_F(ConfigSync, AChangedDocumentIsFetchedSavedAndItsCatalogueReloaded) {
  // Reads the shipped catalogues before the sync, so that the later values show a reload and not
  // just a first load.
  EXPECT_EQ(GameItemManager::GetGame("QB-001")->Title(), "Old");
  EXPECT_EQ(HomeTileManager::HomeTiles().size(), 1u);
  const std::string games = R"({"gameitems":[{"id":"QB-001","title":"New","sort":2},{"id":"QB-002","sort":1}]})";
  api.config->Put("gameitems", "1.2", games);
  api.config->Put("hometiles", "1.0", R"({"hometiles":[{"item":"QB-001","tp":"game"},{"item":"QB-002","tp":"game"}]})");
  api.config->Put("Store", "1.0", R"({"Store":[{"id":"SP-001"}]})");
  api.config->Put("gamesettings", "1.13", R"({"gamesettings":[{}]})");  // a label this build does not read
  Sync();

  EXPECT_TRUE(done[0]);
  for (const char* name : {"gameitems", "hometiles", "Store"}) {
    EXPECT_TRUE(replies[name].saved) << name;
    EXPECT_TRUE(fs::exists(saved(name))) << name;
  }
  // The text is stored exactly as served, not written anew from parsed JSON.
  EXPECT_EQ(vintor::ReadTextFile(saved("gameitems")), games);
  EXPECT_EQ(GameItemManager::GetGame("QB-001")->Title(), "New");
  // The list follows "sort", so the added game with 1 comes before QB-001 with 2.
  EXPECT_EQ(GameItemManager::AllGames().front()->GetTileId(), "QB-002");
  EXPECT_EQ(HomeTileManager::HomeTiles().size(), 2u);
  // A document under an unread label and one never put on the server are reported alike.
  for (const char* name : {"gamesettings", "testsetting"}) {
    EXPECT_FALSE(replies[name].saved) << name;
    EXPECT_EQ(replies[name].message, "No such config available") << name;
    EXPECT_FALSE(fs::exists(saved(name))) << name;
  }
}

// Documents are compared by content: key order and spacing between tokens do not count, but a
// space inside a text does. The label is "1.2" both times, so it does not cause the fetch.
TEST_F(ConfigSync, OnlyAChangeOfContentIsFetched) {
  struct Case {
    const char* label;
    const char* served;
    bool fetched;
  } cases[] = {
      {"keys reordered, spaced out", R"({ "gameitems" : [ { "sort":1, "title":"Old", "id":"QB-001" } ] })", false},
      {"one space more in a text", R"({"gameitems":[{"id":"QB-001","title":"Old ","sort":1}]})", true},
  };
  // The order matters: the second case replaces the shipped copy, after which the first would no
  // longer match.
  for (const Case& c : cases) {
    api.config->Put("gameitems", "1.2", c.served);
    // The store's list of fetches grows over the whole test, so only the difference belongs to
    // this round.
    const std::size_t fetchedBefore = api.config->Fetched().size();
    Sync();
    EXPECT_TRUE(done[0]) << c.label;
    EXPECT_EQ(api.config->Fetched().size() - fetchedBefore, c.fetched ? 1u : 0u) << c.label;
    EXPECT_EQ(replies["gameitems"].saved, c.fetched) << c.label;
    EXPECT_EQ(replies["gameitems"].code, 0) << c.label;
    EXPECT_EQ(GameItemManager::GetGame("QB-001")->Title(), c.fetched ? "Old " : "Old") << c.label;
  }
}

TEST_F(ConfigSync, AFailedOrForeignReplyIsNeverSavedAndTheCatalogueKeepsItsCopy) {
  struct Case {
    const char* label;
    std::function<void(devserver::ConfigStore&)> serve;
    const char* message;
  } cases[] = {
      {"an object without the catalogue's key",
       [](devserver::ConfigStore& store) { store.Put("gameitems", "1.2", R"({"items":[{"id":"QB-009"}]})"); },
       "Failed to deserialize"},
      {"the key holding no list",
       [](devserver::ConfigStore& store) { store.Put("gameitems", "1.2", R"({"gameitems":{"id":"QB-009"}})"); },
       "Failed to deserialize"},
      // Last: the store keeps answering so.
      {"an error reply with text",
       [](devserver::ConfigStore& store) {
         // The list is put in place first and then the fetch is answered with an error. The error
         // carries a well-formed catalogue, so only its code can be the reason to refuse it.
         store.Put("gameitems", "1.2", R"({"gameitems":[]})");
         store.ReplyInstead("gameitems", api::UNKNOWN_ERROR, R"({"gameitems":[]})");
       },
       nullptr},
  };
  for (const Case& c : cases) {
    c.serve(*api.config);
    Sync();
    EXPECT_FALSE(replies["gameitems"].saved) << c.label;
    EXPECT_NE(replies["gameitems"].code, 0) << c.label;
    // A null message means that just the failure counts, not its wording.
    if (c.message) {
      EXPECT_EQ(replies["gameitems"].message, c.message) << c.label;
    }
    EXPECT_FALSE(fs::exists(saved("gameitems"))) << c.label;
    // One game still, so neither the foreign QB-009 nor the empty list reached the catalogue.
    EXPECT_EQ(GameItemManager::AllGames().size(), 1u) << c.label;
    EXPECT_EQ(GameItemManager::GetGame("QB-001")->Title(), "Old") << c.label;
  }
}

TEST_F(ConfigSync, ADocumentThatCannotBeSavedFailsTheSync) {
  const std::string games = R"({"gameitems":[{"id":"QB-001","title":"New","sort":1}]})";
  api.config->Put("gameitems", "1.2", games);
  struct Case {
    const char* label;
    // Sets up the obstacle and returns what must stay alive during the sync; the file in the
    // folder's place needs no such object and gives null.
    std::function<std::unique_ptr<vintor::testing::FullDisk>()> spoil;
  } cases[] = {
      {"the folder's place taken by a file",
       [this] {
         vintor::testing::AppFolders::write(folders.data / "Quenbrook/jsons", "not a folder");
         return nullptr;
       }},
      {"a full disk", [] { return std::make_unique<vintor::testing::FullDisk>(); }},
  };
  for (const Case& c : cases) {
    std::unique_ptr<vintor::testing::FullDisk> full = c.spoil();
    Sync();
    // Ends the full disk before the checks and the clean-up below.
    full.reset();
    EXPECT_FALSE(done[0]) << c.label;
    EXPECT_FALSE(replies["gameitems"].saved) << c.label;
    EXPECT_EQ(replies["gameitems"].message, "Failed to save to file") << c.label;
    // The new title was fetched but not saved, so the catalogue must not show it either.
    EXPECT_EQ(GameItemManager::GetGame("QB-001")->Title(), "Old") << c.label;
    // Clears whatever stands at the path, or the second case would still fail because of the first
    // one's file.
    fs::remove_all(folders.data / "Quenbrook/jsons");
  }
}

TEST_F(ConfigSync, WithoutTheServersListEveryDocumentStaysAndTheSyncEndsOnceWithFalse) {
  api.config->Put("gameitems", "1.2", R"({"gameitems":[]})");
  // The calls themselves fail here, so the client learns nothing about what the server has.
  api.config->FailCalls(grpc::StatusCode::UNAVAILABLE);
  Sync();
  EXPECT_FALSE(done[0]);
  // Each document still gets its own reply, so this number changes with the set of documents
  // synchronised.
  EXPECT_EQ(replies.size(), 5u);
  for (const auto& [name, reply] : replies) EXPECT_EQ(reply.message, "No such config available") << name;
  EXPECT_TRUE(api.config->Fetched().empty());
  EXPECT_EQ(GameItemManager::AllGames().size(), 1u);
}

}  // namespace
}  // namespace quenbrook::testing
