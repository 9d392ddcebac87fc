/*
 * Shows the winners of a finished friends game and then moves on to the highlights. Enabling the
 * screen drives it all: the last game's figures are hidden, the winners are worked out from the
 * scores in GameManager and drawn, and a countdown starts. The countdown and a tap both end in
 * ShowResultScreen, where leaving_ lets the first one through. Two named routines run beside this,
 * "MoveToResults" for the countdown and "Frames" for the moving pictures; each is stopped by name
 * before it is started again, so neither runs twice.
 */
#include "games/cards/friends/Confetti_Screen.h"

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Tweener.h"
#include "games/cards/friends/EndOfGame.h"
#include "games/cards/shell/AnalyticsEvents.h"
#include "games/cards/shell/DeckManager.h"
#include "games/cards/shell/GameManager.h"
#include "games/cards/shell/Profile.h"
#include "games/cards/shell/ProfileManager.h"
#include "games/cards/shell/SoundManager.h"
#include "games/cards/shell/UIHandler.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"

namespace jollivo::cards {

using engine::GameObject;
using engine::Handle;
using Tullimo::GameManager;

void Confetti_Screen::Start() {
  // Without the container there is nothing to tap, and the countdown alone moves the screen on.
  if (!confetti_container) return;
  if (auto tap = confetti_container->getComponent<engine::ui::Button>())
    tap->onClick.add([self = Handle<Confetti_Screen>(this)] {
      if (self) self->ShowResultScreen();
    });
}

void Confetti_Screen::OnEnable() {
  Instance = Handle<Confetti_Screen>(this);
  // Left set from the last showing, this would make ShowResultScreen ignore both the tap and the
  // countdown.
  leaving_ = false;
  // Has to come before UpdateWinner: ShowFullCharacter picks its slot by whether player1 is
  // active, so a leftover figure would push the first winner to player2.
  HideFullCharacters();
  AnalyticsEvents::ui_type = "screen";
  AnalyticsEvents::ui_name = AnalyticsEvents::app_code + "_confetti";
  quenbrook::GameAnalyticsEventTracker::Instance().LogUIOpen(AnalyticsEvents::APP_NAME, AnalyticsEvents::ui_type,
                                                             AnalyticsEvents::ui_name, "");
  UpdateWinner();
  MoveToResults();
  if (bordered_rectangle)
    if (auto tween = bordered_rectangle->getComponent<engine::ui::PositionTween>()) tween->playForward();
  if (Handle<GameManager> state = GameManager::Instance()) state->SetCurrentScreen(Tullimo::Screen::Confetti);
}

void Confetti_Screen::OnDisable() {
  // A countdown left running could act on a later showing of the screen.
  stopRoutine("MoveToResults");
  if (Handle<Tullimo::SoundManager> sounds = Tullimo::SoundManager::Instance())
    sounds->FadeOut(sounds->sfx_source, kSoundFadeSeconds);
}

void Confetti_Screen::OnDestroy() {
  // Another screen may have made itself Instance since, and its handle must survive this one's
  // end.
  if (Instance.get() == this) Instance = {};
}

// One pass over the scores keeps the best so far. With A on 3, B on 5 and C on 5, the winners go
// from A to B to B and C, and the line reads "B and C won! Congratulations!".
void Confetti_Screen::UpdateWinner() {
  Handle<GameManager> state = GameManager::Instance();
  if (!state) return;
  int64_t best = 0;
  std::string text;
  std::vector<ProfileInfo> winners;
  if (state->game_stats.scores)
    for (const auto& [id, value] : *state->game_stats.scores) {
      const ProfileInfo* player = state->running_game.Player(id);
      // The scores can name someone no longer in the running game; skipping them here keeps their
      // score from raising the best.
      if (!player) continue;
      const int64_t score = EndOfGameScreen::NumberOf(value);
      if (score > best) {
        winners = {*player};
        text = player->pUsername;
        best = score;
      } else if (score == best) {
        winners.push_back(*player);
        // The first player on 0 ties with the starting best, so there may be no name yet to put "
        // and " after.
        text = text.empty() ? player->pUsername : text + " and " + player->pUsername;
      }
    }
  populateWinners(winners);
  state->UpdateWinners(winners);
  if (filler_container) filler_container->reposition();
  UIHandler::PlainText(result_label, text + kWon);
  Tullimo::SoundManager::Play(&Tullimo::SoundManager::winner);
}

void Confetti_Screen::populateWinners(const std::vector<ProfileInfo>& winners) {
  if (filler_container) DeckManager::ClearChildren(filler_container->transform());
  bool full = true;
  // One winner without an avatar configuration is enough to put all of them on widgets, so the two
  // styles don't mix.
  for (const ProfileInfo& winner : winners) full = full && winner.pAvatarCfg && !winner.pAvatarCfg->empty();
  for (const ProfileInfo& winner : winners) {
    if (filler_object && filler_container) {
      Handle<GameObject> widget = engine::instantiate(*filler_object, &filler_container->transform());
      // The widgets are made in either case and stay inactive when full figures are shown.
      widget->setActive(!full);
      if (Handle<Tullimo::Profile> profile = widget->getComponent<Tullimo::Profile>()) {
        profile->canSendEmoji = false;
        profile->SetProfileInfo(&winner, true, false);
      }
    }
    if (full) ShowFullCharacter(winner);
    if (Tullimo::ProfileManager::IsMe(winner.pId)) AnalyticsEvents::round_result = "won";
  }
}

void Confetti_Screen::ShowFullCharacter(const ProfileInfo& profile) {
  // player1 being active is the sole record of a taken slot, so winners must be shown one after
  // another, starting with both displays hidden.
  const bool firstShows = player1 && player1->gameObject().activeSelf();
  ShowFullCharacter(firstShows ? player2 : player1, profile);
}

void Confetti_Screen::ShowFullCharacter(const Handle<quenbrook::AvatarDisplay>& playerAvatar, const ProfileInfo& profile) {
  if (!playerAvatar) return;
  // Activated before the count below, which has to include this figure.
  playerAvatar->gameObject().setActive(true);
  if (winner_grid) {
    // The grid moves left by half a cell for each visible figure: x is -130 for one and -260 for
    // two.
    const int shown = int(player1 && player1->gameObject().activeSelf()) + int(player2 && player2->gameObject().activeSelf());
    const engine::Vector3 at = winner_grid->transform().localPosition();
    winner_grid->transform().setLocalPosition({-kFigureSize / 2.f * float(shown), at.y, at.z});
  }
  playerAvatar->ShowCharacter(profile.pId, Tullimo::ProfileManager::IsMe(profile.pId), true, profile.pAvatarMap,
                              [grid = winner_grid] {
                                if (grid) grid->reposition();
                              });
  stopRoutine("Frames");
  startRoutine(ShowFrames(), "Frames");
}

engine::Routine Confetti_Screen::ShowFrames() {
  // Has no end of its own and runs until "Frames" is stopped. A display that is hidden or can't
  // render yet is passed over and tried again 0.1 s later.
  while (true) {
    for (const auto& [display, shown] : {std::pair{player1, player1_picture}, std::pair{player2, player2_picture}})
      if (display && shown && display->gameObject().activeInHierarchy() && display->CanRender())
        display->Render([picture = shown](std::shared_ptr<engine::Texture> frame) {
          if (!picture || !frame) return;
          picture->setTexture(std::move(frame));
          // HideFullCharacters switched the picture off; it comes back only with a real frame, so
          // no old one shows.
          picture->setEnabled(true);
        });
    co_await engine::waitSeconds(kFrameSeconds);
  }
}

void Confetti_Screen::HideFullCharacters() {
  stopRoutine("Frames");
  for (const Handle<quenbrook::AvatarDisplay>& display : {player1, player2})
    if (display) display->gameObject().setActive(false);
  for (const Handle<engine::ui::TextureWidget>& picture : {player1_picture, player2_picture})
    if (picture) picture->setEnabled(false);  // no frame of the last game's winners
}

void Confetti_Screen::ShowResultScreen() {
  Handle<GameManager> state = GameManager::Instance();
  // A tap and the wait's end may both come while the screen slides away: one leave.
  if (!state || leaving_ || !gameObject().activeInHierarchy()) return;
  leaving_ = true;
  // With a new game already starting, sliding to the highlights would put the old game's results
  // in its way.
  if (state->isGameStarting) {
    gameObject().setActive(false);
    return;
  }
  if (UIHandler::instance)
    UIHandler::instance->ShiftToScreen(engine::handleOf(gameObject()), state->_HighlightsUiGO, {},
                                       UIHandler::Directions::RIGHT, true);
}

void Confetti_Screen::MoveToResults() {
  stopRoutine("MoveToResults");
  startRoutine(MoveToResultsWrapper(), "MoveToResults");
}

engine::Routine Confetti_Screen::MoveToResultsWrapper() {
  co_await engine::waitSeconds(kStaySeconds);
  ShowResultScreen();
}

}  // namespace jollivo::cards
