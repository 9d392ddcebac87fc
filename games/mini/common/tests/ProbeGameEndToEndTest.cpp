// The probe game entered as the app enters a mini-game: its catalogue item handed to
// GameLoader, its scene loaded through the content system from a bundle already on the
// device, played against the stand-in to the end overlay, and left through the interim scene
// back to the main scene; the stand-in's ledger holds each match once.
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "framework/FileText.h"
#include "framework/UtilHash.h"
#include "games/mini/common/tests/MatchShellFixture.h"
#include "games/mini/common/tests/ProbeGame.h"
#include "shell/downloads/AssetContent.h"
#include "shell/downloads/AssetDLCManager.h"
#include "shell/game/Interim.h"

namespace jollivo::common::testing {
namespace {

constexpr const char* kScene = "JV_Probe";

class ProbeGameEndToEnd : public MatchShell {
 protected:
  void SetUp() override {
    MatchShell::SetUp();
    // The probe's bundle, on the device already under its MD5, as a finished download leaves it.
    const std::string body = R"({"assets":{}})";
    const std::filesystem::path staged = folders.root / "probe.bundle";
    folders.write(staged, body);
    const std::string md5 = vintor::Util::CheckMD5(staged.string());
    folders.write(std::filesystem::path(quenbrook::AssetContent::CacheFolder()) / md5, body);
    folders.writeResource("Probe/content/catalogue",
                          R"({"bundles":[{"name":"probe","url":"https://content.invalid/probe.bundle","size":)" +
                              std::to_string(body.size()) + R"(,"md5":")" + md5 +
                              R"(","labels":["probe"],"assets":[{"address":"JV_Probe","kind":"scene"}]}]})");
    quenbrook::AssetContent::Configure({.catalogue = "Probe/content/catalogue"});
    quenbrook::AssetContent::Initialize();
    engine::SceneManager::registerScene(kScene, [] { BuildProbeScene(true); });
    engine::SceneManager::registerScene(quenbrook::QBConstants::MainScene, [] {});
  }
  void TearDown() override {
    quenbrook::AssetDLCManager::UnloadGameOperations();
    quenbrook::AssetContent::Configure({});
    MatchShell::TearDown();
  }

  // The probe's catalogue item through GameLoader, until its scene is up.
  Handle<ProbeGame> Enter() {
    auto record = vintor::ParseJson(R"({"id":"G-probe","code":"jv_probe","prod":"Probe","o":"p",)"
                                    R"("assets":[{"addr":"JV_Probe"}]})")
                      .object();
    auto item = std::make_shared<quenbrook::GameItem>(record);
    quenbrook::GameLoader::Download(item, nullptr, nullptr);
    std::optional<bool> loaded;
    quenbrook::GameLoader::StartGame(item, [&](bool ok) { loaded = ok; });
    EXPECT_TRUE(Pump([&] { return loaded.has_value(); })) << "the scene never loaded";
    engine.step(kFrame);
    EXPECT_EQ(engine::SceneManager::activeScene().name(), kScene);
    return GameObject::findObjectOfType<ProbeGame>();
  }
  void Play(bool bot, bool won, bool tie) {
    Handle<ProbeGame> game = Enter();
    ASSERT_TRUE(game);
    Tap(bot ? popups->GameStartScreen->BotButton : popups->GameStartScreen->FriendButton);
    Run(5.7);
    ASSERT_EQ(game->rounds.size(), 1u);
    Run(2);
    game->Finish(won, tie);
    Run(3.2);
    ASSERT_TRUE(popups->GameEndScreen->gameObject().activeSelf());
    Run(1.2);
    Tap(popups->GameEndScreen->mHomeBtnWinLose);
    engine.step(kFrame);
    EXPECT_EQ(engine::SceneManager::activeScene().name(), quenbrook::QBConstants::Interim);
    EXPECT_TRUE(popups->GameEndScreen->gameObject().activeSelf()) << "up until the unload reaches the interim scene";
    Run(quenbrook::Interim::kHoldSeconds + quenbrook::Interim::kFadeSeconds + 0.2);
    EXPECT_EQ(engine::SceneManager::activeScene().name(), quenbrook::QBConstants::MainScene);
    EXPECT_FALSE(popups->GameEndScreen->gameObject().activeSelf());
  }
};

TEST_F(ProbeGameEndToEnd, AWinAgainstTheBotAndATieBetweenTwoPlayersAreEachOneMatchOnTheLedger) {
  Play(/*bot=*/true, /*won=*/true, /*tie=*/false);
  Play(/*bot=*/false, /*won=*/false, /*tie=*/true);
  ASSERT_TRUE(AwaitEnds(2));
  Run(0.5);
  std::vector<Reported> ledger = Ledger();
  ASSERT_EQ(ledger.size(), 2u) << "one start per match";
  struct Expected {
    quenbrook::GameMode mode;
    const char* result;
  } expected[] = {{quenbrook::GameMode::Solo, "win"}, {quenbrook::GameMode::Local, "tie"}};
  for (size_t i = 0; i < 2; ++i) {
    ASSERT_EQ(ledger[i].ends.size(), 1u) << "one end per match";
    const api::EndMatchRequest& end = ledger[i].ends[0];
    EXPECT_EQ(end.gameid(), "jv_probe");
    EXPECT_EQ(end.playerid(), me);
    ASSERT_EQ(end.roundstats_size(), 1);
    EXPECT_EQ(IntStat(end.roundstats(0), "mode"), int(expected[i].mode));
    EXPECT_EQ(IntStat(end.roundstats(0), expected[i].result), 1);
    EXPECT_EQ(IntStat(end.roundstats(0), "score"), 1);
  }
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

}  // namespace
}  // namespace jollivo::common::testing
