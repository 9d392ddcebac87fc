// The match's pause screens, opened by taps on the pause button: offline the match stands
// still behind them and resumes; the toggles flip the stored sound settings; online the
// pause keeps the match running and its main-menu button goes through the quit screen.
#include <gtest/gtest.h>

#include "engine/ui/testing/Driver.h"
#include "games/lane/core/SceneTop.h"
#include "games/lane/match/HC_PauseScreenScript.h"
#include "games/lane/tests/match_support.h"

namespace jollivo::lane::testing {
namespace {

// The fixture drives a loaded match through its own screens. The tests set the PlayerProfile
// values first, then load the match, pass the countdown, open the pause with a tap and read back
// labels, sprites, the time scale and the profile.
class Pause : public MatchTest {
 protected:
  // Runs 0.1 of frame time after the tap, then looks the script up on the manager's pause screen
  // object. The handle may be null, so callers assert on it first. It stays good across a resume:
  // the tests call Open() again for its tap alone and go on using the first handle.
  Handle<HC_PauseScreenScript> Open() {
    ui.click(manager->m_PauseButton);
    Frames(0.1);
    return manager->m_PauseScreen->getComponent<HC_PauseScreenScript>();
  }
  static std::string SpriteOf(const Handle<engine::ui::Button>& button) {
    return button->gameObject().getComponent<engine::ui::Sprite>()->spriteName();
  }
  engine::ui::testing::Driver ui{engine};
};

TEST_F(Pause, OfflineTheMatchStandsStillUntilResumeAndTheTogglesFlipTheStoredSettings) {
  // The two settings start out opposite, so a toggle wired to the other one's label, bar or knob
  // would show up.
  PlayerProfile::SoundFX(true);
  PlayerProfile::Music(false);
  LoadMatch();
  PastCountdown();
  Handle<HC_PauseScreenScript> pause = Open();
  ASSERT_TRUE(pause);
  ASSERT_TRUE(pause->gameObject().activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_EQ(pause->lbl_SoundFX->text(), "ON");
  EXPECT_EQ(SpriteOf(pause->m_SoundFXButton), "Setting_Green_Bar");
  // The knob sits at plus the offset for on and at minus the same offset for off.
  EXPECT_EQ(pause->m_SoundFXKnob->transform().localPosition().x, HC_PauseScreenScript::iButtonPosXMoveBy);
  EXPECT_EQ(pause->lbl_Music->text(), "OFF");
  EXPECT_EQ(SpriteOf(pause->m_MusicButton), "Setting_Red_Bar");
  EXPECT_EQ(pause->m_MusicKnob->transform().localPosition().x, -HC_PauseScreenScript::iButtonPosXMoveBy);

  ui.click(ObjectOf(pause->m_SoundFXButton));
  ui.click(ObjectOf(pause->m_MusicButton));
  // These frames pass at a time scale of 0, so the knob has to arrive without the help of scaled
  // game time.
  Frames(0.3);
  EXPECT_FALSE(PlayerProfile::SoundFX());
  EXPECT_TRUE(PlayerProfile::Music());
  EXPECT_EQ(pause->lbl_SoundFX->text(), "OFF");
  EXPECT_EQ(SpriteOf(pause->m_MusicButton), "Setting_Green_Bar");
  EXPECT_FLOAT_EQ(pause->m_MusicKnob->transform().localPosition().x, HC_PauseScreenScript::iButtonPosXMoveBy)
      << "the knob moves though the match stands still";

  // The clock's text is taken while paused and compared twice: equal after 2 of frame time behind
  // the screen, different after the same span once resumed.
  const std::string clock = Text(manager->lbl_GameTimer);
  Frames(2);
  EXPECT_EQ(Text(manager->lbl_GameTimer), clock) << "paused";
  ui.click(ObjectOf(pause->m_ResumeButton));
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(pause->gameObject().activeSelf());
  Frames(2);
  EXPECT_NE(Text(manager->lbl_GameTimer), clock) << "running again";

  Open();
  ui.click(ObjectOf(pause->m_MainMenuButton));
  EXPECT_EQ(PlayerProfile::round_result, "abandoned");
  // The time scale is global state, so leaving from a paused match has to restore it, or whatever
  // comes next would stand still too.
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(Pause, OnlineTheMatchRunsOnAndTheMainMenuGoesThroughTheQuitScreenWhichNamesThePenalty) {
  PlayerProfile::isLiveMode = true;
  LoadMatch();
  PastCountdown();
  Handle<HC_PauseScreenScript> pause = Open();
  ASSERT_TRUE(pause);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  ui.click(ObjectOf(pause->m_MainMenuButton));
  Frames(0.1);
  // The quit screen hangs off the pause screen's own field, and the pause screen closes as this
  // one opens.
  Handle<HC_PvP_PauseScreenScript> quit = pause->pvpPauseScreen;
  EXPECT_FALSE(pause->gameObject().activeSelf());
  ASSERT_TRUE(quit->gameObject().activeSelf()) << "never straight off the match";
  EXPECT_EQ(quit->lbl_Penalty->text(), "Penalty -20");
  // Reaching the quit screen commits to nothing: the room is left only after the second main-menu
  // button is tapped further down.
  EXPECT_FALSE(manager->room->leftRoom);

  // Resuming from the quit screen must leave the match playable, so the whole path is walked again
  // from the pause button before the quit is confirmed.
  ui.click(ObjectOf(quit->m_ResumeButton));
  EXPECT_FALSE(quit->gameObject().activeSelf());
  Open();
  ui.click(ObjectOf(pause->m_MainMenuButton));
  ui.click(ObjectOf(quit->m_MainMenuButton));
  EXPECT_TRUE(PlayerProfile::isQuitByGamePause);
  EXPECT_EQ(PlayerProfile::round_result, "abandoned");
  EXPECT_TRUE(manager->room->leftRoom);
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

}  // namespace
}  // namespace jollivo::lane::testing
