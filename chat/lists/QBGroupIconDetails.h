#pragma once
// The preset group icons: one entry per icon (its id, the path of its picture and, once
// fetched, the picture), and the catalogue of them, read from the document shipped in the
// app's resources ("Quenbrook/jsons/groupChatIconDetail": {"grp_icn_detail": [{"id": 1,
// "icn_path": "..."}, ...]}). A path beginning with "http" is downloaded into the group-icon
// folder of the cache; any other is read from the app's resources.
//
// Guarantees:
// - A document that is missing, is not JSON or has no "grp_icn_detail" array leaves the
//   catalogue empty, and the next GetAvailableGroupIcons reads it again. An element that is
//   not an object, has no integer id (or text holding one) or no text path is skipped; a
//   repeated id keeps its first entry. Nothing in the document fails the caller.
// - A picture is fetched at most once per run: it stays on its entry. Simultaneous asks for
//   one entry make one download, and each caller hears of it.
// - A fetch that fails calls nobody back; an entry without picture or path answers
//   (false, none) at once.
// Main thread only.
//
//   for (auto& icon : QBGroupIconDetails::Instance().GetAvailableGroupIcons()) ...
//   QBGroupIconDetails::Instance().GetGroupIconTextureFor(id, [](bool ok, auto entry) { show(entry); });
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Texture.h"
#include "framework/Replaceable.h"

namespace quenbrook::chat {

class QBGroupIconDetails {
 public:
  using Entry = std::shared_ptr<QBGroupIconDetails>;
  using IconCallback = std::function<void(bool success, const Entry& entry)>;

  static constexpr const char* path = "Quenbrook/jsons/groupChatIconDetail";
  static constexpr const char* kGroupIconDetailKey = "grp_icn_detail";
  static constexpr const char* kGroupIconIdKey = "id";
  static constexpr const char* kIconPathKey = "icn_path";

  std::int32_t GroupIconId = 0;
  std::string IconPath;
  std::shared_ptr<engine::Texture> IconTexture;

  // The catalogue: made on first use, read on the first ask for its icons.
  class Catalogue : public vintor::Replaceable<Catalogue> {
   public:
    // Reads the document while the list is empty; the live list, in document order.
    const std::vector<Entry>& GetAvailableGroupIcons();
    // The id must be one of the catalogue's (this does not read the document).
    void GetGroupIconTextureFor(std::int32_t iconId, IconCallback onDownloadComplete);
    // The first entry with exactly that path; 0 for none, and before the document was read.
    std::int32_t GetGroupIconIdForPath(const std::string& url) const;
    // Back to empty: the next ask reads the document again and fetches pictures anew.
    void Forget();

   private:
    void LoadConfigDetails();

    std::vector<Entry> icons_;
    std::map<std::int32_t, Entry> byId_;
  };

  static Catalogue& Instance() { return Catalogue::Instance(); }
  static void DestroyInstance() { Catalogue::Instance().Forget(); }
};

}  // namespace quenbrook::chat
