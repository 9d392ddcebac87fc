// Profile and avatar edits, the default avatar, the cached pictures, the config and
// analytics forwards and the device sign-up, through the facade over real gRPC and TLS
// against the stand-in (and a real local HTTP server for the default avatars' pictures).
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backend/clients/models/QBProtoPlayerGame.h"
#include "devserver/api/AnalyticsService.h"
#include "framework/FileText.h"
#include "framework/tests/AvatarFixtures.h"
#include "framework/tests/LocalHttpServer.h"
#include "platform/tests/PlatformFixture.h"
#include "base/texts/MessageTexts.h"
#include "platform/social/AvatarRenderer.h"
#include "platform/social/DefaultAvatarManager.h"

namespace quenbrook::core::testing {
namespace {

using models::Gender;
using GameReply = QBAPIResponse<QBPlayerGamePtr>;

// Builds an opaque 2 x 2 picture with `shade` as its red channel; green and blue follow x and y.
// Different shades encode to different PNG bytes, so a test can tell which picture arrived.
std::shared_ptr<engine::Texture> Picture(uint8_t shade) {
  auto texture = std::make_shared<engine::Texture>(2, 2);
  for (int x = 0; x < 2; ++x)
    for (int y = 0; y < 2; ++y) texture->setPixel(x, y, {shade, uint8_t(x * 100), uint8_t(y * 100), 255});
  return texture;
}

// Packs a part and its colour the way the avatar screen's choice is passed to UpdatePlayerAvatar;
// the field between them stays empty.
vintor::api::AvatarPartColorMap Choice(const std::string& partId, const std::string& type, const std::string& colorId) {
  return {{partId, type}, "", colorId};
}

class PlayerUpdates : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    // The fixture keeps its own pointer to the installed catalogues, so a test can change
    // `defaults` afterwards and the app reads the change.
    vintor::api::AvatarCatalogues::Install(catalogues);
  }
  void TearDown() override {
    vintor::api::AvatarCatalogues::Install(nullptr);
    // A test may have installed a renderer of its own, so the instance is cleared before the next
    // one starts.
    AvatarRenderer::SetInstance(nullptr);
  }

  // Runs an operation that answers a record and waits for its one answer.
  GameReply Await(const std::function<void(Done<QBPlayerGamePtr>)>& run) {
    // The callback refers to these locals, so the wait has to happen before this function returns.
    std::optional<GameReply> reply;
    int answers = 0;
    run([&](GameReply r) {
      ++answers;
      reply.emplace(std::move(r));
    });
    EXPECT_TRUE(RunUntil([&] { return reply.has_value(); }));
    // Six more frames give a second answer the chance to show up, which the count below would then
    // catch.
    RunFor(0.1);
    EXPECT_EQ(answers, 1);
    // A missing answer has already failed the expectation above; this substitute reply lets the
    // caller's status check fail too, instead of reading an empty optional.
    return reply.value_or(GameReply(api::MISSING_DATA, "no answer", nullptr));
  }
  // The item the stand-in's platform record wears in a slot.
  std::string Worn(const std::string& playerId, const std::string& slot) {
    auto record = api.player->RecordOf(playerId, "platform");
    if (!record) return "";
    for (const api::EquippedItem& item : record->inventory().equipped())
      if (item.slot() == slot) return item.itemid();
    return "";
  }
  std::string StoredAvatarUrl(const std::string& playerId) {
    auto record = api.player->RecordOf(playerId, "platform");
    if (record)
      for (const api::Resource& resource : record->resources())
        if (resource.name() == "avatar") return resource.url();
    return "";
  }
  std::optional<std::string> Cached(const std::string& playerId) {
    return vintor::ReadTextFile(AvatarRenderer::GetProfilePicFilePath(playerId));
  }
  // The raw stored text, empty when nothing is stored, so that tests can compare it whole before
  // and after an operation.
  std::string StoredProfile() { return vintor::LocalStorage::Instance()->GetStringOrDefault("PlayerObjectKey"); }

  std::shared_ptr<vintor::testing::TestCatalogues> catalogues = std::make_shared<vintor::testing::TestCatalogues>();
};

TEST_F(PlayerUpdates, NamesAndGenderReachTheBackendAndTheLocalProfileAndARefusedNameChangesNothing) {
  std::string me = StartSignedIn();
  // Another player on another device holds "taken", which is what makes the second update below
  // collide.
  RegisterPlayer("+15550199", "taken", "Taken", "device-b");

  std::optional<QBProfileResponse> updated;
  facade->UpdatePlayer("Zoe", "zoe", Gender::Female, [&](QBProfileResponse r) { updated.emplace(std::move(r)); });
  ASSERT_TRUE(RunUntil([&] { return updated.has_value(); }));
  ASSERT_EQ(updated->Status(), api::SUCCESS);
  api::GetPlayerRequest ask;
  ask.set_playerid(me);
  api::GetPlayerReply onServer;
  api.player->GetPlayer({.token = "", .playerId = me, .deviceId = kDevice}, ask, onServer);
  EXPECT_EQ(onServer.profile().displayname(), "Zoe");
  EXPECT_EQ(onServer.profile().username(), "zoe");
  EXPECT_EQ(onServer.profile().gender(), api::FEMALE);
  EXPECT_EQ(PlayerProfile::PlayerName(), "Zoe");
  EXPECT_EQ(PlayerProfile::UserName(), "zoe");
  EXPECT_NE(StoredProfile().find(R"("username":"zoe")"), std::string::npos);
  EXPECT_EQ(QBSDKManager::CurrentPlayer()->gender(), Gender::Female);

  // A taken name: its own code, and the profile the app holds and stores stays as it was.
  const std::string stored = StoredProfile();
  std::optional<QBProfileResponse> refused;
  facade->UpdatePlayer("Other", "taken", Gender::Male, [&](QBProfileResponse r) { refused.emplace(std::move(r)); });
  ASSERT_TRUE(RunUntil([&] { return refused.has_value(); }));
  EXPECT_EQ(refused->Status(), api::PLAYER_UPDATEPLAYER_NONUNIQUE_NAME);
  EXPECT_EQ(QBSDKManager::CurrentPlayer()->username(), "zoe");
  EXPECT_EQ(QBSDKManager::CurrentPlayer()->displayName(), "Zoe");
  EXPECT_EQ(StoredProfile(), stored);

  // Offline: code 5 at once, nothing sent.
  size_t calls = Count("UpdatePlayer");
  engine::Application::setInternetReachability(engine::Reachability::NotReachable);
  std::optional<QBProfileResponse> offline;
  facade->UpdatePlayer("Zoe", "zoe", Gender::Female, [&](QBProfileResponse r) { offline.emplace(std::move(r)); });
  // No frame has run since the call, so the answer must have been given before UpdatePlayer
  // returned.
  ASSERT_TRUE(offline);
  EXPECT_EQ(offline->Status(), api::SERVICE_UNAVAILABLE);
  EXPECT_EQ(offline->StatusMessage(), ErrorMessages::NO_INTERNET());
  RunFor(0.2);
  EXPECT_EQ(Count("UpdatePlayer"), calls);
}

TEST_F(PlayerUpdates, AnAvatarSaveWearsWhatChangedSendsThePictureAndKeepsChatAndCacheInStep) {
  std::string me = StartSignedIn();
  // Dresses the player first, so the first row starts from known slots. Later rows start from
  // whatever the row before them left.
  GameReply dressed = Await([&](Done<QBPlayerGamePtr> done) {
    facade->EquipItems(me, "platform", QBSDKManager::CurrentPlayerGame(),
                       {{"character", "IGC-001"}, {"hair", "hair-1"}, {"hair_color", "CL-1"}, {"top", "top-1"},
                        {"top_color", "CL-2"}},
                       std::move(done));
  });
  ASSERT_EQ(dressed.Status(), api::SUCCESS);

  struct Row {
    const char* name;
    std::string character;
    QBJollivoSDK::AvatarParts parts;
    std::vector<std::pair<std::string, std::string>> worn;  // slot, item after the save
  };
  // The second row passes hair alone and expects the top and its colour to stay, so a part left
  // out of the choice is kept, not taken off. The third row swaps both the character and the hair
  // item while the colour remains CL-2.
  const std::vector<Row> rows = {
      {"nothing changed but the character", "IGC-002",
       {{"hair", Choice("hair-1", "hair", "CL-1")}, {"top", Choice("top-1", "top", "CL-2")}},
       {{"character", "IGC-002"}, {"hair", "hair-1"}, {"hair_color", "CL-1"}, {"top", "top-1"}, {"top_color", "CL-2"}}},
      {"only a colour changed", "IGC-002", {{"hair", Choice("hair-1", "hair", "CL-2")}},
       {{"hair", "hair-1"}, {"hair_color", "CL-2"}, {"top", "top-1"}, {"top_color", "CL-2"}}},
      {"a new part", "IGC-001", {{"hair", Choice("hair-2", "hair", "CL-2")}},
       {{"character", "IGC-001"}, {"hair", "hair-2"}, {"hair_color", "CL-2"}}},
  };
  uint8_t shade = 10;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The shade goes 50, 90, 130 over the three rows, so a picture left over from an earlier row
    // cannot satisfy the byte comparisons below.
    std::shared_ptr<engine::Texture> picture = Picture(shade += 40);
    size_t saves = Count("UpdatePlayerForGame");
    // Cleared so that the chat update found at the end belongs to this row.
    steps.clear();
    GameReply saved = Await([&](Done<QBPlayerGamePtr> done) {
      facade->UpdatePlayerAvatar(row.character, row.parts, picture, std::move(done));
    });
    ASSERT_EQ(saved.Status(), api::SUCCESS);
    // Exactly one more call: the changed parts and the picture travel in a single save.
    EXPECT_EQ(Count("UpdatePlayerForGame"), saves + 1);
    for (const auto& [slot, item] : row.worn) EXPECT_EQ(Worn(me, slot), item) << slot;
    // The picture went with the record; the cache and the chat service show that one.
    const std::string url = StoredAvatarUrl(me);
    ASSERT_FALSE(url.empty());
    EXPECT_EQ(api.player->Uploaded(url), picture->encodeToPNG());
    EXPECT_EQ(Cached(me), picture->encodeToPNG());
    EXPECT_EQ(QBSDKManager::CurrentPlayer()->picUrl(), url);
    EXPECT_NE(std::find(steps.begin(), steps.end(), "chat.UpdateUserInfo Zed " + url), steps.end());
  }
}

TEST_F(PlayerUpdates, ANewPlayersDefaultAvatarIsDownloadedOnceCachedAsPngAndUploadedWithItsParts) {
  vintor::testing::LocalHttpServer http;
  const std::string png = Picture(200)->encodeToPNG();
  http.serve("/f1.png", 200, png, "image/png");
  // The entry lists parts with colour values, not colour ids. The save has to turn #222 into CL-2
  // for the hair and #111 into CL-1 for the top, as the Worn checks below expect.
  catalogues->defaults = {vintor::ParseJson(R"({"charId":"IGC-002","img":")" + http.url("/f1.png") +
                                            R"(","hair-2":"#222","top-1":"#111"})")
                              .object()};
  std::string me = StartSignedIn();

  // Saving twice separates the two costs: the upload happens per save, so the count equals `save`,
  // while the picture's download stays at one.
  for (int save = 1; save <= 2; ++save) {
    SCOPED_TRACE("save " + std::to_string(save));
    GameReply saved = Await([&](Done<QBPlayerGamePtr> done) { facade->SaveAvatar(me, std::move(done)); });
    ASSERT_EQ(saved.Status(), api::SUCCESS);
    EXPECT_EQ(Count("UpdatePlayerForGame"), size_t(save));
    // Fetched once: the entry keeps its picture for the run.
    EXPECT_EQ(http.count(), 1u);
    std::optional<std::string> cached = Cached(me);
    ASSERT_TRUE(cached);
    // The first eight bytes of any PNG file are this signature.
    EXPECT_EQ(cached->substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_TRUE(engine::Texture::fromImageBytes(*cached));
    EXPECT_EQ(api.player->Uploaded(StoredAvatarUrl(me)), *cached);
    EXPECT_EQ(Worn(me, "character"), "IGC-002");
    EXPECT_EQ(Worn(me, "hair"), "hair-2");
    EXPECT_EQ(Worn(me, "hair_color"), "CL-2");
    EXPECT_EQ(Worn(me, "top_color"), "CL-1");
  }
  // The catalogue's entry was read, not marked.
  EXPECT_FALSE(catalogues->defaults[0]->contains("isdefault"));
}

TEST_F(PlayerUpdates, ADefaultAvatarThatCannotBeSavedAnswersCodeTwoAndUploadsNothing) {
  vintor::testing::LocalHttpServer http;
  http.serve("/f1.png", 200, Picture(90)->encodeToPNG(), "image/png");
  http.serve("/gone.png", 404, "not here", "text/plain");
  // The rows below use this id, so sign-in comes before the table is built.
  std::string me = StartSignedIn();
  struct Row {
    const char* name;
    std::string entry;  // the catalogue's one default avatar; empty for none
    std::string playerId;
    bool cached;  // a picture file written for the player
  };
  // The first three rows fail before there is a picture, so nothing is cached. The last one has a
  // good picture and caches it, but its id is not the signed-in player's, so it is still refused.
  const std::vector<Row> rows = {
      {"empty catalogue", "", me, false},
      {"no picture address", R"({"charId":"IGC-001","hair-1":"#111"})", me, false},
      {"picture not found", R"({"charId":"IGC-001","img":")" + http.url("/gone.png") + R"("})", me, false},
      {"another player", R"({"charId":"IGC-001","img":")" + http.url("/f1.png") + R"("})", "p-friend", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    catalogues->defaults.clear();
    if (!row.entry.empty()) catalogues->defaults.push_back(vintor::ParseJson(row.entry).object());
    // Drops pictures from earlier rows, so the cache check at the end reflects this row alone.
    std::filesystem::remove_all(AvatarRenderer::ProfilePicRootPath());
    GameReply reply = Await([&](Done<QBPlayerGamePtr> done) { facade->SaveAvatar(row.playerId, std::move(done)); });
    EXPECT_EQ(reply.Status(), api::UNKNOWN_ERROR);
    EXPECT_EQ(reply.StatusMessage(), ErrorMessages::GENERIC_ERROR_MESSAGE());
    // The count runs over the whole test, so it staying at zero covers the earlier rows as well.
    EXPECT_EQ(Count("UpdatePlayerForGame"), 0u);
    EXPECT_EQ(Cached(row.playerId).has_value(), row.cached);
  }
}

TEST_F(PlayerUpdates, ACachedPictureReplacesTheOldOneInsideTheProfileFolderWhateverTheIdHolds) {
  namespace fs = std::filesystem;
  const fs::path folder = AvatarRenderer::ProfilePicRootPath();
  struct Row {
    const char* name;
    std::string playerId, bytes;
    bool written;
  };
  // The order matters: the second row writes over the first one's file, and the expected bytes
  // prove the replacement. Empty bytes must not create a file at all.
  const std::vector<Row> rows = {
      {"a player", "p-1", "first", true},
      {"the same player again", "p-1", "second", true},
      {"no bytes", "p-2", "", false},
      {"an id that climbs out", "../../escape", "x", true},
      {"an id with a separator", "a/b", "y", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    facade->CacheAvatar(row.playerId, row.bytes);
    std::optional<std::string> cached = Cached(row.playerId);
    EXPECT_EQ(cached.has_value(), row.written);
    if (row.written) {
      EXPECT_EQ(*cached, row.bytes);
      // Whatever separators or dots the id contains, its file must sit directly in the profile
      // folder, not in a subfolder or above it.
      EXPECT_EQ(fs::path(AvatarRenderer::GetProfilePicFilePath(row.playerId)).parent_path(), folder);
    }
  }
  // Nothing but the pictures landed anywhere in the data folder.
  size_t files = 0;
  // Walks the whole data folder, because a picture that escaped would not be found by looking in
  // the profile folder.
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file() && entry.path().extension() == ".png") {
      ++files;
      EXPECT_EQ(entry.path().parent_path(), folder) << entry.path();
    }
  // Five rows give three files: p-1 is written twice to the same place and p-2 has no bytes.
  EXPECT_EQ(files, 3u);
}

TEST_F(PlayerUpdates, ARecordWithoutAPictureGetsTheRenderedAvatarUploadedOnceThenOnlyTheChatIsUpdated) {
  // Answers within the call, with a picture for the local player and null for anyone else, and
  // counts how often it is asked.
  struct Renderer : AvatarRenderer {
    void FetchAvatarRender(bool isMyPlayer, RenderDone callback) override {
      ++renders;
      std::move(callback).Run(isMyPlayer ? Picture(120) : nullptr);
    }
    int renders = 0;
  } renderer;
  AvatarRenderer::SetInstance(&renderer);
  std::string me = StartSignedIn();
  ASSERT_TRUE(QBSDKManager::CurrentPlayerGame());
  // The rendering path depends on the record having no avatar yet, so this precondition is checked
  // before the first update.
  ASSERT_FALSE(QBSDKManager::CurrentPlayerGame()->AvatarResource());

  QBSDKManager::UpdateMyAvatar();
  // Waits for the stored address as well as the call, since the address is read on the next line
  // and needed for the chat check.
  ASSERT_TRUE(RunUntil([&] { return Count("UpdatePlayerForGame") == 1 && !StoredAvatarUrl(me).empty(); }));
  const std::string url = StoredAvatarUrl(me);
  ASSERT_TRUE(RunUntil([&] { return std::find(steps.begin(), steps.end(), "chat.UpdateUserInfo Zed " + url) != steps.end(); }));

  // From here the record has a picture. The second update must neither render nor upload again,
  // and the exact comparison below allows the chat update as the sole noted step.
  steps.clear();
  QBSDKManager::UpdateMyAvatar();
  RunFor(0.3);
  EXPECT_EQ(renderer.renders, 1);
  EXPECT_EQ(Count("UpdatePlayerForGame"), 1u);
  EXPECT_EQ(steps, Steps{"chat.UpdateUserInfo Zed " + url});
}

TEST_F(PlayerUpdates, AvatarSavesWithoutARecordOrPictureAnswerCodeTwoAndSendNothing) {
  // Before sign-in there is no platform record.
  Start();
  // Waits until start-up has answered, so the refusals below come from there being no signed-in
  // player and not from a start still in progress.
  ASSERT_TRUE(RunUntil([&] { return answer.has_value(); }));
  std::vector<GameReply> replies;
  facade->UploadAvatar(Picture(1), [&](GameReply r) { replies.push_back(std::move(r)); });
  facade->UpdatePlayerAvatar("IGC-001", {}, Picture(1), [&](GameReply r) { replies.push_back(std::move(r)); });
  std::optional<QBProfileResponse> named;
  facade->UpdatePlayer("Zoe", "zoe", Gender::Female, [&](QBProfileResponse r) { named.emplace(std::move(r)); });
  // Both avatar calls must have answered already, as no frame has run since they were made.
  ASSERT_EQ(replies.size(), 2u);
  for (const GameReply& reply : replies) EXPECT_EQ(reply.Status(), api::UNKNOWN_ERROR);
  ASSERT_TRUE(named);
  EXPECT_EQ(named->Status(), api::UNKNOWN_ERROR);
  RunFor(0.2);
  EXPECT_EQ(Count("UpdatePlayerForGame") + Count("UpdatePlayer"), 0u);
}

TEST_F(PlayerUpdates, ConfigsAndEventsAnswerAtOnceBeforeStartUpAndReachTheStandInAfter) {
  std::optional<bool> synced;
  facade->SyncGameConfigs("Bekora/jsons", ConfigTable{{"bkrsettings", "1.0"}}, nullptr, [&](bool ok) { synced = ok; });
  std::optional<QBAPIResponse<std::string>> early;
  facade->FetchConfig("gamesettings", "1.0", [&](QBAPIResponse<std::string> r) { early.emplace(std::move(r)); });
  std::optional<QBAPIResponse<bool>> earlyEvent;
  facade->PublishEvents("", "", "audio-activity", "{}", [&](QBAPIResponse<bool> r) { earlyEvent.emplace(std::move(r)); });
  // An empty optional does not equal false, so this also proves the callback ran, and ran before
  // start-up.
  EXPECT_EQ(synced, false);
  ASSERT_TRUE(early && earlyEvent);
  EXPECT_EQ(early->Status(), api::UNKNOWN_ERROR);
  EXPECT_EQ(earlyEvent->Status(), api::UNKNOWN_ERROR);
  EXPECT_FALSE(earlyEvent->Response());

  std::string me = StartSignedIn();
  api.config->Put("gamesettings", "1.0", R"({"EnableAudioChat":true})");
  std::optional<QBAPIResponse<std::string>> fetched;
  facade->FetchConfig("gamesettings", "1.0", [&](QBAPIResponse<std::string> r) { fetched.emplace(std::move(r)); });
  std::optional<QBAPIResponse<bool>> published;
  facade->PublishEvents("platform", me, "audio-activity", R"({"minutes":3})",
                        [&](QBAPIResponse<bool> r) { published.emplace(std::move(r)); });
  // The two requests are in flight together and may land in either order, so the wait is for both.
  ASSERT_TRUE(RunUntil([&] { return fetched && published; }));
  EXPECT_EQ(fetched->Status(), api::SUCCESS);
  EXPECT_EQ(fetched->Response(), R"({"EnableAudioChat":true})");
  EXPECT_EQ(published->Status(), api::SUCCESS);
  EXPECT_TRUE(published->Response());
  std::vector<api::PublishEventsRequest> events = api.analytics->Events();
  ASSERT_FALSE(events.empty());
  // The last event is the one checked, since sign-in may have published others before it.
  EXPECT_EQ(events.back().playerid(), me);
  EXPECT_EQ(events.back().eventtype(), "audio-activity");
  ASSERT_EQ(events.back().eventasjson_size(), 1);
  EXPECT_EQ(events.back().eventasjson(0), R"({"minutes":3})");
}

TEST_F(PlayerUpdates, ADevicePlayerBecomesCurrentWithoutBeingStoredAndTheReferralFormSendsNothing) {
  Start();
  ASSERT_TRUE(RunUntil([&] { return answer.has_value(); }));
  std::optional<QBRegisterResponse> made;
  // Registers through the SDK object, not the facade's sign-in, after a start-up that had no
  // stored player.
  facade->SDK().RegisterWithDeviceId("bot-device", "Bot", "bot_1", [&](const QBRegisterResponse& r) { made.emplace(r); });
  ASSERT_TRUE(RunUntil([&] { return made.has_value(); }));
  ASSERT_TRUE(made->isSuccess) << made->errMsg;
  ASSERT_TRUE(made->profile);
  EXPECT_EQ(made->profile->username(), "bot_1");
  EXPECT_EQ(made->profile->gender(), Gender::Others);
  EXPECT_EQ(facade->SDK().CurrPlayerProfile, made->profile);
  // The new player is current in memory only: the device store has no profile and PlayerProfile
  // has no id, so a later start would not find this player there.
  EXPECT_EQ(StoredProfile(), "");
  EXPECT_EQ(PlayerProfile::Id().value_or(""), "");
  EXPECT_EQ(Count("RegisterForGame"), 0u);

  size_t before = landings->Seen().size();
  std::optional<QBRegisterResponse> referral;
  facade->SDK().RegisterReferralWithDevice("bot-device", "Bot", "bot_2", "CODE",
                                           [&](const QBRegisterResponse& r) { referral.emplace(r); });
  // The failure is given inside the call itself; the frames that follow are there to reveal a
  // request sent in spite of it.
  ASSERT_TRUE(referral);
  EXPECT_FALSE(referral->isSuccess);
  RunFor(0.2);
  EXPECT_EQ(landings->Seen().size(), before);
}

}  // namespace
}  // namespace quenbrook::core::testing
