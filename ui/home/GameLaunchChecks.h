#pragma once
// What a tap on a game tile checks before the game may start, on the home screen and on the
// sub-game screen: the invite lobby (the rest runs in its answer), the offline guard for
// games that need the internet, the first download-funnel step, "Coming Soon" (or the update
// alert) for a game with nothing to download and no link, then the description popup or the
// loading scene for a downloadable game, else the game's web link. A link opens only when it
// is http(s); anything else is refused with a logged error.
//
//   launch::CheckHomeTile(index, [popup](auto game) { if (popup) popup->InitializeGameDescPopUp(game); });
//
// Main thread only; the tapped tile or game is captured at the tap.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quenbrook {
class GameItem;
}

namespace quenbrook::home::launch {

inline constexpr const char* kGameTapped = "qnbk_gd_01_game_tapped";
inline constexpr const char* kHomeUi = "home";
inline constexpr const char* kComingSoon = "Coming Soon";
inline constexpr const char* kUpdateApp = "Update your app to play this game!";

using GameAction = std::function<void(std::shared_ptr<GameItem>)>;

enum class LaunchScreen { Home, SubGame };

// True for an http or https address; otherwise the refusal is logged.
bool IsWebLink(const std::string& url);

// The checks both screens share: the lobby check, then, when the player can play, the game
// the tap captured (nothing when it gives none) through the rest. Home: reachability from
// the engine, the update alert where the game asks for it, the browser. Sub-game: from the
// network status manager, always "Coming Soon", the web view.
void CheckAndLaunch(LaunchScreen screen, std::function<std::shared_ptr<GameItem>()> gameAtTap, GameAction onDownloadable);

// The home screen's tap on HomeTileManager::HomeTiles()[index]: a downloadable game goes to
// openDescription, a link to the device's browser.
void CheckHomeTile(int index, GameAction openDescription);

// The sub-game screen's tap on games[index], ignored while isLaunching answers true: a
// downloadable game goes to startLoading (which sets the screen's launching flag and opens
// the loading scene), a link to the in-app web view. The alert is always "Coming Soon".
void CheckSubGame(std::vector<std::shared_ptr<GameItem>> games, int index, std::function<bool()> isLaunching,
                  GameAction startLoading);

}  // namespace quenbrook::home::launch
