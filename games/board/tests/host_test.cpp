// The host object: one across the board game's scenes, registered once as the running hosted
// game, and its effect sounds.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SourceTree.h"
#include "framework/tests/AppFolders.h"
#include "games/board/shell/DicequestScenes.h"
#include "games/board/shell/DQ_GameManager.h"
#include "games/board/shell/PlayerProfile.h"
#include "platform/events/QBEventManager.h"
#include "platform/facade/QBSDKManager.h"
#include "shell/FacadeParts.h"

namespace jollivo::dicequest {
namespace {

constexpr double kFrame = 1.0 / 60;

class Host : public ::testing::Test {
 protected:
  Host() {
    // The profile's values are static and outlive a test, so they are reset on the way in and on
    // the way out.
    PlayerProfile::ResetStatics();
    // Added before any scene loads, so that no registration is missed. The callback holds this
    // fixture, which is why the destructor must remove it by the id kept here.
    loaded = quenbrook::core::QBEventManager::Instance().OnGameLoaded.add(
        [this](engine::Handle<quenbrook::core::JollivoGameBehaviour>) { ++gamesLoaded; });
    // The template stays inactive and goes to the initializer, which brings up the running host;
    // that one is found under the name DQ_GameManager and not HostTemplate.
    engine::SceneManager::registerScene("DQ_Main", [] {
      auto host = engine::GameObject::create("HostTemplate");
      host->setActive(false);
      // Three sources: the last is kept for music, which leaves two for effects.
      for (int i = 0; i < 3; ++i) host->addComponent<engine::AudioSource>();
      host->addComponent<DQ_GameManager>();
      engine::GameObject::create("Initializer")->addComponent<DQ_GameInitializer>()->m_GameManager = host;
    });
  }
  ~Host() override {
    quenbrook::core::QBEventManager::Instance().OnGameLoaded.remove(loaded);
    PlayerProfile::ResetStatics();
  }

  // Order matters: members are destroyed last to first, so the engine goes while its folders and
  // facade still exist.
  vintor::testing::AppFolders folders;
  quenbrook::ShellFacade facade{quenbrook::core::QBSDKManager::Parts{}};
  engine::Engine engine{engine::Engine::Mode::Test};
  quenbrook::core::QBEventManager::OnGameLoadedDel::Id loaded{};
  int gamesLoaded = 0;
};

TEST_F(Host, OneHostLivesAcrossTheGamesScenesAndRegistersTheGameOnce) {
  engine::SceneManager::loadScene("DQ_Main");
  engine.runFrames(2, kFrame);
  auto host = DQ_GameManager::Instance();
  ASSERT_TRUE(host);
  EXPECT_EQ(host->gameObject().name(), "DQ_GameManager");
  EXPECT_EQ(gamesLoaded, 1);
  // This load builds a second template and initializer; neither a second host nor a second
  // registration may come of it.
  engine::SceneManager::loadScene("DQ_Main");
  engine.runFrames(2, kFrame);
  EXPECT_EQ(DQ_GameManager::Instance(), host) << "the kept host survives the load";
  EXPECT_EQ(gamesLoaded, 1);
  host->JoinInvitedGame("room-7", nullptr);
  EXPECT_EQ(host->QBInviteRoomName, "room-7");
}

TEST_F(Host, EffectsNeverUseTheLastSourceNorPlayWithTheSoundOff) {
  engine::SceneManager::loadScene("DQ_Main");
  engine.runFrames(2, kFrame);
  auto host = DQ_GameManager::Instance();
  ASSERT_EQ(host->m_AudioSource.size(), 3u);
  auto clip = std::make_shared<engine::AudioClip>("tap", 10.0);
  // Two sources share the effects, so the third call has to reuse one. The 10 s clip is still
  // running when the sources are checked.
  for (int i = 0; i < 3; ++i) host->PlaySoundFX(clip, false);
  EXPECT_TRUE(host->m_AudioSource[0]->isPlaying());
  EXPECT_TRUE(host->m_AudioSource[1]->isPlaying());
  EXPECT_FALSE(host->m_AudioSource[2]->isPlaying()) << "the last source stays out of the rotation";
  for (auto& source : host->m_AudioSource) source->stop();
  PlayerProfile::IsSound(false);
  host->PlaySoundFX(clip, false);
  EXPECT_FALSE(host->m_AudioSource[0]->isPlaying());
}

// The host the scenes ship: its tap on an effect source, its menu music looping on its own
// source, quietly.
TEST_F(Host, TheShippedHostTapsOnAnEffectSourceAndLoopsItsMenuMusicOnTheLast) {
  // The engine reads from the test's own folders, so the shipped sounds are copied in before the
  // host is built and looks for them.
  std::filesystem::create_directories(folders.resources / "R_Dicequest");
  std::filesystem::copy(engine::shippedResources() / "R_Dicequest" / "Sounds",
                        folders.resources / "R_Dicequest" / "Sounds", std::filesystem::copy_options::recursive);
  engine::SceneManager::registerScene("DQ_Shipped", [] { AddHostTemplate(*engine::GameObject::create("Top")); });
  engine::SceneManager::loadScene("DQ_Shipped");
  engine.runFrames(2, kFrame);
  auto host = DQ_GameManager::Instance();
  ASSERT_TRUE(host);
  ASSERT_TRUE(host->ButtonTap);
  ASSERT_TRUE(host->MenuSound);
  engine::AudioSource::clearPlayLog();
  host->PlaySoundFX(host->ButtonTap, false);
  host->StartMenuMusic();
  // The second call is deliberate: were the music started again, the log would hold three entries.
  host->StartMenuMusic();
  const auto& played = engine::AudioSource::playLog();
  ASSERT_EQ(played.size(), 2u) << "music already playing is not started again";
  EXPECT_EQ(played[0].clip, "ButtonTap");
  EXPECT_FLOAT_EQ(played[0].volume, 0.5f);
  EXPECT_EQ(played[1].clip, "MenuSound");
  EXPECT_FLOAT_EQ(played[1].volume, 0.04f);
  EXPECT_TRUE(played[1].loop);
  // Half a second past the music's length: a clip played once would have ended, so what still
  // plays is looping.
  engine.runFor(host->MenuSound->length() + 0.5, kFrame);
  EXPECT_FALSE(host->m_AudioSource[0]->isPlaying()) << "the tap is over";
  EXPECT_TRUE(host->m_AudioSource.back()->isPlaying()) << "the music goes round";
  host->StopMenuMusic();
  EXPECT_FALSE(host->m_AudioSource.back()->isPlaying());
}

TEST_F(Host, LosingFocusKeepsTheRoundsResultAndRestartsTheSessionsCount) {
  engine::SceneManager::loadScene("DQ_Main");
  engine.runFrames(2, kFrame);
  PlayerProfile::rounds_in_session = 2;
  engine.setApplicationFocus(false);
  engine.runFrames(1, kFrame);
  EXPECT_EQ(PlayerProfile::last_round_result(), "null") << "no match played yet";
  EXPECT_EQ(PlayerProfile::rounds_in_session, 0);
  // Focus has to come back first, so that the next loss is a real change.
  engine.setApplicationFocus(true);
  PlayerProfile::round_result = "won";
  engine.setApplicationFocus(false);
  engine.runFrames(1, kFrame);
  EXPECT_EQ(PlayerProfile::last_round_result(), "won");
}

TEST_F(Host, TheTauntFlagClearsAfterTheClipsLength) {
  engine::SceneManager::loadScene("DQ_Main");
  engine.runFrames(2, kFrame);
  auto host = DQ_GameManager::Instance();
  host->IsTauntPlaying = true;
  host->TauntPlayingOff(1.5f);
  // The flag is due to clear at 1.5 s and is checked at 1.4 s and 1.6 s, a margin of several
  // frames of 1/60 s on either side.
  engine.runFor(1.4, kFrame);
  EXPECT_TRUE(host->IsTauntPlaying);
  engine.runFor(0.2, kFrame);
  EXPECT_FALSE(host->IsTauntPlaying);
}

}  // namespace
}  // namespace jollivo::dicequest
