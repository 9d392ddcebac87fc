/*
 * Runs the settings popup: a cheat switch, preference switches, links and a character that plays
 * in bursts. Start hooks up the buttons and writes the version text once, while OnEnable sets what
 * is visible and redraws the switches from stored state at each showing. The cheat state lives in
 * PlayerProfile, so the picture follows that and keeps no copy here.
 */
#include "games/board/shell/DQ_SettingsScreenScript.h"

#include <string>

#include "engine/Application.h"
#include "games/board/menu/MenuWidgets.h"
#include "games/board/shell/GameConfig.h"
#include "games/board/shell/DQ_SkinScreenScript.h"
#include "games/board/shell/PlayerProfile.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"

namespace jollivo::dicequest {

void DQ_SettingsScreenScript::Start() {
  if (m_CheatCodeOnOffButton) m_CheatCodeOnOffButton->onClick.add([this] { CheatCodeOnOffButtonOnTap(); });
  if (m_CloseButton) m_CloseButton->onClick.add([this] { CloseButtonOnTap(); });
  if (m_PrivacyPolictButton) m_PrivacyPolictButton->onClick.add([this] { PrivacyPolictButtonOnTap(); });
  if (m_RateUsButton) m_RateUsButton->onClick.add([this] { RateUsButtonOnTap(); });
  // Starting from a std::string makes every + a string append; a bare literal plus a char pointer
  // would not compile.
  if (lbl_AppVersion)
    lbl_AppVersion->setText(std::string("v") + GameConfig::BundleVersion + "(bv#" + GameConfig::BundleVersionCode + ")(sv#" +
                            GameConfig::PSVersion + ")");
}

void DQ_SettingsScreenScript::OnEnable() {
  // Both link buttons and the version label are switched off at each showing, and the background
  // is set to height 480 with its width kept.
  if (m_PrivacyPolictButton) m_PrivacyPolictButton->gameObject().setActive(false);
  if (m_RateUsButton) m_RateUsButton->gameObject().setActive(false);
  if (sprt_Rect_Bg) sprt_Rect_Bg->setSize(sprt_Rect_Bg->width(), 480);
  if (lbl_AppVersion) lbl_AppVersion->gameObject().setActive(false);
  // Decides just whether the cheat row is seen; isCheatOn keeps its value while the row is hidden.
  if (m_CheatButtonBG) m_CheatButtonBG->setActive(isCheatButtonShow);
  PlayerProfile::ui_type = "Popup";
  PlayerProfile::ui_name = "settings";
  quenbrook::GameAnalyticsEventTracker::Instance().LogUIOpen(EventParameterMapping::APP_NAME, PlayerProfile::ui_type,
                                                             PlayerProfile::ui_name, "");
  // Redrawn here because the flag may have changed while the popup was hidden. A button without a
  // sprite is passed over.
  if (auto picture = m_CheatCodeOnOffButton ? m_CheatCodeOnOffButton->gameObject().getComponent<engine::ui::Sprite>() : nullptr)
    picture->setSpriteName(PlayerProfile::isCheatOn ? PreferenceSwitch::sOn : PreferenceSwitch::sOff);
  for (PreferenceSwitch& toggle : switches) ShowPreference(toggle, 0);
  startRoutine(IdleLoop(), "idle");
}

// Stopped with the popup: a hidden object's routines end.
engine::Routine DQ_SettingsScreenScript::IdleLoop() {
  // Dressed first: dressing sets the time scale the loop holds.
  if (m_Character && !m_Character->valid()) co_await DressFourPreviews({m_Character});
  // Each round is still for kHeld, plays for kPlayed, then is still for kHeldAgain, so from the
  // second round on the pause between plays is kHeldAgain + kHeld. The handle is tested after
  // every wait, as the character may be destroyed meanwhile.
  while (m_Character) {
    m_Character->timeScale = 0;
    co_await engine::waitSeconds(kHeld);
    if (!m_Character) break;
    m_Character->timeScale = 1;
    co_await engine::waitSeconds(kPlayed);
    if (!m_Character) break;
    m_Character->timeScale = 0;
    co_await engine::waitSeconds(kHeldAgain);
  }
}

void DQ_SettingsScreenScript::CheatCodeOnOffButtonOnTap() {
  PlayTapSound();
  // Flipped before the picture is chosen, so the sprite shows the new state.
  PlayerProfile::isCheatOn = !PlayerProfile::isCheatOn;
  if (auto picture = m_CheatCodeOnOffButton->gameObject().getComponent<engine::ui::Sprite>())
    picture->setSpriteName(PlayerProfile::isCheatOn ? PreferenceSwitch::sOn : PreferenceSwitch::sOff);
}

void DQ_SettingsScreenScript::CloseButtonOnTap() {
  PlayTapSound();
  // The bottom bar gets its play tap first, while this popup is still active; hiding the popup
  // also ends the idle loop.
  if (bottomHudScript) bottomHudScript->PlayButtonOnTap();
  gameObject().setActive(false);
}

void DQ_SettingsScreenScript::PrivacyPolictButtonOnTap() {
  PlayTapSound();
  engine::Application::openURL(GameConfig::PrivacyPolicyUrl);
}

void DQ_SettingsScreenScript::RateUsButtonOnTap() {
  PlayTapSound();
  // Unlike the rating popup's button, this stores no rating flag and leaves the popup open.
  engine::Application::openURL(GameConfig::StorePageUrl);
}

}  // namespace jollivo::dicequest
