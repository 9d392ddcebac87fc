#include "games/board/match/LudoInGameScript.h"

#include <algorithm>

#include "framework/QBDebug.h"
#include "games/board/shell/GameConfig.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "games/board/online/PodiumScreen.h"
#include "games/board/shell/DQ_GameManager.h"
#include "games/board/shell/DQ_MatchEndAPI.h"
#include "games/board/shell/PlayerProfile.h"

namespace jollivo::dicequest {
namespace {

constexpr float kStepSeconds = 0.17f;

}  // namespace

LudoInGameScript::LudoInGameScript() {
  registerOperation("HideLoading", &LudoInGameScript::HideLoading);
}

void LudoInGameScript::Awake() {
  RegisterInstance();
  PlayerProfile::iWinnerPos = 0;
}

void LudoInGameScript::Start() {
  PlayerProfile::rounds_in_session += 1;
  PlayerProfile::last_round_result(PlayerProfile::round_result);
  match_.emplace(PlayerProfile::MatchSettingsNow());
  PlayerProfile::listPlayerData = match_->listPlayerData();
  RoundStartEvent();
  invoke("HideLoading", PlayerProfile::iGameMode == 2 ? 4.5f : 2.0f);
}

// The round's start and the match screen, as the analytics count them: against the computer,
// one player and its bots; pass-and-play, every seat a player. The online kinds come with online
// play.
void LudoInGameScript::RoundStartEvent() {
  const int seats = static_cast<int>(match_->Players().size());
  quenbrook::GameAnalyticsEventTracker::Round round{.roundId = PlayerProfile::round_Id,
                                                    .roundMode = PlayerProfile::round_type,
                                                    .roundStartType = PlayerProfile::round_start_type,
                                                    .levelFirstPlay = PlayerProfile::IsFTUE(),
                                                    .roundNum = 1};
  std::string screen;
  if (PlayerProfile::round_type == "vs_computer") {
    round.adultPlayers = 1;
    round.botPlayers = PlayerProfile::iAiCounrt;
    screen = PlayerProfile::iAiCounrt == 1 ? "vs_computer_gameplay_2player" : "vs_computer_gameplay_4player";
  } else if (PlayerProfile::round_type == "pass_n_play") {
    round.adultPlayers = seats;
    screen = "pass_n_play_" + std::to_string(seats) + "player";
  } else {
    return;
  }
  auto& tracker = quenbrook::GameAnalyticsEventTracker::Instance();
  tracker.LogRoundStarted(EventParameterMapping::APP_NAME, round, {});
  tracker.LogUIOpen(EventParameterMapping::APP_NAME, "Screen", screen, "");
}

void LudoInGameScript::HideLoading() {
  m_LoadingScreenShown = false;
  startRoutine(Turn(), "turn");
}

void LudoInGameScript::RollDaiOnTap() {
  if (isArrowShown) rolled_ = true;
}

void LudoInGameScript::GotuOnTap(int token) {
  if (std::find(ringedTokens.begin(), ringedTokens.end(), token) != ringedTokens.end()) tapped_ = token;
}

float LudoInGameScript::MoveSeconds(int steps, bool reachedHome, int captured) {
  // The last step onto the centre holds 0.7 s; captured tokens fly home 0.2 s apart, each
  // back in its yard 1.533 s after it set off.
  float seconds = float(steps) * kStepSeconds;
  if (reachedHome) seconds += 0.7f - kStepSeconds;
  if (captured > 0) seconds += 0.2f * float(captured - 1) + 0.2f + 0.833f + 0.5f;
  return seconds;
}

engine::Routine LudoInGameScript::Turn() {
  ++turnsStarted;
  const int seat = match_->SelectedPlayer();
  const bool bot = match_->Seats()[static_cast<size_t>(seat)].isAI;
  LudoMatch::Next next = LudoMatch::Next::TurnPassed;
  do {
    if (bot) {
      auto roll = engine::waitSeconds(0.8f);
      co_await roll;
    } else {
      isArrowShown = true;
      auto tap = engine::waitUntil([this] { return rolled_; });
      co_await tap;
      isArrowShown = rolled_ = false;
    }
    isDiceSpinning = true;
    auto spin = engine::waitSeconds(0.7f);
    co_await spin;
    isDiceSpinning = false;
    const int number = match_->Roll();
    lastNumber = number;
    const std::vector<int> movable = match_->Movable(number);
    if (movable.empty()) {
      auto pass = engine::waitSeconds(bot ? 0.3f : 0.5f);
      co_await pass;
      Record({seat, number, -1, 0});
      next = match_->NoMove();
      break;
    }
    int token = movable.front();
    if (movable.size() == 1) {
      auto alone = engine::waitSeconds(0.5f);
      co_await alone;
    } else if (bot) {
      token = match_->BotChoice(movable, number);
      auto tapLater = engine::waitSeconds(0.5f);
      co_await tapLater;
    } else {
      ringedTokens = movable;
      auto choice = engine::waitUntil([this] { return tapped_ >= 0; });
      co_await choice;
      token = tapped_;
      tapped_ = -1;
      ringedTokens.clear();
    }
    const int steps = match_->Table().Token(token).isReadyToStart ? 1 : number;
    next = match_->Move(token);
    const Gotu& moved = match_->Table().Token(token);
    Record({seat, number, token, moved.iPos});
    auto walk = engine::waitSeconds(MoveSeconds(steps, moved.iPos == static_cast<int>(moved.pathTile.size()), match_->LastCaptured()));
    co_await walk;
  } while (next == LudoMatch::Next::RollAgain);
  AfterTurn(next);
}

void LudoInGameScript::Record(TraceEntry entry) {
  const auto [seat, number, token, iPos] = entry;
  vintor::QBDebug::Log("Dicequest " + match_->Seats()[static_cast<size_t>(seat)].name + " rolled " + std::to_string(number) +
                       (token < 0 ? ", no move" : ", token " + std::to_string(token) + " to " + std::to_string(iPos)));
  trace.push_back(entry);
}

void LudoInGameScript::AfterTurn(LudoMatch::Next next) {
  PlayerProfile::listPlayerData = match_->listPlayerData();
  if (next == LudoMatch::Next::Over) {
    startRoutine(CallShowPodium(), "podium");
    return;
  }
  // On one device the next seat plays on the next frame.
  startRoutine(NextPlayerChaal(0), "next");
}

engine::Routine LudoInGameScript::NextPlayerChaal(float delay) {
  if (delay > 0) {
    auto wait = engine::waitSeconds(delay);
    co_await wait;
  } else {
    auto frame = engine::nextFrame();
    co_await frame;
  }
  if (match_->isGameOver()) co_return;
  startRoutine(Turn(), "turn");
}

void LudoInGameScript::RemodePlayer(const std::string& name) {
  const int before = match_->SelectedPlayer();
  match_->RemodePlayer(name);
  PlayerProfile::listPlayerData = match_->listPlayerData();
  if (match_->isGameOver()) {
    stopRoutine("turn");
    startRoutine(CallShowPodium(), "podium");
    return;
  }
  if (match_->SelectedPlayer() == before) return;
  stopRoutine("turn");
  isArrowShown = rolled_ = false;
  ringedTokens.clear();
  startRoutine(NextPlayerChaal(1.1f), "next");
}

engine::Routine LudoInGameScript::CallShowPodium() {
  isGameOver = true;
  const int coins = PlayerProfile::Coins(), gems = PlayerProfile::Gems();
  if (!reported_) {
    reported_ = true;
    DQ_MatchEndAPI::Instance().SendMatchEndResults();
  }
  auto wait = engine::waitSeconds(3.0f);
  co_await wait;
  std::string places;
  for (const PlayerData& record : PlayerProfile::listPlayerData) places += " " + record.sName + " " + std::to_string(record.iPos);
  vintor::QBDebug::Log("Dicequest podium:" + places);
  if (auto podium = PodiumScreen::Instance()) podium->UpdatePodiumRank(PlayerProfile::listPlayerData, coins, gems);
  if (auto host = DQ_GameManager::Instance()) host->PodiumShown();
}

}  // namespace jollivo::dicequest
