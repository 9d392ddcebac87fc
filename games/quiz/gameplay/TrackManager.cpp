/*
 * Picks a theme from the catalogue and runs a looping strip of track pieces dressed in it.
 * TrackManager::Init gives each piece its list index, which selects both the section it shows and
 * the neighbour it is later placed under. OnUpdate passes the speed and time on to the pieces, and
 * a piece's own LateUpdate moves it back below its neighbour once it has scrolled past its height.
 * Init has to run first, because it measures that height.
 */
#include "games/quiz/gameplay/TrackManager.h"

#include <memory>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/Json.h"
#include "framework/UtilJson.h"
#include "framework/UtilLists.h"
#include "framework/UtilPictures.h"
#include "games/quiz/gameplay/Game.h"

namespace jollivo::bekora {
namespace {

Theme ThemeOf(const ThemeRecord& record) {
  return {record.Id().value_or(""), record.Obstacles(), record.MoveConfigId(), record.BGSections()};
}

// A missing key gives an empty list. Items that are not objects are skipped and later ones move
// up, so an index in the result can differ from the one in the document.
template <typename T>
std::vector<std::shared_ptr<const T>> RecordsUnder(const vintor::core::BaseModel& model, const char* key) {
  std::vector<std::shared_ptr<const T>> records;
  if (const vintor::JsonArrayPtr array = model.Get<vintor::JsonArrayPtr>(key))
    for (const vintor::JsonValue& item : *array)
      if (vintor::JsonObjectPtr object = item.object()) records.push_back(std::make_shared<const T>(object));
  return records;
}

}  // namespace

std::vector<int> BGDecal::Offset() const {
  std::vector<int> offset;
  if (const vintor::JsonArrayPtr array = Get<vintor::JsonArrayPtr>("offset")) {
    for (const vintor::JsonValue& item : *array) {
      // Fractions are cut toward zero, so 2.7 gives 2 and -2.7 gives -2. Items that are not
      // numbers are left out.
      if (item.isInteger())
        offset.push_back(static_cast<int>(item.asInteger()));
      else if (item.isDouble())
        offset.push_back(static_cast<int>(item.asDouble()));
    }
  }
  return offset;
}

const std::vector<BGSectionPtr>& ThemeRecord::BGSections() const {
  // The optional tells "not read yet" from "read and empty", so a record without sections is not
  // parsed again at each call.
  if (!sections_) sections_ = RecordsUnder<BGSection>(*this, "sections");
  return *sections_;
}

const std::vector<std::shared_ptr<const BGDecal>>& ThemeRecord::Decals() const {
  if (!decals_) decals_ = RecordsUnder<BGDecal>(*this, "decals");
  return *decals_;
}

ThemeManager::ThemeManager() {
  const std::vector<std::shared_ptr<ThemeRecord>> themes = ThemeCatalogue::Entries();
  if (themes.empty()) return;  // the catalogue has logged its missing document
  SelectedTheme = ThemeOf(*themes[static_cast<std::size_t>(GetRandomThemeID())]);
}

// Gives an index into the catalogue's entries, not a record's id. An empty catalogue also gives 0,
// so callers check for entries before they use it.
int ThemeManager::GetRandomThemeID() {
  const int count = static_cast<int>(ThemeCatalogue::Entries().size());
  const int draw = vintor::Util::GetRandomNumber(0, 10);
  // Draws 0 to 4 take the first of two themes and 5 to 9 the second, an even split. Any other
  // count ignores this draw and makes its own.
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
  if (!themes.empty()) {
    SelectedTheme = ThemeOf(*themes[static_cast<std::size_t>(GetRandomThemeID())]);
    return;
  }
  // With nothing to draw from, a blank theme keeps the requested id, so the error
  // EnvironmentTrack::Init logs for a missing section can still name it.
  SelectedTheme = Theme();
  SelectedTheme.ID = id;
}

}  // namespace jollivo::bekora

namespace jollivo::bekora {

void TrackSection::InitSection(const BGSection& section) {
  // An earlier Init may have hidden this slot, so it is switched on again first.
  gameObject().setActive(true);
  SetTrack(section.Texture());
}

void TrackSection::SetTrack(const std::string& texturePath) {
  // Only a secure address is fetched (and cached under its hash); any other path names a
  // shipped picture and is never handed to the downloader.
  if (texturePath.starts_with("https://")) {
    vintor::Util::SetOrDownloadTexture(texturePath, TrackTexture, {}, [](bool) {});
    return;
  }
  std::shared_ptr<engine::Texture> picture = vintor::Util::GetTexture(vintor::Util::StripExtensions(texturePath));
  // A picture that is not found is logged, and the empty pointer still goes to the widget.
  if (!picture) engine::logError("track section picture not present : " + texturePath);
  if (TrackTexture) TrackTexture->setTexture(std::move(picture));
}

void TrackSection::HideSection() { gameObject().setActive(false); }

void EnvironmentTrack::Init(const Theme& theme, int index) {
  TrackIndex = index;
  const std::shared_ptr<MoveConfig> config = MoveConfigManager::GetConfig(theme.MoveConfigId);
  if (!config) engine::logError("track move config not present : " + theme.MoveConfigId);
  if (config) MovingObject::Init(*config);
  const bool hasSection = static_cast<std::size_t>(index) < theme.BGSections.size();
  if (!hasSection) engine::logError("theme " + theme.ID + " has no section for track piece " + std::to_string(index));
  float width = 0, height = 0;
  for (std::size_t k = 0; k < trackSections.size(); ++k) {
    const engine::Handle<TrackSection>& slot = trackSections[k];
    if (!slot) continue;
    // The slot number only limits how many slots show; the picture comes from the piece's index.
    // With two sections and three slots, piece 1 shows section 1 on slots 0 and 1 and hides slot
    // 2. A piece without a section hides all its slots.
    if (k >= theme.BGSections.size() || !hasSection) {
      slot->HideSection();
      continue;
    }
    slot->InitSection(*theme.BGSections[static_cast<std::size_t>(index)]);
    // The first slot with a height fixes the piece's size.
    if (static_cast<int>(height) == 0 && slot->TrackTexture) {
      width += static_cast<float>(slot->TrackTexture->width());
      height += static_cast<float>(slot->TrackTexture->height());
    }
  }
  // If no slot gave a height, the threshold is 0 and the piece counts as scrolled out as soon as
  // its y rises above 0.
  SetUpLastVisiblePoint(width, height);
}

void EnvironmentTrack::LateUpdate() {
  const engine::Vector3 local = transform().localPosition();
  if (local.y <= LastVisibilePoint.y) return;
  const engine::Handle<Game> game = Game::Instance();
  // GameEndScreen sets this state to None when it shows, which ends the recycling.
  if (!game || game->CurrentGameState == GameState::None) return;
  const engine::Handle<TrackManager> track = TrackManager::Instance();
  if (!track) return;
  // Placing by the neighbour's present position, not by a fixed jump, keeps overshoot from adding
  // up into gaps. With a height of 1000 and the neighbour at y 200, the piece goes to -800.
  const float y = track->GetNextTrackPosition(TrackIndex).y - LastVisibilePoint.y;
  transform().setLocalPosition({local.x, y, local.z});
  SetPos(local.x, y);
}

void TrackManager::Init(const Theme& theme) {
  // An empty entry still uses up its index, so the pieces after it keep their own sections.
  for (std::size_t i = 0; i < TrackList.size(); ++i)
    if (TrackList[i]) TrackList[i]->Init(theme, static_cast<int>(i));
}

void TrackManager::OnUpdate(float dt, engine::Vector2 moveSpeed) {
  for (const engine::Handle<EnvironmentTrack>& piece : TrackList) {
    if (!piece) continue;
    piece->SetGameMoveSpeed(moveSpeed);
    piece->OnUpdate(dt, moveSpeed);
  }
}

engine::Vector2 TrackManager::GetNextTrackPosition(int trackIndex) const {
  if (TrackList.empty()) return {};
  // Index 0 wraps to the end: among three pieces, 0 follows 2 and 2 follows 1. An empty entry or
  // an index past the list gives the origin.
  const std::size_t before = trackIndex <= 0 ? TrackList.size() - 1 : static_cast<std::size_t>(trackIndex - 1);
  if (before >= TrackList.size() || !TrackList[before]) return {};
  const engine::Vector3 local = TrackList[before]->transform().localPosition();
  return {local.x, local.y};
}

// The first piece speaks for the whole track, since OnUpdate hands the same move speed to each
// piece.
engine::Vector2 TrackManager::TrackSpeed() const {
  return TrackList.empty() || !TrackList[0] ? engine::Vector2{} : TrackList[0]->m_Speed;
}

}  // namespace jollivo::bekora
