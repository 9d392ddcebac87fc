// The board game's menu, headless in virtual time against the backend stand-in: the showcase
// and the heroes screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <array>
#include <optional>
#include <tuple>

#include "engine/Application.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/Time.h"
#include "games/board/shell/DQ_HerosScreenScript.h"
#include "games/board/shell/DQ_MatchEndAPI.h"
#include "games/board/shell/DQ_PackManager.h"
#include "games/board/shell/DQ_TauntManager.h"
#include "games/board/tests/menu_support.h"
#include "games/board/tests/whole_game.h"

namespace jollivo::dicequest {
namespace {

using testing::kColours;
using testing::kMenu;
using testing::Menu;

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

}  // namespace
}  // namespace jollivo::dicequest
