// The lane battle online in the shipped jollivo: two phones past the tutorials, the second's
// clock ten minutes ahead, each entering from a link and tapping Online. They meet in one room
// of their arena, align their clocks and both load the match; each blue side is played by a
// seeded script of taps, every placement reaches the other phone mirrored and sets off there at
// the same moment, and both report one end. And one phone goes to the background past the
// service's 5 s. And two friends in a group chat: one invites the other to the lane battle,
// the game comes up on both through the chat's lobby, and they meet in the room it names.
//
// The phones step in lockstep (Party::stepAll), and whatever frames a command runs on one phone
// (a tap's two) the other runs too, so the two clocks stay exactly ten minutes apart, as two
// real phones' clocks do while they play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "devserver/api/LinkService.h"
#include "devserver/api/MatchService.h"
#include "devserver/chat/ChatHub.h"
#include "devserver/realtime/RoomHub.h"
#include "devserver/testing/Onboarding.h"
#include "devserver/testing/Party.h"
#include "devserver/testing/tests/LaneBattleParty.h"

namespace devserver::testing {
namespace {

using namespace lanebattle;

constexpr int64_t kAheadMillis = 600'000;
constexpr int64_t kPhysicsStepMillis = 20;
// Each phone sets a unit off on the first of its frames at or after the moment, and the two
// phones' offsets are measured to the lockstep's order (8 ms): a step and one of the match's
// frames (1/45 s) apart at most.
constexpr int64_t kSetOffMillis = kPhysicsStepMillis + 23;
const std::string kClock = "HC_InGame/HC_InGameManager/TimerBg/Timer";
const std::string kMana = "HC_InGame/PlayerScript/Panel/ManaBg/ManaCount";
const std::string kAlert = "HC_InGame/HC_InGameManager/NoConnectionAlert/";

std::string Text(AppProcess& app, const std::string& path) {
  return std::string(app.command(R"({"cmd":"text","path":")" + path + R"("})")->at("text").asString());
}

// The two phones, stepped together.
class Phones {
 public:
  explicit Phones(Party& party) : party_(party) {}
  AppProcess& operator[](int i) { return party_.player(i); }

  // Lockstep frames until `done` holds; false when it never did within `maxFrames`.
  bool Until(const std::function<bool()>& done, int maxFrames) { return party_.runUntil(done, maxFrames); }
  void Step(int frames) { party_.stepAll(frames); }
  // A tap on one phone; the other runs the tap's two frames too.
  void Tap(int i, const std::string& path) {
    party_.act(i, R"({"cmd":"tap","path":")" + path + R"("})");
    party_.act(1 - i, R"({"cmd":"step","n":2})");
  }
  // The same tap on both.
  void TapBoth(const std::string& path) {
    for (int i = 0; i < 2; ++i) party_.act(i, R"({"cmd":"tap","path":")" + path + R"("})");
  }
  bool Playing(int i) { return Visible(party_.player(i), kMana); }

 private:
  Party& party_;
};

// Both guests registered, their records past both tutorials on the server, both from a link to
// the game's item through the splash into the menu. Their player ids, none when either failed.
std::vector<std::string> IntoTheMenus(Party& party, Phones& phones) {
  std::vector<std::string> ids(2);
  const auto registered = [&] {
    for (int i = 0; i < 2; ++i)
      if (ids[size_t(i)].empty()) {
        const std::string log = phones[i].log();
        const std::string marker = "registered as " + GuestName(i) + " (";
        if (const size_t at = log.find(marker); at != std::string::npos)
          ids[size_t(i)] = log.substr(at + marker.size(), log.find(')', at) - at - marker.size());
      }
    return !ids[0].empty() && !ids[1].empty();
  };
  if (!phones.Until(registered, 900)) return {};
  for (const std::string& playerId : ids)
    if (!RecordPastTheTutorials(party, playerId)) return {};
  for (int i = 0; i < 2; ++i) {
    const std::string code = party.api().links->Create({{"view", "game"}, {"item", "QB-003"}});
    party.act(i, R"({"cmd":"openLink","url":"https://link.quenbrook.com/)" + code + R"("})");
  }
  if (!phones.Until([&] { return Visible(phones[0], "HC_Main/Bg") && Visible(phones[1], "HC_Main/Bg"); }, 1800))
    return {};
  phones.TapBoth("HC_Main/Bg");
  if (!phones.Until([&] { return Visible(phones[0], "HC_MainMenu/Home") && Visible(phones[1], "HC_MainMenu/Home"); },
                    1200))
    return {};
  phones.Step(60);
  return ids;
}

// Both on Online, the first a while before the second so its room is made and found, until
// both show the match's clock.
std::vector<std::string> MeetOnline(Party& party, Phones& phones) {
  std::vector<std::string> ids = IntoTheMenus(party, phones);
  if (ids.empty()) return {};
  phones.Tap(0, "HC_MainMenu/Online");
  // 1 s to search and 1 s more to make a room.
  if (!phones.Until([&] { return Visible(phones[0], "HC_GameLobby/Back"); }, 600)) return {};
  phones.Step(150);
  phones.Tap(1, "HC_MainMenu/Online");
  const bool both = phones.Until([&] { return Visible(phones[0], kClock) && Visible(phones[1], kClock); }, 3600);
  EXPECT_TRUE(both) << "both phones reach the match's clock";
  return both ? ids : std::vector<std::string>{};
}

// One unit as a phone's trace tells it.
struct Line {
  std::string card;
  int lane = 0;
  double y = 0;
  int64_t at = 0;
};

std::vector<std::string> LinesWith(AppProcess& app, const std::string& marker) {
  std::vector<std::string> found;
  const vintor::JsonObjectPtr reply = app.command(R"({"cmd":"log"})");
  for (const auto& line : *reply->at("lines").array()) {
    const std::string text(line.asString());
    if (text.find(marker) != std::string::npos) found.push_back(text);
  }
  return found;
}

// The trace's lines of one side's units: "<whose> CDID_n comes on lane L at y Y, to set off at
// T" (what = " comes on lane ") or "<whose> CDID_n sets off on lane L at T" (" sets off on
// lane "), each ending in its time.
std::vector<Line> Traced(AppProcess& app, bool own, const std::string& what) {
  const std::string marker = std::string("lane battle: ") + (own ? "our " : "the opponent's ");
  std::vector<Line> traced;
  for (const std::string& text : LinesWith(app, marker)) {
    const size_t infix = text.find(what);
    if (infix == std::string::npos) continue;
    const size_t from = text.find(marker) + marker.size();
    Line line{.card = text.substr(from, infix - from)};
    line.lane = std::atoi(text.c_str() + infix + what.size());
    if (const size_t y = text.find(" at y "); y != std::string::npos) line.y = std::atof(text.c_str() + y + 6);
    line.at = std::atoll(text.c_str() + text.rfind(' ') + 1);
    traced.push_back(line);
  }
  return traced;
}

// The offset the lobby measured, as its trace says it.
int64_t MeasuredOffset(AppProcess& app) {
  const auto lines = LinesWith(app, "the clock offset to the opponent is ");
  EXPECT_EQ(lines.size(), 1u) << "one exchange";
  if (lines.empty()) return 0;
  const std::string marker = "the clock offset to the opponent is ";
  return std::atoll(lines.back().c_str() + lines.back().find(marker) + marker.size());
}

// Each phone's blue side played by its own seeded script: at a full bar a card of the hand,
// then one of its lanes (a tap a standing bull takes puts the card back, as a person would).
// The phones step together until neither plays, or only `phones` play.
void PlayUntilTheEnd(Phones& both, uint64_t seed, std::vector<int> phones = {0, 1}) {
  std::vector<std::mt19937> draws;
  for (int i = 0; i < 2; ++i) draws.emplace_back(static_cast<std::mt19937::result_type>(seed + uint64_t(i)));
  const std::string side = "HC_InGame/PlayerScript/Panel/";
  const auto playing = [&] {
    for (int i : phones)
      if (both.Playing(i)) return true;
    return false;
  };
  for (int turn = 0; turn < 6000 && playing(); ++turn) {
    both.Step(6);
    for (int i : phones) {
      AppProcess& app = both[i];
      if (!both.Playing(i) || Text(app, kMana) != "10") continue;
      std::mt19937& draw = draws[size_t(i)];
      const std::string slot = side + "DeckCards/Slot-" + std::to_string(draw() % 4);
      const std::string lane = std::to_string(draw() % 5 + 1);
      both.Tap(i, slot);
      try {
        both.Tap(i, "HC_InGame/Lanes/Lane-" + lane + "/MyCollider-" + lane);
      } catch (const std::exception&) {
        if (both.Playing(i)) both.Tap(i, slot);
      }
    }
  }
}

// The one end the phone's one match reported, waited for while the phones step.
std::vector<api::EndMatchRequest> EndsOf(Party& party, Phones& phones, const std::string& playerId) {
  const auto matches = party.api().matches->MatchesOf(playerId);
  EXPECT_EQ(matches.size(), 1u) << "one start";
  std::vector<api::EndMatchRequest> ends;
  if (matches.empty()) return ends;
  phones.Until([&] { return !(ends = party.api().matches->EndsOf(matches[0])).empty(); }, 900);
  return ends;
}

std::string ResultOf(AppProcess& app) {
  for (const char* anchor : {"WinLoseBottom", "WinLoseCenter"}) {
    const std::string path = std::string("HC_InGame/HC_InGameManager/") + anchor + "/WinLosePopup/Container/Result";
    if (Visible(app, path)) return Text(app, path);
  }
  return "";
}

TEST(LaneOnlineParty, TwoPhonesMeetAlignTheirClocksAndPlaySeededTapsToTheEndEveryPlacementSettingOffTogether) {
  Party party(121, TwoOnlinePhones(::testing::TempDir() + "lane-online-run"));
  Phones phones(party);
  const std::vector<std::string> ids = MeetOnline(party, phones);
  ASSERT_EQ(ids.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    const auto matches = party.api().matches->MatchesOf(ids[size_t(i)]);
    ASSERT_EQ(matches.size(), 1u) << "one start for phone " << i;
  }
  // Each phone shows its opponent's panel as a player alone on it sees it.
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Text(phones[i], "HC_InGame/OpponentScript/Panel/PanelBg/Name"), GuestName(1 - i)) << "the opponent";
    CheckOpponentPanel(phones[i], false);
  }
  // The second phone's clock runs exactly ten minutes ahead; each phone's offset is its clock
  // less the other's, measured to within a physics step.
  const int64_t offsets[2] = {MeasuredOffset(phones[0]), MeasuredOffset(phones[1])};
  EXPECT_LE(std::llabs(offsets[0] + kAheadMillis), kPhysicsStepMillis) << offsets[0];
  EXPECT_LE(std::llabs(offsets[1] - kAheadMillis), kPhysicsStepMillis) << offsets[1];

  PlayUntilTheEnd(phones, 121);
  for (int i = 0; i < 2; ++i) EXPECT_FALSE(phones.Playing(i)) << "phone " << i << " reached its end";
  std::string results[2];
  for (int i = 0; i < 2; ++i) {
    phones.Until([&] { return !ResultOf(phones[i]).empty(); }, 600);
    results[i] = ResultOf(phones[i]);
    EXPECT_FALSE(results[i].empty()) << "phone " << i << " shows its result";
    // The opponent's popup, at the top, reads upright to the player alone on the phone.
    const std::vector<std::string> dump = DumpOf(phones[i]);
    const std::string towers = "HC_InGame/HC_InGameManager/WinLoseTop/WinLosePopup/Container/Towers/Tower-";
    const auto first = DrawnAt(dump, towers + "0"), last = DrawnAt(dump, towers + "2");
    EXPECT_TRUE(first && last && first->x < last->x) << "phone " << i << "'s top popup upright";
  }
  // Each phone is its own simulation: the two results are logged side by side, not required to agree.
  std::printf("lane online results: phone 0 \"%s\", phone 1 \"%s\"\n", results[0].c_str(), results[1].c_str());
  phones[1].command(R"({"cmd":"capture","name":"lane online end"})");

  int placements = 0;
  for (int from = 0; from < 2; ++from) {
    const int to = 1 - from;
    const std::vector<Line> sent = Traced(phones[from], true, " comes on lane "),
                            heard = Traced(phones[to], false, " comes on lane ");
    ASSERT_EQ(sent.size(), heard.size()) << "every placement of phone " << from << " reached the other";
    placements += int(sent.size());
    for (size_t k = 0; k < sent.size(); ++k) {
      SCOPED_TRACE("phone " + std::to_string(from) + "'s placement " + std::to_string(k));
      EXPECT_EQ(heard[k].card, sent[k].card);
      EXPECT_EQ(heard[k].lane, 6 - sent[k].lane) << "seen from the other end";
      EXPECT_NEAR(heard[k].y, -sent[k].y, 0.0051) << "mirrored, to hundredths";
    }
    const std::vector<Line> own = Traced(phones[from], true, " sets off on lane "),
                            other = Traced(phones[to], false, " sets off on lane ");
    ASSERT_EQ(own.size(), other.size()) << "every unit of phone " << from << " set off on both";
    for (size_t k = 0; k < own.size(); ++k) {
      SCOPED_TRACE("phone " + std::to_string(from) + "'s unit " + std::to_string(k));
      EXPECT_EQ(other[k].card, own[k].card);
      // On the other phone's clock, ten minutes apart from this one's.
      const int64_t apart = other[k].at - own[k].at + (to == 1 ? -kAheadMillis : kAheadMillis);
      EXPECT_LE(std::llabs(apart), kSetOffMillis) << "set off " << apart << " ms apart";
    }
  }
  EXPECT_GE(placements, 10) << "the scripts played";
  for (int i = 0; i < 2; ++i) {
    const auto ends = EndsOf(party, phones, ids[size_t(i)]);
    EXPECT_EQ(ends.size(), 1u) << "phone " << i << "'s one end";
    const std::string log = phones[i].log();
    for (const char* fault : {"Player not found.", "lane battle: dropped "})
      EXPECT_EQ(log.find(fault), std::string::npos) << "phone " << i << ": " << log.substr(log.find(fault), 200);
  }
}

// One phone goes to the background mid-match past the service's 5 s: it reports the quit
// before it leaves the room, and back it sees its link lost; the other is told and plays on.
TEST(LaneOnlineParty, APhoneInTheBackgroundPastFiveSecondsQuitsAndTheOtherPlaysOnToItsEnd) {
  Party party(125, TwoOnlinePhones(::testing::TempDir() + "lane-online-background"));
  Phones phones(party);
  const std::vector<std::string> ids = MeetOnline(party, phones);
  ASSERT_EQ(ids.size(), 2u);
  phones.Step(300);
  constexpr int kAway = 1, kStays = 0;
  party.act(kAway, R"({"cmd":"pause"})");
  const int64_t away = party.frame();
  // The notice shows for 2.5 s; the other plays on.
  EXPECT_TRUE(phones.Until(
      [&] {
        return Visible(phones[kStays], kAlert + "Message") &&
               Text(phones[kStays], kAlert + "Message") == "Opponent disconnected from server!";
      },
      300))
      << "the other phone is told its opponent went";
  EXPECT_FALSE(Visible(phones[kStays], kAlert + "Ok")) << "a notice, not a stop";
  const auto ends = EndsOf(party, phones, ids[kAway]);
  ASSERT_EQ(ends.size(), 1u) << "the quit, reported on the way out";
  EXPECT_EQ(ends[0].roundstats(0).stats().count("quit"), 1u) << "a quit";
  // Six seconds away in all.
  phones.Step(std::max<int>(0, 360 - int(party.frame() - away)));
  EXPECT_TRUE(phones.Playing(kStays));

  party.act(kAway, R"({"cmd":"resume"})");
  ASSERT_TRUE(phones.Until([&] { return Visible(phones[kAway], kAlert + "Ok"); }, 300)) << "back, its link is lost";
  EXPECT_EQ(Text(phones[kAway], kAlert + "Message"), "Disconnected from server!");
  phones[kAway].command(R"({"cmd":"capture","name":"lane online back from the background"})");

  PlayUntilTheEnd(phones, 125, {kStays});
  EXPECT_FALSE(phones.Playing(kStays));
  EXPECT_EQ(EndsOf(party, phones, ids[kStays]).size(), 1u) << "the other phone's one end";
  phones.Tap(kAway, kAlert + "Ok");
  EXPECT_TRUE(phones.Until([&] { return Visible(phones[kAway], "HC_MainMenu/Home"); }, 900));
}

// The lane battle's realtime rooms as the stand-in holds them: under the app id the shipped
// client sends, its version "1.0".
std::vector<RoomHub::RoomView> LaneRooms(Party& party) {
  return party.api().realtime->Rooms("9f4b2c71-0d3e-4a58-b6e1-27c8a5d4f903", "1.0");
}

// A invites B to the lane battle in their group chat, B takes the other side and A starts. The lobby loads
// the game on A, whose lobby scene makes the room the chat lobby's id names, hidden from
// searches, and hands it to the lobby; the lobby then brings the game up on B, whose lobby
// scene joins that room by its name. Neither is past the tutorials, yet the invite plays an
// ordinary online match: they align their clocks and play seeded taps to an end each.
TEST(LaneOnlineParty, AFriendInvitedThroughChatJoinsTheRoomTheInviteNamesAndBothPlayToTheirEnds) {
  const std::string shots = ::testing::TempDir() + "lane-online-invite";
  Party party(122, {.players = 2,
                    .args = [shots](int index) { return std::vector<std::string>{"--capture", shots + std::to_string(index)}; },
                    .prepare = drawDefaultOnboarding,
                    .content = true});
  Phones phones(party);
  const std::string aId = signUpToChat(party, 0, {.digits = "9876500031", .userName = "tia_lane", .displayName = "Tia Lane"});
  const std::string bId = signUpToChat(party, 1, {.digits = "9876500032", .userName = "ben_lane", .displayName = "Ben Lane"});
  ASSERT_FALSE(aId.empty());
  ASSERT_FALSE(bId.empty());
  const std::string chat = createGroupChat(party, aId, bId, {.name = "Tia and Ben"});
  ASSERT_FALSE(chat.empty());

  const auto after = [](AppProcess& app, const std::string& marker) {
    const std::vector<std::string> lines = LinesWith(app, marker);
    if (lines.empty()) return std::string();
    return lines[0].substr(lines[0].find(marker) + marker.size());
  };
  party.act(0, R"({"cmd":"lobby","action":"invite","conversation":")" + chat +
                   R"(","game":"QB-003","mode":2,"duration":150,"min":2,"max":2})");
  ASSERT_TRUE(phones.Until([&] { return !after(phones[0], "lobby: invite ").empty(); }, 600));
  const std::string posted = after(phones[0], "lobby: invite ");
  ASSERT_TRUE(posted.ends_with(" posted")) << posted;
  const std::string invite = posted.substr(0, posted.size() - std::string(" posted").size());
  // A one-on-one invite: B takes the red side, as its team picker does.
  party.act(1, R"({"cmd":"lobby","action":"team","conversation":")" + chat + R"(","invite":")" + invite +
                   R"(","team":1})");
  ASSERT_TRUE(phones.Until([&] { return !after(phones[1], "lobby: team answered").empty(); }, 600));
  ASSERT_EQ(after(phones[1], "lobby: team answered "), "true");
  jollivo::chat::Request lobby;
  lobby.mutable_get()->set_url(invite);
  ASSERT_TRUE(phones.Until(
      [&] { return party.api().chat->act(aId, lobby).channel().data().find(bId + "^1") != std::string::npos; }, 600))
      << "the creator writes B into the lobby's red side: " << party.api().chat->act(aId, lobby).channel().data();
  party.act(0, R"({"cmd":"lobby","action":"start"})");

  // A waits alone in the room the invite names, without a way back, until B's game joins it.
  const std::string waiting = "HC_GameLobby/FindingOpponent";
  ASSERT_TRUE(phones.Until([&] { return Visible(phones[0], waiting) && Text(phones[0], waiting) == "waiting for opponent"; },
                           2400))
      << "A's game loads from the lobby into its lobby scene";
  EXPECT_FALSE(Visible(phones[0], "HC_GameLobby/Back"));
  phones[0].command(R"({"cmd":"capture","name":"lane invite waiting"})");
  ASSERT_TRUE(phones.Until([&] { return Visible(phones[0], kClock) && Visible(phones[1], kClock); }, 3600))
      << "both phones reach the match's clock";
  const std::vector<RoomHub::RoomView> rooms = LaneRooms(party);
  ASSERT_EQ(rooms.size(), 1u);
  EXPECT_EQ(rooms[0].name, invite) << "the room the chat lobby names";
  EXPECT_EQ(rooms[0].players, 2);
  EXPECT_FALSE(rooms[0].visible) << "no stranger finds it";
  for (int i = 0; i < 2; ++i) EXPECT_EQ(LinesWith(phones[i], "the clock offset to the opponent is ").size(), 1u);

  PlayUntilTheEnd(phones, 122);
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(phones.Playing(i)) << "phone " << i << " reached its end";
    EXPECT_TRUE(phones.Until([&] { return !ResultOf(phones[i]).empty(); }, 600)) << "phone " << i << " shows its result";
  }
  phones[1].command(R"({"cmd":"capture","name":"lane invite end"})");
  for (int from = 0; from < 2; ++from)
    EXPECT_EQ(Traced(phones[from], true, " comes on lane ").size(), Traced(phones[1 - from], false, " comes on lane ").size())
        << "every placement of phone " << from << " reached the other";
  const std::string ids[2] = {aId, bId};
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(EndsOf(party, phones, ids[i]).size(), 1u) << "phone " << i << "'s one end";
    const std::string log = phones[i].log();
    for (const char* fault : {"Player not found.", "lane battle: dropped ", "HC_MyPhotonLobbyScript: "})
      EXPECT_EQ(log.find(fault), std::string::npos) << "phone " << i << ": " << log.substr(log.find(fault), 200);
  }
}

}  // namespace
}  // namespace devserver::testing
