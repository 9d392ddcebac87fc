// A friends-mode game room from the scene's side: the controller's replies (players arriving,
// a player rejoining, the game starting, questions, decks, a forced exit) and the host's
// create-game screen's labels, limits, content level and sliders, read without a server.
#include "games/cards/tests/GameRoomFixture.h"

namespace jollivo::cards::testing {
namespace {

// A 701 reply adds the sender to pPlayersInfo keyed by its id, so a second one for "ann" leaves
// the size at 1. A reply without a profile changes no list, while one whose gmode is the other
// variant adds nobody and clears the connected and the disconnected players alike.
TEST_F(GameRoom, APlayerJoinsOnceAndAGameOfTheOtherVariantEmptiesBothLists) {
  controller->onActionHandling(701, Joined("ann"));
  controller->onActionHandling(701, Joined("ann"));
  ASSERT_EQ(state->running_game.pPlayersInfo.size(), 1u);
  EXPECT_EQ(state->running_game.pPlayersInfo[0].second.pUsername, "P ann");
  EXPECT_EQ(state->running_game.pPlayersInfo[0].second.pAvatarLoc, 2);
  controller->onActionHandling(701, Reply(R"({"reconnect":true})"));
  EXPECT_EQ(state->running_game.pPlayersInfo.size(), 1u) << "no profile, nothing";
  // Bob is put in by hand; with the list empty from the start, the last check would hold whether
  // or not the reply cleared it.
  state->running_game.pDisconnectedPlayersInfo = {{"bob", ProfileInfo{}}};
  controller->onActionHandling(701, Joined("cat", R"(,"gmode":"TCO")"));
  EXPECT_TRUE(state->running_game.pPlayersInfo.empty());
  EXPECT_TRUE(state->running_game.pDisconnectedPlayersInfo.empty());
}

// The four cases share one controller and state. While a game is being created, the screen shows
// only after the delay for a host or a guest; in a running game the question screen shows within
// the reply itself.
TEST_F(GameRoom, ARejoiningPlayerComesBackToWhereItsGameIs) {
  struct Case {
    const char* name;
    bool creating, host;
    float delay;  // until its screen shows
    bool decksAsked;
    bool onQuestion = false;  // its question screen showed when the link dropped
  };
  const Case cases[] = {
      {"host of a game being created", true, true, GameController::kHostRejoinDelay, true},
      {"guest of a game being created", true, false, GameController::kGuestRejoinDelay, false},
      {"player of a running game", false, false, 0, true},
      {"player of a running game back from its question", false, false, 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Whatever the checks below read is put back first, so a value left by the case before cannot
    // pass for this reply's work.
    state->running_game.pPlayersInfo.clear();
    state->isReconnect = false;
    controller->main_panel->setActive(!c.onQuestion);
    controller->to_question->setActive(c.onQuestion);
    // The create-game screen starts shown for a non-host, so the later check that it is hidden has
    // something to hide.
    controller->create_game_panel->setActive(!c.host);
    state->isFetchDeckReqSended = false;
    const std::string extra = std::string(R"(,"reconnect":true,"creating":)") + (c.creating ? "true" : "false") +
                              R"(,"rounds":5,"crounds":3,"gmode":"BLUFF","gTitle":"Deep Cuts")";
    // The player's own id is what makes this a rejoin of this device; the same reply for "ann"
    // after the loop moves no screen.
    JsonObject reply = Joined(MyId(), extra);
    // isHost belongs inside the nested profile, while the extra text holds the fields beside it,
    // so it is set on the parsed object.
    reply.find("profile")->object()->set("isHost", c.host);
    controller->onActionHandling(701, reply);
    EXPECT_EQ(state->running_game.pPlayersInfo.size(), 1u);
    EXPECT_TRUE(state->isReconnect);
    EXPECT_EQ(state->isFetchDeckReqSended, c.decksAsked) << "asked at once, before any wait";
    EXPECT_EQ(state->current_game.title, "Deep Cuts");
    EXPECT_EQ(state->running_game.rounds, 5);
    EXPECT_EQ(state->running_game.currentRound, 3) << "the current round as given, none added";
    EXPECT_EQ(state->running_game.isHost, c.host);
    EXPECT_FALSE(controller->main_panel->activeSelf()) << "every screen hidden";
    EXPECT_FALSE(controller->create_game_panel->activeSelf());
    // Running games end their checks here, as they have no delay to wait out. The panels they
    // leave showing are set again at the top of the loop.
    if (!c.creating) {
      EXPECT_TRUE(controller->to_question->activeSelf()) << "the question screen at once";
      EXPECT_FALSE(Logged("no screen behaviour")) << "its replies heard before it shows";
      continue;
    }
    // The two runs close in on the delay from both sides: 0.1 s before it nothing shows, and 0.15
    // s later, 0.05 s past it, the screen must be there.
    Run(c.delay - 0.1);
    EXPECT_FALSE(controller->create_game_panel->activeSelf());
    EXPECT_FALSE(controller->join_game_panel->activeSelf());
    Run(0.15);
    // A host returns to the create-game screen alone; a guest gets the join screen together with
    // the main panel.
    EXPECT_EQ(controller->create_game_panel->activeSelf(), c.host);
    EXPECT_EQ(controller->main_panel->activeSelf(), !c.host);
    EXPECT_EQ(controller->join_game_panel->activeSelf(), !c.host);
    // The top of the loop does not set the join panel, so a guest's would stay shown into the
    // cases that follow.
    controller->create_game_panel->setActive(false);
    controller->join_game_panel->setActive(false);
  }
  controller->onActionHandling(701, Joined("ann", R"(,"reconnect":true,"creating":false)"));
  EXPECT_TRUE(state->isReconnect) << "another player's rejoin moves nobody";
}

// A 702 is handled in two steps: the round goes back to 0 for any such reply, but the start
// itself, with its screens, analytics and match, needs a startTitle.
TEST_F(GameRoom, TheGameStartsWithItsTitleOnlyAndStartsAMatchForTheDeck) {
  controller->to_question->setActive(false);
  state->running_game.currentRound = 4;
  controller->onActionHandling(702, Reply(R"({"deckId":"5"})"));
  EXPECT_EQ(state->running_game.currentRound, 0) << "the round reset";
  EXPECT_FALSE(state->isGameStarting) << "no title: nothing more";

  // The deck must be known to DeckManager before the start; the reply names it by the text "5",
  // the deck by the number 5.
  DeckInfo deck;
  deck.id = 5;
  deck.title = "Say What";
  DeckManager::Instance()->UpdateDecks({deck});
  state->game_code = "AB12";
  controller->main_panel->setActive(true);
  ASSERT_TRUE(Pump([&] { return MatchEndAPIHelper::Instance().PlayerGameRef() != nullptr; }));
  // Matches are counted just before the reply, so the check asks for exactly one more, whatever
  // the player already had.
  const size_t before = api.matches->MatchesOf(me).size();
  controller->onActionHandling(
      702, Reply(R"({"startTitle":"Say What","deckId":"5","startImage":"","gameMode":"BLUFF","timeout":3000,"rounds":5})"));
  EXPECT_TRUE(state->isGameStarting);
  EXPECT_EQ(state->running_game.startTitle, "Say What");
  EXPECT_EQ(state->game_code, "");
  EXPECT_FALSE(controller->main_panel->activeSelf());
  // The start is spread over time: the main panel hides and isGameStarting is set within the
  // reply, and by 0.6 s the filler shows and the flag is down again.
  Run(0.6);
  EXPECT_TRUE(controller->filler_panel->activeSelf()) << "the filler faded in";
  EXPECT_FALSE(state->isGameStarting);
  EXPECT_TRUE(AnalyticsEvents::Store()->HasKey("Say What")) << "the deck played";
  EXPECT_EQ(AnalyticsEvents::funnel_action, "tlm_dfun_03_round_start");
  ASSERT_TRUE(Pump([&] { return api.matches->MatchesOf(me).size() == before + 1; })) << "a match started";
  EXPECT_EQ(MatchEndAPIHelper::GetGameMode(5, state->pCurrGameType), MatchGameMode{10005});
}

TEST_F(GameRoom, QuestionsAndOptionsKeepTheQuestionAndAForcedExitEndsOrLeavesByItsReason) {
  controller->onActionHandling(703, Reply(R"({"question":"Why?","image":"http://pics/1.png","round":2})"));
  EXPECT_EQ(state->running_game.question, "Why?");
  EXPECT_EQ(state->running_game.questionImg, "http://pics/1.png");
  EXPECT_EQ(state->running_game.currentRound, 2);
  // A 703 without a question keeps the old one, but without an image it clears the picture, so a
  // picture never outlives its question round.
  controller->onActionHandling(703, Reply(R"({"round":0})"));
  EXPECT_EQ(state->running_game.question, "Why?");
  EXPECT_EQ(state->running_game.questionImg, "") << "no picture this time";
  EXPECT_EQ(state->running_game.currentRound, 2) << "round 0 keeps the round";
  controller->onActionHandling(705, Reply(R"({"question":"How?","image":""})"));
  EXPECT_EQ(state->running_game.question, "How?");
  EXPECT_EQ(state->running_game.questionImg, "") << "an empty picture changes nothing";

  // Each of these five reasons records one ending, and only 501 records it as over; a null text
  // means that no leave is looked for in the log.
  struct Case {
    int reason;
    const char* left;  // the leave's reason, or none
    bool over;         // ended as over
  };
  const Case cases[] = {
      {500, "Game has ended\n Player profile not ready to join the game.", false},
      {501, nullptr, true},
      {502, "Game has ended\n No more players in the game", false},
      {503, "This game has already started.", false},
      {504, "Game has ended", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    // The text for 504 also begins those for 500 and 502, so a line kept from an earlier case
    // could be taken for this one's.
    endings.clear();
    log.clear();
    controller->onActionHandling(799, Reply(R"({"reason":)" + std::to_string(c.reason) + "}"));
    EXPECT_EQ(endings, std::vector<bool>{c.over});
    if (c.left) {
      EXPECT_TRUE(Logged(std::string("Leaving the card game: ") + c.left));
    }
  }
  endings.clear();
  controller->onActionHandling(799, Reply(R"({"reason":505})"));
  EXPECT_TRUE(endings.empty()) << "another reason does nothing";
}

TEST_F(GameRoom, TheWaitingLabelTellsHowManyMoreAndPlayShowsWithinTheLimits) {
  state->current_game.min_players = 3;
  state->current_game.max_players = 8;
  ShowCreate();
  struct Case {
    int players;
    const char* count;
    const char* waiting;
  };
  // With limits of 3 and 8, one player gives 3 - 1 = 2 more to wait for. Both limits are
  // inclusive: 3 and 8 leave the label empty, 9 is over. The count turns plural from 2, so none
  // reads "0 Player".
  const Case cases[] = {
      {0, "0 Player", "Waiting for 3 more Players..."},
      {1, "1 Player", "Waiting for 2 more Players..."},
      {2, "2 Players", "Waiting for 1 more Player..."},
      {3, "3 Players", ""},
      {8, "8 Players", ""},
      {9, "9 Players", "Max players of 8 threshold reached"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.players);
    Players(c.players);
    // The reply is empty because the screen counts the players held in the state, which Players
    // has just set.
    create->onActionHandling(701, {});
    EXPECT_EQ(create->player_count_lbl->text(), c.count);
    EXPECT_EQ(create->waiting_lbl->text(), c.waiting);
    // Play and the waiting text exclude each other: the button shows exactly when there is nothing
    // to wait for.
    EXPECT_EQ(create->play_btn->activeSelf(), std::string(c.waiting).empty());
    EXPECT_EQ(create->profile_container_grid->transform().childCount(), c.players);
    EXPECT_EQ(create->ids.size(), size_t(c.players));
    EXPECT_EQ(create->profile_container->getComponent<engine::ui::Widget>()->bottomAnchor.absolute,
              c.players >= 6 ? Create_game::kManyPlayersOffset : Create_game::kFewPlayersOffset);
  }
  // With inLobby set the screen ignores the departure; otherwise the one player now in the state
  // would turn the label into "1 Player".
  state->inLobby = true;
  Players(1);
  create->onActionHandling(798, {});
  EXPECT_EQ(create->player_count_lbl->text(), "9 Players") << "deaf once left";
}

// The deck's variant sets the minimum: TCO raises it from 2 to 3, so two players wait for one
// more, and a BLUFF deck brings it back to 2. Labels and button follow within the same reply.
TEST_F(GameRoom, ADeckOfTheFunniestGameNeedsThreePlayersAtOnce) {
  DeckInfo bluff, funniest;
  bluff.id = 1;
  bluff.title = "Bluffs";
  bluff.type = "BLUFF";
  funniest.id = 2;
  funniest.title = "Laughs";
  funniest.type = "TCO";
  DeckManager::Instance()->UpdateDecks({bluff, funniest});
  state->current_game.min_players = 2;
  ShowCreate();
  Players(2);
  create->UpdatePlayerCount();
  EXPECT_TRUE(create->play_btn->activeSelf());
  create->onActionHandling(708, Reply(R"({"startTitle":"x","deckId":"2","gameMode":"TCO"})"));
  EXPECT_EQ(state->current_game.min_players, 3);
  EXPECT_EQ(create->waiting_lbl->text(), "Waiting for 1 more Player...");
  EXPECT_FALSE(create->play_btn->activeSelf());
  // The title shown is that of the deck found by its id, not the reply's startTitle "x".
  EXPECT_EQ(create->title_lbl->text(), "Laughs");
  create->onActionHandling(708, Reply(R"({"startTitle":"x","deckId":"1","gameMode":"BLUFF"})"));
  EXPECT_EQ(state->current_game.min_players, 2);
  EXPECT_TRUE(create->play_btn->activeSelf());
}

TEST_F(GameRoom, TheSlidersThirdsGiveTheLevelAndTheLengthCount) {
  struct Case {
    float position;
    int32_t level, questions;
  };
  // The parts are not equal: the middle level takes about half of the travel. The edges belong to
  // the outer levels, so 0.25 is still level 0 and 0.75 is already level 2.
  const Case cases[] = {{0, 0, 5}, {0.25f, 0, 5}, {0.26f, 1, 7}, {0.74f, 1, 7}, {0.75f, 2, 10}, {1, 2, 10}};
  Handle<engine::GameObject> holder = engine::GameObject::create("Length", *controller->create_game_panel);
  Handle<GameLength_Slider> length = holder->addComponent<GameLength_Slider>();
  length->slider = holder->addComponent<engine::ui::Slider>();
  length->length_lbls.push_back(engine::GameObject::create("Count", *holder)->addComponent<engine::ui::Label>());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    EXPECT_EQ(Adult_Slider::LevelAt(c.position), c.level);
    length->slider->setValue(c.position);
    // This slider is put together by hand, so its update is called after each move; the layout's
    // content slider below follows setValue by itself.
    length->UpdateLengthLevel();
    EXPECT_EQ(length->level, c.level);
    EXPECT_EQ(length->questions, c.questions);
    EXPECT_EQ(length->length_lbls[0]->text(), std::to_string(c.questions));
  }
  // The layout's content slider: the chosen level's label shows larger.
  ShowCreate();
  create->slider->adult_slider->setValue(1);
  EXPECT_EQ(create->slider->level, 2);
  EXPECT_EQ(create->slider->game_level, "Bring it ON");
  EXPECT_EQ(create->slider->adult_lbls[2]->fontSize(), Adult_Slider::kShownSize);
  EXPECT_EQ(create->slider->adult_lbls[0]->fontSize(), Adult_Slider::kOtherSize);
}

// Each slider's first update (the screen setting it up) is silent; the next, the player's
// move, plays the click.
TEST_F(GameRoom, EachSlidersFirstUpdatePlaysNothingAndTheNextTheClick) {
  Handle<Tullimo::SoundManager> sounds = Tullimo::SoundManager::Instance();
  ASSERT_TRUE(sounds);
  // The clip's name is what the play log is searched for, and its 0.01 s keeps the waits for
  // silence short.
  sounds->button_click = std::make_shared<engine::AudioClip>("button_click", 0.01);
  Handle<engine::GameObject> holder = engine::GameObject::create("Sliders", *controller->create_game_panel);
  holder->setActive(false);  // the updates below are the only ones
  Handle<Adult_Slider> content = holder->addComponent<Adult_Slider>();
  content->adult_slider = holder->addComponent<engine::ui::Slider>();
  Handle<GameLength_Slider> length = holder->addComponent<GameLength_Slider>();
  length->slider = content->adult_slider;
  const std::pair<const char*, std::function<void()>> sliders[] = {{"content", [&] { content->UpdateAdultLevel(); }},
                                                                   {"length", [&] { length->UpdateLengthLevel(); }}};
  for (const auto& [name, update] : sliders) {
    SCOPED_TRACE(name);
    // The order matters: the same component is updated twice, with 0 clicks expected the first
    // time and 1 the second.
    for (const size_t expected : {0u, 1u}) {
      // Each round waits until the effects source is silent and then empties the log, so only
      // sounds started by this update are counted.
      ASSERT_TRUE(Pump([&] {
        Run(kFrame);
        return !sounds->sfx_source->isPlaying();
      }));
      engine::AudioSource::clearPlayLog();
      update();
      size_t clicks = 0;
      for (const auto& played : engine::AudioSource::playLog()) clicks += played.clip == "button_click";
      EXPECT_EQ(clicks, expected);
    }
  }
}

}  // namespace
}  // namespace jollivo::cards::testing
