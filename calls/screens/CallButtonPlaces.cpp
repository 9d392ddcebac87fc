#include "calls/screens/CallButtonPlaces.h"

#include <algorithm>
#include <array>
#include <utility>

namespace quenbrook {
namespace {

using core::ChatHeadPosition;

// The heights, each a few pixels clear of what it keeps off, on the scene's own orientation:
// - below the main scene's title bar (its profile and new-chat buttons) and the quiz round's
//   pause button;
constexpr float kBelowTitleBar = 0.85f;
// - below the mini-games' pause button, at their match shell's top right;
constexpr float kBelowMiniGamePause = 0.83f;
// - below Pennyvault's opponent's picture in the top left, across from their objective panel;
constexpr float kBelowPennyvaultPicture = 0.86f;
// - below Genieflip's row of the opponent's items across the top;
constexpr float kBelowGenieflipRow = 0.72f;
// - below the board menu's daily reward, gift and profile column down its right edge, and on
//   its colour screen between the game modes and the play button;
constexpr float kBelowBoardMenuColumn = 0.325f;
// - below the lane battle menu's settings button, beside its arena carousel's card and above
//   its right arrow;
constexpr float kBelowLaneMenuSettings = 0.83f;
// - above the board match's pause and seats, above the lane battle's field, which fills the
//   screen but for its two players' bars (there over the right end of the opponent's bar, which
//   a player alone on the phone reads turned back, their name, picture and health at its
//   left), and in the top strip that Slicehaul, Scurrier and
//   Halteron keep for the match shell (the timer in the middle, the pause button at the right,
//   the game below): as high as the screen lets the head go.
constexpr float kScreenTop = 1;
// - with two players on one phone, just above the lane battle's clock at the right edge of the
//   field's middle: each end of the screen is a player's full bar (the top one turned to face
//   its player, their picture, name and crowns at the top right), so the head stands between
//   them, over the middle of the right lane as the clock below it does.
constexpr float kAboveTheLaneClock = 0.575f;

constexpr std::array<std::pair<std::string_view, CallButtonPlace>, 13> kPlaces = {{
    {"QBMain", {ChatHeadPosition::eTopRight, kBelowTitleBar}},
    {"BKR_Main", {ChatHeadPosition::eTopRight, kBelowTitleBar}},
    {"DQ_MainMenu", {ChatHeadPosition::eTopRight, kBelowBoardMenuColumn}},
    {"DQ_LudoInGame", {ChatHeadPosition::eTopLeft, kScreenTop}},
    {"HC_MainMenu", {ChatHeadPosition::eTopRight, kBelowLaneMenuSettings}},
    {"HC_InGame", {ChatHeadPosition::eTopRight, kScreenTop}},
    {"Slicehaul_Game", {ChatHeadPosition::eTopLeft, kScreenTop}},
    {"Twinpeek_Game", {ChatHeadPosition::eTopRight, kBelowMiniGamePause}},
    {"ScurrierRun_Game", {ChatHeadPosition::eTopLeft, kScreenTop}},
    {"JV_Pennyvault", {ChatHeadPosition::eTopLeft, kBelowPennyvaultPicture}},
    {"Genieflip_Game", {ChatHeadPosition::eTopRight, kBelowGenieflipRow}},
    {"Fusecheck_Game", {ChatHeadPosition::eTopRight, kBelowMiniGamePause}},
    {"Halteron_Game", {ChatHeadPosition::eTopLeft, kScreenTop}},
}};

// Where two players on one phone need the head elsewhere than a player alone.
constexpr std::array<std::pair<std::string_view, CallButtonPlace>, 1> kSharedPhonePlaces = {{
    {"HC_InGame", {ChatHeadPosition::eTopRight, kAboveTheLaneClock}},
}};

// The main scene's chat tab lists its conversations from just under its title bar across the
// whole width, each row's time and unread count at its right end; the bar's left end is empty
// there (no back button on the tab's own list). Its friend picker opens with the new group
// button and the friends' search button at the right end under the bar, whose right end is
// empty there.
struct ScreenPlace {
  std::string_view scene;
  ScreenType screen;
  CallButtonPlace place;
};
constexpr std::array<ScreenPlace, 2> kScreenPlaces = {{
    {"QBMain", ScreenType::ConversationList, {ChatHeadPosition::eTopLeft, kScreenTop}},
    {"QBMain", ScreenType::FriendSelect, {ChatHeadPosition::eTopRight, kScreenTop}},
}};

// The quiz's round: its question board spans the screen's width from just under the pause
// button at the top right, which leaves the head no room there; the top left is free but for
// the ends of a challenge's score line.
struct GameScreenPlace {
  std::string_view scene, screen;
  CallButtonPlace place;
};
constexpr std::array<GameScreenPlace, 1> kGameScreenPlaces = {{
    {"BKR_Main", "InGame", {ChatHeadPosition::eTopLeft, kScreenTop}},
}};

template <size_t N>
const CallButtonPlace* PlaceIn(const std::array<std::pair<std::string_view, CallButtonPlace>, N>& places,
                               std::string_view scene) {
  const auto* found = std::ranges::find(places, scene, &std::pair<std::string_view, CallButtonPlace>::first);
  return found == places.end() ? nullptr : &found->second;
}

}  // namespace

CallButtonPlace CallButtonPlaceOf(std::string_view scene, bool sharedPhone, ScreenType screen, std::string_view gameScreen) {
  for (const GameScreenPlace& entry : kGameScreenPlaces)
    if (entry.scene == scene && entry.screen == gameScreen) return entry.place;
  for (const ScreenPlace& entry : kScreenPlaces)
    if (entry.scene == scene && entry.screen == screen) return entry.place;
  if (const CallButtonPlace* place = sharedPhone ? PlaceIn(kSharedPhonePlaces, scene) : nullptr) return *place;
  const CallButtonPlace* place = PlaceIn(kPlaces, scene);
  return place ? *place : CallButtonPlace{};
}

}  // namespace quenbrook
