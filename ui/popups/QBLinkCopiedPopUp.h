#pragma once
// The short toast of the popup layer (a link was copied, a friend was removed or blocked):
// shown at once, faded out over kFadeSeconds after kShowSeconds, then deactivated. A new call
// during the fade brings the background back and starts a fresh fade from the card's alpha
// then. A removed or blocked friend gets the card near the top with its icon; anything else
// near the bottom without one.
// Main thread only; a scene component.
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "ui/popups/PopupManager.h"

namespace quenbrook::ui {

class QBLinkCopiedPopUp : public engine::Behaviour {
 public:
  static constexpr float kShowSeconds = 1.5f;
  static constexpr float kFadeSeconds = 0.2f;

  engine::Handle<engine::GameObject> mPopUpHolder;  // carries the card's widget
  engine::Handle<engine::ui::Sprite> mMainBgSprite;
  engine::Handle<engine::ui::Label> mMessageText;
  engine::Handle<engine::GameObject> mIconHolder;
  engine::Handle<engine::ui::Sprite> mIconSprite;

  // An absent icon name keeps the sprite the icon had.
  void InitializeLinkCopiedPopUp(const std::string& message, PopupPurpose purpose,
                                 const std::optional<std::string>& iconName);
};

}  // namespace quenbrook::ui
