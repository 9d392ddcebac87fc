/*
 * Runs quick-play card games: strangers are matched into a room per deck, bots fill the gaps, and
 * each turn goes from playing an answer card to voting and scoring. Requests, timers and user
 * callbacks enter through methods that take the lock; the helpers they call take none and count on
 * it being held. A phase ends either when its "state:" timer reaches endState or when checkActed
 * finds that nobody is left to wait for, and both lead to enter, which sets the state, its timer
 * and its update. Clients see the game through room variables, which publish builds and also logs.
 * A call to leave may destroy the Room, so nothing may use a Room or Seat reference after it.
 */
#include "devserver/cards/QuickPlayGame.h"

#include <algorithm>

#include "devserver/ServerClock.h"
#include "devserver/cards/CardText.h"
#include "engine/Log.h"

namespace devserver::cards {

using sdk::zoneroom::Payload;
using sdk::zoneroom::PayloadValue;

namespace {

constexpr std::string_view kIdAlphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
// Both suffixes must stay four characters long: putVariable cuts the last four to find the seat,
// so "bot-x9_VAR" gives "bot-x9".
constexpr const char* kVarSuffix = "_VAR";
constexpr const char* kFixSuffix = "_FIX";

void warn(const std::string& what) { engine::logApp(engine::LogLevel::Warning, "card game (quick play): " + what); }

Payload success(bool ok) { return Payload().putBool("success", ok); }

Payload cardObject(const QuickCard& card) {
  Payload object;
  object.putUtfString("id", card.id).putUtfString("txt", card.txt).putUtfString("img", card.img);
  object.putUtfString("ptag", card.ptag).putUtfStringArray("stags", card.stags);
  return object;
}

}  // namespace

// One player or bot at the table. Seats live by value in Room::seats, so adding or erasing one can
// move the others and leave a held Seat reference dangling.
struct QuickPlayGame::Seat {
  std::string id;
  bool bot = false;
  std::string pf, dn;
  Payload av;
  // Points over the whole game, rank, and points of this turn. Only showVotes adds points;
  // startTurn clears the turn's points but not the total.
  int32_t sc = 0, rk = 1, tsc = 0;
  // Ids of the card this seat played and of the card it voted for, both emptied when a turn
  // starts.
  std::string pai, vai;
  std::vector<std::string> voters;
  // showAnswers sets act for a seat that let the question pass without playing a card; pickAnswer
  // clears it.
  bool act = false, oog = false;
  // Pointers into the deck's answers. leave turns them back into indexes by pointer arithmetic, so
  // they must never point at a copy of a card.
  std::vector<const QuickCard*> hand;
  bool played = false, voted = false;
};

// A card on the table this turn. It names its player by id, not by pointer, because the player may
// leave while the card stays and can still be voted for.
struct QuickPlayGame::Played {
  std::string by;
  const QuickCard* card = nullptr;
  std::vector<std::string> voters;
};

// Held through unique_ptr in rooms_, so a Room keeps its address while other rooms are added or
// removed.
struct QuickPlayGame::Room {
  std::string name, gid;
  const QuickDeck* deck = nullptr;
  int32_t state = Lobby, turn = 0;
  // Unix time in milliseconds at which the state's timer is due; empty once the game has ended or
  // been abandoned, since those states have no timer.
  std::optional<int64_t> endsAt;
  std::vector<Seat> seats;        // in the order they came
  std::vector<size_t> unasked;    // of the deck's questions
  std::vector<size_t> pile;       // of the deck's answers, none in a hand
  const QuickCard* question = nullptr;
  std::vector<Played> played;     // this turn's, in the order shown
  // Counts the bots ever made here and never goes down, so a bot's display name isn't used twice
  // in a room.
  int32_t bots = 0;

  Seat* seat(const std::string& who) { return const_cast<Seat*>(std::as_const(*this).seat(who)); }
  const Seat* seat(const std::string& who) const {
    for (const Seat& s : seats)
      if (s.id == who) return &s;
    return nullptr;
  }
  // Bots don't count: leave removes a room as soon as this reaches zero, however many bots still
  // sit in it.
  size_t people() const {
    return size_t(std::count_if(seats.begin(), seats.end(), [](const Seat& s) { return !s.bot; }));
  }
  // Whether the seat has anything to vote for.
  bool canVote(const Seat& s) const {
    return std::any_of(played.begin(), played.end(), [&](const Played& p) { return p.by != s.id; });
  }
};

QuickPlayGame::QuickPlayGame(CardContent content, CardSettings settings)
    : content_(std::move(content)), settings_(std::move(settings)) {}

QuickPlayGame::~QuickPlayGame() = default;

// ----- requests

void QuickPlayGame::onRequest(ZoneApi& api, const ExtensionCall& call) {
  std::lock_guard lock(mutex_);
  // Outside a room only QUICK_JOIN is served; inside one, the sender must hold a seat before any
  // command is looked at.
  if (call.room.empty()) {
    if (call.command == "QUICK_JOIN") return quickJoin(api, call);
    return api.respond(call.user, call.command, success(false));
  }
  Room* room = roomNamed(call.room);
  Seat* seat = room ? room->seat(call.user) : nullptr;
  if (!seat) {
    warn(call.command + " from " + call.user + ", who has no seat in " + call.room);
    return api.respond(call.user, call.command, success(false), call.room);
  }
  if (call.command == "PICK_ANSWER") return pickAnswer(api, *room, *seat, call.params.getUtfString("pai").value_or(""));
  if (call.command == "PICK_VOTE") return pickVote(api, *room, *seat, call.params.getUtfString("vai").value_or(""));
  if (call.command == "LEAVE_GAME") {
    // The name is copied because leave destroys the room when its last person goes. The seat is
    // given up before the user is taken out of the room, so an onUserLeft that follows finds no
    // seat and changes nothing.
    const std::string name = room->name;
    api.respond(call.user, call.command, success(true), name);
    leave(api, *room, call.user);
    return api.leaveRoom(call.user, name);
  }
  api.respond(call.user, call.command, success(false), call.room);
}

// Seats the caller in the first lobby of the wanted deck that has space, or in a new room. A deck
// without questions or answers is refused here, which is what lets startTurn draw a question
// without checking for an empty deck.
void QuickPlayGame::quickJoin(ZoneApi& api, const ExtensionCall& call) {
  const QuickDeck* deck = content_.quickDeck(call.params.getUtfString("GTYPE").value_or(""));
  if (!deck || deck->questions.empty() || deck->answers.empty())
    return api.respond(call.user, call.command, success(false));
  // A player holds one seat at a time, as roomWith returns only the first match. The old seat goes
  // before the search and the room limit, so a room emptied by this leave no longer counts against
  // kMaxRooms.
  if (Room* old = roomWith(call.user)) {
    const std::string name = old->name;
    leave(api, *old, call.user);
    api.leaveRoom(call.user, name);
  }
  Room* room = nullptr;
  for (auto& open : rooms_)
    if (!room && open->deck == deck && open->state == Lobby && int32_t(open->seats.size()) < settings_.maxPlayers)
      room = open.get();
  if (!room && rooms_.size() >= kMaxRooms) return api.respond(call.user, call.command, success(false));
  if (!room) room = &makeRoom(api, *deck);
  Seat player;
  player.id = call.user;
  player.pf = capped(call.params.getUtfString("pf").value_or(""), kMaxUrlBytes);
  player.dn = capped(call.params.getUtfString("dn").value_or(""), kMaxNameBytes);
  // Parts that textOf gives no text for are skipped and don't use up the limit, which counts the
  // parts kept so far.
  if (const Payload* parts = call.params.getObject("av"))
    for (const std::string& key : parts->keys())
      if (std::optional<std::string> value = textOf(*parts, key); value && player.av.size() < kMaxAvatarParts)
        player.av.putUtfString(capped(key, kMaxPartBytes), capped(*value, kMaxPartBytes));
  // Joining comes first so that the newcomer is in the room for the event and variables that seat
  // sends. onUserJoined puts out anyone without a seat, so its callback must not run before seat
  // has.
  api.joinRoom(call.user, room->name);
  seat(api, *room, std::move(player));
  api.respond(call.user, call.command, success(true));
}

// Plays a card from the hand, for people and bots alike. It is refused outside ShowQuestion, after
// a first card this turn, or when the card isn't in the seat's hand.
void QuickPlayGame::pickAnswer(ZoneApi& api, Room& room, Seat& seat, const std::string& card) {
  auto inHand = std::find_if(seat.hand.begin(), seat.hand.end(), [&](const QuickCard* c) { return c->id == card; });
  if (room.state != ShowQuestion || seat.played || inHand == seat.hand.end())
    return api.respond(seat.id, "PICK_ANSWER", success(false), room.name);
  room.played.push_back({seat.id, *inHand, {}});
  // Only the pointer leaves the hand; the card stays in the deck, so the entry in played remains
  // valid. The card doesn't return to the pile and can't be dealt again in this game.
  seat.hand.erase(inHand);
  seat.pai = card;
  seat.played = true;
  seat.act = false;
  if (!seat.bot) api.respond(seat.id, "PICK_ANSWER", success(true), room.name);
  userEvent(api, room, "ANSWERED", seat.id);
  publish(api, room, {seat.id + kVarSuffix});
  // Must come last: it may end the phase, and the update sent above should still belong to the
  // phase in which the card was played.
  checkActed(api, room);
}

// Records a vote for a card on the table. One vote per seat and turn counts, and never for the
// seat's own card.
void QuickPlayGame::pickVote(ZoneApi& api, Room& room, Seat& seat, const std::string& card) {
  auto played = std::find_if(room.played.begin(), room.played.end(), [&](const Played& p) { return p.card->id == card; });
  if (room.state != ShowAnswers || seat.voted || played == room.played.end() || played->by == seat.id)
    return api.respond(seat.id, "PICK_VOTE", success(false), room.name);
  played->voters.push_back(seat.id);
  seat.vai = card;
  seat.voted = true;
  if (!seat.bot) api.respond(seat.id, "PICK_VOTE", success(true), room.name);
  userEvent(api, room, "VOTED", seat.id);
  publish(api, room, {seat.id + kVarSuffix});
  checkActed(api, room);
}

// The seat goes, its cards back to the pile; the game goes on while enough are left.
void QuickPlayGame::leave(ZoneApi& api, Room& room, const std::string& player) {
  Seat* seat = room.seat(player);
  if (!seat) return;
  // Subtracting the start of the answers gives the card's index: a pointer to the eighth answer
  // puts 7 back on the pile. A card already played this turn stays on the table.
  for (const QuickCard* card : seat->hand)
    room.pile.push_back(size_t(card - room.deck->answers.data()));
  std::erase_if(room.seats, [&](const Seat& s) { return s.id == player; });
  userEvent(api, room, "LEFT", player);
  // Bots alone don't keep a game going. The erase frees the room, so the method must return
  // without touching it again. Bot timers may still be pending; onTimer then finds no room and
  // does nothing.
  if (room.people() == 0) {
    api.cancelTimer("state:" + room.name);
    api.removeRoom(room.name);
    std::erase_if(rooms_, [&](const std::unique_ptr<Room>& r) { return r.get() == &room; });
    return;
  }
  publish(api, room, {"AUSRS"}, {player + kVarSuffix, player + kFixSuffix});
  // Bots count as seats here. With minPlayers 3, a running game that goes from three seats to two
  // is abandoned, while a lobby simply waits on. Otherwise the one who left may have been the last
  // still to act, hence the check that follows.
  if (running(room) && int32_t(room.seats.size()) < settings_.minPlayers) return enter(api, room, GameAbandoned);
  checkActed(api, room);
}

// ----- users

void QuickPlayGame::onUserJoined(ZoneApi& api, const std::string& user, const std::string& room) {
  std::lock_guard lock(mutex_);
  Room* joined = roomNamed(room);
  // quickJoin gives out the seats, so a user who enters the room any other way has none and is
  // sent out.
  if (joined && joined->seat(user)) return;
  warn(user + " joined " + room + " without a seat; put out");
  api.leaveRoom(user, room);
}

void QuickPlayGame::onUserLeft(ZoneApi& api, const std::string& user, const std::string& room) {
  std::lock_guard lock(mutex_);
  if (Room* left = roomNamed(room)) leave(api, *left, user);
}

// A dropped link gives up the seat at once; nothing is kept for a return, and the player has to
// join again.
void QuickPlayGame::onUserDropped(ZoneApi& api, const std::string& user) {
  std::lock_guard lock(mutex_);
  if (Room* room = roomWith(user)) {
    const std::string name = room->name;
    leave(api, *room, user);
    api.leaveRoom(user, name);
  }
}

// ----- the game

QuickPlayGame::Room& QuickPlayGame::makeRoom(ZoneApi& api, const QuickDeck& deck) {
  auto room = std::make_unique<Room>();
  // Names are drawn again until unused, since rooms and timers are found by name. They hold no
  // colon, which onTimer needs to split a bot timer's name.
  do room->name = "qp_" + api.random().text(10, kIdAlphabet);
  while (roomNamed(room->name));
  room->gid = api.random().text(16, kIdAlphabet);
  room->deck = &deck;
  // Both lists hold indexes into the deck, so drawing removes a number and the deck itself is
  // never changed.
  for (size_t i = 0; i < deck.questions.size(); ++i) room->unasked.push_back(i);
  for (size_t i = 0; i < deck.answers.size(); ++i) room->pile.push_back(i);
  api.createRoom({.name = room->name, .group = kRoomGroup, .maxUsers = settings_.maxPlayers, .isGame = true, .variables = {}});
  rooms_.push_back(std::move(room));
  Room& made = *rooms_.back();
  made.endsAt = ServerClock::unixMillis() + settings_.stateMillis[Lobby];
  api.startTimer("state:" + made.name, settings_.stateMillis[Lobby]);
  return made;
}

// Adds the seat and announces it, and starts the game at once when the table is full. Callers must
// therefore expect the state to have changed on return.
void QuickPlayGame::seat(ZoneApi& api, Room& room, Seat seat) {
  // Copied first because the seat is moved into the list on the next line.
  const std::string id = seat.id;
  room.seats.push_back(std::move(seat));
  userEvent(api, room, "JOINED", id);
  // The first seat also brings out the variables that belong to the room as a whole; later seats
  // add only their own and the new list of ids.
  if (room.seats.size() == 1)
    publish(api, room, {"AUSRS", id + kVarSuffix, id + kFixSuffix, "GID", "CFG", "GDATA"});
  else
    publish(api, room, {"AUSRS", id + kVarSuffix, id + kFixSuffix});
  if (int32_t(room.seats.size()) >= settings_.maxPlayers) enter(api, room, GameStart);
}

void QuickPlayGame::addBot(ZoneApi& api, const std::string& name) {
  std::lock_guard lock(mutex_);
  Room* room = roomNamed(name);
  if (!room || room->state != Lobby || int32_t(room->seats.size()) >= settings_.maxPlayers) return;
  seat(api, *room, botFor(api, *room));
}

void QuickPlayGame::seatLeaves(ZoneApi& api, const std::string& name, const std::string& player) {
  std::lock_guard lock(mutex_);
  Room* room = roomNamed(name);
  const Seat* seat = room ? room->seat(player) : nullptr;
  if (!seat) return;
  // Read before leave, which erases the seat. Only a person is also taken out of the server's
  // room, as a bot has never joined it.
  const bool person = !seat->bot;
  leave(api, *room, player);
  if (person) api.leaveRoom(player, name);
}

QuickPlayGame::Seat QuickPlayGame::botFor(ZoneApi& api, Room& room) {
  Seat bot;
  bot.bot = true;
  bot.id = "bot-" + api.random().text(8, kIdAlphabet);
  bot.dn = "Bot " + std::to_string(++room.bots);
  return bot;
}

// Relies on the numeric order of the states, with every state of play between GameStart and
// ShowVotes. putVariable compares states in the same way.
bool QuickPlayGame::running(const Room& room) const { return room.state >= GameStart && room.state <= ShowVotes; }

// One update for the state's own variables, then its time.
void QuickPlayGame::enter(ZoneApi& api, Room& room, int32_t state) {
  room.state = state;
  // The old timer has to go before the new one starts: if everyone acts early, it would otherwise
  // cut the next phase short. Nothing here checks whether anyone can act, so a phase with nothing
  // to do runs until its timer ends it or a leave triggers checkActed.
  api.cancelTimer("state:" + room.name);
  room.endsAt.reset();
  // Final states get no timer and no end time; the room stays until its last person leaves.
  if (state == GameEnd || state == GameAbandoned) return publish(api, room, {});
  const int32_t millis = settings_.stateMillis[state];
  room.endsAt = ServerClock::unixMillis() + millis;
  api.startTimer("state:" + room.name, millis);
  if (state == GameStart) return publish(api, room, {});
  std::vector<std::string> names;
  for (const Seat& s : room.seats) names.push_back(s.id + kVarSuffix);
  names.push_back("GDATA");
  publish(api, room, std::move(names));
  // Bots act at a time drawn within the phase, in seat order.
  if (state == ShowQuestion || state == ShowAnswers)
    for (const Seat& s : room.seats)
      if (s.bot) {
        // With 20 and 60 percent the span is 40, and a draw of 15 gives 35 percent: 3500 ms into a
        // phase of 10000 ms. If the latest is below the earliest, the span becomes 0 and each bot
        // acts at the earliest time. The product is widened to 64 bits before the division.
        const int32_t span = std::max(0, settings_.botLatestPercent - settings_.botEarliestPercent);
        const int32_t percent = settings_.botEarliestPercent + int32_t(below(api.random(), size_t(span) + 1));
        api.startTimer("bot:" + room.name + ":" + s.id, int64_t(millis) * percent / 100);
      }
}

void QuickPlayGame::endState(ZoneApi& api, Room& room) {
  switch (room.state) {
    case Lobby: {
      // Too few strangers came: bots make up the fewest players.
      while (int32_t(room.seats.size()) < settings_.minPlayers) seat(api, room, botFor(api, room));
      // If the last bot filled the table, seat has already entered GameStart, as happens when the
      // fewest and the most players are the same number. Entering again would publish and time the
      // state twice.
      return room.state == Lobby ? enter(api, room, GameStart) : void();
    }
    case GameStart: return startTurn(api, room);
    case ShowQuestion: return showAnswers(api, room);
    case ShowAnswers: return showVotes(api, room);
    // startTurn has already counted the current turn, so with five turns the votes of turn 5 lead
    // to GameEnd.
    case ShowVotes: return room.turn >= settings_.turns ? enter(api, room, GameEnd) : startTurn(api, room);
    default: return;
  }
}

// Clears the last turn, draws a question and fills the hands, all before enter, which publishes
// every seat and the question in one update.
void QuickPlayGame::startTurn(ZoneApi& api, Room& room) {
  room.turn += 1;
  // Questions repeat only after the whole deck has been asked: with three questions, turn 4
  // refills the list.
  if (room.unasked.empty())
    for (size_t i = 0; i < room.deck->questions.size(); ++i) room.unasked.push_back(i);
  const size_t pick = below(api.random(), room.unasked.size());
  room.question = &room.deck->questions[room.unasked[pick]];
  room.unasked.erase(room.unasked.begin() + std::ptrdiff_t(pick));
  room.played.clear();
  for (Seat& s : room.seats) {
    s.pai.clear(), s.vai.clear(), s.voters.clear();
    s.tsc = 0;
    s.played = s.voted = false;
    deal(api, room, s);
  }
  enter(api, room, ShowQuestion);
}

// Fills the hand from the pile, without putting cards back. A hand stays short when the pile runs
// out: with 30 answers, four seats and hands of five, the first deal takes 20 and each turn in
// which all play takes four, so turn 4 finds two cards left and only the first two seats are
// filled up.
void QuickPlayGame::deal(ZoneApi& api, Room& room, Seat& seat) {
  while (int32_t(seat.hand.size()) < settings_.handSize && !room.pile.empty()) {
    const size_t pick = below(api.random(), room.pile.size());
    seat.hand.push_back(&room.deck->answers[room.pile[pick]]);
    room.pile.erase(room.pile.begin() + std::ptrdiff_t(pick));
  }
}

void QuickPlayGame::showAnswers(ZoneApi& api, Room& room) {
  // Shuffled once here, so the table order isn't the order of play and stays the same through the
  // voting and the results.
  shuffle(api.random(), room.played);
  for (Seat& s : room.seats) s.act = !s.played;
  // Played cards are out of the game; the pile deals what is left.
  enter(api, room, ShowAnswers);
}

void QuickPlayGame::showVotes(ZoneApi& api, Room& room) {
  // A card whose player has left may have votes, but they score for nobody. A seat plays at most
  // one card a turn, so its voters and turn points can be set rather than added up.
  for (const Played& p : room.played)
    if (Seat* author = room.seat(p.by)) {
      author->voters = p.voters;
      author->tsc = kVotePoints * int32_t(p.voters.size());
      author->sc += author->tsc;
    }
  // Needs every total finished, hence a second loop. The rank is one more than the number of seats
  // with a higher total, so totals of 300, 200, 200 and 100 rank 1, 2, 2 and 4.
  for (Seat& s : room.seats)
    s.rk = 1 + int32_t(std::count_if(room.seats.begin(), room.seats.end(), [&](const Seat& o) { return o.sc > s.sc; }));
  enter(api, room, ShowVotes);
}

// Ends a phase early once no seat can still act. Called after each card, each vote and each leave.
void QuickPlayGame::checkActed(ZoneApi& api, Room& room) {
  // A seat with no cards can't play, so it isn't waited for.
  if (room.state == ShowQuestion &&
      std::all_of(room.seats.begin(), room.seats.end(), [](const Seat& s) { return s.played || s.hand.empty(); }))
    return showAnswers(api, room);
  // A seat facing only its own card has nothing to vote for. If A alone played, the phase ends
  // once B and C have voted; if nobody played, no seat is waited for.
  if (room.state == ShowAnswers &&
      std::all_of(room.seats.begin(), room.seats.end(), [&](const Seat& s) { return s.voted || !room.canVote(s); }))
    return showVotes(api, room);
}

// Looks at the state itself, since the timer's name says only which bot is due. The move goes
// through the same checks as a person's.
void QuickPlayGame::botActs(ZoneApi& api, Room& room, Seat& bot) {
  // The id passed on is the deck card's own string, so it stays valid when pickAnswer erases the
  // pointer from the hand.
  if (room.state == ShowQuestion && !bot.played && !bot.hand.empty())
    return pickAnswer(api, room, bot, bot.hand[below(api.random(), bot.hand.size())]->id);
  if (room.state == ShowAnswers && !bot.voted && room.canVote(bot)) {
    std::vector<const Played*> others;
    for (const Played& p : room.played)
      if (p.by != bot.id) others.push_back(&p);
    pickVote(api, room, bot, others[below(api.random(), others.size())]->card->id);
  }
}

void QuickPlayGame::onTimer(ZoneApi& api, const std::string& name) {
  std::lock_guard lock(mutex_);
  if (name.rfind("state:", 0) == 0) {
    if (Room* room = roomNamed(name.substr(6))) endState(api, *room);
  } else if (name.rfind("bot:", 0) == 0) {
    // Splits "bot:qp_ab12:bot-x9" at position 11, the first colon after the prefix, into room
    // "qp_ab12" and seat "bot-x9".
    const size_t split = name.find(':', 4);
    Room* room = split == std::string::npos ? nullptr : roomNamed(name.substr(4, split - 4));
    Seat* bot = room ? room->seat(name.substr(split + 1)) : nullptr;
    if (bot) botActs(api, *room, *bot);
  }
}

// Steps a game forward without waiting for timers, until it reaches the wanted state or a final
// one, for at most 100 steps. In each step the bots act first, and people who haven't acted are
// passed over as if the time had run out.
void QuickPlayGame::runTo(ZoneApi& api, const std::string& name, int32_t state) {
  std::lock_guard lock(mutex_);
  for (int steps = 0; steps < 100; ++steps) {
    Room* room = roomNamed(name);
    if (!room || room->state == state || room->state == GameEnd || room->state == GameAbandoned) return;
    const int32_t before = room->state, turn = room->turn;
    for (Seat& s : room->seats)
      if (s.bot) botActs(api, *room, s);
    // If the bots' moves already ended the phase, calling endState as well would skip the next
    // one.
    if (room->state == before && room->turn == turn) endState(api, *room);
  }
}

// ----- what the room shows

void QuickPlayGame::userEvent(ZoneApi& api, const Room& room, const std::string& event, const std::string& player) {
  api.respondToRoom(room.name, "USER_EVENT", Payload().putUtfString("evt", event).putUtfString("id", player));
}

// Sends the named variables, and the state with every update, so an empty list still announces a
// new state. They are built from the room as it is now, so callers must change the room first.
void QuickPlayGame::publish(ZoneApi& api, Room& room, std::vector<std::string> names, std::vector<std::string> removed) {
  Payload changed;
  for (const std::string& name : names) putVariable(changed, room, name);
  changed.putInt("STT", room.state);
  api.setRoomVariables(room.name, changed, removed);
  // The log keeps only the latest kMaxUpdateLog updates, dropping the oldest first.
  if (updates_.size() >= kMaxUpdateLog) updates_.pop_front();
  updates_.push_back({room.name, std::move(changed), std::move(removed)});
}

// Builds one variable by name. An unknown name, or one of a seat that no longer exists, adds
// nothing; leave has such variables deleted through the removed list instead.
void QuickPlayGame::putVariable(Payload& out, const Room& room, const std::string& name) const {
  if (name == "AUSRS") {
    std::vector<std::string> ids;
    for (const Seat& s : room.seats) ids.push_back(s.id);
    out.putUtfStringArray(name, std::move(ids));
  } else if (name == "GID") {
    out.putUtfString(name, room.gid);
  } else if (name == "CFG") {
    Payload times;
    for (const auto& [state, millis] : settings_.stateMillis) times.putInt(std::to_string(state), millis);
    Payload config;
    config.putInt("wt", settings_.stateMillis.at(Lobby)).putInt("tt", settings_.turns).putInt("scc", settings_.handSize);
    config.putInt("minp", settings_.minPlayers).putInt("maxp", settings_.maxPlayers).putObject("tds", std::move(times));
    out.putObject(name, std::move(config));
  } else if (name == "GDATA") {
    std::vector<Payload> answers;
    // The answers are listed from ShowAnswers on and their voters from ShowVotes on; before that
    // both lists are empty. The loop runs over a temporary copy, which lives until the loop ends.
    for (const Played& p : room.state >= ShowAnswers ? room.played : std::vector<Played>{}) {
      Payload answer;
      answer.putUtfString("ply", p.by).putUtfStringArray("voters", room.state >= ShowVotes ? p.voters : std::vector<std::string>{});
      answer.putObject("ans", cardObject(*p.card));
      answers.push_back(std::move(answer));
    }
    Payload turn;
    // Before the first turn the number is 0 and the question an empty object.
    turn.putInt("tno", room.turn).putObject("ques", room.question ? cardObject(*room.question) : Payload{});
    turn.putObjectArray("anws", std::move(answers));
    out.putObject(name, std::move(turn));
  } else if (name.ends_with(kVarSuffix) || name.ends_with(kFixSuffix)) {
    const Seat* s = room.seat(name.substr(0, name.size() - 4));
    if (!s) return;
    Payload object;
    if (name.ends_with(kFixSuffix)) {
      object.putUtfString("id", s->id).putUtfString("pf", s->pf).putUtfString("dn", s->dn);
      object.putObject("av", s->av).putBool("bot", s->bot);
    } else {
      std::vector<Payload> hand;
      for (const QuickCard* card : s->hand) hand.push_back(cardObject(*card));
      object.putInt("sc", s->sc).putInt("rk", s->rk).putInt("tsc", s->tsc).putUtfString("pai", s->pai);
      object.putUtfStringArray("voters", s->voters).putUtfString("vai", s->vai);
      object.putBool("act", s->act).putBool("oog", s->oog).putObjectArray("acs", std::move(hand));
    }
    out.putObject(name, std::move(object));
  }
}

// ----- look-ups and read-outs

QuickPlayGame::Room* QuickPlayGame::roomNamed(const std::string& name) {
  return const_cast<Room*>(std::as_const(*this).roomNamed(name));
}

const QuickPlayGame::Room* QuickPlayGame::roomNamed(const std::string& name) const {
  for (const auto& room : rooms_)
    if (room->name == name) return room.get();
  return nullptr;
}

QuickPlayGame::Room* QuickPlayGame::roomWith(const std::string& player) {
  for (auto& room : rooms_)
    if (room->seat(player)) return room.get();
  return nullptr;
}

std::optional<std::string> QuickPlayGame::roomOf(const std::string& player) const {
  std::lock_guard lock(mutex_);
  // roomWith exists only for a non-const object; the cast is sound because it changes nothing.
  Room* room = const_cast<QuickPlayGame*>(this)->roomWith(player);
  return room ? std::optional(room->name) : std::nullopt;
}

std::optional<int32_t> QuickPlayGame::stateOf(const std::string& name) const {
  std::lock_guard lock(mutex_);
  const Room* room = roomNamed(name);
  return room ? std::optional(room->state) : std::nullopt;
}

std::optional<int64_t> QuickPlayGame::stateEndsAt(const std::string& name) const {
  std::lock_guard lock(mutex_);
  const Room* room = roomNamed(name);
  // Empty both for an unknown room and for a game that is over; stateOf tells the two apart.
  return room ? room->endsAt : std::nullopt;
}

std::vector<QuickPlayGame::Update> QuickPlayGame::updateLog() const {
  std::lock_guard lock(mutex_);
  // Copies the log while the lock is held, so the caller can read it while the game goes on.
  return {updates_.begin(), updates_.end()};
}

}  // namespace devserver::cards
