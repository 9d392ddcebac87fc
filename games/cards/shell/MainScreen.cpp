/*
 * Carries the main screen from scene start to hiding. Awake registers the delayed home-button
 * operation and binds the back arrow, while SetUp fits the scene to the game variant. OnEnable
 * then does the work of one showing in order: notice or feedback, titles, join screen, connection
 * listener, deck lobby, and last the record of the current screen. EnableHomeButton reads that
 * record half a second later, and OnDisable cancels the pending call. Singletons and scene handles
 * are tested before use, so a missing one drops its own step.
 */
#include "games/cards/shell/MainScreen.h"

#include "engine/ui/Button.h"
#include "engine/ui/Tweener.h"
#include "games/cards/net/Constant.h"
#include "games/cards/shell/AnalyticsEvents.h"
#include "games/cards/shell/DeckManager.h"
#include "games/cards/shell/GameController.h"
#include "games/cards/shell/GameManager.h"
#include "games/cards/shell/GameSplitter.h"
#include "games/cards/shell/UIHandler.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "shell/analytics/GameAnalyticsManager.h"

namespace jollivo::cards {

using engine::Handle;

namespace {

void Show(const Handle<engine::GameObject>& object, bool shown) {
  if (object) object->setActive(shown);
}

bool Shown(const Handle<engine::GameObject>& object) { return object && object->activeInHierarchy(); }

void LogUIOpen(const std::string& type, const std::string& name) {
  // The type and name stay behind in the shared AnalyticsEvents fields, so after a showing that
  // opens the feedback popup they name the popup and no longer the screen.
  AnalyticsEvents::ui_type = type;
  AnalyticsEvents::ui_name = name;
  quenbrook::GameAnalyticsEventTracker::Instance().LogUIOpen(AnalyticsEvents::APP_NAME, type, name, "");
}

}  // namespace

bool MainScreen::FriendsVariant() {
  Handle<GameSplitter> splitter = GameSplitter::Instance();
  // Without a splitter the answer is false, so the home-button steps guarded by this test are
  // skipped.
  return splitter && splitter->variant() != Variant::Meme;
}

void MainScreen::Awake() {
  // The name must stay equal to the string that OnEnable passes to invoke and OnDisable passes to
  // cancelInvoke.
  registerOperation("EnableHomeButton", &MainScreen::EnableHomeButton);
  if (m_BackButton)
    if (auto back = m_BackButton->getComponent<engine::ui::Button>())
      back->onClick.add([self = Handle<MainScreen>(this)] {
        if (self) self->OnBackButtonTapped();
      });
}

void MainScreen::SetUp() {
  Show(hamburger, false);
  Handle<GameSplitter> splitter = GameSplitter::Instance();
  // In the meme game, or without a splitter, set-up ends here: the hint label, the back arrow and
  // the home button keep their state.
  if (!splitter || splitter->variant() == Variant::Meme) return;
  const std::string& hint = splitter->variant() == Variant::Funniest ? mFunniestInfo : mBluffText;
  Show(m_BackButton, false);
  if (Handle<GameController> controller = GameController::instance; controller && controller->mHomeButton) {
    controller->mHomeButton->setActive(true);
    if (auto home = controller->mHomeButton->getComponent<engine::ui::Button>()) {
      // Handlers bound earlier are dropped first, so running SetUp twice still gives one
      // HomeButtonOnTap per tap.
      home->onClick.clear();
      home->onClick.add([self = Handle<MainScreen>(this)] {
        if (self) self->HomeButtonOnTap();
      });
    }
  }
  // The pieces carry no full stops of their own: a hint of "Be funny" becomes "Be funny. Pick a
  // deck to begin."
  if (mDecksInfoLabel) mDecksInfoLabel->setText(hint + ". " + mDeckPickInfo + ".");
}

void MainScreen::OnEnable() {
  LogUIOpen("screen", AnalyticsEvents::app_code + "_main_menu");
  const int32_t gamesPlayed = AnalyticsEvents::GAMES_PLAYED();
  Show(feedback_panel, false);
  auto state = Tullimo::GameManager::Instance();
  if (state) state->running_game.currentRound = 0;
  // The count was read once at the top, so the feedback rule is judged on the number that held
  // when the showing began.
  ShowNoticeOrFeedback(gamesPlayed);
  SplitUI();
  if (Handle<GameController> controller = GameController::instance;
      controller && state && Tullimo::GameManager::FTUEDone() && !state->game_code.empty())
    controller->OpenJoinScreen("invite_link");
  DisableCollider();
  InitConnection();
  if (auto decks = DeckManager::Instance()) decks->EnableMainScreenLobby();
  invoke("EnableHomeButton", kHomeButtonDelay);
  // EnableHomeButton shows the button only if this value is still MainScreen when the delay ends.
  if (state) state->SetCurrentScreen(Tullimo::Screen::MainScreen);
}

void MainScreen::OnDisable() {
  // Leaving within the delay would otherwise let the pending call run after the screen is hidden.
  cancelInvoke("EnableHomeButton");
  if (FriendsVariant())
    if (Handle<GameController> controller = GameController::instance) controller->EnableHomeBtn(false);
}

void MainScreen::ShowNoticeOrFeedback(int32_t gamesPlayed) {
  auto state = Tullimo::GameManager::Instance();
  if (state && !state->endedMsg.empty()) {
    if (action_lbl) {
      action_lbl->setSupportEncoding(false);  // the server's text, never markup
      action_lbl->setText(state->endedMsg);
    }
    // Cleared even when there is no panel to show it in, so a notice is used up by one showing and
    // the next can reach the feedback rule.
    state->endedMsg.clear();
    if (!action_panel) return;
    action_panel->setActive(true);
    if (auto tween = action_panel->getComponent<engine::ui::Tweener>()) {
      // The tween plays both ways. Finishing forward leaves the panel open; only finishing
      // backward, when it closes, switches the object off.
      tween->setOnFinished([tween, panel = action_panel] {
        if (tween && panel && !tween->playingForward()) panel->setActive(false);
      });
      tween->playForward();
    }
    return;
  }
  Show(action_panel, false);
  // Counts 5, 10 and 15 are due. The lower bound matters for 0, which is also divisible by 5 and
  // would otherwise ask a player with no games.
  const bool due = gamesPlayed > 4 && gamesPlayed % 5 == 0;
  if (!due || GameSplitter::isQuenbrookPlatform() || (state && state->isReconnect) || Shown(join_panel) ||
      !feedback_panel)
    return;
  feedback_panel->setActive(true);
  if (auto tween = feedback_panel->getComponent<engine::ui::Tweener>()) tween->playForward();
  AnalyticsEvents::SetGAMES_PLAYED(gamesPlayed);
  LogUIOpen("popup", AnalyticsEvents::app_code + "_feedback_poup");
}

void MainScreen::EnableHomeButton() {
  auto state = Tullimo::GameManager::Instance();
  // The state is checked again because it may have changed during the delay; another screen being
  // current means the button stays as it is.
  if (!state || state->pCurrentScreen != Tullimo::Screen::MainScreen || !FriendsVariant()) return;
  if (Handle<GameController> controller = GameController::instance) controller->EnableHomeBtn(true);
}

void MainScreen::HomeButtonOnTap() {
  if (Handle<GameController> controller = GameController::instance) controller->OnHomeButton();
  quenbrook::analytics::GameAnalyticsManager::LogEvent(AnalyticsEvents::app_code,
                                                       AnalyticsEvents::app_code + "_home_button_tapped");
}

void MainScreen::OnBackButtonTapped() {
  Handle<GameController> controller = GameController::instance;
  if (!controller) return;
  controller->EnableOnBoardingScreen(false);
  // The screen passes its own object along, so the controller knows which screen the player is
  // leaving.
  controller->SwitchToModeSelectionScreen(Handle<engine::GameObject>(&gameObject()));
}

void MainScreen::SplitUI() {
  Handle<GameSplitter> splitter = GameSplitter::Instance();
  // Both labels are needed: with one missing, neither title is touched.
  if (!splitter || splitter->variant() == Variant::Funniest || !lbl_title_1 || !lbl_title_2) return;
  splitter->SetTitle(*lbl_title_1, *lbl_title_2);
  // This reads back the label's text, so it has to come after SetTitle; the other way round the
  // mark would go on the scene's old text.
  lbl_title_2->setText(lbl_title_2->text() + "!");
  for (const Handle<engine::ui::Label>& title : {lbl_title_1, lbl_title_2}) {
    title->setFontSize(kTitleSize);
    title->setColor(engine::Color::white());
  }
}

void MainScreen::EnableCollider() { Show(full_screen_collider, true); }

void MainScreen::DisableCollider() { Show(full_screen_collider, false); }

void MainScreen::InitConnection() {
  auto connector = Connector::Instance();
  if (!connector) return;
  connector->AddActionListener(kNamespace, Constant::LOCAL_EVENTS::ON_ROOM_EXTENSION_RESPONSE,
                               [self = engine::Handle<MainScreen>(this)](const Connector::Event& evt) {
                                 // The listener holds a handle and tests it on arrival, since a
                                 // response can come in after the screen is gone.
                                 if (self) self->onRoomExtensionResponse(evt);
                               });
}

void MainScreen::onRoomExtensionResponse(const Connector::Event& evt) {
  auto state = Tullimo::GameManager::Instance();
  const sdk::zoneroom::Payload* params = evt.object("params");
  // Responses that arrive outside the lobby, or that carry no "params" object, are dropped before
  // their action is read.
  if (!state || !state->inLobby || !params) return;
  using Handled = Constant::LobbyCommands::IN_GAME_COMMANDS::HANDLE;
  // A missing or unreadable action counts as 0 and goes through the same comparisons as a sent
  // one.
  const int32_t action = params->getInt("action").value_or(0);
  if (action == int32_t(Handled::ON_DECKS_LIST)) {
    if (auto decks = DeckManager::Instance()) decks->ListDecks(Connector::JsonOf(*params));
  } else if (action == int32_t(Handled::ON_PLAYER_CREATED_GAME) && state->running_game.isHost && UIHandler::instance) {
    // Reached only by the host; other players who receive the same action stay on this screen.
    UIHandler::instance->ShiftToScreen(engine::handleOf(gameObject()), create_game_panel, {},
                                       UIHandler::Directions::RIGHT, true);
  }
}

}  // namespace jollivo::cards
