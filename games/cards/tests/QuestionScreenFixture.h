#pragma once
// The question-card screen's fixture: the meme scene against the zone-and-room stand-in and
// its bots, searched from the mode selection and handed over to the question screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <filesystem>
#include <string>
#include <vector>

#include "base/util/QBConstants.h"
#include "devserver/ServerClock.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/SourceTree.h"
#include "engine/Time.h"
#include "framework/HttpRequest.h"
#include "engine/ui/Atlases.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SpringPanel.h"
#include "engine/ui/Tweener.h"
#include "engine/ui/testing/Driver.h"
#include "games/cards/quickplay/ModeSelectionScreen.h"
#include "games/cards/quickplay/PopupUIManger.h"
#include "games/cards/quickplay/QPAnswerCard.h"
#include "games/cards/quickplay/QPDanceScreen.h"
#include "games/cards/quickplay/QPResultScreen.h"
#include "games/cards/quickplay/QPSoundManager.h"
#include "games/cards/quickplay/QPQuestionCardScreen.h"
#include "games/cards/quickplay/TutorialManager.h"
#include "games/cards/shell/AnalyticsEvents.h"
#include "games/cards/tests/QuickPlayFixture.h"
#include "shell/tests/ContentHostFixture.h"

namespace jollivo::cards::testing {

using CardState = QPAnswerCard::CardState;
using engine::Handle;

constexpr int32_t kLongPhase = 120000;  // the stand-in waits for the test to move the room on

class QuestionScreen : public QuickPlay {
 protected:
  void SetUp() override {
    QuickPlay::SetUp();
    screen = controller->mQuestionScreen->getComponent<QPQuestionCardScreen>();
    ASSERT_TRUE(screen);
  }
  void TearDown() override {
    QuickPlay::TearDown();
    devserver::ServerClock::useSystem();  // after the stand-in has gone
  }
  // A search by the mode selection's button, `bots` seated in the lobby beside the fewest
  // players, the room run to the first question: the join screen hands over.
  void StartAGame(devserver::cards::CardSettings settings = Waiting(), bool meme = false, int bots = 0) {
    Manager().Disconnect();
    QPRoomManager::DestroyInstance();
    listening = false;
    Serve(11, settings);
    AnalyticsEvents::Store()->SetBool(TutorialManager::kOnBoarding, true);
    Open();
    connector = Connector::Instance();
    Aim();
    screen = controller->mQuestionScreen->getComponent<QPQuestionCardScreen>();
    // Text questions unless asked: a meme's picture needs the content host (WithPictures).
    ModeSelectionScreen& modes = *controller->mModeSelectionScreen->getComponent<ModeSelectionScreen>();
    (meme ? modes.mBtnQuickPlay : modes.mBtnQuickPlayTN)->getComponent<engine::ui::Button>()->click();
    ASSERT_TRUE(Pump([&] { return Manager().pRoomData.pGameState == State::Lobby; }));
    for (int i = 0; i < bots; ++i)
      OnTheServer([&](devserver::cards::QuickPlayGame& game, devserver::ZoneApi& api, const std::string& room) {
        game.addBot(api, room);
      });
    RunTo(State::ShowQuestion);
    ASSERT_TRUE(Pump([&] { return Shown(); }));
  }
  static devserver::cards::CardSettings Waiting() {
    devserver::cards::CardSettings settings;
    for (int32_t state : {2, 3, 4, 5}) settings.stateMillis[state] = kLongPhase;
    settings.stateMillis[2] = 1000;
    settings.botEarliestPercent = 0;
    settings.botLatestPercent = 1;  // the bots act at once
    return settings;
  }
  // As Pump, but in frames that take time: a tween begun in a frame of no time ends where it
  // starts, so what a state starts moving is waited for this way.
  bool Step(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      Frames(1);
    }
    return true;
  }
  // The hand's intro, two taps on the card that came in, and the room on to the vote.
  void AnswerWithTheNewCard() {
    Run(1.7);
    Tap(screen->AnswerCards.front());
    Tap(screen->AnswerCards.front());
    ASSERT_TRUE(Pump([&] { return Manager().IsPlayerAnswered(me); }));
    RunTo(State::ShowAnswers);
    ASSERT_TRUE(Pump([&] { return screen->mGameState == State::ShowAnswers; }));
  }
  bool Shown() const { return controller->mQuestionScreen->activeInHierarchy(); }
  static void Tap(const Handle<QPAnswerCard>& card) { card->OnTapped(); }
  // A finger down on the card's centre, moved evenly to `to` (screen pixels) and lifted there.
  void Drag(const Handle<QPAnswerCard>& card, engine::Vector2 to) { Drag(card->gameObject(), to); }
  void Drag(const engine::GameObject& object, engine::Vector2 to) {
    using engine::ui::testing::Driver;
    const engine::Vector2 from = Driver::screenPoint(object);
    engine::Input::injectPointerDown(Driver::kPointerId, from);
    Frames(1);
    constexpr int kMoves = 30;
    for (int i = 1; i <= kMoves; ++i) {
      const float part = float(i) / kMoves;
      engine::Input::injectPointerMove(Driver::kPointerId, {from.x + (to.x - from.x) * part, from.y + (to.y - from.y) * part});
      Frames(1);
    }
    engine::Input::injectPointerUp(Driver::kPointerId, to);
    Frames(2);
  }
  engine::Vector2 Centre(const Handle<QPAnswerCard>& card) const {
    return engine::ui::testing::Driver::screenPoint(card->gameObject());
  }
  // The card ids the player sent with that command, in order.
  std::vector<std::string> Sent(const char* command) const {
    const char* key = std::string(command) == "PICK_ANSWER" ? "pai" : "vai";
    std::vector<std::string> ids;
    for (const devserver::WireEntry& entry : Received("extension", command)) {
      const sdk::zoneroom::Payload* params = entry.params.getObject("params");
      ids.push_back(params ? params->getUtfString(key).value_or("?") : "?");
    }
    return ids;
  }
  float TimerTime() const { return screen->TimerBar->getComponent<engine::ui::ScaleTween>()->duration; }
  // A card of the screen's template on the screen, shown.
  Handle<QPAnswerCard> ShownCard() {
    Handle<engine::GameObject> object =
        engine::instantiate(*screen->pAnswerCardTemplate, &controller->mQuestionScreen->transform());
    object->setActive(true);
    controller->mQuestionScreen->setActive(true);
    return object->getComponent<QPAnswerCard>();
  }
  // Where the UI camera draws the first item of that sprite at or under `under` (any item of the
  // object itself for an empty name), -1 when it does not.
  static int DrawnAt(const std::string& sprite, const engine::GameObject& under) {
    const engine::ui::DrawList list = engine::ui::buildDrawList();
    for (size_t i = 0; i < list.items.size(); ++i) {
      const engine::GameObject& at = *list.items[i].object;
      if (sprite.empty() ? &at == &under : list.items[i].spriteName == sprite && at.transform().isChildOf(under.transform()))
        return int(i);
    }
    return -1;
  }
  Handle<QPAnswerCard> VotingSlot(size_t slot) const { return screen->VotingCards.at(slot); }
  size_t Filled() const {
    return size_t(std::count_if(screen->VotingCards.begin(), screen->VotingCards.end(),
                                [](const Handle<QPAnswerCard>& card) { return card && card->isUsed; }));
  }

  Handle<QPQuestionCardScreen> screen;
};

}  // namespace jollivo::cards::testing
