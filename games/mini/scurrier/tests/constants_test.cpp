// The game's analytics table and its own sound component.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "games/mini/scurrier/AnalyticsEventParameters.h"
#include "games/mini/scurrier/SoundManager.h"

namespace jollivo::scurrier {
namespace {

TEST(ScurrierAnalytics, TheTableAnswersItsConstantsTextsAndNumbersAndNothingElse) {
  using P = AnalyticsEventParameters;
  // The fields are static and shared by the whole test program, so they get values here that
  // cannot be mistaken for defaults, and are put back at the end for tests that run later.
  P::round_mode = "Solo";
  P::opp_total_wrong_taps = 3;
  P::last_round_result = "won";
  P::loading_delay = 9;
  EXPECT_EQ(P::GetParameterValue("any", "APP_NAME"), P::Value(std::string("ScurrierRun")));
  EXPECT_EQ(P::GetParameterValue("any", "app_code"), P::Value(std::string("jv_sr")));
  EXPECT_EQ(P::GetParameterValue("any", "event_src"), P::Value(std::string("client")));
  EXPECT_EQ(P::GetParameterValue("any", "round_mode"), P::Value(std::string("Solo")));
  EXPECT_EQ(P::GetParameterValue("any", "opp_total_wrong_taps"), P::Value(3));
  EXPECT_EQ(P::GetParameterValue("any", "ftue_step_no"), P::Value(0));
  // last_round_result and loading_delay hold values at this point, so nullopt means that the table
  // does not answer these names, not that the fields are empty. A number the table does answer but
  // that was not set here, ftue_step_no, gives 0 instead.
  for (const char* none : {"last_round_result", "round_result", "loading_delay", "no_such_name"})
    EXPECT_EQ(P::GetParameterValue("any", none), std::nullopt) << none;
  P::round_mode.clear();
  P::opp_total_wrong_taps = 0;
  P::last_round_result.clear();
  P::loading_delay = 0;
  EXPECT_EQ(&P::Instance(), &P::Instance());
  P::DestroyInstance();
}

TEST(ScurrierSounds, EachClipGoesToItsChannelAndNothingPlaysWhenAskedNotTo) {
  // Locals are destroyed in reverse order, so the engine, declared first, outlives the object and
  // the handles made from it.
  engine::Engine engine{engine::Engine::Mode::Test};
  auto object = engine::GameObject::create("Sounds");
  auto sounds = object->addComponent<SoundManager>();
  EXPECT_EQ(SoundManager::instance.get(), sounds.get());
  sounds->Clip = object->addComponent<engine::AudioSource>();
  sounds->Clip2 = object->addComponent<engine::AudioSource>();
  sounds->Bite = std::make_shared<engine::AudioClip>("bite", 1.0);
  sounds->CorrectTap = std::make_shared<engine::AudioClip>("correct", 1.0);
  sounds->WrongTap = std::make_shared<engine::AudioClip>("wrong", 1.0);

  sounds->PlayWrongTapSound(false);
  EXPECT_FALSE(sounds->Clip2->isPlaying());
  sounds->PlayWrongTapSound(true);
  EXPECT_EQ(sounds->Clip2->clip(), sounds->WrongTap);
  EXPECT_TRUE(sounds->Clip2->isPlaying());
  sounds->PlayCorrectTapSound(true);
  EXPECT_EQ(sounds->Clip->clip(), sounds->CorrectTap);
  // The bite takes over the source of the right tap and leaves the wrong tap's clip in place. In a
  // match the bite is found on the second effects channel of JVSoundManager instead.
  sounds->PlayBiteSound(true);
  EXPECT_EQ(sounds->Clip->clip(), sounds->Bite);
  EXPECT_EQ(sounds->Clip2->clip(), sounds->WrongTap);
}

}  // namespace
}  // namespace jollivo::scurrier
