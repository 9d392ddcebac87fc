/*
 * Builds two panels once, in Awake, and afterwards only shows, fills and hides them. The pause
 * screen adds the quit confirmation to its own object and later reaches it through the scene
 * singleton. Only the Yes button of the confirmation leaves the match; the other buttons just
 * change which panel is visible.
 */
#include "games/board/online/DQ_PauseScreenScript.h"

#include "games/board/match/LudoInGameScript.h"
#include "games/board/menu/MenuWidgets.h"
#include "games/board/online/PhotonGameManager.h"
#include "games/board/shell/AndroidBackKeyManager.h"
#include "games/board/shell/DQ_GameManager.h"
#include "games/board/shell/GameConfig.h"
#include "games/board/shell/PlayerProfile.h"
#include "games/board/shell/PreferenceSwitches.h"
#include "games/mini/common/SceneParts.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "shell/game/GameLoader.h"

namespace jollivo::dicequest {
namespace {

using engine::GameObject;
using engine::Handle;

// Over the board and its panels, under the podium.
constexpr int kDepth = 560;

}  // namespace

void QuitScreenScript::Awake() {
  RegisterInstance();
  m_Panel = MenuPanel(gameObject(), "QuitScreen", 580, 420, kDepth + 10);
  lbl_Warning = MenuLabel(*m_Panel, "Warning", "", {0, 63, 0}, 36, kDepth + 13);
  m_CoinIcon = Handle<GameObject>(&common::MakeSprite("CoinIcon", *m_Panel, "coin_icon", 48, 48, {-40, -10, 0}, kDepth + 13)->gameObject());
  // The bet hangs under the coin icon, so hiding the icon hides the bet with it.
  lbl_Bet = MenuLabel(*m_CoinIcon, "Bet", "", {70, 0, 0}, 36, kDepth + 13);
  MenuButton(*m_Panel, "Yes", "dq_button", 200, 90, {-120, -120, 0}, "Yes", kDepth + 12)->onClick.add([this] { YesButtonOnTap(); });
  auto no = MenuButton(*m_Panel, "No", "dq_button", 200, 90, {120, -120, 0}, "No", kDepth + 12);
  no->onClick.add([this] { NoButtonOnTap(); });
  CloseOnBack(*m_Panel, no);
}

// Reads the profile on each opening. Online the warning sits at y 45, making room for the coin and
// bet at -10; offline it sits at 63 with the coin hidden. The bet's text is set either way.
void QuitScreenScript::Show() {
  const bool online = PlayerProfile::isOnLineMode;
  lbl_Warning->setText(online ? "Lose your Entry Fee ?" : "Do you want to Quit this Game ?");
  lbl_Warning->gameObject().transform().setLocalPosition({0, online ? 45.0f : 63.0f, 0});
  m_CoinIcon->setActive(online);
  lbl_Bet->setText(std::to_string(PlayerProfile::iBetAmaount));
  m_Panel->setActive(true);
}

void QuitScreenScript::YesButtonOnTap() {
  PlayTapSound();
  // Stored before the room is left and the scene is replaced, so code that either of them runs
  // already finds the result.
  PlayerProfile::round_result = "abandoned";
  LeaveRoomAndGame();
  quenbrook::GameLoader::LoadScene(DQ_GameManager::kMenuScene);
}

// Goes straight back to the match, since QuitButtonOnTap hid the pause panel before showing this
// one.
void QuitScreenScript::NoButtonOnTap() {
  PlayTapSound();
  m_Panel->setActive(false);
}

void DQ_PauseScreenScript::Awake() {
  RegisterInstance();
  m_Panel = MenuPanel(gameObject(), "PauseScreen", 580, 760, kDepth);
  MenuLabel(*m_Panel, "Title", "Paused", {0, 310, 0}, 48, kDepth + 3);
  // Takes the switches vector as well, which Show later walks to refresh the rows.
  AddPreferenceRows(*m_Panel, switches, 195, 125, kDepth);
  auto resume = MenuButton(*m_Panel, "Resume", "dq_button", 220, 90, {-125, -290, 0}, "Resume", kDepth + 2);
  resume->onClick.add([this] { ResumeButtonOnTap(); });
  CloseOnBack(*m_Panel, resume);
  MenuButton(*m_Panel, "Quit", "dq_button", 220, 90, {125, -290, 0}, "Quit", kDepth + 2)->onClick.add([this] { QuitButtonOnTap(); });
  // Its Awake registers the instance that QuitButtonOnTap looks up.
  gameObject().addComponent<QuitScreenScript>();
  // The match's own way in; once the match is over the podium has the screen.
  auto pause = common::MakeTappable("Pause", gameObject(), "button_Pause", 90, 90, {-300, 460, 0}, 410);
  // The match is looked up at each tap, not when the button is made, and without a match the tap
  // does nothing.
  pause->gameObject().addComponent<engine::ui::Button>()->onClick.add([this] {
    if (auto match = LudoInGameScript::Instance(); match && !match->isGameOver) Show();
  });
}

void DQ_PauseScreenScript::Show() {
  quenbrook::GameAnalyticsEventTracker::Instance().LogUIOpen(EventParameterMapping::APP_NAME, "Popup", "pause", "");
  m_Panel->setActive(true);
  // The stored flags may have changed since the panel was last up, so each switch is drawn again
  // on opening.
  for (PreferenceSwitch& toggle : switches) ShowPreference(toggle, 0);
}

void DQ_PauseScreenScript::ResumeButtonOnTap() {
  PlayTapSound();
  m_Panel->setActive(false);
}

void DQ_PauseScreenScript::QuitButtonOnTap() {
  PlayTapSound();
  m_Panel->setActive(false);
  if (auto quit = QuitScreenScript::Instance()) quit->Show();
}

}  // namespace jollivo::dicequest
