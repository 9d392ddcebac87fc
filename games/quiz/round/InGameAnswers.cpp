// The in-round screen's answers, reveal and revive, and their analytics.
#include "engine/Time.h"
#include "framework/Json.h"
#include "games/quiz/content/BKRContentManager.h"
#include "games/quiz/analytics/BKR_AnalyticsEventManager.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/gameplay/GameCharacter.h"
#include "games/quiz/gameplay/GameCharacterManager.h"
#include "games/quiz/gameplay/QuestionLoader.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/round/InGameScreen.h"
#include "games/quiz/screens/GameUIManager.h"
#include "games/quiz/screens/KR_GameManager.h"
#include "games/quiz/screens/PauseMenuScreen.h"

namespace jollivo::bekora {

namespace {

using Hub = BKActionManager;

// Takes a pointer to member so that the clip is read only once a manager instance exists; without
// one the call is silent.
void Play(std::shared_ptr<engine::AudioClip> KR_GameManager::*clip) {
  if (engine::Handle<KR_GameManager> sounds = KR_GameManager::Instance()) sounds->PlaySoundFX((*sounds).*clip, false);
}

// Compares object identity, and a null component matches nothing, so buttons that are not set up
// fall through to the next test.
bool Is(const engine::GameObject& btn, const auto& component) { return component && &component->gameObject() == &btn; }

// Brings the other button back from its popped pose, unless it is idle or on its way there.
void BackToIdle(QuestionButton& button, const std::string& side) {
  const std::string now = button.GetAnimationName();
  // Without this check, repeated taps on one side would restart the other side's return animation
  // each time.
  if (now == side + "_idle" || now == side + "_popup_to_idle") return;
  engine::anim::TrackEntry back = button.PlayAnim(side + "_popup_to_idle", false);
  // The callback runs after this function has returned, so it holds a handle and checks it rather
  // than keeping the reference.
  engine::Handle<QuestionButton> handle = engine::handleOf(button);
  back.onComplete([handle, side](engine::anim::TrackEntry) {
    if (handle) handle->PlayAnim(side + "_idle", true);
  });
}

int CurrentQuestionNumber() {
  engine::Handle<QuestionLoader> loader = QuestionLoader::Instance();
  return loader ? loader->CurrentQuesNumber() : 0;
}

}  // namespace

// Points into the manager's own record, not a copy, so fetch it again for each use instead of
// storing it. Null means no manager or no record yet.
const PlayerInfo* InGameScreen::MyInfo() const {
  return _ProfileManager && _ProfileManager->MyPlayerInfo ? &*_ProfileManager->MyPlayerInfo : nullptr;
}

// What the player holds and what a power-up costs are the profile side's record; the screen
// asks it rather than keep the rule itself.
bool InGameScreen::IsRevealAvailable() const { return _ProfileManager && _ProfileManager->IsRevealAvailable(); }

bool InGameScreen::IsRevealCostAvailable() const { return _ProfileManager && _ProfileManager->IsRevealCostAvailable(); }

bool InGameScreen::IsReviveCostAvailable() const { return _ProfileManager && _ProfileManager->IsReviveCostAvailable(); }

// Pops the tapped side, returns the other to idle, plays the side's sound and raises the tap with
// the side's index (0 yes, 1 no) and whether it is correct. Taps count only while time remains.
// HandleTimerAlmostDone also calls this to answer for the player.
void InGameScreen::HandleYevoQuibBtn(engine::GameObject& btn) {
  if (TimerSeconds() <= 0) return;
  if (Mode() == RoundMode::OnBoarding && mIsTimerAlmostDone) return;
  if (Is(btn, YesButton)) {
    YesButton->PlayAnim("yevo_idle_to_popup", false);
    if (NoButton) BackToIdle(*NoButton, "quib");
    Play(&KR_GameManager::ac_Yevo);
    Hub::Controls::OnButtonTap.raise(0, YesButton->IsCorrect());
    return;
  }
  if (!NoButton) return;
  NoButton->PlayAnim("quib_idle_to_popup", false);
  if (YesButton) BackToIdle(*YesButton, "yevo");
  Play(&KR_GameManager::ac_Quib);
  Hub::Controls::OnButtonTap.raise(1, NoButton->IsCorrect());
}

// The first matching button wins and an object matching none is ignored.
void InGameScreen::HandleInput(engine::GameObject& btn) {
  if (PauseButton && &btn == PauseButton.get()) {
    PauseButtonOnTap();
  } else if (Is(btn, _RevealButton)) {
    // Either a reveal in hand or enough to pay for one will do; UseRevealAnswer is left to settle
    // which is spent.
    if (IsRevealAvailable() || IsRevealCostAvailable()) {
      Play(&KR_GameManager::ac_Reveal);
      LogProgression("qb_bekora_reveal_used", false);
      if (_ProfileManager) _ProfileManager->UseRevealAnswer();
      return;
    }
    ShowToast(_RevealNotAvailableText);
    Play(&KR_GameManager::ac_Error);
    LogNoCoinsForReveal();
  } else if (Is(btn, _RevealDisabledButton)) {
    ShowToast(_RevealDisabledText);
    Play(&KR_GameManager::ac_Error);
    // The flag is shared with LogNoCoinsForReveal, so while it stays set neither event is logged
    // again.
    if (!mIsRevealUseLogged) LogProgression("qb_bekora_reveal_already_used", false);
    mIsRevealUseLogged = true;
  } else if (Is(btn, _ReviveBuyBtn)) {
    Play(&KR_GameManager::ac_ReviveUsed);
    if (_ProfileManager) _ProfileManager->UseRevive();
    LogProgression("qb_bekora_revive_used", true);
    if (Solo()) Hub::Game::QuestionOver.raise(CurrentQuestionNumber(), false, true);
    CloseRevive();
  } else if (Is(btn, _ReviveCloseBtn)) {
    // Closing by hand works only when playing with friends. In other modes the tap does nothing
    // and the popup ends through a purchase or the countdown in Update.
    if (Mode() != RoundMode::PlayWithFriends) return;
    Play(&KR_GameManager::ac_ReviveClosed);
    LogProgression("qb_bekora_revive_close", true);
    mElapsedReviveTime = 0;
    SetGameOver();
    CloseRevive();
  }
}

void InGameScreen::PauseButtonOnTap() {
  // A pause already marked as coming from the back button keeps that mark; any other state is
  // overwritten.
  if (PlayerProfile::PauseState() != "back_button") PlayerProfile::SetPauseState("quit_button");
  const bool onboarding = Mode() == RoundMode::OnBoarding;
  if (onboarding) BKR_AnalyticsEventManager::LogOnboardEvent("quit_button_tapped", "where", PlayerProfile::QuestionState());
  Play(&KR_GameManager::ac_Tap);
  const PauseMenuHeaderType type = onboarding ? PauseMenuHeaderType::QuitOnboardingTutorial : PauseMenuHeaderType::QuitGame;
  if (_InGameQuitScreen) _InGameQuitScreen->MessageType = type;
  engine::Handle<GameUIManager> hub = GameUIManager::Instance();
  // The hub's quit screen is preferred and this screen's own is the fallback. With neither, the
  // tap has already been logged and sounded but nothing opens.
  engine::Handle<PauseMenuScreen> quit = hub && hub->_QuitScreen ? hub->_QuitScreen : _InGameQuitScreen;
  if (!quit) return;
  quit->gameObject().setActive(true);
  quit->ShowPauseMessage(type, Mode());
}

// In onboarding, a player who is not on the correct answer gets it tapped for them just before
// time runs out.
void InGameScreen::HandleTimerAlmostDone() {
  engine::Handle<GameCharacterManager> runners = GameCharacterManager::Instance();
  if (Mode() == RoundMode::OnBoarding && runners && runners->pMyPlayer && !runners->pMyPlayer->didAnswerCorrect) {
    if (engine::Handle<Game> game = Game::Instance()) game->pIsAutoMovedToCorrectPos = true;
    // When the yes button is missing or not correct, the no button is taken as the right one
    // without asking it.
    const engine::Handle<QuestionButton>& right = YesButton && YesButton->IsCorrect() ? YesButton : NoButton;
    if (right) HandleYevoQuibBtn(right->gameObject());
  }
  // Must stay last: in onboarding HandleYevoQuibBtn refuses taps once this is set, so setting it
  // earlier would block the automatic answer above.
  mIsTimerAlmostDone = true;
}

void InGameScreen::OnMMOTimerDone() { StartView(CheckForRevive(), "revive"); }

// Reveals by other players are ignored. For the local player the reveal button gives way to its
// disabled twin, and both answers are marked and put back to idle, which also clears a popped
// pose.
void InGameScreen::OnRevealUsed(bool isMe, const std::string& /*player*/) {
  if (!isMe) return;
  if (_RevealButton) _RevealButton->gameObject().setActive(false);
  if (_RevealDisabledButton) _RevealDisabledButton->gameObject().setActive(true);
  for (const auto& [button, idle] : {std::pair{YesButton, "yevo_idle"}, std::pair{NoButton, "quib_idle"}}) {
    if (!button) continue;
    button->MarkRevealed();
    button->PlayAnim(idle, true);
  }
}

// Undoes the button swap made by OnRevealUsed, then shows a cost only when the player has no
// reveal in hand.
void InGameScreen::SetupRevealButton() {
  if (_RevealButton) _RevealButton->gameObject().setActive(true);
  if (_RevealDisabledButton) _RevealDisabledButton->gameObject().setActive(false);
  if (IsRevealAvailable()) {
    if (_RevealCostObject) _RevealCostObject->setActive(false);
    return;
  }
  const bool affordable = IsRevealCostAvailable();
  // Being short of coins is logged as soon as the button is set up. That sets the shared flag, so
  // a later tap on the button does not log it again.
  if (!affordable) LogNoCoinsForReveal();
  if (_RevealCostObject) _RevealCostObject->setActive(true);
  if (_RevealCostDisclaim) _RevealCostDisclaim->setActive(!affordable);
  if (_RevealCostLabel) _RevealCostLabel->setText(std::to_string(MyInfo() ? MyInfo()->RevealCoinCost : 0));
}

// The round limit is exclusive and the question limit inclusive: with RoundsToPrompt 2 and
// QuesToPrompt 3, prompts appear on questions 1 to 3 while 0 or 1 rounds have been played. Without
// settings there are none outside onboarding.
bool InGameScreen::IsToPrompt() const {
  if (Mode() == RoundMode::OnBoarding) return true;
  engine::Handle<BKRContentManager> content = BKRContentManager::Instance();
  const std::shared_ptr<BKRInitialSettings> settings = content ? content->Settings() : nullptr;
  if (!settings) return false;
  return PlayerProfile::RoundsPlayed() < settings->RoundsToPrompt && CurrentQuestionNumber() <= settings->QuesToPrompt;
}

engine::Routine InGameScreen::CheckForRevive() {
  // Checked before the wait, so a player already spectating is never offered a revive.
  if (_SpectateModeSet && _SpectateModeSet->activeInHierarchy()) co_return;
  co_await engine::waitSeconds(kReviveCheckWait);
  engine::Handle<GameCharacterManager> runners = GameCharacterManager::Instance();
  engine::Handle<QuestionLoader> loader = QuestionLoader::Instance();
  // A missing runner counts as a wrong answer.
  const bool wrong = !runners || !runners->pMyPlayer || !runners->pMyPlayer->didAnswerCorrect;
  // The last question offers no revive, since nothing is left to play: in a round of 10, question
  // 9 passes and question 10 does not.
  if (wrong && loader && loader->CurrentQuesNumber() < loader->TotalQuestionInRound()) ShowRevivePopup();
}

// A cost of 1 gives "1 gem" and 2 gives "2 gems".
std::string InGameScreen::ReviveCostText(int cost) { return std::to_string(cost) + (cost < 2 ? " gem" : " gems"); }

void InGameScreen::ShowRevivePopup() {
  // Restarts the countdown, which Update advances only while the popup object is active.
  mElapsedReviveTime = 0;
  LogProgression("qb_bekora_revive_popup", true);
  if (IsReviveCostAvailable()) {
    if (_ReviveInfoLabel) _ReviveInfoLabel->setText("revive?");
    if (_ReviveBuyBtn) {
      _ReviveBuyBtn->gameObject().setActive(true);
      if (engine::Handle<engine::ui::Label> label = _ReviveBuyBtn->gameObject().getComponentInChildren<engine::ui::Label>(true))
        label->setText(ReviveCostText(MyInfo()->ReviveGemCost));
    }
  } else {
    LogProgression("qb_bekora_revive_not_enough_gems", true);
    if (_ReviveInfoLabel) _ReviveInfoLabel->setText(_ReviveNotEnoughGemsText);
    // Hidden explicitly, because an earlier popup the player could afford may have left the button
    // showing.
    if (_ReviveBuyBtn) _ReviveBuyBtn->gameObject().setActive(false);
  }
  if (_RevivePopupObj) _RevivePopupObj->setActive(true);
}

void InGameScreen::CloseRevive() {
  if (_RevivePopupObj) _RevivePopupObj->setActive(false);
}

// Runs the revive countdown: time adds up while the popup is open, and running out closes it and
// ends the game.
void InGameScreen::Update() {
  // The countdown stands still while another screen is current.
  if (!FullyVisible() || !_RevivePopupObj || !_RevivePopupObj->activeSelf()) return;
  mElapsedReviveTime += engine::Time::deltaTime();
  // With _ReviveTime 5 and 2 seconds elapsed the fill is 0.4. A time of zero or less shows a full
  // bar instead of dividing by it.
  if (_ReviveTimerFill) _ReviveTimerFill->setFillAmount(_ReviveTime > 0 ? mElapsedReviveTime / _ReviveTime : 1);
  if (mElapsedReviveTime <= _ReviveTime) return;
  mElapsedReviveTime = 0;
  CloseRevive();
  SetGameOver();
}

// Raises the event only in solo play; in other modes this does nothing.
void InGameScreen::SetGameOver() {
  if (Solo()) Hub::Game::OnGameOver.raise(false);
}

void InGameScreen::LogNoCoinsForReveal() {
  if (mIsRevealUseLogged) return;
  mIsRevealUseLogged = true;
  LogProgression("qb_bekora_reveal_cannot_buy", false);
}

// Builds the fields shared by the reveal and revive events. Missing managers or records give 0 or
// empty text instead of dropping the event.
vintor::JsonObjectPtr InGameScreen::GetProgressionEventParameters(bool getRevive) const {
  auto parameters = vintor::JsonObject::make();
  const PlayerInfo* info = MyInfo();
  if (getRevive) parameters->set("Cost", static_cast<int64_t>(info ? info->ReviveGemCost : 0));
  const RoundMode mode = Mode();
  // Every mode other than the two named here, onboarding included, is reported as "topic".
  parameters->set("mode", mode == RoundMode::PlayOnline ? "online" : mode == RoundMode::PlayWithFriends ? "friends" : "topic");
  engine::Handle<Game> game = Game::Instance();
  std::string deck = game ? game->CurrentDeck() : std::string();
  // An online game with no deck name gets a fixed one, while other modes send the empty text.
  if (deck.empty() && mode == RoundMode::PlayOnline) deck = "OnlineModeDeck";
  parameters->set("deck", deck);
  parameters->set("question", static_cast<int64_t>(CurrentQuestionNumber()));
  // The round number is sent only outside solo play.
  if (!Solo()) parameters->set("round", static_cast<int64_t>(_RoomManager ? _RoomManager->pRoundNumber : 0));
  parameters->set("level", static_cast<int64_t>(info ? info->Level : 0));
  return parameters;
}

void InGameScreen::LogProgression(const char* event, bool getRevive) const {
  BKR_AnalyticsEventManager::LogBKRAnyEvent(event, GetProgressionEventParameters(getRevive));
}

}  // namespace jollivo::bekora
