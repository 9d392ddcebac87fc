/*
 * Picks the sprites of one arc from its MyArcColor and tells the matching button that it is the
 * right one. GameManager sets the colour, highlights the arc ahead of a runner and restores the
 * plain look when the runner lands.
 */
#include "games/mini/scurrier/ArcScript.h"

#include "engine/GameObject.h"
#include "games/mini/scurrier/GameManager.h"
#include "games/mini/scurrier/ScurrierJump.h"

namespace jollivo::scurrier {

void ArcScript::Awake() {
  SectorImage = getComponent<engine::ui::Sprite>();
  if (transform().childCount() > 0) ArcImage = transform().child(0)->gameObject().getComponent<engine::ui::Sprite>();
}

void ArcScript::SetMyArchColor() {
  if (!ArcImage) return;
  switch (MyArcColor) {
    case color::red: ArcImage->setSpriteName(RedArcImage); break;
    case color::green: ArcImage->setSpriteName(GreenArcImage); break;
    case color::blue: ArcImage->setSpriteName(BlueArcImage); break;
    case color::none: break;
  }
}

void ArcScript::NextSectorHighlight(bool isP1) {
  // Colour none has the value 3, past the end of the three-entry tables below, so it must return
  // here.
  if (MyArcColor == color::none) {
    if (SectorImage) SectorImage->setSpriteName(DefaultSectorImage);
    return;
  }
  const std::string* sector[] = {&RedSectorImage, &GreenSectorImage, &BlueSectorImage};
  const std::string* arc[] = {&RedHighlightedArcImage, &GreenHighlightedArcImage, &BlueHighlightedArcImage};
  const int colour = static_cast<int>(MyArcColor);
  if (SectorImage) SectorImage->setSpriteName(*sector[colour]);
  if (ArcImage) ArcImage->setSpriteName(*arc[colour]);
  // The colour doubles as the index into the player's row, so the buttons must stand in the order
  // red, green, blue: a blue arc flags row[2].
  if (GameManager* manager = GameManager::instance.get()) {
    const auto& row = isP1 ? manager->Player1_Button : manager->Player2_Button;
    if (row[colour]) row[colour]->isNext = true;
  }
}

void ArcScript::SetDefaultArcImage() {
  if (SectorImage) SectorImage->setSpriteName(DefaultSectorImage);
  SetMyArchColor();
}

}  // namespace jollivo::scurrier
