/*
 * Reads the list of group icons from a JSON resource and fetches each icon's texture on request.
 * The list is loaded by GetAvailableGroupIcons, while the lookups by id and by path search what is
 * already in memory, so that call has to come first. Both containers share the same entries, so a
 * texture stored after a download is seen through either.
 */
#include "chat/lists/QBGroupIconDetails.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <utility>
#include <variant>

#include "framework/Json.h"
#include "framework/JsonText.h"
#include "framework/UtilHash.h"
#include "framework/UtilJson.h"
#include "platform/chat/QBChatManager.h"
#include "platform/downloads/FileDownloader.h"

namespace quenbrook::chat {
namespace {

// An integer, or a text that holds one and nothing else.
std::optional<std::int32_t> IconId(const vintor::JsonValue& value) {
  // Parsed in 64 bits and narrowed after the range test, so 3000000000 is rejected instead of
  // wrapping round.
  std::int64_t id = 0;
  if (const auto* number = value.getIf<std::int64_t>()) {
    id = *number;
  } else if (const auto text = value.stringIf()) {
    const char* end = text->data() + text->size();
    auto [stop, error] = std::from_chars(text->data(), end, id);
    // The whole text must be consumed: "12" gives 12, while "12a", " 12" and an empty text give
    // nothing.
    if (error != std::errc() || stop != end) return std::nullopt;
  } else {
    return std::nullopt;
  }
  if (id < INT32_MIN || id > INT32_MAX) return std::nullopt;
  return std::int32_t(id);
}

}  // namespace

const std::vector<QBGroupIconDetails::Entry>& QBGroupIconDetails::Catalogue::GetAvailableGroupIcons() {
  // An empty list counts as not loaded, so after a failed read, or after Forget, the next call
  // reads the resource again.
  if (icons_.empty()) LoadConfigDetails();
  return icons_;
}

void QBGroupIconDetails::Catalogue::LoadConfigDetails() {
  const std::optional<std::string> text = vintor::Util::ReadTextFromResource(path);
  if (!text) return;
  const std::optional<vintor::JsonValue> document = vintor::TryParseJson(*text);
  const vintor::JsonObjectPtr root = document ? document->object() : nullptr;
  const vintor::JsonValue* list = root ? root->find(kGroupIconDetailKey) : nullptr;
  const vintor::JsonArrayPtr elements = list ? list->array() : nullptr;
  if (!elements) return;
  for (const vintor::JsonValue& element : *elements) {
    const vintor::JsonObjectPtr item = element.object();
    const vintor::JsonValue* id = item ? item->find(kGroupIconIdKey) : nullptr;
    const vintor::JsonValue* iconPath = item ? item->find(kIconPathKey) : nullptr;
    const std::optional<std::int32_t> iconId = id ? IconId(*id) : std::nullopt;
    // A malformed element is skipped without giving up the rest. When an id appears twice, the
    // first entry stays, so the list and the map hold the same entries.
    if (!iconId || !iconPath || !iconPath->isString() || byId_.contains(*iconId)) continue;
    auto entry = std::make_shared<QBGroupIconDetails>();
    entry->GroupIconId = *iconId;
    entry->IconPath = iconPath->asString();
    icons_.push_back(entry);
    byId_.emplace(*iconId, std::move(entry));
  }
}

void QBGroupIconDetails::Catalogue::GetGroupIconTextureFor(std::int32_t iconId, IconCallback onDownloadComplete) {
  const auto found = byId_.find(iconId);
  const Entry entry = found == byId_.end() ? nullptr : found->second;
  // A texture fetched earlier is handed over at once, and the callback runs before this method
  // returns.
  if (entry && entry->IconTexture) {
    if (onDownloadComplete) onDownloadComplete(true, entry);
    return;
  }
  // An unknown id or an empty path reports failure immediately, with no entry and no download.
  if (!entry || entry->IconPath.empty()) {
    if (onDownloadComplete) onDownloadComplete(false, nullptr);
    return;
  }
  FileDownloader::DownloadFile(
      vintor::Util::SHA1Encode(entry->IconPath), entry->IconPath, FileType::Image,
      FileDownloader::Callback([entry, onDownloadComplete](bool success, const std::string&, const FileObject& file) {
        // The callback holds its own share of the entry, so the entry is still valid here even if
        // Forget has emptied the catalogue meanwhile.
        const auto* picture = std::get_if<std::shared_ptr<engine::Texture>>(&file);
        if (!success || !picture || !*picture) return;
        entry->IconTexture = *picture;
        if (onDownloadComplete) onDownloadComplete(true, entry);
      }),
      0, "", QBChatManager::GroupIconRootPath());
}

// Compares the full path, case included, and returns the first match, or 0 when none is loaded.
std::int32_t QBGroupIconDetails::Catalogue::GetGroupIconIdForPath(const std::string& url) const {
  for (const Entry& entry : icons_)
    if (entry->IconPath == url) return entry->GroupIconId;
  return 0;
}

// The two containers are cleared together, because a leftover id in the map would make the next
// load skip that icon.
void QBGroupIconDetails::Catalogue::Forget() {
  icons_.clear();
  byId_.clear();
}

}  // namespace quenbrook::chat
