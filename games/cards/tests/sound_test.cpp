// The friends-mode sound player and the settings switches, on the bluff game's scene with the
// shipped clips: an effect plays only with sound effects on and never over one playing, a
// fade-out stops its source and puts its volume back, a deck's popup plays its clip, the
// game's buttons click, and the settings screen shows the stored switches without changing
// them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/ui/Button.h"
#include "games/cards/friends/CreateGame.h"
#include "games/cards/shell/DeckManager.h"
#include "games/cards/shell/GameManager.h"
#include "games/cards/shell/UIHandler.h"
#include "games/cards/shell/GameSplitter.h"
#include "games/cards/shell/ProfileManager.h"
#include "games/cards/shell/SettingsScreen.h"
#include "games/cards/shell/SoundManager.h"
#include "games/cards/tests/CardSceneFixture.h"

namespace jollivo::cards::testing {
namespace {

using engine::Handle;
using Tullimo::SoundManager;

class Sounds : public CardScene {
 protected:
  void SetUp() override {
    CardScene::SetUp();
    // The clips are copied into the resource folder before the scene opens, so that the sound
    // player finds them there.
    for (const char* clip : {"button_click", "deck_open"}) {
      const std::string path = std::string("Tullimo/Sounds/Friends/") + clip + ".wav";
      vintor::testing::AppFolders::write(folders.resources / path, Shipped(path));
    }
    // A longer clip in place of the winner's, to play over.
    vintor::testing::AppFolders::write(folders.resources / "Tullimo/Sounds/Friends/winner.wav",
                                       Shipped("Tullimo/Sounds/GameOver_Sound.wav"));
    Open(GameSplitter::kBluffScene);
    sounds = SoundManager::Instance();
    profile = Tullimo::ProfileManager::Instance();
    ASSERT_TRUE(sounds);
    ASSERT_TRUE(profile);
    // Drops whatever played while the scene opened, so each test counts only its own sounds.
    engine::AudioSource::clearPlayLog();
  }
  // Gives each entry as the playing object's name, a space and the clip, for example "Effects
  // winner", in the order played.
  std::vector<std::string> Played() const {
    std::vector<std::string> clips;
    for (const auto& played : engine::AudioSource::playLog()) clips.push_back(played.object + " " + played.clip);
    return clips;
  }

  Handle<SoundManager> sounds;
  Handle<Tullimo::ProfileManager> profile;
};

TEST_F(Sounds, AnEffectPlaysOnlyWithSoundOnAndIsDroppedWhileAnotherPlays) {
  // Both clips must have loaded; without them an empty play log would prove nothing about the
  // switch.
  ASSERT_TRUE(sounds->button_click);
  ASSERT_TRUE(sounds->winner);
  profile->SFX(false);
  sounds->PlaySound(sounds->winner);
  EXPECT_TRUE(Played().empty()) << "sound effects off";
  profile->SFX(true);
  sounds->PlaySound(sounds->winner);
  // Comes at once after the winner's sound, while its source is still busy. The click is dropped
  // and not queued, as the log further down shows: only the later click joins it.
  sounds->PlaySound(sounds->button_click);
  EXPECT_EQ(Played(), std::vector<std::string>{"Effects winner"}) << "the click during the winner's sound is dropped";
  // Runs 0.1 s past the end of the clip, so the source is free again.
  Run(sounds->winner->length() + 0.1);
  // The static form takes a pointer to the member that holds the clip and plays it on the shared
  // instance.
  SoundManager::Play(&SoundManager::button_click);
  EXPECT_EQ(Played(), (std::vector<std::string>{"Effects winner", "Effects button_click"}));
}

TEST_F(Sounds, AHalfSecondFadeOutStopsItsSourceAndPutsItsVolumeBack) {
  sounds->SetBg(sounds->winner);
  ASSERT_TRUE(sounds->bg_source->isPlaying());
  EXPECT_TRUE(sounds->bg_source->loop());
  sounds->FadeOut(sounds->bg_source, 0.5f);
  // Halfway through the half second a volume that began at 1 should be near 0.5. The bounds of
  // 0.25 and 0.75 leave room for frame timing.
  Run(0.25);
  EXPECT_TRUE(sounds->bg_source->isPlaying());
  EXPECT_LT(sounds->bg_source->volume(), 0.75f);
  EXPECT_GT(sounds->bg_source->volume(), 0.25f);
  // Brings the total to 0.55 s, just past the end of the fade.
  Run(0.3);
  EXPECT_FALSE(sounds->bg_source->isPlaying());
  // The fade lowers the source's own volume, so without this reset the next sound on that source
  // would be silent.
  EXPECT_FLOAT_EQ(sounds->bg_source->volume(), 1);
}

TEST_F(Sounds, ADecksPopupPlaysItsClip) {
  profile->SFX(true);
  DeckManager::Instance()->OpenDeck();
  EXPECT_EQ(Played(), std::vector<std::string>{"Effects deck_open"});
}

TEST_F(Sounds, TheGamesButtonsClick) {
  profile->SFX(true);
  auto state = Tullimo::GameManager::Instance();
  DeckInfo deck;
  deck.id = 5;
  // The taps below run with deck 5 as the current deck.
  state->pCurrentDeck = deck;
  Handle<Adult_Slider> level = controller->create_game_panel->getComponent<Adult_Slider>();
  ASSERT_TRUE(level);
  level->UpdateAdultLevel();  // the screen's first setting is silent
  // Each entry pairs a name for the failure trace with the call that the button makes. Each call
  // must give exactly one click.
  const struct {
    const char* what;
    std::function<void()> tap;
  } buttons[] = {
      {"the deck popup's Play", [] { DeckManager::Instance()->sendNewGameData(); }},
      {"the content level moved", [&] { level->UpdateAdultLevel(); }},
      {"the invite shared", [] { UIHandler::ShareLink("AB12"); }},
      {"the invite sent by the messaging app", [] { UIHandler::ShareViaWhatsapp("AB12"); }},
  };
  for (const auto& button : buttons) {
    SCOPED_TRACE(button.what);
    // The click of the button before may still be playing, and an effect is dropped while another
    // plays, so the source is stopped first.
    sounds->sfx_source->stop();
    engine::AudioSource::clearPlayLog();
    button.tap();
    EXPECT_EQ(Played(), std::vector<std::string>{"Effects button_click"});
  }
}

TEST_F(Sounds, TheSettingsShowTheStoredSwitchesWithoutChangingThemAndAToggleStoresBoth) {
  // The settings panel is reached through its parent's transform and then switched on by the test
  // itself.
  engine::Transform* found = engine::GameObject::find("Tullimo/InGameMenu")->transform().find("Settings");
  ASSERT_TRUE(found);
  engine::GameObject* panel = &found->gameObject();
  Handle<SettingsScreen> settings = panel->getComponent<SettingsScreen>();
  profile->SFX(false);
  profile->Vibration(false);
  // The switches are set opposite to the stored values, so the checks can pass only if showing the
  // panel really loads both of them.
  settings->sfx->setValue(true);
  settings->vibration->setValue(true);
  panel->setActive(true);
  Run(2 * kFrame);
  EXPECT_FALSE(settings->sfx->value());
  EXPECT_FALSE(settings->vibration->value());
  EXPECT_FALSE(profile->SFX());
  // A toggle stores both switches. If setting the first one did so while the second still showed
  // its old true, the stored vibration value would be overwritten.
  EXPECT_FALSE(profile->Vibration()) << "showing the first switch kept the second's stored value";
  // The click turns vibration from off to on. Sound effects are stored along with it and must stay
  // off, as the panel showed them.
  settings->vibration->OnClick();
  EXPECT_TRUE(profile->Vibration());
  EXPECT_FALSE(profile->SFX());
}

}  // namespace
}  // namespace jollivo::cards::testing
