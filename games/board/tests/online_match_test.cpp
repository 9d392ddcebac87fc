// An online match end to end in one process: this device's match scene in virtual time and a
// second device (the match's rules alone, playing its seat by the room's calls) over the
// realtime room stand-in. Both must play the same match to the same places.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <deque>
#include <random>
#include <set>
#include <thread>
#include <tuple>

#include "calls/AudioParticipantSetting.h"
#include "devserver/BackendServer.h"
#include "devserver/api/BackendApi.h"
#include "devserver/tests/LoopbackClient.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SourceTree.h"
#include "engine/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/testing/Driver.h"
#include "framework/tests/AppFolders.h"
#include "framework/Etcetera.h"
#include "games/board/match/BotPlay.h"
#include "games/board/match/EmojiChat.h"
#include "games/board/match/LudoInGameScript.h"
#include "games/board/online/PodiumScreen.h"
#include "games/board/shell/DQ_MatchEndAPI.h"
#include "games/board/shell/DicequestScenes.h"
#include "games/board/shell/PlayerProfile.h"
#include "games/board/tests/room_support.h"
#include "shell/downloads/AssetContent.h"
#include "sdk/android/DesktopPlatform.h"
#include "sdk/android/ScriptedAndroid.h"
#include "shell/downloads/AssetDLCManager.h"

namespace jollivo::dicequest {
namespace {

namespace rt = sdk::realtime;
constexpr const char* kApp = "5b2f7c90-1d4e-4a8b-9c3f-0e6a7d15b248";
constexpr double kFrame = 1.0 / 60;

// By join rank, so the two devices' traces (which seat each other differently) compare.
using RankedMove = std::tuple<int, int, int, int>;  // join rank, number, token index (-1 none), iPos

int RankOf(const LudoMatch& match, int seat) { return match.Seats()[size_t(seat)].playing == BoardColour::Blue ? 0 : 1; }

RankedMove Ranked(const LudoMatch& match, int seat, int number, int token) {
  if (token < 0) return {RankOf(match, seat), number, -1, 0};
  const auto& tokens = match.Seats()[size_t(seat)].arrGotu;
  return {RankOf(match, seat), number, int(std::find(tokens.begin(), tokens.end(), token) - tokens.begin()),
          match.Table().Token(token).iPos};
}

// The other phone: it owns the seat it sees at 0, rolls it from its own seeded dice, taps its
// last movable token, and replays this device's seat from the calls that arrive.
class OtherDevice {
 public:
  OtherDevice(rt::RoomClient& rooms, int localRank, uint32_t seed) : rooms_(rooms), dice_(seed) {
    MatchSettings settings{.iGameMode = 1, .IsAiMode = false};
    settings.online = SeatOnline(2, localRank);
    settings.onlineNames = {"Bob", "", "Ann", ""};
    match_.emplace(settings, [this](int a, int b) { return b <= a ? a : std::uniform_int_distribution<int>(a, b - 1)(dice_); });
  }
  void Own(rt::ViewPtr view) { own_ = std::move(view); }
  bool Owns() const { return own_ != nullptr; }
  void Watch(const rt::ViewPtr& theirs) {
    for (const char* method : {kRollDaiOnTapRPC, kGotuOnTapRPC, kPlayerCallBackRPC})
      theirs->on(method, [this, name = std::string(method)](const rt::CallArgs& args, const rt::CallInfo&) {
        heard_.emplace_back(name, args.front());
      });
  }
  // Plays what it can now; a badly formed roll goes before each of its own real ones. Like
  // any phone it passes the other seat's turn only when that seat's turn-end call arrives.
  void Step() {
    while (!match_->isGameOver()) {
      if (waitingTurnEnd_) {
        if (heard_.empty()) return;
        EXPECT_EQ(heard_.front().first, kPlayerCallBackRPC);
        heard_.pop_front();
        waitingTurnEnd_ = false;
        continue;
      }
      const int seat = match_->SelectedPlayer();
      if (seat == 0 ? !PlayOwnTurn() : !ReplayTheirs(seat)) return;
    }
  }
  const LudoMatch& Match() const { return *match_; }
  std::vector<RankedMove> trace;

 private:
  bool PlayOwnTurn() {
    LudoMatch::Next next;
    int number = 0;
    // Its third turn times out: the owner's time-over hands the seat a roll of 0.
    if (++ownTurns_ == 3) {
      rooms_.Call(own_->id(), kTimerOverRPC, rt::CallTarget::All, true, {uint8_t{0}});
      match_->RollAs(0);
      trace.push_back(Ranked(*match_, 0, 0, -1));
      match_->NoMove();
      rooms_.Call(own_->id(), kPlayerCallBackRPC, rt::CallTarget::All, true, {uint8_t{0}});
      return true;
    }
    do {
      rooms_.Call(own_->id(), kRollDaiOnTapRPC, rt::CallTarget::Others, true, {uint8_t{9}});
      number = match_->Roll();
      rooms_.Call(own_->id(), kRollDaiOnTapRPC, rt::CallTarget::Others, true, {uint8_t(number)});
      const auto movable = match_->Movable(number);
      if (movable.empty()) {
        trace.push_back(Ranked(*match_, 0, number, -1));
        next = match_->NoMove();
        break;
      }
      const int token = movable.back();
      if (movable.size() > 1) {
        const auto& tokens = match_->Seats()[0].arrGotu;
        const auto index = std::find(tokens.begin(), tokens.end(), token) - tokens.begin();
        rooms_.Call(own_->id(), kGotuOnTapRPC, rt::CallTarget::Others, true, {std::string(1, char('0' + index))});
      }
      next = match_->Move(token);
      trace.push_back(Ranked(*match_, 0, number, token));
    } while (next == LudoMatch::Next::RollAgain);
    rooms_.Call(own_->id(), kPlayerCallBackRPC, rt::CallTarget::All, true, {uint8_t(number)});
    return true;
  }
  // One step of the other seat's turn when its call has come; false while waiting.
  bool ReplayTheirs(int seat) {
    if (number_ == 0) {
      if (heard_.empty()) return false;
      EXPECT_EQ(heard_.front().first, kRollDaiOnTapRPC);
      number_ = match_->RollAs(*std::get_if<uint8_t>(&heard_.front().second));
      heard_.pop_front();
    }
    const auto movable = match_->Movable(number_);
    int token = -1;
    if (movable.size() == 1) token = movable.front();
    if (movable.size() > 1) {
      if (heard_.empty()) return false;
      EXPECT_EQ(heard_.front().first, kGotuOnTapRPC);
      token = match_->Seats()[size_t(seat)].arrGotu[size_t(std::get_if<std::string>(&heard_.front().second)->at(0) - '0')];
      heard_.pop_front();
    }
    const LudoMatch::Next next = token < 0 ? match_->NoMove() : match_->Move(token);
    trace.push_back(Ranked(*match_, seat, number_, token));
    number_ = 0;
    waitingTurnEnd_ = next == LudoMatch::Next::TurnPassed;
    return true;
  }

  rt::RoomClient& rooms_;
  std::mt19937 dice_;
  std::optional<LudoMatch> match_;
  rt::ViewPtr own_;
  std::deque<std::pair<std::string, rt::RoomValue>> heard_;
  int number_ = 0;
  bool waitingTurnEnd_ = false;
  int ownTurns_ = 0;
};

class OnlineMatch : public ::testing::Test {
 protected:
  OnlineMatch() {
    PlayerProfile::ResetStatics();
    DQ_MatchEndAPI::SetInstance(&reports);
    engine::SceneManager::registerScene("DQ_LudoInGame", [] { BuildLudoInGameScene(false); });
  }
  ~OnlineMatch() override {
    engine::Time::setTimeScale(1);
    DQ_MatchEndAPI::SetInstance(nullptr);
    PlayerProfile::ResetStatics();
  }
  void SetUp() override {
    api_ = devserver::addBackendApi(server_);
    ASSERT_EQ(server_.start(), "");
  }
  std::unique_ptr<rt::RoomClient> Connect() {
    auto client = std::make_unique<rt::RoomClient>(
        rt::RoomClientOptions{
            .channel = testing::PhoneChannel(server_), .session = testing::PhoneSession(api_), .pingIntervalMillis = 0});
    client->SetAutoJoinLobby(false);
    client->SetAppId(kApp);
    EXPECT_TRUE(client->Connect(kGameVersion));
    return client;
  }
  // The other phone makes the room and places its player first (blue, starting); this one
  // joins second and its scene starts the match.
  engine::Handle<LudoInGameScript> StartTheMatch() {
    theirs = Connect();
    ours = Connect();
    theirManager.emplace(*theirs);
    ourManager.emplace(*ours);
    theirManager->InitPlayerProperties({.name = "Bob"});
    ourManager->InitPlayerProperties({.name = "Ann"});
    if (!RunUntil([&] { return ours->IsConnected() && theirs->IsConnected(); })) return Unready(__LINE__);
    ours->events().instantiated.add([&](const rt::ViewPtr& view) { seatTable[view->owner()] = view; });
    other.emplace(*theirs, 0, 4242);
    theirs->events().instantiated.add([&](const rt::ViewPtr& view) {
      if (view->isMine()) {
        other->Own(view);
      } else {
        theirCopyOfOurs = view;
      }
    });
    theirs->CreateRoom("616161", MatchRoomOptions(2, 2, 1, 100));
    if (!RunUntil([&] { return theirs->InRoom(); })) return Unready(__LINE__);
    theirs->Instantiate("OnLinePlayer");
    ours->JoinRoom("616161");
    if (!RunUntil([&] { return ours->InRoom(); })) return Unready(__LINE__);
    ours->Instantiate("OnLinePlayer");
    // Each phone hears its own seat and the other's on its own connection, in no order between
    // them: the other phone plays only once it has heard its own.
    if (!RunUntil([&] { return seatTable.size() == 2 && theirCopyOfOurs && other->Owns(); })) return Unready(__LINE__);
    other->Watch(theirCopyOfOurs);

    PlayerProfile::isOnLineMode = true;
    PlayerProfile::iGameMode = 1;
    engine::Random::seed(99);
    engine::SceneManager::loadScene("DQ_LudoInGame");
    engine.runFrames(2, kFrame);
    engine::Handle<LudoInGameScript> match = LudoInGameScript::Instance();
    if (!match) return Unready(__LINE__);
    EXPECT_FALSE(match->HasMatch());  // online, the scene waits for the start
    EXPECT_FALSE(Shown("Loading")) << "the pre-match screen shows alone until then";
    match->ReadyForGame(ours->ServerTimeMillis() / 1000, seatTable);
    EXPECT_TRUE(match->m_LoadingScreenShown) << "from the start the loading screen shows";
    return match;
  }
  // A set-up wait that ran out, or a scene that made no match: the test that asked for the
  // match fails and stops there.
  static engine::Handle<LudoInGameScript> Unready(int line) {
    ADD_FAILURE() << "the match's set-up stopped at line " << line;
    return {};
  }
  // Services both phones and runs this one's frames until done, bounded by the wall clock.
  bool RunUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(60)) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      for (rt::RoomClient* client : {ours.get(), theirs.get(), third.get()})
        if (client) client->Service();
      engine.step(kFrame);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
  }

  // Paths below the match scene's top.
  static bool Shown(const std::string& path) {
    auto object = engine::GameObject::find("DQ_LudoInGame/" + path);
    return object && object->activeInHierarchy();
  }
  static std::string Text(const std::string& path) {
    auto object = engine::GameObject::find("DQ_LudoInGame/" + path);
    return object ? object->getComponent<engine::ui::Label>()->text() : "(none)";
  }
  struct Reports : DQ_MatchEndAPI {
    void ReportStart(int32_t, const quenbrook::QBMatchContext&) override {}
    void ReportEnd(const std::map<std::string, std::any>&) override {}
  };
  vintor::testing::AppFolders folders;
  vintor::Replaceable<DQ_MatchEndAPI>::Made api;
  Reports reports;
  devserver::BackendServer server_;
  devserver::BackendApi api_;
  engine::Engine engine{engine::Engine::Mode::Test};
  std::unique_ptr<rt::RoomClient> ours, theirs, third;
  // Made after the clients, gone before them.
  std::optional<PhotonGameManager> theirManager, thirdManager, ourManager;
  std::optional<OtherDevice> other;
  std::map<int32_t, rt::ViewPtr> seatTable;
  rt::ViewPtr theirCopyOfOurs;
};

TEST_F(OnlineMatch, AFriendsRoomShowsThePrizesItIsPlayedForFromTheStart) {
  PlayerProfile::IsFriendMode = true;
  PlayerProfile::iBetAmaount = 500;
  ASSERT_TRUE(StartTheMatch());
  engine.step(kFrame);
  EXPECT_TRUE(Shown("DisplayPrice/P2"));
  EXPECT_FALSE(Shown("DisplayPrice/P4"));
  EXPECT_EQ(Text("DisplayPrice/P2/1stPrice"), "1000");
  // Each seat in play holds its player's voice control, kept hidden: the platform lets no
  // game make a voice channel.
  for (const char* seat : {"BluePlayer", "GreenPlayer"}) {
    auto root = engine::GameObject::find(std::string("DQ_LudoInGame/Seats/") + seat);
    ASSERT_TRUE(root) << seat;
    auto voice = root->getComponentInChildren<quenbrook::AudioParticipantSetting>(/*includeInactive=*/true);
    ASSERT_TRUE(voice) << seat;
    EXPECT_FALSE(voice->gameObject().activeSelf()) << seat;
    EXPECT_EQ(voice->transform().localScale(), (engine::Vector3{1, 1, 1})) << seat << " is set up";
  }
}

TEST_F(OnlineMatch, TwoPhonesPlayTheSameSeededMatchToTheSamePlacesABadRollIsDroppedAndATimeOverPasses) {
  engine::Handle<LudoInGameScript> match = StartTheMatch();
  ASSERT_TRUE(match);
  ASSERT_TRUE(match->HasMatch());
  EXPECT_EQ(match->iBluePlayerIndex, 1);
  EXPECT_EQ(match->Match().BoardRotation(), 180);
  EXPECT_EQ(match->Match().Seats()[0].PlayerName, "Ann");
  EXPECT_EQ(match->Match().Seats()[2].PlayerName, "Bob");
  EXPECT_EQ(match->Match().SelectedPlayer(), 2);

  ASSERT_TRUE(RunUntil(
      [&] {
        other->Step();
        if (match->isArrowShown) match->RollDaiOnTap();
        if (!match->ringedTokens.empty()) match->GotuOnTap(match->ringedTokens.front());
        return PodiumScreen::Instance()->shown > 0;
      },
      std::chrono::seconds(240)))
      << "moves so far " << match->trace.size();
  ASSERT_TRUE(RunUntil([&] { other->Step(); return other->Match().isGameOver(); }));

  std::vector<RankedMove> ourTrace;
  for (const auto& [seat, number, token, iPos] : match->trace) {
    RankedMove move = Ranked(match->Match(), seat, number, token);
    std::get<3>(move) = iPos;
    ourTrace.push_back(move);
  }
  EXPECT_GT(ourTrace.size(), 20U);
  EXPECT_EQ(ourTrace, other->trace);
  EXPECT_EQ(std::count(ourTrace.begin(), ourTrace.end(), RankedMove{0, 0, -1, 0}), 1);
  for (int seat : {0, 2}) {
    const int mirrored = 2 - seat;  // two players sit opposite on both phones
    EXPECT_EQ(match->Match().Seats()[size_t(seat)].pData.iPos, other->Match().Seats()[size_t(mirrored)].pData.iPos);
  }
}

// This phone rolls but never taps a token: every choice among two or more tokens times out
// (the time-out play 0.3 s after the ring empties) and the bot's rule chooses after 0.5 to
// 1 s, tapping 0.5 s after that; the other phone plays the chosen token too.
TEST_F(OnlineMatch, ATimedOutChoiceMovesTheTokenTheBotsRuleChoosesAfterAHalfToOneSecond) {
  engine::Handle<LudoInGameScript> match = StartTheMatch();
  ASSERT_TRUE(match);
  struct Choice {
    LudoTable table;
    std::vector<int> movable;
    int number;
    double timedOutAt = -1;
  };
  std::optional<Choice> waiting;
  size_t traced = 0;
  int choices = 0, notTheFirst = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        other->Step();
        if (match->isArrowShown) match->RollDaiOnTap();
        if (!waiting && match->ringedTokens.size() > 1)
          waiting = Choice{match->Match().Table(), match->ringedTokens, match->lastNumber};
        if (waiting && waiting->timedOutAt < 0 && match->TurnTimer(0)->isTimeOut) waiting->timedOutAt = engine::Time::time();
        if (match->trace.size() > traced) {
          const auto [seat, number, token, iPos] = match->trace.back();
          traced = match->trace.size();
          if (waiting && seat == 0) {
            ++choices;
            // What the rule may choose with any coin or pick.
            std::set<int> allowed;
            for (int k = 0; k < 4; ++k)
              allowed.insert(BotPlay::AICode(waiting->table, waiting->movable, number,
                                             [k](int a, int b) { return std::clamp(k, a, b - 1); }));
            EXPECT_TRUE(allowed.contains(token)) << "token " << token << " with " << number;
            if (!allowed.contains(waiting->movable.front())) ++notTheFirst;
            EXPECT_GE(waiting->timedOutAt, 0) << "moved before its time ran out";
            const double after = engine::Time::time() - waiting->timedOutAt;
            EXPECT_GE(after, 0.3 + 0.5 + 0.5 - 1e-3) << "choice " << choices;
            EXPECT_LE(after, 0.3 + 1.0 + 0.5 + 4 * kFrame) << "choice " << choices;  // a frame late at most per wait
            waiting.reset();
          }
        }
        return (choices >= 10 && notTheFirst > 0) || PodiumScreen::Instance()->shown > 0;
      },
      std::chrono::seconds(240)))
      << "moves so far " << match->trace.size();
  EXPECT_GT(notTheFirst, 0) << "the seed should meet a choice where the first token is not the rule's";
  EXPECT_EQ(match->TurnTimer(0)->iLives, 3) << "a time-out after the roll costs no life";
  // The other phone made the same moves.
  std::vector<RankedMove> ourTrace;
  for (const auto& [seat, number, token, iPos] : match->trace) {
    RankedMove move = Ranked(match->Match(), seat, number, token);
    std::get<3>(move) = iPos;
    ourTrace.push_back(move);
  }
  ASSERT_TRUE(RunUntil([&] { other->Step(); return other->trace.size() >= ourTrace.size(); }));
  EXPECT_EQ(ourTrace, std::vector<RankedMove>(other->trace.begin(), other->trace.begin() + std::ptrdiff_t(ourTrace.size())));
}

// Only listed items, by "sort"; a phrase is found by its exact id.
TEST(EmojiCatalogues, ListOnlyVisibleItemsInSortOrderAndFindPhrasesById) {
  vintor::testing::AppFolders folders;
  folders.writeResource("R_Dicequest/Emoji", R"({"emojiitems": [{"sort": 3, "nm": "C", "isv": true},
    {"sort": 1, "nm": "A", "isv": true}, {"sort": 0, "nm": "Hidden", "isv": false}, {"sort": 2, "nm": "B", "isv": true}]})");
  folders.writeResource("R_Dicequest/TextChat", R"({"textChatItems": [{"sort": 2, "id": "b", "isv": true},
    {"sort": 1, "id": "a", "text": "Hi", "isv": true}, {"sort": 0, "id": "x", "isv": false}]})");
  EmojiManager::Instance()->Clear();
  TextChatManager::Instance()->Clear();
  std::vector<std::string> names, ids;
  for (const auto& item : EmojiManager::AllVisibleAvatarsNoFB()) names.push_back(item->Name());
  for (const auto& item : TextChatManager::AllVisibleTextChats()) ids.push_back(item->Id());
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(ids, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(EmojiManager::AllAvatars().size(), 4u);
  ASSERT_TRUE(TextChatManager::GetTextChatById("a"));
  EXPECT_EQ(TextChatManager::GetTextChatById("a")->Text(), "Hi");
  EXPECT_TRUE(TextChatManager::GetTextChatById("x")) << "hidden, yet known";
  EXPECT_FALSE(TextChatManager::GetTextChatById("A"));
  EmojiManager::Instance()->Clear();
  TextChatManager::Instance()->Clear();
}

// Reactions between the two phones: each plays on the seat that carried it, the sender's own
// phone included; own emojis and phrases replace one another in the seat's bubbles; a thrown
// emoji flies between the seats; calls that name another sender, an unknown phrase or a seat
// nobody holds are skipped; the strip sends nothing while paused, nor the popup when short.
TEST_F(OnlineMatch, EmojisAndPhrasesPlayOnTheirSeatForEveryPhoneAndForgedUnknownOrUnseatedOnesAreSkipped) {
  const std::filesystem::path shipped(engine::shippedResources());
  for (const char* file : {"R_Dicequest/Emoji.json", "R_Dicequest/TextChat.json"}) {
    std::filesystem::create_directories((folders.resources / file).parent_path());
    std::filesystem::copy(shipped / file, folders.resources / file);
  }
  EmojiManager::Instance()->Clear();
  TextChatManager::Instance()->Clear();
  auto device = std::make_shared<sdk::android::ScriptedAndroid>();
  vintor::Etcetera::UsePlatform(device);
  engine::Handle<LudoInGameScript> match = StartTheMatch();
  ASSERT_TRUE(match);
  const int32_t me = ours->LocalActor(), bob = theirs->LocalActor();
  const std::string mine = "Seats/BluePlayer/", bobs = "Seats/" + match->Match().Seats()[2].name + "/";
  const int32_t myView = seatTable.at(me)->id(), bobsView = seatTable.at(bob)->id();
  std::vector<std::string> bobHeard;
  theirCopyOfOurs->on(kPlayEmojiRPC, [&](const rt::CallArgs& args, const rt::CallInfo&) {
    bobHeard.push_back(*std::get_if<std::string>(&args[0]));
  });
  auto frames = [&](double seconds) {
    for (int n = 0; n < int(seconds / kFrame + 0.5); ++n) {
      ours->Service();
      theirs->Service();
      engine.step(kFrame);
    }
  };
  auto icon = [&](const std::string& seat) {
    return engine::GameObject::find("DQ_LudoInGame/" + seat + "EmojiBubble/Icon")->getComponent<engine::ui::Sprite>()->spriteName();
  };
  engine::ui::testing::Driver ui(engine);
  frames(0.1);
  EXPECT_TRUE(Shown("MyEmoji") && Shown("ChatButton"));
  EXPECT_TRUE(Shown(bobs + "EmojiButton")) << bobs;
  EXPECT_FALSE(Shown(mine + "EmojiButton")) << "no emoji is thrown at oneself";

  // Two own emojis: the second replaces the first and shows 3.5 s from its own tap.
  ui.click("DQ_LudoInGame/MyEmoji/Laugh");
  frames(1.0);
  ui.click("DQ_LudoInGame/MyEmoji/Love");
  frames(0.1);
  EXPECT_TRUE(Shown(mine + "EmojiBubble"));
  EXPECT_EQ(icon(mine), "Emoji_Love");
  ASSERT_TRUE(RunUntil([&] { return bobHeard.size() == 2; })) << "the other phone hears both";
  EXPECT_EQ(bobHeard, (std::vector<std::string>{"Laugh", "Love"}));
  frames(3.2);
  EXPECT_TRUE(Shown(mine + "EmojiBubble")) << "3.5 s from the second tap, not the first";
  frames(0.4);
  EXPECT_FALSE(Shown(mine + "EmojiBubble"));

  // A phrase hides the emoji bubble at once and speaks 1 s later for 3.5 s.
  ui.click("DQ_LudoInGame/MyEmoji/Cool");
  frames(0.1);
  ui.click("DQ_LudoInGame/ChatButton");
  frames(0.5);
  ui.click("DQ_LudoInGame/TextChatScreen/MovingPanel/Table/wp");
  EXPECT_FALSE(Shown("TextChatScreen"));
  EXPECT_FALSE(Shown(mine + "EmojiBubble"));
  frames(0.9);
  EXPECT_FALSE(Shown(mine + "Speech"));
  frames(0.2);
  ASSERT_TRUE(Shown(mine + "Speech"));
  auto speech = engine::GameObject::find("DQ_LudoInGame/" + mine + "Speech")->getComponent<engine::ui::Sprite>();
  EXPECT_EQ(Text(mine + "Speech/Label"), "Well played!");
  EXPECT_EQ(speech->width(), TextChatManager::GetTextChatById("wp")->SpeechWidht());
  EXPECT_EQ(speech->height(), 105);
  frames(3.5);
  EXPECT_FALSE(Shown(mine + "Speech"));

  // Bob throws one at this phone's player: it starts at his seat and lands on this one's.
  ASSERT_TRUE(theirs->Call(myView, kPlayEmojiRPC, rt::CallTarget::All, false, {std::string("Wow"), bob, me}));
  ASSERT_TRUE(RunUntil([&] { return Shown(bobs + "EmojiAnchor/ThrownEmoji"); }));
  frames(0.35);
  EXPECT_FALSE(Shown(bobs + "EmojiAnchor/ThrownEmoji"));
  ASSERT_TRUE(Shown(mine + "EmojiAnchor/ThrownEmoji"));
  frames(1.6);
  EXPECT_LT(engine::GameObject::find("DQ_LudoInGame/" + mine + "EmojiAnchor/ThrownEmoji")->transform().localPosition().x, 2.0f)
      << "it has flown to the seat";
  frames(3.2);
  EXPECT_FALSE(engine::GameObject::find("DQ_LudoInGame/" + mine + "EmojiAnchor/ThrownEmoji")) << "gone once faded";

  // Skipped: Bob's own emoji on this phone's seat naming this phone's player as its sender,
  // a phrase the catalogue lacks, an emoji thrown at a player with no seat here.
  ASSERT_TRUE(theirs->Call(myView, kPlayEmojiRPC, rt::CallTarget::All, false, {std::string("Cry"), me, me}));
  ASSERT_TRUE(theirs->Call(bobsView, kPlayTextChatRPC, rt::CallTarget::All, false, {std::string("nope"), bob}));
  ASSERT_TRUE(theirs->Call(myView, kPlayEmojiRPC, rt::CallTarget::All, false, {std::string("Wow"), bob, int32_t{77}}));
  ASSERT_TRUE(theirs->Call(bobsView, kPlayEmojiRPC, rt::CallTarget::All, false, {std::string("Clap"), bob, bob}));
  ASSERT_TRUE(RunUntil([&] { return Shown(bobs + "EmojiBubble"); })) << "his own emoji, sent last, arrives";
  EXPECT_EQ(icon(bobs), "Emoji_Clap");
  frames(1.2);
  EXPECT_FALSE(Shown(bobs + "Speech"));
  EXPECT_FALSE(Shown(mine + "EmojiBubble"));
  EXPECT_FALSE(engine::GameObject::find("DQ_LudoInGame/" + bobs + "EmojiAnchor/ThrownEmoji"));

  // Paused, the strip sends nothing; short of coins, the popup says so and sends nothing.
  const size_t heard = bobHeard.size();
  ui.click("DQ_LudoInGame/Pause");
  MatchEmojiChat::Instance()->myEmoji->CellTapped("Laugh");
  ui.click("DQ_LudoInGame/PauseScreen/Resume");
  ui.click("DQ_LudoInGame/" + bobs + "EmojiButton");
  ASSERT_TRUE(Shown("EmojiScreen"));
  EXPECT_EQ(Text("EmojiScreen/Panel/Name"), "Bob");
  ASSERT_LT(PlayerProfile::Coins(), MatchEmojiChat::kEmojiCost);
  ui.click("DQ_LudoInGame/EmojiScreen/Panel/Grid/Laugh");
  EXPECT_FALSE(Shown("EmojiScreen"));
  ASSERT_FALSE(device->dialogs.empty());
  EXPECT_EQ(device->dialogs.back().rfind("showAlert(|Not enough coin!|Ok", 0), 0u) << device->dialogs.back();
  frames(0.5);
  EXPECT_FALSE(Shown(bobs + "EmojiAnchor/ThrownEmoji") || Shown(mine + "EmojiBubble"));
  EXPECT_EQ(bobHeard.size(), heard);
  vintor::Etcetera::UsePlatform(std::make_shared<sdk::android::DesktopPlatform>());
  EmojiManager::Instance()->Clear();
  TextChatManager::Instance()->Clear();
}

TEST_F(OnlineMatch, AMissedRollCostsALifeEverywhereAndAutoRollsBelowSixAndTheThirdMissEndsThisPlayersMatch) {
  engine::Handle<LudoInGameScript> match = StartTheMatch();
  ASSERT_TRUE(match);
  const int32_t me = ours->LocalActor();
  const auto theirView = [&] { return PhotonGameManager::playeLive(*theirs->Player(me)); };
  // Nobody taps this phone's dice: each of its turns runs out.
  ASSERT_TRUE(RunUntil([&] {
    other->Step();
    return theirView() == 2 && !match->trace.empty() && std::get<0>(match->trace.back()) == 0;
  }));
  const int autoRolled = std::get<1>(match->trace.back());
  EXPECT_GE(autoRolled, 1);
  EXPECT_LE(autoRolled, 5);
  EXPECT_EQ(match->TurnTimer(0)->iLives, 2);
  ASSERT_TRUE(RunUntil([&] {
    other->Step();
    return !ours->InRoom();
  }, std::chrono::seconds(120)));
  EXPECT_EQ(match->TurnTimer(0)->iLives, 0);
  EXPECT_EQ(ourManager->leftGames, 1);
  // The device ends its own connection and then says why.
  ASSERT_TRUE(RunUntil([&] { return match->m_PlayerDisconnectShown; }));
  EXPECT_FALSE(ours->IsConnected());
  EXPECT_EQ(match->lbl_PlayerDisconnectMsg, "You Lost All Lives.");
  EXPECT_NE(PlayerProfile::round_result, "network_drop") << "leaving out of lives is no drop";
  EXPECT_EQ(engine::Time::timeScale(), 1);
  // The other phone saw the last life go.
  EXPECT_EQ(theirView(), 0);
}

TEST_F(OnlineMatch, AWeakPingShowsTheRedSignFrom500AndLeavesForTheMenuFrom800) {
  // The menu's load asks the content layer, which has nothing to serve it here.
  quenbrook::AssetContent::Configure({});
  engine::Handle<LudoInGameScript> match = StartTheMatch();
  ASSERT_TRUE(match);
  for (const auto& [ping, shown] : {std::pair{499, false}, {500, true}, {799, true}, {20, false}}) {
    match->UpdateNetworkStatus(ping);
    EXPECT_EQ(match->m_NetworkAlertShown, shown) << ping;
    engine.step(kFrame);
    EXPECT_EQ(Shown("NetworkAlert"), shown) << ping;
  }
  ASSERT_TRUE(RunUntil([&] { return match->turnsStarted > 0; }));
  EXPECT_TRUE(ours->InRoom());
  EXPECT_EQ(ourManager->leftGames, 0);
  match->UpdateNetworkStatus(800);
  EXPECT_TRUE(match->m_NetworkAlertShown);
  EXPECT_TRUE(RunUntil([&] { return !ours->InRoom(); }));
  EXPECT_EQ(ourManager->leftGames, 1);
  // The menu's load answers, whatever it finds, before the test ends.
  EXPECT_TRUE(RunUntil([] { return quenbrook::AssetDLCManager::DownloadsInProgress().empty(); }));
  quenbrook::AssetDLCManager::UnloadGameOperations();
  quenbrook::AssetContent::Configure({});
}

TEST_F(OnlineMatch, ALostConnectionFreezesTheGameOnceAndTellsThePlayerWhoseOkLeavesForTheMenu) {
  quenbrook::AssetContent::Configure({});
  engine::Handle<LudoInGameScript> match = StartTheMatch();
  ASSERT_TRUE(match);
  ASSERT_TRUE(RunUntil([&] { return match->turnsStarted > 0; }));
  EXPECT_FALSE(Shown("PlayerDisconnectScreen"));
  ours->Disconnect();
  ASSERT_TRUE(RunUntil([&] { return match->m_PlayerDisconnectShown; }));
  EXPECT_EQ(match->lbl_PlayerDisconnectMsg, "Player Disconnected from Server.");
  EXPECT_EQ(PlayerProfile::round_result, "network_drop");
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_EQ(ourManager->leftGames, 1);
  PlayerProfile::round_result = "";
  match->OnConnectionLost();
  EXPECT_EQ(PlayerProfile::round_result, "") << "a second drop acts no more";
  EXPECT_EQ(ourManager->leftGames, 1);

  // The screen says why over the frozen board, and its OK asks for the menu.
  engine.step(kFrame);
  ASSERT_TRUE(Shown("PlayerDisconnectScreen"));
  EXPECT_EQ(Text("PlayerDisconnectScreen/lbl_PlayerDisconnectMsg"), "Player Disconnected from Server.");
  const size_t loads = quenbrook::AssetDLCManager::DownloadsInProgress().size();
  engine::ui::testing::Driver ui(engine);
  ui.click("DQ_LudoInGame/PlayerDisconnectScreen/OK");
  EXPECT_EQ(quenbrook::AssetDLCManager::DownloadsInProgress().size(), loads + 1) << "the menu's load";
  engine::Time::setTimeScale(1);
  EXPECT_TRUE(RunUntil([] { return quenbrook::AssetDLCManager::DownloadsInProgress().empty(); }));
  quenbrook::AssetDLCManager::UnloadGameOperations();
  quenbrook::AssetContent::Configure({});
}

// Three phones, this one first (blue, starting); the two others both call themselves "Bob" and
// never play beyond what each test has them send. Like real phones, a peer starts its turn
// only once it has heard the turn-end call of the seat before it.
class ThreePhones : public OnlineMatch {
 protected:
  engine::Handle<LudoInGameScript> StartTheMatch() {
    theirs = Connect();
    third = Connect();
    ours = Connect();
    theirManager.emplace(*theirs);
    thirdManager.emplace(*third);
    ourManager.emplace(*ours);
    theirManager->InitPlayerProperties({.name = "Bob"});
    thirdManager->InitPlayerProperties({.name = "Bob"});
    ourManager->InitPlayerProperties({.name = "Ann"});
    if (!RunUntil([&] { return ours->IsConnected() && theirs->IsConnected() && third->IsConnected(); })) return Unready(__LINE__);
    ours->events().instantiated.add([&](const rt::ViewPtr& view) { seatTable[view->owner()] = view; });
    for (rt::RoomClient* peer : {theirs.get(), third.get()})
      peer->events().instantiated.add([this, peer](const rt::ViewPtr& view) {
        if (view->isMine()) own[peer] = view;
        if (view->owner() == ours->LocalActor())
          view->on(kPlayerCallBackRPC, [this, peer](const rt::CallArgs&, const rt::CallInfo&) { ++turnEndsHeard[peer]; });
      });
    ours->CreateRoom("717171", MatchRoomOptions(3, 3, 1, 100));
    if (!RunUntil([&] { return ours->InRoom(); })) return Unready(__LINE__);
    ours->Instantiate("OnLinePlayer");
    for (rt::RoomClient* peer : {theirs.get(), third.get()}) {
      peer->JoinRoom("717171");
      if (!RunUntil([&] { return peer->InRoom(); })) return Unready(__LINE__);
      peer->Instantiate("OnLinePlayer");
      if (!RunUntil([&] { return own.count(peer) > 0; })) return Unready(__LINE__);
    }
    if (!RunUntil([&] { return seatTable.size() == 3; })) return Unready(__LINE__);

    PlayerProfile::isOnLineMode = true;
    PlayerProfile::iGameMode = 1;
    engine::SceneManager::loadScene("DQ_LudoInGame");
    engine.runFrames(2, kFrame);
    engine::Handle<LudoInGameScript> match = LudoInGameScript::Instance();
    if (!match) return Unready(__LINE__);
    match->ReadyForGame(ours->ServerTimeMillis() / 1000, seatTable);
    EXPECT_TRUE(match->HasMatch());
    EXPECT_EQ(match->Match().Players().size(), 3U);
    return match;
  }
  // This phone plays its first turn; the first peer's owner then sends its calls.
  void AfterOurTurnTheFirstPeerSends(const engine::Handle<LudoInGameScript>& match, const std::vector<rt::CallArgs>& rolls,
                                     const std::vector<rt::CallArgs>& taps = {}) {
    ASSERT_TRUE(RunUntil([&] {
      if (match->isArrowShown) match->RollDaiOnTap();
      if (!match->ringedTokens.empty()) match->GotuOnTap(match->ringedTokens.front());
      return turnEndsHeard[theirs.get()] > 0;
    }));
    const int32_t view = own[theirs.get()]->id();
    for (size_t k = 0; k < rolls.size(); ++k) {
      theirs->Call(view, kRollDaiOnTapRPC, rt::CallTarget::Others, true, rolls[k]);
      if (k < taps.size()) theirs->Call(view, kGotuOnTapRPC, rt::CallTarget::Others, true, taps[k]);
    }
  }
  std::map<rt::RoomClient*, rt::ViewPtr> own;
  std::map<rt::RoomClient*, int> turnEndsHeard;
};

// The first drops off the service after its roll, while this phone waits for its turn-end call;
// the second leaves the room in the middle of its turn.
TEST_F(ThreePhones, PlayersWhoDropOrLeaveMidMatchLoseTheirSeatsAndTheMatchGoesOnAndEndsForTheLastOne) {
  engine::Handle<LudoInGameScript> match = StartTheMatch();
  ASSERT_TRUE(match);
  const int mine = match->Match().SelectedPlayer();
  const int firstPeer = match->Match().Players()[1], secondPeer = match->Match().Players()[2];

  // The first peer's turn: a 3 moves nothing out of the yard; then its connection goes.
  AfterOurTurnTheFirstPeerSends(match, {{uint8_t{3}}});
  ASSERT_TRUE(RunUntil([&] { return match->Match().SelectedPlayer() == secondPeer; }));
  ASSERT_EQ(match->trace.back(), (LudoInGameScript::TraceEntry{firstPeer, 3, -1, 0}));
  const int turnsBefore = match->turnsStarted;
  theirs->Disconnect();
  ASSERT_TRUE(RunUntil([&] { return match->Match().Players().size() == 2; }));
  EXPECT_EQ(match->Match().Players(), (std::vector<int>{mine, secondPeer}));
  EXPECT_FALSE(match->TurnTimer(firstPeer)->ringShown);
  // Its seat shows the banner in place of its tab and name; its tokens leave the board.
  engine.step(kFrame);
  const std::string seat = "Seats/" + match->Match().Seats()[size_t(firstPeer)].name + "/";
  EXPECT_TRUE(Shown(seat + "RemovedMsgBg"));
  EXPECT_EQ(Text(seat + "RemovedMsgBg/Label"), "\"Bob\"\nDisconnected");
  EXPECT_FALSE(Shown(seat + "Tab"));
  EXPECT_FALSE(Shown(seat + "Name"));
  EXPECT_FALSE(Shown("Tokens/" + match->Match().Seats()[size_t(firstPeer)].name + "/Gotu0"));
  EXPECT_FALSE(Shown("Seats/" + match->Match().Seats()[size_t(secondPeer)].name + "/RemovedMsgBg"));
  // The second peer plays next on this phone without its predecessor's turn end.
  ASSERT_TRUE(RunUntil([&] { return match->turnsStarted == turnsBefore + 1; }));
  EXPECT_EQ(match->Match().SelectedPlayer(), secondPeer);
  EXPECT_FALSE(match->isGameOver);

  // Its turn runs on this phone until it leaves: the last one standing ends the match.
  ASSERT_TRUE(RunUntil([&] { return match->TurnTimer(secondPeer)->ringShown; }));
  third->LeaveRoom();
  ASSERT_TRUE(RunUntil([&] { return PodiumScreen::Instance()->shown > 0; }));
  EXPECT_TRUE(match->isGameOver);
  EXPECT_FALSE(match->TurnTimer(secondPeer)->ringShown);
  EXPECT_EQ(match->Match().Players(), (std::vector<int>{mine}));
  EXPECT_EQ(match->Match().Seats()[size_t(mine)].pData.iPos, 0);
  EXPECT_TRUE(ours->InRoom());
}

// A peer leaving while this phone plays its own turn changes nothing of that turn.
TEST_F(ThreePhones, APeerLeavingOutOfItsTurnLeavesTheTurnInPlayRunning) {
  engine::Handle<LudoInGameScript> match = StartTheMatch();
  ASSERT_TRUE(match);
  const int mine = match->Match().SelectedPlayer(), secondPeer = match->Match().Players()[2];
  ASSERT_TRUE(RunUntil([&] { return match->isArrowShown; }));
  const int turns = match->turnsStarted;
  third->LeaveRoom();
  ASSERT_TRUE(RunUntil([&] { return match->Match().Players().size() == 2; }));
  EXPECT_EQ(match->removedMsg[size_t(secondPeer)], "\"Bob\"\nDisconnected");
  engine.runFrames(120, kFrame);  // past the 1.1 s a turn handed on would wait
  EXPECT_EQ(match->turnsStarted, turns) << "no turn started again";
  EXPECT_EQ(match->Match().SelectedPlayer(), mine);
  EXPECT_TRUE(match->isArrowShown) << "the dice still waits for this player's tap";
}

// A move hands the turn on at once, while its token still walks here; the peer drops before
// sending its turn end, and its leave arrives during that walk.
TEST_F(ThreePhones, APeerDroppingWhileItsLastMoveStillWalksHereHandsTheTurnOn) {
  engine::Handle<LudoInGameScript> match = StartTheMatch();
  ASSERT_TRUE(match);
  const int firstPeer = match->Match().Players()[1], secondPeer = match->Match().Players()[2];
  // A 6 brings token 0 out, the 2 after it walks that token on and ends the turn.
  AfterOurTurnTheFirstPeerSends(match, {{uint8_t{6}}, {uint8_t{2}}}, {{std::string("0")}});
  ASSERT_TRUE(RunUntil([&] {
    const auto& [seat, number, token, iPos] = match->trace.back();
    return seat == firstPeer && number == 2;
  }));
  ASSERT_EQ(match->Match().SelectedPlayer(), secondPeer);
  const int turnsBefore = match->turnsStarted;
  theirs->Disconnect();
  // No frame runs until the leave is heard: the walk is still under way.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (match->Match().Players().size() == 3 && std::chrono::steady_clock::now() < until) {
    ours->Service();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(match->Match().Players().size(), 2U);
  ASSERT_TRUE(RunUntil([&] { return match->turnsStarted == turnsBefore + 1; }, std::chrono::seconds(20)));
  EXPECT_EQ(match->Match().SelectedPlayer(), secondPeer);
  EXPECT_FALSE(match->isGameOver);
}

}  // namespace
}  // namespace jollivo::dicequest
