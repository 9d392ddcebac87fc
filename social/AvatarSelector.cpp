/*
 * Opens a screen around one avatar display and, on closing, hands back a picture of the figure.
 * Show and ShowCharacter both lead to Open, which hides the parent, keeps the callback and dresses
 * the display. Close asks for the render first; once that is answered, the screen is hidden, the
 * parent shown again and the callback called. The open_ flag makes a second opening or closing do
 * nothing.
 */
#include "social/AvatarSelector.h"

#include "base/profile/PlayerProfile.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/EventSystem.h"
#include "framework/api/PlayerAvatar.h"

namespace quenbrook {

void AvatarSelector::Start() {
  if (!CloseButton) return;
  engine::ui::EventListener::get(*CloseButton).onClick.add([self = engine::handleOf(*this)](engine::GameObject&) {
    if (self) self->Close();
  });
}

void AvatarSelector::Show(bool show, const std::string& characterId, const std::string& playerId,
                          const std::string& playerName, engine::Handle<engine::GameObject> parent, Closed onClosed,
                          const DeeplinkData& deeplinkData, bool isCreateMode) {
  if (!show) {
    // This branch only brings back the given parent; open_ and the stored callback stay as they
    // are.
    if (parent) parent->setActive(true);
    return;
  }
  if (open_) return;
  Open(characterId, playerId, playerName, std::move(parent), std::move(onClosed), deeplinkData, isCreateMode);
}

void AvatarSelector::ShowCharacter(const std::string& playerId, const std::string& playerName,
                                   engine::Handle<engine::GameObject> parent, Closed onClosed,
                                   const DeeplinkData& deeplinkData, bool isCreateMode) {
  if (open_) return;
  Open("", playerId, playerName, std::move(parent), std::move(onClosed), deeplinkData, isCreateMode);
}

void AvatarSelector::Open(const std::string& characterId, const std::string& playerId, const std::string& playerName,
                          engine::Handle<engine::GameObject> parent, Closed onClosed, const DeeplinkData& deeplinkData,
                          bool isCreateMode) {
  open_ = true;
  playerId_ = playerId;
  playerName_ = playerName;
  deeplinkData_ = deeplinkData;
  parent_ = std::move(parent);
  onClosed_ = std::move(onClosed);
  if (parent_) parent_->setActive(false);
  gameObject().setActive(true);
  if (CloseButton) CloseButton->setActive(!isCreateMode);
  const bool isMyPlayer = playerId.empty() || playerId == PlayerProfile::Id().value_or("");
  if (AvatarDisplay* avatar = Avatar.get()) {
    avatar->transform().setLocalRotation(engine::Quaternion::euler({0, isMyPlayer ? 0.0f : 180.0f, 0}));
    vintor::JsonObjectPtr mapping = vintor::api::PlayerAvatar::GetAvatarPartMapping(isMyPlayer ? "" : playerId, true);
    if (!characterId.empty() && (!mapping || vintor::api::PlayerAvatar::GetCharacterId(mapping) != characterId)) {
      // Another character than the stored look's: the figure of that one, the parts kept.
      mapping = mapping ? std::make_shared<vintor::JsonObject>(*mapping) : vintor::JsonObject::make();
      mapping->set("charId", characterId);
    }
    avatar->SetCharacter(playerId, isMyPlayer, mapping, nullptr);
  }
}

void AvatarSelector::Close() {
  if (!open_) return;
  // Cleared before the render, which is answered only at the end of the frame: a second click
  // meanwhile returns above.
  open_ = false;
  auto finish = [self = engine::handleOf(*this)](std::shared_ptr<engine::Texture> picture) {
    if (!self) return;
    self->gameObject().setActive(false);
    if (self->parent_) self->parent_->setActive(true);
    // The callback is taken out before it is called, so it runs once and can open the selector
    // again with a new one.
    if (Closed closed = std::exchange(self->onClosed_, nullptr)) closed(std::move(picture));
  };
  // A missing or busy display does not hold up closing; the callback then gets no picture.
  if (AvatarDisplay* avatar = Avatar.get(); avatar && avatar->CanRender()) avatar->Render(finish);
  else finish(nullptr);
}

}  // namespace quenbrook
