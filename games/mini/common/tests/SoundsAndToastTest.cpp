// The shell's sounds, its toast through the Java bridge, and the last round's result as the
// analytics read it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/profile/PlayerProfile.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/SourceTree.h"
#include "engine/tests/foundation_support.h"
#include "framework/Etcetera.h"
#include "framework/tests/AppFolders.h"
#include "games/mini/common/JVSoundManager.h"
#include "games/mini/common/MatchReporting.h"
#include "games/mini/common/ToastMessage.h"
#include "sdk/android/ScriptedAndroid.h"
#include "shell/game/GameLoader.h"
#include "ui/tests/game_overlays_support.h"

namespace jollivo::common {
namespace {

using quenbrook::PlayerProfile;

// Runs the shell's sound manager, its toast and its analytics answers against a test engine and a
// resources folder of the test's own. The fixture writes a three-entry sound document with files
// for two of the clips, so both loading and a missing file can be seen. Sound switches, play log,
// Android platform and loaded game are reached through static calls, so the fixture sets or clears
// them around each test. A last test leaves the fixture aside and loads the clips that really
// ship.
class SoundsAndToast : public ::testing::Test {
 protected:
  SoundsAndToast() {
    // The entry "gone" names the clip "none", for which the loop below writes no file; that gives
    // the tests a known name whose clip cannot load.
    folders.writeResource("Jollivo/Config/sounds_config", R"({"buttonClick":"click","wrongClip":"wrong","gone":"none"})");
    for (const char* clip : {"click", "wrong"})
      folders.write(folders.resources / "Jollivo/Sounds" / (std::string(clip) + ".wav"), engine::testing::wav(0.2));
    // The switches are the player's, kept for the run: every test starts with both on.
    quenbrook::PlayerProfile::SetIsSoundOn(true);
    quenbrook::PlayerProfile::SetIsSoundFXOn(true);
    engine::AudioSource::clearPlayLog();
  }
  // The body runs before the members are destroyed, so the platform and the game are let go while
  // the engine still lives.
  ~SoundsAndToast() override {
    vintor::Etcetera::UsePlatform(nullptr);
    quenbrook::GameLoader::Reset();
  }

  engine::Engine engine{engine::Engine::Mode::Test};
  vintor::testing::AppFolders folders;
};

TEST_F(SoundsAndToast, EffectsFollowTheirSwitchOnBothChannelsAndAClipIsLoadedOnce) {
  JVSoundManager& sounds = JVSoundManager::Instance();
  EXPECT_EQ(&JVSoundManager::Instance(), &sounds) << "one live instance";
  sounds.PlayAudioClip("buttonClick");
  sounds.PlayAudioClip("wrongClip", true);
  EXPECT_TRUE(sounds.EffectsChannel(false)->isPlaying());
  EXPECT_TRUE(sounds.EffectsChannel(true)->isPlaying()) << "two effects overlap on two channels";
  // Shared pointers compare by address, so a second load that made a new clip would fail here even
  // with the same sound in it.
  EXPECT_EQ(sounds.GetAudioClip("buttonClick"), sounds.GetAudioClip("buttonClick")) << "loaded on first use, then kept";
  EXPECT_EQ(sounds.GetAudioClip("gone"), nullptr) << "a missing file stays unloaded";
  // Unlike "gone", this name has no entry in the document at all; both cases must come back null.
  EXPECT_EQ(sounds.GetAudioClip("unknown"), nullptr);

  // The two plays above would otherwise still be in the log and the emptiness check below would
  // fail.
  engine::AudioSource::clearPlayLog();
  PlayerProfile::SetIsSoundFXOn(false);
  sounds.PlayAudioClip("buttonClick");
  sounds.PlayAudioClip("wrongClip", true);
  EXPECT_TRUE(engine::AudioSource::playLog().empty()) << "no effect on either channel";
  PlayerProfile::SetIsSoundFXOn(true);
}

TEST_F(SoundsAndToast, TheToastGoesThroughTheBridgeOnAndroidOnlyAsAShortToast) {
  engine::testing::LogCapture log;
  engine::Handle<ToastMessage> desktop = engine::GameObject::create("Toast")->addComponent<ToastMessage>();
  // One frame lets the component start while no Android platform is set, which is the desktop
  // case.
  engine.step(1.0 / 60);
  desktop->showToastOnUiThread("Best played with sound");
  EXPECT_FALSE(log.contains("Running on UI thread")) << "nothing on the desktop";

  auto device = std::make_shared<sdk::android::ScriptedAndroid>();
  vintor::Etcetera::UsePlatform(device);
  engine::Handle<ToastMessage> toast = engine::GameObject::create("HalteronToast")->addComponent<ToastMessage>();
  toast->showToastOnUiThread("too early");  // before its scene has started: no activity yet
  engine.step(1.0 / 60);
  toast->showToastOnUiThread("Best played with sound");
  std::vector<std::string> calls;
  for (const auto& record : device->recorded()) calls.push_back(sdk::recording::toText(record));
  std::string all;
  for (const auto& call : calls) all += call + "\n";
  // The closing 0 is Android's LENGTH_SHORT, and the text is the one sent after the frame that
  // started the component.
  EXPECT_NE(all.find(R"(makeText("android.widget.Toast", "applicationContext", "Best played with sound", 0))"),
            std::string::npos)
      << all;
  EXPECT_EQ(all.find("too early"), std::string::npos);
  EXPECT_TRUE(log.contains("HalteronToast: Running on UI thread"));
}

TEST_F(SoundsAndToast, TheLastRoundResultReadsWonForAGameNeverPlayedAndNothingElseIsAnswered) {
  quenbrook::home::testing::LoadGame("jv_probe", "p");
  // This has to be read before the tie is set below, since it checks the answer given when no
  // result has been recorded.
  EXPECT_EQ(JVAnalyticsEventManager::GetParameterValue("Other", "last_round_result").asString(), "won");
  EXPECT_TRUE(JVAnalyticsEventManager::GetParameterValue("Probe", "round_mode").isNull());
  JVAnalyticsEventManager::SetLastRoundResult(JVGameEndResult::eGameTie);
  EXPECT_EQ(JVAnalyticsEventManager::GetParameterValue("Probe", "last_round_result").asString(), "tie");
  EXPECT_EQ(JVAnalyticsEventManager::GetGamePlayModeParamValue(JVGamePlayMode::eNone), "");
}

// Uses no fixture, because the fixture's folder would supply its own document in place of the
// shipped one.
TEST(ShippedSounds, TheDocumentNamesEveryClipOfTheShellAndEachIsAPlayableClip) {
  engine::Engine engine{engine::Engine::Mode::Test};
  engine::ApplicationSettings settings;
  settings.resourcesPath = engine::shippedResources();
  engine::Application::configure(settings);
  JVSoundManager& sounds = JVSoundManager::Instance();
  for (const std::string* clip : {&sounds.mBackgroundMusic, &sounds.mWinClip, &sounds.mButtonClickClip,
                                  &sounds.mCorrectClip, &sounds.mWrongClip, &sounds.mMiniObjecticveWinClip,
                                  &sounds.mScurrierBiteClip, &sounds.mScurrierJumpClip, &sounds.mTimerCountDownClip}) {
    std::shared_ptr<engine::AudioClip> loaded = sounds.GetAudioClip(*clip);
    ASSERT_TRUE(loaded) << *clip;
    EXPECT_GT(loaded->length(), 0) << *clip;
  }
  // The loop covers nine names, so a count of nine also shows that the document holds no entry
  // beyond them.
  EXPECT_EQ(sounds.AudioDetails().size(), 9u);
  engine::Application::reset();
}

}  // namespace
}  // namespace jollivo::common
