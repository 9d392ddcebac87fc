#pragma once
// Players' avatars as pictures.
//
// AvatarDisplay is the component that shows one avatar as a skeletal figure on its own
// object and renders it to a picture. The figure is the character's skeleton data
// ("Quenbrook/Avatar/<character id>" in the resources; the male character's for an unknown
// one), dressed from the player's part mapping: a part is worn through the skin named by its
// part id, else through the skin named by its part type in the avatar catalogues, and the
// colour code paints the slots that skin dresses. A render is the display's object alone,
// captured at the end of the frame into a kRenderSize-pixel square RGBA picture: attachments
// as their pictures of the art (white parts the slot colours paint), everything else
// transparent, so the same parts give the same PNG bytes.
//
// AvatarRenderer (platform/social/AvatarRenderer.h) is what the layers below reach: the local
// player's or the opponent's picture, from the cached file, a download or a new render, and
// where the profile pictures are kept.
//
//   display->SetCharacter(playerId, false, mapping, [display] { display->Render(show); });
//
// Main thread only.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Application.h"
#include "engine/Behaviour.h"
#include "engine/Files.h"
#include "engine/Texture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "framework/Json.h"
#include "framework/OnceCallback.h"
#include "framework/QBDebug.h"
#include "platform/social/AvatarRenderer.h"

namespace quenbrook {

class AvatarDisplay : public engine::Behaviour {
 public:
  using DressedDone = vintor::OnceCallback<void()>;
  using RenderedDone = vintor::OnceCallback<void(std::shared_ptr<engine::Texture>)>;

  // The side of a render, in pixels: one pixel per unit of the figure, whose feet stand a
  // little above the bottom edge.
  static constexpr int kRenderSize = 256;
  static constexpr const char* kSkeletonFolder = "Quenbrook/Avatar/";

  static void FetchAvatarRender(bool isMyPlayer, AvatarRenderer::RenderDone callback) {
    AvatarRenderer::Instance().FetchAvatarRender(isMyPlayer, std::move(callback));
  }
  static void DownloadMyAvatar(AvatarRenderer::RenderDone callback) {
    AvatarRenderer::Instance().DownloadMyAvatar(std::move(callback));
  }

  static std::string ProfilePicRootPath() { return AvatarRenderer::ProfilePicRootPath(); }
  // Creates the folder when it is missing; a folder that cannot be made is logged.
  static void CheckAndCreateProfileFolder() {
    if (std::string error = engine::createOwnerOnlyFolders(ProfilePicRootPath()); !error.empty())
      vintor::QBDebug::LogError("avatar: " + error);
  }

  static std::string ProfilePicFileName(const std::string& playerId) {
    return AvatarRenderer::ProfilePicFileName(playerId);
  }
  static std::string GetProfilePicFilePath(const std::string& playerId) {
    return AvatarRenderer::GetProfilePicFilePath(playerId);
  }
  // The player's kept profile picture; none when there is none (or no id).
  static std::shared_ptr<engine::Texture> CachedProfilePicture(const std::string& playerId);
  // Writes the picture as the player's profile picture (the folder made at need); false,
  // logged, when it cannot be written.
  static bool SaveProfilePicture(const std::string& playerId, const engine::Texture& picture);

  // False while a render runs.
  bool CanRender() const { return !rendering_; }
  // Dresses the figure: the mapping's character ("charId", else the male character) and
  // parts; with no mapping, the player's stored one (the local player's when isMyPlayer).
  // onLoaded (may be none) runs once the figure is dressed.
  void SetCharacter(const std::string& playerId, bool isMyPlayer, const vintor::JsonObjectPtr& partMapping,
                    DressedDone onLoaded);
  // Paints the slots of every part the last SetCharacter put on again with its colour code
  // (what a figure reset by an animation or a fade needs). The figures are whole bodies, so
  // forceFaceDisp changes nothing of what is shown. Nothing before SetCharacter.
  void SetCharacterColor(bool forceFaceDisp = false);
  // The figure as it stands at the end of this frame, to onDone; a display that is busy or
  // not in an active object answers none at once.
  void Render(RenderedDone onDone);

  static inline const std::vector<std::string> kWinAnimations = {"win", "win2"};
  static inline const std::vector<std::string> kLoseAnimations = {"lose", "lose2"};
  // Whose avatar a side shows: the local player's, or for the other side the bot's when the
  // app plays against the bot and the stored same-device opponent's otherwise.
  static std::string ShownPlayerId(bool isMyPlayer);
  // Loops a win or a lose animation drawn at random among those the figure has; false when
  // it has none of that kind.
  static bool PlayResultAnimation(engine::anim::SkeletonAnimation& figure, bool didWin);
  // Dresses the figure as that side's avatar, then loops a random win or lose animation and
  // runs onLoaded (may be none).
  void ShowCharacter(bool isMyPlayer, bool didWin, DressedDone onLoaded);
  // A player's avatar from a part map ("charId" names the character): the display made active,
  // parked at x = kParkedX while the figure dresses, then back at the x it had when first shown
  // this way, looping a random win or lose animation; onLoaded (may be none) runs last.
  static constexpr float kParkedX = -2000;
  void ShowCharacter(const std::string& playerId, bool isMyPlayer, bool didWin, const vintor::JsonObjectPtr& AvParts,
                     DressedDone OnAvatarLoaded);
  // The character of the figure; empty before SetCharacter.
  const std::string& CharacterId() const { return characterId_; }

 protected:
  void OnDisable() override;

 private:
  engine::Routine RenderAtEndOfFrame(RenderedDone onDone);
  // Once dressed: the result animation, then onLoaded; `restX` puts the display back first.
  DressedDone Dressed(bool didWin, std::optional<float> restX, DressedDone onLoaded);

  std::string characterId_;
  std::vector<std::pair<std::string, engine::Color>> paints_;  // slot, colour of the parts worn
  bool rendering_ = false;
  std::optional<float> homeX_;  // where a part-map showing puts the display back
};

}  // namespace quenbrook
