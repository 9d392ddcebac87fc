/*
 * Decides what a tapped game tile leads to: an alert, the caller's action for a downloadable game,
 * or a web link. CheckHomeTile and CheckSubGame turn an index into a function that yields the game
 * and pass it to CheckAndLaunch, which asks the lobby manager and goes on to Continue only from
 * its answer. Continue runs its tests in a fixed order, and the first that applies ends the tap.
 * Nothing is kept between taps; what the answer needs travels inside the lambdas.
 */
#include "ui/home/GameLaunchChecks.h"

#include <utility>

#include "base/texts/MessageTexts.h"
#include "base/util/QBConstants.h"
#include "platform/chat/QBGameLobbyManager.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "framework/Etcetera.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "platform/status/QBNetworkStatusManager.h"
#include "shell/catalogue/GameItem.h"
#include "shell/catalogue/HomeTileManager.h"
#include "ui/home/GameLaunch.h"
#include "ui/popups/PopupManager.h"
#include "framework/QBDebug.h"

namespace quenbrook::home::launch {

namespace {

bool IsWebGame(const GameItem& game) { return !game.IsGamePackage() && !game.IsDownloadable() && game.HasUrl(); }

// Steps after the lobby answer, from the offline guard on.
void Continue(const std::shared_ptr<GameItem>& game, LaunchScreen variant, const GameAction& onDownloadable) {
  const engine::Reachability reachability = variant == LaunchScreen::Home
                                                ? engine::Application::internetReachability()
                                                : QBNetworkStatusManager::Instance().ReachabilityStatus;
  // A web game counts as needing the internet even when it is not marked online-only. A
  // downloadable game without that mark passes here offline.
  if ((game->IsOnlineOnly() || IsWebGame(*game)) && reachability == engine::Reachability::NotReachable) {
    if (engine::Handle<ui::PopupManager> popups = ui::PopupManager::Instance())
      popups->ShowPopup("", AlertTitle::Error(), ErrorMessages::NO_INTERNET(), kOkButton, "", nullptr);
    return;
  }
  // Logged after the offline guard: a tap refused there is not counted, while one that ends in
  // "Coming Soon" is.
  LogFunnel(kHomeUi, kGameTapped, *game);
  const std::string url = game->url();
  if (!game->IsDownloadable() && url.empty()) {
    if (variant == LaunchScreen::SubGame) {
      ui::PopupManager::ShowHeaderLessAlert(kComingSoon, kOkButton, "", nullptr);
      return;
    }
    // The update text needs both a client that does not support the game and a game that asks for
    // the alert; otherwise the text is "Coming Soon".
    const bool comingSoon = game->DoesClientSupportGame() || !game->ShowUpdateAppAlert();
    ui::PopupManager::ShowHeaderLessAlert(comingSoon ? kComingSoon : kUpdateApp, kOkButton, "",
                                          [cohort = game->Cohort()](bool) {
                                            if (!cohort.empty())
                                              GameAnalyticsEventTracker::Instance().CheckAndLogCohort(
                                                  QBConstants::PlatformAppName, cohort);
                                          });
    return;
  }
  // The download wins over the link: a downloadable game that also has a url goes to
  // onDownloadable and the url is not opened.
  if (game->IsDownloadable()) {
    if (onDownloadable) onDownloadable(game);
    return;
  }
  if (!IsWebLink(url)) return;
  if (variant == LaunchScreen::Home)
    engine::Application::openURL(url);
  else
    vintor::Etcetera::ShowWebView(url);
}

}  // namespace

bool IsWebLink(const std::string& url) {
  if (url.starts_with("https://") || url.starts_with("http://")) return true;
  vintor::QBDebug::LogError("refused to open a link that is not http(s): " + url);
  return false;
}

void CheckAndLaunch(LaunchScreen screen, std::function<std::shared_ptr<GameItem>()> gameAtTap,
                    GameAction onDownloadable) {
  QBGameLobbyManager::Instance().CheckIfPlayerCanPlay(
      [screen, gameAtTap = std::move(gameAtTap), onDownloadable = std::move(onDownloadable)](bool canPlay, bool) {
        // The game is looked up only now, in the lobby's answer, through what the lambda captured
        // at the tap; a null game ends the launch silently.
        if (!canPlay || !gameAtTap) return;
        if (std::shared_ptr<GameItem> game = gameAtTap()) Continue(game, screen, onDownloadable);
      });
}

void CheckHomeTile(int index, GameAction openDescription) {
  const HomeTileManager::Tiles tiles = HomeTileManager::HomeTiles();
  if (index < 0 || index >= int(tiles.size()) || !tiles[index] || !tiles[index]->IsGame()) return;
  std::shared_ptr<HomeTileDetails> tile = tiles[index];
  CheckAndLaunch(LaunchScreen::Home, [tile] { return tile->GameDetails(); }, std::move(openDescription));
}

void CheckSubGame(std::vector<std::shared_ptr<GameItem>> games, int index, std::function<bool()> isLaunching,
                  GameAction startLoading) {
  if (isLaunching && isLaunching()) return;
  CheckAndLaunch(
      LaunchScreen::SubGame,
      [games = std::move(games), index]() -> std::shared_ptr<GameItem> {
        // An index out of range is not refused at the tap: it yields null here, after the lobby
        // check, and CheckAndLaunch stops.
        return index >= 0 && index < int(games.size()) ? games[index] : nullptr;
      },
      std::move(startLoading));
}

}  // namespace quenbrook::home::launch
