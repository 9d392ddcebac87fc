/*
 * Fetches a game's ranked page from the backend, writes it into the leaderboards document and
 * opens the popup on it. Show reads the shipped document, and its callback goes on through rowsOf,
 * Filled and save before the leaderboard manager reloads, so every early end has to take the
 * loader down itself. FetchTop is the lighter path: it hands the rows straight to its caller and
 * touches no file. The state kept here between calls is the one pending launch, set by Launched
 * and emptied by ShowAfterReturn.
 */
#include "ui/home/GameStandings.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <utility>

#include "base/profile/PlayerProfile.h"
#include "base/texts/MessageTexts.h"
#include "engine/Application.h"
#include "engine/Threads.h"
#include "framework/FileText.h"
#include "framework/JsonText.h"
#include "framework/QBDebug.h"
#include "framework/UtilJson.h"
#include "framework/api/LeaderboardManager.h"
#include "platform/facade/QBSDKManager.h"
#include "shell/catalogue/GameItem.h"
#include "ui/popups/PopupManager.h"

namespace quenbrook::home {

namespace {

using vintor::QBDebug;

constexpr const char* kRootKey = "leaderboards";

// Holds its own copies of the two strings, so nothing here depends on the GameItem living until
// home returns.
struct Launch {
  std::string code, title;
};
// The game home's description popup started, until home is back to show its standings.
std::optional<Launch>& pendingLaunch() {
  static std::optional<Launch> launch;
  return launch;
}

// A missing key and a value that is not a string both read as empty text.
std::string textAt(const vintor::JsonObject& object, const char* key) {
  const vintor::JsonValue* value = object.find(key);
  return value && value->isString() ? std::string(value->asString()) : std::string();
}

// A missing or non-integer value gives the fallback; a larger integer is narrowed to 32 bits.
int32_t numberAt(const vintor::JsonObject& object, const char* key, int32_t otherwise) {
  const vintor::JsonValue* value = object.find(key);
  return value && value->isInteger() ? int32_t(value->asInteger()) : otherwise;
}

// None before the SDK is up (or after it went).
IQBGameService* gameService() {
  return core::QBSDKManager::HasInstance() ? core::QBSDKManager::GameService() : nullptr;
}

void closeLoader() {
  if (engine::Handle<ui::PopupLayer> popups = ui::PopupLayer::Instance()) popups->HideLoading();
}

// Over the data folder's copy, whole or not at all; false (logged) when it could not be put there.
bool save(const vintor::JsonObjectPtr& document, const std::string& resourceName) {
  const std::filesystem::path file = std::filesystem::path(engine::Application::persistentDataPath()) / resourceName;
  try {
    // The folder comes first, since the file cannot be written into a parent that does not exist.
    vintor::CreateOwnerOnlyFolders(file.parent_path());
    vintor::WriteTextFileAtomically(file, vintor::WriteJson(vintor::JsonValue(document), vintor::ControlChars::Escaped));
    return true;
  } catch (const std::exception& error) {
    // Exceptions end here and become false, so the fetch callback that calls save can still close
    // the loader.
    QBDebug::LogError(std::string("standings: the leaderboards could not be saved: ") + error.what());
    return false;
  }
}

std::vector<GameStandings::Row> rowsOf(const std::vector<core::models::QBLeaderboardEntryPtr>& entries) {
  std::vector<GameStandings::Row> rows;
  for (const core::models::QBLeaderboardEntryPtr& entry : entries) {
    // Null entries are dropped, so there may be fewer rows than entries.
    if (!entry) continue;
    std::optional<api::PlayerReference> player = entry->CurrPlayerReference();
    std::string name = player ? player->displayname() : std::string();
    // The username stands in for an empty display name. An entry without a player keeps an empty
    // name but still takes its place in the order.
    if (name.empty() && player) name = player->username();
    rows.push_back({std::move(name), entry->Score()});
  }
  return rows;
}

}  // namespace

vintor::JsonObjectPtr GameStandings::DefinitionOf(const vintor::JsonObject& document, const std::string& gameCode) {
  const vintor::JsonValue* all = document.find(kRootKey);
  if (!all || !all->isArray()) return nullptr;
  // The first match wins. The result is the document's own object, not a copy, which is why Filled
  // can write through it.
  for (const vintor::JsonValue& entry : *all->array())
    if (entry.isObject() && textAt(*entry.object(), kGameKey) == gameCode) return entry.object();
  return nullptr;
}

vintor::JsonObjectPtr GameStandings::Filled(vintor::JsonObjectPtr document, const std::string& gameCode,
                                            const std::vector<Row>& rows) {
  vintor::JsonObjectPtr definition = document ? DefinitionOf(*document, gameCode) : nullptr;
  if (!definition) return nullptr;
  // A new array replaces whatever "lb" held, so filling twice does not pile rows up; no rows give
  // an empty list.
  vintor::JsonArrayPtr lb = vintor::JsonArray::make();
  for (const Row& row : rows) {
    vintor::JsonObjectPtr data = vintor::JsonObject::make();
    data->set("pts", row.score);
    vintor::JsonObjectPtr item = vintor::JsonObject::make();
    item->set("nm", row.name);
    item->set("gd", data);
    lb->push_back(item);
  }
  definition->set("lb", lb);
  // Known to be an array here, as DefinitionOf would otherwise have found nothing.
  vintor::JsonArrayPtr all = document->at(kRootKey).array();
  // Removed before it is inserted, so it stands in the list once: with C filled, A, B, C becomes
  // C, A, B. The other way round, the removal would hit the new front entry and leave the old
  // order.
  all->removeFirst(vintor::JsonValue(definition));
  all->insert(0, vintor::JsonValue(definition));
  return document;
}

void GameStandings::Show(const std::string& gameCode, const std::string& title) {
  engine::assertMainThread("GameStandings::Show");
  const std::string resourceName = vintor::api::LeaderboardManager::Instance()->ResourceName();
  vintor::JsonObjectPtr shipped = vintor::Util::DeSerializeJsonDocFromResource(resourceName);
  vintor::JsonObjectPtr definition = shipped ? DefinitionOf(*shipped, gameCode) : nullptr;
  IQBGameService* games = gameService();
  const std::optional<std::string> me = PlayerProfile::Id();
  // Everything the fetch needs is checked before the loader opens, so this exit has no loader to
  // close.
  if (!definition || !games || !me || me->empty()) {
    QBDebug::Log("standings: none to show for " + gameCode);
    return;
  }
  if (engine::Handle<ui::PopupLayer> popups = ui::PopupLayer::Instance())
    popups->ShowLoading(TitleMessages::Connecting_Msg(), true, false);
  // A definition without "pg" or "rp" asks for page 1 with 20 rows. The callback holds the
  // document and strings by value, as it may run after Show has returned.
  games->FetchLatestLeaderboard(
      gameCode, textAt(*definition, kTournamentKey), *me, numberAt(*definition, "pg", 1),
      numberAt(*definition, "rp", 20),
      [shipped, gameCode, title, resourceName](api::ErrorCode code, core::models::QBLeaderboardEntryPtr mine,
                                               std::optional<QBLeaderboardRows> entries) {
        // Success without a row list counts as a failure too; an empty list does not and still
        // opens the popup.
        if (code != api::SUCCESS || !entries) {
          closeLoader();
          QBDebug::LogWarning("standings: the backend answered " + std::to_string(int(code)) + " for " + gameCode);
          return;
        }
        vintor::JsonObjectPtr filled = Filled(shipped, gameCode, rowsOf(*entries));
        // A failed save stops before the reload and the popup.
        if (!filled || !save(filled, resourceName)) return closeLoader();
        vintor::api::LeaderboardManager::Instance()->Reload();
        // The popup shows the player's own row with the score this device keeps: the one the
        // backend has just ranked them by, not an older one.
        if (mine) PlayerProfile::SetScore(mine->Score());
        QBDebug::Log("standings: " + std::to_string(entries->size()) + " of " + gameCode);
        // The popup takes the loader away as it fills.
        if (engine::Handle<ui::PopupManager> popups = ui::PopupManager::Instance())
          popups->ShowLeaderboard(true, title, kHeader);
        else
          closeLoader();
      });
}

bool GameStandings::IsRanked(const std::string& gameCode) {
  // The document is read and parsed again on each call; nothing is cached, so avoid calling this
  // in a tight loop.
  vintor::JsonObjectPtr shipped =
      vintor::Util::DeSerializeJsonDocFromResource(vintor::api::LeaderboardManager::Instance()->ResourceName());
  return shipped && DefinitionOf(*shipped, gameCode);
}

void GameStandings::FetchTop(const std::string& gameCode, const std::string& standing, int count, TopDone done) {
  engine::assertMainThread("GameStandings::FetchTop");
  IQBGameService* games = gameService();
  const std::optional<std::string> me = PlayerProfile::Id();
  // Without a service or a signed-in player, done runs at once, before FetchTop returns.
  if (!games || !me || me->empty()) return std::move(done).Run(std::nullopt);
  games->FetchLatestLeaderboard(gameCode, standing, *me, 1, count,
                                [done = std::move(done)](api::ErrorCode code, core::models::QBLeaderboardEntryPtr,
                                                         std::optional<QBLeaderboardRows> rows) mutable {
                                  // Any code but success drops the rows, so the caller hears none
                                  // rather than a partial answer. The lambda is mutable because
                                  // running done consumes it.
                                  std::move(done).Run(code == api::SUCCESS ? std::move(rows) : std::nullopt);
                                });
}

// A second launch before home returns replaces the first.
void GameStandings::Launched(const GameItem& game) { pendingLaunch() = Launch{game.GameCode(), game.Title()}; }

void GameStandings::ShowAfterReturn() {
  // The slot is emptied before Show runs, so a later return does not open the same standings
  // again, even if this Show finds nothing.
  std::optional<Launch> launch = std::exchange(pendingLaunch(), std::nullopt);
  if (launch) Show(launch->code, launch->title);
}

}  // namespace quenbrook::home
