#pragma once
// One arc of the ring: its colour, the arc after it, and its two pictures (the arc itself and
// the sector behind it), which show the colour, or the colour highlighted while the arc is a
// runner's next target. Marking an arc as a runner's target also marks that player's button
// of the arc's colour as the right one (ScurrierJump::isNext). Main thread only.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/ui/Sprite.h"

namespace jollivo::scurrier {

class ArcScript : public engine::Behaviour {
 public:
  enum class color : int { red = 0, green = 1, blue = 2, none = 3 };

  color MyArcColor = color::none;
  engine::Handle<ArcScript> NextArc;
  engine::Handle<engine::ui::Sprite> SectorImage;  // the arc's own image
  engine::Handle<engine::ui::Sprite> ArcImage;     // the image of its first child

  std::string RedArcImage = "arc_red", GreenArcImage = "arc_green", BlueArcImage = "arc_blue";
  std::string RedHighlightedArcImage = "arc_red_highlighted", GreenHighlightedArcImage = "arc_green_highlighted",
              BlueHighlightedArcImage = "arc_blue_highlighted";
  std::string RedSectorImage = "sector_red", GreenSectorImage = "sector_green", BlueSectorImage = "sector_blue";
  std::string DefaultSectorImage = "sector_default";

  void SetMyArchColor();
  void NextSectorHighlight(bool isP1);
  void SetDefaultArcImage();

 protected:
  void Awake() override;
};

}  // namespace jollivo::scurrier
