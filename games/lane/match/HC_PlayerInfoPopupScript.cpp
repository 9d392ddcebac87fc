/*
 * Builds the player-info popup as a small tree of widgets and fills it from the side that is
 * handed in. BuildPlayerInfoPopup creates the objects, ties them to the script's fields and leaves
 * the root inactive. Start gives both buttons the same hide action, and SetPlayerInfo activates
 * the root and copies labels and avatar. The avatar has two widgets at the same spot, a sprite and
 * a texture, and the two lambdas in SetPlayerInfo show one while hiding the other.
 */
#include "games/lane/match/HC_PlayerInfoPopupScript.h"

#include <string>

#include "games/lane/core/HC_Util.h"
#include "games/lane/core/PlayerProfile.h"
#include "games/lane/core/SceneTop.h"
#include "games/lane/match/HC_PlayerScript.h"
#include "social/AvatarDisplay.h"

namespace jollivo::lane {

using engine::GameObject;
using engine::Handle;

void HC_PlayerInfoPopupScript::Start() {
  for (const auto& button : {m_CloseButton, m_OverlayButton})
    if (button) button->onClick.add([this] { Hide(); });
}

void HC_PlayerInfoPopupScript::Hide() { gameObject().setActive(false); }

void HC_PlayerInfoPopupScript::SetPlayerInfo(const HC_PlayerScript& side) {
  gameObject().setActive(true);
  if (lbl_Name) lbl_Name->setText(side.lbl_PlayerName ? side.lbl_PlayerName->text() : "");
  // A side without a trophy label still has its count, so the number itself is written; a missing
  // name label gives an empty name.
  if (lbl_Trophy)
    lbl_Trophy->setText(side.lbl_TrophyCount ? side.lbl_TrophyCount->text() : std::to_string(side.iTrophyCount));
  // Offline the popup keeps whatever avatar it showed before.
  if (!Hornclash::PlayerProfile::isLiveMode) return;
  const auto showSprite = [this](const std::string& name) {
    if (texture_Avatar) texture_Avatar->gameObject().setActive(false);
    if (!spr_Avatar) return;
    spr_Avatar->gameObject().setActive(true);
    spr_Avatar->setSpriteName(name);
    Hornclash::HC_Util::SetObjectBySizeHeight(kAvatarHeight, spr_Avatar->gameObject());
  };
  const auto showTexture = [this](std::shared_ptr<engine::Texture> picture) {
    // A null picture returns before anything is switched, so the avatar already on show stays.
    if (!texture_Avatar || !picture) return;
    if (spr_Avatar) spr_Avatar->gameObject().setActive(false);
    texture_Avatar->gameObject().setActive(true);
    texture_Avatar->setTexture(std::move(picture));
    Hornclash::HC_Util::SetObjectBySizeHeight(kAvatarHeight, texture_Avatar->gameObject());
  };
  if (side.isBlueTeam) {
    // The picture comes through a callback, when the popup may already be gone. The handle is
    // tested there first, because showTexture works on a captured this.
    Handle<HC_PlayerInfoPopupScript> self = engine::handleOf(*this);
    quenbrook::AvatarDisplay::FetchAvatarRender(true, [self, showTexture](std::shared_ptr<engine::Texture> picture) {
      if (self && picture) showTexture(Hornclash::HC_Util::EmptySpacesRemovalFromTexture(picture));
    });
  } else if (side.texture_PlayeriCon && side.texture_PlayeriCon->gameObject().activeInHierarchy()) {
    showTexture(side.texture_PlayeriCon->texture());
  } else if (side.m_PlayerIcon) {
    if (auto icon = side.m_PlayerIcon->getComponent<engine::ui::Sprite>()) showSprite(icon->spriteName());
  }
}

Handle<HC_PlayerInfoPopupScript> BuildPlayerInfoPopup(GameObject& parent, int depth) {
  auto object = LaneObject("PlayerInfoPopup", parent);
  auto popup = object->addComponent<HC_PlayerInfoPopupScript>();
  auto overlay = LaneSprite("Overlay", *object, "HC_Overlay", 720, 1280, true, {}, depth);
  popup->m_OverlayButton = overlay->gameObject().addComponent<engine::ui::Button>();
  LaneSprite("Panel", *object, "HC_Popup", 460, 320, false, {}, depth + 1)->type = engine::ui::Sprite::Type::Sliced;
  popup->spr_Avatar = LaneSprite("Avatar", *object, "HC_Avatar", 90, 90, false, {0, 70, 0}, depth + 2);
  popup->texture_Avatar = LaneObject("AvatarPicture", *object, {0, 70, 0})->addComponent<engine::ui::TextureWidget>();
  popup->texture_Avatar->setSize(90, 90);
  // Same depth as the sprite it stands in for, one above the panel and two above the overlay.
  popup->texture_Avatar->setDepth(depth + 2);
  popup->texture_Avatar->gameObject().setActive(false);
  popup->lbl_Name = LaneLabel("Name", *object, "", {0, -10, 0}, depth + 2, 32);
  popup->lbl_Trophy = LaneLabel("Trophy", *object, "", {0, -55, 0}, depth + 2, 28);
  popup->m_CloseButton = LaneButton("Close", *object, "HC_Button", "Close", 180, 70, {0, -115, 0}, depth + 2);
  object->setActive(false);
  return popup;
}

}  // namespace jollivo::lane
