/*
 * Turns the player's XP into a level and a fill by scanning the catalogue's entries in order on
 * each call, while a level item's gem and XP figures are read live from DQ_MatchEndAPI.
 */
#include "games/board/shell/DQ_LevelManager.h"

#include "games/board/shell/DQ_MatchEndAPI.h"
#include "games/board/shell/DQ_Util.h"
#include "games/board/shell/PlayerProfile.h"

namespace jollivo::dicequest {

const std::optional<std::vector<std::string>>& LevelItem::XpsAwards() const {
  if (!xpsAwards_) {
    const std::optional<std::string> text = GetString(LevelItemSchema::XpsAwardedCSV);
    // The outer optional says whether the text was read, the inner one whether it held a list, so
    // a missing list is remembered too.
    xpsAwards_ = text && !text->empty() ? std::optional(DQ_Util::SplitAtCommas(*text)) : std::nullopt;
  }
  return *xpsAwards_;
}

int LevelItem::LevelUpGemsAwarded() const { return DQ_MatchEndAPI::Instance().GetGemToBeRewarded(); }
int LevelItem::GetXPRewardForPos(int) const { return DQ_MatchEndAPI::Instance().GetXpToBeRewarded(); }

int DQ_LevelManager::CurrentXp() { return PlayerProfile::XP(); }

std::shared_ptr<LevelItem> DQ_LevelManager::GetLevelFor(int xp) {
  for (const auto& level : Entries())
    if (level->MinXp() <= xp && xp <= level->MaxXp()) return level;
  return nullptr;
}

float DQ_LevelManager::GetCurrLevelPer() {
  const int xp = CurrentXp();
  const auto level = GetLevelFor(xp);
  if (!level) return 0;
  // In a range of 100 to 199, 100 XP gives 1/100 and 199 gives 100/100; the + 1 also keeps the
  // divisor at 1 for a range of a single XP.
  return static_cast<float>(xp - level->MinXp() + 1) / static_cast<float>(level->MaxXp() - level->MinXp() + 1);
}

DQ_LevelManager::Shown DQ_LevelManager::DisplayLevel() {
  const int xp = CurrentXp();
  if (const auto level = GetLevelFor(xp)) return {level->LevelNumber(), GetCurrLevelPer()};
  Shown shown;
  // There is no early exit, so the last entry in list order that ends below the XP wins.
  for (const auto& level : Entries())
    if (level->MaxXp() < xp) shown = {level->LevelNumber(), 1.0f};
  return shown;
}

}  // namespace jollivo::dicequest
