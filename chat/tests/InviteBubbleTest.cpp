// The invite bubble's body: its status line and buttons for the sender and the receivers
// through the invite's life, an answer and its failure, and the bubble in the chat list,
// which answers through the window and follows the other invites of the chat.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chat/tests/ChatScreensRun.h"
#include "platform/chat/QBGameLobbyManager.h"
#include "platform/events/QBEventManager.h"
#include "platform/ui/QBColorUtility.h"

namespace quenbrook {
namespace {

using testing::OnlineStatus;

// A record's JSON: its status, mode and lists.
std::string Record(int status, const std::string& accepted = "ann^0", const std::string& rejected = "", int mode = 4) {
  // The record holds no expiry and no player limits, so the bubble has to take those from the
  // message's creation time and the game's mode.
  return R"({"invstatus":)" + std::to_string(status) + R"(,"mode":)" + std::to_string(mode) + R"(,"accepted":")" +
         accepted + R"(","rejected":")" + rejected + R"("})";
}
std::string Many(int count) {
  // `count` includes ann: Many(3) gives "ann^0,p1^0,p2^0". Three is enough to start and eight
  // fills the lobby in the cases below.
  std::string entries = "ann^0";
  for (int i = 1; i < count; ++i) entries += ",p" + std::to_string(i) + "^0";
  return entries;
}

// Drives the invite view on its own, without a chat list around it; the answers it hands out are
// collected and not sent anywhere.
class InviteBubble : public testing::ChatScreensRun {
 protected:
  InviteBubble() {
    view = chat::BuildGameInviteView(*rootObject, 480, 5);
    ui.runFrames(1);  // the view starts: its taps are wired
  }
  void Show(const std::shared_ptr<QBChatMessage>& message) {
    view->Populate(message, 480, [this](bool accept) { answers.push_back(accept); }, nullptr);
  }
  bool Buttons() const { return view->m_btnContainer->activeSelf(); }
  // A hidden view may still carry its last text, so hidden gets a marker of its own and is not
  // mistaken for a line the player can read.
  std::string Status() const {
    return view->m_StatusView->gameObject().activeSelf() ? view->m_StatusView->m_HeaderLabel->text() : "(hidden)";
  }
  engine::Color StatusColour() const { return view->m_StatusView->m_BG->color(); }

  engine::Handle<QBGameInviteView> view;
  std::vector<bool> answers;
};

// Several conditions can hold at once, and the order of the checks decides the text: a cancelled
// invite that is also past its time reads as cancelled, not as expired.
TEST_F(InviteBubble, TheStatusLineIsTheFirstRowThatMatchesAndTheButtonsShowOnlyWhileIMayAnswer) {
  const int64_t longAgo = Now() - 1000;  // past the 120 s invite, within the grace
  struct Case {
    const char* what;
    std::string sender;
    std::string data;
    int64_t createdAt;
    OnlineStatus senderStatus;
    std::string status;
    bool buttons;
  };
  // Some pairs of rows differ in one fact. Expired with one player reads "Invite expired", with
  // three "Game has expired". The sender's own full lobby counts "me" plus Many(7), eight in
  // total. The last row shows that senders are never told to wait for themselves.
  const Case cases[] = {
      {"cancelled, and expired too", "ann", Record(4), longAgo, OnlineStatus::Online, "Ann cancelled the invite", false},
      // Only started, cancelled and ended invites take the buttons away.
      {"the sender disconnected", "ann", Record(5), 0, OnlineStatus::Online, "Ann got disconnected", true},
      {"ended", "ann", Record(3), 0, OnlineStatus::Online, "Game has ended", false},
      {"started", "ann", Record(2), 0, OnlineStatus::Online, "Game has started", false},
      {"expired short of players", "ann", Record(0), longAgo, OnlineStatus::Online, "Invite expired", false},
      {"expired with enough", "ann", Record(0, Many(3)), longAgo, OnlineStatus::Online, "Game has expired", false},
      {"I declined", "ann", Record(0, "ann^0", "me"), 0, OnlineStatus::Online, "Declined", false},
      {"full", "ann", Record(0, Many(8)), 0, OnlineStatus::Online, "Lobby is full", false},
      {"the sender is offline", "ann", Record(0), 0, OnlineStatus::Offline, "Waiting for Ann to rejoin...", false},
      {"open", "ann", Record(0), 0, OnlineStatus::Online, "(hidden)", true},
      {"I accepted", "ann", Record(0, "ann^0,me^0"), 0, OnlineStatus::Online, "Accepted", false},
      {"my own, open", "me", Record(0, "me^0"), 0, OnlineStatus::Online, "(hidden)", false},
      {"my own, full", "me", Record(0, "me^0," + Many(7)), 0, OnlineStatus::Online, "Lobby is full", false},
      {"my own, and I am offline to myself", "me", Record(0, "me^0"), 0, OnlineStatus::Offline, "(hidden)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto invite = Invite(c.sender, 4, c.data, c.senderStatus);
    // Zero keeps the creation time that Invite() gave the message, which is recent enough for the
    // invite to be open.
    if (c.createdAt) invite->CreationTimeStamp(c.createdAt);
    Show(invite);
    EXPECT_EQ(Status(), c.status);
    EXPECT_EQ(Buttons(), c.buttons);
  }
  // Accepted and declined share one label, so the background colour is checked apart from the
  // text.
  Show(Invite("ann", 4, Record(0, "ann^0,me^0")));
  EXPECT_EQ(StatusColour(), QBColorUtility::GetColor("13BB4C"));
  Show(Invite("ann", 4, Record(0, "ann^0", "me")));
  EXPECT_EQ(StatusColour(), QBColorUtility::GetColor("CE4D4B"));
}

TEST_F(InviteBubble, AGameThisAppCannotPlayOffersNoButtonsAndAsksReceiversToUpdate) {
  // The game asks for version 99.0, far above the app's, and is swapped in before the invites are
  // made.
  games.game = testing::InviteGames::Game(R"(,"ver":"99.0")");
  Show(Invite("ann", 4, Record(0)));
  EXPECT_FALSE(Buttons());
  EXPECT_EQ(Status(), "Update your app to play this game!");
  Show(Invite("me", 4, Record(0, "me^0")));
  EXPECT_EQ(Status(), "Update your app to play this game!") << "the sender reads it too";
}

// The change of presence is made on the sender directly, so the test calls Refresh itself. The
// view has to read the sender's state anew there and not keep what it found when it was populated.
TEST_F(InviteBubble, AnOfflineSendersInviteOffersItsButtonsOnceTheSenderIsBack) {
  auto invite = Invite("ann", 4, Record(0), OnlineStatus::Offline);
  Show(invite);
  EXPECT_FALSE(Buttons());
  invite->Sender()->SetOnlineStatus(OnlineStatus::Online);
  view->Refresh(invite);
  EXPECT_TRUE(Buttons());
  EXPECT_EQ(Status(), "(hidden)");
}

TEST_F(InviteBubble, ATapSendsTheAnswerOnceAndAFailureBringsTheButtonsBack) {
  for (bool accept : {true, false}) {
    SCOPED_TRACE(accept ? "accept" : "decline");
    answers.clear();
    auto invite = Invite("ann", 4, Record(0));
    Show(invite);
    ASSERT_TRUE(Buttons());
    // The view hides its buttons and shows the sending line at once, before an answer comes back,
    // so a second tap has nothing to hit. The line already has the colour of the chosen answer.
    ui.click(accept ? view->m_acceptBtn : view->m_declineBtn);
    EXPECT_EQ(answers, std::vector<bool>{accept});
    EXPECT_FALSE(Buttons());
    EXPECT_EQ(Status(), "Sending response...");
    EXPECT_EQ(StatusColour(), QBColorUtility::GetColor(accept ? "13BB4C" : "CE4D4B"));

    invite->didRespond = true;  // as the bubble marks it
    // A failure has to undo both halves: the mark on the message, which would otherwise keep the
    // invite answered, and the hidden buttons. The sending line goes too, so the player can try
    // again.
    view->OnGameInviteResponse(false, accept);
    EXPECT_FALSE(invite->didRespond);
    EXPECT_TRUE(Buttons());
    EXPECT_EQ(Status(), "(hidden)");
  }
  // The last failure left the buttons showing, so it is this success that takes them away.
  view->OnGameInviteResponse(true, true);
  EXPECT_FALSE(Buttons()) << "a success keeps them hidden";
}

// The bubble as a row of the chat list.
class InviteRow : public testing::ChatListRun {
 protected:
  // Stands in for the chat window. An action is written down with the message's id and with
  // whether the message was already marked at that moment; the completion is kept, so the test
  // decides when and how the answer ends.
  InviteRow() {
    onAction = [this](const std::string& action, std::shared_ptr<QBChatMessage> message, QBPoolableChatMessage::AnswerDone done) {
      actions.push_back(action + " " + message->Id() + (message->didRespond ? " responded" : ""));
      pending = std::move(done);
    };
    // The row asks for participants when it fills the whole view, so this counter tells a full
    // refresh from one that touches just the buttons and the status.
    participants = [this](QBChatMessage& message) {
      ++fetches;
      return message.Participants();
    };
  }
  QBGameInviteView& View(int position) { return *Row(position).m_gameInviteView; }
  static std::string Status(QBGameInviteView& view) {
    return view.m_StatusView->gameObject().activeSelf() ? view.m_StatusView->m_HeaderLabel->text() : "(hidden)";
  }

  std::vector<std::string> actions;
  QBPoolableChatMessage::AnswerDone pending;
  int fetches = 0;
};

TEST_F(InviteRow, AcceptAndDeclineMarkTheMessageAndPassTheirWordToTheWindow) {
  for (bool accept : {true, false}) {
    SCOPED_TRACE(accept ? "accept" : "decline");
    actions.clear();
    messages = {Invite("ann", 4, Record(0))};
    grid->PopulateRecentMessages(1, true, -1, -1);
    // One frame lets the row's view start, which wires its taps; a click before that would go
    // nowhere.
    ui.runFrames(1);
    QBGameInviteView& view = View(0);
    EXPECT_TRUE(view.gameObject().activeSelf());
    // The ordinary bubble behind a text message is hidden, as the invite view replaces it.
    EXPECT_FALSE(Row(0).BG->gameObject().activeSelf());
    EXPECT_GE(Row(0).Height(), view.Height()) << "the row covers the invite view";
    ui.click(accept ? view.m_acceptBtn : view.m_declineBtn);
    // Declining is passed on as "reject". The word "responded" shows that the message was marked
    // before the window was told.
    EXPECT_EQ(actions, std::vector<std::string>{std::string(accept ? "accept" : "reject") + " invite-1 responded"});
    ASSERT_TRUE(pending);
    // The completion can be run once and is used up by it, hence the move. The failure travels
    // from the window through the row to the view, which brings the buttons back.
    std::move(pending).Run(false, accept);
    EXPECT_TRUE(view.m_btnContainer->activeSelf()) << "the window's failure reached the view";
  }
}

TEST_F(InviteRow, AnotherInvitesChangeRefreshesOnlyTheButtonsAndStatusOfAnOpenInviteAndNothingOfAnExpiredOne) {
  auto open = Invite("ann", 4, Record(0));
  // Invite() gives each message the same id, "invite-1", so two invites in one list need ids of
  // their own for events to tell them apart.
  open->Id("open");
  auto expired = Invite("ann", 4, Record(0));
  expired->Id("expired");
  // A thousand seconds is past the invite's 120, so this one is expired from the start.
  expired->CreationTimeStamp(Now() - 1000);
  messages = {open, expired};
  grid->PopulateRecentMessages(2, true, -1, -1);
  ASSERT_EQ(Status(View(0)), "(hidden)");
  ASSERT_EQ(Status(View(1)), "Invite expired");

  // Their records change without an event of their own; then another invite of the chat does.
  open->SetCustomData(Record(0, Many(8)));
  // The expired invite's record now says started. If the row were refreshed its text would change,
  // so the old "Invite expired" further down proves that it was left alone.
  expired->SetCustomData(Record(2));
  const int before = fetches;
  auto other = Invite("bob", 4, Record(0));
  other->Id("other");
  // An event for the same conversation but for a message that neither row shows.
  core::QBEventManager::Instance().OnMessageUpdated.raise(true, "conv-1", other);
  EXPECT_EQ(Status(View(0)), "Lobby is full");
  EXPECT_FALSE(View(0).m_btnContainer->activeSelf());
  EXPECT_EQ(Status(View(1)), "Invite expired");
  EXPECT_EQ(fetches, before) << "the players are not fetched again";

  // The row's own message updated: the whole view, players included.
  core::QBEventManager::Instance().OnMessageUpdated.raise(true, "conv-1", expired);
  // The event now names the row's own message, and an expired invite is no exception there: the
  // view is filled again, which costs one fetch of the players.
  EXPECT_EQ(Status(View(1)), "Game has started");
  EXPECT_EQ(fetches, before + 1);
}

// Three sources of change in turn: the sender's presence, the message's data and the lobby. Each
// is first or later tried with a foreign id too, to show how far its effect reaches.
TEST_F(InviteRow, ABoundInviteFollowsItsSendersPresenceItsDataAndTheCurrentLobby) {
  auto invite = Invite("ann", 4, Record(0), OnlineStatus::Offline);
  messages = {invite, Text("t", "hello", "ann")};
  grid->PopulateRecentMessages(2, true, -1, -1);
  QBGameInviteView& view = View(0);
  ASSERT_EQ(Status(view), "Waiting for Ann to rejoin...");
  core::QBEventManager& events = core::QBEventManager::Instance();

  events.OnUpdateOnlineState.raise("bob", OnlineStatus::Online, 0);
  EXPECT_EQ(Status(view), "Waiting for Ann to rejoin...") << "someone else came online";
  // The row passes the new state on to the message's sender and then offers the buttons, without
  // the list being populated again.
  events.OnUpdateOnlineState.raise("ann", OnlineStatus::Online, 0);
  EXPECT_TRUE(invite->Sender()->IsOnline());
  EXPECT_TRUE(view.m_btnContainer->activeSelf());
  EXPECT_EQ(Status(view), "(hidden)");

  events.OnMessageDataUpdated.raise(true, "conv-1", "other", Record(3));
  EXPECT_TRUE(view.m_btnContainer->activeSelf()) << "another message's data";
  // The JSON travels inside the event and has to be written into the bound message, not just
  // shown: the invite's own status reads Ended afterwards.
  events.OnMessageDataUpdated.raise(true, "conv-1", "invite-1", Record(3));
  EXPECT_EQ(invite->InviteStatus(), QBGameInviteStatus::Ended);
  EXPECT_EQ(Status(view), "Game has ended");
  EXPECT_FALSE(view.m_btnContainer->activeSelf());

  // A lobby change refreshes the current lobby's bubble whole, any other's buttons and status.
  struct Lobbies : QBGameLobbyManager {
    std::shared_ptr<QBChatConversation> CurrentGameLobby() override { return lobby; }
    std::shared_ptr<QBChatConversation> lobby = std::make_shared<QBChatConversation>();
  } lobbies;
  // A lobby is matched to its bubble by id: the lobby's id equals the id of the invite message.
  lobbies.lobby->Id("invite-1");
  QBGameLobbyManager::SetInstance(&lobbies);
  // The record goes from ended to started without an event, so the text can change only through
  // the lobby update that follows.
  invite->SetCustomData(Record(2));
  const int before = fetches;
  QBGameLobbyManager::OnLobbyUpdated.raise();
  EXPECT_EQ(Status(view), "Game has started");
  EXPECT_EQ(fetches, before + 1);
  // The current lobby is now a different one. The bubble still picks up the cancelled status, but
  // the fetch count stays where it was.
  lobbies.lobby->Id("another");
  invite->SetCustomData(Record(4));
  QBGameLobbyManager::OnLobbyUpdated.raise();
  EXPECT_EQ(Status(view), "Ann cancelled the invite");
  EXPECT_EQ(fetches, before + 1);
  // `lobbies` is a local object, so the global must let go of it before the test returns.
  QBGameLobbyManager::SetInstance(nullptr);
}

}  // namespace
}  // namespace quenbrook
