// The pre-match screen against the realtime room stand-in: two phones meet by matchmaking and
// start together, friends meet by a code and their room's creator starts it, a lone phone asks
// for a bot once and times out, failures say "Error".
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <tuple>

#include "devserver/BackendServer.h"
#include "devserver/ServerClock.h"
#include "devserver/api/BackendApi.h"
#include "devserver/realtime/RoomHub.h"
#include "devserver/tests/LoopbackClient.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SourceTree.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Label.h"
#include "engine/ui/testing/Driver.h"
#include "games/board/menu/CoinStoreWidgets.h"
#include "games/board/online/OnLineContainerScript.h"
#include "games/board/online/OnlineSeating.h"
#include "framework/tests/AppFolders.h"
#include "games/board/shell/DQ_MatchEndAPI.h"
#include "games/board/shell/DQ_PackManager.h"
#include "games/board/shell/PlayerProfile.h"
#include "games/board/tests/players_support.h"
#include "games/board/tests/render_support.h"
#include "games/board/tests/room_support.h"
#include "games/mini/common/SceneParts.h"
#include "framework/Etcetera.h"
#include "sdk/android/DesktopPlatform.h"
#include "sdk/android/ScriptedAndroid.h"
#include "shell/downloads/AssetDLCManager.h"

namespace jollivo::dicequest {
namespace {

namespace rt = sdk::realtime;
constexpr const char* kApp = "3c1e8d2a-9b0f-4e17-8a2c-6f3d91b07e54";
constexpr int64_t kEpoch = 1'704'067'200'000;

class PreMatch : public ::testing::Test {
 protected:
  struct Phone {
    std::unique_ptr<rt::RoomClient> rooms;
    std::unique_ptr<PhotonGameManager> manager;
    engine::Handle<OnLineContainerScript> screen;
    std::vector<int64_t> starts;
  };

  void SetUp() override {
    PlayerProfile::ResetStatics();
    PlayerProfile::isOnLineMode = true;
    DQ_MatchEndAPI::SetInstance(&reports);
    devserver::ServerClock::setManual(0, kEpoch);
    // The packs the game ships, so the heroes wear their players' characters.
    const std::filesystem::path shipped(engine::shippedResources());
    std::filesystem::create_directories(folders.resources / "R_Dicequest");
    std::filesystem::copy(shipped / "R_Dicequest/Packs.json", folders.resources / "R_Dicequest/Packs.json");
    std::filesystem::copy(shipped / "R_Dicequest/Pack_SkeletonData", folders.resources / "R_Dicequest/Pack_SkeletonData");
    DQ_PackManager::Instance()->Clear();
    api_ = devserver::addBackendApi(server_);
    ASSERT_EQ(server_.start(), "");
  }
  void TearDown() override {
    // A Back or an OK that leaves for the menu starts the menu's load: it answers, whatever it
    // finds, before the engine that runs it goes.
    RunUntil([] { return quenbrook::AssetDLCManager::DownloadsInProgress().empty(); });
    quenbrook::AssetDLCManager::UnloadGameOperations();
    for (auto& phone : phones_) engine::destroyImmediate(phone->screen->gameObject());
    phones_.clear();
    if (sceneTop_) engine::destroyImmediate(*sceneTop_);
    devserver::ServerClock::useSystem();
    DQ_PackManager::Instance()->Clear();
    DQ_MatchEndAPI::SetInstance(nullptr);
    PlayerProfile::ResetStatics();
  }

  // `underUi` puts the screen under a scene's UI root, as the match scene holds it.
  Phone& Open(OnlineRequest request, int port = 0, bool underUi = false) {
    auto channel = testing::PhoneChannel(server_, port);
    Phone& phone = *phones_.emplace_back(std::make_unique<Phone>());
    phone.rooms = std::make_unique<rt::RoomClient>(
        rt::RoomClientOptions{.channel = channel, .session = testing::PhoneSession(api_), .pingIntervalMillis = 0});
    phone.rooms->SetAppId(kApp);
    phone.manager = std::make_unique<PhotonGameManager>(*phone.rooms);
    if (underUi && !sceneTop_) sceneTop_ = common::BuildSceneTop("Match");
    engine::Handle<engine::GameObject> object = underUi ? engine::GameObject::create("OnLineContainer", *sceneTop_)
                                                        : engine::GameObject::create("OnLineContainer");
    phone.screen = object->addComponent<OnLineContainerScript>();
    phone.screen->manager = phone.manager.get();
    phone.screen->request = std::move(request);
    phone.screen->_Callback = [&phone](int64_t second) { phone.starts.push_back(second); };
    return phone;
  }
  // Frames of `dt` (0 holds game time while the network works) until `done`, bounded in real time.
  void RunUntil(const std::function<bool()>& done, double dt = 0) {
    const auto until = std::chrono::steady_clock::now() + devserver::testing::kCallLimit;
    while (!done()) {
      ASSERT_LT(std::chrono::steady_clock::now(), until) << "never came";
      engine.step(dt);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  static OnlineRequest Strangers(const std::string& name, int32_t seats = 2) {
    return {.seats = seats, .gameMode = 1, .bet = 100, .player = {.name = name, .playerId = "id-" + name, .coins = 900}};
  }

  // The backend's starts as the match report hands them on.
  struct Reports : DQ_MatchEndAPI {
    void ReportStart(int32_t trackerCode, const quenbrook::QBMatchContext& context) override {
      std::map<std::string, std::string> texts;
      for (const auto& [key, value] : context) texts[key] = std::any_cast<std::string>(value);
      starts.emplace_back(trackerCode, texts);
    }
    void ReportEnd(const std::map<std::string, std::any>& stats) override { ended = stats; }
    std::vector<std::pair<int32_t, std::map<std::string, std::string>>> starts;
    std::map<std::string, std::any> ended;
  };
  Reports reports;
  vintor::testing::AppFolders folders;
  engine::Engine engine{engine::Engine::Mode::Test};
  devserver::BackendServer server_;
  devserver::BackendApi api_;
  std::vector<std::unique_ptr<Phone>> phones_;
  engine::Handle<engine::GameObject> sceneTop_;
};

TEST_F(PreMatch, TwoPhonesMeetInOneRoomShowBlueAndGreenAndStartOnceAtAnAgreedSecond) {
  testing::FigureRender renders;
  quenbrook::AvatarRenderer::SetInstance(&renders);
  Phone& first = Open(Strangers("Ann"), 0, true);
  RunUntil([&] { return first.screen->dicPhotonPlayers.size() == 1; });
  OnlineRequest robots = Strangers("Bob");
  robots.player.packId = "IGH-002";
  robots.player.avatar = "UserIcon_04";
  Phone& second = Open(robots);
  RunUntil([&] { return first.screen->dicPhotonPlayers.size() == 2 && second.screen->dicPhotonPlayers.size() == 2; });
  EXPECT_EQ(first.rooms->Room()->name, second.rooms->Room()->name);

  // Until the table starts, on the screen under the UI root, each figure is drawn on its ring,
  // over its base and under its name's tab: its shadow and its pack's body in its colour.
  engine::Application::setScreenSize(720, 1280);
  const int32_t ann = first.rooms->LocalActor(), bob = second.rooms->LocalActor();
  RunUntil([&] {
    const auto& heroes = first.screen->heroes;
    return heroes.size() == 2 && heroes.at(bob)->animation == "idle_green" && heroes.at(bob)->m_Character->skeletonData();
  }, 0.05);
  ASSERT_TRUE(first.starts.empty());
  // The full table was announced: the matching text gives way to "Starting Game" over the
  // clock counting its 5 s, and no seat shows a placeholder.
  for (Phone* phone : {&first, &second}) {
    const OnLineContainerScript& screen = *phone->screen;
    EXPECT_FALSE(screen.m_MatchingContainer->activeSelf());
    EXPECT_TRUE(screen.lbl_Waiting->gameObject().activeSelf());
    EXPECT_EQ(screen.lbl_Waiting->text(), "Starting Game");
    ASSERT_TRUE(screen.m_TimerBox->activeSelf());
    EXPECT_EQ(screen.lbl_Timer->text().rfind("00:0", 0), 0U) << screen.lbl_Timer->text();
    for (const auto& placeholder : screen.m_FindingPlayer) EXPECT_FALSE(placeholder->gameObject().activeSelf());
  }
  const engine::ui::DrawList list = engine::ui::buildDrawList();
  auto indexOf = [&](const engine::GameObject& object, const std::string& sprite) {
    for (size_t i = 0; i < list.items.size(); ++i)
      if (list.items[i].object == &object && (sprite.empty() || list.items[i].spriteName == sprite)) return int(i);
    return -1;
  };
  for (const auto& [actor, body] : {std::pair{ann, "dq_hero_blue"}, std::pair{bob, "dq_robot_green"}}) {
    SCOPED_TRACE(body);
    const auto& hero = first.screen->heroes.at(actor);
    const engine::GameObject& figure = hero->m_Character->gameObject();
    const int drawn = indexOf(figure, body), tab = indexOf(hero->m_BG->gameObject(), "");
    ASSERT_GE(drawn, 0);
    EXPECT_GE(indexOf(figure, "dq_hero_shadow"), 0);
    EXPECT_LT(drawn, tab);
    if (actor == ann) {
      EXPECT_GT(drawn, indexOf(*hero->m_MyBaseBg, ""));
    }
    const engine::Vector2 at = list.items[size_t(drawn)].rect.center(), under = list.items[size_t(tab)].rect.center();
    EXPECT_NEAR(at.x, under.x, 1);
    EXPECT_GT(at.y, under.y) << "the body stands over the tab";  // screen points count up
  }

  // The clock counts down through its last second before the table starts.
  RunUntil([&] { return first.screen->lbl_Timer->text() == "00:01" || !first.starts.empty(); }, 0.05);
  EXPECT_TRUE(first.starts.empty()) << "started before the clock showed 00:01";
  RunUntil([&] { return !first.starts.empty() && !second.starts.empty(); }, 0.05);
  for (int i = 0; i < 200; ++i) engine.step(0.05);  // later start calls change nothing
  for (Phone* phone : {&first, &second}) {
    ASSERT_EQ(phone->starts.size(), 1U);
    EXPECT_EQ(phone->starts[0], kEpoch / 1000 + kStartLead);
    EXPECT_EQ(phone->screen->colours, (std::map<int32_t, std::string>{{first.rooms->LocalActor(), "B"}, {second.rooms->LocalActor(), "G"}}));
    EXPECT_FALSE(phone->rooms->Room()->open);
    EXPECT_FALSE(phone->rooms->Room()->visible);
    EXPECT_FALSE(phone->screen->timeOutShown);
    EXPECT_EQ(phone->screen->botRequests, 0);  // full before the bot window
    // The wait's texts, clock and room badges go with the start.
    for (const engine::GameObject* gone : {phone->screen->m_TimerBox.get(), &phone->screen->lbl_Waiting->gameObject(),
                                           phone->screen->m_EntryCoinPanel.get(), &phone->screen->m_ModeIcon->gameObject()})
      EXPECT_FALSE(gone->activeSelf()) << gone->name();
  }
  // Each phone starts one backend match: matchmaking (2), the room's classic game (3), two seats.
  using Start = std::pair<int32_t, std::map<std::string, std::string>>;
  EXPECT_EQ(reports.starts, (std::vector<Start>{{2032, {}}, {2032, {}}}));
  EXPECT_EQ(PlayerProfile::round_Id, first.rooms->Room()->name);

  // Each phone shows both players' objects in their dealt colours, its own marked.
  for (Phone* phone : {&first, &second}) {
    ASSERT_EQ(phone->screen->heroes.size(), 2U);
    const auto& blue = phone->screen->heroes.at(ann);
    const auto& green = phone->screen->heroes.at(bob);
    EXPECT_EQ(blue->lbl_Name->text(), "Ann");
    EXPECT_EQ(green->lbl_Name->text(), "Bob");
    EXPECT_EQ(blue->animation, "idle_blue");
    EXPECT_EQ(blue->m_BG->spriteName(), "blue_tab");
    EXPECT_EQ(green->animation, "idle_green");
    // Each wears its player's pack in its colour's skin: Ann the default one, Bob his robots.
    for (const auto& [hero, data, skin, idle] : {std::tuple{blue, "hero_pack", "blue", "idle_blue"},
                                                  std::tuple{green, "robot_pack", "green", "idle_green"}}) {
      ASSERT_TRUE(hero->m_Character->skeletonData()) << data;
      EXPECT_EQ(hero->m_Character->skeletonData()->name(), std::string(DQ_PackManager::kSkeletonFolder) + data);
      EXPECT_EQ(hero->m_Character->skinName(), skin);
      EXPECT_EQ(hero->m_Character->currentAnimationName(), idle);
    }
    const bool annsPhone = phone == &first;
    EXPECT_EQ(blue->m_MeArrow->activeSelf(), annsPhone);
    EXPECT_EQ(green->m_MeArrow->activeSelf(), !annsPhone);
  }
  // Each card shows its player's picture: the own rendered avatar, cropped and 85 high; the
  // other's avatar sprite, 90 high, with no picture address.
  const auto& own = first.screen->heroes.at(ann);
  ASSERT_TRUE(own->txt_PlayeriCon->gameObject().activeSelf());
  EXPECT_EQ(own->txt_PlayeriCon->texture()->width(), 19);
  EXPECT_EQ(own->txt_PlayeriCon->height(), 85);
  EXPECT_FALSE(own->spr_Avatar->gameObject().activeSelf());
  const auto& bobs = first.screen->heroes.at(bob);
  EXPECT_FALSE(bobs->txt_PlayeriCon->gameObject().activeSelf());
  ASSERT_TRUE(bobs->spr_Avatar->gameObject().activeSelf());
  EXPECT_EQ(bobs->spr_Avatar->spriteName(), "UserIcon_04");
  EXPECT_EQ(renders.asked, 2) << "each phone for its own card";
  quenbrook::AvatarRenderer::SetInstance(nullptr);
  // A letter of no colour changes nothing.
  const auto& hero = first.screen->heroes.at(ann);
  hero->SetAvatatColor("W");
  EXPECT_EQ(hero->animation, "idle_blue");
  EXPECT_EQ(hero->m_Character->skinName(), "blue");
  EXPECT_EQ(hero->m_BG->spriteName(), "blue_tab");
  // Another player's change is only read; the owner's reaches the seat's handler too.
  int seatHeard = 0;
  hero->_CallPlayerPropertiesChanged = [&](const rt::RoomPlayer&) { ++seatHeard; };
  second.manager->updatePlayeCoins(7);
  RunUntil([&] { return PhotonGameManager::playeCoins(*first.rooms->Player(bob)) == 7; });
  EXPECT_EQ(seatHeard, 0);
  first.manager->updatePlayeCoins(8);
  RunUntil([&] { return hero->networkPlayerInfo.coins == 8; });
  EXPECT_EQ(seatHeard, 1);
}

TEST_F(PreMatch, ALonePhoneAsksForABotOnceAndTimesOutInAClosedRoom) {
  Phone& alone = Open(Strangers("Ann", 4));
  RunUntil([&] { return alone.screen->dicPhotonPlayers.size() == 1; });
  EXPECT_EQ(alone.screen->timerText, "00:20");  // the first step, before game time moves
  RunUntil([&] { return alone.screen->timeOutShown; }, 0.05);
  EXPECT_EQ(alone.screen->botRequests, 1);
  RunUntil([&] { return !alone.rooms->Room()->open; });
  EXPECT_FALSE(alone.rooms->Room()->visible);
  EXPECT_EQ(*rt::valueAs<int32_t>(alone.rooms->Room()->properties, "C0"), 1);
  EXPECT_TRUE(alone.starts.empty());
  EXPECT_EQ(alone.screen->timeOutHeader, "");
}

// The room's code shows to its creator, a friend joins by it, and Go shows to the creator only,
// once two players' coins cover the bet; its tap starts both long before the 300 s.
TEST_F(PreMatch, AFriendJoinsByTheCodeTheCreatorSeesAndOnlyTheCreatorsGoStartsTheTableWhenTwoCanPay) {
  OnlineRequest creating = Strangers("Ann");
  creating.friends = creating.createRoom = true;
  Phone& creator = Open(creating);
  RunUntil([&] { return creator.screen->dicPhotonPlayers.size() == 1; });
  engine.step(0);
  // The creator's screen is the first of that name.
  const auto shown = [](const char* path) {
    auto object = engine::GameObject::find(std::string("OnLineContainer/") + path);
    return object && object->activeInHierarchy();
  };
  ASSERT_TRUE(shown("RoomCode/Label"));
  const std::string code = engine::GameObject::find("OnLineContainer/RoomCode/Label")->getComponent<engine::ui::Label>()->text();
  ASSERT_EQ(code.size(), 6U) << code;
  EXPECT_EQ(code, creator.screen->sRoomCode);
  EXPECT_FALSE(creator.screen->GoButtonShown()) << "alone";

  OnlineRequest joining = Strangers("Bob");
  joining.friends = true;
  joining.roomCode = code;
  joining.player.coins = 99;  // short of the bet of 100
  joining.player.playerId.clear();
  Phone& poor = Open(joining, 0, true);
  const auto poorsAlert = BuildInsufficientAlert(*sceneTop_, 560);
  poor.screen->insufficientCoinGem = poorsAlert;
  RunUntil([&] { return creator.screen->dicPhotonPlayers.size() == 2; });
  EXPECT_FALSE(creator.screen->GoButtonShown()) << "only one can pay";
  joining.player.coins = 100;
  joining.player.playerId = "id-Cy";
  Phone& friendly = Open(joining);
  RunUntil([&] { return creator.screen->dicPhotonPlayers.size() == 3 && creator.screen->GoButtonShown(); });
  engine.step(0);
  // Each phone puts its own player in slot 1 and the others after it in the table's order; the
  // fourth seat's placeholder is finding; the room's mode and fee show; over a player who
  // cannot pay (on the others' phones) a bubble says so.
  const int32_t ann = creator.rooms->LocalActor(), bob = poor.rooms->LocalActor(), cy = friendly.rooms->LocalActor();
  for (const auto& [phone, order] : {std::pair{&creator, std::vector{ann, bob, cy}}, std::pair{&poor, std::vector{bob, ann, cy}},
                                     std::pair{&friendly, std::vector{cy, ann, bob}}}) {
    const OnLineContainerScript& screen = *phone->screen;
    for (size_t slot = 0; slot < order.size(); ++slot) {
      const auto& hero = screen.heroes.at(order[slot]);
      EXPECT_EQ(hero->transform().localPosition(), screen.m_Pos[slot]->transform().localPosition()) << slot;
      EXPECT_EQ(hero->m_OutOfCoinSpeach->activeSelf(), order[slot] == bob && phone != &poor) << slot;
    }
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(screen.m_FindingPlayer[k]->gameObject().activeSelf(), k == 3) << k;
    EXPECT_EQ(screen.m_FindingPlayer[3]->m_Label->text().rfind("Finding", 0), 0U);
    EXPECT_TRUE(screen.m_ModeIcon->gameObject().activeSelf());
    EXPECT_EQ(screen.m_ModeIcon->spriteName(), "classic-icon");
    EXPECT_TRUE(screen.m_EntryCoinPanel->activeSelf());
    EXPECT_EQ(screen.lbl_WinValue->text(), "100");
    EXPECT_TRUE(screen.m_MatchingContainer->activeSelf());
    EXPECT_FALSE(screen.m_TimerBox->activeSelf()) << "the clock shows once the start is announced";
  }
  // The creator waits for players, the others wait; a dot more every 0.5 s, none after five.
  engine.step(OnLineContainerScript::kTextStep);
  const std::string waiting = creator.screen->lbl_Matching->text();
  ASSERT_EQ(waiting.rfind("Waiting for Players", 0), 0U) << waiting;
  EXPECT_EQ(friendly.screen->lbl_Matching->text().rfind("Waiting", 0), 0U);
  EXPECT_EQ(friendly.screen->lbl_Matching->text().find("for Players"), std::string::npos);
  const size_t dots = waiting.size() - std::string("Waiting for Players").size();
  engine.step(OnLineContainerScript::kTextStep);
  EXPECT_EQ(creator.screen->lbl_Matching->text(), "Waiting for Players" + std::string((dots + 1) % 6, '.'));
  EXPECT_FALSE(poor.screen->GoButtonShown());
  EXPECT_FALSE(friendly.screen->GoButtonShown()) << "only the creator starts";
  engine.step(0);
  EXPECT_TRUE(shown("Go"));

  creator.screen->GoButtonTap();
  RunUntil([&] { return !creator.starts.empty() && !friendly.starts.empty(); }, 0.05);
  EXPECT_FALSE(creator.screen->GoButtonShown());
  EXPECT_FALSE(shown("Go"));
  EXPECT_FALSE(shown("RoomCode")) << "hidden once the start is announced";
  EXPECT_LT(creator.starts[0], kEpoch / 1000 + 60) << "well before the friends' 300 s";
  EXPECT_EQ(friendly.starts, creator.starts);
  // The one short of the bet left at the announcement, with an alert that only quits.
  EXPECT_TRUE(poor.starts.empty());
  EXPECT_FALSE(poor.rooms->InRoom());
  ASSERT_TRUE(poorsAlert->gameObject().activeSelf());
  EXPECT_EQ(poorsAlert->lbl_Msg->text(), OnLineContainerScript::kShortOfCoins);
  EXPECT_EQ(poorsAlert->lbl_OkayButtonText->text(), "QUIT");
  EXPECT_FALSE(poorsAlert->m_GetButton->gameObject().activeSelf());
  EXPECT_TRUE(poorsAlert->bGotoHomeOnOkayTap);
  // A friends room's start names its bet and its room; it counts the two left at the table.
  ASSERT_EQ(reports.starts.size(), 2U);
  for (const auto& [tracker, context] : reports.starts) {
    EXPECT_EQ(tracker, 4032);
    EXPECT_EQ(context, (std::map<std::string, std::string>{{"_betid_", "ludo-bet100"}, {"_roomid_", code}}));
  }
  EXPECT_EQ(PlayerProfile::iPlayerJoinInVsFriend, 2);
  EXPECT_EQ(PlayerProfile::PlayerBetAmounts, 100);
  // Its end names the room's players by their player ids ("spid", not the pack's "pid"), in
  // the room's order, one without an id left out.
  PlayerProfile::listPlayerData = {testing::Player(true, "Ann", 1), testing::Player(false, "Bob", 0), testing::Player(false, "Cy", 2)};
  reports.SendMatchEndResults();
  EXPECT_EQ(reports.lastRoundStat, "p:2");
  EXPECT_EQ(std::any_cast<int32_t>(reports.ended.at("players")), 3);
  EXPECT_EQ(std::any_cast<std::string>(reports.ended.at("_participants_")), "id-Ann,id-Cy");
}

// Short of the bet, the coin check waits while the store is open; the store's close brings it
// 1 s later, whose alert leads back to the store's coin page.
TEST_F(PreMatch, AfterTheStoreClosesShortOfTheBetTheCoinCheckAlertsOneSecondLater) {
  OnlineRequest creating = Strangers("Ann");
  creating.friends = creating.createRoom = true;
  creating.player.coins = 99;
  Phone& phone = Open(creating, 0, true);
  const auto alert = BuildInsufficientAlert(*sceneTop_, 560);
  const auto store = BuildStoreScreen(*sceneTop_, alert, 540);
  alert->storeScreen = store;
  phone.screen->insufficientCoinGem = alert, phone.screen->storeScreen = store;
  RunUntil([&] { return phone.screen->dicPhotonPlayers.size() == 1; });
  ASSERT_EQ(phone.screen->iBetValues, 100);
  EXPECT_EQ(engine::GameObject::find("Match/OnLineContainer/Coins/Label")->getComponent<engine::ui::Label>()->text(), "99");
  const auto stepFor = [&](double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / 0.1 + 0.5); ++i) engine.step(0.1);
  };
  stepFor(2.3);
  EXPECT_FALSE(alert->gameObject().activeSelf());
  stepFor(0.4);
  EXPECT_TRUE(alert->gameObject().activeSelf()) << "2.5 s after joining";
  alert->gameObject().setActive(false);
  phone.screen->CoinButtonOnTap();
  EXPECT_TRUE(store->IsOpen());
  EXPECT_TRUE(store->bCoinsPage);
  stepFor(6);
  EXPECT_FALSE(alert->gameObject().activeSelf()) << "no alert while the store shows";
  store->CloseButtonOnTap();
  stepFor(0.8);
  EXPECT_FALSE(alert->gameObject().activeSelf());
  stepFor(0.4);
  ASSERT_TRUE(alert->gameObject().activeSelf()) << "1 s after the close";
  EXPECT_EQ(alert->lbl_Msg->text(), OnLineContainerScript::kShortOfCoins);
  EXPECT_EQ(alert->lbl_OkayButtonText->text(), "QUIT");
  EXPECT_TRUE(alert->bGotoHomeOnOkayTap);
  alert->m_GetButton->click();
  EXPECT_TRUE(store->IsOpen());
  EXPECT_TRUE(store->bCoinsPage);
  EXPECT_FALSE(alert->gameObject().activeSelf());
}

// From a chat game invite no code is shown: the invite's creator makes the room and hands its
// name on once in it, once only; the invited player joins the room so named, and only the
// creator's Go starts the table.
TEST_F(PreMatch, AnInvitesCreatorHandsItsRoomsNameOnAndTheInvitedJoinsThatRoomWithoutACode) {
  OnlineRequest creating = Strangers("Ann", 4);
  creating.friends = creating.createRoom = creating.invite = true;
  Phone& creator = Open(creating);
  std::vector<std::string> handed;
  creator.screen->_InviteRoomCallback = [&handed](const std::string& room) { handed.push_back(room); };
  RunUntil([&] { return creator.screen->dicPhotonPlayers.size() == 1; });
  engine.step(0);
  ASSERT_EQ(handed, std::vector<std::string>{creator.rooms->Room()->name});
  auto codeShown = [] {
    auto object = engine::GameObject::find("OnLineContainer/RoomCode");
    return object && object->activeInHierarchy();
  };
  EXPECT_FALSE(codeShown()) << "an invite shows no code";
  // Its room is hidden once it is in: the change goes to the service and comes back.
  RunUntil([&] { return !creator.rooms->Room()->visible; });

  OnlineRequest invited = Strangers("Bob", 4);
  invited.friends = invited.invite = true;
  invited.roomCode = handed.front();
  Phone& guest = Open(invited);
  RunUntil([&] { return creator.screen->dicPhotonPlayers.size() == 2 && guest.screen->dicPhotonPlayers.size() == 2; });
  EXPECT_EQ(guest.rooms->Room()->name, handed.front());
  EXPECT_EQ(handed.size(), 1u) << "the guest hands nothing on";
  EXPECT_TRUE(creator.screen->GoButtonShown());
  EXPECT_FALSE(guest.screen->GoButtonShown());
  engine.step(0);
  EXPECT_FALSE(codeShown());
}

// The creator's Share hands the room's code to the device's share sheet at the frame's end;
// Back, shown while the table waits, leaves the room and the service; the time-out screen
// shows what timed out or failed, and its OK is the same way out.
TEST_F(PreMatch, ShareSendsTheCodeToTheSheetAndBackOrTheTimeOutsOkLeavesTheRoomAndTheService) {
  auto device = std::make_shared<sdk::android::ScriptedAndroid>();
  vintor::Etcetera::UsePlatform(device);
  vintor::EtceteraSettings settings;
  settings.shareUrl = "https://store.example/jollivo";
  vintor::Etcetera::Configure(settings);
  const auto sheets = [&device] {
    std::vector<std::string> shares;
    for (const std::string& line : device->dialogs)
      if (line.rfind("share(", 0) == 0) shares.push_back(line);
    return shares;
  };
  const auto shown = [](const std::string& path) {
    auto object = engine::GameObject::find("OnLineContainer/" + path);
    return object && object->activeInHierarchy();
  };
  OnlineRequest creating = Strangers("Ann");
  creating.friends = creating.createRoom = true;
  Phone& creator = Open(creating);
  RunUntil([&] { return creator.screen->dicPhotonPlayers.size() == 1; });
  engine.step(0);
  ASSERT_TRUE(shown("RoomCode/Share"));
  EXPECT_TRUE(shown("Back"));
  creator.screen->ShareButtonTap();
  EXPECT_TRUE(sheets().empty()) << "at the end of the frame";
  engine.step(0);
  EXPECT_EQ(sheets(), std::vector<std::string>{"share(Install Jollivo and play Dicequest with me.\n\"https://store.example/jollivo\"\n"
                                               "Choose Play with Friends, Join my Room with code \"" +
                                               creator.screen->sRoomCode + "\"|Install and Play Jollivo||)"});
  creator.screen->BackButtonTap();
  RunUntil([&] { return !creator.rooms->InRoom() && !creator.rooms->IsConnected(); });
  EXPECT_EQ(creator.manager->leftGames, 1);
  EXPECT_TRUE(creator.screen->dicPhotonPlayers.empty());
  engine.step(0);
  EXPECT_FALSE(shown("Back"));
  creator.screen->BackButtonTap();
  EXPECT_EQ(creator.manager->leftGames, 1) << "once";

  // A lone phone's search times out: the screen says so, and its OK leaves.
  Phone& alone = Open(Strangers("Cy", 4), 0, /*underUi=*/true);
  RunUntil([&] { return alone.screen->timeOutShown; }, 0.05);
  engine.step(0);
  engine::Transform* timeOut = alone.screen->gameObject().transform().find("TimeOut");
  ASSERT_TRUE(timeOut && timeOut->gameObject().activeSelf());
  EXPECT_EQ(timeOut->find("Header")->gameObject().getComponent<engine::ui::Label>()->text(), "Time Out");
  EXPECT_FALSE(alone.screen->BackButtonShown()) << "the time-out screen's OK is the way out";
  engine::ui::testing::Driver(engine).click(engine::Handle<engine::GameObject>(&timeOut->find("Ok")->gameObject()));
  RunUntil([&] { return !alone.rooms->IsConnected(); });
  EXPECT_EQ(alone.manager->leftGames, 1);
  vintor::Etcetera::Configure({});
  vintor::Etcetera::UsePlatform(std::make_shared<sdk::android::DesktopPlatform>());
}

TEST_F(PreMatch, AWrongCodeOrNoServiceShowsErrorWithTheFailuresText) {
  OnlineRequest joining = Strangers("Bob");
  joining.friends = true;
  joining.roomCode = "123456";
  Phone& wrong = Open(joining);
  RunUntil([&] { return wrong.screen->timeOutShown; });
  EXPECT_EQ(wrong.screen->timeOutHeader, "Error");
  EXPECT_NE(wrong.screen->timeOutMessage, "");

  Phone& cut = Open(Strangers("Cy"), 1);  // nothing listens there
  RunUntil([&] { return cut.screen->timeOutShown; });
  EXPECT_EQ(cut.screen->timeOutHeader, "Error");
  EXPECT_NE(cut.screen->timeOutMessage, "");
}

}  // namespace
}  // namespace jollivo::dicequest
