/*
 * Holds the card game's shared state and fills it from server replies: players, running game,
 * round results, highlights and current deck. Replies are read leniently, so a member of the wrong
 * type becomes 0, false or empty instead of stopping the game. UpdateStats has to run before
 * CallMatchEnd, which ranks the stored scores and sends the local player's place. The file also
 * shares picture downloads: requests for one address wait in a common list, and a single download
 * answers them all. The deck chosen in UpdateRunningGame is the one that match reports and
 * analytics use later.
 */
#include "games/cards/shell/GameManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include "base/util/QBConstants.h"
#include "engine/Input.h"
#include "framework/FacebookPictureDownloader.h"
#include "framework/JsonText.h"
#include "framework/LocalStorage.h"
#include "framework/QBDebug.h"
#include "games/cards/net/Connector.h"
#include "games/cards/net/Constant.h"
#include "games/cards/shell/AnalyticsEvents.h"
#include "games/cards/shell/DeckManager.h"
#include "games/cards/shell/ProfileManager.h"
#include "games/cards/shell/SoundManager.h"
#include "games/cards/shell/MatchEndAPIHelper.h"
#include "shell/analytics/GameAnalyticsManager.h"

namespace jollivo::cards::Tullimo {

namespace {

// A value read as text and parsed as a whole 32-bit number; 0 when it does not parse.
int32_t Int32Of(const vintor::JsonValue& value) {
  // Takes the number 12 and the text "12" alike. "12a", "+5", an empty text and 3000000000, which
  // does not fit in 32 bits, all give 0, because the whole text must be consumed without an error.
  const std::string text = value.isString() ? std::string(value.asString()) : vintor::ValueText(value);
  int32_t number = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size() ? number : 0;
}

// A results text as the object it should hold: anything else is logged and read as empty.
vintor::JsonObjectPtr ObjectText(const vintor::JsonObject& reply, const char* key) {
  // These members are JSON inside a text, so one that is already a plain object is refused as
  // well. The result is an object in each case, which is why UpdatePlayerScoreAndPosition can walk
  // the scores without a null test.
  const vintor::JsonValue* text = reply.find(key);
  if (text && text->isString()) {
    if (std::optional<vintor::JsonValue> parsed = vintor::TryParseJson(text->asString()); parsed && parsed->isObject())
      return parsed->object();
  }
  vintor::QBDebug::LogWarning(std::string("Round results: \"") + key + "\" is not a JSON object; read as empty");
  return vintor::JsonObject::make();
}

bool BoolOf(const vintor::JsonObject& object, const char* key) {
  const vintor::JsonValue* value = object.find(key);
  // Strict: the text "true" and the number 1 both read as false.
  return value && value->isBool() && value->asBool();
}

int32_t IntOf(const vintor::JsonObject& object, const char* key) {
  const vintor::JsonValue* value = object.find(key);
  // Takes integers only: the text "3" gives 0 here, whereas Int32Of would give 3.
  return value && value->isInteger() ? static_cast<int32_t>(value->asInteger()) : 0;
}

std::string TextOf(const vintor::JsonObject& object, const char* key) {
  const vintor::JsonValue* value = object.find(key);
  return value && value->isString() ? std::string(value->asString()) : std::string();
}

// A member whose name matches without regard to case; the first such.
const vintor::JsonValue* FindAnyCase(const vintor::JsonObject& object, std::string_view name) {
  // Lengths are compared along with the letters, so "Answer" matches "answer" but "answers" does
  // not. The characters go through unsigned char because std::tolower is undefined for negative
  // values.
  for (const auto& [key, value] : object)
    if (std::equal(key.begin(), key.end(), name.begin(), name.end(),
                   [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); }))
      return &value;
  return nullptr;
}

std::string AnyCaseText(const vintor::JsonObject& object, std::string_view name) {
  const vintor::JsonValue* value = FindAnyCase(object, name);
  return value ? vintor::ValueText(*value) : std::string();
}

// Member names are matched in any case and values of other types are turned into text. realAnswer
// stays unset unless the record holds an object under that name, so its presence tells the two
// kinds of highlight apart.
HighlightsInfo HighlightOf(const vintor::JsonObject& record) {
  HighlightsInfo info;
  info.question = AnyCaseText(record, "question");
  info.image = AnyCaseText(record, "image");
  info.answer = AnyCaseText(record, "answer");
  info.player = AnyCaseText(record, "player");
  if (const vintor::JsonValue* voted = FindAnyCase(record, "voted"); voted && voted->isArray())
    for (const vintor::JsonValue& id : *voted->array()) info.voted.push_back(vintor::ValueText(id));
  if (const vintor::JsonValue* real = FindAnyCase(record, "realAnswer"); real && real->isObject())
    info.realAnswer = HighlightsInfo::RealAnswer{AnyCaseText(*real->object(), "answer")};
  return info;
}

}  // namespace

void GameManager::Start() {
  // Stays off for the card scene until GameController::OnHomeButton switches it on again.
  engine::Input::setMultiTouchEnabled(false);
  MatchEndAPIHelper::Instance().RegisterOrRestorePlayer();
}

void GameManager::OnDestroy() {
  MatchEndAPIHelper::DestroyInstance();
  // The scene is going: a picture still on its way is never shown, and by the fetch's contract
  // its requests are told nothing.
  for (TextureCacheRequest& request : mTextureRequests)
    if (request.pCallback && *request.pCallback) std::move(*request.pCallback).Abandon();
  mTextureRequests.clear();
  // Downloads are held weakly, so one that has finished no longer locks and is skipped; the rest
  // are stopped, because their callbacks would write to this object.
  for (const std::weak_ptr<vintor::Job>& download : downloads_)
    if (std::shared_ptr<vintor::Job> job = download.lock()) job->Kill();
  downloads_.clear();
}

void GameManager::UpdateStats(const vintor::JsonObject& game_obj) {
  game_stats.isCorrect = BoolOf(game_obj, "isCorrect");
  game_stats.gameOver = BoolOf(game_obj, "gameOver");
  game_stats.round = IntOf(game_obj, "round");
  // The names differ between reply and state: "answers" fills `answer`, and "stats" fills
  // `psyched`. The reply's own "psyched" member is a different thing, the player read further
  // down.
  game_stats.scores = ObjectText(game_obj, "scores");
  game_stats.answer = ObjectText(game_obj, "answers");
  game_stats.psyched = ObjectText(game_obj, "stats");
  // A reply without a question keeps the last one, while the flags and the round above fall back
  // to false and 0.
  if (game_obj.find("question")) game_stats.Question = TextOf(game_obj, "question");
  const vintor::JsonValue* psyched = game_obj.find("psyched");
  // Without this object the psyched_ fields and isHost keep what an earlier round stored.
  if (psyched && psyched->isObject()) {
    const vintor::JsonObject& who = *psyched->object();
    game_stats.isHost = BoolOf(who, "isHost");
    const vintor::JsonValue* avatar = who.find("avatar");
    // The avatar may come as a number or as a text of digits, so it goes through Int32Of rather
    // than IntOf.
    game_stats.psyched_avatar = avatar ? Int32Of(*avatar) : 0;
    game_stats.psyched_profile = TextOf(who, "username");
    game_stats.psyched_url = TextOf(who, "photo");
    game_stats.psyched_id = TextOf(who, "id");
  }
}

void GameManager::GetHighlights(const vintor::JsonObject& response) {
  // Emptied first, so that a missing or broken text leaves no highlights instead of those of the
  // previous game. A missing text is quiet; only one that is not an array is logged.
  highlightsInfos.clear();
  const std::string text = TextOf(response, "highlights");
  if (text.empty()) return;
  std::optional<vintor::JsonValue> parsed = vintor::TryParseJson(text);
  if (!parsed || !parsed->isArray()) {
    vintor::QBDebug::LogWarning("Round results: \"highlights\" is not a JSON array; read as none");
    return;
  }
  for (const vintor::JsonValue& record : *parsed->array())
    if (record.isObject()) highlightsInfos.push_back(HighlightOf(*record.object()));
}

void GameManager::ChangeDeck(const DeckInfo& deck) {
  if (auto decks = DeckManager::Instance()) decks->ChangeDeck(deck);
  SoundManager::Play(&SoundManager::button_click);
  AnalyticsEvents::level = deck.title;
  auto parameters = vintor::JsonObject::make();
  parameters->set("quest_id", vintor::ValueText(AnalyticsEvents::GetParameterValue(AnalyticsEvents::APP_NAME, "quest_id")));
  parameters->set("app_code", AnalyticsEvents::app_code);
  // This "level" is the id of pCurrentDeck, read after DeckManager has been told of the change,
  // while AnalyticsEvents::level above holds the title. With no current deck it is sent empty.
  parameters->set("level", pCurrentDeck ? std::to_string(pCurrentDeck->id) : std::string());
  quenbrook::analytics::GameAnalyticsManager::LogAnalyticsEvent("change_deck", parameters);
}

// The callback meets one of three ends: abandoned for an empty address or when the scene goes, run
// with null for a refused address or a failed download, or run with the picture. It is always
// given the address the caller asked for, not the rewritten one.
void GameManager::FetchImage(const std::string& imgurl, engine::Handle<engine::ui::TextureWidget> old_texture,
                             bool isFixedAspect, bool /*mipmapEnabled*/, bool /*readable*/, TextureDone callback) {
  if (imgurl.empty()) {
    // Nothing is asked for: the widget keeps its picture and nobody is told.
    return std::move(callback).Abandon();
  }
  // The answer is kept once the connector has given it. Until then the build counts as a release
  // one, and the question is put again at the next fetch.
  if (!mIsReleaseBuild)
    if (auto connector = Connector::Instance()) mIsReleaseBuild = connector->IsReleaseBuild(ReleaseLink);
  const bool release = mIsReleaseBuild.value_or(true);
  std::string fetched = imgurl;
  // An address that already holds the release link is left alone. The search goes on behind the
  // inserted text, so a release link that contains the staging link cannot be replaced over and
  // over, and the test for empty links matters because an empty search text would match
  // everywhere.
  if (release && !ReleaseLink.empty() && !StagingLink.empty() && fetched.find(ReleaseLink) == std::string::npos)
    for (size_t at = fetched.find(StagingLink); at != std::string::npos; at = fetched.find(StagingLink, at + ReleaseLink.size()))
      fetched.replace(at, StagingLink.size(), ReleaseLink);
  // A picture addressed to the public content host comes from the content host the app is given.
  fetched = quenbrook::QBConstants::ContentUrl(fetched);
  // The test is made on the final address, after both rewrites, since that is the one that will be
  // fetched.
  if (!IsPictureAddress(fetched)) {
    // Addresses come from the server and from other players: only a picture over TLS is fetched.
    vintor::QBDebug::LogWarning("Card game: a picture address that is not https was refused");
    // Refused before the widget is cleared and before anything is listed, so the widget keeps its
    // picture and no request is left waiting.
    return std::move(callback).Run(nullptr, imgurl);
  }
  // Clears the old picture so that it does not stand in for the new one while the download runs.
  if (old_texture) old_texture->setTexture(nullptr);
  // This must be worked out before the new request is added; otherwise the request would find
  // itself in the list and no download would ever start.
  const bool pending = std::any_of(mTextureRequests.begin(), mTextureRequests.end(),
                                   [&](const TextureCacheRequest& r) { return r.pUrl == imgurl; });
  // Listed before the download begins, so that even an answer that came at once would find it.
  // When one is already pending for the address, the request just waits for that download.
  mTextureRequests.push_back({imgurl, std::move(old_texture), isFixedAspect, std::make_shared<TextureDone>(std::move(callback))});
  if (pending) return;
  // Handles of finished downloads are dropped here, which keeps the list from growing for as long
  // as the scene lives.
  std::erase_if(downloads_, [](const std::weak_ptr<vintor::Job>& job) { return job.expired(); });
  downloads_.push_back(vintor::FacebookPictureDownloader::DownloadPictureFromURL(
      fetched, [this, alive = alive_.Watch(), imgurl](const std::shared_ptr<engine::Texture>& picture) {
        // The lambda holds a bare `this`, so the watch must be tested before any member is
        // touched.
        if (alive.Gone()) return;
        if (!picture) {
          vintor::QBDebug::LogWarning("Card game: the picture of " + imgurl + " did not come");
          return RemoveRequests(imgurl);
        }
        picture->setName(imgurl);
        UpdateRequests(picture, imgurl);
      }));
}

bool GameManager::IsPictureAddress(std::string_view url) {
  constexpr std::string_view kScheme = "https://";
  if (url.size() <= kScheme.size()) return false;
  for (size_t i = 0; i < kScheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return false;
  const char first = url[kScheme.size()];
  return first != '/' && first != '\\';
}

// The URL's requests, newest first, out of the list before anyone is told: a callback may ask again.
std::vector<TextureCacheRequest> GameManager::TakeRequests(const std::string& url) {
  std::vector<TextureCacheRequest> taken;
  // Walks backwards so that erasing an entry does not shift those still to be looked at. If the
  // first and third of three requests match, the result is the third and then the first, and the
  // second stays in the list.
  for (size_t i = mTextureRequests.size(); i-- > 0;)
    if (mTextureRequests[i].pUrl == url) {
      taken.push_back(std::move(mTextureRequests[i]));
      mTextureRequests.erase(mTextureRequests.begin() + std::ptrdiff_t(i));
    }
  return taken;
}

void GameManager::UpdateRequests(const std::shared_ptr<engine::Texture>& texture, const std::string& url) {
  for (TextureCacheRequest& request : TakeRequests(url)) {
    // The widget may have gone while the picture was on its way; the callback is told all the
    // same.
    if (request.pPicture) {
      request.pPicture->setTexture(texture);
      if (request.pIsFixedAspect) request.pPicture->setEnabled(true);
    }
    if (request.pCallback && *request.pCallback) std::move(*request.pCallback).Run(texture, url);
  }
}

// The widgets are left as FetchImage made them, without a picture; only the callbacks hear of the
// failure, as a null picture.
void GameManager::RemoveRequests(const std::string& url) {
  for (TextureCacheRequest& request : TakeRequests(url))
    if (request.pCallback && *request.pCallback) std::move(*request.pCallback).Run(nullptr, url);
}

void GameManager::SetCurrentScreen(Screen inScreen) {
  // Setting the screen that is already current would otherwise make pPrevScreen equal to it and
  // lose the way back.
  if (inScreen == pCurrentScreen) return;
  pPrevScreen = pCurrentScreen;
  pCurrentScreen = inScreen;
}

bool GameManager::FTUEDone() {
  std::optional<std::string> name = AnalyticsEvents::Store()->GetString(AnalyticsEvents::USERNAME);
  // The text "undefined" counts as no name, as do an empty and a missing one.
  return name && !name->empty() && *name != "undefined";
}

// Ranks the scores from high to low and stops at the local player. An id that is not among the
// running game's players is skipped and takes up no place.
void GameManager::UpdatePlayerScoreAndPosition() {
  pScore = 0;
  pPosition = 0;
  std::vector<std::pair<std::string, int32_t>> scores;
  for (const auto& [id, value] : *game_stats.scores) scores.emplace_back(id, Int32Of(value));
  std::stable_sort(scores.begin(), scores.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  std::optional<int32_t> seen;
  for (const auto& [id, score] : scores) {
    const ProfileInfo* player = running_game.Player(id);
    if (!player) continue;
    // Equal scores share a place and the next lower score takes the following one: 50, 50 and 30
    // give places 1, 1 and 2. `seen` starts unset, so that a first score of 0 still opens place 1.
    if (!seen || *seen != score) ++pPosition;
    seen = score;
    if (player->pIsMe) {
      pScore = score;
      return;
    }
  }
}

void GameManager::CallMatchEnd(bool isQuit) {
  engine::Handle<GameManager> state = Instance();
  if (!state) return;
  // The score and place are refreshed even when no deck is known and nothing is sent.
  state->UpdatePlayerScoreAndPosition();
  if (!state->pCurrentDeck) return;
  MatchEndAPIHelper::Instance().SendMatchEndResults(state->pScore, state->pPosition, state->pCurrentDeck->id,
                                                    state->pCurrGameType, isQuit, FTUEDone());
}

int32_t GameManager::GetQuickPlayGamesPlayed() {
  std::shared_ptr<vintor::LocalStorage> store = AnalyticsEvents::Store();
  // Stores a 0 at the first reading, so the read below always has a value and
  // IncrementQuickPlayGamesPlayed can simply add 1 to it.
  if (!store->HasKey(kQuickPlayGamesKey)) store->SetInt(kQuickPlayGamesKey, 0);
  return store->GetInt(kQuickPlayGamesKey);
}

void GameManager::IncrementQuickPlayGamesPlayed() {
  const int32_t played = GetQuickPlayGamesPlayed();
  AnalyticsEvents::Store()->SetInt(kQuickPlayGamesKey, played + 1);
}

std::string GameManager::CleanTitle(std::string title) {
  // The longer markers go first: with "*2" ahead of "*2;" the title "Fun*2;Deck" would become "Fun
  // ;Deck" instead of "Fun Deck". Each marker becomes one space, so the search may go on at the
  // next character.
  for (const std::string marker : {"*2;", "*2", "*1;", "*1"})
    for (size_t at = title.find(marker); at != std::string::npos; at = title.find(marker, at + 1))
      title.replace(at, marker.size(), " ");
  return title;
}

namespace {

std::string TextAt(const vintor::JsonObject& object, const char* key) {
  const vintor::JsonValue* value = object.find(key);
  return value && value->isString() ? std::string(value->asString()) : std::string();
}

int32_t IntAt(const vintor::JsonObject& object, const char* key) {
  const vintor::JsonValue* value = object.find(key);
  return value && value->isInteger() ? int32_t(value->asInteger()) : 0;
}

std::string Lower(std::string text) {
  // Works byte by byte; taking unsigned char keeps std::tolower defined for bytes above 127.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

}  // namespace

// Replaces the whole set: a member missing from the reply becomes 0 or empty rather than keeping
// its old value. The room name stored here is the one endGame and GameController::continueQuestion
// send to.
void GameManager::UpdateGame(const vintor::JsonObject& game) {
  current_game.min_players = IntAt(game, "minPlayers");
  current_game.max_players = IntAt(game, "maxPlayers");
  current_game.id = TextAt(game, "id");
  current_game.secret = TextAt(game, "secret");
  current_game.title = CleanTitle(TextAt(game, "title"));
  current_game.game_mode = TextAt(game, "gameMode");
  current_game.room_name = TextAt(game, "roomName");
}

// Settles the deck in two steps. A "deckId" found in the list decides both deck and title;
// otherwise the reply's own title is used, and the deck is then looked for by name.
void GameManager::UpdateRunningGame(const vintor::JsonObject& reply) {
  std::string title = TextAt(reply, "startTitle");
  const vintor::JsonValue* deckId = reply.find("deckId");
  const std::vector<DeckInfo>* decks = DeckManager::Instance() ? &DeckManager::Instance()->pCurrentDecksInfo : nullptr;
  if (deckId) {
    int32_t id = 0;
    // The id is expected as a text. Any other type gives an empty text, so there is no lookup and
    // "startTitle" stands, but the member still counts as present when timeout and rounds are
    // decided below.
    const std::string text = deckId->isString() ? std::string(deckId->asString()) : std::string();
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (decks && !text.empty() && error == std::errc() && end == text.data() + text.size()) {
      const auto found = std::find_if(decks->begin(), decks->end(), [id](const DeckInfo& deck) { return deck.id == id; });
      if (found != decks->end()) {
        pCurrentDeck = *found;
        title = found->title;
      }
    }
  }
  // Without a title the reply does not describe a game, so running_game keeps what it has.
  if (title.empty()) return;
  running_game.startImg = TextAt(reply, "startImage");
  running_game.gameMode = TextAt(reply, "gameMode");
  running_game.unformattedTitle = title;
  running_game.startTitle = CleanTitle(title);
  const std::string lower = Lower(*running_game.startTitle);
  // The current deck stays when its title occurs in the start title, whatever the case. Otherwise
  // the first deck that fits is taken: with "Sports" current and the start title "movie night", a
  // deck called "Movie Night" replaces it. If none fits, the current deck is kept.
  if (decks && (!pCurrentDeck || lower.find(Lower(pCurrentDeck->title)) == std::string::npos)) {
    const auto named = std::find_if(decks->begin(), decks->end(),
                                    [&](const DeckInfo& deck) { return lower.find(Lower(deck.title)) != std::string::npos; });
    if (named != decks->end()) pCurrentDeck = *named;
  }
  // With a deck named, both values are left alone here; GameStarting then sets them itself from a
  // start reply that carries them.
  if (!deckId) {
    running_game.timeout = IntAt(reply, "timeout");
    running_game.rounds = IntAt(reply, "rounds");
  }
  AnalyticsEvents::level = *running_game.startTitle;
}

void GameManager::addPlayers(const vintor::JsonObject& profile) {
  const std::string id = TextAt(profile, "id");
  PlayerMap& present = running_game.pPlayersInfo;
  // A player already present is not updated, even if the profile has changed since.
  if (std::any_of(present.begin(), present.end(), [&](const auto& entry) { return entry.first == id; })) return;
  ProfileInfo info;
  info.pId = id;
  info.pUsername = TextAt(profile, "username");
  info.pPicUrl = TextAt(profile, "photo");
  const std::string avatar = TextAt(profile, "avatar");
  int32_t number = 0;
  // The whole text has to be a number: "7" sets the avatar to 7, while "7b" or an empty text
  // leaves the default.
  if (const auto [end, error] = std::from_chars(avatar.data(), avatar.data() + avatar.size(), number);
      !avatar.empty() && error == std::errc() && end == avatar.data() + avatar.size())
    info.pAvatarLoc = number;
  if (std::string config = TextAt(profile, "myAvatar"); !config.empty()) info.pAvatarCfg = std::move(config);
  if (auto me = ProfileManager::Instance()) info.pIsMe = me->Id() == id;
  present.emplace_back(id, std::move(info));
  // An id must not stand in both lists, so a player who comes back is taken off the disconnected
  // one.
  std::erase_if(running_game.pDisconnectedPlayersInfo, [&](const auto& entry) { return entry.first == id; });
}

void GameManager::removePlayer(const vintor::JsonObject& profile) {
  const std::string id = TextAt(profile, "id");
  PlayerMap& present = running_game.pPlayersInfo;
  const auto found = std::find_if(present.begin(), present.end(), [&](const auto& entry) { return entry.first == id; });
  if (found == present.end()) return;
  PlayerMap& gone = running_game.pDisconnectedPlayersInfo;
  // The entry is copied before the erase, which would leave `found` invalid. The test keeps a
  // player who drops out repeatedly from being listed twice.
  if (std::none_of(gone.begin(), gone.end(), [&](const auto& entry) { return entry.first == id; }))
    gone.push_back(*found);
  present.erase(found);
}

// Reading a title that was never stored writes an empty one first, so even this const getter may
// change the local storage.
std::string GameManager::oldTitle() const {
  auto store = vintor::LocalStorage::GetLocalStorage(running_game.APP_NAME);
  if (!store->HasKey(OLD_TITLE)) store->SetString(OLD_TITLE, "");
  return store->GetString(OLD_TITLE).value_or("");
}

void GameManager::oldTitle(const std::string& title) const {
  vintor::LocalStorage::GetLocalStorage(running_game.APP_NAME)->SetString(OLD_TITLE, title);
}

void GameManager::RequestsDecks() {
  // Goes to the lobby's fixed room and not to the game's. The answer comes back as ON_DECKS_LIST
  // in GameController::onActionHandling, which uses it only while the deck list is empty.
  if (auto connector = Connector::Instance())
    connector->SendCommand(int32_t(Constant::LobbyCommands::IN_GAME_COMMANDS::SEND::LIST_AVAILABLE_DECKS), {},
                           {{"room", Constant::ROOM}});
  isFetchDeckReqSended = true;
}

// Only sends the request to the game's room and changes nothing locally; the hosted game is closed
// by GameController::EndGame.
void GameManager::endGame() {
  if (auto connector = Connector::Instance())
    connector->SendCommand(int32_t(Constant::GameCommands::SEND::END_GAME), {}, {{"room", current_game.room_name}});
}

}  // namespace jollivo::cards::Tullimo
