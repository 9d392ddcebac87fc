// The match scene headless, in virtual time: loading, the seats' pace, a whole match against
// the computer to the podium, and a seat that leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SourceTree.h"
#include "engine/Time.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Atlases.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "engine/ui/testing/Driver.h"
#include "framework/tests/AppFolders.h"
#include "games/board/match/LudoBoardView.h"
#include "games/board/match/LudoInGameScript.h"
#include "games/board/online/PodiumScreen.h"
#include "games/board/shell/AvatarManager.h"
#include "games/board/shell/DQ_PackManager.h"
#include "games/board/shell/DQ_TauntManager.h"
#include "games/board/shell/DQ_MatchEndAPI.h"
#include "games/board/shell/DicequestScenes.h"
#include "games/board/shell/PlayerProfile.h"
#include "games/board/tests/ringed_support.h"
#include "games/board/tests/render_support.h"
#include "platform/social/AvatarRenderer.h"

namespace jollivo::dicequest {
namespace {

using testing::TokenPath;

constexpr double kFrame = 1.0 / 60;

class MatchScene : public ::testing::Test {
 protected:
  MatchScene() {
    PlayerProfile::ResetStatics();
    // The packs, effects and avatars the game ships, which the tokens and seats wear.
    const std::filesystem::path shipped(engine::shippedResources());
    std::filesystem::create_directories(folders.resources / "R_Dicequest");
    for (const char* part : {"Packs.json", "Avatar.json", "Taunts.json", "Pack_SkeletonData", "Effect_SkeletonData", "Sounds"})
      std::filesystem::copy(shipped / "R_Dicequest" / part, folders.resources / "R_Dicequest" / part,
                          std::filesystem::copy_options::recursive);
    DQ_PackManager::Instance()->Clear();
    AvatarManager::Instance()->Clear();
    DQ_TauntManager::Instance()->Clear();
    DQ_MatchEndAPI::SetInstance(&reports);
    engine::SceneManager::registerScene("DQ_LudoInGame", [] { BuildLudoInGameScene(false); });
  }
  ~MatchScene() override {
    DQ_PackManager::Instance()->Clear();
    AvatarManager::Instance()->Clear();
    DQ_TauntManager::Instance()->Clear();
    DQ_MatchEndAPI::SetInstance(nullptr);
    PlayerProfile::ResetStatics();
  }

  // As the colour screen leaves them: red, against `bots` bots.
  void AgainstTheComputer(int bots, int gameMode = 1) {
    PlayerProfile::IsAiMode = true;
    PlayerProfile::iAiCounrt = bots;
    PlayerProfile::iRotationIndex = 1;
    PlayerProfile::iGameMode = gameMode;
    PlayerProfile::PlayerNameInAiMode = "BluePlayer";
    PlayerProfile::arrOfPlayers = bots == 1 ? std::vector<std::string>{"GreenPlayer", "BluePlayer"}
                                            : std::vector<std::string>{"RedPlayer", "GreenPlayer", "YellowPlayer", "BluePlayer"};
  }
  engine::Handle<LudoInGameScript> Open(uint64_t seed) {
    engine::Random::seed(seed);
    engine::SceneManager::loadScene("DQ_LudoInGame");
    engine.runFrames(2, kFrame);
    return LudoInGameScript::Instance();
  }
  // Every token at rest stands where the table has it: on its yard slot, or on its cell by the
  // cell's layout of the tokens there.
  static void ExpectDrawnAsTheTable(const LudoMatch& match) {
    const int w = LudoBoard::CellWidth(LudoBoardView::kMaxLudoBoardArea);
    for (const LudoSeat& seat : match.Seats())
      for (size_t i = 0; i < seat.arrGotu.size(); ++i) {
        const int id = seat.arrGotu[i];
        if (match.Table().Token(id).isFinish) continue;
        auto token = engine::GameObject::find(TokenPath(match, id));
        ASSERT_TRUE(token);
        const engine::Vector3 at = token->transform().localPosition();
        const int cell = match.Table().CellOf(id);
        engine::Vector3 expected = LudoBoardView::YardSlotPosition(seat.name, int(i), w);
        float scale = 1;
        if (cell != 0) {
          const auto& on = match.Table().TokensOn(cell);
          const auto layout = LudoBoard::LayoutFor(int(on.size()));
          expected = LudoBoardView::CellPosition(cell, w);
          expected.x += layout.offsets[size_t(std::find(on.begin(), on.end(), id) - on.begin())];
          scale = layout.scale;
        }
        EXPECT_NEAR(at.x, expected.x, 0.01) << seat.name << " " << i << " on " << cell;
        EXPECT_NEAR(at.y, expected.y, 0.01) << seat.name << " " << i << " on " << cell;
        EXPECT_NEAR(token->transform().localScale().x, scale, 0.01);
      }
  }
  // Taps the human seat's dice and its first ringed token, as a player does, until the podium
  // shows; whenever the dice waits, the board is drawn as the table stands.
  bool PlayToThePodium(engine::Handle<LudoInGameScript> match, bool checkDrawing = false) {
    engine::ui::testing::Driver ui(engine);
    return engine.runUntil(
        [&] {
          if (match->isArrowShown) {
            if (checkDrawing) ExpectDrawnAsTheTable(match->Match());
            const LudoSeat& seat = match->Match().Seats()[size_t(match->Match().SelectedPlayer())];
            ui.click("DQ_LudoInGame/Seats/" + seat.name + "/Tab");
          } else if (!match->ringedTokens.empty()) {
            ui.click(testing::TopRingedToken(*match));
          }
          return PodiumScreen::Instance()->shown > 0;
        },
        60 * 60 * 60);
  }

  // The reports stop here: these scenes run without the backend.
  struct Reports : DQ_MatchEndAPI {
    void ReportStart(int32_t, const quenbrook::QBMatchContext&) override {}
    void ReportEnd(const std::map<std::string, std::any>&) override {}
  };
  vintor::testing::AppFolders folders;
  vintor::Replaceable<DQ_MatchEndAPI>::Made api;
  Reports reports;
  engine::Engine engine{engine::Engine::Mode::Test};
};

TEST_F(MatchScene, LoadingHidesAfterTwoSecondsOrFourAndAHalfInGameModeTwo) {
  for (auto [mode, seconds] : std::vector<std::pair<int, double>>{{1, 2.0}, {2, 4.5}}) {
    AgainstTheComputer(1, mode);
    auto match = Open(4);
    ASSERT_TRUE(match);
    engine.runFor(seconds - 0.1, kFrame);
    EXPECT_TRUE(match->m_LoadingScreenShown) << mode;
    EXPECT_EQ(match->turnsStarted, 0);
    engine.runFor(0.2, kFrame);
    EXPECT_FALSE(match->m_LoadingScreenShown) << mode;
    EXPECT_EQ(match->turnsStarted, 1);
  }
}

TEST_F(MatchScene, TheLoadingScreenGainsADotEveryHalfSecondAfterTheFirstFifthAndNamesTheModesRule) {
  AgainstTheComputer(1, PlayerProfile::FAST_CLASSIC);
  ASSERT_TRUE(Open(4));
  const auto text = [](const char* path) {
    return engine::GameObject::find(std::string("DQ_LudoInGame/Loading/") + path)->getComponent<engine::ui::Label>()->text();
  };
  EXPECT_EQ(text("Mode"), "Fast forward\nclassic mode");
  EXPECT_EQ(engine::GameObject::find("DQ_LudoInGame/Loading/ModeIcon")->getComponent<engine::ui::Sprite>()->spriteName(),
            "fast-foward-icon");
  std::vector<std::string> seen;
  engine.runFor(0.05, kFrame);
  seen.push_back(text("Label"));
  engine.runFor(0.2, kFrame);  // past the first fifth of a second
  for (int step = 0; step < 7; ++step) {
    seen.push_back(text("Label"));
    engine.runFor(0.5, kFrame);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"LOADING", "LOADING.", "LOADING..", "LOADING...", "LOADING....", "LOADING.....",
                                            "LOADING", "LOADING."}));
}

TEST_F(MatchScene, ABotRollsAfterPointEightAndDecidesOnlyOnceTheDiceHasSpun) {
  AgainstTheComputer(3);
  PlayerProfile::PlayerNameInAiMode = "nobody";  // every seat a bot
  auto match = Open(21);
  // Loading 2 s, the roll 0.8 s in, the spin 0.7 s; then a pass after 0.3 s or a choice
  // tapped after 0.5 s.
  engine.runFor(2 + 0.8 + 0.7 + 0.25, kFrame);
  EXPECT_TRUE(match->trace.empty());
  engine.runFor(0.3, kFrame);
  ASSERT_EQ(match->trace.size(), 1u);
  EXPECT_TRUE(match->Match().Seats()[size_t(std::get<0>(match->trace.front()))].isAI);
}

TEST_F(MatchScene, AHumanSeatWaitsForItsDiceAndPassesHalfASecondAfterANumberNothingCanUse) {
  PlayerProfile::arrOfPlayers = {"RedPlayer", "GreenPlayer", "YellowPlayer", "BluePlayer"};  // pass-and-play
  auto match = Open(57);
  engine.runFor(2.05, kFrame);
  ASSERT_TRUE(match->isArrowShown);
  engine.runFor(3, kFrame);
  EXPECT_TRUE(match->trace.empty()) << "nothing rolls by itself";
  match->RollDaiOnTap();
  engine.runFor(0.7 + 0.45, kFrame);
  EXPECT_TRUE(match->trace.empty());
  engine.runFor(0.1, kFrame);
  if (match->ringedTokens.empty()) {
    ASSERT_EQ(match->trace.size(), 1u) << "no token could move: the turn passed";
    EXPECT_EQ(std::get<2>(match->trace.front()), -1);
  } else {
    EXPECT_EQ(match->ringedTokens.size(), 4u) << "a six rings the whole yard, waiting for a tap";
    EXPECT_TRUE(match->trace.empty());
  }
}

TEST_F(MatchScene, AMatchAgainstThreeBotsEndsWithOneReportAndThePodiumThreeSecondsLater) {
  auto play = [&](uint64_t seed) {
    AgainstTheComputer(3);
    auto match = Open(seed);
    EXPECT_TRUE(PlayToThePodium(match, /*checkDrawing=*/true));
    EXPECT_TRUE(match->Match().isGameOver());
    std::set<int> places;
    for (const auto& record : PodiumScreen::Instance()->ranks) places.insert(record.iPos);
    EXPECT_EQ(places, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(PodiumScreen::Instance()->shown, 1);
    engine.runFor(5, kFrame);
    EXPECT_EQ(PodiumScreen::Instance()->shown, 1);
    EXPECT_EQ(DQ_MatchEndAPI::Instance().endReports, 1);
    int mine = -1;
    for (const auto& record : PodiumScreen::Instance()->ranks)
      if (record.isMe) mine = record.iPos;
    EXPECT_EQ(DQ_MatchEndAPI::Instance().lastRoundStat, "p:" + std::to_string(mine + 1));
    DQ_MatchEndAPI::Instance().endReports = 0;
    return match->trace;
  };
  const auto first = play(110);
  EXPECT_GT(first.size(), 100u);
  EXPECT_EQ(play(110), first) << "one seed, one match";
}

// What a whole match shows and sounds beside the table: each token a character of the worn
// pack in its colour's skin, idling, knocked down when sent home and leaping on the centre; the
// cells a token leaves glowing in its colour; the star effect on star cells; the pulsing
// highlight on the seat whose turn it is and the skeletal dice while it spins; every seat's
// picture; and a sound for each step, roll, token home, crown and star, and each line voiced.
TEST_F(MatchScene, TokensAreTheirPacksCharactersAndTheSeatInTurnPulsesWhileItsDiceRolls) {
  AgainstTheComputer(3);
  auto match = Open(110);
  engine.runFrames(1, kFrame);
  const LudoMatch& ludo = match->Match();
  // By the path of its parent, shown or not; none when the parent is hidden.
  auto object = [](const std::string& path) {
    const size_t slash = path.rfind('/');
    auto parent = engine::GameObject::find(path.substr(0, slash));
    engine::Transform* child = parent ? parent->transform().find(path.substr(slash + 1)) : nullptr;
    return child ? engine::Handle<engine::GameObject>(&child->gameObject()) : engine::Handle<engine::GameObject>();
  };
  auto figure = [&object](const std::string& path) {
    auto found = object(path);
    return found ? found->getComponent<engine::anim::SkeletonAnimation>() : engine::Handle<engine::anim::SkeletonAnimation>();
  };
  const std::vector<std::string> skins = DQ_PackManager::GetPackById(PackItem::kDefaultPackId)->Skins();
  const std::vector<std::string> colours = {"blue", "red", "green", "yellow"};
  for (const LudoSeat& seat : ludo.Seats()) {
    const std::string colour = LudoBoard::ColourName(seat.playing);
    const size_t index = size_t(std::find(colours.begin(), colours.end(), colour) - colours.begin());
    for (int id : seat.arrGotu) {
      auto character = figure(TokenPath(ludo, id) + "/Body/Character");
      ASSERT_TRUE(character) << seat.name;
      EXPECT_EQ(character->skinName(), skins[index]) << seat.name;
      EXPECT_EQ(character->currentAnimationName(), "idle_" + colour);
    }
    // Against the computer the player's own seat shows the player's avatar, the bots' one each
    // from the catalogue.
    const std::string avatar =
        engine::GameObject::find("DQ_LudoInGame/Seats/" + seat.name + "/Avatar")->getComponent<engine::ui::Sprite>()->spriteName();
    if (seat.name == "BluePlayer") { EXPECT_EQ(avatar, PlayerProfile::AvatarName()); }
    else EXPECT_TRUE(AvatarManager::AvatarNumber(avatar).has_value()) << avatar;
  }
  std::vector<engine::Handle<engine::ui::Sprite>> glows;
  for (int cell = 1; cell <= LudoBoard::kCellCount; ++cell)
    if (auto glow = object("DQ_LudoInGame/Board/LudoBoard/Cells/" + std::to_string(cell) + "/Glow"))
      glows.push_back(glow->getComponent<engine::ui::Sprite>());
  ASSERT_EQ(glows.size(), 4u * 3u * 6u) << "one on each cell of the cross's four arms";
  struct Token {
    std::string colour;
    engine::Handle<engine::anim::SkeletonAnimation> character;
    engine::Handle<engine::GameObject> star;
  };
  std::vector<Token> tokens;
  for (const LudoSeat& seat : ludo.Seats())
    for (int id : seat.arrGotu)
      tokens.push_back({LudoBoard::ColourName(seat.playing), figure(TokenPath(ludo, id) + "/Body/Character"),
                        object(TokenPath(ludo, id) + "/Star")});
  std::vector<engine::Handle<engine::ui::Label>> bubbles;
  for (const LudoSeat& seat : ludo.Seats())
    for (int i = 0; i < 4; ++i)
      bubbles.push_back(object("DQ_LudoInGame/Board/Tokens/" + seat.name + "/Bubble" + std::to_string(i))
                            ->transform().find("Label")->gameObject().getComponent<engine::ui::Label>());
  std::set<std::string> seen;
  engine::AudioSource::clearPlayLog();
  engine::ui::testing::Driver ui(engine);
  ASSERT_TRUE(engine.runUntil(
      [&] {
        if (match->isArrowShown) ui.click("DQ_LudoInGame/Seats/BluePlayer/Tab");
        else if (!match->ringedTokens.empty()) ui.click(testing::TopRingedToken(*match));
        const int current = match->m_LoadingScreenShown || match->isGameOver ? -1 : ludo.SelectedPlayer();
        for (size_t s = 0; s < ludo.Seats().size(); ++s) {
          const LudoSeat& seat = ludo.Seats()[s];
          const std::string root = "DQ_LudoInGame/Seats/" + seat.name;
          const bool lit = object(root + "/Highlight")->activeSelf();
          if (lit != (int(s) == current)) ADD_FAILURE() << seat.name << " lit " << lit << " in turn of " << current;
          const auto dice = figure(root + "/Tab/RollingDice");
          if (dice->gameObject().activeSelf()) {
            seen.insert("rolling " + dice->currentAnimationName());
            if (!match->isDiceSpinning) ADD_FAILURE() << "a rolling dice with none spinning";
            if (object(root + "/Tab/Dice")->transform().localScale().x != 0) ADD_FAILURE() << "the face shows";
          }
          const float pulse = object(root + "/Highlight")->transform().localScale().x;
          if (pulse > 1.05f) seen.insert("pulsed");
          if (pulse > 1.1f + 1e-4f) ADD_FAILURE() << "pulsed past 1.1: " << pulse;
        }
        for (const auto& bubble : bubbles)
          if (bubble->gameObject().activeInHierarchy() && bubble->finalAlpha() > 0.5f) seen.insert("says " + bubble->text());
        for (const Token& token : tokens) {
          const std::string animation = token.character->currentAnimationName();
          if (!animation.ends_with("_" + token.colour)) ADD_FAILURE() << token.colour << " plays " << animation;
          seen.insert(animation.substr(0, animation.find('_')));
          if (token.star->activeSelf()) seen.insert("star");
        }
        for (const auto& glow : glows)
          if (glow->gameObject().activeSelf() && glow->alpha() > 0.05f) seen.insert(glow->spriteName());
        return PodiumScreen::Instance()->shown > 0;
      },
      60 * 60 * 60));
  // The default pack's heroes speak as they leave the yard, capture and reach home.
  for (const char* shown : {"idle", "death", "home", "star", "pulsed", "rolling dice_animation", "blueGlow", "redGlow",
                            "greenGlow", "yellowGlow", "says Hero, away!", "says Justice served!", "says Mission done!"})
    EXPECT_TRUE(seen.contains(shown)) << shown;

  // The sounds follow the play: a move sound per step walked, the dice's per roll, the finished
  // sound per token walked home, the full-finish per crown, the safe tile's on stars, and the
  // lines voiced; each on an object of its own.
  std::map<std::string, int> clips;
  for (const auto& played : engine::AudioSource::playLog()) {
    EXPECT_EQ(played.object, "One shot audio");
    ++clips[played.clip];
  }
  int steps = 0, home = 0, crowns = 0;
  for (const auto& [seat, number, token, iPos] : match->trace) {
    if (token < 0) continue;
    steps += iPos == 2 ? 1 : number;  // out of the yard onto the start cell is one step
    home += iPos == LudoBoard::kPathLength + 1 ? 1 : 0;
  }
  for (const LudoSeat& seat : ludo.Seats()) crowns += engine::GameObject::find("DQ_LudoInGame/Seats/" + seat.name + "/Crown") ? 1 : 0;
  EXPECT_EQ(clips["Move_Token"], steps);
  EXPECT_EQ(clips["Roll_Dice"], int(match->trace.size()));
  EXPECT_EQ(clips["Token_Finished"], home);
  EXPECT_EQ(clips["Full_Finished"], crowns);
  EXPECT_GT(clips["Reach_To_Safe_Tile"], 0);
  for (const char* voice : {"hero_getout", "hero_cut", "hero_home"}) EXPECT_GT(clips[voice], 0) << voice;
}

// The switches silence the match: with sound off only the characters' voices play, with taunts
// off too nothing does; and no sound changes the match.
TEST_F(MatchScene, TheSoundAndTauntSwitchesSilenceTheMatchWithoutChangingIt) {
  struct Heard {
    std::vector<LudoInGameScript::TraceEntry> trace;
    std::set<std::string> clips;
  };
  auto play = [&](bool sound, bool taunts) {
    AgainstTheComputer(3);
    PlayerProfile::IsSound(sound);
    PlayerProfile::IsTaunt(taunts);
    engine::AudioSource::clearPlayLog();
    auto match = Open(110);
    engine::ui::testing::Driver ui(engine);
    EXPECT_TRUE(engine.runUntil(
        [&] {
          if (match->isArrowShown) ui.click("DQ_LudoInGame/Seats/BluePlayer/Tab");
          else if (!match->ringedTokens.empty()) ui.click(testing::TopRingedToken(*match));
          return match->trace.size() >= 60;
        },
        60 * 60 * 60));
    Heard heard{match->trace, {}};
    for (const auto& played : engine::AudioSource::playLog()) heard.clips.insert(played.clip);
    return heard;
  };
  const Heard all = play(true, true);
  EXPECT_TRUE(all.clips.contains("Move_Token"));
  EXPECT_TRUE(all.clips.contains("hero_getout"));
  const Heard voices = play(false, true);
  EXPECT_EQ(voices.trace, all.trace) << "sounds draw nothing from the match's generator";
  EXPECT_FALSE(voices.clips.empty());
  for (const std::string& clip : voices.clips) EXPECT_TRUE(clip.starts_with("hero_")) << clip << " with the sound off";
  const Heard none = play(false, false);
  EXPECT_EQ(none.trace, all.trace);
  EXPECT_TRUE(none.clips.empty());
}

// A tap on a character resting in its yard pokes it: it says and voices its idle line. A
// token that may move takes the tap itself; the opening walks of game mode 2 are silent.
TEST_F(MatchScene, APokedCharacterInItsYardSaysItsIdleLineButARingedTokenMoves) {
  AgainstTheComputer(1, /*gameMode=*/2);
  engine::AudioSource::clearPlayLog();
  auto match = Open(7);
  engine.runFor(4.6, kFrame);
  ASSERT_FALSE(match->m_LoadingScreenShown);
  EXPECT_TRUE(engine::AudioSource::playLog().empty()) << "the opening walks make no sound";
  engine.runUntil([&] { return match->turnsStarted > 0; }, 600);

  AgainstTheComputer(1);
  match = Open(7);
  engine::ui::testing::Driver ui(engine);
  const std::string token = "DQ_LudoInGame/Board/Tokens/BluePlayer/Gotu1";
  engine.runFor(1.9, kFrame);
  EXPECT_FALSE(engine::ui::testing::Driver::visible(token + "/IdleSound")) << "not through the loading screen";
  engine.runFor(0.2, kFrame);
  ASSERT_TRUE(engine::ui::testing::Driver::visible(token + "/IdleSound"));
  engine::AudioSource::clearPlayLog();
  ui.click(token + "/IdleSound");
  engine.runFor(1.1, kFrame);
  auto bubble = engine::GameObject::find(token.substr(0, token.size() - 5) + "Bubble1/Label");
  ASSERT_TRUE(bubble);
  EXPECT_EQ(bubble->getComponent<engine::ui::Label>()->text(), "Ready to save the day.");
  // Its voice, once, at full volume (the bots' dice and lines may sound meanwhile).
  std::vector<float> idle;
  for (const auto& played : engine::AudioSource::playLog())
    if (played.clip == "hero_idle") idle.push_back(played.volume);
  EXPECT_EQ(idle, std::vector<float>{1.0f});
  // Once a six rings the yard, the tap moves the token and nobody is poked.
  ASSERT_TRUE(engine.runUntil(
      [&] {
        if (match->isArrowShown) ui.click("DQ_LudoInGame/Seats/BluePlayer/Tab");
        return !match->ringedTokens.empty() && match->Match().Table().Token(match->ringedTokens.front()).iPos == 1;
      },
      60 * 60 * 10));
  const int id = match->ringedTokens.front();
  const std::string ringed = testing::TokenPath(match->Match(), id);
  EXPECT_FALSE(engine::ui::testing::Driver::visible(ringed + "/IdleSound"));
  engine::AudioSource::clearPlayLog();
  ui.click(ringed + "/Body");
  engine.runFor(0.5, kFrame);
  EXPECT_EQ(match->Match().Table().Token(id).iPos, 2) << "it left its yard";
  for (const auto& played : engine::AudioSource::playLog()) EXPECT_NE(played.clip, "hero_idle");
}

// Against the computer the player's own seat shows the player's rendered avatar, cropped to
// its figure and 85 high, in place of the avatar picture; with no render it keeps the picture.
TEST_F(MatchScene, TheOwnSeatShowsTheRenderedAvatarCroppedAndEightyFiveHighAndTheBotsTheirPictures) {
  testing::FigureRender renders;
  quenbrook::AvatarRenderer::SetInstance(&renders);
  // The shipped atlas gives the avatars their own size.
  for (const char* file : {"Atlases/Dicequest.json", "Atlases/Dicequest.png"}) {
    std::filesystem::create_directories((folders.resources / file).parent_path());
    std::filesystem::copy(engine::shippedResources() / file, folders.resources / file);
  }
  engine::ui::Atlases::forScene("DQ_LudoInGame", {"Atlases/Dicequest"});
  for (bool answer : {true, false}) {
    renders.answer = answer;
    AgainstTheComputer(3);
    Open(5);
    engine.runFrames(1, kFrame);
    const std::string own = "DQ_LudoInGame/Seats/BluePlayer/";
    auto picture = engine::GameObject::find(own + "Picture");
    EXPECT_EQ(bool(picture), answer);
    EXPECT_EQ(bool(engine::GameObject::find(own + "Avatar")), !answer) << "the picture takes the avatar's place";
    if (picture) {
      const auto texture = picture->getComponent<engine::ui::TextureWidget>()->texture();
      ASSERT_TRUE(texture);
      // The crop leaves out the figure's last column and row.
      EXPECT_EQ(texture->width(), 19);
      EXPECT_EQ(texture->height(), 39);
      EXPECT_EQ(picture->getComponent<engine::ui::TextureWidget>()->height(), 85);
    }
    for (const char* bot : {"RedPlayer", "GreenPlayer", "YellowPlayer"}) {
      EXPECT_FALSE(engine::GameObject::find(std::string("DQ_LudoInGame/Seats/") + bot + "/Picture")) << bot;
      auto avatar = engine::GameObject::find(std::string("DQ_LudoInGame/Seats/") + bot + "/Avatar");
      ASSERT_TRUE(avatar) << bot;
      // Its picture at its own size, scaled evenly to 85 high.
      auto sprite = avatar->getComponent<engine::ui::Sprite>();
      const engine::Vector3 scale = avatar->transform().localScale();
      EXPECT_NE(scale.y, 1) << bot << ": drawn at its own size, then scaled";
      EXPECT_FLOAT_EQ(sprite->height() * scale.y, 85) << bot;
      EXPECT_FLOAT_EQ(scale.x, scale.y) << bot;
    }
  }
  EXPECT_EQ(renders.asked, 2) << "once a match, for the player's own seat only";
  quenbrook::AvatarRenderer::SetInstance(nullptr);
  engine::ui::Atlases::reset();
}

TEST_F(MatchScene, AMoveWalksCellByCellAndATokenHomeLeavesACrownInItsYardSlotAndGoes) {
  AgainstTheComputer(1, /*gameMode=*/0);
  PlayerProfile::isCheatOn = true;
  auto match = Open(3);
  engine::ui::testing::Driver ui(engine);
  const int w = LudoBoard::CellWidth(LudoBoardView::kMaxLudoBoardArea);
  // The human seat's taps until one of its tokens walks more than one cell.
  std::vector<int> before(16, 1);
  int moved = -1, from = 0, to = 0;
  ASSERT_TRUE(engine.runUntil(
      [&] {
        if (match->isArrowShown) ui.click("DQ_LudoInGame/Seats/BluePlayer/Tab");
        else if (!match->ringedTokens.empty()) ui.click(testing::TopRingedToken(*match));
        for (int id : match->Match().Seats()[0].arrGotu) {
          const int now = match->Match().Table().Token(id).iPos;
          if (now - before[size_t(id)] >= 2 && before[size_t(id)] >= 2) moved = id, from = before[size_t(id)], to = now;
          before[size_t(id)] = now;
        }
        return moved >= 0;
      },
      60 * 120));
  const Gotu& gotu = match->Match().Table().Token(moved);
  auto token = engine::GameObject::find(TokenPath(match->Match(), moved));
  // Halfway through each step the token is halfway between the cell it left and the next (the
  // walk began within the tap's two frames before it was seen).
  const double start = engine::Time::time();
  auto runTo = [&](double t) {
    while (engine::Time::time() < start + t - 1e-9) engine.step(kFrame);
  };
  for (int step = 1; step <= to - from; ++step) {
    runTo((step - 0.5) * LudoBoardView::kStepSeconds);
    const engine::Vector3 a = LudoBoardView::CellPosition(gotu.pathTile[size_t(from + step - 2)], w);
    const engine::Vector3 b = LudoBoardView::CellPosition(gotu.pathTile[size_t(from + step - 1)], w);
    const engine::Vector3 at = token->transform().localPosition();
    EXPECT_NEAR(at.x, (a.x + b.x) / 2, w / 3.0) << "step " << step;
    EXPECT_NEAR(at.y, (a.y + b.y) / 2, w / 3.0) << "step " << step;
  }
  ASSERT_EQ(to, int(gotu.pathTile.size())) << "on the developer paths this seed's long move ends home";
  // Hidden objects are out of a search from the roots: the crown is found beside the token.
  std::string name = TokenPath(match->Match(), moved);
  name = "HomeCrown" + name.substr(name.rfind("/Gotu") + 5);
  const engine::Transform* group = token->transform().parent();
  auto crownShown = [&] {
    bool shown = false, found = false;
    engine::GameObject::visitLoaded(true, [&](const engine::GameObject& object) {
      if (object.name() == name && object.transform().parent() == group) shown = object.activeSelf(), found = true;
      return found;
    });
    EXPECT_TRUE(found) << name;
    return shown;
  };
  // The last half step is over; the centre reached, the crown comes at 0.7 s, the token goes at 1.0 s.
  const double home = (to - from) * LudoBoardView::kStepSeconds;

  runTo(home + 0.65);
  EXPECT_FALSE(crownShown());
  EXPECT_TRUE(token->activeSelf());
  runTo(home + 0.75);
  EXPECT_TRUE(crownShown());
  EXPECT_TRUE(token->activeSelf()) << "the token stands on the centre until 1.0 s";
  runTo(home + 1.05);
  EXPECT_FALSE(token->activeSelf());
}

TEST_F(MatchScene, TwoSeatsEndWhenOneFinishesAndThePodiumFollowsThreeSecondsLater) {
  AgainstTheComputer(1, /*gameMode=*/0);
  PlayerProfile::isCheatOn = true;
  auto match = Open(3);
  ASSERT_TRUE(engine.runUntil(
      [&] {
        if (match->isArrowShown) match->RollDaiOnTap();
        if (!match->ringedTokens.empty()) match->GotuOnTap(match->ringedTokens.front());
        return match->isGameOver;
      },
      60 * 600));
  const int64_t over = engine::Time::frameCount();
  ASSERT_TRUE(engine.runUntil([] { return PodiumScreen::Instance()->shown > 0; }, 60 * 10));
  EXPECT_NEAR(double(engine::Time::frameCount() - over) * kFrame, 3.0, 0.05);
  std::set<int> places;
  for (const auto& record : PodiumScreen::Instance()->ranks) places.insert(record.iPos);
  EXPECT_EQ(places, (std::set<int>{0, 1}));
}

TEST_F(MatchScene, ARemovedCurrentSeatHandsTheTurnOnAfterOnePointOneSeconds) {
  // Pass-and-play: every seat has a name of its own.
  PlayerProfile::arrOfPlayers = {"RedPlayer", "GreenPlayer", "YellowPlayer", "BluePlayer"};
  auto match = Open(33);
  engine.runFor(2.05, kFrame);
  ASSERT_EQ(match->turnsStarted, 1);
  const int current = match->Match().SelectedPlayer();
  match->RemodePlayer(match->Match().Seats()[size_t(current)].PlayerName);
  EXPECT_NE(match->Match().SelectedPlayer(), current);
  engine.runFor(1.05, kFrame);
  EXPECT_EQ(match->turnsStarted, 1);
  engine.runFor(0.1, kFrame);
  EXPECT_EQ(match->turnsStarted, 2);
}

}  // namespace
}  // namespace jollivo::dicequest
