// The highlights carousel headless in virtual time, laid out as the scene lays it out: the
// cards' texts and photos, the carousel's own moves and a dot's hold, the replay offer as the
// room's RLOBBY changes, the replay request, and a card saved and shared as a picture.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SourceTree.h"
#include "engine/ui/Markup.h"
#include "engine/ui/testing/Driver.h"
#include "framework/Etcetera.h"
#include "games/quiz/content/BKRConsoleCommand.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/results/HighlightCard.h"
#include "games/quiz/results/HighlightsScreen.h"
#include "games/quiz/results/Profile.h"
#include "games/quiz/results/ResultsLayout.h"
#include "games/quiz/results/ResultsParts.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/rooms/RoomDataManager.h"
#include "games/quiz/screens/ScreensLayout.h"
#include "games/quiz/tests/results_support.h"
#include "sdk/android/DesktopPlatform.h"
#include "social/ImageCaptureManager.h"

namespace jollivo::bekora {
namespace {

using engine::GameObject;
using engine::Handle;
using Hub = BKActionManager;

// Checks the highlights carousel from the room's list of highlights to the saved and shared
// picture. Player() and Highlight() make the room's data, and Show() stores the highlights in the
// room before it shows the screen, which builds a card and a dot for each. Replay() changes the
// room's replay state and raises the update the screen listens to. Taps go through a Driver, and
// their effects are read from the screen, the recorded changes, alerts and log lines, the test's
// own platform and the data folder.
UserProfileData Player(const std::string& id, const std::string& name) {
  UserProfileData profile;
  profile.ID = id;
  profile.Name = name;
  return profile;
}

// The deck is "Space" throughout, and the default message turns into "Ann did it" for the player
// "ann".
GameHighlight Highlight(HighlightType type, std::vector<std::string> players, std::string title = "Title",
                        std::string message = "{player} did it") {
  GameHighlight highlight;
  highlight.Type = int(type);
  highlight.HighlightPlayers = std::move(players);
  highlight.DeckName = "Space";
  highlight.Title = std::move(title);
  highlight.Message = std::move(message);
  return highlight;
}

// Puts the screen between a friends game, a room with three cached players and a platform that
// records its shares. The platform, the clock and the samples flag are global, so the destructor
// restores them along with the reachability.
class Highlights : public testing::ResultScreensWorld {
 protected:
  Highlights() {
    // The test keeps its own pointer to the platform, so it can read the shares made through it.
    vintor::Etcetera::UsePlatform(platform);
    game = GameObject::create("Game")->addComponent<Game>();
    game->pCurrentRoundMode = RoundMode::PlayWithFriends;
    capture = GameObject::create("Capture")->addComponent<quenbrook::ImageCaptureManager>();
    Handle<GameObject> roomObject = GameObject::create("Room");
    room = roomObject->addComponent<RoomDataManager>();
    profiles = roomObject->addComponent<ProfileManager>();
    // The replay and home keys below point at these, so they are made first.
    lobby = Target("FriendsLobby");
    home = Target("Home");
    Handle<GameObject> object = GameObject::create("Highlights", *ui);
    object->setActive(false);
    object->addComponent<engine::ui::Panel>()->depth = 10;
    screen = object->addComponent<HighlightsScreen>();
    // The deck colour given here comes back in the title's markup, and questionCards lists the
    // types drawn as question cards.
    LayOutHighlights(*screen, vintor::ParseJson(R"({"deckColour": "F2A93BFF", "questionCards": [5],
        "cardColours": [{"back": "3A1C71", "stroke": "F2A93B", "bricks": "5E35B1"}]})").object(), 10, room);
    screen->_ReplayKey = {results::Tappable("Replay", *object, "bkr_button", "Replay", {-160, -560, 0}, 14), lobby};
    screen->_HomeKey = {results::Tappable("Home", *object, "bkr_button_alt", "Home", {160, -560, 0}, 14), home};
    // Searched with inactive objects included, as the whole screen is still switched off here.
    screen->_ReplayButtonLabel = screen->_ReplayKey.Button->gameObject().getComponentInChildren<engine::ui::Label>(true);
    object->getComponent<engine::ui::Panel>()->setAlpha(0);
    object->setActive(true);
    engine.runFrames(2, kFrame);
    // After the room's start, which resets its state.
    room->pCachedProfiles = {Player("ann", "Ann"), Player("bo", "Bo"), Player("cy", "Cy")};
  }
  ~Highlights() override {
    engine::Application::setInternetReachability(engine::Reachability::ViaLocalNetwork);
    vintor::Etcetera::UsePlatform(std::make_shared<sdk::android::DesktopPlatform>());
    // A test may have put in a clock that stands still.
    HighlightsScreen::pClock = [] { return std::chrono::system_clock::now(); };
    HighlightsScreen::pShowTempHighlights = false;
    PlayerProfile::ResetRunState();
  }
  // As the hub shows it: in full, then its showing.
  void Show(std::vector<GameHighlight> highlights) {
    room->pGameHighlights = std::move(highlights);
    screen->pUIWidget().setAlpha(1);
    screen->ShowScreen();
  }
  // The flag has three states: true offers a replay, false says that its game has started, and
  // empty means it was cancelled. Flag and admin are set before the event, which only names the
  // variable that changed.
  void Replay(std::optional<bool> flag, const std::string& admin = "") {
    room->pIsReplayToLobby = flag;
    room->pReplayAdmin = admin;
    RoomDataManager::OnRoomVarUpdated.raise({"RLOBBY"});
  }
  // The card picks its set of labels and grid by its type when it is filled, so this needs a card
  // that has been shown.
  const HighlightCardSet& Set(const Handle<HighlightCard>& card) const { return *card->mSelectedCardSet; }

  std::shared_ptr<sdk::android::DesktopPlatform> platform = std::make_shared<sdk::android::DesktopPlatform>();
  Handle<Game> game;
  Handle<quenbrook::ImageCaptureManager> capture;
  Handle<RoomDataManager> room;
  Handle<ProfileManager> profiles;
  Handle<GenericScreen> lobby, home;
  Handle<HighlightsScreen> screen;
};

// Steps of 2.9 and 0.15 s look just before and just after each 3 s move, and the third move wraps
// from card 2 to card 0.
TEST_F(Highlights, WithThreeCardsTheCentreMovesEveryThreeSecondsAndADotTapHoldsItForSix) {
  Show({Highlight(HighlightType::CLEAN_SWEEP, {"ann"}), Highlight(HighlightType::THANOS_SNAP, {"bo"}),
        Highlight(HighlightType::DECK_KA_BAAP, {"cy"})});
  ASSERT_EQ(screen->_HighlightCards.size(), 3u);
  // Card and dot are both named "HL_" and the highlight's type, in the order of the room's list.
  EXPECT_EQ(screen->_HighlightCards[0]->gameObject().name(), "HL_CLEAN_SWEEP");
  EXPECT_EQ(screen->_NavigationDots[2]->gameObject().name(), "HL_DECK_KA_BAAP");
  std::vector<int> centres{screen->mCurrentHighlightNum};
  for (int step = 0; step < 3; ++step) {
    engine.runFor(2.9);
    EXPECT_EQ(screen->mCurrentHighlightNum, centres.back());
    engine.runFor(0.15);
    centres.push_back(screen->mCurrentHighlightNum);
  }
  EXPECT_EQ(centres, (std::vector<int>{0, 1, 2, 0}));
  EXPECT_TRUE(screen->_NavigationDots[0]->_SelectedSprite->gameObject().activeSelf());
  EXPECT_FALSE(screen->_NavigationDots[2]->_SelectedSprite->gameObject().activeSelf());

  engine::ui::testing::Driver driver(engine);
  driver.click(engine::handleOf(screen->_NavigationDots[2]->gameObject()));
  // The tap moves the carousel at once. Its hold is then 6 s, so 5.8 s later card 2 is still there
  // and at 6.1 s it has gone on to card 0.
  EXPECT_EQ(screen->mCurrentHighlightNum, 2);
  EXPECT_TRUE(screen->_NavigationDots[2]->_SelectedSprite->gameObject().activeSelf());
  engine.runFor(5.8);
  EXPECT_EQ(screen->mCurrentHighlightNum, 2) << "held for two periods";
  engine.runFor(0.3);
  EXPECT_EQ(screen->mCurrentHighlightNum, 0);
}

// The unknown "ghost" is second in the list and becomes "User2". Players' names are escaped before
// they go into the text, while the deck's name comes with markup of its own.
TEST_F(Highlights, ACardPutsTheDeckAndEscapedNamesInAndNamesAPlayerTheRoomDoesNotKnowByPosition) {
  room->pCachedProfiles.push_back(Player("eve", "[b]Eve[/b]"));
  Show({Highlight(HighlightType::CLEAN_SWEEP, {"ann", "ghost", "eve"}, "{deck}", "{players} swept {deck}"),
        Highlight(HighlightType::KACCHA_NIMBU, {}, "Hello {player}", "{player}")});
  const Handle<HighlightCard> card = screen->_HighlightCards[0];
  EXPECT_EQ(Set(card)._TitleLabel->text(), "[c][F2A93BFF]Space[-][/c]\n");
  EXPECT_EQ(Set(card)._MessageLabel->text(), "Ann, User2 and " + engine::ui::EscapeMarkup("[b]Eve[/b]") + " swept [b][i]Space[/i][/b]");
  ASSERT_EQ(card->mHighlightPlayers.size(), 3u);
  EXPECT_EQ(card->mHighlightPlayers[1].Name, "User2");
  EXPECT_EQ(Set(screen->_HighlightCards[1])._MessageLabel->text(), "{player}") << "no players named";
  // One placeholder takes the whole list of names, whether it is written {player} or {players}:
  // the last two are joined by "and", those before by commas.
  EXPECT_EQ(HighlightCard::ReplaceStringWithPlayers("{player}", {Player("a", "A"), Player("b", "B")}), "A and B");
  EXPECT_EQ(HighlightCard::ReplaceStringWithPlayers("{player}", {Player("a", "A")}), "A");
}

// The size falls by a quarter of the range per player and stops at four: from 1 down to 0.6, one
// player gives 1 - 0.4 / 4 = 0.9, and seven give the same 0.6 as four.
TEST_F(Highlights, PhotosShrinkWithThePlayersAndAQuestionCardTicksAndCrossesThem) {
  const MinMax scales{0.6f, 1.f};
  EXPECT_FLOAT_EQ(HighlightCard::Interpolate(scales, 0), 1.f);
  EXPECT_FLOAT_EQ(HighlightCard::Interpolate(scales, 1), 0.9f);
  EXPECT_FLOAT_EQ(HighlightCard::Interpolate(scales, 4), 0.6f);
  EXPECT_FLOAT_EQ(HighlightCard::Interpolate(scales, 7), 0.6f);
  GameHighlight question = Highlight(HighlightType::RIGHT_CHOICE_BABY, {"ann", "bo", "cy", "eve"});
  // Of the card's players, those named here get the cross and the others the tick.
  question.ForPlayers = {"bo"};
  question.Question = std::make_shared<Question>();
  question.Question->Text = "Is the sky blue?";
  question.Question->Trivia = "Mostly";
  question.Question->SetOptions(AnswerOption::QUIB);
  Show({question, Highlight(HighlightType::CLEAN_SWEEP, {"ann"})});
  const Handle<HighlightCard> card = screen->_HighlightCards[0];
  EXPECT_EQ(Set(card)._CardType, HighlightCardType::Question);
  EXPECT_EQ(card->_AnswerLabel->text(), "QUIB");
  EXPECT_EQ(card->_QuestionLabel->text(), "Is the sky blue?");
  engine::Transform& grid = Set(card)._ProfileGrid->transform();
  // "eve" is not among the room's cached players, yet she has a photo like the rest.
  ASSERT_EQ(grid.childCount(), 4);
  EXPECT_FLOAT_EQ(grid.child(0)->localScale().x, card->_ProfileScales.Min);
  EXPECT_FLOAT_EQ(Set(card)._ProfileGrid->cellWidth, card->_GridWidth.Min);
  // The grid's children follow the order of HighlightPlayers, so photo 1 is "bo".
  auto photo = [&](int i) { return grid.child(i)->gameObject().getComponent<ProfileHighlight>(); };
  EXPECT_TRUE(photo(1)->_Cross->activeSelf());
  EXPECT_FALSE(photo(1)->_Tick->activeSelf());
  EXPECT_TRUE(photo(0)->_Tick->activeSelf());
  // A round card: one player a quarter of the way from the largest; no tick, no cross.
  const Handle<HighlightCard> round = screen->_HighlightCards[1];
  engine::Transform& one = Set(round)._ProfileGrid->transform();
  ASSERT_EQ(one.childCount(), 1);
  EXPECT_FLOAT_EQ(one.child(0)->localScale().x, HighlightCard::Interpolate(round->_ProfileScales, 1));
  EXPECT_FALSE(one.child(0)->gameObject().getComponent<ProfileHighlight>()->_Tick->activeSelf());
}

// Walks the replay offer through its states on one showing, since the screen carries the button's
// text and the admin's name from one state to the next.
TEST_F(Highlights, TheReplayOfferFollowsTheRoomsFlagFromThePopupToTheStartOrTheCancel) {
  Show({Highlight(HighlightType::CLEAN_SWEEP, {"ann"})});
  EXPECT_EQ(screen->_ReplayButtonLabel->text(), "Replay");
  // An admin id that no cached profile has gives "someone" instead of a name.
  Replay(true, "stranger");
  EXPECT_TRUE(screen->_ReplayPopupObject->activeSelf());
  EXPECT_EQ(screen->_ReplayStatusLabel->text(), "someone has started a replay");
  EXPECT_EQ(screen->_ReplayButtonLabel->text(), "Join Replay");
  // The popup's bar fills over its 5 s: half at 2.5 s, about 0.99 at 4.95 s, and closed by 5.05 s.
  engine.runFor(2.5);
  EXPECT_NEAR(screen->_ReplayTimerFill->fillAmount(), 0.5f, 0.02f);
  engine.runFor(2.45);
  EXPECT_GT(screen->_ReplayTimerFill->fillAmount(), 0.98f);
  engine.runFor(0.1);
  EXPECT_FALSE(screen->_ReplayPopupObject->activeSelf()) << "closed after 5 s";
  // The offer outlasts its popup; the button can still be used to join.
  EXPECT_EQ(screen->_ReplayButtonLabel->text(), "Join Replay");

  struct Name {
    const char* name;
    const char* shown;
  };
  // A name of up to 8 characters fits, as "Eleanora" shows; a longer one keeps its first 6 and
  // gets dots. The cut comes before the escaping and counts markup as characters, so "[b]Al[/b]",
  // 9 long, is cut to "[b]Al[...".
  for (const Name& n : {Name{"Bartholomews", "Bartho..."}, Name{"Eleanora", "Eleanora"}, Name{"[b]Al[/b]", nullptr}}) {
    // The name doubles as the id, which is how the admin is looked up.
    room->pCachedProfiles.push_back(Player(n.name, n.name));
    Replay(true, n.name);
    const std::string shown = n.shown ? n.shown : engine::ui::EscapeMarkup("[b]Al[...");
    EXPECT_EQ(screen->_ReplayStatusLabel->text(), shown + " has started a replay");
  }

  Replay(false, "ann");
  EXPECT_EQ(screen->_ReplayStatusLabel->text(), "A new Game has already started");
  // The start closes the popup at once, without waiting for its 5 s.
  EXPECT_FALSE(screen->_ReplayPopupObject->activeSelf());
  EXPECT_FALSE(screen->_ReplayKey.Button->isEnabled());
  EXPECT_EQ(screen->_ReplayButtonLabel->text(), "Replay");

  Replay(true, "ann");
  // No admin comes with the cancel, so the name in the text is the one remembered from the offer
  // before.
  Replay(std::nullopt);
  EXPECT_EQ(screen->_ReplayStatusLabel->text(), "Ann cancelled the replay");
  EXPECT_TRUE(screen->_ReplayKey.Button->gameObject().activeSelf());
  // The cancel's text and the button stay for about 3 s and then go together.
  engine.runFor(3.1);
  EXPECT_FALSE(screen->_ReplayKey.Button->gameObject().activeSelf());
  EXPECT_EQ(screen->_ReplayStatusLabel->text(), "");
}

// The replay is logged even though the tap then ends in the alert. The decks are numbered in the
// order they were played.
TEST_F(Highlights, AReplayTapLogsThePlayedDecksAndOfflineGivesTheAlertWithTheButtonLeftDisabled) {
  game->pPlayedDecks = std::vector<std::string>{"Space", "Food"};
  // The entries are empty because only their number counts, as num_people.
  for (const char* id : {"ann", "bo", "cy"}) profiles->UserDataMap[id] = std::make_shared<UserData>();
  Show({Highlight(HighlightType::CLEAN_SWEEP, {"ann"})});
  // Goes offline after the showing, so the tap alone is affected.
  engine::Application::setInternetReachability(engine::Reachability::NotReachable);
  engine::ui::testing::Driver driver(engine);
  driver.click(screen->_ReplayKey.sceneObject());
  EXPECT_EQ(alerted, std::vector<AlertType>{AlertType::Internet});
  EXPECT_FALSE(screen->_ReplayKey.Button->isEnabled());
  EXPECT_TRUE(changed.empty());
  const std::vector<std::string> replays = Logged("qb_bekora_replay");
  ASSERT_EQ(replays.size(), 1u);
  EXPECT_NE(replays[0].find("\"deck1\":\"Space\""), std::string::npos) << replays[0];
  EXPECT_NE(replays[0].find("\"deck2\":\"Food\""), std::string::npos) << replays[0];
  EXPECT_NE(replays[0].find("\"num_people\":3"), std::string::npos) << replays[0];
}

// One picture is used twice: the download saves it under a name made from the card and the clock,
// and the share passes on a file of the same name.
TEST_F(Highlights, DownloadSavesTheClockNamedPictureAndWhatsappSharesItThreeFramesLaterHoldingTheOtherButton) {
  std::tm local{};
  local.tm_year = 2026 - 1900, local.tm_mon = 11, local.tm_mday = 18, local.tm_hour = 9, local.tm_min = 5, local.tm_sec = 7;
  // Leaves it to the library whether daylight saving applies, so the local hour stays 9 in any
  // time zone.
  local.tm_isdst = -1;
  const auto at = std::chrono::system_clock::from_time_t(std::mktime(&local));
  // The time is captured by value, as the static clock outlives this function's variables.
  HighlightsScreen::pClock = [at] { return at; };
  Show({Highlight(HighlightType::CLEAN_SWEEP, {"ann"})});
  engine.runFor(0.5);
  engine::ui::testing::Driver driver(engine);
  driver.click(engine::handleOf(screen->_DownloadButton->gameObject()));
  EXPECT_FALSE(screen->_DownloadButton->isEnabled());
  engine.runFor(0.15);
  EXPECT_TRUE(screen->_DownloadButton->isEnabled()) << "held for 0.1 s only";
  // Date and time are in local time and padded to two digits: 9:05:07 becomes 09-05-07.
  const std::filesystem::path saved = folders.data / "Bekora_CLEAN_SWEEP_2026-12-18-09-05-07.png";
  EXPECT_TRUE(std::filesystem::exists(saved));
  const std::vector<std::string> shared = Logged("qb_bekora_highlights_shared");
  // A single event for the download, with its channel and the card's type.
  ASSERT_EQ(shared.size(), 1u);
  EXPECT_NE(shared[0].find("\"channel\":\"download\""), std::string::npos) << shared[0];
  EXPECT_NE(shared[0].find("\"card\":\"CLEAN_SWEEP\""), std::string::npos) << shared[0];

  driver.click(engine::handleOf(screen->_WhatsappButton->gameObject()));
  // During the share the other button is the one held, while the tapped one stays enabled.
  EXPECT_FALSE(screen->_ShareButton->isEnabled());
  EXPECT_TRUE(screen->_WhatsappButton->isEnabled());
  EXPECT_TRUE(platform->shares.empty());
  // The click has already used up a frame, so one more makes two, and the share goes out with the
  // third.
  engine.runFrames(1, kFrame);
  EXPECT_TRUE(platform->shares.empty()) << "two frames' ends";
  engine.runFrames(1, kFrame);
  ASSERT_EQ(platform->shares.size(), 1u) << "the third frame's end";
  // The path equals the downloaded one because the clock stands still.
  EXPECT_EQ(platform->shares[0], (sdk::android::DesktopPlatform::Share{"com.whatsapp", "Bekora", "", saved.string()}));
  engine.runFor(0.2);
  EXPECT_TRUE(screen->_ShareButton->isEnabled());
}

// The console's "highlights" shows the shipped layout's samples, with their own players,
// once; the next showing is the room's again.
TEST_F(Highlights, TheConsolesFlagShowsTheLayoutsSamplesOnceWithTheirPlayers) {
  // The samples are part of the shipped layout, so this test reads the real resources.
  engine::Resources::setRoot(engine::shippedResources());
  const std::optional<std::string> text = engine::Resources::loadText(kScreensLayoutResource);
  ASSERT_TRUE(text);
  const vintor::JsonValue document = vintor::ParseJson(*text);
  vintor::JsonObjectPtr shipped;
  // The screens are an array, so the entry is found by its name.
  for (const vintor::JsonValue& entry : *document.object()->at("screens").array())
    if (entry.object()->at("name").asString() == "Highlights") shipped = entry.object();
  ASSERT_TRUE(shipped);
  // A second screen that is never shown. It is laid out from the shipped entry just to get its
  // sample texts, which are then copied to the screen under test.
  Handle<GameObject> object = GameObject::create("Samples", *ui);
  object->addComponent<engine::ui::Panel>();
  Handle<HighlightsScreen> samples = object->addComponent<HighlightsScreen>();
  LayOutHighlights(*samples, shipped, 10, room);
  screen->highlightsJson = samples->highlightsJson;
  screen->profileJson = samples->profileJson;

  ASSERT_TRUE(BKRConsoleCommand::SetTempHighlights("true"));
  // The room has a highlight of its own here, so the checks can tell the samples from it: three
  // cards come up, not one.
  Show({Highlight(HighlightType::DECK_KA_BAAP, {"ann"})});
  std::vector<std::string> names;
  for (const Handle<HighlightCard>& card : screen->_HighlightCards) names.push_back(card->gameObject().name());
  EXPECT_EQ(names, (std::vector<std::string>{"HL_CLEAN_SWEEP", "HL_THANOS_SNAP", "HL_DECK_KA_BAAP"}));
  EXPECT_EQ(Set(screen->_HighlightCards[0])._MessageLabel->text(), "Asha got every question of [b][i]Animals[/i][/b] right")
      << "the sample players, not the room's";
  EXPECT_EQ(Set(screen->_HighlightCards[1])._MessageLabel->text(), "Asha, Bruno and Chen faced this one");
  // The showing itself clears the flag, which is why the next one needs no reset.
  EXPECT_FALSE(HighlightsScreen::pShowTempHighlights) << "once";

  screen->HideScreen();
  Show({Highlight(HighlightType::DECK_KA_BAAP, {"ann"})});
  ASSERT_EQ(screen->_HighlightCards.size(), 1u);
  EXPECT_EQ(Set(screen->_HighlightCards[0])._MessageLabel->text(), "Ann did it");
}

// With nothing to show, the showing asks for the home screen itself and builds no cards.
TEST_F(Highlights, AnEmptyListFromTheRoomGoesHome) {
  Show({});
  EXPECT_EQ(changed, std::vector<std::string>{"Home"});
  EXPECT_TRUE(screen->_HighlightCards.empty());
}

}  // namespace
}  // namespace jollivo::bekora
