// A friends-mode game room's host: the create-game screen's code, length and start, the code
// handed to the platform's lobby, a stored code's join and the join screen, partly against the
// zone-and-room stand-in from a deck's popup to the create-game screen and to the start.
#include "games/cards/tests/GameRoomFixture.h"

namespace jollivo::cards::testing {
namespace {

// The host's whole way on the stand-in: the popup's game, its create-game screen with the code
// and the deck's title, the code handed to the platform's lobby once, and the start with the
// chosen level and length.
TEST_F(GameRoom, TheHostsGameShowsItsCodeAndStartsWithTheChosenLevelAndLength) {
  devserver::cards::CardSettings alone;
  alone.friendsMinPlayers = 1;  // the host may start by itself
  Serve(11, alone);
  OpenFriendsMode();
  create = controller->create_game_panel->getComponent<Create_game>();
  SignIn();
  ASSERT_FALSE(HasFatalFailure());
  Handle<DeckManager> decks = DeckManager::Instance();
  Handle<Deck> tile = decks->mGrid->transform().child(0)->gameObject().getComponent<Deck>();
  ASSERT_TRUE(tile);
  tile->getComponent<engine::ui::Button>()->click();
  decks->mPlayButton->getComponent<engine::ui::Button>()->click();
  ASSERT_TRUE(Pump([&] {
    engine.step(kFrame);
    return controller->create_game_panel->activeSelf() && !create->secret_lbl->text().empty();
  })) << "the create-game screen with its code";
  ASSERT_TRUE(Pump([&] {
    engine.step(kFrame);
    return create->player_count_lbl->text() == "1 Player";
  })) << "the host, from the room's 701";
  EXPECT_EQ(create->secret_lbl->text(), state->current_game.secret);
  EXPECT_EQ(create->title_lbl->text(), state->current_game.title);
  EXPECT_EQ(create->waiting_lbl->text(), "");
  EXPECT_TRUE(create->isSecretFetched);
  // The code's invite link goes to the share sheet and to the messaging app.
  UIHandler::InviteEndpoint = "https://play.example/join";
  device->dialogs.clear();
  create->share_btn->getComponent<engine::ui::Button>()->click();
  create->whatsapp_btn->getComponent<engine::ui::Button>()->click();
  UIHandler::InviteEndpoint.clear();
  const std::string link = "Join my game https://play.example/join/?pin=" + state->current_game.secret;
  ASSERT_EQ(device->dialogs.size(), 2u);
  EXPECT_TRUE(device->dialogs[0].starts_with("share(" + link + "|")) << device->dialogs[0];
  EXPECT_NE(device->dialogs[1].find(link), std::string::npos) << device->dialogs[1];

  // Outside the limits play sends nothing; within them the level and the first toggle on go.
  state->current_game.min_players = 2;
  create->UpdatePlayerCount();
  EXPECT_FALSE(create->play_btn->activeSelf());
  create->CreateNewGame();
  Run(0.2);
  EXPECT_EQ(Commands(601).size(), 1u) << "only the lobby's create";
  state->current_game.min_players = 1;
  create->UpdatePlayerCount();
  ASSERT_TRUE(create->play_btn->activeSelf());
  create->slider->adult_slider->setValue(0.5f);
  create->game_length_obj[1]->toggle->setValue(true);
  create->play_btn->getComponent<engine::ui::Button>()->click();
  ASSERT_TRUE(Pump([&] { return Commands(601).size() == 2; }));
  EXPECT_EQ(Commands(601)[1], Payload()
                                  .putInt("adult_mode", 1)
                                  .putInt("match_length", 7)
                                  .putUtfString("room", state->current_game.room_name));
  EXPECT_EQ(state->running_game.AdultLevel, 1);
  ASSERT_TRUE(Pump([&] {
    engine.step(kFrame);
    return controller->filler_panel->activeSelf();
  })) << "the server's 702 starts the game";
  EXPECT_FALSE(controller->create_game_panel->activeSelf());
}

TEST_F(GameRoom, TheMatchIsAsLongAsTheFirstToggleOnAndOneQuestionWithNone) {
  std::vector<int32_t> values;
  for (const Handle<GameLength>& length : create->game_length_obj) values.push_back(length->value);
  ASSERT_EQ(values, (std::vector<int32_t>{5, 7, 10})) << "the layout's toggles";
  struct Case {
    std::vector<bool> on;
    int32_t length;
  };
  const Case cases[] = {{{false, false, false}, 1}, {{true, false, false}, 5}, {{false, false, true}, 10},
                        {{false, true, true}, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    for (size_t i = 0; i < c.on.size(); ++i) {
      create->game_length_obj[i]->toggle->group = 0;  // more than one on only outside the group
      create->game_length_obj[i]->toggle->setValue(c.on[i]);
    }
    EXPECT_EQ(create->MatchLength(), c.length);
  }
}

// The scene's controller as far as the create-game screen sees it: what it hands the platform.
class RecordingController : public GameController {
 public:
  std::vector<std::string> started;
  void StartInvitedGame(const std::string& json) override { started.push_back(json); }

 protected:
  void Start() override {}
};

TEST_F(GameRoom, TheGamesCodeGoesToThePlatformsLobbyOnceAsTextWithTheGameType) {
  const Handle<GameController> scenes = GameController::instance;
  Handle<RecordingController> fake = engine::GameObject::create("Recorder")->addComponent<RecordingController>();
  ASSERT_EQ(GameController::instance.get(), fake.get());
  create->UpdateLabels();
  EXPECT_TRUE(fake->started.empty()) << "no code yet";
  state->pCurrGameType = Tullimo::GameType::Normal;
  state->current_game.secret = "AB12";
  create->UpdateLabels();
  Players(2);
  create->UpdatePlayerCount();
  state->current_game.secret = "CD34";
  create->UpdateLabels();
  GameController::instance = scenes;
  EXPECT_EQ(fake->started, std::vector<std::string>{R"({"invite_code":"AB12","mode":1})"});
}

TEST_F(GameRoom, AStoredCodeJoinsWithoutATapAndAWrongCodeIsSaidAndForgotten) {
  SignIn();
  ASSERT_FALSE(HasFatalFailure());
  AnalyticsEvents::Store()->SetString(AnalyticsEvents::USERNAME, "Ann");
  Handle<JoinGame> join = controller->join_game_panel->getComponent<JoinGame>();
  state->game_code = "ZZ99";
  controller->SlideInJoinScreen();
  ASSERT_TRUE(Pump([&] { return Commands(602).size() == 1; })) << "sent without a tap";
  EXPECT_EQ(Commands(602)[0], Payload().putUtfString("room", "Lobby").putUtfString("game_secret", "ZZ99"));
  // The stand-in may answer within the same pump: the key is hidden only until then.
  if (join->wrong_code->text() != JoinGame::kWrongCode) {
    EXPECT_FALSE(join->join_btn->activeSelf()) << "hidden until the answer";
  }
  ASSERT_TRUE(Pump([&] {
    engine.step(kFrame);
    return join->wrong_code->text() == JoinGame::kWrongCode;
  }));
  EXPECT_EQ(state->game_code, "") << "not tried again";
  EXPECT_TRUE(join->join_btn->activeSelf());
  // A typed change clears the error; three letters do not make a code.
  join->secret_inputs[0]->setValue("AB1");
  EXPECT_EQ(join->wrong_code->text(), "");
  join->Join_Game();
  join->secret_inputs[0]->setValue("AB12");
  join->Join_Game();
  ASSERT_TRUE(Pump([&] { return Commands(602).size() == 2; }));
  EXPECT_EQ(Commands(602)[1].getUtfString("game_secret"), "AB12") << "the short code went nowhere";
  // The leave button while still in the lobby only closes the panel.
  join->leave_btn->getComponent<engine::ui::Button>()->click();
  EXPECT_FALSE(controller->join_game_panel->activeSelf());
}

TEST_F(GameRoom, TheJoinScreenRefusesAGameOfTheOtherVariantAndFollowsTheRoomsPlayers) {
  controller->SlideInJoinScreen();
  Run(2 * kFrame);
  Handle<JoinGame> join = controller->join_game_panel->getComponent<JoinGame>();
  Players(3);
  join->onActionHandling(701, {});
  Run(0.05);
  EXPECT_EQ(join->player_count_lbl->text(), "") << "not before the state has the reply";
  Run(0.1);
  EXPECT_EQ(join->player_count_lbl->text(), "3 Players");
  Players(1);
  join->onActionHandling(798, Reply(R"({"gmode":"TCO"})"));
  Run(0.2);
  EXPECT_EQ(join->player_count_lbl->text(), "3 Players") << "the other variant's departure";
  join->onActionHandling(715, Reply(R"({"gmode":"TCO"})"));
  Run(0.2);
  EXPECT_EQ(join->player_count_lbl->text(), "1 Player") << "a drop always";
  EXPECT_EQ(join->ids, std::vector<std::string>{MyId()});

  join->onActionHandling(702, Reply(R"({"game":{"roomName":"game_1","gameMode":"BLUFF","secret":"AB12","title":"T"}})"));
  EXPECT_EQ(join->join_label->text(), JoinGame::kWaiting);
  EXPECT_FALSE(join->secret_inputs[0]->isEnabled.get());
  EXPECT_EQ(state->current_game.room_name, "game_1");
  state->running_game.gameMode = "TCO";
  join->onActionHandling(702, Reply(R"({"game":{"roomName":"game_2","gameMode":"TCO"}})"));
  EXPECT_EQ(join->wrong_code->text(), JoinGame::kWrongMode);
  EXPECT_EQ(join->join_label->text(), "");
  EXPECT_TRUE(join->join_btn->activeSelf());
  EXPECT_TRUE(state->wrong_mode) << "the room left keeps this screen";
  EXPECT_EQ(state->current_game.room_name, "game_1") << "the refused game is not taken";
  EXPECT_TRUE(controller->join_game_panel->activeSelf());
}

}  // namespace
}  // namespace jollivo::cards::testing
