/*
 * Gathers callers that need the player's record onto one fetch: Check queues the follow-up and
 * starts the fetch if none is running, and Answered stores the record and runs the queue.
 */
#include "games/quiz/content/PlayerGameRecord.h"

#include <utility>

#include "framework/QBDebug.h"

namespace jollivo::bekora {

void PlayerGameRecord::Check(std::function<void()> next) {
  if (game_) {
    if (next) next();
    return;
  }
  if (next) waiting_.push_back(std::move(next));
  if (fetching_) return;
  // Set before the call: a fetch that answers at once runs Answered inside it, and setting the
  // flag afterwards would block every later fetch.
  fetching_ = true;
  fetch_(Answer([this, alive = alive_.Watch()](bool ok, std::string, GamePtr game) {
    if (!alive.Gone()) Answered(ok, std::move(game));
  }));
}

void PlayerGameRecord::Answered(bool ok, GamePtr game) {
  fetching_ = false;
  // Success without a record counts as a failure, so game_ stays null and the follow-ups still
  // run.
  if (ok && game) {
    vintor::QBDebug::Log(" Player registration BKR is successfull");
    game_ = std::move(game);
  } else {
    vintor::QBDebug::LogError("Registering player for BEKORA failed");
  }
  // A follow-up may ask again; it joins the next fetch, not this list.
  auto waiting = std::exchange(waiting_, {});
  for (auto& next : waiting) next();
}

}  // namespace jollivo::bekora
