// The level-up panels' rows and the friends results' cards headless in virtual time, laid out
// as the scene lays them out: deck icons and player photos from a real HTTP server.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Texture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/TextureWidget.h"
#include "framework/LocalStorage.h"
#include "framework/api/PlayerAvatar.h"
#include "framework/tests/LocalHttpServer.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/results/LevelUpScreen.h"
#include "games/quiz/results/Profile.h"
#include "games/quiz/results/RoundEndScreen.h"
#include "games/quiz/rooms/GameServerConfig.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/rooms/RoomDataManager.h"
#include "games/quiz/RunnerTemplates.h"
#include "games/quiz/tests/round_end_support.h"
#include "games/quiz/tests/runner_support.h"
#include "shell/game/QBGameManager.h"
#include "social/AvatarDisplay.h"

namespace jollivo::bekora {
namespace {

using testing::Results;
using engine::GameObject;
using engine::Handle;

// Checks level-up rows and player cards by building them from the screen's own templates and
// reading their widgets after set stretches of game time. Two fixtures extend Results: one copies
// single rows, the other fills the profile map with users and asks the screen's ProfileSetManager
// for a set of cards. Game time moves by runFor and runFrames, while HTTP answers arrive in real
// time, so the failure tests step one frame, sleep 1 ms and give up at a wall-clock limit. Tests
// that loop over cases destroy the set or hide the screen before the next case.
constexpr double kFrame = 1.0 / 60;
constexpr float kCoinsStay = 2.5f;  // the layout's stay time of the coins step

// One row made from the panel's template, as a panel makes it.
class LevelUpRows : public Results {
 protected:
  // The copy is switched on before Init, so the row does not depend on whether the template itself
  // is active. The title says one topic however many decks a test passes later, because these
  // tests look at the icons and not at the texts.
  Handle<LevelUpItem> Row() {
    Handle<GameObject> made = engine::instantiate(screen->_LevelUpPanelTemplate->_LevelUpTemplate->gameObject());
    made->setActive(true);
    Handle<LevelUpItem> row = made->getComponent<LevelUpItem>();
    row->Init(NewTopicsTitle(1), "", LevelUpType::Decks, "");
    return row;
  }
  // The icon's path doubles as name, id and address: "/a.png" is all three, the last with the
  // server's base in front. _Texture stays null, so the picture has to be downloaded unless the
  // test fills it in.
  std::shared_ptr<DeckData> Deck(const std::string& icon) {
    auto deck = std::make_shared<DeckData>();
    deck->Name = deck->Id = icon;
    deck->Icon = http.url(icon);
    return deck;
  }
  // gtest builds a fresh fixture for each test, so seen() starts empty and the tests can compare
  // whole request counts.
  vintor::testing::LocalHttpServer http;
};

// Arrangement 0 has room for one deck and arrangement 1 for three. Four decks exceed both, so the
// larger one is used and the fourth deck gets no slot.
TEST_F(LevelUpRows, FourDecksUseTheArrangementAfterTheOneOfOneAndFillItsThreeSlotsFromTheDecksOwnIcons) {
  Handle<LevelUpItem> row = Row();
  ASSERT_EQ(row->_DeckSet.size(), 2u);
  std::vector<std::shared_ptr<DeckData>> decks;
  for (const char* name : {"/a.png", "/b.png", "/c.png", "/d.png"}) {
    decks.push_back(Deck(name));
    // Each deck holds its own texture object, so the pointer comparison below also catches slots
    // filled in the wrong order.
    decks.back()->_Texture = std::make_shared<engine::Texture>(4, 4);
  }
  row->SetDeckData(decks);
  EXPECT_FALSE(row->_DeckSet[0]._DeckObject->activeSelf());
  EXPECT_TRUE(row->_DeckSet[1]._DeckObject->activeSelf());
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(row->_DeckSet[1]._DeckTextures[i]->texture(), decks[i]->_Texture) << i;
  // Half a second of game time gives a download the chance to start; checked at once, the empty
  // request list would prove little.
  engine.runFor(0.5);
  EXPECT_TRUE(http.seen().empty()) << "icons held are not downloaded again";
}

TEST_F(LevelUpRows, ARowTriesAFailingIconFiveTimesInAllThenKeepsTheTemplatesLook) {
  http.serve("/broken.png", 404, "missing");
  Handle<LevelUpItem> row = Row();
  const std::shared_ptr<DeckData> deck = Deck("/broken.png");
  row->SetDeckData({deck});
  // Each failure's answer comes over the network; the retry waits 0.5 s of game time. Five
  // answers heard leave the retries spent.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The counter runs down by one with each failure heard, so five below kIconRetries means five
  // failed answers. The clock keeps a lost answer from hanging the test.
  while (row->mIconRetryNumber > LevelUpItem::kIconRetries - 5 && std::chrono::steady_clock::now() < until) {
    engine.runFrames(1, kFrame);
    // The real pause lets the network answer arrive. Without it the frames would run through game
    // time far faster than the server can reply.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The loop may also have ended on its time limit, and the request count below would then mean
  // nothing, hence an assertion that stops the test.
  ASSERT_EQ(row->mIconRetryNumber, LevelUpItem::kIconRetries - 5);
  // Three seconds is six times the wait between tries, so a sixth request would have gone out by
  // now.
  engine.runFor(3);
  EXPECT_EQ(http.seen().size(), 5u) << "no sixth try";
  // Neither the slot nor the deck takes anything from the 404's body.
  EXPECT_FALSE(row->_DeckSet[0]._DeckTextures[0]->texture());
  EXPECT_FALSE(deck->_Texture);
}

// The card sets as the round end lays them out: templates for one, two and six players.
class Cards : public Results {
 protected:
  // The runner templates as the scene registers them, on the shipped figures: an avatar card
  // shows a real, dressed figure.
  Cards() {
    // The figures' files are written before the templates are registered. Catalogues are dropped
    // here and again in the destructor, so that none carries over from an earlier test or into a
    // later one.
    testing::RunnerWorld::WriteRunnerResources(folders);
    testing::DropCatalogues();
    RegisterRunnerTemplates();
  }
  ~Cards() override { testing::DropCatalogues(); }
  // The id is pasted into the JSON as it stands, so it must not need escaping: IGC-001 gives an
  // object whose charId is IGC-001.
  static vintor::JsonObjectPtr Parts(const std::string& character) {
    return vintor::ParseJson(R"({"charId":")" + character + R"("})").object();
  }
  // Adds the user to the map under its id, replacing one already there; "me" also becomes
  // MyUserData, which other ids leave alone. Names other than mine carry bold tags, so "ann" is
  // called "[b]ann[/b]" and a label that reads markup would show it. The returned pointer is the
  // object in the map, so a test can still change it before a set is built.
  UserDataPtr User(const std::string& id, bool dead, bool spectator = false, int rank = 0) {
    auto user = std::make_shared<UserData>();
    user->ID = id;
    user->pIsDead = dead;
    user->pIsSpectator = spectator;
    user->pCurrentRank = rank;
    user->ProfileData = UserProfileData{};
    user->ProfileData->Name = id == "me" ? "Me" : "[b]" + id + "[/b]";
    user->ProfileData->ID = id;
    user->ProfileData->Photo = http.url("/" + id + ".png");
    profiles->UserDataMap[id] = user;
    if (id == "me") profiles->MyUserData = user;
    return user;
  }
  // A set can hold more cards than it needs and switches the spare ones off, so the cards in use
  // are those whose object is active, in the set's order.
  std::vector<Handle<Profile>> Shown(const Handle<ProfileSet>& set) const {
    std::vector<Handle<Profile>> shown;
    for (const Handle<Profile>& card : set->profiles)
      if (card->gameObject().activeSelf()) shown.push_back(card);
    return shown;
  }
  ProfileSetManager& Sets() { return *screen->_ProfileSetManager; }
  GameObject& Parent() { return *screen->_ProfileContainer; }
  vintor::testing::LocalHttpServer http;
};

TEST_F(Cards, TheSurvivorsSetReportsWhoWonAndShowsTheirCards) {
  struct Case {
    std::vector<bool> dead;  // me first
    bool watched;            // a spectator counts among the players, never among the survivors
    bool won;
    std::optional<std::string> name;
    std::size_t cards;
    bool grey, nameShown;
  };
  // Rows two and three differ by the spectator alone. Three living players out of three are
  // "EVERYONE" and give one card, mine; with a spectator watching, three of four survive, so three
  // cards show and no name is passed. In the first row the spectator is alive, yet the round still
  // counts as lost by all.
  const std::vector<Case> cases = {
      {{true, true, true}, true, false, std::nullopt, 1, true, true},    // nobody: my card, in grey
      {{false, false, false}, false, true, "EVERYONE", 1, false, true},  // everybody: my card in colour
      {{false, false, false}, true, true, std::nullopt, 3, false, true},  // all but the spectator
      {{true, false, true}, true, true, "[b]ann[/b]", 1, false, false},  // one: named, the card's name hidden
      {{false, false, true}, false, true, std::nullopt, 2, false, true},  // some
  };
  for (const Case& c : cases) {
    // The set is built from the whole map. The spectator of the first case, if left in, would turn
    // the second case's "everyone" into "all but one".
    profiles->UserDataMap.clear();
    User("me", c.dead[0]);
    User("ann", c.dead[1]);
    User("bob", c.dead[2]);
    if (c.watched) User("spectator", false, true);
    // Empty until the callback runs, so a callback that is not called, or not before GetProfileSet
    // returns, fails the comparison with a plain bool.
    std::optional<bool> won;
    std::optional<std::string> name;
    Handle<ProfileSet> set = Sets().GetProfileSet(profiles, Parent(), [&](bool w, const std::optional<std::string>& n) {
      won = w;
      name = n;
    });
    ASSERT_TRUE(set);
    EXPECT_EQ(won, c.won);
    EXPECT_EQ(name, c.name);
    const std::vector<Handle<Profile>> shown = Shown(set);
    ASSERT_EQ(shown.size(), c.cards);
    EXPECT_EQ(shown[0]->_Picture->materialName == Sets()._GrayScale, c.grey);
    EXPECT_EQ(shown[0]->_NameLbl->gameObject().activeSelf(), c.nameShown);
    // The two cases left here are nobody and everybody surviving; the single card must then hold
    // the very object of the local user, not a lookalike.
    if (c.cards == 1 && c.name != "[b]ann[/b]") {
      EXPECT_EQ(shown[0]->pUserData, profiles->MyUserData);
    }
    // Another player's name reads as written, never as markup.
    if (c.name == "[b]ann[/b]") {
      // The label is hidden in this case but its text is set all the same, and the tags must still
      // be in what it prints.
      EXPECT_EQ(shown[0]->_NameLbl->printedText(), "[b]ann[/b]");
    }
    engine::destroy(set->gameObject());
  }
}

TEST_F(Cards, AProfileWithoutAPhotoTakesTheLocalPlayersPhotoSkinAndAvatar) {
  // The configuration is shared by the whole process, so the default photo is set before the card
  // asks for it and cleared at the end of the test.
  GameServerConfig::Configure({.Host = "", .DefaultPhotoUrl = http.url("/default.png")});
  PlayerProfile::SetSkinName("girl2");
  PlayerProfile::SetAvatarId("IGC-002");
  Handle<ProfileSet> set = Sets().GetCurrentProfileSetLocal(profiles, Parent(), true, nullptr);
  Handle<Profile> card = set->profiles.front();
  // Photo, skin and avatar id are left blank here, and Init has to fill in each of the three on
  // the card.
  UserProfileData empty;
  empty.Name = "x";
  card->Init(empty, profiles, false);
  EXPECT_EQ(card->pProfileData.Photo, http.url("/default.png"));
  EXPECT_EQ(card->pProfileData.Skin, "girl2");
  EXPECT_EQ(card->pProfileData.AvatarID, "IGC-002");
  GameServerConfig::Configure({});
}

TEST_F(Cards, WinnersOfOneOrTwoShowTheirOwnAvatarsWithNamesTheOneAtSixtySixAndThreeShowPhotos) {
  for (auto [winners, avatars] : std::vector<std::pair<int, bool>>{{1, true}, {2, true}, {3, false}}) {
    SCOPED_TRACE(winners);
    profiles->UserDataMap.clear();
    // Odd players are dead and the first ones share rank 1. With two winners, p0 is alive and p1
    // dead, and both must get a card; p2 and p3 have rank 2 and get none. Even players wear
    // IGC-001 and odd ones IGC-002, which tells the cards apart.
    for (int i = 0; i < 4; ++i)
      User("p" + std::to_string(i), i % 2 == 1, false, i < winners ? 1 : 2)->ProfileData->AvatarParts = Parts(i % 2 ? "IGC-002" : "IGC-001");
    Handle<ProfileSet> set = Sets().GameEndInitialize(profiles, Parent());
    const std::vector<Handle<Profile>> shown = Shown(set);
    ASSERT_EQ(shown.size(), std::size_t(winners)) << "the dead win too";
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const Handle<Profile>& card = shown[i];
      EXPECT_EQ(card->_Picture->gameObject().activeSelf(), !avatars);
      EXPECT_TRUE(card->_NameLbl->gameObject().activeSelf());
      if (!avatars) {
        EXPECT_FALSE(card->anim);
        continue;
      }
      ASSERT_TRUE(card->anim && card->mCurrentAvatar);
      EXPECT_EQ(card->mCurrentAvatar->CharacterId(), i % 2 ? "IGC-002" : "IGC-001") << "the winner's own look";
      const float scale = winners == 1 ? 66.f : 50.f;
      // One winner is scaled to (66, 66, 66) and two to (50, 50, 1): the depth differs as well as
      // the size.
      EXPECT_EQ(card->anim->transform().localScale(), (engine::Vector3{scale, scale, winners == 1 ? 66.f : 1.f}));
      const std::string playing = card->mCurrentAvatar->gameObject().getComponent<engine::anim::SkeletonAnimation>()->currentAnimationName();
      // Either winning animation will do, since the test does not fix which one is picked.
      EXPECT_TRUE(playing == "win" || playing == "win2") << playing;
    }
    engine::destroy(set->gameObject());
  }
}

TEST_F(Cards, MyOwnCardAnswersAtOnceWearingMyStoredLookAndItsResultsAnimation) {
  // The look must be stored before the set is built, because the card is checked without a frame
  // having run.
  vintor::LocalStorage::Instance()->SetString(vintor::api::PlayerAvatar::StorageKey("me"), R"({"charId":"IGC-002"})");
  for (bool won : {true, false}) {
    Handle<Profile> answered;
    std::optional<bool> told;
    Handle<ProfileSet> set = Sets().GetCurrentProfileSetLocal(profiles, Parent(), won, [&](bool w, const std::optional<std::string>& name, Handle<Profile> card) {
      told = w;
      EXPECT_FALSE(name);
      answered = card;
    });
    ASSERT_TRUE(told) << "before the set is returned";
    EXPECT_EQ(*told, won);
    ASSERT_TRUE(set && answered);
    EXPECT_EQ(answered, set->profiles.front());
    ASSERT_TRUE(answered->mCurrentAvatar);
    EXPECT_EQ(answered->mCurrentAvatar->CharacterId(), "IGC-002");
    EXPECT_FALSE(answered->_NameLbl->gameObject().activeSelf());
    EXPECT_FALSE(answered->_Picture->gameObject().activeSelf());
    const std::string playing =
        answered->mCurrentAvatar->gameObject().getComponent<engine::anim::SkeletonAnimation>()->currentAnimationName();
    EXPECT_TRUE(won ? playing.starts_with("win") : playing.starts_with("lose")) << playing;
    engine::destroy(set->gameObject());
  }
}

// My avatar on the round end takes a crown: the total before the round, the skeleton's
// "bobbing", then the crowns earned fading in and the new total.
TEST_F(Cards, ACrownLandsOnMyAvatarAndTheTotalCountsOnOnceItsBobbingEnds) {
  // The stats hold the total after the round, held + 1, and the earnings hold one crown. So 3 - 1
  // shows "2" first and "3" later, while 1 - 1 shows an empty label instead of "0".
  for (auto [held, before, after] : std::vector<std::tuple<int, const char*, const char*>>{{2, "2", "3"}, {0, "", "1"}}) {
    SCOPED_TRACE(held);
    Player(PlayerStats{.Coins = 1, .Crowns = 1}, 1, 10, 1, 20);
    profiles->MyPlayerInfo->Stats->Crowns = held + 1;
    ShowRewards(RoundMode::QuickPlay);
    // The crown's step starts at 0.5 + 2.5 = 3 s. The test looks at 2.95 s and again at 3.05 s.
    engine.runFor(0.5 + kCoinsStay - 0.05);
    EXPECT_FALSE(screen->_CrownAttachment->gameObject().activeSelf()) << "the crown's step comes after the coins'";
    engine.runFor(0.1);
    ASSERT_TRUE(screen->mProfileAnim);
    const Handle<engine::anim::SkeletonAnimation> figure = screen->mProfileAnim->getComponentInChildren<engine::anim::SkeletonAnimation>();
    ASSERT_TRUE(figure);
    EXPECT_TRUE(screen->_CrownAttachment->gameObject().activeSelf());
    EXPECT_EQ(screen->_CrownAttachment->skeleton(), figure);
    EXPECT_EQ(screen->_CrownAttachment->bone(), "crown");
    EXPECT_EQ(figure->currentAnimationName(), "bobbing");
    EXPECT_EQ(TextOf(screen->_TotalCrownLabel), before);
    EXPECT_EQ(TextOf(screen->_AddedCrownLabel), "+1");
    EXPECT_FLOAT_EQ(screen->_AddedCrownLabel->alpha(), 0.f);
    // The length is read from the figure while "bobbing" is on track 0; once it ends, the track
    // holds the looping animation that follows.
    const float bobbing = figure->current(0).duration();
    // The animation began about 0.05 s ago, so this stops some 0.1 s after its end: the next
    // animation plays, but the old total still stands.
    engine.runFor(bobbing + 0.05);
    EXPECT_EQ(figure->currentAnimationName(), "victory_crown");
    EXPECT_TRUE(figure->current(0).loop());
    EXPECT_EQ(TextOf(screen->_TotalCrownLabel), before) << "not before the crowns earned show";
    engine.runFor(0.1 + 0.4);
    EXPECT_FLOAT_EQ(screen->_AddedCrownLabel->alpha(), 1.f);
    EXPECT_EQ(TextOf(screen->_TotalCrownLabel), after);
    // About two seconds after the bobbing ended, the crowns earned have faded out again.
    engine.runFor(1 + 0.45);
    EXPECT_FLOAT_EQ(screen->_AddedCrownLabel->alpha(), 0.f);
    screen->HideScreen();
  }
}

TEST_F(Cards, TheRoundScoreCountsUpToTheGameScoreAndOnlyTheFirstRankShows) {
  Handle<ProfileSet> set = Sets().GetCurrentProfileSetLocal(profiles, Parent(), true, nullptr);
  Handle<Profile> card = set->profiles.front();
  card->_ShowScore = true;
  card->pUserData = User("ann", false);
  card->pUserData->pGameScore = 30;
  card->pUserData->pRoundScore = 40;
  // The count would start at 30 - 40 = -10 and is held at 0. It then runs to 30 in about a second,
  // so halfway it stands near 15.
  card->UpdateScore(true, true);
  EXPECT_EQ(card->_ScoreLbl->text(), "0") << "from the game score less the round's, not below 0";
  engine.runFor(0.5);
  EXPECT_GT(std::stoi(card->_ScoreLbl->text()), 10);
  EXPECT_LT(std::stoi(card->_ScoreLbl->text()), 20);
  engine.runFor(0.55);
  EXPECT_EQ(card->_ScoreLbl->text(), "30");

  // The label is hidden first, as before a rank is known. The 2 is then written, and the 5 that
  // follows leaves it alone.
  card->_RankLbl->gameObject().setActive(false);
  card->UpdateRank(2);
  card->UpdateRank(5);
  EXPECT_EQ(card->_RankLbl->text(), "2");
}

TEST_F(Cards, AFailingPhotoIsTriedFiveTimesInAllFurtherApartEachTimeThenTheDefaultShows) {
  http.serve("/ann.png", 500, "down");
  const auto fallback = std::make_shared<engine::Texture>(2, 2);
  quenbrook::QBGameManager::Instance()->DefaultAvatarTex = fallback;
  Handle<ProfileSet> set = Sets().GetCurrentProfileSetLocal(profiles, Parent(), true, nullptr);
  Handle<Profile> card = set->profiles.front();
  UserProfileData ann;
  ann.Photo = http.url("/ann.png");
  card->Init(ann, profiles, false);
  // Each answer comes over the network; between tries 0.5, 1, 2 and 4 s of game time.
  std::vector<double> triedAt;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  double now = 0;
  // A request is noted at the game time when the loop first sees it, at most one per pass. The
  // clock here is the test's own sum of frames, because the card's waits run in game time.
  while (triedAt.size() < 5 && std::chrono::steady_clock::now() < until) {
    if (http.seen().size() > triedAt.size()) triedAt.push_back(now);
    engine.runFrames(1, kFrame);
    now += kFrame;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(triedAt.size(), 5u);
  for (std::size_t i = 1; i < triedAt.size(); ++i) {
    // The wait, and the few frames the answer takes over the loopback.
    const double wait = 0.5 * double(1 << (i - 1));
    // The waits double: 0.5 s for the first gap, 4 s for the fourth. A gap may not be shorter, and
    // may be longer by half plus 0.5 s, so up to 1.25 s and 6.5 s.
    EXPECT_GE(triedAt[i] - triedAt[i - 1], wait) << i;
    EXPECT_LE(triedAt[i] - triedAt[i - 1], wait * 1.5 + 0.5) << i;
  }
  // The loop above ends when the fifth request is seen, not when its failure is heard. Up to 600
  // more frames, 10 s of game time, let that answer reach the card.
  for (int frame = 0; frame < 60 * 10 && card->_Picture->texture() != fallback; ++frame) {
    engine.runFrames(1, kFrame);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(card->_Picture->texture(), fallback) << "the default picture once the tries are spent";
  EXPECT_EQ(http.seen().size(), 5u) << "no sixth try";
}

}  // namespace
}  // namespace jollivo::bekora
