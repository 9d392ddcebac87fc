#include "games/quiz/gameplay/TrackManager.h"

#include <memory>

#include "engine/Log.h"
#include "framework/UtilLists.h"

namespace jollivo::bekora {
namespace {

Theme ThemeOf(const ThemeRecord& record) { return {record.Id().value_or(""), record.Obstacles()}; }

}  // namespace

ThemeManager::ThemeManager() {
  const std::vector<std::shared_ptr<ThemeRecord>> themes = ThemeCatalogue::Entries();
  if (themes.empty()) return;  // the catalogue has logged its missing document
  SelectedTheme = ThemeOf(*themes[static_cast<std::size_t>(GetRandomThemeID())]);
}

int ThemeManager::GetRandomThemeID() {
  const int count = static_cast<int>(ThemeCatalogue::Entries().size());
  const int draw = vintor::Util::GetRandomNumber(0, 10);
  if (count == 2) return draw > 4 ? 1 : 0;
  return count > 0 ? vintor::Util::GetRandomNumber(0, count) : 0;
}

void ThemeManager::SetTheme(const std::string& id) {
  for (const std::shared_ptr<ThemeRecord>& theme : ThemeCatalogue::Entries())
    if (theme->Id() == id) {
      SelectedTheme = ThemeOf(*theme);
      return;
    }
  engine::logError("selected theme is not present : " + id);
  const std::vector<std::shared_ptr<ThemeRecord>> themes = ThemeCatalogue::Entries();
  SelectedTheme = themes.empty() ? Theme{id, {}} : ThemeOf(*themes[static_cast<std::size_t>(GetRandomThemeID())]);
}

}  // namespace jollivo::bekora
