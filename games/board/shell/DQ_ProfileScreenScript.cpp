/*
 * Shows the player's profile and lets them change their name and avatar. Start wires the controls,
 * and each time the screen is enabled OnEnable logs the opening and refills the fields from the
 * profile. A submitted name is checked against sLastPlayerName, which holds the name last shown or
 * saved, and goes to SavePlayerName only when it differs. The avatar screen reports back through
 * its callback, which redraws the picture here and in the top HUD.
 */
#include "games/board/shell/DQ_ProfileScreenScript.h"

#include "base/profile/PlayerProfile.h"
#include "games/board/menu/DQ_TopHudScript.h"
#include "games/board/menu/MenuWidgets.h"
#include "games/board/shell/DQ_LevelManager.h"
#include "games/board/shell/GameConfig.h"
#include "games/board/shell/PlayerProfile.h"
#include "games/board/shell/PlayerProfileiConScript.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"

namespace jollivo::dicequest {
namespace {

void SetNumber(const engine::Handle<engine::ui::Label>& label, int value) {
  if (label) label->setText(std::to_string(value));
}

}  // namespace

// With no rounds on record the quotient has no value: 0% rather than a cast of infinity.
std::string DQ_ProfileScreenScript::WinRate(int wins, int rounds) {
  if (wins < 1 || rounds < 1) return "0%";
  // The cast drops the fraction: 2 wins in 3 rounds come to 66.67 and show as 66%.
  return std::to_string(static_cast<int>(static_cast<double>(wins) / rounds * 100)) + "%";
}

void DQ_ProfileScreenScript::Start() {
  if (m_CloseButton) m_CloseButton->onClick.add([this] { CloseButtonOnTap(); });
  if (EditNameInput) EditNameInput->onSubmit.add([this](const std::string&) { OnSubmit(); });
  if (m_AvatarButton) m_AvatarButton->onClick.add([this] { AvatarOnTap(); });
  if (avatarScreen) avatarScreen->_CallBAck = [this](bool picked) { UpdateAvatar(picked); };
}

void DQ_ProfileScreenScript::AvatarOnTap() {
  PlayTapSound();
  if (avatarScreen) avatarScreen->gameObject().setActive(true);
}

// The flag is ignored: the picture is read from the profile again whether or not one was picked.
void DQ_ProfileScreenScript::UpdateAvatar(bool) {
  if (sprt_Avatar) sprt_Avatar->setSpriteName(PlayerProfile::AvatarName());
  if (auto hud = DQ_TopHudScript::Instance()) hud->UpdateAvatar();
}

void DQ_ProfileScreenScript::OnEnable() {
  PlayerProfile::ui_type = "Popup";
  PlayerProfile::ui_name = "profile";
  quenbrook::GameAnalyticsEventTracker::Instance().LogUIOpen(EventParameterMapping::APP_NAME, PlayerProfile::ui_type,
                                                             PlayerProfile::ui_name, "");
  UpdateThisSCreen();
}

void DQ_ProfileScreenScript::UpdateThisSCreen() {
  // Set together with the input field, so that submitting an untouched field compares equal in
  // OnSubmit and saves nothing.
  sLastPlayerName = quenbrook::PlayerProfile::PlayerName().value_or("");
  if (EditNameInput) EditNameInput->setValue(sLastPlayerName);
  if (lbl_PlayerName) lbl_PlayerName->setText(sLastPlayerName);
  if (sprt_Avatar) sprt_Avatar->setSpriteName(PlayerProfile::AvatarName());
  // DisplayLevel is used because it has an answer even for an XP outside every range, where
  // GetCurrLevel gives none.
  if (lbl_LevelNumber) lbl_LevelNumber->setText("level : " + std::to_string(DQ_LevelManager::DisplayLevel().level));
  if (lbl_PlayerID) lbl_PlayerID->setText(PlayerProfile::PlayerID());
  SetNumber(lbl_TotalRoundsCount, PlayerProfile::TotalRounds());
  SetNumber(lbl_WinsCount, PlayerProfile::TotalWins());
  if (lbl_WinRate) lbl_WinRate->setText(WinRate(PlayerProfile::TotalWins(), PlayerProfile::TotalRounds()));
  SetNumber(lbl_OnlineWinsCount, PlayerProfile::TotalOnlineWins());
  SetNumber(lbl_ComputerWinsCount, PlayerProfile::TotalComputerWins());
  SetNumber(lbl_FriendsWinsCount, PlayerProfile::TotalFriendsWins());
  SetNumber(lbl_WinStreak, PlayerProfile::WinStreak());
}

std::string DQ_ProfileScreenScript::OnSubmit() {
  const std::string typed = EditNameInput ? EditNameInput->value() : "";
  // Name lengths count UTF-16 units, as every text limit does.
  const bool tooShort = engine::ui::InputField::utf16Length(typed) < kShortestName;
  // A name that is too short is replaced by the last one, which also makes the comparison below
  // end the submit without saving.
  const std::string name = tooShort ? sLastPlayerName : typed;
  if (EditNameInput) EditNameInput->setValue(name);
  if (name == sLastPlayerName) return name;
  SavePlayerName(name, [this, alive = alive_.Watch(), name](bool saved) {
    // The answer may come after this screen is destroyed, so the watch is checked before any
    // member is touched. When saving fails, the label and sLastPlayerName keep the old name, and
    // submitting the same text again retries.
    if (alive.Gone() || !saved) return;
    sLastPlayerName = name;
    if (lbl_PlayerName) lbl_PlayerName->setText(name);
  });
  // Returned without waiting for the save, so it is the name submitted, not proof that it was
  // stored.
  return name;
}

void DQ_ProfileScreenScript::CloseButtonOnTap() {
  PlayTapSound();
  // Only hides the screen; the next activation refills it through OnEnable.
  gameObject().setActive(false);
}

}  // namespace jollivo::dicequest
