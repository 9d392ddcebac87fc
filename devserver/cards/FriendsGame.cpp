/*
 * Runs the friends mode: players gather in a room by a code, answer a question, pick among the
 * answers, see the scores and go on to the next round. onRequest() finds a command's handler;
 * handlers change the Game and call checkPhase(), which moves it on through offerOptions(),
 * scoreRound() and askQuestion() once the connected players have acted. The first question after a
 * start waits for a timer instead. Requests, timers and user events share games_, profiles_ and
 * greeted_ under mutex_: the entry points take the lock, and handlers and helpers rely on it being
 * held.
 */
#include "devserver/cards/FriendsGame.h"

#include <algorithm>

#include "devserver/cards/CardText.h"
#include "engine/Log.h"
#include "framework/JsonText.h"

namespace devserver::cards {

using sdk::zoneroom::Payload;
using vintor::JsonArray;
using vintor::JsonObject;

namespace {

// Leaves out I, O, 0 and 1, which are easily mistaken for one another when a code is read out or
// typed in.
constexpr std::string_view kCodeAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
constexpr std::string_view kIdAlphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
// Goes into a reply in place of an answer or a pick the player has not given yet.
constexpr const char* kNotSent = "undefined";

Payload action(int32_t number) { return Payload().putInt("action", number); }

void warn(const std::string& what) { engine::logApp(engine::LogLevel::Warning, "card game (friends): " + what); }

}  // namespace

// Holds what a player has sent through updateProfile(), and a token drawn once in profileOf(). It
// is kept per user and apart from any game, so it outlasts both the game and the sign-in until
// profileOf() needs the space.
struct FriendsGame::Profile {
  std::string token, username, photo, avatarConfig, appVersion;
  std::string avatar = "0";
};

struct FriendsGame::Player {
  explicit Player(std::string who) : id(std::move(who)) {}
  std::string id;
  // connected is false from a drop until the player resumes or reports ready again; meanwhile it
  // keeps its place and score, but nobody waits for it. arrived turns true with the first
  // gameReady(), which is how a later one is known as a return.
  bool connected = true, arrived = false;
  int32_t score = 0, wasPsyched = 0, hasPsyched = 0;
  // These and the flags below belong to one round; askQuestion() resets them.
  std::string answer, pick;
  bool answered = false, picked = false, readyNext = false;
};

// An answer on offer while players pick. pickers loses anyone who leaves the game, so the scoring
// counts only picks of those still in it.
struct FriendsGame::Option {
  std::string id, text;
  std::string author;  // empty: the real answer
  std::vector<std::string> pickers;
};

// deck and question point into the decks of content_, which must therefore stay unchanged while a
// game exists. rounds is the round at which the game ends; length is what the host asked for, kept
// so that restartGame() and continueGame() can use it again.
struct FriendsGame::Game {
  std::string id, secret, room, host;
  const FriendsDeck* deck = nullptr;
  int32_t adult = 0, length = 1, rounds = 1, round = 0;
  Phase phase = Phase::Creating;
  std::vector<Player> players;  // in joining order
  std::vector<size_t> unasked;  // of the deck's questions
  const FriendsQuestion* question = nullptr;
  std::vector<Option> options;
  vintor::JsonArrayPtr highlights = JsonArray::make();

  // Forwards to the const overload below; the cast only takes back the const that as_const() added
  // here.
  Player* player(const std::string& who) { return const_cast<Player*>(std::as_const(*this).player(who)); }
  const Player* player(const std::string& who) const {
    for (const Player& p : players)
      if (p.id == who) return &p;
    return nullptr;
  }
  const Option* option(const std::string& id) const {
    for (const Option& o : options)
      if (o.id == id) return &o;
    return nullptr;
  }
  bool bluff() const { return deck->type == "BLUFF"; }
};

FriendsGame::FriendsGame(CardContent content, CardSettings settings)
    : content_(std::move(content)), settings_(std::move(settings)) {}

FriendsGame::~FriendsGame() = default;

// ----- requests

void FriendsGame::onRequest(ZoneApi& api, const ExtensionCall& call) {
  // The lobby and the game rooms give the same numbers other meanings.
  static const std::map<int32_t, Handler> kLobbySet = {
      {600, &FriendsGame::lobbyReady}, {601, &FriendsGame::createGame},
      {602, &FriendsGame::joinGame},   {604, &FriendsGame::listDecks}};
  static const std::map<int32_t, Handler> kGameSet = {
      {600, &FriendsGame::gameReady},    {601, &FriendsGame::startGame},     {602, &FriendsGame::submitAnswer},
      {603, &FriendsGame::selectAnswer}, {604, &FriendsGame::readyForNext},  {605, &FriendsGame::restartGame},
      {606, &FriendsGame::changeDeck},   {607, &FriendsGame::continueGame},  {608, &FriendsGame::endGame},
      {609, &FriendsGame::removePlayer}};
  std::lock_guard lock(mutex_);
  if (call.command != kCommand) return warn("an extension other than " + std::string(kCommand) + " from " + call.user);
  const int32_t cmd = call.params.getInt("cmd").value_or(0);
  // A request without "data" still reaches its handler, with an empty payload, so handlers must
  // cope with any member missing.
  const Payload data = call.params.getObject("data") ? *call.params.getObject("data") : Payload{};
  if (call.room.empty()) {
    if (cmd == 1600) return updateProfile(api, call, data);
    return warn("command " + std::to_string(cmd) + " at zone level from " + call.user);
  }
  const bool lobby = call.room == kLobby;
  if (!lobby) {
    // The game handlers dereference gameIn(call.room) and player(call.user) without a test of
    // their own and rely on this one. Calling them by another path needs the same guard.
    Game* game = gameIn(call.room);
    if (!game || !game->player(call.user))
      return warn("command " + std::to_string(cmd) + " from " + call.user + ", who is not a player of " + call.room);
  }
  const auto& set = lobby ? kLobbySet : kGameSet;
  auto handler = set.find(cmd);
  if (handler == set.end()) return warn("command " + std::to_string(cmd) + " is not one of the room's");
  (this->*handler->second)(api, call, data);
}

void FriendsGame::updateProfile(ZoneApi& api, const ExtensionCall& call, const Payload& data) {
  Profile& profile = profileOf(api, call.user);
  // Text that is not a whole number leaves the avatar as it was; "007" is stored as "7".
  if (std::optional<std::string> avatar = textOf(data, "avatar"))
    if (std::optional<int32_t> n = wholeNumber(*avatar)) profile.avatar = std::to_string(*n);
  if (std::optional<std::string> name = textOf(data, "username")) profile.username = capped(*name, kMaxNameBytes);
  if (std::optional<std::string> photo = textOf(data, "user_photo")) profile.photo = capped(*photo, kMaxUrlBytes);
  if (std::optional<std::string> config = textOf(data, "player_avatar_cfg"))
    profile.avatarConfig = capped(*config, kMaxConfigBytes);
  if (std::optional<std::string> version = textOf(data, "appVer")) profile.appVersion = capped(*version, kMaxNameBytes);
  Payload own;
  own.putUtfString("id", call.user).putUtfString("token", profile.token).putUtfString("avatar", profile.avatar);
  own.putUtfString("username", profile.username).putUtfString("photo", profile.photo);
  own.putUtfString("player_avatar_cfg", profile.avatarConfig).putUtfString("myAvatar", profile.avatarConfig);
  // insert() reports true only for a user not yet in the set, so the first update after a sign-in
  // is answered with 1800 and then 1801, and later ones with 1803. onUserGone() takes the user out
  // again.
  if (greeted_.insert(call.user).second) {
    api.respond(call.user, kReply, action(1800));
    return api.respond(call.user, kReply, action(1801).putObject("profile", std::move(own)));
  }
  api.respond(call.user, kReply, action(1803).putObject("profile", std::move(own)));
}

// ----- the lobby set

void FriendsGame::lobbyReady(ZoneApi& api, const ExtensionCall& call, const Payload&) {
  api.respond(call.user, kReply, action(700));
}

void FriendsGame::createGame(ZoneApi& api, const ExtensionCall& call, const Payload& data) {
  // A missing deckId becomes an empty text, which wholeNumber() refuses, so it ends in the same
  // 714 reply as an unknown id.
  const std::optional<int32_t> deckId = wholeNumber(textOf(data, "deckId").value_or(""));
  const FriendsDeck* deck = deckId ? content_.deck(*deckId) : nullptr;
  if (!deck || deck->questions.empty())
    return api.respond(call.user, kReply, action(714).putUtfString("message", "That deck is not available"));
  // A player is in one game at most, so the old one is left first; the deck was checked before
  // that, so asking for a bad deck does not cost the player its game. The room's name is copied
  // because removeFromGame() destroys the old game when no connected player remains.
  if (Game* old = gameWith(call.user)) {
    const std::string room = old->room;
    removeFromGame(api, *old, call.user, true);
    api.leaveRoom(call.user, room);
  }
  // Tested after the old game is left, since a game that closed by it has just freed a place.
  if (games_.size() >= kMaxGames)
    return api.respond(call.user, kReply, action(714).putUtfString("message", "No game can be made now; try again soon"));
  auto game = std::make_unique<Game>();
  game->id = api.random().text(12, kIdAlphabet);
  // Drawn again while another game has the same code, because gameBySecret() stops at its first
  // match.
  do game->secret = api.random().text(kSecretLength, kCodeAlphabet);
  while (gameBySecret(game->secret));
  game->room = "game_" + game->id;
  game->host = call.user;
  game->deck = deck;
  game->players.push_back(Player{call.user});
  api.createRoom({.name = game->room, .group = kRoomGroup, .maxUsers = settings_.friendsMaxPlayers, .isGame = true, .variables = {}});
  api.joinRoom(call.user, game->room);
  api.respond(call.user, kReply, action(701).putObject("game", gameObject(*game)));
  // onUserJoined() puts out anyone who is not a player of a listed game, so the game must be in
  // games_, with its maker among the players, before the join made above is handled there.
  games_.push_back(std::move(game));
}

void FriendsGame::joinGame(ZoneApi& api, const ExtensionCall& call, const Payload& data) {
  std::string secret = trimmed(textOf(data, "game_secret").value_or(""));
  // Codes are drawn from capitals and digits, so one typed in lower case with blanks around it
  // still matches.
  std::transform(secret.begin(), secret.end(), secret.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  Game* game = gameBySecret(secret);
  if (!game) return api.respond(call.user, kReply, action(705));
  if (!game->player(call.user)) {
    // Only a game still being made takes newcomers; a player of it may always come back.
    if (game->phase != Phase::Creating || int32_t(game->players.size()) >= settings_.friendsMaxPlayers)
      return api.respond(call.user, kReply, action(705));
    // The player is not in the game it asks for, so old is a different one. Closing old leaves
    // game valid: games_ holds pointers, and erasing an entry moves no Game.
    if (Game* old = gameWith(call.user)) {
      const std::string room = old->room;
      removeFromGame(api, *old, call.user, true);
      api.leaveRoom(call.user, room);
    }
    game->players.push_back(Player{call.user});
  }
  // A returning player may still be in the room and is then not joined a second time.
  const std::vector<std::string> in = api.usersIn(game->room);
  if (std::find(in.begin(), in.end(), call.user) == in.end()) api.joinRoom(call.user, game->room);
  api.respond(call.user, kReply, action(702).putObject("game", gameObject(*game)));
}

void FriendsGame::listDecks(ZoneApi& api, const ExtensionCall& call, const Payload&) {
  JsonObject decks;
  int32_t position = 0;
  for (const FriendsDeck& deck : content_.decks) {
    auto record = JsonObject::make();
    record->set("id", deck.id);
    // The position counts from 1 in the order of content_.decks and goes out as text, while "id"
    // is a number. The records themselves are keyed by the id as text.
    record->set("pos", std::to_string(++position));
    record->set("title", deck.title);
    record->set("description", deck.description);
    record->set("image", deck.image);
    record->set("startImage", deck.startImage);
    record->set("type", deck.type);
    record->set("backgroundColor", "#FFFFFF");
    record->set("created", int64_t(0));
    decks.set(std::to_string(deck.id), record);
  }
  api.respond(call.user, kReply, action(704).putUtfString("decks", vintor::WriteJson(vintor::JsonValue(std::make_shared<JsonObject>(decks)))));
}

// ----- the game set

void FriendsGame::gameReady(ZoneApi& api, const ExtensionCall& call, const Payload&) {
  Game& game = *gameIn(call.room);
  Player& me = *game.player(call.user);
  // Read before arrived is set. A player's first ready reports no reconnect; a later one does, and
  // also has the current phase sent again by sendPhase().
  const bool reconnect = me.arrived;
  me.arrived = me.connected = true;
  toRoom(api, game, joinedReply(game, call.user, reconnect));
  // The message above told the room about this player; the loop tells this player about the
  // others, dropped ones included.
  for (const Player& other : game.players)
    if (other.id != call.user) toPlayer(api, game, call.user, joinedReply(game, other.id, false));
  if (reconnect) sendPhase(api, game, call.user);
}

void FriendsGame::startGame(ZoneApi& api, const ExtensionCall& call, const Payload& data) {
  Game& game = *gameIn(call.room);
  if (!hostOnly(api, game, call.user)) return;
  if (game.phase != Phase::Creating) return notice(api, game, call.user, "The game has already started");
  // Dropped players stay in the list, so its size won't do: with friendsMinPlayers at 2, a host
  // whose only companion has dropped can't start.
  const auto connected = std::count_if(game.players.begin(), game.players.end(), [](const Player& p) { return p.connected; });
  if (connected < settings_.friendsMinPlayers) return notice(api, game, call.user, "Waiting for more players");
  game.adult = std::clamp(data.getInt("adult_mode").value_or(0), 0, 3);
  // With maxRounds at 10, a match_length of 25 becomes 10 and one of 0 becomes 1; a missing one
  // counts as 1.
  game.length = std::clamp(data.getInt("match_length").value_or(1), 1, settings_.maxRounds);
  game.rounds = game.length;
  beginStart(api, game);
}

void FriendsGame::submitAnswer(ZoneApi& api, const ExtensionCall& call, const Payload& data) {
  Game& game = *gameIn(call.room);
  Player& me = *game.player(call.user);
  if (game.phase != Phase::Answering || me.answered) return notice(api, game, call.user, "No answer is asked for now");
  const std::string answer = trimmed(textOf(data, "question_answer").value_or(""));
  if (answer.empty() || answer.size() > kMaxAnswerBytes)
    return notice(api, game, call.user, "An answer is 1 to " + std::to_string(kMaxAnswerBytes) + " characters");
  const std::string key = folded(answer);
  // The truth of a bluff question and answers already given are refused, as the same text would
  // otherwise be offered twice. Both sides are folded, so " Black" clashes with "black". The 713
  // reply leaves the player unanswered, free to send another.
  bool taken = game.bluff() && key == folded(game.question->truth);
  for (const Player& other : game.players) taken = taken || (other.answered && folded(other.answer) == key);
  if (taken) return toPlayer(api, game, call.user, action(713));
  me.answer = answer;
  me.answered = true;
  toRoom(api, game, action(704).putObject("profile", shortProfile(call.user)));
  // Comes after the room is told, because this may be the last answer awaited and the options then
  // go out at once.
  checkPhase(api, game);
}

void FriendsGame::selectAnswer(ZoneApi& api, const ExtensionCall& call, const Payload& data) {
  Game& game = *gameIn(call.room);
  Player& me = *game.player(call.user);
  if (game.phase != Phase::Picking || me.picked) return notice(api, game, call.user, "No pick is asked for now");
  const std::string id = textOf(data, "selected_answer").value_or("");
  auto option = std::find_if(game.options.begin(), game.options.end(), [&](const Option& o) { return o.id == id; });
  if (option == game.options.end()) return notice(api, game, call.user, "That is not one of the answers");
  if (option->author == call.user) return notice(api, game, call.user, "Your own answer can't be picked");
  // The pick is noted twice: on the option, where scoreRound() counts it, and on the player, where
  // sendOptions() and sendResults() look it up.
  option->pickers.push_back(call.user);
  me.pick = id;
  me.picked = true;
  toRoom(api, game, action(706).putObject("profile", shortProfile(call.user)));
  checkPhase(api, game);
}

void FriendsGame::readyForNext(ZoneApi& api, const ExtensionCall& call, const Payload&) {
  Game& game = *gameIn(call.room);
  Player& me = *game.player(call.user);
  // A ready that is repeated or comes outside the results is dropped without a notice, unlike a
  // late answer or pick.
  if (game.phase != Phase::Results || me.readyNext) return;
  me.readyNext = true;
  toRoom(api, game, action(712).putObject("profile", shortProfile(call.user)));
  checkPhase(api, game);
}

void FriendsGame::restartGame(ZoneApi& api, const ExtensionCall& call, const Payload&) {
  Game& game = *gameIn(call.room);
  if (!hostOnly(api, game, call.user)) return;
  if (game.phase != Phase::Over) return notice(api, game, call.user, "The game is still on");
  // Scores, highlights and the round count start afresh, but unasked is kept, so the new game goes
  // on through the questions the deck still has left.
  for (Player& p : game.players) p.score = p.wasPsyched = p.hasPsyched = 0;
  game.highlights = JsonArray::make();
  game.round = 0;
  game.rounds = game.length;
  beginStart(api, game);
}

void FriendsGame::continueGame(ZoneApi& api, const ExtensionCall& call, const Payload&) {
  Game& game = *gameIn(call.room);
  if (!hostOnly(api, game, call.user)) return;
  if (game.phase != Phase::Over) return notice(api, game, call.user, "The game is still on");
  // Scores and the round count stay. A game of length 3 that ended at round 3 gets rounds 6 and
  // goes on with round 4.
  game.rounds = game.round + game.length;
  beginStart(api, game);
}

void FriendsGame::changeDeck(ZoneApi& api, const ExtensionCall& call, const Payload& data) {
  Game& game = *gameIn(call.room);
  if (!hostOnly(api, game, call.user)) return;
  if (game.phase != Phase::Creating && game.phase != Phase::Over)
    return notice(api, game, call.user, "The deck changes between games");
  const std::optional<int32_t> deckId = wholeNumber(textOf(data, "deck_id").value_or(""));
  const FriendsDeck* deck = deckId ? content_.deck(*deckId) : nullptr;
  if (!deck || deck->questions.empty()) return notice(api, game, call.user, "That deck is not available");
  game.deck = deck;
  // The indexes belong to the old deck and could lie past the end of a shorter new one. Once
  // empty, the list is refilled by askQuestion() from the new deck.
  game.unasked.clear();
  toRoom(api, game, startingReply(game, 708));
}

void FriendsGame::endGame(ZoneApi& api, const ExtensionCall& call, const Payload&) {
  Game& game = *gameIn(call.room);
  if (!hostOnly(api, game, call.user)) return;
  // The notice for the toast, then the room's end.
  toRoom(api, game, action(501).putInt("reason", kGameEnded));
  toRoom(api, game, action(799).putInt("reason", kGameEnded).putUtfString("message", ""));
  // Must come last: toRoom() needs the room and its users for the two messages, and the close
  // destroys game.
  closeGame(api, game);
}

void FriendsGame::removePlayer(ZoneApi& api, const ExtensionCall& call, const Payload& data) {
  Game& game = *gameIn(call.room);
  if (!hostOnly(api, game, call.user)) return;
  const std::string target = textOf(data, "player_id").value_or("");
  if (target == call.user || !game.player(target)) return notice(api, game, call.user, "That is not a player you can remove");
  // Sent first, while the target is still a player in the room. The room's name is then copied, as
  // game may not outlive removeFromGame().
  toPlayer(api, game, target, action(799).putInt("reason", kPlayerRemoved).putUtfString("message", ""));
  const std::string room = game.room;
  removeFromGame(api, game, target, true);
  api.leaveRoom(target, room);
}

// ----- the round

void FriendsGame::beginStart(ZoneApi& api, Game& game) {
  game.phase = Phase::Starting;
  toRoom(api, game, startingReply(game, 702));
  // onTimer() gets the room back by cutting the six characters of "start:" off the name, so the
  // prefix and that count must change together. The phase is already Starting here, which both
  // onTimer() and runStart() insist on.
  api.startTimer("start:" + game.room, settings_.startMillis);
}

void FriendsGame::runStart(ZoneApi& api, const std::string& room) {
  std::lock_guard lock(mutex_);
  if (Game* game = gameIn(room); game && game->phase == Phase::Starting) {
    // Asks the first question without waiting for the timer. Cancelling it keeps a left-over one
    // from cutting short a later start in the same room.
    api.cancelTimer("start:" + room);
    askQuestion(api, *game);
  }
}

void FriendsGame::onTimer(ZoneApi& api, const std::string& name) {
  std::lock_guard lock(mutex_);
  if (name.rfind("start:", 0) != 0) return;
  // A timer may come for a game that has closed or already moved on; then nothing happens.
  if (Game* game = gameIn(name.substr(6)); game && game->phase == Phase::Starting) askQuestion(api, *game);
}

void FriendsGame::askQuestion(ZoneApi& api, Game& game) {
  // Every question of the deck once before any comes again.
  if (game.unasked.empty())
    for (size_t i = 0; i < game.deck->questions.size(); ++i) game.unasked.push_back(i);
  // With unasked at {0, 2, 3} and a draw of 1, question 2 is asked and {0, 3} remains.
  const size_t pick = below(api.random(), game.unasked.size());
  game.question = &game.deck->questions[game.unasked[pick]];
  game.unasked.erase(game.unasked.begin() + std::ptrdiff_t(pick));
  game.round += 1;
  game.options.clear();
  // Dropped players are reset too, since on their return sendQuestion() reads the same flags.
  for (Player& p : game.players) {
    p.answer.clear(), p.pick.clear();
    p.answered = p.picked = p.readyNext = false;
  }
  game.phase = Phase::Answering;
  for (const Player& p : game.players)
    if (p.connected) sendQuestion(api, game, p.id);
}

void FriendsGame::offerOptions(ZoneApi& api, Game& game) {
  // Anyone who answered has their answer offered, even if they have dropped since; a player
  // without an answer adds nothing. In a bluff game the truth joins them with an empty author, the
  // mark that the scoring and the results go by.
  game.options.clear();
  for (const Player& p : game.players)
    if (p.answered) game.options.push_back({api.random().text(8, kIdAlphabet), p.answer, p.id, {}});
  if (game.bluff()) game.options.push_back({api.random().text(8, kIdAlphabet), game.question->truth, "", {}});
  // Unshuffled, the options would stand in joining order with the truth last, and so give away who
  // wrote what.
  shuffle(api.random(), game.options);
  game.phase = Phase::Picking;
  for (const Player& p : game.players)
    if (p.connected) sendOptions(api, game, p.id);
}

void FriendsGame::scoreRound(ZoneApi& api, Game& game) {
  const Option* highlight = nullptr;
  for (const Option& option : game.options) {
    for (const std::string& picker : option.pickers) {
      Player* p = game.player(picker);
      if (!p) continue;
      if (option.author.empty()) {
        p->score += kTruthPoints;
      } else {
        p->hasPsyched += 1;
      }
    }
    // A bluff picked by two players brings its author 2 * kFoolPoints and adds 2 to wasPsyched,
    // while each of the two gets 1 more in hasPsyched. An author who has left gets nothing and
    // can't supply the highlight, though the pickers' own counts still rise.
    if (Player* author = option.author.empty() ? nullptr : game.player(option.author)) {
      author->score += kFoolPoints * int32_t(option.pickers.size());
      author->wasPsyched += int32_t(option.pickers.size());
      // The comparison is strict, so of two answers with equally many picks the one earlier in the
      // shuffled order is kept. The pointer stays good because nothing here adds to or removes
      // from game.options.
      if (!option.pickers.empty() && (!highlight || option.pickers.size() > highlight->pickers.size())) highlight = &option;
    }
  }
  if (highlight) {
    auto record = JsonObject::make();
    record->set("question", game.question->text);
    record->set("image", game.question->image);
    record->set("answer", highlight->text);
    record->set("player", highlight->author);
    auto voted = JsonArray::make();
    for (const std::string& id : highlight->pickers) voted->push_back(id);
    record->set("voted", voted);
    if (game.bluff()) {
      auto real = JsonObject::make();
      real->set("answer", game.question->truth);
      record->set("realAnswer", real);
    }
    game.highlights->push_back(record);
    // Past the bound the oldest highlight goes.
    if (game.highlights->size() > kMaxHighlights) game.highlights->erase(0);
  }
  // With rounds at 3, rounds 1 and 2 end in Results and round 3 in Over. The phase is set before
  // sending because sendResults() takes "gameOver" from it.
  game.phase = game.round >= game.rounds ? Phase::Over : Phase::Results;
  for (const Player& p : game.players)
    if (p.connected) sendResults(api, game, p.id);
}

void FriendsGame::checkPhase(ZoneApi& api, Game& game) {
  // Runs after whatever may complete a phase: an answer, a pick, a ready, a drop or a leave.
  // Creating, Starting and Over match none of the branches, so a call then changes nothing. The
  // functions it calls set the next phase but do not call back here, so a call moves the game one
  // step at most.
  bool anyone = false, all = true;
  for (const Player& p : game.players) {
    if (!p.connected) continue;
    anyone = true;
    if (game.phase == Phase::Answering) all = all && p.answered;
    if (game.phase == Phase::Picking) {
      // A player with nothing but its own answer to pick has nothing to do.
      const bool canPick = std::any_of(game.options.begin(), game.options.end(), [&](const Option& o) { return o.author != p.id; });
      all = all && (p.picked || !canPick);
    }
    if (game.phase == Phase::Results) all = all && p.readyNext;
  }
  // With nobody connected the game stands still, so a player who resumes finds the phase it left.
  if (!anyone || !all) return;
  if (game.phase == Phase::Answering) offerOptions(api, game);
  else if (game.phase == Phase::Picking) scoreRound(api, game);
  else if (game.phase == Phase::Results) askQuestion(api, game);
}

// ----- what each player is sent

void FriendsGame::sendQuestion(ZoneApi& api, const Game& game, const std::string& player) {
  // Serves both a new round and a return in the middle of one; for the latter, "myAnswer" gives
  // back what the player already sent.
  const Player& p = *game.player(player);
  Payload reply = action(703);
  reply.putUtfString("question", game.question->text).putUtfString("image", game.question->image);
  reply.putInt("round", game.round).putUtfString("myAnswer", p.answered ? p.answer : kNotSent);
  reply.putUtfString("gTitle", game.deck->title);
  toPlayer(api, game, player, std::move(reply));
}

void FriendsGame::sendOptions(ZoneApi& api, const Game& game, const std::string& player) {
  const Player& p = *game.player(player);
  JsonArray options;
  for (const Option& o : game.options) {
    auto object = JsonObject::make();
    object->set("id", o.id);
    object->set("answer", o.text);
    // Depends on the receiver, so the options are written out anew for each player. The authors
    // themselves are not named until sendResults().
    object->set("isMe", o.author == player);
    options.push_back(object);
  }
  Payload reply = action(705);
  reply.putUtfString("options", vintor::WriteJson(vintor::JsonValue(std::make_shared<JsonArray>(options))));
  reply.putUtfString("myResponse", p.picked ? p.pick : kNotSent);
  reply.putUtfString("question", game.question->text).putUtfString("image", game.question->image).putInt("round", game.round);
  toPlayer(api, game, player, std::move(reply));
}

void FriendsGame::sendResults(ZoneApi& api, const Game& game, const std::string& player) {
  const Player& me = *game.player(player);
  auto scores = JsonObject::make(), answers = JsonObject::make(), stats = JsonObject::make();
  for (const Player& p : game.players) {
    scores->set(p.id, p.score);
    auto stat = JsonObject::make();
    stat->set("wasPsyched", p.wasPsyched);
    stat->set("hasPsyched", p.hasPsyched);
    stats->set(p.id, stat);
  }
  // Stays null for a player who made no pick; "isCorrect" is then false and no "psyched" profile
  // is sent.
  const Option* picked = me.picked ? game.option(me.pick) : nullptr;
  for (const Option& o : game.options) {
    auto record = JsonObject::make();
    record->set("id", o.id);
    record->set("answer", o.text);
    auto pickers = JsonArray::make();
    for (const std::string& id : o.pickers) pickers->push_back(id);
    record->set("psyched", pickers);
    record->set("correct", game.bluff() && o.author.empty());
    record->set("playerId", o.author);
    answers->set(o.id, record);
  }
  Payload reply = action(707);
  reply.putBool("isCorrect", game.bluff() && picked && picked->author.empty());
  reply.putBool("gameOver", game.phase == Phase::Over).putInt("round", game.round);
  reply.putUtfString("question", game.question->text).putUtfString("image", game.question->image);
  reply.putUtfString("scores", vintor::WriteJson(vintor::JsonValue(scores)));
  reply.putUtfString("answers", vintor::WriteJson(vintor::JsonValue(answers)));
  reply.putUtfString("stats", vintor::WriteJson(vintor::JsonValue(stats)));
  reply.putUtfString("highlights", vintor::WriteJson(vintor::JsonValue(game.highlights)));
  // Names the player whose answer was picked. It works even if that player has left since, as
  // profileObject() goes by the id and not by the game's list.
  if (picked && !picked->author.empty()) reply.putObject("psyched", profileObject(picked->author, &game));
  toPlayer(api, game, player, std::move(reply));
}

void FriendsGame::sendPhase(ZoneApi& api, const Game& game, const std::string& player) {
  switch (game.phase) {
    // Nothing to send again: the joinedReply() that goes out before this already says the game is
    // still being made.
    case Phase::Creating: return;
    case Phase::Starting: return toPlayer(api, game, player, startingReply(game, 702));
    case Phase::Answering: return sendQuestion(api, game, player);
    case Phase::Picking: return sendOptions(api, game, player);
    case Phase::Results:
    case Phase::Over: return sendResults(api, game, player);
  }
}

// ----- players coming and going

void FriendsGame::onUserJoined(ZoneApi& api, const std::string& user, const std::string& room) {
  std::lock_guard lock(mutex_);
  if (room == kLobby) return;
  Game* game = gameIn(room);
  // createGame() and joinGame() enter the player in the game before joining it to the room, so
  // anyone missing from the list did not come through them. A room without a game leads to the
  // same end.
  if (game && game->player(user)) return;
  warn(user + " joined " + room + " without being let in; put out");
  api.leaveRoom(user, room);
}

void FriendsGame::onUserLeft(ZoneApi& api, const std::string& user, const std::string& room) {
  std::lock_guard lock(mutex_);
  Game* game = gameIn(room);
  // The handlers call removeFromGame() before leaveRoom(), so a leave they caused finds no player
  // here and stops below. Only a leave that did not start with them goes on to the removal.
  Player* p = game ? game->player(user) : nullptr;
  // A dropped player whose session ends stays a player, to come back by the code.
  if (!p || !p->connected) return;
  removeFromGame(api, *game, user, true);
}

void FriendsGame::onUserDropped(ZoneApi& api, const std::string& user) {
  std::lock_guard lock(mutex_);
  Game* game = gameWith(user);
  if (!game) return;
  game->player(user)->connected = false;
  toRoom(api, *game, action(715).putObject("profile", shortProfile(user)), user);
  // The drop itself can complete the phase: if two of three players have answered and the third
  // drops, the options go out now. The host's role does not move yet; that waits for onUserGone().
  checkPhase(api, *game);
}

void FriendsGame::onUserResumed(ZoneApi& api, const std::string& user) {
  std::lock_guard lock(mutex_);
  Game* game = gameWith(user);
  if (!game) return;
  Player& me = *game->player(user);
  me.connected = true;
  // A player who never reported ready has been shown nothing so far; gameReady() will introduce it
  // when it does.
  if (!me.arrived) return;
  toRoom(api, *game, joinedReply(*game, user, true));
  sendPhase(api, *game, user);
}

void FriendsGame::onUserGone(ZoneApi& api, const std::string& user) {
  std::lock_guard lock(mutex_);
  greeted_.erase(user);
  Game* game = gameWith(user);
  if (!game) return;
  // The player stays in the list as long as somebody else is connected: joinGame() lets it back in
  // by the code, even in a running game, and gameReady() marks it connected again. Only with
  // nobody connected does the game close.
  if (std::none_of(game->players.begin(), game->players.end(), [](const Player& p) { return p.connected; }))
    return closeGame(api, *game);
  if (game->host == user) moveHost(api, *game);
}

void FriendsGame::removeFromGame(ZoneApi& api, Game& game, const std::string& player, bool tellLeft) {
  // Built before the host can move, so "isHost" in the 798 message still tells whether the one
  // leaving was the host.
  Payload profile = profileObject(player, &game);
  std::erase_if(game.players, [&](const Player& p) { return p.id == player; });
  for (Option& o : game.options) std::erase(o.pickers, player);
  // The close destroys game, so callers must not touch it after this function returns and have to
  // copy beforehand what they still need, such as the room's name. player must not refer to the id
  // inside game.players either, since that entry has just been erased.
  if (std::none_of(game.players.begin(), game.players.end(), [](const Player& p) { return p.connected; }))
    return closeGame(api, game);
  if (game.host == player) moveHost(api, game);
  if (tellLeft) toRoom(api, game, action(798).putObject("profile", std::move(profile)), player);
  checkPhase(api, game);
}

void FriendsGame::moveHost(ZoneApi& api, Game& game) {
  // The first connected player in joining order takes over. If there is none, the host stays as it
  // is and nobody is told.
  auto next = std::find_if(game.players.begin(), game.players.end(), [&](const Player& p) { return p.connected && p.id != game.host; });
  if (next == game.players.end()) return;
  game.host = next->id;
  toRoom(api, game, action(797).putObject("profile", profileObject(game.host, &game)));
}

void FriendsGame::closeGame(ZoneApi& api, Game& game) {
  api.cancelTimer("start:" + game.room);
  api.removeRoom(game.room);
  // Last, because it destroys the Game whose room the lines above read.
  forget(game);
}

void FriendsGame::forget(const Game& game) {
  std::erase_if(games_, [&](const std::unique_ptr<Game>& g) { return g.get() == &game; });
}

// ----- helpers

bool FriendsGame::hostOnly(ZoneApi& api, const Game& game, const std::string& player) {
  if (game.host == player) return true;
  // The refusal is sent from here, so a caller only has to return on false.
  notice(api, game, player, "Only the host can do that");
  return false;
}

void FriendsGame::notice(ZoneApi& api, const Game& game, const std::string& player, const std::string& message) {
  toPlayer(api, game, player, action(714).putUtfString("message", message));
}

void FriendsGame::toRoom(ZoneApi& api, const Game& game, Payload reply, const std::string& except) {
  // Goes by who is in the room and not by game.players, so a player who has left the room gets
  // nothing. The reply is copied for each user, as it is needed again for the next.
  for (const std::string& user : api.usersIn(game.room))
    if (user != except) api.respond(user, kReply, reply, game.room);
}

void FriendsGame::toPlayer(ZoneApi& api, const Game& game, const std::string& player, Payload reply) {
  api.respond(player, kReply, std::move(reply), game.room);
}

FriendsGame::Profile& FriendsGame::profileOf(ZoneApi& api, const std::string& player) {
  auto found = profiles_.find(player);
  if (found != profiles_.end()) return found->second;
  // Past the bound the oldest profile of someone signed out goes.
  for (auto old = profileOrder_.begin(); profiles_.size() >= kMaxProfiles && old != profileOrder_.end();) {
    // Someone signed in or still in a game keeps the profile, and the walk goes on to the next
    // oldest. If nobody can go, the new profile is added all the same.
    if (greeted_.count(*old) || gameWith(*old)) {
      ++old;
      continue;
    }
    profiles_.erase(*old);
    old = profileOrder_.erase(old);
  }
  profileOrder_.push_back(player);
  Profile& made = profiles_[player];
  made.token = api.random().text(32, kIdAlphabet);
  return made;
}

Payload FriendsGame::shortProfile(const std::string& player) const {
  auto found = profiles_.find(player);
  return Payload().putUtfString("id", player).putUtfString("username", found == profiles_.end() ? "" : found->second.username);
}

Payload FriendsGame::profileObject(const std::string& player, const Game* game) const {
  auto found = profiles_.find(player);
  // A player who has sent no profile is shown with empty texts and the avatar "0".
  const Profile none;
  const Profile& p = found == profiles_.end() ? none : found->second;
  Payload object;
  object.putUtfString("id", player).putUtfString("username", p.username).putUtfString("avatar", p.avatar);
  object.putUtfString("photo", p.photo).putUtfString("myAvatar", p.avatarConfig);
  object.putBool("isHost", game && game->host == player);
  return object;
}

Payload FriendsGame::gameObject(const Game& game) const {
  Payload object;
  object.putInt("minPlayers", settings_.friendsMinPlayers).putInt("maxPlayers", settings_.friendsMaxPlayers);
  object.putUtfString("id", game.id).putUtfString("secret", game.secret).putUtfString("title", game.deck->title);
  object.putUtfString("gameMode", game.deck->type).putUtfString("roomName", game.room);
  return object;
}

Payload FriendsGame::joinedReply(const Game& game, const std::string& player, bool reconnect) const {
  Payload reply = action(701);
  reply.putObject("profile", profileObject(player, &game)).putBool("reconnect", reconnect);
  // "rounds" is the round the game ends at and "crounds" the one reached, 0 before the first
  // question.
  reply.putBool("creating", game.phase == Phase::Creating).putInt("rounds", game.rounds).putInt("crounds", game.round);
  reply.putUtfString("gmode", game.deck->type).putUtfString("gTitle", game.deck->title);
  return reply;
}

Payload FriendsGame::startingReply(const Game& game, int32_t number) const {
  // The same content announces a start under 702 and a change of deck under 708.
  Payload reply = action(number);
  reply.putUtfString("startTitle", game.deck->title).putUtfString("deckId", std::to_string(game.deck->id));
  reply.putUtfString("startImage", game.deck->startImage).putUtfString("gameMode", game.deck->type);
  reply.putInt("timeout", settings_.startMillis).putInt("rounds", game.rounds);
  return reply;
}

FriendsGame::Game* FriendsGame::gameIn(const std::string& room) {
  return const_cast<Game*>(std::as_const(*this).gameIn(room));
}

const FriendsGame::Game* FriendsGame::gameIn(const std::string& room) const {
  for (const auto& game : games_)
    if (game->room == room) return game.get();
  return nullptr;
}

FriendsGame::Game* FriendsGame::gameWith(const std::string& player) {
  for (auto& game : games_)
    if (game->player(player)) return game.get();
  return nullptr;
}

FriendsGame::Game* FriendsGame::gameBySecret(const std::string& secret) {
  for (auto& game : games_)
    if (game->secret == secret) return game.get();
  return nullptr;
}

// ----- read-outs

std::optional<std::string> FriendsGame::roomOf(const std::string& player) const {
  // The read-outs take the lock and return copies, so a caller keeps no reference into a game that
  // may close meanwhile.
  std::lock_guard lock(mutex_);
  for (const auto& game : games_)
    for (const Player& p : game->players)
      if (p.id == player) return game->room;
  return std::nullopt;
}

std::optional<FriendsGame::Phase> FriendsGame::phaseOf(const std::string& room) const {
  std::lock_guard lock(mutex_);
  const Game* game = gameIn(room);
  return game ? std::optional(game->phase) : std::nullopt;
}

std::optional<std::string> FriendsGame::hostOf(const std::string& room) const {
  std::lock_guard lock(mutex_);
  const Game* game = gameIn(room);
  return game ? std::optional(game->host) : std::nullopt;
}

std::optional<std::string> FriendsGame::secretOf(const std::string& room) const {
  std::lock_guard lock(mutex_);
  const Game* game = gameIn(room);
  return game ? std::optional(game->secret) : std::nullopt;
}

size_t FriendsGame::games() const {
  std::lock_guard lock(mutex_);
  return games_.size();
}

}  // namespace devserver::cards
