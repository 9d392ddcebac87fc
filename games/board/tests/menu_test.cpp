// The board game's splash, menu and colour screen, headless in virtual time against the
// backend stand-in: the splash's timing, the record under the loading overlay and what a
// missing one shows, the set-up fields each visit of the menu resets, the mode choice's ticks,
// and the colour screen's seats, bots and skins.
#include <algorithm>
#include <filesystem>
#include <array>
#include <optional>
#include <tuple>

#include "base/chat/QBLobbyDetails.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "framework/Etcetera.h"
#include "framework/UtilTime.h"
#include "platform/chat/QBGameLobbyManager.h"
#include "games/board/online/OnlineMatchStart.h"
#include "games/board/online/PhotonGameManager.h"
#include "games/board/tests/room_support.h"
#include "devserver/realtime/RoomHub.h"
#include "sdk/android/DesktopPlatform.h"
#include "sdk/android/ScriptedAndroid.h"
#include "games/board/menu/DQ_BottomHudScript.h"
#include "games/board/shell/AvatarManager.h"
#include "games/board/shell/AvatarScreenScript.h"
#include "games/board/shell/DQ_Util.h"
#include "games/board/shell/DQ_HerosScreenScript.h"
#include "games/board/shell/DQ_LevelManager.h"
#include "games/board/shell/DQ_MatchEndAPI.h"
#include "games/board/shell/DQ_PackManager.h"
#include "games/board/shell/DQ_TauntManager.h"
#include "games/board/menu/DQ_TopHudScript.h"
#include "backend/clients/models/QBProtoPlayerGame.h"
#include "games/board/menu/GameModeScript.h"
#include "games/board/menu/MenuDialogs.h"
#include "games/board/menu/RulesScript.h"
#include "games/board/menu/SelectYourColorScreenScript.h"
#include "games/board/shell/PlayerProfileiConScript.h"
#include "games/board/tests/drawn_support.h"
#include "games/board/tests/whole_game.h"
#include "engine/ui/TextureWidget.h"
#include "platform/tests/FigureRenders.h"
#include "base/texts/MessageTexts.h"
#include "ui/popups/PopupManager.h"

namespace jollivo::dicequest {
namespace {

using testing::kColours;
using testing::kMenu;
using testing::WholeGame;
using Seats = std::vector<std::string>;

// The popup layer as the menu sees it: the default alerts it was asked for.
class RecordingPopups : public quenbrook::ui::PopupLayer {
 public:
  struct Alert {
    std::string title, message, button;
    Callback callback;
  };
  void ShowDefaultAlert(const std::string&, const std::string& title, const std::string& message,
                        const std::string& positiveButtonText, const std::string&, Callback callback, bool, bool, Dismiss,
                        bool) override {
    alerts.push_back({title, message, positiveButtonText, std::move(callback)});
  }
  std::vector<Alert> alerts;

 protected:
  void Awake() override { RegisterInstance(); }
};

class Menu : public WholeGame {
 protected:
  void SetUp() override {
    WholeGame::SetUp();
    auto holder = engine::GameObject::create("Popups");
    holder->keepAcrossLoads();
    popups = holder->addComponent<RecordingPopups>();
  }
  void TearDown() override {
    if (popups) engine::destroyImmediate(popups->gameObject());
    engine::Time::setTimeScale(1);
    WholeGame::TearDown();
  }
  void OpenTheColourScreen() {
    EnterTheMenu();
    ui.click(std::string(kMenu) + "VsComputer");
  }
  // The shipped packs, skeletons, lines and voices, which the menu's characters wear and say.
  void ShipTheGamesData() {
    const std::filesystem::path shipped(JOLLIVO_RESOURCES);
    std::filesystem::copy(shipped / "R_Dicequest", folders.resources / "R_Dicequest",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
    DQ_PackManager::Instance()->Clear();
    DQ_TauntManager::Instance()->Clear();
  }
  static bool Ticked(const char* mode) { return Shown(std::string(kColours) + "GameMode/" + mode + "/Tick"); }
  // The button-tap sounds started since the log was last cleared.
  static size_t Taps() {
    return static_cast<size_t>(std::count_if(engine::AudioSource::playLog().begin(), engine::AudioSource::playLog().end(),
                                             [](const engine::AudioSource::Played& played) { return played.clip == "ButtonTap"; }));
  }

  engine::Handle<RecordingPopups> popups;
  engine::ui::testing::Driver ui{engine};
};

TEST_F(Menu, TheSplashKeepsTheScreenOnAndOpensTheMenuAfterTwoPointOneSecondsWhoseRecordLiftsTheOverlay) {
  DownloadTheItem();
  bool entered = false;
  quenbrook::GameLoader::LoadGameScene(DQ_GameManager::kMainScene, [&](bool ok) { entered = ok; });
  ASSERT_TRUE(Pump([&] { return entered; }));
  EXPECT_EQ(engine::Application::sleepTimeout(), engine::SleepTimeout::NeverSleep);
  EXPECT_FALSE(PlayUntil([&] { return InScene(DQ_GameManager::kMenuScene); }, 2.0)) << "not before 2.1 s";
  ASSERT_TRUE(PlayUntil([&] { return InScene(DQ_GameManager::kMenuScene); }, 0.3));
  EXPECT_TRUE(Shown(std::string(kMenu) + "Loading")) << "the overlay waits for the record";
  const auto daily = [] { return Shown("DQ_MainMenu/DailyRewards"); };
  EXPECT_FALSE(PlayUntil(daily, 1.45)) << "the daily panel waits 1.5 s";
  EXPECT_TRUE(PlayUntil(daily, 0.1));
  ASSERT_TRUE(PlayUntil([&] { return !Shown(std::string(kMenu) + "Loading"); }, 10));
  ASSERT_TRUE(DQ_MatchEndAPI::Instance().PlayerGame()) << "the record answered is held";
  const auto& calendars = DQ_CalenderRewardManager::Instance();
  EXPECT_TRUE(Pump([&] { return calendars.GetDailyRewardDetails().size() == 7 && calendars.NextHourlyRewardAvaiableTime() > 0; }))
      << "the record's answer fetched both calendars";
  EXPECT_EQ(PlayerProfile::Coins(), 500) << "registered from the profile's seed";
  const auto stored = api.player->RecordOf(me, quenbrook::GameLoader::GameCode());
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->wallet().at("gold"), 500);
  EXPECT_TRUE(popups->alerts.empty());
}

TEST_F(Menu, ARecordAnswerOfNoneThatNoAlertAnsweredShowsTheGenericErrorWhoseOkLeavesTheGame) {
  env.GetPlayerGame = [](const std::string&, const std::string&, quenbrook::Done<quenbrook::QBPlayerGamePtr> done,
                         const api::PlayerGame*) {
    auto shared = std::make_shared<decltype(done)>(std::move(done));
    engine::mainThreadQueue().post([shared] {
      std::move(*shared).Run(quenbrook::QBAPIResponse<quenbrook::QBPlayerGamePtr>(api::UNKNOWN_ERROR, "", nullptr));
    });
  };
  RemakeMatchManagers();
  DownloadTheItem();
  quenbrook::GameLoader::LoadGameScene(DQ_GameManager::kMainScene, [](bool) {});
  ASSERT_TRUE(PlayUntil([&] { return !popups->alerts.empty(); }, 5));
  EXPECT_TRUE(Shown(std::string(kMenu) + "Loading"));
  EXPECT_EQ(popups->alerts[0].title, "Error");
  EXPECT_EQ(popups->alerts[0].message, quenbrook::ErrorMessages::GENERIC_ERROR_MESSAGE());
  popups->alerts[0].callback(true);
  ASSERT_TRUE(PlayUntil([&] { return InScene("QBMain"); }, 5));
  EXPECT_FALSE(DQ_GameManager::Instance());
  EXPECT_EQ(popups->alerts.size(), 1u);
}

TEST_F(Menu, OfflineTheMatchManagersAlertAloneAnswersAndItsOkLeavesTheGame) {
  std::vector<quenbrook::DefaultAlert> shown;
  env.ShowDefaultAlert = [&](quenbrook::DefaultAlert alert) { shown.push_back(std::move(alert)); };
  env.UnloadGame = [] { quenbrook::GameLoader::UnloadGame(nullptr); };
  RemakeMatchManagers();
  DownloadTheItem();
  online = false;
  quenbrook::GameLoader::LoadGameScene(DQ_GameManager::kMainScene, [](bool) {});
  ASSERT_TRUE(PlayUntil([&] { return !shown.empty(); }, 5));
  EXPECT_EQ(shown[0].message, env.Messages.NO_INTERNET);
  shown[0].callback(true);
  ASSERT_TRUE(PlayUntil([&] { return InScene("QBMain"); }, 5));
  EXPECT_TRUE(popups->alerts.empty()) << "no second alert over the no-internet one";
}

TEST_F(Menu, EachVisitResetsTheMatchSetUpKeepsTheLastResultAndRestoresTheTimeScale) {
  EnterTheMenu();
  ASSERT_TRUE(DQ_GameManager::Instance());
  EXPECT_TRUE(DQ_GameManager::Instance()->m_bIsMenuMusicPlaying);
  // As a match leaves them.
  PlayerProfile::iGameMode = PlayerProfile::FAST_CLASSIC;
  PlayerProfile::listOfSkinIDs = {4, 2};
  PlayerProfile::isOnLineMode = PlayerProfile::IsAiMode = PlayerProfile::IsCreateRoom = true;
  PlayerProfile::round_result = "won";
  engine::Time::setTimeScale(0.5f);
  const size_t loads = sceneNames.size();
  quenbrook::GameLoader::LoadScene(DQ_GameManager::kMenuScene);
  ASSERT_TRUE(PlayUntil([&] { return sceneNames.size() > loads && !Shown(std::string(kMenu) + "Loading"); }, 10));
  EXPECT_EQ(PlayerProfile::iGameMode, PlayerProfile::FAST_ONE);
  EXPECT_EQ(PlayerProfile::listOfSkinIDs, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_FALSE(PlayerProfile::isOnLineMode || PlayerProfile::IsAiMode || PlayerProfile::IsCreateRoom || PlayerProfile::IsFriendMode);
  EXPECT_EQ(PlayerProfile::last_round_result(), "won");
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(gamesLoaded, 1) << "one host across the menu's visits";
}

// Opened from a chat lobby's game invite, the menu's start goes straight into the invited match:
// online among friends, four seats, a bet of 50, without a tap on its play choices.
TEST_F(Menu, AGameInviteGoesFromTheMenusStartStraightToTheMatchAtFiftyWithFourSeatsAmongFriends) {
  struct Lobby : quenbrook::QBGameLobbyManager {
    std::shared_ptr<quenbrook::QBChatConversation> lobby = std::make_shared<quenbrook::QBChatConversation>();
    std::shared_ptr<quenbrook::QBLobbyDetails> roster;
    std::shared_ptr<quenbrook::QBChatConversation> CurrentGameLobby() override { return lobby; }
    std::shared_ptr<quenbrook::QBLobbyDetails> CurrentLobbyRoster() override { return roster; }
  } lobby;
  const int64_t now = vintor::Util::CurrentUTCTimestamp();
  lobby.lobby->Id("lobby-1");
  lobby.roster = std::make_shared<quenbrook::QBLobbyDetails>("QB-002", 4, 2, 4, "other", now + 600, "lobby-1", now, "conv-1",
                                                             quenbrook::QBGameInviteStatus::Started,
                                                             std::vector<std::string>{"other^0", me + "^1"}, std::nullopt);
  quenbrook::QBGameLobbyManager::SetInstance(&lobby);
  DownloadTheItem();
  quenbrook::GameLoader::LoadGameScene(DQ_GameManager::kMainScene, [](bool) {});
  const bool inTheMatch = PlayUntil([&] { return InScene(DQ_GameManager::kMatchScene); }, 5);
  quenbrook::QBGameLobbyManager::SetInstance(nullptr);
  ASSERT_TRUE(inTheMatch);
  EXPECT_NE(std::find(sceneNames.begin(), sceneNames.end(), DQ_GameManager::kMenuScene), sceneNames.end()) << "through the menu";
  EXPECT_EQ(PlayerProfile::iBetAmaount, 50);
  EXPECT_EQ(PlayerProfile::iPlayerNeedToJoinOnline, 4);
  EXPECT_TRUE(PlayerProfile::isOnLineMode && PlayerProfile::IsFriendMode);
  EXPECT_FALSE(PlayerProfile::IsAiMode);
}

// A match may leave the room client connected and in its room: the menu's start leaves the
// room and disconnects, and so does its Home, which also ends the host on the way back to the
// app.
TEST_F(Menu, TheMenusStartAndItsHomeLeaveTheRoomAndDisconnectAndHomeEndsTheHostOnTheWayToTheApp) {
  constexpr const char* kApp = "3c1e8d2a-9b0f-4e17-8a2c-6f3d91b07e54";
  sdk::realtime::RoomClient rooms(
      {.channel = testing::PhoneChannel(server), .session = testing::PhoneSession(api), .pingIntervalMillis = 0});
  rooms.SetAppId(kApp);
  PhotonGameManager photon(rooms);
  const auto served = [&](const std::function<bool()>& done) {
    return Pump([&] {
      rooms.Service();
      return done();
    });
  };
  const auto seated = [&] { return api.realtime->Rooms(kApp, "1.24").size() == 1 && api.realtime->Rooms(kApp, "1.24")[0].players == 1; };
  const auto intoARoom = [&] {
    ASSERT_TRUE(rooms.Connect("1.24"));
    ASSERT_TRUE(served([&] { return rooms.StateName() == "ConnectedToMaster" || rooms.StateName() == "JoinedLobby"; }));
    rooms.CreateRoom("", {});
    ASSERT_TRUE(served([&] { return rooms.InRoom() && seated(); }));
  };
  const auto leftAndGone = [&] { return !rooms.InRoom() && !rooms.IsConnected() && api.realtime->Rooms(kApp, "1.24").empty(); };
  EnterTheMenu();
  ASSERT_NO_FATAL_FAILURE(intoARoom());
  const size_t loads = sceneNames.size();
  quenbrook::GameLoader::LoadScene(DQ_GameManager::kMenuScene);
  ASSERT_TRUE(PlayUntil([&] { return sceneNames.size() > loads; }, 1));
  EXPECT_TRUE(served(leftAndGone)) << "left at the menu's start: " << rooms.StateName();
  CloseTheDailyRewards();

  ASSERT_NO_FATAL_FAILURE(intoARoom());
  ASSERT_TRUE(DQ_GameManager::Instance());
  ui.click(std::string(kMenu) + "Home");
  EXPECT_TRUE(served(leftAndGone)) << "left by Home: " << rooms.StateName();
  ASSERT_TRUE(PlayUntil([&] { return InScene("QBMain"); }, 10));
  EXPECT_EQ(sceneNames[sceneNames.size() - 2], "QBInterim");
  EXPECT_FALSE(DQ_GameManager::Instance()) << "the host went with the game";
}

TEST_F(Menu, TheModeChoiceTicksTheCurrentModeWhenShownAndNoneOutsideTheThree) {
  ShipTheGamesData();
  EnterTheMenu();
  engine::AudioSource::clearPlayLog();
  ui.click(std::string(kMenu) + "VsComputer");
  EXPECT_EQ(Taps(), 1u) << "the menu button's tap alone: showing ticks the mode and picks blue and one bot silently";
  EXPECT_TRUE(Ticked("Fast"));
  EXPECT_FALSE(Ticked("Classic") || Ticked("FastClassic"));
  ui.click(std::string(kColours) + "GameMode/FastClassic");
  EXPECT_EQ(PlayerProfile::iGameMode, PlayerProfile::FAST_CLASSIC);
  EXPECT_FALSE(Ticked("Fast") || Ticked("Classic"));
  EXPECT_TRUE(Ticked("FastClassic"));
  ui.click(std::string(kColours) + "Close");
  ui.click(std::string(kMenu) + "VsComputer");
  EXPECT_TRUE(Ticked("FastClassic")) << "the profile's mode, as the screen opens again";
  ui.click(std::string(kColours) + "Close");
  PlayerProfile::iGameMode = 7;
  ui.click(std::string(kMenu) + "VsComputer");
  EXPECT_FALSE(Ticked("Fast") || Ticked("Classic") || Ticked("FastClassic"));
}

// The record that names the pack comes after the menu shows: the showcase wears the pack as
// soon as it comes, not at the loop's next group, frozen until its group plays.
TEST_F(Menu, TheShowcaseWearsTheRecordsPackAsSoonAsTheRecordComes) {
  ShipTheGamesData();
  DownloadTheItem();
  bool entered = false;
  quenbrook::GameLoader::LoadGameScene(DQ_GameManager::kMainScene, [&](bool ok) { entered = ok; });
  ASSERT_TRUE(Pump([&] { return entered; }));
  ASSERT_TRUE(PlayUntil([&] { return InScene(DQ_GameManager::kMenuScene); }, 4));
  auto view = [](int n) {
    auto object = engine::GameObject::find(std::string(kMenu) + "Showcase" + std::to_string(n));
    return object ? object->getComponent<engine::anim::SkeletonAnimation>() : nullptr;
  };
  ASSERT_TRUE(view(1));
  EXPECT_FALSE(view(1)->valid()) << "no pack before the record";
  ASSERT_TRUE(PlayUntil([&] { return !Shown(std::string(kMenu) + "Loading"); }, 10)) << "the record came";
  ASSERT_TRUE(PlayUntil([&] { return view(1)->valid() && view(7)->valid(); }, 0.5)) << "dressed with the record";
  for (int n = 1; n <= 7; ++n) EXPECT_EQ(view(n)->timeScale, 0.0f) << "view " << n << " frozen";
  DQ_PackManager::Instance()->Clear();
}

// Each showing starts the loop again: 1 s frozen, then the groups in turn, each alone for
// 2.16 s and once from its animation's start, with every view frozen between them.
TEST_F(Menu, TheShowcaseLoopsItsGroupsOneAtATimeFromTheirStartWithASecondFrozenBetween) {
  ShipTheGamesData();
  EnterTheMenu();
  auto menu = engine::GameObject::find("DQ_MainMenu/MainMenu");
  menu->setActive(false);
  menu->setActive(true);
  engine.step(testing::kFrame);
  std::array<engine::anim::SkeletonAnimation*, 7> views{};
  for (size_t i = 0; i < views.size(); ++i) {
    auto object = engine::GameObject::find(std::string(kMenu) + "Showcase" + std::to_string(i + 1));
    ASSERT_TRUE(object);
    views[i] = object->getComponent<engine::anim::SkeletonAnimation>().get();
    ASSERT_TRUE(views[i] && views[i]->valid()) << "dressed in the record's pack";
  }
  // The playing views at each frame change, and for how long each set held.
  std::vector<std::pair<std::vector<int>, double>> spans;
  for (double t = 0; t < 14; t += testing::kFrame) {
    std::vector<int> playing;
    for (size_t i = 0; i < views.size(); ++i)
      if (views[i]->timeScale > 0) {
        playing.push_back(static_cast<int>(i) + 1);
        EXPECT_FALSE(views[i]->current().loop()) << "view " << i + 1 << " plays once";
      }
    if (spans.empty() || spans.back().first != playing) {
      for (int view : playing)
        EXPECT_LT(views[static_cast<size_t>(view) - 1]->current().trackTime(), 0.01f) << "view " << view << " from its start";
      spans.push_back({playing, 0});
    }
    spans.back().second += testing::kFrame;
    engine.step(testing::kFrame);
  }
  const std::vector<std::vector<int>> order = {{}, {1, 2}, {}, {3, 4}, {}, {6, 7}, {}, {5}, {}, {1, 2}};
  ASSERT_GE(spans.size(), order.size());
  for (size_t k = 0; k + 1 < order.size(); ++k) {
    EXPECT_EQ(spans[k].first, order[k]) << "span " << k;
    EXPECT_NEAR(spans[k].second, order[k].empty() ? 1.0 : 2.16, 2 * testing::kFrame) << "span " << k;
  }
  EXPECT_EQ(spans[order.size() - 1].first, order.back()) << "and again from the first group";
  DQ_PackManager::Instance()->Clear();
}

// The heroes list centres the worn pack's tile once shown; a drag that ends centres the tile
// nearest the middle and shows its pack, as a tap on it would.
TEST_F(Menu, TheHeroesListCentresTheWornPacksTileAndADragShowsThePackItEndsOn) {
  ShipTheGamesData();
  EnterTheMenu();
  ui.click(std::string(kMenu) + "BottomHud/HerosOff");
  auto heroes = engine::GameObject::find("DQ_MainMenu/Heroes")->getComponent<DQ_HerosScreenScript>();
  ASSERT_TRUE(heroes && heroes->listPacks.size() == 4u);
  ASSERT_EQ(heroes->iCurrentPackIndex, 0) << "the worn pack is the first";
  ASSERT_TRUE(PlayUntil([&] { return heroes->m_Center->centeredObject() == &heroes->listPacks[0]->gameObject(); }, 2));
  EXPECT_EQ(heroes->lbl_PackName->text(), "Heroes");
  ui.drag("DQ_MainMenu/Heroes/PackList", {-320, 0});
  ui.release({0, 0});
  PlayUntil([] { return false; }, 1);
  EXPECT_EQ(heroes->iCurrentPackIndex, 2);
  EXPECT_EQ(heroes->m_Center->centeredObject(), &heroes->listPacks[2]->gameObject());
  EXPECT_EQ(heroes->lbl_PackName->text(), "Monsters");
  EXPECT_TRUE(heroes->listPacks[2]->arrSelectedBg[0]->activeSelf());
  EXPECT_FALSE(heroes->listPacks[0]->arrSelectedBg[0]->activeSelf());
  // A tap on a resting list's tile shows its pack.
  ASSERT_TRUE(PlayUntil([&] { return !heroes->m_ScrollView_l3->isMoving(); }, 10));
  ui.click("DQ_MainMenu/Heroes/PackList/Packs/1/Bg");
  EXPECT_EQ(heroes->lbl_PackName->text(), "Robots");
  DQ_PackManager::Instance()->Clear();
  DQ_TauntManager::Instance()->Clear();
}

// The developer switch swaps the heroes screen's ribbon for the characters' voice buttons,
// which voice the shown pack's lines of their skin.
TEST_F(Menu, TheDeveloperSwitchShowsTheVoiceButtonsInPlaceOfTheRibbon) {
  ShipTheGamesData();
  EnterTheMenu();
  const std::string screen = "DQ_MainMenu/Heroes/";
  ui.click(std::string(kMenu) + "BottomHud/HerosOff");
  EXPECT_TRUE(Shown(screen + "Ribbon"));
  EXPECT_FALSE(Shown(screen + "GreenTaunts"));
  ui.click(screen + "Back");
  PlayerProfile::isCheatOn = true;
  ui.click(std::string(kMenu) + "BottomHud/HerosOff");
  EXPECT_FALSE(Shown(screen + "Ribbon"));
  ASSERT_TRUE(Shown(screen + "GreenTaunts/Cut"));
  auto heroes = engine::GameObject::find("DQ_MainMenu/Heroes")->getComponent<DQ_HerosScreenScript>();
  ASSERT_TRUE(PlayUntil([&] { return heroes->tauntTesting[0]->selectedPack != nullptr; }, 1));
  EXPECT_EQ(heroes->tauntTesting[0]->SkinsId, "blue");
  auto host = DQ_GameManager::Instance();
  ASSERT_TRUE(host && !host->IsTauntPlaying);
  ui.click(screen + "GreenTaunts/Cut");
  EXPECT_TRUE(host->IsTauntPlaying) << "the skin's cut line is voiced";
  PlayerProfile::isCheatOn = false;
  DQ_PackManager::Instance()->Clear();
  DQ_TauntManager::Instance()->Clear();
}

// The heroes screen's characters (green, red, blue, yellow) take turns alone, 1.8 s each after
// a second all still; a tapped one says its pack's preview line in its bubble, which fades in
// and fades out from 2.5 s, while a second tap waits for the voice to end.
TEST_F(Menu, TheHeroesCharactersTakeTurnsAndATappedOneSaysItsPacksLineWhileAnotherTapIsIgnored) {
  ShipTheGamesData();
  EnterTheMenu();
  ui.click(std::string(kMenu) + "BottomHud/HerosOff");
  auto heroes = engine::GameObject::find("DQ_MainMenu/Heroes")->getComponent<DQ_HerosScreenScript>();
  ASSERT_TRUE(heroes);
  std::vector<std::pair<std::vector<size_t>, double>> spans;
  for (double t = 0; t < 18.5; t += testing::kFrame) {
    std::vector<size_t> playing;
    for (size_t i = 0; i < 4; ++i)
      if (heroes->characters[i]->valid() && heroes->characters[i]->timeScale > 0) playing.push_back(i);
    if (spans.empty() || spans.back().first != playing) spans.push_back({playing, 0});
    spans.back().second += testing::kFrame;
    engine.step(testing::kFrame);
  }
  const std::vector<std::vector<size_t>> order = {{}, {1}, {}, {3}, {}, {0}, {}, {2}, {}, {0}, {}, {3}, {}, {1}};
  ASSERT_GE(spans.size(), order.size());
  for (size_t k = 0; k < order.size(); ++k) EXPECT_EQ(spans[k].first, order[k]) << "span " << k;
  for (size_t k = 1; k + 1 < order.size(); ++k)
    EXPECT_NEAR(spans[k].second, order[k].empty() ? 1.0 : 1.8, 2 * testing::kFrame) << "span " << k;

  const std::string screen = "DQ_MainMenu/Heroes/";
  auto bubble = [&](size_t i) { return heroes->speechBubbles[i]->alpha(); };
  ui.click(screen + "GreenButton");
  PlayUntil([] { return false; }, 0.2);
  ui.click(screen + "RedButton");
  EXPECT_EQ(heroes->lbl_MSG[0]->text(), "Heroes never rest!");
  EXPECT_EQ(heroes->lbl_MSG[1]->text(), "") << "ignored while the first line is voiced";
  PlayUntil([] { return false; }, 0.7);
  EXPECT_GT(bubble(0), 0.7f);
  EXPECT_EQ(bubble(1), 0);
  EXPECT_GT(heroes->characters[0]->timeScale, 0) << "the speaker moves";
  for (size_t i = 1; i < 4; ++i) EXPECT_EQ(heroes->characters[i]->timeScale, 0) << i;
  PlayUntil([] { return false; }, 2.8);
  EXPECT_EQ(bubble(0), 0) << "faded out from 2.5 s";
  DQ_PackManager::Instance()->Clear();
  DQ_TauntManager::Instance()->Clear();
}

TEST_F(Menu, TheAlertKeepsItsTextsAfterOkAndTheExitConfirmationsNoHidesIt) {
  EnterTheMenu();
  engine::Transform& top = engine::GameObject::find("DQ_MainMenu")->transform();
  auto alert = top.find("AlertPopup")->gameObject().getComponent<DQ_AlertPopup>();
  alert->ShowAlert("Coins", "Not enough coins", "Okay");
  alert->gameObject().setActive(true);
  ui.click("DQ_MainMenu/AlertPopup/Okay");
  EXPECT_FALSE(Shown("DQ_MainMenu/AlertPopup"));
  EXPECT_EQ(alert->lbl_Msg->text(), "Not enough coins");
  EXPECT_EQ(alert->lbl_ButtonText->text(), "Okay");
  EXPECT_FALSE(Shown("DQ_MainMenu/ExitScreen")) << "nothing opens it";
  top.find("ExitScreen")->gameObject().setActive(true);
  ui.click("DQ_MainMenu/ExitScreen/No");
  EXPECT_FALSE(Shown("DQ_MainMenu/ExitScreen"));
  EXPECT_FALSE(engine::Application::isQuitting());
}

// The top bar shows the record's level and its progress through it, and follows a new record.
TEST_F(Menu, TheTopBarShowsTheRecordsLevelAndItsProgressThroughIt) {
  folders.writeResource("R_Dicequest/Levels", R"({"Levels": [
      {"LevelNumber": 1, "MinXp": 0, "MaxXp": 99}, {"LevelNumber": 2, "MinXp": 100, "MaxXp": 249}]})");
  DQ_LevelManager::Instance()->Clear();
  EnterTheMenu();
  auto hud = DQ_TopHudScript::Instance();
  ASSERT_TRUE(hud);
  struct Case {
    int xp;
    const char* level;
    float fill;
  };
  for (const Case& c : {Case{0, "level : 1", 1.0f / 100}, Case{175, "level : 2", 76.0f / 150}, Case{99, "level : 1", 1.0f}}) {
    SCOPED_TRACE(c.xp);
    if (c.xp > 0) {
      auto proto = std::make_shared<api::PlayerGame>();
      (*proto->mutable_stats())["xp"].set_intvalue(c.xp);
      DQ_MatchEndAPI::Instance().PlayerGame(std::make_shared<quenbrook::core::models::QBProtoPlayerGame>(proto));
      hud->UpdateLevelCoinGemDetail();
    }
    EXPECT_EQ(hud->lbl_LevelNumber->text(), c.level);
    EXPECT_FLOAT_EQ(hud->XpBar->fillAmount(), c.fill);
    auto back = engine::GameObject::find(std::string(testing::kMenu) + "TopHud/XpBarBack");
    ASSERT_TRUE(back);
    EXPECT_NEAR(testing::BarReachFromLeft(*hud->XpBar, *back->getComponent<engine::ui::Sprite>()), c.fill, 0.01f)
        << "the bar grows from its left end";
  }
  DQ_LevelManager::Instance()->Clear();
}

// The top bar names the player as the app has it now, and shows the rendered avatar, cropped
// to the figure and 60 high, in the avatar button's place; a tap on it opens the profile popup.
TEST_F(Menu, TheTopBarNamesThePlayerAndShowsTheRenderedAvatarWhoseTapOpensTheProfilePopup) {
  quenbrook::testing::FigureRenders renders;
  quenbrook::PlayerProfile::SetPlayerName("Ann");
  EnterTheMenu();
  const std::string bar = std::string(kMenu) + "TopHud/PlayerName";
  EXPECT_EQ(engine::GameObject::find(bar)->getComponent<engine::ui::Label>()->text(), "Ann");
  EXPECT_FALSE(Shown(std::string(kMenu) + "ProfileButton")) << "the render takes the button's place";
  ASSERT_TRUE(Shown(std::string(kMenu) + "ProfilePicture"));
  auto picture = engine::GameObject::find(std::string(kMenu) + "ProfilePicture")->getComponent<engine::ui::TextureWidget>();
  EXPECT_EQ(picture->texture()->width(), 29) << "cropped to the figure, less its last column";
  EXPECT_EQ(picture->height(), 60);
  ui.click(std::string(kMenu) + "ProfilePicture");
  EXPECT_TRUE(Shown("DQ_MainMenu/ProfileScreen"));
  quenbrook::PlayerProfile::SetPlayerName("Annie");
  PlayUntil([] { return false; }, 2 * testing::kFrame);
  EXPECT_EQ(engine::GameObject::find(bar)->getComponent<engine::ui::Label>()->text(), "Annie") << "a name saved meanwhile";
}

TEST_F(Menu, TheTabBarStartsOnPlayGrowsTheChosenTabAndTheHeroesAndSettingsTabsOpenTheirScreens) {
  EnterTheMenu();
  const std::string bar = std::string(kMenu) + "BottomHud/";
  EXPECT_TRUE(Shown(bar + "PlayOn"));
  EXPECT_FALSE(Shown(bar + "PlayOff") || Shown(bar + "HerosOn") || Shown(bar + "SettingsOn"));
  auto tabs = engine::GameObject::find(std::string(kMenu) + "BottomHud")->getComponent<DQ_BottomHudScript>();
  auto settings = engine::GameObject::create("Settings");
  settings->setActive(false);
  tabs->m_SettingsScreen = settings;
  ui.click(bar + "HerosOff");
  PlayUntil([] { return false; }, 0.1);
  EXPECT_TRUE(Shown(bar + "HerosOn") && Shown(bar + "PlayOff"));
  EXPECT_FLOAT_EQ(engine::GameObject::find(bar + "HerosOn")->transform().localScale().x, 1.2f);
  EXPECT_FALSE(settings->activeSelf());
  EXPECT_TRUE(Shown("DQ_MainMenu/Heroes/Back"));
  EXPECT_FALSE(tabs->m_HerosScreen->CallBack) << "no set-up screen to answer";
  ui.click("DQ_MainMenu/Heroes/Back");
  EXPECT_FALSE(Shown("DQ_MainMenu/Heroes/Back"));
  EXPECT_TRUE(Shown(bar + "PlayOn")) << "back marks play again";
  ui.click(bar + "SettingsOff");
  EXPECT_TRUE(settings->activeSelf());
  EXPECT_FALSE(Shown(bar + "HerosOn"));
  engine::destroyImmediate(*settings);
}

TEST(ColourSeats, OneBotAlwaysPlaysBlueAndGreenAndThreeBotsStartAtTheColour) {
  for (int colour = 0; colour < 4; ++colour)
    EXPECT_EQ(SelectYourColorScreenScript::SeatsFor(colour, 1), (Seats{"BluePlayer", "GreenPlayer"}));
  EXPECT_EQ(SelectYourColorScreenScript::SeatsFor(0, 3), (Seats{"BluePlayer", "RedPlayer", "GreenPlayer", "YellowPlayer"}));
  EXPECT_EQ(SelectYourColorScreenScript::SeatsFor(1, 3), (Seats{"RedPlayer", "GreenPlayer", "YellowPlayer", "BluePlayer"}));
  EXPECT_EQ(SelectYourColorScreenScript::SeatsFor(2, 3), (Seats{"GreenPlayer", "YellowPlayer", "BluePlayer", "RedPlayer"}));
  EXPECT_EQ(SelectYourColorScreenScript::SeatsFor(3, 3), (Seats{"YellowPlayer", "BluePlayer", "RedPlayer", "GreenPlayer"}));
}

TEST_F(Menu, TheColourScreenStartsOnBlueWithOneBotAndABotChangeSelectsBlueAgain) {
  OpenTheColourScreen();
  EXPECT_TRUE(PlayerProfile::IsAiMode);
  EXPECT_EQ(PlayerProfile::iAiCounrt, 1);
  EXPECT_TRUE(Shown(std::string(kColours) + "Blue/Selected"));
  EXPECT_TRUE(Shown(std::string(kColours) + "Bot1/Selected"));
  for (const char* colour : {"Red", "Green", "Yellow"}) {
    ui.click(kColours + std::string(colour));
    EXPECT_EQ(PlayerProfile::arrOfPlayers, (Seats{"BluePlayer", "GreenPlayer"})) << colour;
    EXPECT_TRUE(Shown(kColours + std::string(colour) + "/Selected"));
    EXPECT_FALSE(Shown(std::string(kColours) + "Blue/Selected"));
  }
  ui.click(std::string(kColours) + "Bot3");
  EXPECT_EQ(PlayerProfile::iRotationIndex, 0) << "blue again";
  EXPECT_TRUE(Shown(std::string(kColours) + "Blue/Selected"));
  EXPECT_FALSE(Shown(std::string(kColours) + "Bot1/Selected"));
  ui.click(std::string(kColours) + "Green");
  EXPECT_EQ(PlayerProfile::iRotationIndex, 2);
  EXPECT_EQ(PlayerProfile::PlayerNameInAiMode, "BluePlayer");
  EXPECT_EQ(PlayerProfile::arrOfPlayers, (Seats{"GreenPlayer", "YellowPlayer", "BluePlayer", "RedPlayer"}));
  // Shown again, it starts over.
  ui.click(std::string(kColours) + "Close");
  ui.click(std::string(kMenu) + "VsComputer");
  EXPECT_EQ(PlayerProfile::iAiCounrt, 1);
  EXPECT_EQ(PlayerProfile::iRotationIndex, 0);
}

TEST_F(Menu, PlayReportsASoloMatchBeforeTheLoadAndTheBotsTakeTheOtherSkinsShuffled) {
  PlayerProfile::CurrentSkinId(3);
  OpenTheColourScreen();
  ui.click(std::string(kColours) + "Bot3");
  ui.click(std::string(kColours) + "Play");
  EXPECT_TRUE(Shown(std::string(kColours) + "Loading"));
  EXPECT_EQ(quenbrook::QBGameMatchManager::Instance().GameMode(), 14) << "solo, fast, four seats, before the scene";
  EXPECT_FALSE(LudoInGameScript::Instance());
  std::vector<int> skins = PlayerProfile::listOfSkinIDs;
  std::sort(skins.begin(), skins.end());
  EXPECT_EQ(skins, (std::vector<int>{1, 2, 4}));
  EXPECT_EQ(PlayerProfile::round_type, "vs_computer");
  EXPECT_EQ(PlayerProfile::round_start_type, "cold_start");
  ASSERT_TRUE(PlayUntil([] { return LudoInGameScript::Instance().get() != nullptr; }, 3));
  ASSERT_TRUE(Pump([&] { return !Ledger().empty(); })) << "the start reached the stand-in";
}

constexpr const char* kPass = "DQ_MainMenu/PassAndPlay/";

// The colour and pass-and-play screens show the pack's four characters, each in its colour's
// skin looping its colour's idle, as the match dresses a colour's tokens. The skin picker their
// Skins buttons share stores a pick and dresses again the screen that opened it last.
TEST_F(Menu, TheSetUpScreensCharactersWearThePackAndAPickDressesTheScreenThatOpenedThePicker) {
  ShipTheGamesData();
  EnterTheMenu();
  PlayerProfile::RedPlayerNameiSkinID = PlayerProfile::GreenPlayerNameiSkinID = 0;
  PlayerProfile::BluePlayerNameiSkinID = PlayerProfile::YellowPlayerNameiSkinID = 0;
  const std::array<std::string, 4> colours = {"blue", "red", "green", "yellow"};
  struct Screen {
    std::string open, root, close;
    std::array<std::string, 4> characters;
  };
  const std::string pass = "DQ_MainMenu/PassAndPlay/";
  for (const Screen& screen :
       {Screen{"VsComputer", kColours, "Close",
               {"BlueCharacter", "RedCharacter", "GreenCharacter", "YellowCharacter"}},
        Screen{"PassAndPlay", pass, "Back",
               {"BluePlayer/Character", "RedPlayer/Character", "GreenPlayer/Character", "YellowPlayer/Character"}}}) {
    SCOPED_TRACE(screen.open);
    ui.click(std::string(kMenu) + screen.open);
    std::array<engine::anim::SkeletonAnimation*, 4> views{};
    for (size_t i = 0; i < 4; ++i) {
      auto object = engine::GameObject::find(screen.root + screen.characters[i]);
      ASSERT_TRUE(object) << screen.characters[i];
      views[i] = object->getComponent<engine::anim::SkeletonAnimation>().get();
    }
    ASSERT_TRUE(PlayUntil([&] { return std::all_of(views.begin(), views.end(), [](auto* v) { return v->valid(); }); }, 1));
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(views[i]->skinName(), colours[i]);
      EXPECT_EQ(views[i]->currentAnimationName(), "idle_" + colours[i]);
      EXPECT_TRUE(views[i]->current().loop());
      EXPECT_EQ(views[i]->timeScale, 1.0f);
    }
    views[0]->setSkin("red");
    ui.click(screen.root + "Skins");
    ASSERT_TRUE(Shown("DQ_MainMenu/SkinScreen/Skin2"));
    ui.click("DQ_MainMenu/SkinScreen/Skin2");
    EXPECT_EQ(PlayerProfile::CurrentSkinId(), 2);
    EXPECT_FALSE(Shown("DQ_MainMenu/SkinScreen"));
    EXPECT_TRUE(PlayUntil([&] { return views[0]->skinName() == "blue"; }, 1)) << "dressed again after the pick";
    ui.click(screen.root + screen.close);
  }
  EXPECT_EQ(std::tuple(PlayerProfile::RedPlayerNameiSkinID, PlayerProfile::GreenPlayerNameiSkinID,
                       PlayerProfile::BluePlayerNameiSkinID, PlayerProfile::YellowPlayerNameiSkinID),
            std::tuple(1, 2, 3, 4))
      << "the seats' skins, as the pass-and-play screen dresses them";
  DQ_PackManager::Instance()->Clear();
}

const std::array<const char*, 4> kRows = {"RedPlayer", "YellowPlayer", "GreenPlayer", "BluePlayer"};

class PassAndPlay : public Menu {
 protected:
  void Open() {
    EnterTheMenu();
    ui.click(std::string(kMenu) + "PassAndPlay");
  }
  void Tap(const std::string& what) { ui.click(kPass + what); }
  // The rows selected, in row order.
  static Seats Chosen() {
    Seats chosen;
    for (const char* row : kRows)
      if (engine::GameObject::find(kPass + std::string(row))->getComponent<UserSelectScript>()->bStats) chosen.push_back(row);
    return chosen;
  }
};

TEST_F(PassAndPlay, TwoPlayersPlayAPairChosenByItsButtonAndTheRowsTakeNoTaps) {
  Open();
  EXPECT_EQ(Chosen(), (Seats{"RedPlayer", "YellowPlayer"}));
  Tap("Pair2");
  EXPECT_EQ(Chosen(), (Seats{"GreenPlayer", "BluePlayer"}));
  EXPECT_THROW(Tap("RedPlayer/CheckBox"), engine::ui::testing::DriverError) << "the pair's button lies over it";
  Tap("Pair1");
  EXPECT_EQ(Chosen(), (Seats{"RedPlayer", "YellowPlayer"}));
}

TEST_F(PassAndPlay, ThreePlayersMoveTheSelectionByTapsAndFourKeepAllFour) {
  ShipTheGamesData();
  Open();
  Tap("P3");
  EXPECT_EQ(Chosen(), (Seats{"RedPlayer", "YellowPlayer", "GreenPlayer"}));
  EXPECT_FALSE(Shown(std::string(kPass) + "Pair1"));
  Tap("BluePlayer/CheckBox");
  EXPECT_EQ(Chosen(), (Seats{"YellowPlayer", "GreenPlayer", "BluePlayer"})) << "the first selected row made way";
  Tap("YellowPlayer/CheckBox");
  EXPECT_EQ(Chosen(), (Seats{"RedPlayer", "GreenPlayer", "BluePlayer"})) << "the selection moved to the first free row";
  Tap("P4");
  engine::AudioSource::clearPlayLog();
  Tap("GreenPlayer/CheckBox");
  EXPECT_EQ(Chosen(), (Seats{"RedPlayer", "YellowPlayer", "GreenPlayer", "BluePlayer"}));
  EXPECT_EQ(Taps(), 0u) << "with four a tap does nothing, not even its sound";
  EXPECT_TRUE(Shown(std::string(kPass) + "P4/Selected"));
  EXPECT_FALSE(Shown(std::string(kPass) + "P3/Selected"));
}

TEST_F(PassAndPlay, PlayStoresEveryRowsNameAndStartsALocalMatchOfTheChosenSeats) {
  Open();
  EXPECT_EQ(engine::GameObject::find(std::string(kPass) + "BluePlayer/Name/Label")->getComponent<engine::ui::Label>()->text(),
            "Player-1")
      << "the stored names, by default";
  Tap("P3");
  Tap("GreenPlayer/Edit");
  auto input = engine::GameObject::find(std::string(kPass) + "GreenPlayer/Name")->getComponent<engine::ui::InputField>();
  input->setValue("Ana");
  input->onSubmit.raise(input->value());
  Tap("BluePlayer/Edit");
  input = engine::GameObject::find(std::string(kPass) + "BluePlayer/Name")->getComponent<engine::ui::InputField>();
  input->onSubmit.raise("");  // an empty name changes nothing
  Tap("Play");
  EXPECT_EQ(PlayerProfile::arrOfPlayers, (Seats{"RedPlayer", "YellowPlayer", "GreenPlayer"}));
  EXPECT_EQ(PlayerProfile::arrOfPlayerName, (Seats{"Player-3", "Player-4", "Ana"}));
  EXPECT_EQ(PlayerProfile::ColourName("GreenPlayer"), "Ana");
  EXPECT_EQ(PlayerProfile::ColourName("BluePlayer"), "Player-1") << "stored for the row left out too";
  EXPECT_EQ(PlayerProfile::TextureId("Ana"), 3);
  EXPECT_FALSE(PlayerProfile::IsAiMode);
  EXPECT_EQ(PlayerProfile::round_type, "pass_n_play");
  EXPECT_EQ(quenbrook::QBGameMatchManager::Instance().GameMode(), 1013) << "local, fast, three seats";
  ASSERT_TRUE(PlayUntil([] { return LudoInGameScript::Instance().get() != nullptr; }, 3));
  // The seats show the names typed for them.
  const auto seatName = [](const char* seat) {
    auto label = engine::GameObject::find(std::string("DQ_LudoInGame/Seats/") + seat + "/Name");
    return label ? label->getComponent<engine::ui::Label>()->text() : std::string();
  };
  ASSERT_TRUE(PlayUntil([&] { return !seatName("GreenPlayer").empty(); }, 1));
  EXPECT_EQ(seatName("GreenPlayer"), "Ana");
  EXPECT_EQ(seatName("RedPlayer"), "Player-3");
}

class RoomCode : public Menu {
 protected:
  void SetUp() override {
    Menu::SetUp();
    vintor::Etcetera::UsePlatform(device);
  }
  void TearDown() override {
    vintor::Etcetera::UsePlatform(std::make_shared<sdk::android::DesktopPlatform>());
    engine::Application::setInternetReachability(engine::Reachability::ViaLocalNetwork);
    Menu::TearDown();
  }
  void Open() {
    EnterTheMenu();
    ui.click(std::string(kMenu) + "Friends");
    ui.click("DQ_MainMenu/PlayWithFriend/Join");
  }
  void Play(const std::string& code) {
    engine::GameObject::find(std::string(kCode) + "RoomId")->getComponent<engine::ui::InputField>()->setValue(code);
    ui.click(std::string(kCode) + "Play");
  }
  static std::string Message() {
    if (!Shown(std::string(kCode) + "AlertMsg")) return "";
    return engine::GameObject::find(std::string(kCode) + "AlertMsg")->getComponent<engine::ui::Label>()->text();
  }

  static constexpr const char* kCode = "DQ_MainMenu/EnterRoomId/";
  std::shared_ptr<sdk::android::ScriptedAndroid> device = std::make_shared<sdk::android::ScriptedAndroid>();
};

TEST_F(RoomCode, ShortCodesShowTheirMessageForTwoSecondsAndChangeNothing) {
  Open();
  EXPECT_EQ(PlayerProfile::iBetAmaount, 50) << "the friends screen's first bet";
  EXPECT_EQ(engine::GameObject::find(std::string(kCode) + "RoomId")->getComponent<engine::ui::InputField>()->defaultText,
            "Tap to enter room code");
  Play("");
  EXPECT_EQ(Message(), "Please enter a Rooom Code!");
  PlayUntil([] { return false; }, 1.5);
  Play("ab12c");
  EXPECT_EQ(Message(), "Room code must be 6 Digits!");
  EXPECT_TRUE(PlayUntil([] { return Message().empty(); }, 2.1)) << "the new message's own two seconds";
  EXPECT_FALSE(PlayUntil([] { return !Message().empty(); }, 0.5));
  EXPECT_TRUE(PlayerProfile::RoomCode.empty());
  EXPECT_FALSE(PlayerProfile::isOnLineMode);
}

// While the screen shows, its character stands still for 1 s, plays its animation once from the
// start for 2.3 s and stands still 1.5 s, over and again; each showing starts the loop anew.
TEST_F(RoomCode, TheCharacterStandsStillPlaysOnceAndRestsInTurn) {
  ShipTheGamesData();
  Open();
  auto view = engine::GameObject::find(std::string(kCode) + "Character")->getComponent<engine::anim::SkeletonAnimation>();
  ASSERT_TRUE(view);
  std::vector<std::pair<bool, double>> spans;  // playing or not, for how long
  for (double t = 0; t < 10; t += testing::kFrame) {
    const bool playing = view->timeScale > 0;
    if (spans.empty() || spans.back().first != playing) {
      if (playing) {
        EXPECT_TRUE(view->valid()) << "in the pack";
        EXPECT_FALSE(view->current().loop()) << "once";
        EXPECT_LT(view->current().trackTime(), 0.01f) << "from its start";
      }
      spans.push_back({playing, 0});
    }
    spans.back().second += testing::kFrame;
    engine.step(testing::kFrame);
  }
  const std::vector<std::pair<bool, double>> expected = {{false, 1.0}, {true, 2.3}, {false, 2.5}, {true, 2.3}};
  ASSERT_GE(spans.size(), expected.size());
  for (size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(spans[k].first, expected[k].first) << "span " << k;
    EXPECT_NEAR(spans[k].second, expected[k].second, 2 * testing::kFrame) << "span " << k;
  }
  DQ_PackManager::Instance()->Clear();
}

TEST_F(RoomCode, ALongerCodeIsTakenUpperCasedAndWithoutTheInternetTheNativeAlertSaysSo) {
  Open();
  engine::Application::setInternetReachability(engine::Reachability::NotReachable);
  Play("1234567");
  EXPECT_EQ(PlayerProfile::RoomCode, "1234567") << "seven digits, as typed";
  EXPECT_TRUE(PlayerProfile::IsFriendMode);
  ASSERT_FALSE(device->dialogs.empty());
  EXPECT_EQ(device->dialogs.back().rfind("showAlert(No Internet |Kindly check Internet Connectivity.|Ok", 0), 0u)
      << device->dialogs.back();
  EXPECT_FALSE(PlayerProfile::isOnLineMode) << "the screen stays";
  EXPECT_TRUE(Shown(std::string(kCode) + "Play"));

  engine::Application::setInternetReachability(engine::Reachability::ViaLocalNetwork);
  Play("abc123");
  EXPECT_EQ(PlayerProfile::RoomCode, "ABC123");
  EXPECT_TRUE(PlayerProfile::isOnLineMode && PlayerProfile::IsFriendMode);
  EXPECT_FALSE(PlayerProfile::IsCreateRoom);
  EXPECT_EQ(PlayerProfile::iPlayerNeedToJoinOnline, 4);
  EXPECT_TRUE(Shown(std::string(kCode) + "Loading"));
  EXPECT_THROW(ui.click(std::string(kCode) + "Play"), engine::ui::testing::DriverError) << "no second join";
  ASSERT_TRUE(PlayUntil([&] { return InScene(DQ_GameManager::kMatchScene); }, 3));
  const OnlineRequest request = OnlineMatchStart::RequestFromProfile();
  EXPECT_TRUE(request.friends);
  EXPECT_FALSE(request.createRoom);
  EXPECT_EQ(request.roomCode, "ABC123");
  EXPECT_EQ(request.bet, 50);
}

// The rules take the menu's place and scroll themselves from 2.5 s, a unit a step, to 3215 and
// no further; opened again they start at the top, and the first drag stops them for
// good; Close brings the menu back.
TEST_F(Menu, TheRulesScrollThemselvesTo3215OrUntilTheFirstDragAndCloseBringsTheMenuBack) {
  EnterTheMenu();
  const auto y = [] { return engine::GameObject::find("DQ_MainMenu/Rules/View")->transform().localPosition().y; };
  const auto rules = engine::GameObject::find("DQ_MainMenu")->getComponent<RulesScript>();
  ui.click(std::string(kMenu) + "RulesButton");
  EXPECT_FALSE(Shown(std::string(kMenu) + "VsComputer"));
  ASSERT_TRUE(Shown("DQ_MainMenu/Rules/View"));
  PlayUntil([] { return false; }, 2.45);
  EXPECT_FLOAT_EQ(y(), 0) << "still before the first step";
  PlayUntil([] { return false; }, 1.0);
  // A unit a step, every 0.01 s: at 60 frames a second, one a frame.
  EXPECT_GE(y(), 55);
  EXPECT_LE(y(), 101);
  PlayUntil([] { return false; }, 60);
  EXPECT_FLOAT_EQ(y(), RulesScript::kScrollEnd);
  const engine::Vector3 at = engine::GameObject::find("DQ_MainMenu/Rules/View")->transform().localPosition();
  EXPECT_FLOAT_EQ(at.x, 0) << "straight up";
  EXPECT_FLOAT_EQ(at.z, 0);
  EXPECT_FALSE(rules->isInvoking("ScrollStep")) << "stopped there";

  ui.click("DQ_MainMenu/Rules/Close");
  EXPECT_TRUE(Shown(std::string(kMenu) + "VsComputer"));
  ui.click(std::string(kMenu) + "RulesButton");
  EXPECT_FLOAT_EQ(y(), 0) << "from the top again";
  PlayUntil([] { return false; }, 3);
  ASSERT_TRUE(rules->isInvoking("ScrollStep"));
  ui.drag("DQ_MainMenu/Rules/View", {0, 40});
  PlayUntil([] { return false; }, 0.1);
  EXPECT_FALSE(rules->isInvoking("ScrollStep")) << "the first drag ends it";
  ui.release();
  ui.click("DQ_MainMenu/Rules/Close");
  EXPECT_TRUE(Shown(std::string(kMenu) + "VsComputer"));
}

// The menu's profile panel: a name the checks refuse brings its native alert and keeps the
// name, and one the backend does not take leaves the old name (the binary run saves one).
class ProfilePanel : public RoomCode {
 protected:
  engine::Handle<engine::ui::InputField> Input() const {
    return engine::GameObject::find(std::string(kProfile) + "Name/Input")->getComponent<engine::ui::InputField>();
  }
  static std::string Name() {
    return engine::GameObject::find(std::string(kProfile) + "Name/Label")->getComponent<engine::ui::Label>()->text();
  }
  static constexpr const char* kProfile = "DQ_MainMenu/MainMenu/Profile/";
};

// The panel's player button opens the name-and-avatar screen while the profile is not made,
// whose valid confirm makes it; from then on the button opens the profile screen.
TEST_F(ProfilePanel, APlayerButtonOpensTheNameAndAvatarScreenUntilTheProfileIsMade) {
  folders.writeResource("R_Dicequest/Avatar", R"({"avataritems": [{"id": "A1", "img": "UserIcon_01", "isv": true, "sort": 1}]})");
  folders.writeResource("R_Dicequest/NickNames", R"({"Names": ["Tester"]})");
  AvatarManager::Instance()->Clear();
  DQ_Util::DropNickNames();
  PlayerProfile::isProfileInit(false);
  EnterTheMenu();
  ui.click(std::string(kProfile) + "PlayerIcon");
  ASSERT_TRUE(Shown("DQ_MainMenu/AvatarNickName/Confirm"));
  EXPECT_FALSE(Shown("DQ_MainMenu/PlayerProfile/Close"));
  auto nickname = engine::GameObject::find("DQ_MainMenu/AvatarNickName")->getComponent<AvatarNickNameScript>();
  PlayUntil([] { return false; }, 0.1);
  EXPECT_FALSE(nickname->m_PlayerInput->value().empty()) << "a random name to start from";
  EXPECT_FALSE(nickname->listAvatars.empty());
  ui.click("DQ_MainMenu/AvatarNickName/Confirm");
  EXPECT_FALSE(Shown("DQ_MainMenu/AvatarNickName/Confirm"));
  EXPECT_TRUE(PlayerProfile::isProfileInit());
  ui.click(std::string(kProfile) + "PlayerIcon");
  EXPECT_TRUE(Shown("DQ_MainMenu/PlayerProfile/Close"));
  EXPECT_FALSE(Shown("DQ_MainMenu/AvatarNickName/Confirm"));
  AvatarManager::Instance()->Clear();
  DQ_Util::DropNickNames();
}

TEST_F(ProfilePanel, RefusedNamesAlertAndKeepTheNameAnUnsavedNameIsNotShownAndFreeCoinsNeedTheInternet) {
  quenbrook::PlayerProfile::SetPlayerName("Ann");
  EnterTheMenu();
  EXPECT_EQ(Name(), "Ann");
  EXPECT_EQ(engine::GameObject::find(std::string(kProfile) + "Coins")->getComponent<engine::ui::Label>()->text(),
            std::to_string(PlayerProfile::Coins()));
  struct Case {
    std::string typed, alert;
  };
  for (const Case& c : {Case{"", "Please enter a name!"}, Case{"Al", "Name should be greater than 3 characters"},
                        Case{"Ann", "Cannot use previously used name!"}}) {
    ui.click(std::string(kProfile) + "Edit");
    ASSERT_TRUE(Shown(std::string(kProfile) + "Name/Input"));
    EXPECT_EQ(Input()->value(), "Ann");
    EXPECT_FALSE(Shown(std::string(kProfile) + "Name/Label"));
    Input()->setValue(c.typed);
    Input()->submit();
    ASSERT_FALSE(device->dialogs.empty());
    EXPECT_EQ(device->dialogs.back().rfind("showAlert(|" + c.alert + "|OK", 0), 0u) << device->dialogs.back();
    EXPECT_TRUE(Shown(std::string(kProfile) + "Name/Label")) << "back to showing";
    EXPECT_EQ(Name(), "Ann");
  }
  const size_t alerts = device->dialogs.size();
  ui.click(std::string(kProfile) + "FreeCoin");
  EXPECT_EQ(device->dialogs.size(), alerts) << "online the free coins do nothing";

  // A name the checks take but the backend does not (it is out of reach here) is not shown:
  // the old one stays, as the player's name in the app.
  engine::Application::setInternetReachability(engine::Reachability::NotReachable);
  ui.click(std::string(kProfile) + "Edit");
  Input()->setValue("Bob");
  Input()->submit();
  ASSERT_EQ(engine::NetworkActivity::waitSettled(10000), "");
  Pump([] { return false; }, std::chrono::milliseconds(0));
  EXPECT_EQ(Name(), "Ann");
  EXPECT_EQ(quenbrook::PlayerProfile::PlayerName(), "Ann");

  ui.click(std::string(kProfile) + "FreeCoin");
  ASSERT_GE(device->dialogs.size(), alerts + 1);
  EXPECT_EQ(device->dialogs.back().rfind("showAlert(No Internet |Kindly check Internet Connectivity.|Ok", 0), 0u);
}

TEST_F(ProfilePanel, TheProfileScreenIgnoresRefusedNamesSilentlyAndStaysInEditing) {
  quenbrook::PlayerProfile::SetPlayerName("Ann");
  EnterTheMenu();
  ui.click(std::string(kProfile) + "PlayerIcon");
  const std::string screen = "DQ_MainMenu/PlayerProfile/";
  ASSERT_TRUE(Shown(screen + "EditName"));
  const auto caption = [&] { return engine::GameObject::find(screen + "EditName/Caption")->getComponent<engine::ui::Label>()->text(); };
  EXPECT_EQ(caption(), "Edit");
  EXPECT_EQ(engine::GameObject::find(screen + "Name/Label")->getComponent<engine::ui::Label>()->text(), "Ann");
  ui.click(screen + "EditName");
  EXPECT_EQ(caption(), "Ok");
  const size_t alerts = device->dialogs.size();
  for (const char* typed : {"", "Al", "Ann"}) {
    engine::GameObject::find(screen + "Name/Input")->getComponent<engine::ui::InputField>()->setValue(typed);
    ui.click(screen + "EditName");
    EXPECT_EQ(caption(), "Ok") << "still editing after \"" << typed << "\"";
    EXPECT_TRUE(Shown(screen + "Name/Input"));
  }
  EXPECT_EQ(device->dialogs.size(), alerts) << "silently";
  // Three letters are taken by the checks; out of reach of the backend the old name stays.
  engine::Application::setInternetReachability(engine::Reachability::NotReachable);
  engine::GameObject::find(screen + "Name/Input")->getComponent<engine::ui::InputField>()->setValue("Bob");
  ui.click(screen + "EditName");
  EXPECT_EQ(caption(), "Edit");
  ASSERT_EQ(engine::NetworkActivity::waitSettled(10000), "");
  Pump([] { return false; }, std::chrono::milliseconds(0));
  EXPECT_EQ(engine::GameObject::find(screen + "Name/Label")->getComponent<engine::ui::Label>()->text(), "Ann");
  EXPECT_EQ(Name(), "Ann");
  ui.click(screen + "Close");
  EXPECT_FALSE(Shown(screen + "EditName"));
}

}  // namespace
}  // namespace jollivo::dicequest
