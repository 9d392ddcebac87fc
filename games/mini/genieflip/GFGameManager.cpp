/*
 * Holds the rules of a match that need no scene: what is wished, who has granted how often, and
 * what the bot will do. For a bot match a level is picked and turned into a partly shuffled list
 * of right, wrong and missed taps. That list is read at the count kept in GFScoreAndWishManager,
 * so a replay must drop both singletons, or the bot would start partway into its new plan.
 */
#include "games/mini/genieflip/GFGameManager.h"

#include <array>
#include <utility>

#include "engine/Log.h"
#include "engine/Random.h"
#include "games/mini/common/GameCourse.h"
#include "framework/QBDebug.h"

namespace jollivo::genieflip {

int32_t GFGameManager::NumberofTimesGamePlayed() const { return common::PlayCount(); }

void GFGameManager::SetNumberofTimesGamePlayed(int32_t value) const { common::SetPlayCount(value); }

GFWishItem GFGameManager::GetCurrentWish() const {
  const int32_t wish = GFScoreAndWishManager::Instance().mWishTurnId;
  return wish < 0 ? GFWishItem::eNone : static_cast<GFWishItem>(wish);
}

int32_t GFGameManager::GetGameSessionDuration() const {
  return GFConfigManager::Instance().GetGameConfigDetail().SessionTimer;
}

int32_t GFGameManager::GetTobbleWishDuration() const {
  return GFConfigManager::Instance().GetGameConfigDetail().WishDuration;
}

int32_t GFGameManager::GetNoOfWishProvided(bool isTotal) const {
  if (!IsBotMode()) return mNoOfWishProvidedInPVP;
  return isTotal ? mNoOfWishProvidedInPVBByPlayer + mNoOfWishProvidedInPVBByBot : mNoOfWishProvidedInPVBByPlayer;
}

void GFGameManager::CountGrant(JVParticipantType granter) {
  if (!IsBotMode())
    ++mNoOfWishProvidedInPVP;
  else if (granter == JVParticipantType::ePlayer)
    ++mNoOfWishProvidedInPVBByPlayer;
  else if (granter == JVParticipantType::eOpponent)
    ++mNoOfWishProvidedInPVBByBot;
}

void GFGameManager::SelectARandomBotAndSetSequence() {
  // The upper bound of range is exclusive, so the draw gives 0, 1 or 2. StartTheGame raises the
  // count before this runs, so the first match on a fresh store already sees 1.
  mSelectedBotType = NumberofTimesGamePlayed() < kEasyMatches ? GFBotType::eGFEasyBot
                                                              : static_cast<GFBotType>(engine::Random::range(0, 3));
  mBotInputSeq.clear();
  const GFBotDetail* detail = GetCurrentSelectedBotDetail();
  if (!detail) {
    vintor::QBDebug::LogError(std::string("Genieflip: the configuration has no bot level \"") + BotKey(mSelectedBotType) +
                     "\"; the bot sits this match out");
    return;
  }
  const int32_t attempts = detail->TotalBotAttempts;
  // The casts cut the fraction and the misses take up what is lost: 10 attempts with shares 0.5
  // and 0.25 give 5 right, 2 wrong and 3 missed.
  const int32_t right = static_cast<int32_t>(detail->CorrectWishProb * attempts);
  const int32_t wrong = static_cast<int32_t>(detail->WrongWishProb * attempts);
  // A negative count cast to size_t would become a huge one, hence the floor at 0.
  mBotInputSeq.insert(mBotInputSeq.end(), static_cast<size_t>(std::max(right, 0)), GFInputType::eCorrectWish);
  mBotInputSeq.insert(mBotInputSeq.end(), static_cast<size_t>(std::max(wrong, 0)), GFInputType::eWrongWish);
  if (attempts - right - wrong > 0)
    mBotInputSeq.insert(mBotInputSeq.end(), static_cast<size_t>(attempts - right - wrong), GFInputType::eMissedWish);
  ShuffleTheList(mBotInputSeq);
}

void GFGameManager::ShuffleTheList(std::vector<GFInputType>& list) {
  const int n = static_cast<int>(list.size());
  if (n < 4) return;
  // Each place from the third on swaps with itself or a later one. The last place is left out
  // because it could only swap with itself.
  for (int p = 2; p <= n - 2; ++p) std::swap(list[size_t(p)], list[size_t(engine::Random::range(p, n))]);
}

const GFBotDetail* GFGameManager::GetCurrentSelectedBotDetail() const {
  return GFConfigManager::Instance().GetGameConfigDetail().Find(BotKey(mSelectedBotType));
}

GFInputType GFGameManager::GetCurrentInputTypeForBot() const {
  const int32_t next = GFScoreAndWishManager::Instance().GetBotInputCount();
  return next >= 0 && next < static_cast<int32_t>(mBotInputSeq.size()) ? mBotInputSeq[size_t(next)] : GFInputType::eNone;
}

GFWishItem GFGameManager::GetCurrentInputForBot() const {
  switch (GetCurrentInputTypeForBot()) {
    case GFInputType::eCorrectWish: return GetCurrentWish();
    case GFInputType::eWrongWish: return GetRandomWishItemForWrongInput();
    default: return GFWishItem::eNone;
  }
}

GFWishItem GFGameManager::GetRandomWishItemForWrongInput() const {
  const GFWishItem current = GetCurrentWish();
  // Five values less the current one leave four: for eBone these are eCollar, eBall, eFlower and
  // eNone.
  std::array<GFWishItem, 5> others{};
  int count = 0;
  for (int item = 0; item <= static_cast<int>(GFWishItem::eNone); ++item)
    if (static_cast<GFWishItem>(item) != current) others[size_t(count++)] = static_cast<GFWishItem>(item);
  return others[size_t(engine::Random::range(0, count))];
}

void GFScoreAndWishManager::IncrementWishTurnId() {
  GFWishItem wish = static_cast<GFWishItem>(engine::Random::range(0, 4));
  // Stepping past a repeat makes the next item likelier: after eBone, eBall comes up half the
  // time, eCollar and eFlower a quarter each. The flower needs its own case, since 3 + 1 would be
  // eNone.
  if (wish == mPreviousWish)
    wish = wish == GFWishItem::eFlower ? GFWishItem::eBall : static_cast<GFWishItem>(static_cast<int32_t>(wish) + 1);
  mWishTurnId = static_cast<int32_t>(wish);
  mPreviousWish = wish;
}

void DestroyAllSingletonInstances() {
  GFGameManager::DestroyInstance();
  GFScoreAndWishManager::DestroyInstance();
  GFConfigManager::DestroyInstance();
  GFEventManager::DestroyInstance();
}

}  // namespace jollivo::genieflip
