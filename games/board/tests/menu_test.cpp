// The board game's splash and menu, headless in virtual time against the backend stand-in: the
// splash's timing, the record under the loading overlay and what a missing one shows, the
// set-up fields each visit of the menu resets, the mode choice's ticks, the showcase, the
// heroes screen, the top bar and the tab bar.
#include <gtest/gtest.h>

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
#include "games/board/tests/menu_support.h"
#include "games/board/tests/whole_game.h"
#include "engine/ui/TextureWidget.h"
#include "platform/tests/FigureRenders.h"
#include "base/texts/MessageTexts.h"
#include "ui/popups/PopupManager.h"

namespace jollivo::dicequest {
namespace {

using testing::kColours;
using testing::kMenu;
using testing::Menu;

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


}  // namespace
}  // namespace jollivo::dicequest
