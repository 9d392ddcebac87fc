// The quiz's sound player: effects go to the first idle source at half volume, while the
// quiz's own sound-effects setting is on.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "framework/tests/AppFolders.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/round/InGameScreen.h"
#include "games/quiz/screens/KR_GameManager.h"

namespace jollivo::bekora {
namespace {

class SoundsTest : public ::testing::Test {
 protected:
  SoundsTest() {
    engine::Handle<engine::GameObject> object = engine::GameObject::create("Sounds");
    sounds = object->addComponent<KR_GameManager>();
    for (int i = 0; i < 2; ++i) sounds->sources.push_back(object->addComponent<engine::AudioSource>());
    sounds->ac_Falling = std::make_shared<engine::AudioClip>("falling", 5.0);
    sounds->ac_Cactus = std::make_shared<engine::AudioClip>("cactus", 5.0);
    engine::AudioSource::clearPlayLog();
  }
  ~SoundsTest() override { engine::AudioSource::clearPlayLog(); }

  vintor::testing::AppFolders folders;
  engine::Engine engine{engine::Engine::Mode::Test};
  engine::Handle<KR_GameManager> sounds;
};

TEST_F(SoundsTest, EffectsTakeTheFirstIdleSourceAtHalfVolumeAndNoneWhenAllPlay) {
  EXPECT_EQ(KR_GameManager::Instance(), sounds);
  sounds->PlaySoundFX(sounds->ac_Falling, false);
  sounds->PlaySoundFX(sounds->ac_Cactus, true);
  sounds->PlaySoundFX(sounds->ac_Falling, false);  // both sources busy
  const auto& played = engine::AudioSource::playLog();
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[0].clip, "falling");
  EXPECT_FLOAT_EQ(played[0].volume, 0.5f);
  EXPECT_FALSE(played[0].loop);
  EXPECT_EQ(played[1].clip, "cactus");
  EXPECT_TRUE(played[1].loop);
  EXPECT_EQ(sounds->sources[1]->clip(), sounds->ac_Cactus);
}

TEST_F(SoundsTest, NothingPlaysWhileTheQuizsEffectsAreOff) {
  PlayerProfile::SetSoundFX(false);
  sounds->PlaySoundFX(sounds->ac_Falling, false);
  EXPECT_TRUE(engine::AudioSource::playLog().empty());
}

TEST_F(SoundsTest, TheInRoundResetLetsTheQuestionsSoundsPlayAgain) {
  PlayerProfile::isFallingSoundPlayed = PlayerProfile::isAnyRollSoundPlaying = PlayerProfile::isCharObstSoundPlaying = true;
  engine::GameObject::create("InGame")->addComponent<InGameScreen>();
  ASSERT_TRUE(InGameScreen::Instance());
  InGameScreen::Instance()->ResetBoolVariable();
  EXPECT_FALSE(PlayerProfile::isFallingSoundPlayed || PlayerProfile::isAnyRollSoundPlaying ||
               PlayerProfile::isCharObstSoundPlaying);
}

}  // namespace
}  // namespace jollivo::bekora
