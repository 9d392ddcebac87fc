// The quiz's sound players: the game manager's effects at half volume while the quiz's own
// switch is on, and the scene's player of named sounds under the app-wide switches.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SourceTree.h"
#include "framework/tests/AppFolders.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/AudioManager.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/round/InGameScreen.h"
#include "games/quiz/screens/KR_GameManager.h"

namespace jollivo::bekora {
namespace {

// Checks two sound players by what they start, reading the engine's static play log and the
// volumes and states of their sources. The first fixture gives KR_GameManager three sources and
// two clips; the second builds an AudioManager from a sound document it writes itself, with
// separate sources for music, loops and effects. Both clear the log on the way in and out, since
// it is shared by the tests of a process. The switches are static state in PlayerProfile too, and
// the two players obey different ones, so a test has to set the one its player reads.
class SoundsTest : public ::testing::Test {
 protected:
  SoundsTest() {
    engine::Handle<engine::GameObject> object = engine::GameObject::create("Sounds");
    sounds = object->addComponent<KR_GameManager>();
    // Effects leave the last source alone, so three sources give two that can be used, enough to
    // test both a second effect and a refused third.
    for (int i = 0; i < 3; ++i) sounds->m_AudioSource.push_back(object->addComponent<engine::AudioSource>());
    sounds->ac_Falling = std::make_shared<engine::AudioClip>("falling", 5.0);
    sounds->ac_Cactus = std::make_shared<engine::AudioClip>("cactus", 5.0);
    engine::AudioSource::clearPlayLog();
  }
  ~SoundsTest() override { engine::AudioSource::clearPlayLog(); }

  // Declared before the engine, so the folders are in place when it is built and outlast it.
  vintor::testing::AppFolders folders;
  engine::Engine engine{engine::Engine::Mode::Test};
  engine::Handle<KR_GameManager> sounds;
};

// The first effect takes source 0 and the second source 1. The third finds both busy and is
// dropped: it neither cuts off a playing effect nor falls back on source 2.
TEST_F(SoundsTest, EffectsTakeTheFirstIdleOfAllButTheLastSourceAtHalfVolumeAndNoneWhenThosePlay) {
  EXPECT_EQ(KR_GameManager::Instance(), sounds);
  sounds->PlaySoundFX(sounds->ac_Falling, false);
  sounds->PlaySoundFX(sounds->ac_Cactus, true);
  sounds->PlaySoundFX(sounds->ac_Falling, false);  // the two usable sources busy
  const auto& played = engine::AudioSource::playLog();
  // Asserted, not expected, because the lines below index both entries.
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[0].clip, "falling");
  EXPECT_FLOAT_EQ(played[0].volume, 0.5f);
  EXPECT_FALSE(played[0].loop);
  EXPECT_EQ(played[1].clip, "cactus");
  EXPECT_TRUE(played[1].loop);
  EXPECT_EQ(sounds->m_AudioSource[1]->clip(), sounds->ac_Cactus);
  EXPECT_FALSE(sounds->m_AudioSource[2]->clip()) << "the last source stays silent";
}

TEST_F(SoundsTest, NothingPlaysAndNoVolumeChangesWhileTheQuizsEffectsAreOff) {
  // 0.2 differs from the 0.5 an effect sets, so a volume written before the switch is checked
  // would show.
  for (const auto& source : sounds->m_AudioSource) source->setVolume(0.2f);
  // KR_GameManager's effects follow SetSoundFX; the scene player further down is tested with
  // SetIsSoundFXOn.
  PlayerProfile::SetSoundFX(false);
  sounds->PlaySoundFX(sounds->ac_Falling, false);
  EXPECT_TRUE(engine::AudioSource::playLog().empty());
  for (const auto& source : sounds->m_AudioSource) EXPECT_FLOAT_EQ(source->volume(), 0.2f);
}

TEST_F(SoundsTest, TheLoopMusicStartsOnceUntilStoppedAndNotWhileMusicIsOff) {
  sounds->GameLoopSound = std::make_shared<engine::AudioClip>("loop", 30.0);
  sounds->StartMenuMusic();
  // The second start is ignored while the music is marked as playing, so screens may each ask for
  // it without layering the loop.
  sounds->StartMenuMusic();
  ASSERT_EQ(engine::AudioSource::playLog().size(), 1u);
  EXPECT_EQ(engine::AudioSource::playLog()[0].clip, "loop");
  EXPECT_FLOAT_EQ(engine::AudioSource::playLog()[0].volume, 0.5f);
  // Needed before music is switched off: with the playing mark still set, the last start would be
  // refused for that reason and the switch would go untested.
  sounds->StopMenuMusic();
  EXPECT_FALSE(sounds->m_bIsMenuMusicPlaying);
  PlayerProfile::SetMusic(false);
  sounds->StartMenuMusic();
  EXPECT_EQ(engine::AudioSource::playLog().size(), 1u);
}

TEST_F(SoundsTest, LosingFocusKeepsTheRoundsResult) {
  PlayerProfile::round_result = "won";
  // The test calls nothing on the manager: the loss of focus alone has to carry the result over to
  // last_round_result.
  engine.setApplicationFocus(false);
  EXPECT_EQ(PlayerProfile::last_round_result(), "won");
  // The result is static and would otherwise reach later tests. The value is the word "null" as
  // text, not an empty string.
  PlayerProfile::round_result = "null";
}

TEST_F(SoundsTest, TheSceneMakesOneSoundManagerFromItsTemplateHoweverOftenItLoads) {
  engine::Handle<engine::GameObject> prototype = engine::GameObject::create("SoundTemplate");
  prototype->addComponent<KR_GameManager>();
  prototype->setActive(false);
  // Removed at once, not at the end of a frame, because no frame runs before the loads below and a
  // manager still present would be found by them.
  engine::destroyImmediate(sounds->gameObject());  // the fixture's own is not the scene's
  for (int load = 0; load < 2; ++load) {
    engine::Handle<engine::GameObject> scene = engine::GameObject::create("Initializer");
    // Kept inactive while the template is assigned, so the initializer already has it when the
    // object is switched on.
    scene->setActive(false);
    scene->addComponent<KR_GameInitializer>()->m_GameManager = prototype;
    scene->setActive(true);
  }
  int made = 0;
  engine::GameObject::visitLoaded(true, [&](const engine::GameObject& object) {
    // The template carries the component as well, but under its own name, so asking for both name
    // and component counts just what the initializer made.
    made += object.name() == "KR_GameManager" && object.getComponent<KR_GameManager>();
    return false;
  });
  EXPECT_EQ(made, 1);
  EXPECT_EQ(engine::GameObject::find("KR_GameManager")->transform().localPosition(), (engine::Vector3{0, 0, 0}));
}

TEST_F(SoundsTest, TheInRoundResetLetsTheQuestionsSoundsPlayAgain) {
  // These marks are static and say that a sound has already been played or is playing; left set,
  // they would carry over to the next question.
  PlayerProfile::isFallingSoundPlayed = PlayerProfile::isAnyRollSoundPlaying = PlayerProfile::isCharObstSoundPlaying = true;
  engine::GameObject::create("InGame")->addComponent<InGameScreen>();
  ASSERT_TRUE(InGameScreen::Instance());
  InGameScreen::Instance()->ResetBoolVariable();
  EXPECT_FALSE(PlayerProfile::isFallingSoundPlayed || PlayerProfile::isAnyRollSoundPlaying ||
               PlayerProfile::isCharObstSoundPlaying);
}

// The shipped clips under the test's resources, with a document of its own naming them.
class ScenePlayerTest : public ::testing::Test {
 protected:
  // The order matters: the document and clips are written first, tables left by earlier tests are
  // cleared, and the switches are on before the player is enabled, since enabling applies the
  // music volume. The initialisation event comes after that, and the log is cleared last so the
  // tests count only their own plays.
  ScenePlayerTest() {
    std::filesystem::create_directories(folders.resources / "Bekora");
    std::filesystem::copy(engine::shippedResources() / "Bekora/Sounds", folders.resources / "Bekora/Sounds");
    // The records are chosen for their clashes: two share the name "fall", one names a file that
    // is not there, and "roll" exists in two themes with different clips. Sounds are asked for by
    // name, while the log shows the file's stem, so "roll" in "snow" is logged as "fall".
    folders.writeResource("Bekora/sounds", R"({"sounds": [
        {"id": "fall", "name": "fall", "filename": "Bekora/Sounds/fall.wav", "theme": "default", "vol": 0.7},
        {"id": "squash", "name": "fall", "filename": "Bekora/Sounds/squash.wav", "theme": "default", "vol": 0.6},
        {"id": "roll", "name": "roll", "filename": "Bekora/Sounds/roll.wav", "theme": "default", "vol": 0.8},
        {"id": "gone", "name": "gone", "filename": "Bekora/Sounds/none.wav", "theme": "default", "vol": 1},
        {"id": "snow", "name": "roll", "filename": "Bekora/Sounds/fall.wav", "theme": "snow", "vol": 1}]})");
    SoundConfigManager::Instance()->Clear();
    PlayerProfile::SetIsSoundOn(true);
    PlayerProfile::SetIsSoundFXOn(true);
    engine::Handle<engine::GameObject> object = engine::GameObject::create("Audio");
    object->setActive(false);  // as a scene is built: the sources are in place when it enables
    player = object->addComponent<AudioManager>();
    player->BGSource = object->addComponent<engine::AudioSource>();
    for (int i = 0; i < 2; ++i) {
      engine::Handle<engine::AudioSource> loop = object->addComponent<engine::AudioSource>();
      loop->setLoop(true);
      player->loopSources.push_back(loop);
      player->sfxSources.push_back(object->addComponent<engine::AudioSource>());
    }
    object->setActive(true);
    // Stands in for the app's start-up; after it the default theme can be played, while "snow"
    // still needs LoadAudioData.
    BKActionManager::GameInit::OnManagersInitComplete.raise();
    engine::AudioSource::clearPlayLog();
  }
  // The switches and the config manager's tables outlive the fixture, so they are put back for
  // whatever test follows.
  ~ScenePlayerTest() override {
    PlayerProfile::SetIsSoundOn(true);
    PlayerProfile::SetIsSoundFXOn(true);
    SoundConfigManager::Instance()->Clear();
    engine::AudioSource::clearPlayLog();
  }
  // Clip names in the order they were started, silent plays included.
  static std::vector<std::string> played() {
    std::vector<std::string> clips;
    for (const auto& entry : engine::AudioSource::playLog()) clips.push_back(entry.clip);
    return clips;
  }

  vintor::testing::AppFolders folders;
  engine::Engine engine{engine::Engine::Mode::Test};
  engine::Handle<AudioManager> player;
};

TEST_F(ScenePlayerTest, EffectsTakeFreeSourcesAtTheirVolumeOrSilentWhileOffAndTheLaterRecordOfANameWins) {
  EXPECT_EQ(AudioManager::Instance(), player);
  player->PlaySFX("fall");
  ASSERT_EQ(played().size(), 1u);
  EXPECT_EQ(played()[0], "squash") << "the later record of one name";
  EXPECT_FLOAT_EQ(player->sfxSources[0]->volume(), 0.6f);

  PlayerProfile::SetIsSoundFXOn(false);
  // Both steps are needed: the event stops what is playing now, and the stored switch decides the
  // volume of later plays.
  BKActionManager::Audio::SFXSettingChange.raise(false);
  EXPECT_FALSE(player->sfxSources[0]->isPlaying()) << "effects off stop the playing ones";
  player->PlaySFX("fall");
  EXPECT_TRUE(player->sfxSources[0]->isPlaying()) << "a free source is still taken";
  EXPECT_FLOAT_EQ(player->sfxSources[0]->volume(), 0.f);
  player->PlaySFX("fall");
  player->PlaySFX("fall");  // both busy: dropped
  // One audible play, then two silent ones on sources 0 and 1; the fourth request found no free
  // source and left no entry.
  EXPECT_EQ(played().size(), 3u);

  PlayerProfile::SetIsSoundFXOn(true);
  BKActionManager::Audio::SFXSettingChange.raise(true);
  // Switching on sets the sources to full volume, not to the record's 0.6; a record's own volume
  // is applied when a sound is started.
  for (const auto& source : player->sfxSources) EXPECT_FLOAT_EQ(source->volume(), 1.f);
  for (const auto& source : player->loopSources) EXPECT_FLOAT_EQ(source->volume(), 1.f);
}

TEST_F(ScenePlayerTest, OneLoopPerKeyUntilStoppedAndTheRoundsEndForgetsThem) {
  player->PlayLoop("roll", "obstacle");
  // A loop is known by its key, not its sound: repeating the key does nothing while its loop runs,
  // but the same sound under "other" gets a source of its own.
  player->PlayLoop("roll", "obstacle");
  EXPECT_EQ(played().size(), 1u) << "the key's loop still runs";
  EXPECT_TRUE(player->loopSources[0]->isPlaying());
  EXPECT_FALSE(player->loopSources[1]->isPlaying());

  player->PlayLoop("roll", "other");
  player->StopLoop("obstacle");
  EXPECT_FALSE(player->loopSources[0]->isPlaying());
  player->PlayLoop("roll", "obstacle");
  // Three starts: "obstacle" on source 0, "other" on source 1, then "obstacle" again on source 0,
  // which StopLoop had freed.
  EXPECT_EQ(played().size(), 3u);
  EXPECT_TRUE(player->loopSources[0]->isPlaying()) << "the first free source";
  EXPECT_FLOAT_EQ(player->loopSources[0]->volume(), 0.8f);

  // The loops outlast an event with (false, true) and stop on (true, false); the first argument is
  // 2 both times and so makes no difference here.
  BKActionManager::Game::QuestionOver.raise(2, false, true);
  EXPECT_TRUE(player->loopSources[0]->isPlaying() && player->loopSources[1]->isPlaying());
  BKActionManager::Game::QuestionOver.raise(2, true, false);
  EXPECT_FALSE(player->loopSources[0]->isPlaying() || player->loopSources[1]->isPlaying());

  player->PlayLoop("roll", "obstacle", "snow");
  EXPECT_EQ(played().size(), 3u) << "a theme's table plays only once it is loaded";
  player->LoadAudioData("snow");
  // Also shows that the event dropped the key along with the sound: "obstacle" can be started
  // again without a StopLoop.
  player->PlayLoop("roll", "obstacle", "snow");
  EXPECT_EQ(played().back(), "fall");
}

TEST_F(ScenePlayerTest, UnknownNamesAndMissingClipsPlayNothing) {
  player->PlaySFX("nothing");
  player->PlaySFX("gone");
  // Asked for twice so that a clip that failed to load once is also handled when it is looked up
  // again.
  player->PlaySFX("gone");
  // An empty list has no name to choose from, so the call has to return before picking one.
  player->PlaySFX(std::vector<std::string>{});
  player->PlayLoop(std::vector<std::string>{}, "key");
  EXPECT_TRUE(played().empty());
  EXPECT_FALSE(player->sfxSources[0]->isPlaying());
}

TEST_F(ScenePlayerTest, MusicFollowsItsSwitch) {
  EXPECT_FLOAT_EQ(player->BGSource->volume(), 0.5f) << "applied when enabled";
  PlayerProfile::SetIsSoundOn(false);
  // Turning the component off and on makes it read the stored switch again, with no event raised.
  player->setEnabled(false);
  player->setEnabled(true);
  EXPECT_FLOAT_EQ(player->BGSource->volume(), 0.f);
  // The stored switch is still off here, so the volume follows the value the event carries, not
  // the profile.
  BKActionManager::Audio::MusicSettingChange.raise(true);
  EXPECT_FLOAT_EQ(player->BGSource->volume(), 0.5f);
  BKActionManager::Audio::MusicSettingChange.raise(false);
  EXPECT_FLOAT_EQ(player->BGSource->volume(), 0.f);
  BKActionManager::Audio::MusicSettingChange.raise(true);
  EXPECT_FLOAT_EQ(player->BGSource->volume(), 0.5f);
}

}  // namespace
}  // namespace jollivo::bekora
