// The way in, headless and in virtual time: the initializer makes the host object and the
// connector once however the game is entered, the splash moves on once, and the host object's
// sounds follow their bank's rules.
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/SourceTree.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/ui/testing/Driver.h"
#include "games/lane/core/Entry.h"
#include "games/lane/core/MyGameManager.h"
#include "games/lane/match/HC_InGameManager.h"
#include "games/lane/match/InGameScene.h"
#include "games/lane/menu/HC_MainMenuScript.h"
#include "games/lane/tests/lane_support.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "platform/events/QBEventManager.h"
#include "platform/facade/QBSDKManager.h"
#include "base/util/QBConstants.h"
#include "devserver/api/LaneBattleRules.h"
#include "devserver/api/MatchService.h"
#include "devserver/api/PlayerStore.h"
#include "framework/HttpRequest.h"
#include "shell/FacadeParts.h"
#include "shell/downloads/AssetContent.h"
#include "shell/downloads/AssetDLCManager.h"
#include "shell/tests/ContentHostFixture.h"

namespace jollivo::lane::testing {
namespace {

// The tracker the run reports to, keeping what tracking was started with.
struct Tracker : quenbrook::GameAnalyticsEventTracker {
  // The fixture holds this tracker as a member, so it registers itself on construction and clears
  // the instance on destruction; otherwise the global pointer would outlive the test that owns it.
  Tracker() { SetInstance(this); }
  ~Tracker() override { SetInstance(nullptr); }
  void StartTracking(const std::string& product, const std::string& code, ParameterConverter converter) override {
    started.push_back(product + "/" + code);
    // The converter is asked here because the next line moves it into the base call. An empty one
    // is skipped, which leaves lastRound an empty string, distinct from the "null" it gives before
    // a round is played.
    if (converter) lastRound = vintor::ValueText(converter(product, "last_round_result"));
    GameAnalyticsEventTracker::StartTracking(product, code, std::move(converter));
  }
  std::vector<std::string> started;
  std::string lastRound;
};

// Enters the game the way the app does, through catalogue item, download and first scene, against
// a content host of the test's own. Tests of the host object's sounds and stores skip that path
// and build the object with Host(). Two handlers record what happened on the way: gamesLoaded
// counts the game-loaded events, and sceneNames lists the scenes in load order, so its back() is
// the scene now showing.
class Entry : public LaneTest {
 protected:
  void SetUp() override {
    LaneTest::SetUp();
    CopyAtlases();
    engine::Application::setScreenSize(720, 1280);
    // The directory has to exist before the copy. Both calls throw on an error, so a missing
    // catalogue stops the set-up here and not later as a failed download.
    std::filesystem::create_directories(folders.resources / "Quenbrook/content");
    std::filesystem::copy(engine::shippedResources() / "Quenbrook/content/catalogue.json",
                          folders.resources / "Quenbrook/content/catalogue.json");
    // The content host's address and certificate are in place before the facade is made and before
    // a test downloads, so the bundle is asked of the test's own host over TLS.
    quenbrook::QBConstants::Configure({.CA_CERT_PEM = content.CaPem(), .CONTENT_HOST = content.host.url()});
    vintor::ConfigureHttp({.caCertPem = content.CaPem()});
    quenbrook::AssetContent::Configure({});
    facade.emplace(quenbrook::ShellFacadeParts());
    // Both handlers capture this fixture, so their ids are kept and TearDown can take them off
    // again; left on, they would write into a destroyed object during the next test.
    loaded = quenbrook::core::QBEventManager::Instance().OnGameLoaded.add([this](auto) { ++gamesLoaded; });
    scenes = engine::SceneManager::sceneLoaded().add(
        [this](engine::Scene scene, engine::LoadSceneMode) { sceneNames.push_back(scene.name()); });
    RegisterLaneScenes();
    KeepAppShellLayer();
  }
  // The handlers go first, so nothing the rest of the tear-down sets off is counted. The host
  // object and the facade follow while the settings they were made under still hold, and only then
  // are those settings emptied.
  void TearDown() override {
    engine::SceneManager::sceneLoaded().remove(scenes);
    quenbrook::core::QBEventManager::Instance().OnGameLoaded.remove(loaded);
    // The host is kept across scene loads, so it has to be destroyed by hand or the next test
    // would start with it. Instance() is null when the test already dropped it, as the home button
    // does.
    if (auto host = MyGameManager::Instance()) engine::destroyImmediate(host->gameObject());
    facade.reset();
    quenbrook::AssetDLCManager::UnloadGameOperations();
    quenbrook::AssetContent::Configure({});
    quenbrook::QBConstants::Configure({});
    vintor::ConfigureHttp({});
    // Time scale is global to the engine, and the splash test slows it, so it is put back even if
    // that test stops halfway.
    engine::Time::setTimeScale(1);
    engine::Application::setTargetFrameRate(60);  // the match keeps 45
    LaneTest::TearDown();
  }
  int Count(const char* name) {
    int n = 0;
    // Each match adds one and the visitor returns false whether or not the name fits, so a
    // duplicate shows as 2 and not merely as found.
    engine::GameObject::visitLoaded(true, [&](const engine::GameObject& object) {
      n += object.name() == name;
      return false;
    });
    return n;
  }
  // Steps at 60 frames a second, rounding a part of a frame up: 0.02 seconds takes two steps.
  // Frames(1.0 / 60) is exactly one, which the loops that wait for a scene rely on to check after
  // each frame.
  void Frames(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) engine.step(1.0 / 60);
  }

  // From the catalogue item, through the content host, to the game's first scene.
  void EnterFromTheItem() {
    LoadItem();
    bool downloaded = false, loaded = false;
    quenbrook::GameLoader::Download(quenbrook::GameLoader::LoadedItem(), nullptr,
                                    [&](bool ok, quenbrook::GameLoadStatus) { downloaded = ok; });
    ASSERT_TRUE(Pump([&] { return downloaded; })) << "the game's bundle comes from the content host";
    quenbrook::GameLoader::LoadGameScene(kFirstSceneName, [&](bool ok) { loaded = ok; });
    // Pump runs frames of no time, so waiting on the host does not use up the splash's timer; the
    // seconds a test passes to Frames afterwards count from the first scene's start.
    ASSERT_TRUE(Pump([&] { return loaded; }));
  }

  // The server already holds the player's record, past both tutorials, as for a player who
  // played before on another device.
  void PastTheTutorialsOnTheServer() {
    api::GameRegistrationRequest request;
    request.set_gameid(PlayerProfile::app_code);
    request.set_playerid(me);
    // The "tt" stat counts finished tutorial steps: a fresh record holds 0 and the first
    // tutorial's win makes it 1, so 2 is past both.
    for (const auto& [key, value] : {std::pair{"tt", 2}, std::pair{"xp", 10}})
      (*request.mutable_playerforgame()->mutable_stats())[key].set_intvalue(value);
    request.mutable_playerforgame()->mutable_inventory()->add_unlocked(HC_AreanaManager::kDefaultAreanaId);
    api::GameRegistrationReply reply;
    // Goes straight to the service and not through the game's client, so the record is there
    // before the game makes its first call.
    ASSERT_EQ(api.player->RegisterForGame({.token = "", .playerId = me, .deviceId = ""}, request, reply).code, api::SUCCESS);
  }

  quenbrook::testing::StandInContent content;
  Tracker tracker;
  // Optional because it can't be made with the fixture: SetUp has to configure the hosts first,
  // and TearDown drops it before those settings are cleared.
  std::optional<quenbrook::ShellFacade> facade;
  engine::ui::testing::Driver ui{engine};
  uint64_t loaded = 0, scenes = 0;
  int gamesLoaded = 0;
  std::vector<std::string> sceneNames;
};

TEST_F(Entry, TwoScenesWithAnInitializerGiveOneHostAndOneConnectorAndTheSplashMovesOnOnceAtATap) {
  EnterFromTheItem();
  Frames(0.1);
  EXPECT_EQ(Count("HC_GameManager"), 1);
  EXPECT_EQ(Count("SFS_Connector"), 1);
  EXPECT_EQ(gamesLoaded, 1);
  // Comparing the whole list also proves that tracking was started once; a second start would add
  // an entry.
  EXPECT_EQ(tracker.started, std::vector<std::string>{"Hornclash/hcz"});
  EXPECT_EQ(tracker.lastRound, "null");
  const int64_t installed = Store()->GetLong("InstalledDateKey");
  EXPECT_GT(installed, 0);
  EXPECT_EQ(engine::Application::sleepTimeout(), engine::SleepTimeout::NeverSleep);

  // The game's name reads whole, on one line.
  ASSERT_TRUE(engine::GameObject::find("Title"));
  EXPECT_EQ(ui.text(engine::GameObject::find("Title")), "Hornclash");

  // Half speed is set only so that the check after the load can tell that moving on puts the scale
  // back to 1.
  engine::Time::setTimeScale(0.5f);
  Frames(1);
  ASSERT_TRUE(engine::GameObject::find("Bg"));
  ui.click(engine::GameObject::find("Bg"));
  // The tap came after 1.1 seconds, before the splash would have moved on by itself. These 2.5
  // seconds outlast its timer, so one still running would load the menu again and the count below
  // would be 2.
  Frames(2.5);
  EXPECT_EQ(std::count(sceneNames.begin(), sceneNames.end(), kMainMenuSceneName), 1) << "the timer was cancelled";
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(Count("HC_GameManager"), 1) << "kept across the load, and the menu's initializer made none";
  EXPECT_EQ(Count("SFS_Connector"), 1);
  EXPECT_EQ(gamesLoaded, 1);
  EXPECT_EQ(Store()->GetLong("InstalledDateKey"), installed) << "written once";
}

TEST_F(Entry, HomeDropsTheHostObjectItsCachesAndTheReportingAndLeavesForTheMainScene) {
  // The two app scenes the way home leads through, each reduced to a single object of its own
  // name.
  for (const char* scene : {"QBInterim", "QBMain"})
    engine::SceneManager::registerScene(scene, [scene] { engine::GameObject::create(scene); });
  // Must come before entering: a player without this record is taken from the menu into the first
  // tutorial, and the home button would not be there to click.
  PastTheTutorialsOnTheServer();
  EnterFromTheItem();
  Frames(2.2);
  ASSERT_EQ(sceneNames.back(), kMainMenuSceneName);
  auto arena = HC_AreanaManager::DefaultAreana();
  // Called for its effect: the answer is cached in _IsUnlocked as 1. Leaving the game must put it
  // back to -1, the value of an arena not yet asked about.
  arena->isUnLocked();
  ASSERT_EQ(arena->_IsUnlocked, 1);
  ASSERT_TRUE(HC_MatchEndAPI::Exists()) << "the menu asked for the record";
  // The condition never holds, so this runs for the full 200 milliseconds of real time and lets
  // calls still under way be answered before the click.
  Pump([] { return false; }, std::chrono::milliseconds(200));
  ASSERT_TRUE(MyGameManager::Instance()) << "the host is up";
  errors.clear();
  ui.click(engine::GameObject::find(HC_MainMenuScript::kHomeButtonName));
  // The message is built only when the check fails, so front() is not reached on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(Count("HC_GameManager"), 0);
  EXPECT_EQ(arena->_IsUnlocked, -1);
  EXPECT_FALSE(HC_MatchEndAPI::Exists());
  EXPECT_FALSE(quenbrook::QBGameMatchManager::Instance().PlayerGame()) << "the reporting started over";
  // At most 600 frames, ten seconds of virtual time, and it stops at the first frame that shows
  // the scene. The check after it reports a scene that never came.
  for (int frame = 0; frame < 600 && sceneNames.back() != "QBMain"; ++frame) Frames(1.0 / 60);
  EXPECT_EQ(sceneNames.back(), "QBMain") << "through the interim scene";
}

TEST_F(Entry, AFreshDeviceRegistersItsSeedGoesStraightIntoTheFirstTutorialAndItsWinCountsTheStep) {
  UseShippedArenaRules();
  EnterFromTheItem();
  Frames(2.2);
  ASSERT_EQ(std::count(sceneNames.begin(), sceneNames.end(), kMainMenuSceneName), 1);
  // Waits for both ends: the server holding the new record and the game holding its own copy,
  // which the tutorial checks read.
  ASSERT_TRUE(Pump([&] { return api.player->RecordOf(me, "hcz").has_value() && HC_MatchEndAPI::Instance().PlayerGame(); }));
  EXPECT_EQ(api.player->RecordOf(me, "hcz")->stats().at("tt").intvalue(), 0);
  EXPECT_TRUE(PlayerProfile::isTutorailMode());
  for (int frame = 0; frame < 600 && sceneNames.back() != kInGameSceneName; ++frame) Frames(1.0 / 60);
  ASSERT_EQ(sceneNames.back(), kInGameSceneName) << "the new player lands in the first tutorial untouched";
  ASSERT_TRUE(Pump([&] { return api.matches->MatchesOf(me).size() == 1; })) << "the menu started it";

  // The match's end, reported as the match reports it.
  bool ended = false;
  // The callback's flag is whether the record was fetched, so a failed fetch leaves ended false
  // and the wait below runs out.
  HC_MatchEndAPI::Instance().SendMatchEndResults(false, false, false, [&](bool fetched) { ended = fetched; });
  ASSERT_TRUE(Pump([&] { return ended && HC_MatchEndAPI::Instance().GetCompletedTutorialIndex() == 1; }))
      << "the record is fetched again after the end";
  const auto matches = api.matches->MatchesOf(me);
  ASSERT_EQ(matches.size(), 1u);
  const auto ends = api.matches->EndsOf(matches[0]);
  ASSERT_EQ(ends.size(), 1u);
  const auto& stats = ends[0].roundstats(0).stats();
  EXPECT_EQ(stats.at("arena").stringvalue(), "AR-001");
  // The key is made from the arena's id and ":w", so one win in AR-001 is reported as "AR-001:w"
  // with 1, beside the plain "win".
  EXPECT_EQ(stats.at("AR-001:w").intvalue(), 1);
  EXPECT_EQ(stats.at("win").intvalue(), 1);
  EXPECT_EQ(stats.at("mode").intvalue(), 0);
  EXPECT_TRUE(stats.at("tutorial").boolvalue());
  // Read from the server and not from the game's copy: the step went from 0 to 1 in the stored
  // record.
  EXPECT_EQ(api.player->RecordOf(me, "hcz")->stats().at("tt").intvalue(), 1);
}

TEST_F(Entry, ThePracticeScreensTwoPlayersButtonStartsAMatchOnOnePhoneAndLoadsTheMatchScene) {
  PastTheTutorialsOnTheServer();
  EnterFromTheItem();
  Frames(2.2);
  ASSERT_EQ(sceneNames.back(), kMainMenuSceneName);
  // The menu has registered the player's record, as a player sees the menu once it is ready.
  ASSERT_TRUE(Pump([&] { return api.player->RecordOf(me, "hcz").has_value() && HC_MatchEndAPI::Instance().PlayerGame(); }));
  // Set once the menu is up, so only the button's own handling can be what clears it again.
  PlayerProfile::isAIMode = true;  // left by an earlier match against the computer
  Frames(0.1);
  ui.click(engine::GameObject::find(HC_MainMenuScript::kPracticeButtonName));
  Frames(0.1);
  ui.click(engine::GameObject::find("VsPlayer"));
  for (int frame = 0; frame < 600 && sceneNames.back() != kInGameSceneName; ++frame) Frames(1.0 / 60);
  ASSERT_EQ(sceneNames.back(), kInGameSceneName);
  EXPECT_FALSE(PlayerProfile::isLiveMode);
  EXPECT_FALSE(PlayerProfile::isAIMode);
  EXPECT_EQ(PlayerProfile::HC_GameMode, quenbrook::GameMode::Local);
  EXPECT_TRUE(HC_InGameManager::Instance()) << "the match's manager is up";
  ASSERT_TRUE(Pump([&] { return api.matches->MatchesOf(me).size() == 1; })) << "one start on the backend";
  EXPECT_EQ(Count("HC_GameManager"), 1) << "the host came along";
}

// A host object with an effect bank of `sources`, as the template makes it.
engine::Handle<MyGameManager> Host(int sources) {
  RegisterHostTemplates(sources);
  auto copy = engine::instantiate(*engine::loadTemplate(kGameManagerTemplate));
  return copy->getComponent<MyGameManager>();
}

TEST_F(Entry, EffectsUseAllButTheLastSourceOfTheBankAndDropWhenTheyAreBusy) {
  auto host = Host(3);
  ASSERT_EQ(host->m_AudioSource.size(), 3u);
  // Sources 0 and 1 take the first two sounds. The third finds both busy, and source 2 is the last
  // of the bank, which effects leave alone.
  for (int i = 0; i < 3; ++i) host->PlaySoundFX(host->Crown_Collect, false);
  EXPECT_TRUE(host->m_AudioSource[0]->isPlaying());
  EXPECT_TRUE(host->m_AudioSource[1]->isPlaying());
  EXPECT_FALSE(host->m_AudioSource[2]->isPlaying()) << "the third sound was dropped";
  EXPECT_FLOAT_EQ(host->m_AudioSource[0]->volume(), 0.4f);
  Frames(0.35);  // the clip's length
  host->PlaySoundFX(host->Rage, true);
  EXPECT_EQ(host->m_AudioSource[0]->clip(), host->Rage) << "the first idle source";
  EXPECT_TRUE(host->m_AudioSource[0]->loop());
  host->StopAllSoundFX();
  // Stopping also takes the volume to 0, so a later effect has to set it again and not rely on
  // what the source had.
  for (const auto& source : host->m_AudioSource) {
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->volume(), 0);
  }
  PlayerProfile::SoundFX(false);
  host->PlaySoundFX(host->Rage, false);
  EXPECT_FALSE(host->m_AudioSource[0]->isPlaying());
  engine::destroyImmediate(host->gameObject());
}

TEST_F(Entry, ABankOfOneNeverPlaysYetStopAllStillSilencesIt) {
  auto host = Host(1);
  // Played on the source directly, since PlaySoundFX has no source to use in a bank of one (1 - 1
  // = 0), and the stop needs something to silence.
  host->m_AudioSource[0]->setClip(host->LossSound);
  host->m_AudioSource[0]->play();
  host->PlaySoundFX(host->Crown_Collect, false);
  // The clip is still the one set by hand, which shows that the effect did not touch the source at
  // all.
  EXPECT_EQ(host->m_AudioSource[0]->clip(), host->LossSound);
  host->StopAllSoundFX();
  EXPECT_FALSE(host->m_AudioSource[0]->isPlaying());
  engine::destroyImmediate(host->gameObject());
}

TEST_F(Entry, TheBuzzerStopOnlyMutesAndTheMenuMusicStartsOnce) {
  auto host = Host(2);
  host->PlayTimerBuzzer();
  host->StopeTimerBuzzer();
  EXPECT_TRUE(host->m_AudioSource_Timer_buzzer->isPlaying());
  EXPECT_EQ(host->m_AudioSource_Timer_buzzer->volume(), 0);
  // The source is still playing from the first call, so playing again has to bring the volume back
  // for the buzzer to be heard.
  host->PlayTimerBuzzer();
  EXPECT_FLOAT_EQ(host->m_AudioSource_Timer_buzzer->volume(), 0.4f);

  // Emptied so that only the four calls below count. The first start plays, the second is ignored
  // while the music runs, and the start after the stop plays again, which makes 2.
  engine::AudioSource::clearPlayLog();
  host->StartMenuMusic();
  host->StartMenuMusic();
  host->StopMenuMusic();
  host->StartMenuMusic();
  int music = 0;
  for (const auto& played : engine::AudioSource::playLog()) music += played.clip == host->MenuSound->name();
  EXPECT_EQ(music, 2);
  PlayerProfile::Music(false);
  host->StopMenuMusic();
  host->StartMenuMusic();
  EXPECT_FALSE(host->m_bIsMenuMusicPlaying);
  engine::destroyImmediate(host->gameObject());
}

TEST_F(Entry, LosingTheFocusKeepsTheRoundsResultAndQuittingSavesTheStoresWithTheirHash) {
  auto host = Host(2);
  PlayerProfile::round_result = "win";
  PlayerProfile::rounds_in_session = 3;
  // Losing the focus ends the session: the "win" moves to the stored last result and the count of
  // 3 goes to 0. Gaining it again restores neither.
  engine.setApplicationFocus(false);
  EXPECT_EQ(PlayerProfile::last_round_result(), "win");
  EXPECT_EQ(PlayerProfile::rounds_in_session, 0) << "a new session counts afresh";
  engine.setApplicationFocus(true);
  EXPECT_EQ(PlayerProfile::rounds_in_session, 0);

  engine::Application::quit();
  // The quit takes effect in a following frame, so a few steps are allowed before the check.
  for (int i = 0; i < 3 && !engine.hasQuit(); ++i) engine.step(1.0 / 60);
  ASSERT_TRUE(engine.hasQuit());
  EXPECT_TRUE(Store()->ValidateStorage()) << "the game's store";
  EXPECT_TRUE(vintor::LocalStorage::Instance()->ValidateStorage()) << "the app's store";
  engine::destroyImmediate(host->gameObject());
}

}  // namespace
}  // namespace jollivo::lane::testing
