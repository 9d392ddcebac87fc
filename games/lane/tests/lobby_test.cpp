// The online lobby on one phone, the other phone a second client of the realtime room
// stand-in playing its side of the protocol by hand: the search and its bot phase, the
// give-up, the clock probes, the master's start and the countdown into the match, and a chat
// invite's pair meeting in the room the invite names.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <thread>

#include "devserver/tests/LoopbackClient.h"
#include "engine/Scene.h"
#include "framework/FacebookPictureDownloader.h"
#include "platform/tests/FigureRenders.h"
#include "games/lane/core/PhotonGameManager.h"
#include "games/lane/menu/HC_MyPhotonLobbyScript.h"
#include "shell/analytics/GameAnalyticsManager.h"
#include "games/lane/tests/match_support.h"

namespace jollivo::lane::testing {
namespace {

namespace rt = sdk::realtime;
using Hornclash::PhotonGameManager;
constexpr const char* kApp = "9f4b2c71-0d3e-4a58-b6e1-27c8a5d4f903";
// The other phone's clock runs ten minutes ahead of ours.
constexpr int64_t kPeerAhead = 600'000;

class Lobby : public MatchTest {
 protected:
  void SetUp() override {
    MatchTest::SetUp();
    ours = Client();
    rooms.emplace(*ours, kApp);
    PlayerProfile::iCurrentAreana(1);
  }
  void TearDown() override {
    engine::SceneManager::loadScene("Empty");
    engine.step(kFrame);
    rooms.reset();
    clients.clear();
    for (const auto& path : cachedPictures) std::filesystem::remove(path);
    MatchTest::TearDown();
  }
  rt::RoomClient* Client() { return clients.emplace_back(NewRoomClient()).get(); }
  // The clients serviced, without game time passing, until `done`.
  void Await(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + devserver::testing::kCallLimit;
    while (!done()) {
      ASSERT_LT(std::chrono::steady_clock::now(), until) << "never came";
      for (auto& client : clients) client->Service();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // Game time passing, the clients serviced each frame.
  void Play(double seconds) {
    const int frames = int(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) {
      for (auto& client : clients) client->Service();
      engine.step(kFrame);
    }
  }
  // The lobby opened from the menu; it connects, and its search sits in the lobby.
  void OpenLobby() {
    engine::SceneManager::registerScene("Empty", [] {});
    engine::SceneManager::loadScene(kLobbySceneName);
    engine.step(kFrame);
    engine.step(kFrame);
    lobby = engine::GameObject::findObjectOfType<HC_MyPhotonLobbyScript>();
    ASSERT_TRUE(lobby);
    Await([&] { return ours->InLobby(); });
  }
  // Our search for a room of the arena finds none, and we make one.
  void OwnRoom() {
    Play(1.05);
    Await([&] { return lobby->isInvoking("CreateRoom"); });
    Play(1.05);
    Await([&] { return ours->InRoom(); });
  }
  // The other phone: in our room, answering each probe with its clock, and hearing the start.
  void PeerJoins() {
    peer = Client();
    peer->SetCallShortcuts(Hornclash::RpcList());
    peer->SetAppId(kApp);
    ASSERT_TRUE(peer->Connect(Hornclash::kGameVersion));
    Await([&] { return peer->IsConnected(); });
    peersView = peer->BindSceneView(HC_MyPhotonLobbyScript::kViewId);
    peersView->on(Hornclash::kSetOppTime, [this](const rt::CallArgs&, const rt::CallInfo& info) {
      if (info.sender == peer->LocalActor()) return;
      ++probes;
      if (!answerProbes) return;
      peer->Call(HC_MyPhotonLobbyScript::kViewId, Hornclash::kGetOppTime, rt::CallTarget::Others, true,
                 {LocalTimeOfDayMillis() + kPeerAhead});
    });
    peersView->on(Hornclash::kInGameSceneInit, [this](const rt::CallArgs& args, const rt::CallInfo&) { starts.push_back(args); });
    peer->JoinRoom(ours->Room()->name);
    Await([&] { return peer->InRoom() && ours->Players().size() == 2; });
  }
  std::string Text(const Handle<engine::ui::Label>& label) { return label ? label->text() : "(none)"; }
  // A 50 x 100 picture in the picture cache as the download of `url`, removed after the test.
  void CachePicture(const std::string& url) {
    const std::filesystem::path path = vintor::FacebookPictureDownloader::CachePath(url);
    std::filesystem::create_directories(path.parent_path());
    engine::Texture png(50, 100);
    png.setPixel(0, 0, {200, 10, 10, 255});
    const std::string bytes = png.encodeToPNG();
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    cachedPictures.push_back(path);
  }

  std::vector<std::unique_ptr<rt::RoomClient>> clients;
  rt::RoomClient* ours = nullptr;
  rt::RoomClient* peer = nullptr;
  std::optional<PhotonGameManager> rooms;
  rt::ViewPtr peersView;
  Handle<HC_MyPhotonLobbyScript> lobby;
  int probes = 0;
  bool answerProbes = true;
  std::vector<rt::CallArgs> starts;
  std::vector<std::filesystem::path> cachedPictures;
};

TEST_F(Lobby, AloneTheSearchCyclesStrangersFlagsTheRoomForABotAndGivesUpWithPlayerNotFound) {
  std::vector<std::string> opened;
  const auto logged = quenbrook::analytics::GameAnalyticEvents::OnLogEvent.add(
      [&opened](bool, const std::string& name, const vintor::JsonObjectPtr& params, const vintor::JsonObjectPtr&) {
        if (name == "hcz_ui_open" && params) opened.push_back(vintor::WriteJson(vintor::JsonValue(params)));
      });
  OpenLobby();
  quenbrook::analytics::GameAnalyticEvents::OnLogEvent.remove(logged);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_NE(opened[0].find("scr_vs_online"), std::string::npos) << opened[0];
  EXPECT_FALSE(PlayerProfile::isLiveMode);
  OwnRoom();
  EXPECT_EQ(ours->Room()->properties.at("C1"), rt::RoomValue(int32_t(1))) << "a room of the player's arena";
  std::set<std::string> strangers;
  for (double t = 2.1; t < 5.8; t += 0.2) {
    Play(0.2);
    strangers.insert(lobby->spr_Searching->spriteName());
  }
  EXPECT_GE(strangers.size(), 10u) << "a new stranger every 0.2 s";
  EXPECT_EQ(Text(lobby->lbl_FindingOpponent), "Finding opponent...");
  EXPECT_FALSE(lobby->isFindiangAI);
  Play(0.3);
  EXPECT_TRUE(lobby->isFindiangAI) << "6 s of search";
  Await([&] { return ours->Room()->properties.at("C0") == rt::RoomValue(int32_t(1)); });
  EXPECT_TRUE(lobby->IsOpenConnectForBot);

  Play(4.8);
  EXPECT_TRUE(lobby->isInvoking("SearchAnimation"));
  Play(0.3);
  EXPECT_FALSE(lobby->isInvoking("SearchAnimation")) << "5 s more";
  Await([&] { return !ours->Room()->open && !ours->Room()->visible; });
  EXPECT_FALSE(lobby->m_Alert->gameObject().activeSelf());
  Play(1.05);
  ASSERT_TRUE(lobby->m_Alert->gameObject().activeSelf()) << "1 s after the room closed";
  EXPECT_EQ(Text(lobby->m_Alert->lbl_Header), "Alert!");
  EXPECT_EQ(Text(lobby->m_Alert->lbl_Msg), "Player not found.");
  EXPECT_TRUE(lobby->m_Alert->isGoToMainMenu);
}

TEST_F(Lobby, TwoPlayersProbeFiveTimesAndTheMastersStartCountsDownIntoTheMatch) {
  OpenLobby();
  OwnRoom();
  PeerJoins();
  for (int i = 0; i < 60 && lobby->iLastPlayrCount != 2; ++i) Play(kFrame);
  EXPECT_EQ(lobby->listAvatar.size(), 2u) << "both players' tiles, within the second of the player check";
  EXPECT_FALSE(lobby->m_BackButton->gameObject().activeSelf());
  EXPECT_FALSE(lobby->isInvoking("SearchAnimation"));
  // Each answer heard, the next probe goes 0.1 s of game time later.
  for (int i = 0; i < 40 && !lobby->probe.Done(); ++i) {
    Await([&] { return !lobby->probe.Waiting(); });
    if (!lobby->probe.Done()) Play(0.12);
  }
  ASSERT_TRUE(lobby->probe.Done());
  EXPECT_EQ(probes, 5);
  EXPECT_EQ(PlayerProfile::lTimeDelay, -kPeerAhead) << "our clock less the peer's";
  // The master's own start runs at once: 300 ms from its clock.
  EXPECT_TRUE(PlayerProfile::isLiveMode);
  EXPECT_FLOAT_EQ(lobby->fWaitingTime, 0.3f);
  Await([&] { return !starts.empty(); });
  ASSERT_EQ(starts.size(), 1u) << "the master's one start";
  EXPECT_EQ(std::get<int64_t>(starts[0][1]), LocalTimeOfDayMillis() + HC_MyPhotonLobbyScript::kStartLeadMillis);
  engine.step(kFrame);
  EXPECT_EQ(Text(lobby->lbl_Waiting), "Go!");
  Play(0.4);
  Await([&] { return !ours->Room()->open; });
  EXPECT_FALSE(ours->Room()->visible);
  EXPECT_EQ(ours->Room()->properties.at("C0"), rt::RoomValue(int32_t(0)));
  EXPECT_EQ(PlayerProfile::round_type, "vs_pvp_player");
  EXPECT_EQ(PlayerProfile::HC_GameMode, quenbrook::GameMode::Multi_Single) << "the match report started";
  Play(1);
  EXPECT_EQ(starts.size(), 1u) << "no second start";
}

TEST_F(Lobby, AnOpponentGoneMidExchangeLeavesItsCountForTheNextWhoFinishesIt) {
  OpenLobby();
  OwnRoom();
  PeerJoins();
  // The first opponent answers two probes, then goes with the third unanswered.
  for (int i = 0; i < 40 && probes < 3; ++i) {
    if (probes == 2) answerProbes = false;
    Play(0.12);
    Await([&] { return !lobby->probe.Waiting() || probes == 3; });
  }
  ASSERT_EQ(probes, 3);
  ASSERT_EQ(lobby->probe.Sent(), 3);
  const int64_t best = lobby->probe.HalfRoundTrip();
  peer->LeaveRoom();
  Await([&] { return ours->Players().size() == 1; });
  Play(1.1);
  EXPECT_TRUE(lobby->m_BackButton->gameObject().activeSelf()) << "alone again";

  answerProbes = true;
  PeerJoins();
  for (int i = 0; i < 60 && !lobby->probe.Done(); ++i) {
    Play(0.12);
    Await([&] { return !lobby->probe.Waiting(); });
  }
  EXPECT_TRUE(lobby->probe.Done());
  // Our probes are buffered calls, so the second opponent hears the first's three as well.
  EXPECT_GE(probes, 5);
  EXPECT_EQ(lobby->probe.Sent(), 5) << "the count carried over: two more probes";
  // A stored half round trip of 0 is none yet: any probe replaces it.
  if (best > 0) {
    EXPECT_LE(lobby->probe.HalfRoundTrip(), best);
  }
  Await([&] { return !starts.empty(); });
  EXPECT_TRUE(PlayerProfile::isLiveMode);
}

TEST_F(Lobby, TheCountdownTextsFollowTheTimeLeftAndAnOpponentGoneByItsEndLoadsNothing) {
  OpenLobby();
  OwnRoom();
  // Our probe stays unanswered, so no start comes: the countdown is the test's.
  answerProbes = false;
  PeerJoins();
  // The player check runs each second; the exchange starts 0.25 s after it sees two.
  Play(1.3);
  Await([&] { return probes == 1; });
  lobby->fWaitingTime = 2.5;
  const std::pair<double, const char*> texts[] = {{0.3, "Starting Match in 3..."}, {0.9, "Starting Match in 2.."},
                                                  {0.9, "Go!"}};
  for (auto [wait, text] : texts) {
    Play(wait);
    EXPECT_EQ(Text(lobby->lbl_Waiting), text) << lobby->fWaitingTime;
  }
  peer->LeaveRoom();
  Await([&] { return ours->Players().size() == 1; });
  Play(0.5);
  EXPECT_TRUE(lobby->m_DisconnectedPopup->activeSelf());
  EXPECT_FALSE(HC_InGameManager::Instance()) << "no match with one player";
}

// The invite's creator makes the room its lobby id names, hidden from searches but open, and
// hands it on; alone it waits 60 s, with no back button and no bot offer, then gives up at once.
TEST_F(Lobby, AnInvitesCreatorWaitsSixtySecondsInTheNamedRoomWithoutBackOrBot) {
  MyGameManager::inviteForTests = MyGameManager::Invite{.created = true, .lobbyId = "lobby-42"};
  OpenLobby();
  std::vector<std::string> handed;
  lobby->_InviteRoomCallback = [&handed](const std::string& room) { handed.push_back(room); };
  Await([&] { return ours->InRoom(); });
  Play(kFrame);
  EXPECT_EQ(ours->Room()->name, "lobby-42");
  EXPECT_EQ(handed, std::vector<std::string>{"lobby-42"});
  Await([&] { return !ours->Room()->visible; });
  EXPECT_TRUE(ours->Room()->open);
  EXPECT_FALSE(lobby->m_BackButton->gameObject().activeSelf());
  Play(1.2);
  EXPECT_EQ(Text(lobby->lbl_FindingOpponent), "waiting for opponent");
  EXPECT_FALSE(lobby->m_BackButton->gameObject().activeSelf()) << "not even alone in the room";

  Play(10);
  EXPECT_FALSE(lobby->isFindiangAI) << "no bot offer";
  EXPECT_EQ(ours->Room()->properties.at("C0"), rt::RoomValue(int32_t(0)));
  Play(60 - 11.2 - 0.5);
  EXPECT_TRUE(lobby->isInvoking("SearchAnimation"));
  EXPECT_FALSE(lobby->m_Alert->gameObject().activeSelf());
  Play(0.8);
  EXPECT_FALSE(lobby->isInvoking("SearchAnimation")) << "60 s";
  ASSERT_TRUE(lobby->m_Alert->gameObject().activeSelf()) << "at once";
  EXPECT_EQ(Text(lobby->m_Alert->lbl_Msg), "Player not found.");
  Await([&] { return !ours->Room()->open; });
}

// The invited player joins the creator's room by its name and both go on to the exchange.
TEST_F(Lobby, TheInvitedJoinsTheCreatorsRoomByItsName) {
  peer = Client();
  peer->SetCallShortcuts(Hornclash::RpcList());
  peer->SetAppId(kApp);
  ASSERT_TRUE(peer->Connect(Hornclash::kGameVersion));
  Await([&] { return peer->IsConnected(); });
  peer->CreateRoom("lobby-43", Hornclash::MatchRoomOptions(1));
  Await([&] { return peer->InRoom(); });
  peer->SetRoomVisible(false);
  MyGameManager::inviteForTests = MyGameManager::Invite{.created = false, .lobbyId = "lobby-43"};
  OpenLobby();
  std::vector<std::string> handed;
  lobby->_InviteRoomCallback = [&handed](const std::string& room) { handed.push_back(room); };
  Await([&] { return ours->InRoom(); });
  Play(kFrame);
  EXPECT_EQ(ours->Room()->name, "lobby-43") << "a hidden room, found by its name";
  EXPECT_EQ(handed, std::vector<std::string>{"lobby-43"}) << "the facade decides whether to pass it on";
  EXPECT_EQ(lobby->iLastPlayrCount, 2);
  EXPECT_FALSE(lobby->isInvoking("SearchAnimation"));
  Play(0.3);
  EXPECT_EQ(lobby->probe.Sent(), 1) << "the exchange begins";
}

// The tiles' pictures: ours is the platform's render cropped to its figure, 185 high; the
// invited opponent's is the picture its "dp" names, once it downloads (here from the picture
// cache), in the mirrored place of its "pa" sprite.
TEST_F(Lobby, OurTileShowsTheRenderedAvatarAndTheInvitedOpponentsThePictureItsAddressNames) {
  quenbrook::testing::FigureRenders renders;
  const std::string url = "https://pics.example/ben.png";
  CachePicture(url);

  peer = Client();
  peer->SetCallShortcuts(Hornclash::RpcList());
  peer->SetAppId(kApp);
  peer->SetLocalPlayerProperties({{"pn", std::string("Ben")}, {"pa", std::string("UserIcon_4")}, {"dp", url}});
  ASSERT_TRUE(peer->Connect(Hornclash::kGameVersion));
  Await([&] { return peer->IsConnected(); });
  peer->CreateRoom("lobby-44", Hornclash::MatchRoomOptions(1));
  Await([&] { return peer->InRoom(); });
  MyGameManager::inviteForTests = MyGameManager::Invite{.created = false, .lobbyId = "lobby-44"};
  OpenLobby();
  lobby->_InviteRoomCallback = [](const std::string&) {};
  Await([&] { return ours->InRoom(); });
  const auto tileUnder = [](const Handle<engine::GameObject>& anchor) {
    const auto tiles = anchor->getComponentsInChildren<HC_AvatarOnLobby>(false);
    return tiles.empty() ? Handle<HC_AvatarOnLobby>() : tiles.back();
  };
  const auto until = std::chrono::steady_clock::now() + devserver::testing::kCallLimit;
  Handle<HC_AvatarOnLobby> theirs;
  while (!(theirs = tileUnder(lobby->m_OpponentAnchor)) || !theirs->txt_Picture->gameObject().activeSelf()) {
    ASSERT_LT(std::chrono::steady_clock::now(), until) << "the opponent's picture never showed";
    Play(kFrame);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(Text(theirs->lbl_Name), "Ben");
  EXPECT_FALSE(theirs->spr_Icon->gameObject().activeSelf());
  EXPECT_EQ(theirs->txt_Picture->texture()->width(), 50);
  EXPECT_EQ(theirs->txt_Picture->height(), 185);
  EXPECT_FLOAT_EQ(theirs->txt_Picture->gameObject().transform().localPosition().x, 170) << "the other side";

  const Handle<HC_AvatarOnLobby> mine = tileUnder(lobby->m_PlayerAnchor);
  ASSERT_TRUE(mine);
  EXPECT_FALSE(mine->spr_Icon->gameObject().activeSelf());
  ASSERT_TRUE(mine->txt_Picture->gameObject().activeSelf());
  EXPECT_EQ(mine->txt_Picture->texture()->width(), 29) << "cropped to the figure, less its last column";
  EXPECT_EQ(mine->txt_Picture->height(), 185);
  EXPECT_FLOAT_EQ(mine->txt_Picture->gameObject().transform().localPosition().x, -170);
}

// Outside an invite an opponent's picture address is not fetched, even with the picture at
// hand: its "pa" sprite shows.
TEST_F(Lobby, OutsideAnInviteTheOpponentShowsItsAvatarSpriteAndNoPicture) {
  CachePicture("https://pics.example/ann.png");
  OpenLobby();
  OwnRoom();
  peer = Client();
  peer->SetAppId(kApp);
  peer->SetLocalPlayerProperties({{"pa", std::string("UserIcon_4")}, {"dp", std::string("https://pics.example/ann.png")}});
  ASSERT_TRUE(peer->Connect(Hornclash::kGameVersion));
  Await([&] { return peer->IsConnected(); });
  peer->JoinRoom(ours->Room()->name);
  Await([&] { return peer->InRoom() && ours->Players().size() == 2; });
  Handle<HC_AvatarOnLobby> theirs;
  for (int frame = 0; frame < 120 && !theirs; ++frame) {
    Play(kFrame);
    const auto tiles = lobby->m_OpponentAnchor->getComponentsInChildren<HC_AvatarOnLobby>(false);
    if (!tiles.empty()) theirs = tiles.back();
  }
  ASSERT_TRUE(theirs);
  Play(0.5);
  EXPECT_TRUE(theirs->spr_Icon->gameObject().activeSelf());
  EXPECT_EQ(theirs->spr_Icon->spriteName(), "UserIcon_4");
  EXPECT_FALSE(theirs->txt_Picture->gameObject().activeSelf());
}

TEST_F(Lobby, ThePingColoursTheIndicatorAndLeavesItInTheGaps) {
  const engine::Color was{0.2f, 0.4f, 0.6f, 1};
  struct Case {
    int32_t ping;
    engine::Color colour;
  };
  const engine::Color red{1, 0, 0, 1};
  const Case cases[] = {{99, {0, 1, 0, 1}}, {100, red}, {300, {1, 0.5f, 0, 1}}, {499, {1, 0.9975f, 0, 1}},
                        {500, was},         {699, was}, {700, red},             {799, red},
                        {800, was}};
  for (const Case& c : cases) {
    const engine::Color got = HC_MyPhotonLobbyScript::PingColour(c.ping, was);
    EXPECT_FLOAT_EQ(got.r, c.colour.r) << c.ping;
    EXPECT_FLOAT_EQ(got.g, c.colour.g) << c.ping;
    EXPECT_FLOAT_EQ(got.b, c.colour.b) << c.ping;
  }
}

}  // namespace
}  // namespace jollivo::lane::testing
