// The end of a friends-mode game from the scene's side: the winner screen (winners by the best
// score, the line, widgets or full characters, the tap), the results screen (scoreboard,
// foolers and fooled, the winners line, the deck list, the replies that carry the game on) and
// the highlights (card kinds, names, voters, sharing and saving through the image capture);
// then a host alone plays a game on the zone-and-room stand-in to its winners and highlights,
// picks a new deck and plays the second game.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/ui/Button.h"
#include "framework/JsonText.h"
#include "games/cards/friends/Confetti_Screen.h"
#include "games/cards/friends/CreateGame.h"
#include "games/cards/friends/GameResults.h"
#include "games/cards/friends/HighlightsUI.h"
#include "games/cards/friends/QuestionManager.h"
#include "games/cards/friends/QuestionReview.h"
#include "games/cards/net/Constant.h"
#include "games/cards/shell/AnalyticsEvents.h"
#include "games/cards/shell/DeckManager.h"
#include "games/cards/shell/ProfileManager.h"
#include "games/cards/shell/SoundManager.h"
#include "games/cards/tests/QuickPlayFixture.h"
#include "sdk/recording/Recorder.h"
#include "social/ImageCaptureManager.h"

namespace jollivo::cards::testing {
namespace {

using engine::GameObject;
using engine::Handle;
using sdk::zoneroom::Payload;
using vintor::JsonObject;

// Opens the bluff variant with players ann, bob and the local one. Tests feed scores or stats into
// the shared state, show a screen and read what it built from them.
class GameEnd : public QuickPlay {
 protected:
  void SetUp() override {
    QuickPlay::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    OpenScene(GameSplitter::kBluffScene);
  }

  // Opening a scene replaces its objects, so the connector and the screens are fetched again here.
  // A test that changes the scene must go through this method, or its handles would still point
  // into the earlier one.
  void OpenScene(const char* scene) {
    Open(scene);
    Run(0.2);
    connector = Connector::Instance();
    Aim();
    Tullimo::ProfileManager::Instance()->isOnBoardingEnable(false);
    confetti = controller->confetti_panel->getComponent<Confetti_Screen>();
    results = controller->results_panel->getComponent<GameResults>();
    highlights = controller->highlights_panel->getComponent<HighlightsUI>();
    // This assertion leaves OpenScene but not its caller, which is why a test that calls it can
    // check HasFatalFailure afterwards.
    ASSERT_TRUE(confetti && results && highlights);
    state->running_game.gameMode = "BLUFF";
    state->running_game.rounds = 5;
    // The order of adding matters: players who tie for the win are listed as ann, bob, then the
    // local player.
    for (const char* id : {"ann", "bob"}) AddPlayer(id, id);
    AddPlayer(MyId(), "Me");
  }
  // The extra text is pasted in before the closing brace, so it must be empty or begin with a
  // comma, as in ,"avatarCfg":"...".
  void AddPlayer(const std::string& id, const std::string& name, const std::string& extra = "") {
    state->addPlayers(Object(R"({"id":")" + id + R"(","username":")" + name + "\"" + extra + "}"));
  }
  static JsonObject Object(const std::string& json) { return *vintor::ParseJson(json).object(); }
  std::string MyId() const { return Tullimo::ProfileManager::Instance()->Id(); }
  // Hiding everything first makes this a fresh showing even when the screen is already up. The two
  // frames let it build its content before a test reads it.
  void Show(const Handle<GameObject>& screen) {
    controller->HideScreenPanels();
    screen->setActive(true);
    Run(2 * kFrame);
  }
  // The scores travel as JSON text inside a JSON string, so the caller must escape the quotes:
  // {\"ann\":1} with its backslashes, not {"ann":1}.
  void Scores(const std::string& scores) {
    state->UpdateStats(Object(R"({"gameOver":true,"scores":")" + scores + R"("})"));
  }
  // The labels of a table's rows: "<name> <count>".
  static std::vector<std::string> Rows(const Handle<engine::ui::Table>& table) {
    std::vector<std::string> rows;
    for (int i = 0; i < table->transform().childCount(); ++i) {
      engine::Transform& row = *table->transform().child(i);
      // Both labels are dereferenced unchecked, so this suits the fooler and fooled tables, whose
      // rows have a name and a count.
      rows.push_back(row.find("profile_name_lbl")->gameObject().getComponent<engine::ui::Label>()->text() + " " +
                     row.find("score_lbl")->gameObject().getComponent<engine::ui::Label>()->text());
    }
    return rows;
  }
  static std::vector<std::string> Players(const Handle<engine::ui::Table>& table) {
    std::vector<std::string> ids;
    for (int i = 0; i < table->transform().childCount(); ++i)
      ids.push_back(table->transform().child(i)->gameObject().getComponent<Tullimo::Profile>()->pProfileInfo.pId);
    return ids;
  }
  static void Tap(const Handle<GameObject>& object) { object->getComponent<engine::ui::Button>()->click(); }

  Handle<Confetti_Screen> confetti;
  Handle<GameResults> results;
  Handle<HighlightsUI> highlights;
};

// ----- the winner screen

TEST_F(GameEnd, TheBestScoresWinTiedWinnersAreJoinedByAndAndNobodyPresentWinsNothing) {
  struct Case {
    std::string scores, line;
    std::vector<std::string> winners;
  };
  const std::string me = MyId();
  // A score of someone not in the game counts for nothing, so cat's 900 leaves no winner and the
  // line starts with a space. With all at 0 everyone wins, and "0" given as text counts as a
  // number. In the last case "4" beats -3, and the local player, who has no score, is not among
  // the winners.
  const std::vector<Case> cases = {
      {R"({\"ann\":7,\"bob\":9,\")" + me + R"(\":9})", "bob and Me won! Congratulations!", {"bob", me}},
      {R"({\"cat\":900})", " won! Congratulations!", {}},
      {R"({\"ann\":0,\"bob\":\"0\",\")" + me + R"(\":0})", "ann and bob and Me won! Congratulations!", {"ann", "bob", me}},
      {R"({\"ann\":-3,\"bob\":\"4\"})", "bob won! Congratulations!", {"bob"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scores);
    // Reset for each case, so a "won" from the first case cannot pass for a result of a later one.
    AnalyticsEvents::round_result = "lost";
    Scores(c.scores);
    Show(controller->confetti_panel);
    EXPECT_EQ(confetti->result_label->text(), c.line);
    std::vector<std::string> winners;
    for (const ProfileInfo& winner : state->game_stats.winners) winners.push_back(winner.pId);
    EXPECT_EQ(winners, c.winners) << "the round stats' winners";
    EXPECT_EQ(Players(confetti->filler_container), c.winners) << "one widget a winner";
    const bool mine = std::find(c.winners.begin(), c.winners.end(), me) != c.winners.end();
    EXPECT_EQ(AnalyticsEvents::round_result, mine ? "won" : "lost");
  }
  EXPECT_EQ(state->pCurrentScreen, Tullimo::Screen::Confetti);
}

TEST_F(GameEnd, TheWinnersLinePlaysTheWinnerSoundAndLeavingFadesTheEffectsOut) {
  const std::string clip = "Tullimo/Sounds/Friends/winner.wav";
  vintor::testing::AppFolders::write(folders.resources / clip, Shipped(clip));
  OpenScene(GameSplitter::kBluffScene);  // the clips load with the scene
  Handle<Tullimo::SoundManager> sounds = Tullimo::SoundManager::Instance();
  ASSERT_TRUE(sounds && sounds->winner);
  // The scene has just been opened again, so sounds from before the winner screen are dropped
  // here.
  engine::AudioSource::clearPlayLog();
  Scores(R"({\"ann\":1})");
  Show(controller->confetti_panel);
  std::vector<std::string> played;
  for (const auto& entry : engine::AudioSource::playLog()) played.push_back(entry.clip);
  EXPECT_EQ(played, std::vector<std::string>{"winner"});
  // Read before the screen closes, because the fade changes this same value and has to put it back
  // at the end.
  const float volume = sounds->sfx_source->volume();
  // Hiding the screen starts the half-second fade. At 0.25 s the sound still plays but more
  // quietly; at 0.25 + 0.35 = 0.6 s it has stopped.
  controller->confetti_panel->setActive(false);
  Run(0.25);
  EXPECT_TRUE(sounds->sfx_source->isPlaying());
  EXPECT_LT(sounds->sfx_source->volume(), volume) << "fading";
  Run(0.35);
  EXPECT_FALSE(sounds->sfx_source->isPlaying()) << "silent after half a second";
  EXPECT_FLOAT_EQ(sounds->sfx_source->volume(), volume) << "its volume back for the next effect";
}

TEST_F(GameEnd, FullCharactersOnlyWhenEveryWinnerHasAnAvatarConfiguration) {
  // The local player goes too, so that ann and bob, tied at 5, are the whole set of winners.
  state->running_game.pPlayersInfo.clear();
  AddPlayer("ann", "Ann", R"(,"avatarCfg":"{\"charId\":\"boy\"}")");
  AddPlayer("bob", "Bob");
  // The configuration is set on the stored player directly, so the test does not depend on how the
  // reply's avatarCfg is read. Bob has none, and that one gap is enough to keep the widgets for
  // both.
  for (auto& [id, info] : state->running_game.pPlayersInfo)
    if (id == "ann") info.pAvatarCfg = R"({"charId":"boy"})";
  Scores(R"({\"ann\":5,\"bob\":5})");
  Show(controller->confetti_panel);
  EXPECT_FALSE(confetti->player1->gameObject().activeSelf());
  EXPECT_FALSE(confetti->player2->gameObject().activeSelf());
  for (int i = 0; i < confetti->filler_container->transform().childCount(); ++i)
    EXPECT_TRUE(confetti->filler_container->transform().child(i)->gameObject().activeSelf()) << "the widgets show";

  // With the gap closed, the same scores give the other picture: both full characters on, every
  // widget off.
  for (auto& [id, info] : state->running_game.pPlayersInfo) info.pAvatarCfg = R"({"charId":"boy"})";
  Show(controller->confetti_panel);
  EXPECT_TRUE(confetti->player1->gameObject().activeSelf());
  EXPECT_TRUE(confetti->player2->gameObject().activeSelf());
  for (int i = 0; i < confetti->filler_container->transform().childCount(); ++i)
    EXPECT_FALSE(confetti->filler_container->transform().child(i)->gameObject().activeSelf()) << "full characters in place";
}

TEST_F(GameEnd, ATapBeforeSixSecondsSlidesToTheHighlightsAndTheWaitDoesNotLeaveAgain) {
  Scores(R"({\"ann\":1})");
  Show(controller->confetti_panel);
  Run(1);
  Tap(confetti->confetti_container);
  // The slide takes about half a second, so 0.6 s is enough to find the next screen up and this
  // one hidden.
  Run(0.6);
  EXPECT_FALSE(controller->confetti_panel->activeSelf());
  EXPECT_TRUE(controller->highlights_panel->activeSelf()) << "the bluff game's end screen";
  EXPECT_FALSE(controller->results_panel->activeSelf());

  // Left alone, it goes after 6 s; a new game starting only hides it.
  Show(controller->confetti_panel);
  // 5.8 s lies just before the six-second limit. The further 0.8 s makes 6.6 s, which covers both
  // the limit and the slide after it.
  Run(5.8);
  EXPECT_TRUE(controller->confetti_panel->activeSelf());
  Run(0.8);
  EXPECT_TRUE(controller->highlights_panel->activeSelf());
  Show(controller->confetti_panel);
  // With a new game starting the tap hides the screen at once, so no time is run here, and no end
  // screen follows.
  state->isGameStarting = true;
  Tap(confetti->confetti_container);
  EXPECT_FALSE(controller->confetti_panel->activeSelf());
  EXPECT_FALSE(controller->highlights_panel->activeSelf());
}

// ----- the results screen

TEST_F(GameEnd, TheResultsListPresentPlayersWithCountsAndMyScoreIsTheLocalCount) {
  // In this reply cat has scores and counts but is not among the players, so cat must be missing
  // from all three tables. Some numbers come as text ("900", "2") and have to sort and show like
  // the others.
  const std::string me = MyId();
  // Left at 7 on purpose. The stats below give the local player no wasPsyched, so the screen must
  // set 0 and not keep the old count.
  results->myScore = 7;  // an earlier game's
  state->UpdateStats(Object(std::string(R"({"gameOver":true,"scores":"{\"ann\":500,\")") + me +
                            R"(\":1500,\"bob\":\"900\",\"cat\":2000}","stats":"{)"
                            R"(\"ann\":{\"wasPsyched\":3,\"hasPsyched\":0},)"
                            R"(\"bob\":{\"wasPsyched\":0,\"hasPsyched\":\"2\"},)"
                            R"(\"cat\":{\"wasPsyched\":5,\"hasPsyched\":5},)"
                            R"(\")" + me + R"(\":{\"hasPsyched\":1}}"})"));
  Show(controller->results_panel);
  EXPECT_EQ(Players(results->scoreboard), (std::vector<std::string>{me, "bob", "ann"})) << "highest first, the leaver not listed";
  // The names of the two counts are easily swapped: wasPsyched fills the fooler table and
  // hasPsyched the fooled one. Ann has 3 and 0, so she is in the first alone; bob has 0 and 2, so
  // he is in the second alone.
  EXPECT_EQ(Rows(results->fooler_table), std::vector<std::string>{"ann 3 times"}) << "no 0, no leaver";
  EXPECT_EQ(Rows(results->fooled_table), (std::vector<std::string>{"bob 2 times", "Me 1 times"}));
  EXPECT_EQ(results->myScore, 0) << "the local player has no count";
  EXPECT_EQ(results->fooler_title->text(), "Most Tullier");
  EXPECT_EQ(results->fooled_title->text(), "Most Tullee");
  EXPECT_TRUE(state->isResultScreen);
  controller->results_panel->setActive(false);
  EXPECT_FALSE(state->isResultScreen);

  // Stats can come without scores. The local wasPsyched of 4 becomes myScore, which shows that the
  // field holds this count and not the game score.
  state->UpdateStats(Object(R"({"stats":"{\")" + me + R"(\":{\"wasPsyched\":4}}"})"));
  // The other game mode has no fooled players, so that table is hidden and its title emptied while
  // the first table gets a different heading.
  state->running_game.gameMode = "TCO";
  Show(controller->results_panel);
  EXPECT_EQ(results->myScore, 4);
  EXPECT_FALSE(results->fooled_table->gameObject().activeSelf());
  EXPECT_EQ(results->fooler_title->text(), "Most Funniest answer");
  EXPECT_EQ(results->fooled_title->text(), "");
}

TEST_F(GameEnd, TwoPlayersAreOfferedNoTCODecksThreeAreOfferedAll) {
  std::vector<DeckInfo> decks(2);
  decks[0].title = "Bluffs";
  decks[0].type = "BLUFF";
  decks[1].title = "Funny";
  decks[1].type = "TCO";
  // Set directly on the manager, in place of a server list, so that there is exactly one deck of
  // each type to choose from.
  DeckManager::Instance()->pCurrentDecksInfo = decks;
  struct Case {
    size_t players;
    std::vector<std::string> titles;
  };
  for (const Case& c : {Case{2, {"Bluffs"}}, Case{3, {"Bluffs", "Funny"}}}) {
    SCOPED_TRACE(c.players);
    // Only the number of players matters here. The first case cuts three players to two; the
    // second grows the list again with an empty entry.
    state->running_game.pPlayersInfo.resize(c.players);
    Show(controller->results_panel);
    // Checked before the tap in each case: showing the screen again must close the deck list that
    // the case before left open.
    EXPECT_FALSE(results->deck_panel->activeSelf());
    Tap(results->new_game_btn);
    EXPECT_TRUE(results->deck_panel->activeSelf());
    std::vector<std::string> titles;
    for (int i = 0; i < results->deck_container->transform().childCount(); ++i)
      titles.push_back(results->deck_container->transform().child(i)->gameObject().getComponent<Deck>()->pDeckInfo.title);
    EXPECT_EQ(titles, c.titles);
  }
}

TEST_F(GameEnd, TheFunniestGamesWinnersLineReadsTheWinnerScreensWinners) {
  std::vector<ProfileInfo> two(2);
  two[0].pUsername = "A";
  two[1].pUsername = "B";
  // Unlike the winner screen, which joins names with "and", this line uses a bare comma. Without
  // winners it begins with the space that would follow the last name.
  EXPECT_EQ(GameResults::WinnersLine(two), "A,B can start a career in Standup");
  EXPECT_EQ(GameResults::WinnersLine({}), " can start a career in Standup");
  OpenScene(GameSplitter::kFunniestScene);
  ASSERT_FALSE(HasFatalFailure());
  Scores(R"({\"ann\":7,\"bob\":9,\")" + MyId() + R"(\":9})");
  // The winner screen has to come first, because it works out the winners that the results screen
  // then reads. Bob and the local player tie at 9.
  Show(controller->confetti_panel);
  Tap(confetti->confetti_container);
  Run(0.6);
  ASSERT_TRUE(controller->results_panel->activeSelf()) << "the funniest-answer game's end screen";
  EXPECT_EQ(results->winner_lbl->text(), "bob,Me can start a career in Standup");
  EXPECT_EQ(Players(results->winners_area).size(), 2u);
  EXPECT_FALSE(controller->highlights_panel->activeSelf());
}

TEST_F(GameEnd, TheEndScreenAndTheRoomsClosingEndTheHostedGameOncePerGame) {
  // The number of ended games is counted by a log line, so changing that line's wording breaks
  // this test.
  const auto ends = [&] {
    const std::vector<std::string>& lines = CardScene::log;  // the engine's, not the quick-play fixture's notes
    return std::count_if(lines.begin(), lines.end(), [](const std::string& line) { return line.find("The card game ended") != std::string::npos; });
  };
  Show(controller->highlights_panel);
  EXPECT_EQ(ends(), 1);
  // The room's closing and a second end screen both follow the first end screen. The count stays
  // at 1, so whichever comes first ends the game and the rest add nothing.
  controller->onActionHandling(799, Object(R"({"reason":501})"));
  Show(controller->results_panel);
  EXPECT_EQ(ends(), 1) << "the same game";
  // The start of the next game makes an end possible again. After it the room's closing counts
  // although no end screen was shown.
  controller->onActionHandling(702, Object(R"({"startTitle":"Next deck"})"));
  controller->onActionHandling(799, Object(R"({"reason":501})"));
  EXPECT_EQ(ends(), 2) << "the next game ends once too";
}

// The replies through the connector as the server would send them, "Lobby" first.
class GameEndOnTheWire : public GameEnd {
 protected:
  // Goes through the connector's event and not straight into onActionHandling, so the end screens
  // hear the reply as well as the lobby's controller. The payload sits under "params".
  void Deliver(Payload reply) {
    Connector::Event evt{sdk::zoneroom::EventType::ExtensionResponse, {}};
    evt.params.emplace("params", sdk::zoneroom::EventParam(sdk::zoneroom::PayloadValue(std::move(reply))));
    connector->DispatchEvent(Constant::LOCAL_EVENTS::ON_ROOM_EXTENSION_RESPONSE, evt);
  }
};

TEST_F(GameEndOnTheWire, ADeckChangeRestartsTheGameOnlyWhileAnEndScreenShows) {
  SignIn();
  ASSERT_FALSE(HasFatalFailure());
  // The restart command names this room, so it must be set before the first reply.
  state->current_game.room_name = "G1";
  // Taken from the list the manager holds after sign-in, which must not be empty. The reply names
  // a deck by id, and the state looks it up to set the current one.
  const DeckInfo deck = DeckManager::Instance()->pCurrentDecksInfo.front();
  AnalyticsEvents::round_start_type = "new";
  Deliver(Payload().putInt("action", 708).putUtfString("deckId", std::to_string(deck.id)).putUtfString("gameMode", deck.type));
  Run(0.3);
  EXPECT_EQ(state->pCurrentDeck->id, deck.id) << "the game is updated";
  EXPECT_TRUE(Commands(605).empty()) << "no end screen shows";
  EXPECT_EQ(AnalyticsEvents::round_start_type, "new");
  for (const Handle<GameObject>& screen : {controller->highlights_panel, controller->results_panel}) {
    Show(screen);
    // Commands pile up over both passes, so each pass compares with its own starting count: one
    // deck change must send one restart more.
    const size_t before = Commands(605).size();
    Deliver(Payload().putInt("action", 708).putUtfString("deckId", std::to_string(deck.id)));
    ASSERT_TRUE(Pump([&] { return Commands(605).size() == before + 1; }));
    EXPECT_EQ(Commands(605).back(), Payload().putUtfString("room", "G1"));
    EXPECT_EQ(AnalyticsEvents::round_start_type, "continue");
  }
}

TEST_F(GameEndOnTheWire, AHostHandOverToThisPlayerSwitchesTheButtonGroups) {
  state->running_game.isHost = false;
  for (const Handle<GameObject>& screen : {controller->results_panel, controller->highlights_panel}) {
    EndOfGameScreen& end = *screen->getComponent<EndOfGameScreen>();
    // The pass before left the flag true, so it is cleared before the screen is shown, as showing
    // it chooses the button group.
    state->running_game.isHost = false;
    Show(screen);
    EXPECT_TRUE(end.guest_buttons->activeSelf());
    EXPECT_FALSE(end.host_buttons->activeSelf());
    // A hand-over to bob must change nothing here, which shows that the screen goes by whose id
    // the reply carries and not by the reply alone.
    Deliver(Payload().putInt("action", 797).putObject("profile", Payload().putUtfString("id", "bob")));
    EXPECT_TRUE(end.guest_buttons->activeSelf()) << "another player's hand-over";
    Deliver(Payload().putInt("action", 797).putObject("profile", Payload().putUtfString("id", MyId())));
    EXPECT_TRUE(state->running_game.isHost) << "the lobby controller's flag";
    // The order of the listeners matters: the screen reads the flag, so it must hear the reply
    // after the lobby's controller has set it, or the guest buttons would stay.
    EXPECT_TRUE(end.host_buttons->activeSelf()) << "read after the lobby set it";
    EXPECT_FALSE(end.guest_buttons->activeSelf());
  }
}


// ----- the highlights

class Highlights : public GameEnd {
 protected:
  // The highlights as a round's results bring them.
  void Given(const std::vector<std::string>& records) {
    // The records are joined as they stand into one JSON array, passed as text. A record that does
    // not parse shows up as a wrong count, and callers check HasFatalFailure because the assertion
    // leaves just this helper.
    std::string list;
    for (const std::string& record : records) list += (list.empty() ? "" : ",") + record;
    JsonObject reply;
    reply.set("highlights", "[" + list + "]");
    state->GetHighlights(reply);
    ASSERT_EQ(state->highlightsInfos.size(), records.size());
  }
  // Each card: its name and kind.
  std::vector<std::string> Cards() const {
    std::vector<std::string> shown;
    // The kind is told by which parts the card has, with the image asked first, so a card that
    // also had a real answer would still count as a meme.
    for (const Handle<HighlightInfoCard>& card : highlights->cards)
      shown.push_back(card->gameObject().name() + (card->_image ? " meme" : card->_realAnswerTxt ? " bluff" : " tco"));
    return shown;
  }
  std::vector<std::string> Shares() const {
    // The device log holds other entries too, so only lines that begin with the share call are
    // taken.
    std::vector<std::string> shares;
    for (const std::string& line : device->dialogs)
      if (line.rfind("shareToPackage(", 0) == 0) shares.push_back(line);
    return shares;
  }
};

TEST_F(Highlights, WithNoHighlightsTheTextShowsAndTheButtonsStillWork) {
  // Makes the host's button group show, the one this test checks and then uses to open the deck
  // list.
  state->running_game.isHost = true;
  Show(controller->highlights_panel);
  EXPECT_TRUE(highlights->no_highlights_lbl->gameObject().activeSelf());
  EXPECT_EQ(highlights->no_highlights_lbl->text(), HighlightsUI::kNoHighlights);
  EXPECT_TRUE(highlights->cards.empty());
  EXPECT_EQ(state->pCurrentScreen, Tullimo::Screen::Highlights);
  EXPECT_TRUE(highlights->host_buttons->activeSelf());
  Tap(highlights->new_game_btn);
  EXPECT_TRUE(highlights->deck_panel->activeSelf());
}

TEST_F(Highlights, EachHighlightTakesTheCardOfItsContentAndMissingKindsLeaveNoGapsInTheNames) {
  // Member names come in mixed case (Question, ANSWER, RealAnswer) and must still be found. The
  // first record has both an image and a real answer, and the image decides. The second has an
  // empty real answer, which counts as none and gives the plain card.
  Given({R"({"question":"Q1","image":"https://pictures.example/meme.png","answer":"a","realAnswer":{"answer":"truth"}})",
         R"({"Question":"Q2","ANSWER":"b","realAnswer":{"answer":""}})", R"({"question":"Q3","answer":"c","RealAnswer":{"Answer":"truth"}})",
         R"({"question":"","answer":"d"})"});
  ASSERT_FALSE(HasFatalFailure());
  Show(controller->highlights_panel);
  EXPECT_FALSE(highlights->no_highlights_lbl->gameObject().activeSelf());
  EXPECT_EQ(Cards(), (std::vector<std::string>{"Highlight_1 meme", "Highlight_2 tco", "Highlight_3 bluff", "Highlight_4 tco"}));
  EXPECT_FALSE(highlights->cards[3]->_questionTxt->gameObject().activeSelf()) << "an empty question hides its label";
  EXPECT_EQ(highlights->cards[2]->_realAnswerTxt->text(), "truth");

  // Without the bluff template the third record can make no card. Numbers follow the cards made
  // and not the records, so the fourth record becomes Highlight_3. The table's three children also
  // show that the first showing's four were removed.
  highlights->_highlightsCardBluffTemplate = {};
  Show(controller->highlights_panel);
  EXPECT_EQ(Cards(), (std::vector<std::string>{"Highlight_1 meme", "Highlight_2 tco", "Highlight_3 tco"}));
  EXPECT_EQ(highlights->scroll_table->transform().childCount(), 3) << "the old cards went";
}

TEST_F(Highlights, VotersWhoLeftAreNotShownButCountInTheTablesHeightAndLongNamesAreCut) {
  // Eight and seven letters lie on either side of the limit: "Isabella" keeps its eight letters
  // and gains two dots, "Abigail" stays whole. "Christopher" is cut to its first eight,
  // "Christop..".
  AddPlayer("long", "Isabella");
  AddPlayer("seven", "Abigail");
  Given({R"({"question":"Q","answer":"b","player":"ann","realAnswer":{"answer":"truth"},)"
         R"("voted":["long","gone1","seven","gone2","gone3","gone4","gone5","gone6","gone7"]})"});
  ASSERT_FALSE(HasFatalFailure());
  Show(controller->highlights_panel);
  ASSERT_EQ(highlights->cards.size(), 1u);
  HighlightInfoCard& card = *highlights->cards[0];
  std::vector<std::string> names;
  for (int i = 0; i < card._profiles->transform().childCount(); ++i)
    names.push_back(card._profiles->transform().child(i)->gameObject().getComponentInChildren<engine::ui::Label>()->text());
  EXPECT_EQ(names, (std::vector<std::string>{"Isabella..", "Abigail"}));
  // All nine ids in the record count, though two voters are still in the game. Nine in rows of
  // eight need two rows of 80, so 160; counting the two present would give 80.
  EXPECT_EQ(card._profiles->getComponent<engine::ui::Widget>()->height(), 2 * 80) << "nine voters in rows of eight";
  EXPECT_EQ(card._profileAnsweredTxt->text(), "ann's answer:");
  EXPECT_EQ(HighlightInfoCard::VoterName("Christopher"), "Christop..");
}

TEST_F(Highlights, SharingCapturesTheCardWithoutItsButtonsThenOpensTheSheetAndASavedPictureIsTheOneAttached) {
  // The channel is a name for the chosen package. Unknown packages and the empty one, which stands
  // for the general share sheet, both give "intent".
  EXPECT_EQ(HighlightInfoCard::Channel("com.whatsapp"), "whatsapp");
  EXPECT_EQ(HighlightInfoCard::Channel("com.other"), "intent");
  EXPECT_EQ(HighlightInfoCard::Channel(""), "intent");
  Given({R"({"question":"Q1","answer":"a"})", R"({"question":"Q2","answer":"b"})"});
  ASSERT_FALSE(HasFatalFailure());
  Show(controller->highlights_panel);
  ASSERT_EQ(highlights->cards.size(), 2u);
  auto capture = quenbrook::ImageCaptureManager::pInstance();
  ASSERT_TRUE(capture);
  // The file is named after the card's object, so the numbering of the cards decides where the
  // picture lands.
  const std::string path = (folders.data / "Highlight_1.png").string();
  Tap(highlights->cards[0]->whatsapp_btn);
  // The picture is written within the first tenth of a second, the sheet opens at 0.2 s. The file
  // is therefore there before the share call hands over its path.
  Run(0.1);
  EXPECT_TRUE(Shares().empty()) << "the sheet waits 0.2 s";
  EXPECT_TRUE(std::filesystem::exists(path));
  Run(0.2);
  EXPECT_EQ(Shares(), std::vector<std::string>{"shareToPackage(com.whatsapp|" + AnalyticsEvents::APP_NAME + "||" + path + ")"});
  // Kept in a variable because a shared picture is taller than a saved one: a share leaves room
  // for the buttons, a save is cut to the card's body of 520.
  const int shared = capture->Picture("Highlight_1.png")->height();
  EXPECT_GT(shared, 520) << "the buttons' place counts in the picture's box";

  // The second card saved, then shared through the sheet: the saved picture is the one sent.
  Tap(highlights->cards[1]->download_btn);
  Run(0.1);
  ASSERT_TRUE(capture->Picture("Highlight_2.png"));
  EXPECT_EQ(capture->Picture("Highlight_2.png")->height(), 520) << "the card's body alone";
  // This card already has a picture, so sharing must send that one. A new capture would be taller
  // than 520, so the height gives the two apart, both in memory and in the file read back from
  // disk.
  Tap(highlights->cards[1]->share_btn);
  Run(0.3);
  // The package part is empty because this button leaves the choice of app to the sheet.
  EXPECT_EQ(Shares().back(), "shareToPackage(|" + AnalyticsEvents::APP_NAME + "||" + (folders.data / "Highlight_2.png").string() + ")");
  EXPECT_EQ(capture->Picture("Highlight_2.png")->height(), 520);
  EXPECT_EQ(engine::Texture::fromImageBytes(vintor::testing::AppFolders::read((folders.data / "Highlight_2.png").string()))->height(), 520);

  // Showing the screen again forgets the kept pictures; the files stay.
  Show(controller->highlights_panel);
  EXPECT_FALSE(capture->Picture("Highlight_1.png"));
  EXPECT_TRUE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace jollivo::cards::testing
