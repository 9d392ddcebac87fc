/*
 * Fills the splash in one of two ways when it is enabled, chosen by isReviewScreen in the shared
 * GameManager state. With the flag clear, UpdateStatus loads the counter and starts a loop:
 * ReduceCounter plays the label's pulse, and the pulse's end calls ReduceCounter again. With the
 * flag set, it shows the outcome held in game_stats and moves on through ContinueGame. Connector
 * replies add ready players or switch to the question panel. Disabling the screen clears the flag,
 * so a delayed move still waiting does nothing.
 */
#include "games/cards/friends/GameFiller.h"

#include "engine/ui/Tweener.h"
#include "games/cards/net/Constant.h"
#include "games/cards/net/ReplyFields.h"
#include "games/cards/shell/DeckManager.h"
#include "games/cards/shell/GameController.h"
#include "games/cards/shell/GameManager.h"
#include "games/cards/shell/UIHandler.h"
#include "games/cards/shell/SoundManager.h"

namespace jollivo::cards {

using engine::Handle;
using Tullimo::GameManager;
using Tullimo::SoundManager;
using vintor::JsonObject;
namespace room = Constant::GameCommands;

void GameFiller::OnDestroy() {
  // Another instance may have taken over Instance in its Awake, and that one must stay registered.
  if (Instance.get() == this) Instance = {};
}

void GameFiller::Start() {
  UpdateImgWrapper();
  // The handle is tested at each call, as a reply may come after this object is destroyed.
  if (Handle<Connector> connector = Connector::Instance())
    connector->AddReplyListener(kNamespace, [self = Handle<GameFiller>(this)](int32_t action, const JsonObject& reply) {
      if (self) self->onActionHandling(action, reply);
    });
  // Closes the countdown loop: the end of the pulse that ReduceCounter started asks for the next
  // number. Without the label or its tween, the count stops after the first number.
  if (timer_lbl)
    if (auto pulse = timer_lbl->getComponent<engine::ui::ScaleTween>())
      pulse->onFinished.add([self = Handle<GameFiller>(this)] {
        if (self) self->ReduceCounter();
      });
  UpdateStatus();
}

void GameFiller::OnEnable() {
  UpdateStatus();
  if (Handle<GameManager> state = GameManager::Instance()) state->SetCurrentScreen(Tullimo::Screen::Filler);
}

void GameFiller::OnDisable() {
  if (Handle<GameManager> state = GameManager::Instance()) state->isReviewScreen = false;
}

GameFiller::Sized GameFiller::SizedPart(const std::string& part) {
  const size_t star = part.find('*');
  if (star == std::string::npos) return {part, std::nullopt};
  // A star without digits leaves this at 0, which gives size 100; text after the digits is
  // ignored. The loop's bound keeps the number below 100, so it can't overflow.
  int marker = 0;
  for (size_t i = star + 1; i < part.size() && part[i] >= '0' && part[i] <= '9' && marker < 10; ++i)
    marker = marker * 10 + (part[i] - '0');
  return {part.substr(0, star), 100 - 20 * marker};
}

void GameFiller::UpdateStatus() {
  Handle<GameManager> state = GameManager::Instance();
  if (!state) return;
  // Dropped first, so that the last picture doesn't stay up while a new one loads or when none is
  // set.
  if (picture) picture->setTexture(nullptr);
  if (state->isReviewScreen) {
    isReview = true;
    if (state->running_game.gameMode.value_or("") == "TCO") ContinueGame();
    if (gameObject().activeInHierarchy()) startRoutine(ContinueAfterSeconds(), "continue");
    for (const Handle<engine::ui::Label>& label : {tap_lbl, starting_lbl, title_lbl, subtitle_lbl, timer_lbl})
      UIHandler::PlainText(label, "");
    // A pulse still playing from a countdown calls ReduceCounter when it ends; at 0 that returns
    // at once and leaves the emptied timer label alone.
    counter = 0;
    if (splash_container) splash_container->setActive(true);
    const GameStats& stats = state->game_stats;
    if (found_it) found_it->setActive(stats.isCorrect);
    if (stats.isCorrect) {
      if (picture) picture->gameObject().setActive(false);
      UIHandler::PlainText(splash_lbl, kFoundIt);
      SoundManager::Play(&SoundManager::correct);
      return;
    }
    if (picture) {
      picture->gameObject().setActive(true);
      picture->setSize(300, 300);
    }
    if (picture_profile) {
      ProfileInfo fooler;
      fooler.pAvatarLoc = stats.psyched_avatar;
      fooler.pId = stats.psyched_id;
      fooler.pPicUrl = stats.psyched_url;
      picture_profile->SetProfileInfo(&fooler, true, false);
    }
    UIHandler::PlainText(splash_lbl, "Tullied!\n" + stats.psyched_profile + " got you");
    UIHandler::Vibrate(kFooledVibration);
    SoundManager::Play(&SoundManager::psyched);
    return;
  }
  isReview = false;
  UIHandler::PlainText(tap_lbl, "");
  if (splash_container) splash_container->setActive(false);
  if (found_it) found_it->setActive(false);
  if (picture) picture->gameObject().setActive(true);
  // Rounded down: a timeout of 3500 gives 3, and the label then shows 3, 2 and 1. It must be set
  // before ReduceCounter, which shows the first number at once.
  counter = state->running_game.timeout / 1000;
  SoundManager::Play(&SoundManager::countdown);
  ReduceCounter();
  UpdateTitle();
  UpdateImgWrapper();
}

void GameFiller::ContinueGame() {
  Handle<GameManager> state = GameManager::Instance();
  if (!state || !state->isReviewScreen || !UIHandler::instance) return;
  UIHandler::instance->FadeToScreen(engine::handleOf(gameObject()), review_panel, {}, 0, {});
}

engine::Routine GameFiller::ContinueAfterSeconds() {
  co_await engine::waitSeconds(kReviewDelay);
  ContinueGame();
}

void GameFiller::ReduceCounter() {
  // The last pulse ends with the counter at 0, which stops the loop with "1" still on the label.
  if (counter < 1) return;
  if (timer_lbl)
    if (auto pulse = timer_lbl->getComponent<engine::ui::ScaleTween>()) {
      pulse->resetToBeginning();
      pulse->playForward();
    }
  UIHandler::PlainText(timer_lbl, std::to_string(counter));
  counter -= 1;
}

void GameFiller::UpdateTitle() {
  Handle<GameManager> state = GameManager::Instance();
  if (!state) return;
  const std::string title = state->running_game.unformattedTitle.value_or("");
  const size_t split = title.find(';');
  // "Big*1;Small*2" is cut at the semicolon into "Big" at 80 and "Small" at 60. Without a
  // semicolon, substr takes the whole title and the subtitle is emptied.
  const Sized head = SizedPart(title.substr(0, split));
  UIHandler::PlainText(title_lbl, head.text);
  if (title_lbl && head.size) title_lbl->setFontSize(*head.size);
  if (split == std::string::npos) {
    UIHandler::PlainText(subtitle_lbl, "");
    return;
  }
  const Sized tail = SizedPart(title.substr(split + 1));
  if (!tail.size) return;
  UIHandler::PlainText(subtitle_lbl, tail.text);
  if (subtitle_lbl) subtitle_lbl->setFontSize(*tail.size);
}

void GameFiller::UpdateImgWrapper() {
  Handle<GameManager> state = GameManager::Instance();
  Handle<DeckManager> decks = DeckManager::Instance();
  const std::string image = state ? state->running_game.startImg.value_or("") : std::string();
  if (decks && picture && !image.empty()) decks->SetImage(image, picture, true, false);
}

void GameFiller::onActionHandling(int32_t action, const JsonObject& response) {
  // The listener stays registered while the screen is hidden, so replies that come then are
  // dropped here.
  if (!gameObject().activeInHierarchy()) return;
  Handle<GameManager> state = GameManager::Instance();
  if (!state) return;
  switch (action) {
    case int32_t(room::HANDLE::ON_PLAYER_READY):
      if (const JsonObject* profile = ReplyObject(response, "profile")) {
        ProfileInfo ready;
        ready.pUsername = ReplyText(*profile, "username");
        ready.pId = ReplyText(*profile, "id");
        pMarkedReadyProfiles.push_back(std::move(ready));
      }
      return;
    case int32_t(room::HANDLE::ON_QUESTION): {
      if (!response.find("question")) return;
      if (GameController::instance) GameController::instance->HideScreenPanels();
      // The state takes the question before the fade, so it is already there when the question
      // panel opens.
      state->UpdateQuestion(ReplyText(response, "question"));
      if (UIHandler::instance) UIHandler::instance->FadeToScreen({}, question_panel, {}, 0, {});
      return;
    }
    default:
      return;
  }
}

}  // namespace jollivo::cards
