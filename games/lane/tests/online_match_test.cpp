// An online match's remote calls on one phone, the peer a second client of the realtime room
// stand-in in the same room: a placement sent goes to the peer with this phone's number, the
// peer's lands mirrored on the red side, and a forged one plays nowhere.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "devserver/tests/LoopbackClient.h"
#include "games/lane/core/PhotonGameManager.h"
#include "engine/ui/testing/Driver.h"
#include "games/lane/core/SceneTop.h"
#include "games/lane/match/GameOverScreens.h"
#include "games/lane/match/HC_MatchRoom.h"
#include "games/lane/match/HC_PlayerInfoPopupScript.h"
#include "games/lane/menu/HC_NoConnectionAlert.h"
#include "games/lane/tests/match_support.h"

namespace jollivo::lane::testing {
namespace {

namespace rt = sdk::realtime;
using Hornclash::PhotonGameManager;

// Puts two realtime clients into one room and runs the match scene on only one of them. Ours goes
// through the lane's PhotonGameManager as the game does, while the peer is driven by hand and
// notes the placements it hears. Nothing arrives unless Pump services both clients, and the match
// moves on only when Pump is also told to step frames. The room must hold both players before a
// test loads the match.
class OnlineMatch : public MatchTest {
 protected:
  void SetUp() override {
    MatchTest::SetUp();
    ours = Client();
    rooms.emplace(*ours, "9f4b2c71-0d3e-4a58-b6e1-27c8a5d4f903");
    rooms->Connect();
    peer = Client();
    // The peer has no PhotonGameManager to install the call list on connecting, so it is set by
    // hand. Both ends need the same list, because a call can travel as its position in it.
    peer->SetCallShortcuts(Hornclash::RpcList());
    peer->SetAppId("9f4b2c71-0d3e-4a58-b6e1-27c8a5d4f903");
    ASSERT_TRUE(peer->Connect(Hornclash::kGameVersion));
    Pump([&] { return ours->IsConnected() && peer->IsConnected(); });
    ours->CreateRoom("", Hornclash::MatchRoomOptions(0));
    Pump([&] { return ours->InRoom(); });
    // The room was created without a name and the service gives it one, so the peer can join only
    // after ours is inside and can read that name.
    peer->JoinRoom(ours->Room()->name);
    Pump([&] { return peer->InRoom() && ours->Players().size() == 2; });
    // Binding the match room's own view id lets the peer receive its calls without loading a match
    // scene.
    peersView = peer->BindSceneView(HC_MatchRoom::kViewId);
    peersView->on(Hornclash::kPlaceCardOnLane, [&](const rt::CallArgs& args, const rt::CallInfo& info) {
      // A call to All also comes back to its sender, so the peer's own placements are left out and
      // heard holds only ours.
      if (info.sender != peer->LocalActor()) heard.push_back(args);
    });
    PlayerProfile::isLiveMode = true;
  }
  void TearDown() override {
    // The manager was built on a reference to our client, so it goes before the clients do.
    rooms.reset();
    clients.clear();
    MatchTest::TearDown();
  }
  // The clients are held by pointer, so ours and peer stay valid when the vector grows.
  rt::RoomClient* Client() { return clients.emplace_back(NewRoomClient()).get(); }
  // The clients serviced and, with `frames`, the match stepped, until `done`.
  void Pump(const std::function<bool()>& done, bool frames = false) {
    // The limit is in real time, since the replies depend on the room service and not on game
    // time. A wait that never ends fails here rather than hanging the run.
    const auto until = std::chrono::steady_clock::now() + devserver::testing::kCallLimit;
    while (!done()) {
      ASSERT_LT(std::chrono::steady_clock::now(), until) << "never came";
      for (auto& client : clients) client->Service();
      if (frames) engine.step(kFrame);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // The player number is a parameter apart from the real sender, which is what lets a test forge a
  // placement. The time sent is half a second ahead.
  bool PeerCall(int32_t player, const char* card, int32_t lane, float y) {
    return peer->Call(HC_MatchRoom::kViewId, Hornclash::kPlaceCardOnLane, rt::CallTarget::All, true,
                      {LocalTimeOfDayMillis() + 500, player, std::string(card), lane, y});
  }

  std::vector<std::unique_ptr<rt::RoomClient>> clients;
  rt::RoomClient* ours = nullptr;
  rt::RoomClient* peer = nullptr;
  std::optional<PhotonGameManager> rooms;
  rt::ViewPtr peersView;
  std::vector<rt::CallArgs> heard;
  engine::ui::testing::Driver ui{engine};
};

TEST_F(OnlineMatch, APeersPlacementLandsMirroredOnTheRedSideAndAForgedOneNowhere) {
  LoadMatch();
  PastCountdown();
  // Both sides start with full mana, so its cost cannot be what keeps a placement from landing.
  for (auto side : {blue, red}) side->fCurrentFillMana = side->fTimeToFillFullMana;
  const auto units = [&](int lane) { return Lane(lane)->listOfBullInLane.size(); };

  // Sent as a player that is not its sender: played nowhere.
  ASSERT_TRUE(PeerCall(peer->LocalActor() + 7, "CDID_2", 2, 0));
  // This genuine call goes out second, so waiting for it also gives the forged one time to show.
  // Lanes mirror as 6 minus the lane: lane 1 lands on 5, and the forged lane 2 would land on 4.
  ASSERT_TRUE(PeerCall(peer->LocalActor(), "CDID_2", 1, 1.234f));
  Pump([&] { return units(5) == 1; }, true);
  EXPECT_EQ(units(4), 0u) << "the forged placement, mirrored, would be here";
  EXPECT_FALSE(Lane(5)->listOfBullInLane[0]->getComponent<HC_BullScript>()->isBlueTeam);
  // The drag end is rounded to hundredths and its sign turned, so 1.234 becomes -1.23.
  EXPECT_FLOAT_EQ(Lane(5)->oppostionDragEndY, -1.23f);

  // Ours goes out with our number, our lane as we see it.
  Tap(Slot(blue, 0));
  Tap(Area(3));
  Pump([&] { return !heard.empty(); }, true);
  // The arguments are time, player number, card, lane and drag end. The size is asserted first
  // because the reads below go by position.
  ASSERT_EQ(heard[0].size(), 5u);
  EXPECT_EQ(std::get<int32_t>(heard[0][1]), ours->LocalActor());
  EXPECT_EQ(std::get<int32_t>(heard[0][3]), 3);
  EXPECT_EQ(manager->room->localPlayerId, ours->LocalActor());
  Pump([&] { return units(3) == 1; }, true);
  EXPECT_TRUE(Lane(3)->listOfBullInLane[0]->getComponent<HC_BullScript>()->isBlueTeam) << "our own call played here too";
}


// The two losses are told apart by what follows. With the opponent gone the alert has no OK button
// and closes by itself; with our own link gone, time stops and only OK leads on.
TEST_F(OnlineMatch, TheOpponentGoneIsShownAndPlayGoesOnOurLinkGoneStopsTheMatchAndOkLeadsToTheMenu) {
  LoadMatch();
  PastCountdown();
  const Handle<HC_NoConnectionAlert> alert = manager->m_NoConnectionAlert;
  ASSERT_TRUE(alert);
  Frames(0.5);
  EXPECT_FALSE(alert->gameObject().activeSelf()) << "two in the room";

  peer->LeaveRoom();
  Pump([&] { return alert->gameObject().activeSelf(); }, true);
  EXPECT_EQ(alert->lbl_Msg->text(), "Opponent disconnected from server!");
  EXPECT_EQ(alert->lbl_Header->text(), "Disconnected");
  EXPECT_FALSE(alert->m_OkButton->gameObject().activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1) << "play goes on";
  // The opponent is still missing after the alert has closed, so finding it hidden also shows that
  // it is not raised again.
  Frames(HC_NoConnectionAlert::kAutoCloseSeconds + 0.5);
  EXPECT_FALSE(alert->gameObject().activeSelf()) << "closed by itself, and shown once";

  ours->Disconnect();
  Pump([&] { return alert->gameObject().activeSelf(); }, true);
  EXPECT_EQ(alert->lbl_Msg->text(), "Disconnected from server!");
  EXPECT_TRUE(alert->m_OkButton->gameObject().activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 0) << "the match stops";
  // The same stepping that closed the first alert leaves this one open, because the closing delay
  // counts game time and the time scale is 0.
  Frames(HC_NoConnectionAlert::kAutoCloseSeconds + 0.5);
  EXPECT_TRUE(alert->gameObject().activeSelf()) << "no game time passes to close it";
  // OK takes the way the game-over screens take to the main menu, time running again.
  EXPECT_TRUE(alert->isGoToMainMenu);
  ui.click(ObjectOf(alert->m_OkButton));
  // The time scale is global, so it has to be back at 1 or the menu would open with time standing
  // still.
  EXPECT_EQ(engine::Time::timeScale(), 1);
}
// The red panel names the room's other player as it published itself, and the game-over
// screen names it too.
TEST_F(OnlineMatch, TheRedPanelAndTheGameOverScreenNameTheOpponentAsItPublishedItself) {
  peer->SetLocalPlayerProperties({{"pn", std::string("Rival")}, {"pa", std::string("UserIcon_7")}, {"trp", int32_t(1234)}});
  // The properties reach our client only through the room, so the match is loaded after they have
  // been seen. They were set in one call, so finding one of them is enough.
  Pump([&] {
    const rt::RoomPlayer* seen = ours->Player(peer->LocalActor());
    return seen && seen->properties.contains("trp");
  });
  LoadMatch();
  EXPECT_EQ(red->lbl_PlayerName->text(), "Rival");
  EXPECT_EQ(red->iTrophyCount, 1234);
  EXPECT_EQ(red->m_PlayerIcon->getComponent<engine::ui::Sprite>()->spriteName(), "UserIcon_7");
  EXPECT_EQ(red->redNetworkPlayerInfo.name, "Rival");
  PastCountdown();
  manager->StartGameOver(true, false);
  // The online game-over screen comes up only after the end sequence has had time to play.
  Frames(6);
  auto screen = manager->onlineGameOverScreen;
  ASSERT_TRUE(screen->gameObject().activeInHierarchy());
  EXPECT_EQ(screen->lbl_RedPlayerName->text(), "Rival");
}

TEST_F(OnlineMatch, ATapOnASidesAvatarShowsItsNameAndAvatarAndTheBackdropOrCloseHidesIt) {
  LoadMatch();
  auto popup = blue->m_PlayerInfoPopup;
  ASSERT_TRUE(popup && popup == red->m_PlayerInfoPopup) << "one popup for both sides";
  // The peer published nothing in this test, so the red panel is filled by hand. The popup takes
  // its name and avatar from what the panel shows.
  red->lbl_PlayerName->setText("Rival");
  red->m_PlayerIcon->getComponent<engine::ui::Sprite>()->setSpriteName("UserIcon_7");
  ui.click("HC_InGame/OpponentScript/Panel/PanelBg/AvatarButton");
  ASSERT_TRUE(popup->gameObject().activeSelf());
  EXPECT_EQ(popup->lbl_Name->text(), "Rival");
  EXPECT_EQ(popup->spr_Avatar->spriteName(), "UserIcon_7") << "the opponent's avatar as its panel shows it";
  EXPECT_EQ(popup->spr_Avatar->height(), HC_PlayerInfoPopupScript::kAvatarHeight);
  ui.click(ObjectOf(popup->m_OverlayButton));
  EXPECT_FALSE(popup->gameObject().activeSelf()) << "the backdrop hides it";

  ui.click("HC_InGame/PlayerScript/Panel/PanelBg/AvatarButton");
  ASSERT_TRUE(popup->gameObject().activeSelf());
  EXPECT_EQ(popup->lbl_Name->text(), blue->lbl_PlayerName->text());
  ui.click(ObjectOf(popup->m_CloseButton));
  EXPECT_FALSE(popup->gameObject().activeSelf());

  // Offline the avatar takes no tap that shows the popup.
  PlayerProfile::isLiveMode = false;
  ui.click("HC_InGame/OpponentScript/Panel/PanelBg/AvatarButton");
  EXPECT_FALSE(popup->gameObject().activeSelf());
  PlayerProfile::isLiveMode = true;
  // Calling the handler directly opens the popup from the red side, and hiding it through blue
  // works because both sides share the one popup.
  red->PlayerIconButtonOnTap();
  blue->HidePlayerInfo();
  EXPECT_FALSE(popup->gameObject().activeSelf()) << "the match's end hides it";
}

}  // namespace
}  // namespace jollivo::lane::testing
