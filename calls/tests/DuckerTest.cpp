// The ducker over the engine's mixer, headless: the shipped mixer document, a game's source
// and an excluded one in the loaded scene, and the call manager's events.
#include <gtest/gtest.h>

#include <memory>

#include "base/tests/ChatTestRun.h"
#include "calls/CallAudioDucker.h"
#include "engine/SourceTree.h"
#include "platform/calls/QBAudioCallManager.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "platform/events/GameActionManager.h"

namespace quenbrook {
namespace {

using Actions = core::GameActionManager;

// The test decides whether a call is on, while the join and leave events are the real manager's
// own.
struct InCall : QBAudioCallManager {
  bool IsInAudioCall() override { return inCall; }
  bool inCall = false;
};

class Ducker : public ::testing::Test {
 protected:
  void SetUp() override {
    // The root must be set before the ducker is made below, because it decides whether the ducker
    // finds a mixer document.
    engine::Resources::setRoot(engine::shippedResources());
    // The mixer's state is shared by the whole process. It is reset here and again in TearDown so
    // that no level passes from one test to another.
    engine::AudioMixer::reset();
    QBAudioCallManager::SetInstance(&calls_);
    object_ = engine::GameObject::create("game");
    game_ = object_->addComponent<engine::AudioSource>();
    // The shell's own sound, a child of the game object here so one walk of the scene meets both.
    engine::Handle<engine::GameObject> own = engine::GameObject::create("sounds");
    own->transform().setParent(&object_->transform());
    own_ = own->addComponent<engine::AudioSource>();
    ducker_.emplace();
    // The sources given here are the excluded ones. `game_` is left out of the list, so it is the
    // one to be ducked.
    ducker_->Init({own_});
  }
  void TearDown() override {
    // The ducker goes first, while the manager and the audio sources it works with still exist.
    ducker_.reset();
    engine::destroyImmediate(object_);
    // `calls_` is a member and ends with the fixture, so the shared pointer to it must be cleared
    // before then.
    QBAudioCallManager::SetInstance(nullptr);
    engine::AudioMixer::reset();
    engine::Resources::setRoot({});
  }
  static float Level() { return engine::AudioMixer::volume(engine::AudioMixer::kMaster); }

  testing::ChatTestRun run_;
  InCall calls_;
  engine::Handle<engine::GameObject> object_;
  engine::Handle<engine::AudioSource> game_, own_;
  // Optional, so that a test can end the ducker and make another over different resources.
  std::optional<CallAudioDucker> ducker_;
};

TEST_F(Ducker, AGameLoadedDuringACallDucksAtOnceAndUnloadingDetachesButKeepsTheLevel) {
  ASSERT_TRUE(ducker_->HasMixer());
  // No call is on, so loading only attaches the game's source to the Master group. The level stays
  // at 0 and the excluded source keeps no group.
  Actions::DLCActions::OnGameLoaded.raise(nullptr);
  EXPECT_EQ(Level(), 0);
  EXPECT_EQ(game_->group(), "Master");
  EXPECT_EQ(own_->group(), "");

  calls_.inCall = true;
  // A source added while the call is on is enough to bring the level down to -40, with no second
  // load event.
  Actions::InGameActions::OnAudioSourceAdded.raise();
  EXPECT_EQ(Level(), -40);
  // Put into the group by hand, so that the check after unloading shows that detaching covers the
  // excluded source too.
  own_->setGroup("Master");
  Actions::DLCActions::OnGameUnLoaded.raise(nullptr);
  EXPECT_EQ(Level(), -40);
  EXPECT_EQ(game_->group(), "");
  EXPECT_EQ(own_->group(), "");
}

TEST_F(Ducker, OnlyMyOwnJoinAndLeaveMoveTheLevel) {
  PlayerProfile::SetId("me");
  calls_.OnUserJoinedCall.raise("g1", "ann", nullptr);
  EXPECT_EQ(Level(), 0);
  calls_.OnUserJoinedCall.raise("g1", "me", nullptr);
  EXPECT_EQ(Level(), -40);
  calls_.OnUserLeftCall.raise("g1", "ann", nullptr);
  EXPECT_EQ(Level(), -40);
  calls_.OnUserLeftCall.raise("g1", "me", nullptr);
  EXPECT_EQ(Level(), 0);
}

TEST_F(Ducker, ExcludedSourcesAreNeverMutedAndSpeechBelowFourTenthsBringsTheGameBack) {
  ducker_->MuteAllAudioSources(true);
  EXPECT_TRUE(game_->mute());
  EXPECT_FALSE(own_->mute());
  // The limit itself still ducks: 0.4 gives -40 and 0.39 gives 0.
  ducker_->AdjustMixerVolume(0.4f);
  EXPECT_EQ(Level(), -40);
  ducker_->AdjustMixerVolume(0.39f);
  EXPECT_EQ(Level(), 0);
}

TEST_F(Ducker, WithoutTheMixerDocumentNoLevelMoves) {
  ducker_.reset();
  // The run's own folder holds no mixer document. The old ducker is ended first and a new one
  // made, since the root matters when the ducker is made.
  engine::Resources::setRoot(run_.folder.path);
  ducker_.emplace();
  EXPECT_FALSE(ducker_->HasMixer());
  // The same request that would otherwise lower the game must leave the level at 0 here.
  ducker_->ReduceGameVolume();
  EXPECT_EQ(Level(), 0);
}

}  // namespace
}  // namespace quenbrook
