/*
 * Draws the player panel from the profile and builds its widgets. InitializeUI can run any number
 * of times, as it reads the name and trophies afresh and asks for the avatar picture again.
 */
#include "games/lane/menu/HC_PlayerInfo.h"

#include <string>

#include "base/profile/PlayerProfile.h"
#include "games/lane/core/HC_Util.h"
#include "games/lane/core/PlayerProfile.h"
#include "games/lane/core/SceneTop.h"

namespace jollivo::lane {

void HC_PlayerInfo::InitializeUI() {
  if (lbl_PayerName) lbl_PayerName->setText(quenbrook::PlayerProfile::PlayerName().value_or(""));
  if (lbl_TrophyCount) lbl_TrophyCount->setText(std::to_string(Hornclash::PlayerProfile::Trophy()));
  // The sprite gives way to the picture at once, without waiting for the picture to arrive.
  ShowObject(spr_PlayeriCon, false);
  if (!txt_PlayeriCon) return;
  txt_PlayeriCon->gameObject().setActive(true);
  Hornclash::HC_Util::ShowOwnRenderedAvatar(txt_PlayeriCon, kPictureHeight);
}

engine::Handle<HC_PlayerInfo> BuildPlayerInfo(engine::GameObject& parent, engine::Vector3 at, int depth) {
  auto object = LaneObject("PlayerInfo", parent, at);
  LaneSprite("Frame", *object, "HC_Panel", 360, 110, false, {}, depth)->type = engine::ui::Sprite::Type::Sliced;
  auto avatar = LaneObject("Avatar", *object, {-120, 0, 0});
  auto sprite = LaneSprite("Sprite", *avatar, "HC_Avatar", 90, 90, false, {}, depth + 1);
  // The picture sits on the parent of the sprite, so hiding the sprite leaves it visible.
  auto picture = avatar->addComponent<engine::ui::TextureWidget>();
  picture->setSize(90, 90);
  picture->setDepth(depth + 2);
  // The handles are filled in after the component is added; InitializeUI skips the ones not yet
  // set.
  auto panel = object->addComponent<HC_PlayerInfo>();
  panel->spr_PlayeriCon = ObjectOf(sprite);
  panel->txt_PlayeriCon = picture;
  panel->lbl_PayerName = LaneLabel("Name", *object, "", {40, 22, 0}, depth + 1, 30);
  LaneSprite("TrophyIcon", *object, "HC_Trophy", 34, 34, false, {-20, -24, 0}, depth + 1);
  panel->lbl_TrophyCount = LaneLabel("Trophies", *object, "0", {40, -24, 0}, depth + 1, 28);
  return panel;
}

}  // namespace jollivo::lane
