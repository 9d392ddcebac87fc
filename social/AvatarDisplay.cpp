/*
 * Dresses a skeletal figure from a part mapping, paints it, and captures it to a picture at the
 * end of a frame. SetCharacter picks the skeleton, combines the skins and records slot and colour
 * pairs in paints_, which SetCharacterColor applies and can apply again. Both ShowCharacter forms
 * go through SetCharacter with a completion made by Dressed, which starts the result animation.
 * Render is separate and guarded by rendering_, so that one capture runs at a time.
 */
#include "social/AvatarDisplay.h"

#include <vector>

#include "base/profile/PlayerProfile.h"
#include "engine/Random.h"
#include "engine/anim/SkeletonAnimation.h"
#include "shell/game/QBGameManager.h"
#include "engine/render/Renderer.h"
#include "framework/FileText.h"
#include "framework/api/AvatarCatalogues.h"
#include "framework/api/PlayerAvatar.h"
#include "platform/ui/QBColorUtility.h"

namespace quenbrook {
namespace {

using engine::anim::SkeletonData;

// The figure's feet stand at the origin; its head ends below 240 units.
constexpr engine::Rect kRenderBounds{-128, -16, 256, 256};

// The id becomes part of a resource path, so it has to pass the path check before it is joined to
// the folder. An empty or rejected id goes straight to the default figure, without the log line.
// The result is null when the default cannot be loaded either, so callers must test it.
std::shared_ptr<const SkeletonData> LoadCharacter(const std::string& characterId) {
  if (!characterId.empty() && engine::anim::checkResourcePath(characterId).empty()) {
    if (SkeletonData::Loaded loaded = SkeletonData::load(AvatarDisplay::kSkeletonFolder + characterId)) return loaded.data;
    vintor::QBDebug::Log("avatar: no figure for the character \"" + characterId + "\"; the default one stands in");
  }
  SkeletonData::Loaded fallback = SkeletonData::load(std::string(AvatarDisplay::kSkeletonFolder) +
                                                     vintor::api::AvatarCatalogues::MaleCharacterId);
  if (!fallback) vintor::QBDebug::LogError("avatar: " + fallback.error);
  return fallback.data;
}

// Keys that must not be looked up as skins; charId, for one, names the character.
bool IsPartKey(const std::string& key) { return key != "charId" && key != "isdefault" && key != "id"; }

}  // namespace

std::shared_ptr<engine::Texture> AvatarDisplay::CachedProfilePicture(const std::string& playerId) {
  if (playerId.empty()) return nullptr;
  // No bytes gives no picture, and so does an exception while reading or decoding, which is
  // swallowed without a log line.
  try {
    if (std::optional<std::string> bytes = vintor::ReadTextFile(GetProfilePicFilePath(playerId)))
      return engine::Texture::fromImageBytes(*bytes);
  } catch (const std::exception&) {
  }
  return nullptr;
}

bool AvatarDisplay::SaveProfilePicture(const std::string& playerId, const engine::Texture& picture) {
  CheckAndCreateProfileFolder();
  try {
    vintor::WriteTextFileAtomically(GetProfilePicFilePath(playerId), picture.encodeToPNG());
    return true;
  } catch (const std::exception& error) {
    vintor::QBDebug::LogError("avatar: cannot save the picture of " + playerId + ": " + error.what());
    return false;
  }
}

void AvatarDisplay::SetCharacter(const std::string& playerId, bool isMyPlayer, const vintor::JsonObjectPtr& partMapping,
                                 DressedDone onLoaded) {
  vintor::JsonObjectPtr mapping =
      partMapping ? partMapping : vintor::api::PlayerAvatar::GetAvatarPartMapping(isMyPlayer ? "" : playerId, true);
  characterId_ = vintor::api::PlayerAvatar::GetCharacterId(mapping).value_or(vintor::api::AvatarCatalogues::MaleCharacterId);
  // The colours of the previous figure go first, since its slot names may not exist in the new
  // one.
  paints_.clear();

  engine::Handle<engine::anim::SkeletonAnimation> figure = gameObject().getComponent<engine::anim::SkeletonAnimation>();
  if (!figure) figure = gameObject().addComponent<engine::anim::SkeletonAnimation>();
  std::shared_ptr<const SkeletonData> data = LoadCharacter(characterId_);
  figure->setSkeletonData(data);
  if (data && mapping) {
    std::vector<std::string> skins;
    // These pointers reach into the skeleton data, which the local shared pointer keeps alive
    // until the loop below has turned them into slot names.
    std::vector<std::pair<const engine::anim::SkinData*, engine::Color>> paints;
    auto catalogues = vintor::api::AvatarCatalogues::Installed();
    for (const auto& [key, value] : *mapping) {
      const auto code = value.stringIf();
      if (!code || !IsPartKey(key)) continue;
      // A key that is itself a skin name wins; the catalogue type is only the second try. A part
      // with neither is skipped along with its colour.
      const engine::anim::SkinData* skin = data->findSkin(key);
      if (!skin)
        if (auto part = catalogues->GetAvatarPart(key)) skin = data->findSkin(part->Type);
      if (!skin) continue;
      skins.push_back(skin->name);
      std::string_view hex = *code;
      // Both "#ffcc00" and "ffcc00" reach the colour parser as "ffcc00".
      if (hex.starts_with('#')) hex.remove_prefix(1);
      paints.emplace_back(skin, QBColorUtility::GetColor(hex));
    }
    if (!skins.empty()) figure->setSkin(std::span<const std::string>(skins));
    for (const auto& [skin, colour] : paints)
      for (const auto& entry : skin->entries) paints_.emplace_back(data->slots()[size_t(entry.slot)].name, colour);
  }
  // Painting comes after the skeleton and skins are set, and the completion after painting, all
  // within this call.
  SetCharacterColor();
  std::move(onLoaded).Run();
}

void AvatarDisplay::SetCharacterColor(bool /*forceFaceDisp*/) {
  engine::Handle<engine::anim::SkeletonAnimation> figure = gameObject().getComponent<engine::anim::SkeletonAnimation>();
  if (!figure) return;
  for (const auto& [slot, colour] : paints_) figure->setSlotColor(slot, colour);
}

std::string AvatarDisplay::ShownPlayerId(bool isMyPlayer) {
  if (isMyPlayer) return PlayerProfile::Id().value_or("");
  engine::Handle<QBGameManager> manager = QBGameManager::Instance();
  const bool bot = manager && manager->OpponentType() == PlayerType::AI;
  return bot ? PlayerProfile::BotId() : PlayerProfile::OpponentId();
}

bool AvatarDisplay::PlayResultAnimation(engine::anim::SkeletonAnimation& figure, bool didWin) {
  if (!figure.valid()) return false;
  std::vector<std::string> known;
  for (const std::string& name : didWin ? kWinAnimations : kLoseAnimations)
    if (figure.skeletonData()->findAnimation(name)) known.push_back(name);
  if (known.empty()) return false;
  // The index must stay below known.size(): with both names found the call is range(0, 2), and
  // only 0 or 1 is usable.
  figure.setAnimation(0, known[size_t(engine::Random::range(0, int(known.size())))], true);
  return true;
}

AvatarDisplay::DressedDone AvatarDisplay::Dressed(bool didWin, std::optional<float> restX, DressedDone onLoaded) {
  // Holds a handle, not a plain pointer, so a display destroyed before the completion runs is
  // noticed.
  return [self = engine::handleOf(*this), didWin, restX, onLoaded = std::move(onLoaded)]() mutable {
    if (!self) return std::move(onLoaded).Abandon();  // the display is gone: nothing was shown
    if (restX) {
      engine::Vector3 at = self->gameObject().transform().localPosition();
      at.x = *restX;
      self->gameObject().transform().setLocalPosition(at);
    }
    if (engine::Handle<engine::anim::SkeletonAnimation> figure =
            self->gameObject().getComponent<engine::anim::SkeletonAnimation>())
      PlayResultAnimation(*figure, didWin);
    if (onLoaded) std::move(onLoaded).Run();
  };
}

void AvatarDisplay::ShowCharacter(bool isMyPlayer, bool didWin, DressedDone onLoaded) {
  SetCharacter(ShownPlayerId(isMyPlayer), isMyPlayer, nullptr, Dressed(didWin, std::nullopt, std::move(onLoaded)));
}

void AvatarDisplay::ShowCharacter(const std::string& playerId, bool isMyPlayer, bool didWin,
                                  const vintor::JsonObjectPtr& AvParts, DressedDone OnAvatarLoaded) {
  if (!gameObject().activeSelf()) gameObject().setActive(true);
  engine::Vector3 at = gameObject().transform().localPosition();
  // Remembered only the first time: a display first shown at x 120 returns to 120 on later
  // showings too, even if it was moved to 300 in between.
  if (!homeX_) homeX_ = at.x;
  at.x = kParkedX;
  gameObject().transform().setLocalPosition(at);
  SetCharacter(playerId, isMyPlayer, AvParts, Dressed(didWin, homeX_, std::move(OnAvatarLoaded)));
}

void AvatarDisplay::Render(RenderedDone onDone) {
  if (rendering_ || !gameObject().activeInHierarchy()) return std::move(onDone).Run(nullptr);
  rendering_ = true;
  startRoutine(RenderAtEndOfFrame(std::move(onDone)), "render");
}

engine::Routine AvatarDisplay::RenderAtEndOfFrame(RenderedDone onDone) {
  // A render stopped on the way (its object went inactive or away) still answers, with none.
  struct Answer {
    RenderedDone done;
    ~Answer() { std::move(done).Run(nullptr); }
  } answer{std::move(onDone)};
  co_await engine::endOfFrame();
  std::shared_ptr<engine::Texture> picture = engine::render::capture(gameObject(), kRenderBounds, kRenderSize, kRenderSize);
  // Cleared before the answer, so the receiver can ask for another render from inside its
  // callback.
  rendering_ = false;
  std::move(answer.done).Run(std::move(picture));
}

// A render stopped by the object going inactive never reaches the line that clears the flag;
// without this reset later calls to Render would be refused.
void AvatarDisplay::OnDisable() { rendering_ = false; }

}  // namespace quenbrook
