// Avatars as pictures: the figure dressed from a part mapping, rendered at the end of the
// frame, and the renderer's cached, downloaded and new pictures of the player, the bot and
// the same-device opponent.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "base/profile/PlayerProfile.h"
#include "engine/GameObject.h"
#include "engine/SourceTree.h"
#include "engine/Texture.h"
#include "engine/ui/Atlases.h"
#include "framework/JsonText.h"
#include "framework/tests/AppFolders.h"
#include "shell/game/QBGameManager.h"
#include "shell/tests/ShellTest.h"
#include "social/AvatarDisplay.h"
#include "social/SocialAvatarRenderer.h"

namespace quenbrook::testing {
namespace {

using engine::Color32;
using Picture = std::shared_ptr<engine::Texture>;

constexpr Color32 kClear{0, 0, 0, 0};

// Gives each test its own resource folder with two characters and the app's atlas, plus a display
// to draw them. A test that needs another character has to copy its file in as well.
class Avatars : public ShellTest {
 protected:
  Avatars() {
    for (const char* character : {"IGC-001", "IGC-002"})
      folders.writeResource(std::string("Quenbrook/Avatar/") + character,
                            vintor::testing::AppFolders::read(engine::shippedResources() /
                                                              "Quenbrook/Avatar" / (std::string(character) + ".json")));
    // The parts are drawn with the app's pictures, as the app shares them.
    std::filesystem::create_directories(folders.resources / "Atlases");
    for (const char* file : {"App.json", "App.png"})
      std::filesystem::copy_file(engine::shippedResources() / "Atlases" / file,
                                 folders.resources / "Atlases" / file);
    // The atlases are static state, so they are cleared before this test's folder is named as
    // their source and again in the destructor; otherwise one test's atlas could reach the next.
    engine::ui::Atlases::reset();
    engine::ui::Atlases::setShared({"Atlases/App"});
    PlayerProfile::ResetForTests();
    display = engine::GameObject::create("Capture")->addComponent<AvatarDisplay>();
  }

  ~Avatars() override { engine::ui::Atlases::reset(); }

  // Dresses the display and runs frames until its picture arrives. The checks on the way pin the
  // contract: dressing finishes within the call, CanRender is false while a render is pending, and
  // it is true again after the answer.
  Picture RenderOf(const std::string& mappingJson) {
    bool loaded = false;
    display->SetCharacter("p-1", false, vintor::ParseJson(mappingJson).object(), [&] { loaded = true; });
    EXPECT_TRUE(loaded);
    Picture picture;
    bool answered = false;
    display->Render([&](Picture p) { picture = std::move(p), answered = true; });
    EXPECT_FALSE(display->CanRender());
    EXPECT_TRUE(RunUntil([&] { return answered; }));
    EXPECT_TRUE(display->CanRender());
    return picture;
  }

  // Writes a picture of that width as the player's profile picture.
  static void Cache(const std::string& playerId, int width) {
    // ASSERT_TRUE returns from the function it stands in, which is why this helper returns void.
    // Tests give each player a different width, so the width of an answer tells whose file was
    // read.
    ASSERT_TRUE(AvatarDisplay::SaveProfilePicture(playerId, engine::Texture(width, 1)));
  }

  engine::Handle<AvatarDisplay> display;
};

TEST_F(Avatars, TheSamePartsRenderTheSamePNGWithATransparentMarginAndTheirColours) {
  // One colour is written with a leading # and the other without; the pixel checks below expect
  // both forms to be understood.
  const std::string mapping = R"({"charId":"IGC-002","hair":"#ff0000","top":"00ff00","isdefault":true})";
  Picture first = RenderOf(mapping);
  ASSERT_TRUE(first);
  ASSERT_EQ(first->width(), AvatarDisplay::kRenderSize);
  ASSERT_EQ(first->height(), AvatarDisplay::kRenderSize);
  EXPECT_EQ(display->CharacterId(), "IGC-002");
  // Rows count upwards from the bottom, so 255 is the top row, the hair is at 224 and the top
  // lower down at 131.
  for (int x : {0, 60, 128, 200, 255}) EXPECT_EQ(first->pixel(x, 255), kClear) << x;  // above the head
  EXPECT_EQ(first->pixel(0, 100), kClear);                                          // beside the body
  EXPECT_EQ(first->pixel(128, 224), (Color32{255, 0, 0, 255}));                     // the hair, painted
  EXPECT_EQ(first->pixel(128, 131), (Color32{0, 255, 0, 255}));                     // the top
  // Comparing encoded bytes covers the entire picture, where the pixel checks above sample only a
  // few points.
  EXPECT_EQ(RenderOf(mapping)->encodeToPNG(), first->encodeToPNG());

  // An unknown character stands as the default one; a render is a new picture each time.
  Picture stranger = RenderOf(R"({"charId":"../IGC-002"})");
  // The unknown id is shaped like a path to a character that does exist, yet the result has to
  // equal IGC-001 and not lead to the other file.
  EXPECT_EQ(stranger->encodeToPNG(), RenderOf(R"({"charId":"IGC-001"})")->encodeToPNG());
  EXPECT_NE(stranger->encodeToPNG(), first->encodeToPNG());
}

TEST_F(Avatars, ARenderOfADisplayThatGoesInactiveOnTheWayAnswersNone) {
  display->SetCharacter("p-1", false, nullptr, nullptr);
  int answers = 0;
  // The picture starts as a real texture so that the null expected later can only have come from
  // the callback.
  Picture picture = std::make_shared<engine::Texture>(1, 1);
  display->Render([&](Picture p) { picture = std::move(p), ++answers; });
  // No frame is run between this and the next check, so the pending render must be answered inside
  // setActive itself, and exactly once.
  display->gameObject().setActive(false);
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(picture, nullptr);
  display->Render([&](Picture p) { picture = std::move(p), ++answers; });  // inactive: none at once
  EXPECT_EQ(answers, 2);
  display->gameObject().setActive(true);
  // Neither the abandoned render nor the refused one may leave the display marked as busy.
  EXPECT_TRUE(display->CanRender());
}

TEST_F(Avatars, ShowCharacterDressesThatSidesAvatarThenLoopsARandomWinOrLoseAnimationOfTheShippedFigures) {
  PlayerProfile::SetId("me");
  PlayerProfile::SetBotId("bot-1");
  auto manager = engine::GameObject::create("Games")->addComponent<QBGameManager>();
  // The AI opponent makes the bot the other side, which the last check of this test confirms by
  // its id.
  manager->SetOpponentType(PlayerType::AI);
  struct Case {
    bool isMyPlayer, didWin;
    std::vector<std::string> drawnFrom;
  };
  // The two cases change side and outcome together: the player's own avatar wins and the other one
  // loses.
  for (const Case& c : {Case{true, true, AvatarDisplay::kWinAnimations}, Case{false, false, AvatarDisplay::kLoseAnimations}}) {
    std::set<std::string> played;
    // The animation is random, so it is drawn repeatedly. With two equally likely names, 20 draws
    // miss one of them with a chance of 2 in 2^20, about one in 524,000.
    for (int draw = 0; draw < 20; ++draw) {
      bool loaded = false;
      display->ShowCharacter(c.isMyPlayer, c.didWin, [&] { loaded = true; });
      ASSERT_TRUE(loaded);
      auto figure = display->getComponent<engine::anim::SkeletonAnimation>();
      ASSERT_TRUE(figure);
      EXPECT_TRUE(figure->current().loop());
      played.insert(figure->currentAnimationName());
    }
    // Comparing sets ignores order and repeats, and fails both for a name that never came up and
    // for one from outside the list.
    EXPECT_EQ(played, std::set<std::string>(c.drawnFrom.begin(), c.drawnFrom.end())) << "both kinds are drawn";
  }
  EXPECT_EQ(AvatarDisplay::ShownPlayerId(false), "bot-1");
}

TEST_F(Avatars, ShowCharacterFromAPartMapWakesTheDisplayDressesItAndPutsItBackWhereItStood) {
  // A position away from the origin shows that the display returns to where it stood and is not
  // merely reset to zero.
  display->gameObject().transform().setLocalPosition({120, 40, 0});
  display->gameObject().setActive(false);
  bool loaded = false;
  display->ShowCharacter("p-2", false, true, vintor::ParseJson(R"({"charId":"IGC-002","hair":"#00ff00"})").object(),
                         [&] { loaded = true; });
  EXPECT_TRUE(loaded);
  EXPECT_TRUE(display->gameObject().activeSelf());
  EXPECT_EQ(display->CharacterId(), "IGC-002");
  EXPECT_EQ(display->gameObject().transform().localPosition(), (engine::Vector3{120, 40, 0}));
  auto figure = display->getComponent<engine::anim::SkeletonAnimation>();
  ASSERT_TRUE(figure);
  const auto& wins = AvatarDisplay::kWinAnimations;
  // A single showing can't tell which name will be drawn, so only membership in the winning list
  // is checked.
  EXPECT_NE(std::find(wins.begin(), wins.end(), figure->currentAnimationName()), wins.end());

  // Moved since, and shown again without a callback: back at the x of its first showing.
  display->gameObject().transform().setLocalPosition({500, 40, 0});
  // Only x was changed, from 120 to 500, so this call shows that the first x is remembered and not
  // read again. The null callback must be tolerated too.
  display->ShowCharacter("p-2", false, false, vintor::ParseJson(R"({"charId":"IGC-001"})").object(), nullptr);
  EXPECT_EQ(display->gameObject().transform().localPosition(), (engine::Vector3{120, 40, 0}));
  EXPECT_EQ(display->CharacterId(), "IGC-001");
  const auto& losses = AvatarDisplay::kLoseAnimations;
  EXPECT_NE(std::find(losses.begin(), losses.end(), figure->currentAnimationName()), losses.end());
}

// Adds the real renderer to the fixture. Its destructor body runs before the member is destroyed,
// so the static instance pointer is cleared while the renderer still exists.
class Renderer : public Avatars {
 protected:
  Renderer() { AvatarRenderer::SetInstance(&renderer); }
  ~Renderer() override { AvatarRenderer::SetInstance(nullptr); }

  // The answer of a fetch, after the frames it takes.
  Picture Fetch(bool isMyPlayer) {
    Picture picture;
    bool answered = false;
    // The callback writes to locals of this helper by reference, so the helper has to wait for the
    // answer before it returns.
    AvatarDisplay::FetchAvatarRender(isMyPlayer, [&](Picture p) { picture = std::move(p), answered = true; });
    EXPECT_TRUE(RunUntil([&] { return answered; }));
    return picture;
  }

  SocialAvatarRenderer renderer;
};

TEST_F(Renderer, ACachedPictureIsAnsweredAtOnceAndTheOtherSideIsTheBotOnlyInABotMatch) {
  PlayerProfile::SetId("me");
  PlayerProfile::SetBotId("bot-1");
  PlayerProfile::SetOpponentId("opp-1");
  Cache("me", 3);
  Cache("bot-1", 2);
  Cache("opp-1", 5);
  Picture mine;
  // Called directly and not through Fetch, which would run frames and so hide whether the answer
  // came at once.
  AvatarDisplay::FetchAvatarRender(true, [&](Picture p) { mine = std::move(p); });
  ASSERT_TRUE(mine);  // no frame ran: no render
  EXPECT_EQ(mine->width(), 3);
  // With no game manager yet, the other side is the opponent, whose picture is 5 wide. Once the
  // match is against the AI, the same call has to give the bot's, which is 2 wide.
  EXPECT_EQ(Fetch(false)->width(), 5);

  auto manager = engine::GameObject::create("Games")->addComponent<QBGameManager>();
  manager->SetOpponentType(PlayerType::AI);
  EXPECT_EQ(Fetch(false)->width(), 2);
}

TEST_F(Renderer, WithoutACachedPictureOrAnAddressEachAskGetsANewRenderSavedAsTheProfilePicture) {
  Picture none = std::make_shared<engine::Texture>(1, 1);
  AvatarDisplay::DownloadMyAvatar([&](Picture p) { none = std::move(p); });
  EXPECT_EQ(none, nullptr) << "before sign-in";

  PlayerProfile::SetId("me");
  PlayerProfile::SetOpponentId("opp-1");
  Picture mine, theirs;
  AvatarDisplay::DownloadMyAvatar([&](Picture p) { mine = std::move(p); });
  // No frame has run since the first ask, so the two renders overlap, and neither may be lost or
  // replace the other's answer.
  AvatarDisplay::FetchAvatarRender(false, [&](Picture p) { theirs = std::move(p); });  // while the first renders
  ASSERT_TRUE(RunUntil([&] { return mine && theirs; }));
  EXPECT_EQ(mine->width(), AvatarDisplay::kRenderSize);
  EXPECT_EQ(theirs->width(), AvatarDisplay::kRenderSize);
  for (const char* player : {"me", "opp-1"})
    EXPECT_TRUE(std::filesystem::exists(AvatarDisplay::GetProfilePicFilePath(player))) << player;
  // Asking again once a file exists must still give the same picture, byte for byte when encoded.
  EXPECT_EQ(Fetch(true)->encodeToPNG(), mine->encodeToPNG());
}

}  // namespace
}  // namespace quenbrook::testing
