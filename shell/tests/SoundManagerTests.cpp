// The platform's sounds: clip names from the sound config, three sources on one kept object,
// and the player's two switches.
#include <gtest/gtest.h>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "platform/sound/QBSoundManager.h"
#include "base/profile/PlayerProfile.h"
#include "shell/tests/ShellTest.h"

namespace quenbrook::testing {
namespace {

using core::QBSoundManager;

// Plays short wav clips through the sound manager and reads the outcome off its audio sources. The
// config and the clips are shipped first, Init then loads them, and the sources are kept by
// position: music, then the two for effects. The tests name a clip by its config key, let engine
// time pass and look at the clip, its position and the playing state. The manager is shared
// through Instance, so its object is destroyed when a test ends and built anew for the next.
class Sounds : public ShellTest {
 protected:
  Sounds() {
    // One test switches effects off in the player's profile, so the switch is set back on before
    // each test.
    PlayerProfile::SetIsSoundFXOn(true);
    // The 7 is a JSON number, yet it has to come out as the file name "7", hence the clip without
    // an extension below.
    Ship("sounds", R"({"call_ring":"ring.wav","call_join":"join.wav","call_drop":7})");
    for (auto [file, seconds] : {std::pair{"ring.wav", 2.0}, {"join.wav", 0.5}, {"7", 0.25}})
      vintor::testing::AppFolders::write(folders.resources / "Quenbrook/Sounds" / file, engine::testing::wav(seconds));
    manager = QBSoundManager::Instance();
    manager->Init(QBSoundManager::kDefaultConfigPath, QBSoundManager::kDefaultSoundFolder, std::nullopt);
    auto sources = manager->GetAudioSources();
    music = sources[0], fx1 = sources[1], fx2 = sources[2];
  }
  ~Sounds() override {
    if (manager) engine::destroy(manager->gameObject());
    // Handles read false once a frame has run after destroy, so that frame runs here, while the
    // engine member still exists.
    engine.runFrames(1);
  }

  engine::Handle<QBSoundManager> manager;
  engine::Handle<engine::AudioSource> music, fx1, fx2;
};

TEST_F(Sounds, TheConfigNamesTheClipsAndANumberIsAFileNameToo) {
  const auto& details = manager->AudioDetails();
  ASSERT_EQ(details.size(), 3u);
  EXPECT_EQ(details.at("call_drop").AudioFileName, "7");
  ASSERT_TRUE(manager->GetAudioClip("call_drop", false));
  EXPECT_DOUBLE_EQ(manager->GetAudioClip("call_drop", false)->length(), 0.25);
  EXPECT_EQ(manager->GetAudioClip("call_leave", true), nullptr);
  manager->Init(QBSoundManager::kDefaultConfigPath, QBSoundManager::kDefaultSoundFolder, std::nullopt);
  EXPECT_EQ(manager->AudioDetails().size(), 3u) << "loading again adds nothing";
}

TEST_F(Sounds, AnEffectPlaysOnTheFirstSourceAtHalfVolumeAndTheNextCutsItOff) {
  manager->PlaySoundFX("call_ring", true);
  ASSERT_TRUE(fx1->isPlaying());
  EXPECT_EQ(fx1->volume(), 0.5f);
  EXPECT_TRUE(manager->AudioDetails().at("call_ring").AudioClip) << "cached";
  // One second in, the two-second ring is still sounding, so the join clip has to replace it and
  // start from 0.
  engine.runFor(1, 1.0 / 60);
  manager->PlaySoundFX("call_join", true);
  EXPECT_EQ(fx1->clip()->name(), "join.wav");
  EXPECT_DOUBLE_EQ(fx1->time(), 0.0);
  engine.runFor(0.6, 1.0 / 60);
  EXPECT_FALSE(fx1->isPlaying()) << "the join sound is half a second long";
  EXPECT_FALSE(fx2->isPlaying());
  EXPECT_FALSE(music->isPlaying());

  // A name missing from the config still clears the effects source instead of leaving join.wav on
  // it.
  manager->PlaySoundFX("call_unknown", true);
  EXPECT_EQ(fx1->clip(), nullptr);
  EXPECT_FALSE(fx1->isPlaying());
}

TEST_F(Sounds, WithEffectsSwitchedOffNothingIsTouched) {
  PlayerProfile::SetIsSoundFXOn(false);
  manager->PlaySoundFX("call_ring", true);
  manager->PlaySoundFX("call_ring", true, true);
  EXPECT_EQ(fx1->clip(), nullptr);
  EXPECT_EQ(fx2->clip(), nullptr);
  EXPECT_TRUE(engine::AudioSource::playLog().empty());
}

TEST_F(Sounds, ADestroyedManagerIsBuiltAgainWithThreeNewSources) {
  engine::destroy(manager->gameObject());
  engine.runFrames(1);
  EXPECT_FALSE(fx1);
  // No Init is called here: the sources must already be on the new object when Instance returns.
  manager = QBSoundManager::Instance();
  auto sources = manager->GetAudioSources();
  ASSERT_EQ(sources.size(), 3u);
  for (auto& source : sources) EXPECT_TRUE(source);
  EXPECT_EQ(manager->gameObject().name(), "QBSoundManager");
}

}  // namespace
}  // namespace quenbrook::testing
