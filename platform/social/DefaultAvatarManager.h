#pragma once
// The default-avatar catalogue as the facade uses it: a random entry, or the entries of one
// gender, with its character, its picture's address, its part id -> colour code document and a
// picture slot.
//
// The catalogue's screens come with the avatar subsystem; until then the entries are those
// of the installed avatar catalogues (vintor::api::AvatarCatalogues), each seen through one
// DefaultAvatar kept for the run, so a picture loaded into an entry's slot stays with it.
// The entry's document is the catalogue's own: read it, change a copy.
//
//   if (auto avatar = DefaultAvatarManager::Instance().RandomAvatar()) use(avatar->CharacterId());
//
// Main thread only.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Texture.h"
#include "framework/Json.h"
#include "framework/Replaceable.h"
#include "framework/api/AvatarCatalogues.h"

namespace quenbrook {

class DefaultAvatar {
 public:
  explicit DefaultAvatar(vintor::JsonObjectPtr raw) : raw_(std::move(raw)) {}

  std::string CharacterId() const { return Text("charId"); }
  // The picture's address; empty when the entry has none.
  std::string Image() const { return Text("img"); }
  const vintor::JsonObjectPtr& GetRaw() const { return raw_; }

  // Empty until the picture has been loaded or rendered.
  std::shared_ptr<engine::Texture> AvatarTex;

 private:
  std::string Text(const char* key) const {
    const vintor::JsonValue* value = raw_ ? raw_->find(key) : nullptr;
    const auto text = value ? value->stringIf() : std::nullopt;
    return text ? std::string(*text) : std::string();
  }

  vintor::JsonObjectPtr raw_;
};

class DefaultAvatarManager : public vintor::Replaceable<DefaultAvatarManager> {
 public:
  virtual ~DefaultAvatarManager() = default;

  // A uniformly random entry of the whole catalogue; none when it is empty.
  virtual std::shared_ptr<DefaultAvatar> RandomAvatar() {
    vintor::JsonObjectPtr document = vintor::api::AvatarCatalogues::Installed()->RandomAvatar();
    if (!document) return nullptr;
    // Entries of documents the catalogue no longer holds (a reloaded catalogue) go; a kept
    // entry holds its document, so its address names no other while it is kept.
    std::erase_if(entries_, [](const auto& entry) { return entry.second->GetRaw().use_count() == 1; });
    std::shared_ptr<DefaultAvatar>& entry = entries_[document.get()];
    if (!entry) entry = std::make_shared<DefaultAvatar>(document);
    return entry;
  }

  // The default avatars of one gender (0 male, 1 female), in catalogue order; kept once made,
  // until other catalogues are installed.
  virtual const std::vector<std::shared_ptr<DefaultAvatar>>& GetAvatarsForGender(int gender) {
    std::shared_ptr<const vintor::api::AvatarCatalogues> catalogues = vintor::api::AvatarCatalogues::Installed();
    if (catalogues != genderSource_) {
      byGender_.clear();
      genderSource_ = catalogues;
    }
    auto [kept, made] = byGender_.try_emplace(gender);
    if (made)
      for (const vintor::JsonObjectPtr& document :
           catalogues->GetAvatarsForGender(gender == 1 ? vintor::api::AvatarGender::Female : vintor::api::AvatarGender::Male))
        if (document) kept->second.push_back(std::make_shared<DefaultAvatar>(document));
    return kept->second;
  }

 private:
  std::map<const vintor::JsonObject*, std::shared_ptr<DefaultAvatar>> entries_;
  std::shared_ptr<const vintor::api::AvatarCatalogues> genderSource_;
  std::map<int, std::vector<std::shared_ptr<DefaultAvatar>>> byGender_;
};

}  // namespace quenbrook
