/*
 * Turns taps into a set of chosen seats and hands it to the match through PlayerProfile. A row's
 * bStats is the one record of whether its seat plays. PlayerCountOnTap sets iMin and iMax to the
 * same number, so a tap on a box swaps one seat for another and the number chosen stays put. Two
 * players go on through PairButtonOnTap, which picks its rows by the same box taps. Play reads the
 * rows in array order, and that order becomes the order of the profile's seat and name lists.
 */
#include "games/board/menu/GameModeScript.h"

#include "engine/Collider.h"
#include "games/board/menu/MenuWidgets.h"
#include "games/board/shell/DQ_GameManager.h"
#include "games/board/shell/DQ_MatchEndAPI.h"
#include "games/board/shell/GameConfig.h"
#include "games/board/shell/PlayerProfile.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "shell/game/GameLoader.h"

namespace jollivo::dicequest {

// The mark is optional, but bStats is set either way: it is what Selected counts and Play reads.
void UserSelectScript::SetCheckBox(bool bValue) {
  if (m_CheckBoxOn) m_CheckBoxOn->setActive(bValue);
  bStats = bValue;
}

void UserSelectScript::SetCheckBoxTappable(bool tappable) {
  if (!CheckBox) return;
  // Only the collider is switched, so a box that refuses taps still shows and keeps its mark.
  if (auto collider = CheckBox->gameObject().getComponent<engine::BoxCollider>()) collider->setEnabled(tappable);
}

void GameModeScript::Start() {
  for (int i = 0; i < 3; ++i)
    if (auto& button = m_PlayerCountButtons[static_cast<size_t>(i)])
      button->onClick.add([this, players = i + 2] { PlayerCountOnTap(players, true); });
  if (m_PlayButton) m_PlayButton->onClick.add([this] { PlayButtonOnTap(); });
  if (m_BackButton) m_BackButton->onClick.add([this] { BackButtonOnTap(); });
  if (m_SkinsButton) m_SkinsButton->onClick.add([this] { SkinsButtonOnTap(); });
  if (PlayerBgButton1) PlayerBgButton1->onClick.add([this] { PairButtonOnTap(1); });
  if (PlayerBgButton2) PlayerBgButton2->onClick.add([this] { PairButtonOnTap(2); });
  for (int row = 0; row < 4; ++row) {
    if (auto& edit = m_EditNameButtons[static_cast<size_t>(row)]) edit->onClick.add([this, row] { EditNameOnTap(row); });
    const auto& user = arrUserSelect[static_cast<size_t>(row)];
    if (!user) continue;
    if (user->CheckBox) user->CheckBox->onClick.add([this, row] { CheckBoxOnTap(row); });
    if (user->EditNameInput) user->EditNameInput->onSubmit.add([this](const std::string& name) { NameSubmitted(name); });
    user->SetCheckBox(false);
  }
  // Run after the rows are wired, so the screen opens with two players on the first pair. It is
  // here and not in OnEnable, so a choice survives hiding and showing the screen.
  PlayerCountOnTap(2, true);
  for (const auto& user : arrUserSelect)
    if (user && user->lbl_Name) user->lbl_Name->setText(PlayerProfile::ColourName(user->gameObject().name()));
}

void GameModeScript::OnEnable() {
  PlayerProfile::ui_type = "Popup";
  PlayerProfile::ui_name = "pass_n_play_prep";
  quenbrook::GameAnalyticsEventTracker::Instance().LogUIOpen(EventParameterMapping::APP_NAME, PlayerProfile::ui_type,
                                                             PlayerProfile::ui_name, "");
  // The picker is shared with the colour screen: each showing takes its pick back.
  if (skinScreenScript) skinScreenScript->CallBack = [this](bool) { UpdateSpineAnim(); };
  UpdateSpineAnim();
}

void GameModeScript::UpdateSpineAnim() {
  PlayerProfile::RedPlayerNameiSkinID = 1;
  PlayerProfile::GreenPlayerNameiSkinID = 2;
  PlayerProfile::BluePlayerNameiSkinID = 3;
  PlayerProfile::YellowPlayerNameiSkinID = 4;
  // A skin pick can come while the characters are still being dressed; the earlier routine is
  // stopped so that two do not work on the same figures.
  stopRoutine("characters");
  // A pack's skins are its colours, and the match dresses each seat in its colour's: so do the
  // characters here.
  startRoutine(DressFourPreviews(characters), "characters");
}

void GameModeScript::SkinsButtonOnTap() {
  PlayTapSound();
  if (skinScreenScript) skinScreenScript->gameObject().setActive(true);
}

int GameModeScript::Selected() const {
  int selected = 0;
  for (const auto& user : arrUserSelect) selected += user && user->bStats ? 1 : 0;
  return selected;
}

void GameModeScript::ClearRows() {
  for (const auto& user : arrUserSelect)
    if (user) user->SetCheckBox(false);
}

void GameModeScript::PlayerCountOnTap(int players, bool tapped) {
  if (players == 2) {
    PlayTapSound();
  } else {
    // Two-player mode turned the boxes off and the pair buttons on; three and four undo both.
    for (const auto& user : arrUserSelect)
      if (user) user->SetCheckBoxTappable(true);
    for (auto* pair : {&PlayerBgButton1, &PlayerBgButton2})
      if (*pair) (*pair)->gameObject().setActive(false);
    PlayTapSound(players == 4 || tapped);
  }
  ClearRows();
  // Must precede PairButtonOnTap below: CheckBoxOnTap returns at once while iMin is 4, so a change
  // from four players to two would otherwise ignore the pair's taps.
  iMin = iMax = players;
  for (int row = 0; row < players; ++row)
    if (const auto& user = arrUserSelect[static_cast<size_t>(row)]) user->SetCheckBox(true);
  if (players == 2) {
    for (auto* pair : {&PlayerBgButton1, &PlayerBgButton2})
      if (*pair) (*pair)->gameObject().setActive(true);
    for (const auto& user : arrUserSelect)
      if (user) user->SetCheckBoxTappable(false);
    // Clears the rows again and picks the first pair, which is the same rows 0 and 1 just marked.
    PairButtonOnTap(1);
  }
  for (int i = 0; i < 3; ++i) {
    const bool chosen = i + 2 == players;
    const size_t at = static_cast<size_t>(i);
    if (m_PlayerCountButtons[at]) {
      const float scale = chosen ? 1.0f : 0.95f;
      m_PlayerCountButtons[at]->gameObject().transform().setLocalScale({scale, scale, 1});
    }
    if (m_SelectedBgs[at]) m_SelectedBgs[at]->setActive(chosen);
    if (lbl_Players[at]) MarkLabel(*lbl_Players[at], chosen);
  }
}

void GameModeScript::PairButtonOnTap(int pair) {
  PlayTapSound();
  // With two players the cleared rows let both taps below simply add a seat: the count goes 0, 1,
  // 2 and neither swap in CheckBoxOnTap runs.
  ClearRows();
  const int first = pair == 1 ? 0 : 2;
  CheckBoxOnTap(first);
  CheckBoxOnTap(first + 1);
}

void GameModeScript::CheckBoxOnTap(int row) {
  // All four always play.
  if (iMin == 4) return;
  PlayTapSound();
  // Example with three players and rows 0, 1, 2 chosen: a tap on row 1 selects row 3 and frees row
  // 1, giving 0, 2, 3; a tap on row 3 instead frees row 0, giving 1, 2, 3. The four rows must be
  // present here, as they are used without a check.
  const int selected = Selected();
  UserSelectScript& user = *arrUserSelect[static_cast<size_t>(row)];
  if (user.bStats) {
    if (selected <= iMin) {
      // The replacement is found while the tapped row still counts as selected; cleared first,
      // that row could itself be found as the first free one.
      for (const auto& other : arrUserSelect)
        if (!other->bStats) {
          other->SetCheckBox(true);
          break;
        }
    }
    user.SetCheckBox(false);
    return;
  }
  if (selected >= iMax) {
    for (const auto& other : arrUserSelect)
      if (other->bStats) {
        other->SetCheckBox(false);
        break;
      }
  }
  // Set last, so that the search above cannot find the tapped row and clear it again.
  user.SetCheckBox(true);
}

void GameModeScript::EditNameOnTap(int row) {
  PlayTapSound();
  const auto& user = arrUserSelect[static_cast<size_t>(row)];
  if (!user) return;
  // The four inputs share NameSubmitted, which is given only the text; this label tells it whose
  // name to change. An empty submit keeps the old name.
  lbl_EditPlayernameGbject = user->lbl_Name;
  if (user->EditNameInput) user->EditNameInput->setValue("");
}

void GameModeScript::NameSubmitted(const std::string& name) {
  if (!name.empty() && lbl_EditPlayernameGbject) lbl_EditPlayernameGbject->setText(name);
}

void GameModeScript::PlayButtonOnTap() {
  PlayerProfile::IsAiMode = false;
  if (m_LoadingScreen) m_LoadingScreen->setActive(true);
  PlayTapSound();
  // The lists may hold the last match's seats. They are refilled side by side, so one index means
  // the same player in both: the second pair gives GreenPlayer, then BluePlayer.
  PlayerProfile::arrOfPlayers.clear();
  PlayerProfile::arrOfPlayerName.clear();
  for (const auto& user : arrUserSelect) {
    if (!user) continue;
    const std::string seat = user->gameObject().name();
    const std::string name = user->lbl_Name ? user->lbl_Name->text() : "";
    if (user->bStats) {
      PlayerProfile::arrOfPlayers.push_back(seat);
      PlayerProfile::arrOfPlayerName.push_back(name);
    }
    // Outside the selection test: names of seats that sit this match out are stored too.
    PlayerProfile::ColourName(seat, name);
    PlayerProfile::SetTextureId(name, user->avatarIndex);
  }
  PlayerProfile::round_start_type = "cold_start";
  PlayerProfile::round_type = "pass_n_play";
  quenbrook::GameLoader::LoadScene(DQ_GameManager::kMatchScene);
  DQ_MatchEndAPI::Instance().StartMatch(quenbrook::GameMode::Local);
}

void GameModeScript::BackButtonOnTap() {
  PlayTapSound();
  gameObject().setActive(false);
}

}  // namespace jollivo::dicequest
