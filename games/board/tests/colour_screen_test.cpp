// The board game's colour and pass-and-play screens, headless in virtual time against the
// backend stand-in: the seats, bots and skins of a match against the computer, and the names
// and seats of a match on one phone.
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
using Seats = std::vector<std::string>;

// With three bots the seats are the cycle blue, red, green, yellow turned until the chosen colour
// leads: colour 2 gives green, yellow, blue, red. With one bot the colour is ignored and the pair
// stays blue and green.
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
  // The loop left yellow selected, so an index of 0 after this click comes from the reset and not
  // from an earlier state.
  ui.click(std::string(kColours) + "Bot3");
  EXPECT_EQ(PlayerProfile::iRotationIndex, 0) << "blue again";
  EXPECT_TRUE(Shown(std::string(kColours) + "Blue/Selected"));
  EXPECT_FALSE(Shown(std::string(kColours) + "Bot1/Selected"));
  ui.click(std::string(kColours) + "Green");
  EXPECT_EQ(PlayerProfile::iRotationIndex, 2);
  // This name stays BluePlayer although green was picked and GreenPlayer heads the seats, so it
  // can't be read as the chosen colour.
  EXPECT_EQ(PlayerProfile::PlayerNameInAiMode, "BluePlayer");
  EXPECT_EQ(PlayerProfile::arrOfPlayers, (Seats{"GreenPlayer", "YellowPlayer", "BluePlayer", "RedPlayer"}));
  // Shown again, it starts over.
  ui.click(std::string(kColours) + "Close");
  // The screen was left with three bots and green, and the choices are static, so reopening has to
  // write both defaults back.
  ui.click(std::string(kMenu) + "VsComputer");
  EXPECT_EQ(PlayerProfile::iAiCounrt, 1);
  EXPECT_EQ(PlayerProfile::iRotationIndex, 0);
}

TEST_F(Menu, PlayReportsASoloMatchBeforeTheLoadAndTheBotsTakeTheOtherSkinsShuffled) {
  // The player's own skin 3 must be missing from the bots' list, which leaves 1, 2 and 4 for three
  // bots.
  PlayerProfile::CurrentSkinId(3);
  OpenTheColourScreen();
  ui.click(std::string(kColours) + "Bot3");
  ui.click(std::string(kColours) + "Play");
  EXPECT_TRUE(Shown(std::string(kColours) + "Loading"));
  // Compared with the 1013 that local play with three seats gives below, the last digit is the
  // seat count, the tens digit 1 is fast, and the thousand marks a local match.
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
  // The seat skins are static, so they are zeroed first; the 1 to 4 checked at the end must then
  // have been written by the screens opened here.
  PlayerProfile::RedPlayerNameiSkinID = PlayerProfile::GreenPlayerNameiSkinID = 0;
  PlayerProfile::BluePlayerNameiSkinID = PlayerProfile::YellowPlayerNameiSkinID = 0;
  const std::array<std::string, 4> colours = {"blue", "red", "green", "yellow"};
  // One screen to drive: the menu button that opens it, the path its controls hang under, the
  // button that leaves it, and its characters. The characters must be listed in the order of
  // colours, since entry i is checked against colours[i].
  struct Screen {
    std::string open, root, close;
    std::array<std::string, 4> characters;
  };
  const std::string pass = "DQ_MainMenu/PassAndPlay/";
  // Both screens run in one test because they share the picker: after serving the colour screen it
  // must dress the pass-and-play screen on the second round.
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
    // Put the blue character in a wrong skin on purpose: finding it blue again later proves that
    // the pick dressed the screen, where an untouched character would prove nothing.
    views[0]->setSkin("red");
    ui.click(screen.root + "Skins");
    ASSERT_TRUE(Shown("DQ_MainMenu/SkinScreen/Skin2"));
    ui.click("DQ_MainMenu/SkinScreen/Skin2");
    // On the second round the stored skin is already 2, so there the redressing checked below is
    // the telling part, and it must happen even when the pick changes nothing.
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

// The row order in which a selection is read. The pairs are its first two rows and its last two,
// and it settles which row counts as first when three play. It differs from the blue, red, green,
// yellow cycle of the colour screen.
const std::array<const char*, 4> kRows = {"RedPlayer", "YellowPlayer", "GreenPlayer", "BluePlayer"};

class PassAndPlay : public Menu {
 protected:
  void Open() {
    EnterTheMenu();
    ui.click(std::string(kMenu) + "PassAndPlay");
  }
  // Takes a path below the screen's root, such as RedPlayer/CheckBox. A control covered by another
  // makes the driver throw instead of missing quietly, which the pair test relies on.
  void Tap(const std::string& what) { ui.click(kPass + what); }
  // The rows selected, in row order.
  static Seats Chosen() {
    // Walks the rows in kRows order, so the result doesn't depend on the order of the taps. The
    // lookups are unchecked, so the screen must be open.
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

// With three players a tap keeps the count at three. On a free row it selects that row and drops
// the first selected one: red, yellow, green plus blue becomes yellow, green, blue. On a selected
// row it frees that row and selects the first free one, here red.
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
  // Cleared after the tap on P4, so that the count below covers the tap on the green row alone.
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
  // Setting the text doesn't submit it here, so the event is raised by hand, as the field would
  // when typing ends.
  input->onSubmit.raise(input->value());
  Tap("BluePlayer/Edit");
  input = engine::GameObject::find(std::string(kPass) + "BluePlayer/Name")->getComponent<engine::ui::InputField>();
  input->onSubmit.raise("");  // an empty name changes nothing
  Tap("Play");
  EXPECT_EQ(PlayerProfile::arrOfPlayers, (Seats{"RedPlayer", "YellowPlayer", "GreenPlayer"}));
  // Names and seats are parallel lists: entry i names the seat at entry i, so Ana has to stand
  // third, beside GreenPlayer.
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
    // The seat labels may not exist yet when the match object does; an empty answer lets the wait
    // below ask again instead of reaching through a null object.
    auto label = engine::GameObject::find(std::string("DQ_LudoInGame/Seats/") + seat + "/Name");
    return label ? label->getComponent<engine::ui::Label>()->text() : std::string();
  };
  ASSERT_TRUE(PlayUntil([&] { return !seatName("GreenPlayer").empty(); }, 1));
  EXPECT_EQ(seatName("GreenPlayer"), "Ana");
  EXPECT_EQ(seatName("RedPlayer"), "Player-3");
}


}  // namespace
}  // namespace jollivo::dicequest
