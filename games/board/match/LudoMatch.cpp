/*
 * Runs a match step by step: the constructor seats the players and fixes the turn order, then the
 * caller repeats Roll or RollAs, Movable, and Move or NoMove for the seat that SelectedPlayer
 * names. The rolled number stays in `number_`, which Move reads, so a roll has to come before each
 * move. `players_` holds the seats still in the turn order, and `iPlayerIndex_` points into it,
 * not into `seats_`. PassTurn picks the next seat and detects the end of the match; RemoveSeat
 * does both for a player who leaves.
 */
#include "games/board/match/LudoMatch.h"

#include <algorithm>
#include <utility>

#include "engine/Random.h"
#include "games/board/match/BotPlay.h"

namespace jollivo::dicequest {
namespace {

const char* const kSeatNames[] = {"BluePlayer", "RedPlayer", "GreenPlayer", "YellowPlayer"};

std::vector<std::string> DefaultSeatsInPlay(const MatchSettings& settings) {
  // One bot sits at green, index 2. The order of the names has no effect: the constructor only
  // searches the list.
  if (settings.IsAiMode && settings.iAiCounrt == 1) return {"GreenPlayer", "BluePlayer"};
  return {"RedPlayer", "GreenPlayer", "YellowPlayer", "BluePlayer"};
}

}  // namespace

LudoMatch::LudoMatch(MatchSettings settings, SeatDice::Draw draw)
    : settings_(std::move(settings)),
      draw_(draw ? std::move(draw) : SeatDice::Draw([](int a, int b) { return engine::Random::range(a, b); })) {
  if (settings_.arrOfPlayers.empty()) settings_.arrOfPlayers = DefaultSeatsInPlay(settings_);
  for (const char* name : kSeatNames) {
    LudoSeat seat{.name = name, .playing = LudoBoard::ColourOf(name), .dice = SeatDice(draw_)};
    seats_.push_back(std::move(seat));
  }
  if (settings_.IsAiMode) {
    // The human sits at the blue seat; the board turns so that it shows the chosen colour.
    const int p = settings_.iRotationIndex;
    rotation_ = 90 * p;
    // With p = 1 and one bot, blue shows colour 1 and green colour 3; three bots ask for colours
    // 2, 3 and 4. Paths and token names still follow the seat's name.
    if (settings_.iAiCounrt == 1) {
      seats_[0].playing = LudoBoard::ColourOfIndex(p);
      seats_[2].playing = LudoBoard::ColourOfIndex(p + 2);
    } else {
      for (int k = 0; k < 4; ++k) seats_[static_cast<size_t>(k)].playing = LudoBoard::ColourOfIndex(p + k);
    }
  }
  if (settings_.online) {
    settings_.arrOfPlayers.clear();
    for (int seat : settings_.online->players) settings_.arrOfPlayers.emplace_back(kSeatNames[seat]);
    rotation_ = settings_.online->rotation;
    for (size_t k = 0; k < 4; ++k)
      if (settings_.online->colourAtSeat[k] >= 0) seats_[k].playing = LudoBoard::ColourOfIndex(settings_.online->colourAtSeat[k]);
  }
  std::vector<int> order{0, 1, 2, 3};
  // Shuffles from the back. This and the first-turn draw use the result as an index, so `draw_`
  // must leave its upper bound out. Online the seats keep the order 0 to 3.
  for (int i = 3; i > 0 && !settings_.online; --i) std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(draw_(0, i + 1))]);
  for (int k : order) {
    LudoSeat& seat = seats_[static_cast<size_t>(k)];
    const auto& inPlay = settings_.arrOfPlayers;
    if (std::find(inPlay.begin(), inPlay.end(), seat.name) == inPlay.end()) continue;
    seat.isAI = settings_.IsAiMode && seat.name != settings_.PlayerNameInAiMode;
    const BoardColour board = LudoBoard::ColourOf(seat.name);
    const auto& path = LudoBoard::PathOf(seat.name, settings_.isCheatOn);
    for (int i = 0; i < 4; ++i) {
      // Ids are handed out in shuffled seat order, so a token's seat can't be worked out from its
      // id; `arrGotu` is the link.
      const int id = table_.AddToken(LudoBoard::ColourName(board), i, path);
      seat.arrGotu.push_back(id);
      if (settings_.iGameMode == 2) {
        table_.Open(id);
        table_.Walk(id, LudoBoard::OpeningWalk(i, static_cast<int>(path.size())));
      }
    }
    const auto named = settings_.passAndPlayNames.find(seat.name);
    seat.PlayerName = settings_.IsAiMode ? (seat.isAI ? "Computer" : "You")
                      : named != settings_.passAndPlayNames.end() ? named->second : seat.name;
    if (settings_.online) seat.PlayerName = settings_.onlineNames[static_cast<size_t>(k)];
    seat.pData.isMe = (settings_.IsAiMode || settings_.online) && k == 0;
    seat.pData.sName = seat.PlayerName;
    seat.pData.sAvatar = settings_.avatars[static_cast<size_t>(k)];
    seat.pData.sUrl = settings_.pictureUrls[static_cast<size_t>(k)];
    seat.sPackId = settings_.online ? settings_.onlinePacks[static_cast<size_t>(k)] : settings_.packId;
    seat.sSkinName = std::to_string(settings_.skinIds[static_cast<size_t>(k)]);
    players_.push_back(k);
  }
  // Kept apart from `players_`, which shrinks when someone leaves, so listPlayerData still reports
  // the seats that left.
  setUpOrder_ = players_;
  if (settings_.online) {
    iPlayerIndex_ = settings_.online->firstTurn;
  } else if (!players_.empty()) {
    iPlayerIndex_ = draw_(0, static_cast<int>(players_.size()));
  }
}

int LudoMatch::RollAs(int number) {
  newTurn_ = false;
  number_ = number;
  return number_;
}

std::vector<PlayerData> LudoMatch::listPlayerData() const {
  std::vector<PlayerData> records;
  for (int k : setUpOrder_) records.push_back(seats_[static_cast<size_t>(k)].pData);
  return records;
}

int LudoMatch::Roll(bool timeOutAutoPlay) {
  LudoSeat& seat = seats_[static_cast<size_t>(SelectedPlayer())];
  // Only the first roll of a turn resets the dice; extra rolls carry on from it, so the limit on
  // sixes spans the whole turn.
  if (newTurn_) seat.dice.StartTurn();
  newTurn_ = false;
  const int inYard = static_cast<int>(
      std::count_if(seat.arrGotu.begin(), seat.arrGotu.end(), [&](int id) { return table_.Token(id).isReadyToStart; }));
  number_ = seat.dice.BuildUpChaalNumber(inYard, timeOutAutoPlay);
  return number_;
}

std::vector<int> LudoMatch::Movable(int n) const {
  std::vector<int> movable;
  for (int id : seats_[static_cast<size_t>(SelectedPlayer())].arrGotu)
    if (table_.IsCanBeMove(id, n)) movable.push_back(id);
  return movable;
}

int LudoMatch::BotChoice(const std::vector<int>& movable, int n) const {
  if (movable.size() == 1) return movable.front();
  return BotPlay::AICode(table_, movable, n, draw_);
}

LudoMatch::Next LudoMatch::Move(int token) {
  LudoSeat& seat = seats_[static_cast<size_t>(SelectedPlayer())];
  const Gotu& moving = table_.Token(token);
  lastCaptured_ = 0;
  // A 6 spent on opening moves the token one cell, not six: Open leaves `iPos` at 1 and the single
  // Step takes it to 2, path entry 1.
  if (moving.isReadyToStart && number_ == 6) {
    table_.Open(token);
    table_.Step(token);
  } else if (table_.IsCanBeMove(token, number_)) {
    table_.Walk(token, number_);
  } else {
    return PassTurn();
  }
  const bool reachedHome = table_.Token(token).isFinish;
  bool captured = false;
  if (!reachedHome) {
    // Captures returns its own list, so SendHome can change the cell's list inside this loop.
    for (int other : table_.Captures(token)) {
      table_.SendHome(other);
      captured = true;
      ++lastCaptured_;
    }
  }
  // The count grows only when this move brought a token home. In mode 0 the first one finishes the
  // seat. This comes before the extra-roll test, so a seat that finishes on a 6 still passes the
  // turn.
  if (reachedHome && ++seat.iFinishGotuCount >= TokensNeededHome()) {
    seat.pData.iPos = iWinnerPos_++;
    seat.bIsFullFinish = true;
    for (int id : seat.arrGotu) table_.Finish(id);
    return PassTurn();
  }
  // However many tokens one move captures, it earns one extra roll.
  if (number_ == 6 || captured || reachedHome) return Next::RollAgain;
  return PassTurn();
}

bool LudoMatch::EnoughFinished() const {
  const auto finished = std::count_if(players_.begin(), players_.end(),
                                      [&](int k) { return seats_[static_cast<size_t>(k)].bIsFullFinish; });
  // With 4 seats 3 must have finished, with 2 seats one. The signed cast makes an empty list
  // compare against -1 instead of a huge wrapped value.
  return finished >= static_cast<std::ptrdiff_t>(players_.size()) - 1;
}

void LudoMatch::EndMatch() {
  isGameOver_ = true;
  for (int k : players_) {
    LudoSeat& seat = seats_[static_cast<size_t>(k)];
    if (!seat.bIsFullFinish && seat.pData.iPos < 0) seat.pData.iPos = iWinnerPos_++;
  }
}

LudoMatch::Next LudoMatch::PassTurn() {
  newTurn_ = true;
  if (isGameOver_) return Next::Over;
  if (EnoughFinished()) {
    EndMatch();
    return Next::Over;
  }
  const int count = static_cast<int>(players_.size());
  // The loop ends because EnoughFinished was false: at least two seats in the list are unfinished.
  do {
    iPlayerIndex_ = (iPlayerIndex_ + 1) % count;
  } while (seats_[static_cast<size_t>(SelectedPlayer())].bIsFullFinish);
  return Next::TurnPassed;
}

void LudoMatch::RemodePlayer(const std::string& name) {
  auto it = std::find_if(players_.begin(), players_.end(),
                         [&](int k) { return seats_[static_cast<size_t>(k)].PlayerName == name; });
  if (it != players_.end()) RemoveSeat(*it);
}

void LudoMatch::RemoveSeat(int seat) {
  auto it = std::find(players_.begin(), players_.end(), seat);
  if (it == players_.end() || isGameOver_) return;
  const int removed = static_cast<int>(it - players_.begin());
  // Erased before the check, so the leaver is not counted and gets no place from EndMatch: when
  // one of two seats leaves, the other takes the next free place.
  players_.erase(it);
  if (EnoughFinished()) {
    EndMatch();
    return;
  }
  // The seat that moves into the removed one's index plays next; a seat removed before the
  // current one shifts the current one down, so nobody loses a turn.
  if (removed < iPlayerIndex_) {
    --iPlayerIndex_;
    return;
  }
  if (removed > iPlayerIndex_) return;
  newTurn_ = true;
  // If the last seat in the order left, its index now equals the size and wraps to the front:
  // index 3 with 3 seats remaining becomes 0.
  iPlayerIndex_ %= static_cast<int>(players_.size());
  while (seats_[static_cast<size_t>(SelectedPlayer())].bIsFullFinish)
    iPlayerIndex_ = (iPlayerIndex_ + 1) % static_cast<int>(players_.size());
}

}  // namespace jollivo::dicequest
