// A friends-mode game room from the scene's side: the controller's replies (players arriving,
// a player rejoining, the game starting, questions, decks, a forced exit) and the host's
// create-game screen (its labels, limits, content level, length and start), read without a
// server; then the host's way against the zone-and-room stand-in from a deck's popup to the
// create-game screen with its code and to the start.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Audio.h"
#include "engine/ui/Button.h"
#include "engine/ui/Controls.h"
#include "framework/JsonText.h"
#include "games/cards/friends/CreateGame.h"
#include "games/cards/friends/JoinGame.h"
#include "games/cards/friends/LobbyController.h"
#include "games/cards/shell/DeckManager.h"
#include "games/cards/shell/GameSplitter.h"
#include "games/cards/shell/ProfileManager.h"
#include "games/cards/shell/SoundManager.h"
#include "games/cards/shell/UIHandler.h"
#include "games/cards/tests/QuickPlayFixture.h"
#include "platform/events/GameActionManager.h"

namespace jollivo::cards::testing {
namespace {

using engine::Handle;
using sdk::zoneroom::Payload;
using vintor::JsonObject;

class GameRoom : public QuickPlay {
 protected:
  void SetUp() override {
    QuickPlay::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    OpenFriendsMode();
    Tullimo::ProfileManager::Instance()->isOnBoardingEnable(false);
    create = controller->create_game_panel->getComponent<Create_game>();
    ASSERT_TRUE(create);
    ended = quenbrook::core::GameActionManager::InGameActions::OnGameEnded.add(
        [this](std::shared_ptr<quenbrook::GameItem>, bool over) { endings.push_back(over); });
  }
  void TearDown() override {
    quenbrook::core::GameActionManager::InGameActions::OnGameEnded.remove(ended);
    QuickPlay::TearDown();
  }

  static JsonObject Reply(const std::string& json) { return *vintor::ParseJson(json).object(); }
  // A 701 of the game room for `id`.
  JsonObject Joined(const std::string& id, const std::string& extra = "") const {
    return Reply(R"({"profile":{"id":")" + id + R"(","username":"P )" + id + R"(","avatar":"2"})" + extra + "}");
  }
  std::string MyId() const { return Tullimo::ProfileManager::Instance()->Id(); }
  // `count` players present, the first of them the local player.
  void Players(int count) {
    state->running_game.pPlayersInfo.clear();
    for (int i = 0; i < count; ++i) state->addPlayers(*Joined(i == 0 ? MyId() : "p" + std::to_string(i)).find("profile")->object());
  }
  void ShowCreate() {
    controller->main_panel->setActive(false);
    controller->create_game_panel->setActive(true);
    Run(2 * kFrame);
  }

  Handle<Create_game> create;
  engine::Event<std::shared_ptr<quenbrook::GameItem>, bool>::Id ended{};
  std::vector<bool> endings;
};

TEST_F(GameRoom, APlayerJoinsOnceAndAGameOfTheOtherVariantEmptiesBothLists) {
  controller->onActionHandling(701, Joined("ann"));
  controller->onActionHandling(701, Joined("ann"));
  ASSERT_EQ(state->running_game.pPlayersInfo.size(), 1u);
  EXPECT_EQ(state->running_game.pPlayersInfo[0].second.pUsername, "P ann");
  EXPECT_EQ(state->running_game.pPlayersInfo[0].second.pAvatarLoc, 2);
  controller->onActionHandling(701, Reply(R"({"reconnect":true})"));
  EXPECT_EQ(state->running_game.pPlayersInfo.size(), 1u) << "no profile, nothing";
  state->running_game.pDisconnectedPlayersInfo = {{"bob", ProfileInfo{}}};
  controller->onActionHandling(701, Joined("cat", R"(,"gmode":"TCO")"));
  EXPECT_TRUE(state->running_game.pPlayersInfo.empty());
  EXPECT_TRUE(state->running_game.pDisconnectedPlayersInfo.empty());
}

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
    state->running_game.pPlayersInfo.clear();
    state->isReconnect = false;
    controller->main_panel->setActive(!c.onQuestion);
    controller->to_question->setActive(c.onQuestion);
    controller->create_game_panel->setActive(!c.host);
    state->isFetchDeckReqSended = false;
    const std::string extra = std::string(R"(,"reconnect":true,"creating":)") + (c.creating ? "true" : "false") +
                              R"(,"rounds":5,"crounds":3,"gmode":"BLUFF","gTitle":"Deep Cuts")";
    JsonObject reply = Joined(MyId(), extra);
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
    if (!c.creating) {
      EXPECT_TRUE(controller->to_question->activeSelf()) << "the question screen at once";
      EXPECT_FALSE(Logged("no screen behaviour")) << "its replies heard before it shows";
      continue;
    }
    Run(c.delay - 0.1);
    EXPECT_FALSE(controller->create_game_panel->activeSelf());
    EXPECT_FALSE(controller->join_game_panel->activeSelf());
    Run(0.15);
    EXPECT_EQ(controller->create_game_panel->activeSelf(), c.host);
    EXPECT_EQ(controller->main_panel->activeSelf(), !c.host);
    EXPECT_EQ(controller->join_game_panel->activeSelf(), !c.host);
    controller->create_game_panel->setActive(false);
    controller->join_game_panel->setActive(false);
  }
  controller->onActionHandling(701, Joined("ann", R"(,"reconnect":true,"creating":false)"));
  EXPECT_TRUE(state->isReconnect) << "another player's rejoin moves nobody";
}

TEST_F(GameRoom, TheGameStartsWithItsTitleOnlyAndStartsAMatchForTheDeck) {
  controller->to_question->setActive(false);
  state->running_game.currentRound = 4;
  controller->onActionHandling(702, Reply(R"({"deckId":"5"})"));
  EXPECT_EQ(state->running_game.currentRound, 0) << "the round reset";
  EXPECT_FALSE(state->isGameStarting) << "no title: nothing more";

  DeckInfo deck;
  deck.id = 5;
  deck.title = "Say What";
  DeckManager::Instance()->UpdateDecks({deck});
  state->game_code = "AB12";
  controller->main_panel->setActive(true);
  ASSERT_TRUE(Pump([&] { return MatchEndAPIHelper::Instance().PlayerGameRef() != nullptr; }));
  const size_t before = api.matches->MatchesOf(me).size();
  controller->onActionHandling(
      702, Reply(R"({"startTitle":"Say What","deckId":"5","startImage":"","gameMode":"BLUFF","timeout":3000,"rounds":5})"));
  EXPECT_TRUE(state->isGameStarting);
  EXPECT_EQ(state->running_game.startTitle, "Say What");
  EXPECT_EQ(state->game_code, "");
  EXPECT_FALSE(controller->main_panel->activeSelf());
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
  controller->onActionHandling(703, Reply(R"({"round":0})"));
  EXPECT_EQ(state->running_game.question, "Why?");
  EXPECT_EQ(state->running_game.questionImg, "") << "no picture this time";
  EXPECT_EQ(state->running_game.currentRound, 2) << "round 0 keeps the round";
  controller->onActionHandling(705, Reply(R"({"question":"How?","image":""})"));
  EXPECT_EQ(state->running_game.question, "How?");
  EXPECT_EQ(state->running_game.questionImg, "") << "an empty picture changes nothing";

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
    create->onActionHandling(701, {});
    EXPECT_EQ(create->player_count_lbl->text(), c.count);
    EXPECT_EQ(create->waiting_lbl->text(), c.waiting);
    EXPECT_EQ(create->play_btn->activeSelf(), std::string(c.waiting).empty());
    EXPECT_EQ(create->profile_container_grid->transform().childCount(), c.players);
    EXPECT_EQ(create->ids.size(), size_t(c.players));
    EXPECT_EQ(create->profile_container->getComponent<engine::ui::Widget>()->bottomAnchor.absolute,
              c.players >= 6 ? Create_game::kManyPlayersOffset : Create_game::kFewPlayersOffset);
  }
  state->inLobby = true;
  Players(1);
  create->onActionHandling(798, {});
  EXPECT_EQ(create->player_count_lbl->text(), "9 Players") << "deaf once left";
}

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
  const Case cases[] = {{0, 0, 5}, {0.25f, 0, 5}, {0.26f, 1, 7}, {0.74f, 1, 7}, {0.75f, 2, 10}, {1, 2, 10}};
  Handle<engine::GameObject> holder = engine::GameObject::create("Length", *controller->create_game_panel);
  Handle<GameLength_Slider> length = holder->addComponent<GameLength_Slider>();
  length->slider = holder->addComponent<engine::ui::Slider>();
  length->length_lbls.push_back(engine::GameObject::create("Count", *holder)->addComponent<engine::ui::Label>());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    EXPECT_EQ(Adult_Slider::LevelAt(c.position), c.level);
    length->slider->setValue(c.position);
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
    for (const size_t expected : {0u, 1u}) {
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
