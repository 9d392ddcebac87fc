#include "framework/api/AvatarCatalogues.h"

#include "engine/Threads.h"

namespace vintor::api {

namespace {

// What the models see before the app installs its catalogues.
class NoCatalogues final : public AvatarCatalogues {
 public:
  std::shared_ptr<const core::BaseModel> GetCharacterById(std::string_view) const override { return nullptr; }
  std::shared_ptr<const core::BaseModel> MaleCharacter() const override { return nullptr; }
  std::optional<AvatarPart> GetAvatarPart(std::string_view) const override { return std::nullopt; }
  std::optional<std::string> GetColorIdForCode(std::string_view) const override { return std::nullopt; }
  JsonObjectPtr RandomAvatar() const override { return nullptr; }
  // GetAvatarsForGender needs no override, since the base version already returns an empty list.
  JsonObjectPtr GetRandomAvatarForGender(AvatarGender) const override { return nullptr; }
};

std::shared_ptr<const AvatarCatalogues>& installed() {
  static std::shared_ptr<const AvatarCatalogues> catalogues;
  return catalogues;
}

}  // namespace

void AvatarCatalogues::Install(std::shared_ptr<const AvatarCatalogues> catalogues) {
  // The pointer has no lock; keeping to one thread is what stops a replacement during a read.
  engine::assertMainThread("AvatarCatalogues::Install");
  installed() = std::move(catalogues);
}

std::shared_ptr<const AvatarCatalogues> AvatarCatalogues::Installed() {
  engine::assertMainThread("AvatarCatalogues::Installed");
  static const std::shared_ptr<const AvatarCatalogues> none = std::make_shared<NoCatalogues>();
  // Returned by value, so a caller's copy keeps its catalogues alive even if Install replaces them
  // meanwhile.
  return installed() ? installed() : none;
}

}  // namespace vintor::api
