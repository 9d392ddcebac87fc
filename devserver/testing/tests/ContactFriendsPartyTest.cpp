// Friends made as people make them, in two shipped jollivo processes with a phone book each
// (--contacts): no test control makes them friends or lobbies. Each new player's contact sync
// sends their numbers up and asks each contact who plays for a friendship that the app accepts
// on the contact's behalf; the backend takes it only when the contact holds the sender's
// number too. Two who hold each other become friends, find each other in the chat's friend
// picker, chat, and meet in the quiz, at one board table, in one lane battle and in one card
// game, from the chat window's game strip, on the catalogue's own modes. A request to someone who does not hold
// the sender waits: they see the friend-request banner, whose tap opens the Friends tab; once
// their phone book holds the sender and the app syncs it again, the two are friends on both
// devices. Two friends who chatted call one to one; the call ends by its End, by a quit and
// by the background delay, on both devices, and leaves nobody in its voice channel.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "devserver/api/SocialGraph.h"
#include "devserver/realtime/RoomHub.h"
#include "devserver/quiz/QuizGame.h"
#include "devserver/voice/VoiceHub.h"
#include "devserver/testing/CallPanelSteps.h"
#include "devserver/testing/ChatWindowSteps.h"
#include "devserver/testing/Commands.h"
#include "devserver/testing/Onboarding.h"
#include "devserver/testing/Party.h"

namespace devserver::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBanner = "PopupManager/InAppNotification/Card";
constexpr const char* kBar = "QBMain/Conversation/Lobby/LobbyBar/";

// Each player's phone book file, in a folder of the test's own.
class PhoneBooks {
 public:
  PhoneBooks() : folder_(fs::temp_directory_path() / ("jollivo-phone-books-" + std::to_string(::getpid()))) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  ~PhoneBooks() { fs::remove_all(folder_); }
  std::string Of(int index) const { return (folder_ / ("player-" + std::to_string(index) + ".txt")).string(); }
  void Write(int index, const std::vector<std::string>& lines) const {
    std::ofstream out(Of(index), std::ios::trunc);
    for (const std::string& line : lines) out << line << "\n";
  }

 private:
  fs::path folder_;
};

Party::Options PartyWith(const PhoneBooks& books) {
  return {.players = 2,
          .args = [&books](int index) { return std::vector<std::string>{"--contacts", books.Of(index)}; },
          .prepare = drawDefaultOnboarding,
          .content = true};
}

bool BannerSays(AppProcess& app, const std::string& text) {
  return Visible(app, kBanner) && TextOf(app, std::string(kBanner) + "/Desc1").find(text) != std::string::npos;
}

// A and B, new players each with the other in the phone book, signed up and in their chat: B's
// sync finds A, who holds B's number, and they become friends; each finds the other in the
// friend picker, and B's opening makes the chat that A's finds. Their player ids.
std::pair<std::string, std::string> FriendsByTheirPhoneBooksInTheirChat(Party& party) {
  const std::string aId = signUpToChat(party, 0, {.digits = "9876500061", .userName = "ada_book", .displayName = "Ada Book"});
  const std::string bId = signUpToChat(party, 1, {.digits = "9876500062", .userName = "bo_book", .displayName = "Bo Book"});
  EXPECT_FALSE(aId.empty());
  EXPECT_FALSE(bId.empty());
  EXPECT_TRUE(party.runUntil([&] { return party.api().social->AreFriends(aId, bId); }, 1200))
      << "B's sync found A, who holds B's number";
  for (int i : {1, 0}) OpenChatFromTheChatTab(party, i, Way::Picker);
  // B's sync made the chat as B signed up, before B gave a name: A still reads who joined.
  EXPECT_TRUE(party.runUntil([&] { return RowsSaying(party, 0, "Bo Book joined Jollivo") == 1; }, 600))
      << "the chat opens on the line of its maker, named";
  return {aId, bId};
}

// A taps the game in the chat window's strip, so the invite goes out on the catalogue's own
// mode; B accepts on the card and A starts from the bar.
void InvitedFromTheStripAcceptedAndStarted(Party& party, const std::string& game) {
  const std::string tile = GameInTheStrip(party, 0, game);
  ASSERT_FALSE(tile.empty()) << "the strip lists " << game;
  party.act(0, tap(tile));
  ASSERT_TRUE(party.runUntil([&] { return !Drawn(party, 1, kChatWindow, "\"Ada Book has sent you an invite\"").empty(); }, 1200))
      << "B's window shows the invite";
  // The list scrolls the new card into view; a touch on a list still coasting only stops it.
  party.stepAll(60);
  const std::vector<std::string> accept = Drawn(party, 1, std::string(kChatWindow) + "List/Messages/", "/Buttons/Accept ");
  ASSERT_EQ(accept.size(), 1u);
  party.act(1, tap(PathOf(accept.front())));
  EXPECT_TRUE(party.runUntil([&] { return CardStatus(party, 1) == "Accepted"; }, 1200)) << CardStatus(party, 1);
  ASSERT_TRUE(party.runUntil([&] { return !Drawn(party, 0, std::string(kBar) + "Buttons/Start ", "").empty(); }, 1200))
      << "A's bar offers Start once B has taken a seat";
  party.act(0, tap(std::string(kBar) + "Buttons/Start"));
}

// A's and B's phone books hold each other.
class ContactFriendsParty : public ::testing::Test {
 protected:
  ContactFriendsParty() {
    // Numbers as phone books write them; B's book also holds lines that are no contact.
    books.Write(0, {"Bo Book,+91 98765-00062"});
    books.Write(1, {"Ada, from school,+919876500061", "no number here", "Nobody,98765", ",+919876500099"});
  }
  PhoneBooks books;
};

// Friends by their phone books, in their chat; A's invite to the game from the strip taken by
// B and started.
void MeetFromTheStrip(Party& party, const std::string& game) {
  FriendsByTheirPhoneBooksInTheirChat(party);
  if (::testing::Test::HasFailure()) return;
  InvitedFromTheStripAcceptedAndStarted(party, game);
}

TEST_F(ContactFriendsParty, TwoWhoHoldEachOthersNumbersBecomeFriendsChatAndMeetInTheQuizFromTheChatStrip) {
  Party party(142, PartyWith(books));
  const auto [aId, bId] = FriendsByTheirPhoneBooksInTheirChat(party);
  if (HasFailure()) return;

  const std::string bLog = party.player(1).log();
  for (int line : {2, 3, 4})
    EXPECT_NE(bLog.find("phone book line " + std::to_string(line) + " is not name,+number"), std::string::npos) << line;
  EXPECT_EQ(bLog.find("phone book line 1 "), std::string::npos);
  for (AppProcess* app : {&party.player(0), &party.player(1)})
    for (const char* secret : {"from school", "no number here", "Nobody", "98765-00062", "+919876500099"})
      EXPECT_EQ(app->log().find(secret), std::string::npos) << "the phone book went to the log: " << secret;

  party.act(0, R"({"cmd":"type","path":")" + std::string(kChatInput) + R"(","text":"quiz?"})");
  party.act(0, tap(kChatSend));
  ASSERT_TRUE(party.runUntil([&] { return RowsSaying(party, 1, "quiz?") == 1; }, 600)) << "B's open window shows it";

  ASSERT_NO_FATAL_FAILURE(InvitedFromTheStripAcceptedAndStarted(party, "Bekora"));
  auto logged = [](AppProcess& app, const std::string& line) { return app.log().find(line) != std::string::npos; };
  ASSERT_TRUE(party.runUntil(
      [&] { return logged(party.player(0), "Quiz screen FriendsLobby") && logged(party.player(1), "Quiz screen FriendsLobby"); },
      4800));
  party.zoneRoom().callGame(devserver::quiz::QuizGame::kZone, [&](devserver::ZoneGame& game, devserver::ZoneApi&) {
    auto& quiz = static_cast<devserver::quiz::QuizGame&>(game);
    const std::optional<std::string> room = quiz.roomOf(aId);
    ASSERT_TRUE(room) << "A made a room";
    EXPECT_EQ(quiz.roomOf(bId), room) << "B is in A's room";
  });
}

// The caller (A or B) calls the other from the floating call button's panel (open on its create
// view, or opened), who takes it from the ringing button (or the open panel), and both panels
// show the call with both in its voice channel.
void CalledAndTaken(Party& party, const std::pair<std::string, std::string>& ids, int caller) {
  const int callee = 1 - caller;
  const char* names[] = {"Ada Book", "Bo Book"};
  if (PanelShows(party, caller, "CreateView"))
    ASSERT_TRUE(party.runUntil([&] { return !PathOfRowShowing(party, caller, names[callee]).empty(); }, 600));
  else
    ASSERT_NO_FATAL_FAILURE(OpensThePanelListing(party, caller, names[callee]));
  party.act(caller, tap(PathOfRowShowing(party, caller, names[callee])));
  party.act(caller, tap(std::string(kCallPanel) + "Frame/CreateView/StartBar/Start"));
  ASSERT_TRUE(party.runUntil([&] { return PanelShows(party, caller, "WaitingView"); }, 1200));

  // An open panel shows the call to take straight away; a closed one's button rings.
  if (!PanelShows(party, callee, "CreateView")) {
    party.act(callee, untilVisible(kCallBubble, 600));
    EXPECT_TRUE(OneLine(TextOf(party.player(callee), kCallBubble)).starts_with(std::string(names[caller]) + " is inviting you to a call"))
        << TextOf(party.player(callee), kCallBubble);
    party.act(callee, tap(kCallButton));
  }
  const std::string accept = std::string(kCallPanel) + "Frame/AcceptView/Accept";
  party.act(callee, untilVisible(accept, 600));
  party.act(callee, tap(accept));
  // A one-to-one call shows the other's card on each side, and both are in its voice channel.
  const std::string card = std::string(kCallPanel) + "Frame/InProgressView/Call/OneOnOneCard/Name";
  for (int i : {0, 1})
    ASSERT_TRUE(party.runUntil([&] { return Visible(party.player(i), card); }, 1200)) << "player " << i;
  EXPECT_EQ(TextOf(party.player(0), card), "Bo Book");
  EXPECT_EQ(TextOf(party.player(1), card), "Ada Book");
  const std::optional<std::string> channel = party.api().voice->ChannelOf(ids.first);
  ASSERT_TRUE(channel.has_value()) << "A is in the call's voice channel";
  EXPECT_EQ(party.api().voice->ChannelOf(ids.second), channel) << "B is in A's";
}

// Friends by their phone books who have chatted one to one, on a call the caller made. Their
// player ids, A's first.
void FriendsWhoChattedOnACall(Party& party, std::pair<std::string, std::string>& ids, int caller = 0) {
  ids = FriendsByTheirPhoneBooksInTheirChat(party);
  if (::testing::Test::HasFailure()) return;
  party.act(0, R"({"cmd":"type","path":")" + std::string(kChatInput) + R"(","text":"call?"})");
  party.act(0, tap(kChatSend));
  ASSERT_TRUE(party.runUntil([&] { return RowsSaying(party, 1, "call?") == 1; }, 600)) << "B's open window shows it";
  for (int i : {0, 1}) party.act(i, untilVisible(kCallButton));
  CalledAndTaken(party, ids, caller);
}

constexpr const char* kCallBar = "PopupManager/CallPanel/MainView/Frame/InProgressView/Call/ButtonBar/";

// B calls, A takes it, and B ends it: both see it end, and A, told by the end signal, leaves
// the voice channel too, so that B's next call joins them again.
TEST_F(ContactFriendsParty, TwoFriendsWhoChattedCallOneToOneTheOtherTakesItAndItEndsOnBoth) {
  Party party(146, PartyWith(books));
  std::pair<std::string, std::string> ids;
  ASSERT_NO_FATAL_FAILURE(FriendsWhoChattedOnACall(party, ids, 1));
  if (HasFailure()) return;
  // A one-to-one call has only its End, on both sides.
  for (int i : {0, 1}) {
    EXPECT_TRUE(Visible(party.player(i), std::string(kCallBar) + "End")) << "player " << i;
    EXPECT_FALSE(Visible(party.player(i), std::string(kCallBar) + "Leave")) << "player " << i;
  }
  party.act(1, tap(std::string(kCallBar) + "End"));
  BothSeeTheEndedViewThenTheCreateView(party, 1, 0);
  for (const std::string& id : {ids.first, ids.second})
    EXPECT_TRUE(party.runUntil([&] { return !party.api().voice->ChannelOf(id); }, 600)) << id << " left the voice channel";
  // Called again, each joins afresh.
  CalledAndTaken(party, ids, 1);
}

// B puts the app in the background during the call: 30 s on, his chat lets go and his part of
// the call ends with it, and A's one-to-one call ends with him gone. The half minute passes
// for both and the stand-ins in long frames: 29.5 s, then 30.5 s.
TEST_F(ContactFriendsParty, AFriendWhoStaysInTheBackgroundPastTheDelayEndsTheCallOnTheOtherDevice) {
  Party party(147, PartyWith(books));
  std::pair<std::string, std::string> ids;
  ASSERT_NO_FATAL_FAILURE(FriendsWhoChattedOnACall(party, ids));
  if (HasFailure()) return;
  party.act(1, R"({"cmd":"pause"})");
  // A timer counts from the first frame after it was made: every process has that frame first.
  party.stepAll(1);
  party.stepAll(1, 29.0);
  party.stepAll(30);
  EXPECT_TRUE(PanelShows(party, 0, "InProgressView")) << "still on the call 29.5 s on";
  EXPECT_TRUE(party.api().voice->ChannelOf(ids.second).has_value()) << "B is still in the voice channel";
  party.stepAll(1, 1.0);
  EXPECT_TRUE(party.runUntil([&] { return !party.api().voice->ChannelOf(ids.second); }, 30)) << "B left the call";
  EXPECT_TRUE(party.runUntil([&] { return PanelShows(party, 0, "CreateView"); }, 600)) << "A's call ended";
  EXPECT_FALSE(party.api().voice->ChannelOf(ids.first).has_value()) << "A left the voice channel";
}

// A quits the app during the call (and opens it again): B's call ends straight away, long
// before a dropped link would be told, and nobody is left in its voice channel.
TEST_F(ContactFriendsParty, AFriendWhoQuitsTheAppEndsTheCallOnTheOtherDevice) {
  Party party(148, PartyWith(books));
  std::pair<std::string, std::string> ids;
  ASSERT_NO_FATAL_FAILURE(FriendsWhoChattedOnACall(party, ids));
  if (HasFailure()) return;
  const std::optional<std::string> channel = party.api().voice->ChannelOf(ids.first);
  ASSERT_TRUE(channel.has_value());
  party.restart(0);
  // The voice hub tells a dropped member's leave after kDropNoticeMillis; the quit is told at once.
  constexpr int kBeforeADropIsTold = int(VoiceHub::kDropNoticeMillis / 1000 * Party::kFramesPerSecond) / 2;
  EXPECT_TRUE(party.runUntil([&] { return !PanelShows(party, 1, "InProgressView"); }, kBeforeADropIsTold))
      << "B's call ended";
  EXPECT_TRUE(party.runUntil([&] { return PanelShows(party, 1, "CreateView"); }, 600));
  EXPECT_TRUE(party.api().voice->Members(*channel).empty()) << "nobody is left in the voice channel";
}

TEST_F(ContactFriendsParty, TwoFriendsByTheirPhoneBooksMeetAtOneBoardTableFromTheChatStrip) {
  constexpr const char* kBoardRooms = "3c1e8d2a-9b0f-4e17-8a2c-6f3d91b07e54";  // the app's setting for the board game
  constexpr const char* kGo = "DQ_LudoInGame/OnLineContainer/Go";
  Party party(144, PartyWith(books));
  ASSERT_NO_FATAL_FAILURE(MeetFromTheStrip(party, "Dicequest"));
  if (HasFailure()) return;
  ASSERT_TRUE(party.runUntil([&] {
    const auto rooms = party.api().realtime->Rooms(kBoardRooms, "1.24");
    return rooms.size() == 1 && rooms.front().players == 2 && Visible(party.player(0), kGo);
  }, 4800)) << "one table of the two, started by A";
  party.act(0, tap(kGo));
  EXPECT_TRUE(party.runUntil([&] {
    return Visible(party.player(0), "DQ_LudoInGame/Board/LudoBoard/Base") && Visible(party.player(1), "DQ_LudoInGame/Board/LudoBoard/Base");
  }, 3600)) << "one match on both";
}

TEST_F(ContactFriendsParty, TwoFriendsByTheirPhoneBooksMeetInOneLaneBattleFromTheChatStrip) {
  constexpr const char* kLaneRooms = "9f4b2c71-0d3e-4a58-b6e1-27c8a5d4f903";  // the app's setting for the lane battle
  constexpr const char* kClock = "HC_InGame/HC_InGameManager/TimerBg/Timer";
  Party party(145, PartyWith(books));
  ASSERT_NO_FATAL_FAILURE(MeetFromTheStrip(party, "Hornclash"));
  if (HasFailure()) return;
  ASSERT_TRUE(party.runUntil([&] { return Visible(party.player(0), kClock) && Visible(party.player(1), kClock); }, 4800))
      << "both reach the match's clock";
  const std::vector<RoomHub::RoomView> rooms = party.api().realtime->Rooms(kLaneRooms, "1.0");
  ASSERT_EQ(rooms.size(), 1u);
  EXPECT_EQ(rooms[0].players, 2) << "one match of the two";
}

// The card game from the strip: A's started invite opens the game in friends mode, where A
// creates a game on a deck; its code goes to B through the invite, whose app joins A's game by
// it on its own, and A starts it for both.
TEST_F(ContactFriendsParty, TwoFriendsByTheirPhoneBooksMeetInOneCardGameFromTheChatStrip) {
  const std::string screens = "TL_Main/Screens/";
  Party party(149, PartyWith(books));
  ASSERT_NO_FATAL_FAILURE(MeetFromTheStrip(party, "Tullimo"));
  if (HasFailure()) return;
  AppProcess& host = party.player(0);
  ASSERT_TRUE(party.runUntil([&] { return Visible(host, screens + "MainScreen/Decks/Grid/DeckTemplate(Clone)"); }, 3600))
      << "A's game opens on friends mode's decks";
  party.act(0, tap(screens + "MainScreen/Decks/Grid/DeckTemplate(Clone)"));
  party.act(0, untilVisible(screens + "MainScreen/DeckPopup/Play", 120));
  party.act(0, tap(screens + "MainScreen/DeckPopup/Play"));
  std::string code;
  ASSERT_TRUE(party.runUntil(
      [&] { return Visible(host, screens + "CreateGame/Code") && !(code = TextOf(host, screens + "CreateGame/Code")).empty(); }, 600))
      << "A's waiting room";
  AppProcess& guest = party.player(1);
  ASSERT_TRUE(party.runUntil(
      [&] {
        return Visible(guest, screens + "JoinGame/Status") &&
               TextOf(guest, screens + "JoinGame/Status") == "Waiting for host to start the game";
      },
      3600))
      << "B's game takes the code on its join screen";
  EXPECT_EQ(TextOf(guest, screens + "JoinGame/Code/Text"), code);
  ASSERT_TRUE(party.runUntil(
      [&] { return Visible(host, screens + "CreateGame/Count") && TextOf(host, screens + "CreateGame/Count") == "2 Players"; }, 600))
      << "one game of the two";
  party.act(0, tap(screens + "CreateGame/Length5"));
  party.act(0, tap(screens + "CreateGame/Play"));
  for (AppProcess* app : {&host, &guest})
    EXPECT_TRUE(party.runUntil([&] { return Visible(*app, screens + "Question/Answer"); }, 60 * 20)) << "on its question";
}

TEST_F(ContactFriendsParty, ARequestToSomeoneWithoutTheSendersNumberWaitsAndIsAFriendshipOnceTheirSyncHoldsIt) {
  books.Write(0, {"Bo Wait,+919876500072"});
  books.Write(1, {});
  Party party(143, PartyWith(books));
  // B first, so that A's sync finds B.
  const std::string bId = signUpToChat(party, 1, {.digits = "9876500072", .userName = "bo_wait", .displayName = "Bo Wait"});
  const std::string aId = signUpToChat(party, 0, {.digits = "9876500071", .userName = "ada_wait", .displayName = "Ada Wait"});
  ASSERT_FALSE(aId.empty());
  ASSERT_FALSE(bId.empty());

  // B's poll of its requests brings A's waiting one in: the banner announces it.
  ASSERT_TRUE(party.runUntil([&] { return BannerSays(party.player(1), "has sent you a friend request"); }, 3600));
  EXPECT_NE(TextOf(party.player(1), std::string(kBanner) + "/Desc1").find("Ada Wait"), std::string::npos);
  EXPECT_FALSE(party.api().social->AreFriends(aId, bId));
  // Not a friend yet: the tap opens the Friends tab.
  party.act(1, tap(kBanner));
  party.act(1, untilLog("screens: Contacts shown"));
  EXPECT_FALSE(party.api().social->AreFriends(aId, bId));

  // B's phone book holds A now; the app syncs it when it next starts.
  books.Write(1, {"Ada Wait,+91 9876500071"});
  party.restart(1);
  party.act(1, untilLog("chat: signed in", 2400));
  ASSERT_TRUE(party.runUntil([&] { return party.api().social->AreFriends(aId, bId); }, 1200));
  // Friends on both devices: each finds the other in the friend picker.
  for (int i : {1, 0}) OpenChatFromTheChatTab(party, i, Way::Picker);
}

}  // namespace
}  // namespace devserver::testing
