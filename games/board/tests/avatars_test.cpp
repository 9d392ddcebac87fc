// The board game's avatar catalogue and its two avatar screens, headless in virtual time: what
// both list, the stored avatar framed, a tap storing its number, and the name screen's checks
// with their native alerts and its first-time steps.
#include <type_traits>

#include "framework/Etcetera.h"
#include "games/board/shell/AvatarManager.h"
#include "games/board/shell/AvatarScreenScript.h"
#include "games/board/shell/DQ_Util.h"
#include "games/board/tests/whole_game.h"
#include "sdk/android/DesktopPlatform.h"
#include "sdk/android/ScriptedAndroid.h"

namespace jollivo::dicequest {
namespace {

// The sort numbers disagree with the order in the file, so a list that ignored them would show. By
// sort the order is A7 (1), A9 (2), A1 (3); A9 isn't visible, which leaves UserIcon_07 and then
// UserIcon_01.
constexpr const char* kAvatars = R"({"avataritems": [
    {"id": "A1", "nm": "One", "img": "UserIcon_01", "isv": true, "isai": false, "sort": 3},
    {"id": "A7", "nm": "Bot", "img": "UserIcon_07", "isv": true, "isai": true, "sort": 1},
    {"id": "A9", "nm": "Hidden", "img": "UserIcon_09", "isv": false, "isai": false, "sort": 2}]})";

// Adds a small avatar catalogue, a single nickname and a scripted Android device to the whole game
// fixture, and records what the screens answer through their callback.
class Avatars : public testing::WholeGame {
 protected:
  void SetUp() override {
    // The base set-up has to run first, as it prepares the folders written to here. The catalogue
    // and nicknames are dropped after the writing, so that nothing held from an earlier test is
    // used in place of these files.
    WholeGame::SetUp();
    folders.writeResource("R_Dicequest/Avatar", kAvatars);
    folders.writeResource("R_Dicequest/NickNames", R"({"Names": ["Tester"]})");
    AvatarManager::Instance()->Clear();
    DQ_Util::DropNickNames();
    vintor::Etcetera::UsePlatform(device);
  }
  void TearDown() override {
    // The platform is shared by the whole process, so the scripted device is replaced before the
    // next test can meet it.
    vintor::Etcetera::UsePlatform(std::make_shared<sdk::android::DesktopPlatform>());
    AvatarManager::Instance()->Clear();
    DQ_Util::DropNickNames();
    WholeGame::TearDown();
  }
  // A screen of type T on a new object, shown once its grid is set.
  template <class T>
  engine::Handle<T> Show() {
    auto object = engine::GameObject::create("Screen");
    // The object stays inactive while the grid, input and callback are assigned, so the screen is
    // first activated with all of them in place.
    object->setActive(false);
    auto screen = object->addComponent<T>();
    screen->m_Grid = engine::GameObject::create("Grid", *object);
    // The branch is discarded at compile time for the other screen, which is why T may lack the
    // input member.
    if constexpr (std::is_same_v<T, AvatarNickNameScript>) screen->m_PlayerInput = object->addComponent<engine::ui::InputField>();
    screen->_CallBAck = [this](bool picked) { answers.push_back(picked); };
    object->setActive(true);
    // The condition never holds, so this just runs a tenth of a second of frames for the screen to
    // build its list.
    PlayUntil([] { return false; }, 0.1);
    return screen;
  }
  template <class T>
  static std::vector<std::string> Listed(const T& screen) {
    std::vector<std::string> images;
    for (const auto& item : screen.listAvatars) images.push_back(item->ImageName);
    return images;
  }

  std::shared_ptr<sdk::android::ScriptedAndroid> device = std::make_shared<sdk::android::ScriptedAndroid>();
  std::vector<bool> answers;
};

TEST_F(Avatars, BothScreensListEveryVisibleAvatarBotsIncludedInSortOrderAndFrameTheStoredOne) {
  // A1 is the one visible player avatar and A7 the one visible bot; the screens below list both
  // together.
  EXPECT_EQ(AvatarManager::AllVisiblePlayerAvatars().size(), 1u);
  EXPECT_EQ(AvatarManager::AllVisibleAIAvatars().size(), 1u);
  // The stored number is the one in the picture's name: 7 stands for UserIcon_07, which sort order
  // puts at index 0.
  PlayerProfile::AvatarIndex(7);
  auto avatars = Show<AvatarScreenScript>();
  const std::vector<std::string> expected = {"UserIcon_07", "UserIcon_01"};
  EXPECT_EQ(Listed(*avatars), expected);
  EXPECT_TRUE(avatars->listAvatars[0]->SelecteBg->activeSelf()) << "the stored avatar 7";
  EXPECT_FALSE(avatars->listAvatars[1]->SelecteBg->activeSelf());
  // Index 1 is UserIcon_01, so the tap must store 1, not the position in the list, and move the
  // frame from the first item to the second.
  avatars->listAvatars[1]->OnTap();
  EXPECT_EQ(PlayerProfile::AvatarIndex(), 1);
  EXPECT_EQ(PlayerProfile::AvatarName(), "UserIcon_01");
  EXPECT_TRUE(avatars->listAvatars[1]->SelecteBg->activeSelf());
  EXPECT_FALSE(avatars->listAvatars[0]->SelecteBg->activeSelf());
  EXPECT_FALSE(avatars->gameObject().activeSelf()) << "the first tap closes it";
  EXPECT_EQ(answers, std::vector<bool>{true});

  auto names = Show<AvatarNickNameScript>();
  EXPECT_EQ(Listed(*names), expected);
  // The tap above left 1 stored. Opening the name screen replaces it with its first entry,
  // UserIcon_07, before anything is tapped.
  EXPECT_EQ(PlayerProfile::AvatarIndex(), 7) << "the first avatar is taken at once";
}

TEST_F(Avatars, TheNameScreenAlertsOnEmptyAndShortNamesAndTakesFourLettersWithItsFirstTimeSteps) {
  PlayerProfile::isProfileInit(false);
  auto names = Show<AvatarNickNameScript>();
  EXPECT_EQ(PlayerProfile::ftue_step_no, 1) << "shown while the tutorial is due";
  // Both names are refused in the same way: an alert is raised, the screen stays open and no
  // answer is given. Three letters is the longest name still refused.
  for (auto [typed, alert] : {std::pair{"", "Please enter a name!"}, {"Abc", "Name should be greater than 3 characters"}}) {
    names->m_PlayerInput->setValue(typed);
    names->CloseButtonOnTap();
    ASSERT_FALSE(device->dialogs.empty());
    // A search from position 0 that returns 0 means the text starts this way; whatever follows the
    // Ok button's label is left unchecked.
    EXPECT_EQ(device->dialogs.back().rfind(std::string("showAlert(Alert|") + alert + "|Ok", 0), 0u) << device->dialogs.back();
    EXPECT_TRUE(names->gameObject().activeSelf()) << typed;
  }
  EXPECT_TRUE(answers.empty());
  // Four letters is the shortest name accepted. Closing then answers true, marks the profile as
  // set up and moves the first-time step from 1 to 2.
  names->m_PlayerInput->setValue("Abcd");
  names->CloseButtonOnTap();
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_FALSE(names->gameObject().activeSelf());
  EXPECT_TRUE(PlayerProfile::isProfileInit());
  EXPECT_EQ(PlayerProfile::ftue_step_no, 2);
  EXPECT_EQ(PlayerProfile::ftue_step_name, "ludo_ftue_v1_02_profile_avatar_submitted");
}

// With the tutorial off, the step number and name must stay as the fixture's reset left them, 0
// and empty.
TEST_F(Avatars, WithTheTutorialDoneTheNameScreenLogsNoStepAndStartsOnANickname) {
  PlayerProfile::IsFTUE(false);
  auto names = Show<AvatarNickNameScript>();
  EXPECT_EQ(PlayerProfile::ftue_step_no, 0);
  EXPECT_TRUE(PlayerProfile::ftue_step_name.empty());
  const std::string nickname = names->m_PlayerInput->value();
  ASSERT_EQ(nickname.rfind("Tester", 0), 0u) << nickname;
  // Six letters of Tester and four digits make ten characters, Tester1000 for example, so the last
  // four are the number checked below.
  ASSERT_EQ(nickname.size(), 10u) << nickname;
  const int number = std::stoi(nickname.substr(nickname.size() - 4));
  EXPECT_TRUE(number >= 1000 && number <= 9998) << nickname;
}

// All that follows the underscore must be digits: 07 gives 7, while 1a, an empty rest or a missing
// underscore gives no number.
TEST(AvatarNumber, TheDigitsAfterTheFirstUnderscore) {
  for (auto [image, number] : {std::pair{"UserIcon_07", std::optional<int>(7)}, {"UserIcon_12", 12}, {"UserIcon", std::nullopt},
                               {"UserIcon_", std::nullopt}, {"UserIcon_1a", std::nullopt}})
    EXPECT_EQ(AvatarManager::AvatarNumber(image), number) << image;
}

}  // namespace
}  // namespace jollivo::dicequest
