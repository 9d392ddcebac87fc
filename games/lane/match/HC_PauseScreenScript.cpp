/*
 * Builds and drives the pause screen and the online quit confirmation. Showing either one runs its
 * OnEnable, which halts the timer buzzer and refreshes what is displayed; resuming restarts the
 * buzzer, restores game speed and hides the screen. Nothing here slows time, so whoever shows the
 * screen has to do that. The toggles keep their state in PlayerProfile and are redrawn from it.
 * Both ways of quitting end in LeaveTheMatch, which picks the destination.
 */
#include "games/lane/match/HC_PauseScreenScript.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tweener.h"
#include "games/lane/core/Entry.h"
#include "games/lane/core/HC_MatchEndAPI.h"
#include "games/lane/core/MyGameManager.h"
#include "games/lane/core/PlayerProfile.h"
#include "games/lane/core/Progression.h"
#include "games/lane/core/SceneTop.h"
#include "games/lane/match/HC_InGameManager.h"
#include "games/lane/match/HC_MatchRoom.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "shell/game/GameLoader.h"

namespace jollivo::lane {

using engine::GameObject;
using engine::Handle;
using Hornclash::PlayerProfile;

namespace {

// True only for tutorial index 0; from index 1 on, a tutorial match is left like an ordinary one.
bool InFirstTutorialMatch() { return PlayerProfile::isTutorailMode() && PlayerProfile::iTutorailIndex() == 0; }

// Shared by both screens. Resuming from the online confirmation goes straight back to the match,
// since the pause screen was already hidden when the confirmation opened.
void Resume(GameObject& screen, bool withSound) {
  auto host = MyGameManager::Instance();
  if (host) host->UnPauseTimerBuzzer();
  if (withSound) MyGameManager::PlayButtonTap();
  engine::Time::setTimeScale(1);
  screen.setActive(false);
}

// Off the match: to the main menu, or in the first tutorial match back to the app shell.
void LeaveTheMatch(bool leaveRoom) {
  // The room is reached through the match manager, so this runs before the scene load or unload
  // that ends the match.
  const auto leave = [leaveRoom] {
    if (!leaveRoom) return;
    if (auto manager = HC_InGameManager::Instance(); manager && manager->room) manager->room->LeaveRoom();
  };
  if (!InFirstTutorialMatch()) {
    leave();
    quenbrook::GameLoader::LoadScene(kMainMenuSceneName);
    return;
  }
  if (auto host = MyGameManager::Instance()) {
    host->StopMenuMusic();
    // Gone at the end of this frame, before the unload's scenes come.
    engine::destroy(host->gameObject());
  }
  leave();
  quenbrook::GameLoader::UnloadGame(nullptr);
}

}  // namespace

void HC_PvP_PauseScreenScript::OnEnable() {
  if (auto host = MyGameManager::Instance()) host->PauseTimerBuzzer();
  // The menu button gives way to the home button only in a first tutorial match that did not come
  // from a game invite. Exactly one of the two is shown, which matters because they occupy the
  // same spot.
  const bool menu = !InFirstTutorialMatch() || MyGameManager::IsLoadedFromGameInvite();
  if (m_MainMenuButton) m_MainMenuButton->gameObject().setActive(menu);
  if (m_HomeButton) m_HomeButton->gameObject().setActive(!menu);
  quenbrook::GameAnalyticsEventTracker::Instance().LogUIOpen(Hornclash::EventParameterMapping::APP_NAME, "screen",
                                                             "scr_in_game_settings", "");
  const auto arena = PlayerProfile::CurrentAreana();
  // An arena that costs 30 trophies reads "Penalty -30"; with no current arena the text is
  // "Penalty -0".
  if (lbl_Penalty) lbl_Penalty->setText("Penalty -" + std::to_string(arena ? arena->TrophyLose() : 0));
}

void HC_PvP_PauseScreenScript::ResumeButtonOnTap(bool withSound) { Resume(gameObject(), withSound); }

void HC_PvP_PauseScreenScript::QuitButtonOnTap() {
  // Sent before the room is left and the scene changes, so the report is already on its way when
  // the match comes down.
  HC_MatchEndAPI::Instance().SendMatchEndResults(false, false, true, [](bool) {
    // The quit is reported on the way out; nothing waits for its answer.
  });
  PlayerProfile::round_result = "abandoned";
  MyGameManager::PlayButtonTap();
  PlayerProfile::isQuitByGamePause = true;
  // The time scale is global, so a paused value would carry over into the next scene.
  engine::Time::setTimeScale(1);
  LeaveTheMatch(true);
}

void HC_PauseScreenScript::OnEnable() {
  if (auto host = MyGameManager::Instance()) host->PauseTimerBuzzer();
  // The settings may have changed since the screen was last shown, so both toggles are redrawn
  // from the profile. They jump into place, as nothing was tapped.
  ShowToggle(m_SoundFXButton, lbl_SoundFX, m_SoundFXKnob, PlayerProfile::SoundFX(), false);
  ShowToggle(m_MusicButton, lbl_Music, m_MusicKnob, PlayerProfile::Music(), false);
  if (m_MainMenuButton) m_MainMenuButton->gameObject().setActive(true);
}

// Draws one toggle from `on` alone and changes no setting. Each part may be missing, and the rest
// is still drawn. The knob's local x is 60 when on and -60 when off.
void HC_PauseScreenScript::ShowToggle(const Handle<engine::ui::Button>& button, const Handle<engine::ui::Label>& label,
                                      const Handle<GameObject>& knob, bool on, bool animated) {
  if (label) label->setText(on ? "ON" : "OFF");
  if (button)
    if (auto sprite = button->gameObject().getComponent<engine::ui::Sprite>())
      sprite->setSpriteName(on ? "Setting_Green_Bar" : "Setting_Red_Bar");
  if (!knob) return;
  const engine::Vector3 at{on ? iButtonPosXMoveBy : -iButtonPosXMoveBy, 0, 0};
  // Runs on real time: with game time stopped by the pause, a scaled tween would leave the knob
  // where it was.
  if (animated) engine::ui::PositionTween::begin(*knob, kKnobSeconds, at)->ignoreTimeScale = true;
  else knob->transform().setLocalPosition(at);
}

void HC_PauseScreenScript::ResumeButtonOnTap(bool withSound) { Resume(gameObject(), withSound); }

void HC_PauseScreenScript::SoundFXButtonOnTap() {
  MyGameManager::PlayButtonTap();
  // The call without an argument reads the setting and the one with an argument stores it; the
  // redraw below reads the stored value back.
  PlayerProfile::SoundFX(!PlayerProfile::SoundFX());
  ShowToggle(m_SoundFXButton, lbl_SoundFX, m_SoundFXKnob, PlayerProfile::SoundFX(), true);
}

void HC_PauseScreenScript::MusicButtonOnTap() {
  MyGameManager::PlayButtonTap();
  PlayerProfile::Music(!PlayerProfile::Music());
  ShowToggle(m_MusicButton, lbl_Music, m_MusicKnob, PlayerProfile::Music(), true);
  // Music may be playing right now, so the new setting is applied at once, unlike the sound-effect
  // toggle, which only stores its value.
  if (auto host = MyGameManager::Instance()) {
    if (PlayerProfile::Music()) host->StartMenuMusic();
    else host->StopMenuMusic();
  }
}

void HC_PauseScreenScript::MainMenuButtonOnTap() {
  // A live match only swaps screens here. Game speed stays as it is and the buzzer stays paused,
  // because the match goes on until the player confirms or resumes.
  if (PlayerProfile::isLiveMode) {
    gameObject().setActive(false);
    if (pvpPauseScreen) pvpPauseScreen->gameObject().setActive(true);
    return;
  }
  PlayerProfile::round_result = "abandoned";
  MyGameManager::PlayButtonTap();
  engine::Time::setTimeScale(1);
  // No room is left on this path, since live matches returned above.
  LeaveTheMatch(false);
}

namespace {

// A toggle: its bar, its ON/OFF text and its knob, with its name beside it.
Handle<engine::ui::Button> Toggle(GameObject& screen, const char* name, float y, int depth,
                                  Handle<engine::ui::Label>& label, Handle<GameObject>& knob) {
  LaneLabel(std::string(name) + "Title", screen, name, {-120, y, 0}, depth + 2, 34);
  // The green bar and the "ON" text are only starting values; OnEnable sets the real state
  // whenever the screen is shown.
  auto bar = LaneSprite(std::string(name) + "Toggle", screen, "Setting_Green_Bar", 200, 64, true, {110, y, 0}, depth + 1);
  label = LaneLabel("State", bar->gameObject(), "ON", {-20, 0, 0}, depth + 2, 26);
  // Highest of the toggle's depths, so the knob is drawn over both bar and text: a depth of 11
  // puts the bar at 12, the text at 13 and the knob at 14.
  knob = ObjectOf(LaneSprite("Knob", bar->gameObject(), "Setting_Knob", 56, 56, false, {}, depth + 3));
  // The button sits on the bar's own object, which is how ShowToggle finds the bar's sprite from
  // the button handle.
  return bar->gameObject().addComponent<engine::ui::Button>();
}

}  // namespace

Handle<HC_PauseScreenScript> BuildPauseScreens(GameObject& parent, int depth) {
  Handle<GameObject> screen = LaneObject("PauseScreen", parent);
  LaneSprite("Overlay", *screen, "HC_Overlay", 720, 1280, true, {}, depth);
  LaneSprite("Panel", *screen, "HC_Popup", 560, 620, false, {}, depth + 1)->type = engine::ui::Sprite::Type::Sliced;
  LaneLabel("Title", *screen, "Paused", {0, 240, 0}, depth + 2, 48);
  auto pause = screen->addComponent<HC_PauseScreenScript>();
  pause->m_SoundFXButton = Toggle(*screen, "Sound", 120, depth + 1, pause->lbl_SoundFX, pause->m_SoundFXKnob);
  pause->m_MusicButton = Toggle(*screen, "Music", 20, depth + 1, pause->lbl_Music, pause->m_MusicKnob);
  pause->m_ResumeButton = LaneButton("Resume", *screen, "HC_Button", "Resume", 300, 84, {0, -110, 0}, depth + 2);
  pause->m_MainMenuButton = LaneButton("MainMenu", *screen, "HC_Button", "Main menu", 300, 84, {0, -220, 0}, depth + 2);
  // Each handler captures the handle and tests it, so a tap that arrives after the screen is
  // destroyed does nothing.
  pause->m_SoundFXButton->onClick.add([pause] { if (pause) pause->SoundFXButtonOnTap(); });
  pause->m_MusicButton->onClick.add([pause] { if (pause) pause->MusicButtonOnTap(); });
  pause->m_ResumeButton->onClick.add([pause] { if (pause) pause->ResumeButtonOnTap(true); });
  pause->m_MainMenuButton->onClick.add([pause] { if (pause) pause->MainMenuButtonOnTap(); });

  Handle<GameObject> online = LaneObject("PvPPauseScreen", parent);
  LaneSprite("Overlay", *online, "HC_Overlay", 720, 1280, true, {}, depth);
  LaneSprite("Panel", *online, "HC_Popup", 560, 520, false, {}, depth + 1)->type = engine::ui::Sprite::Type::Sliced;
  LaneLabel("Title", *online, "Quit the match?", {0, 190, 0}, depth + 2, 40);
  auto pvp = online->addComponent<HC_PvP_PauseScreenScript>();
  pvp->lbl_Penalty = LaneLabel("Penalty", *online, "", {0, 100, 0}, depth + 2, 34);
  pvp->m_ResumeButton = LaneButton("Resume", *online, "HC_Button", "Resume", 300, 84, {0, -10, 0}, depth + 2);
  pvp->m_MainMenuButton = LaneButton("MainMenu", *online, "HC_Button", "Main menu", 300, 84, {0, -120, 0}, depth + 2);
  // Placed exactly over the main-menu button; OnEnable decides which of them is visible.
  pvp->m_HomeButton = LaneButton("Home", *online, "HC_Button", "Home", 300, 84, {0, -120, 0}, depth + 2);
  pvp->m_ResumeButton->onClick.add([pvp] { if (pvp) pvp->ResumeButtonOnTap(true); });
  for (const auto& quit : {pvp->m_MainMenuButton, pvp->m_HomeButton})
    quit->onClick.add([pvp] { if (pvp) pvp->QuitButtonOnTap(); });
  // The caller receives only the pause screen, so this handle is the route to the online one when
  // the main-menu button is tapped.
  pause->pvpPauseScreen = pvp;
  // Both screens start hidden so that showing them later triggers OnEnable, which fills in the
  // penalty, the toggles and the choice of buttons.
  online->setActive(false);
  screen->setActive(false);
  return pause;
}

}  // namespace jollivo::lane
