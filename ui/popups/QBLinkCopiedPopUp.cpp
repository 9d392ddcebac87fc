#include "ui/popups/QBLinkCopiedPopUp.h"

#include "engine/Transform.h"
#include "engine/ui/Tweener.h"
#include "engine/ui/Widget.h"

namespace quenbrook::ui {

void QBLinkCopiedPopUp::InitializeLinkCopiedPopUp(const std::string& message, PopupPurpose purpose,
                                                  const std::optional<std::string>& iconName) {
  gameObject().setActive(true);
  if (engine::ui::Sprite* background = mMainBgSprite.get()) background->setAlpha(1);

  const bool high = purpose == PopupPurpose::eRemoveBlockFriend;
  engine::GameObject* holder = mPopUpHolder.get();
  if (holder) {
    if (engine::Handle<engine::ui::Widget> card = holder->getComponent<engine::ui::Widget>()) {
      card->bottomAnchor.absolute = high ? 1076 : 197;
      card->topAnchor.absolute = high ? -117 : -993;
    }
  }
  if (engine::GameObject* icon = mIconHolder.get()) icon->transform().setLocalScale({high ? 1.0f : 0.0f, 1, 1});

  if (engine::ui::Label* text = mMessageText.get()) text->setText(message);
  if (iconName)
    if (engine::ui::Sprite* icon = mIconSprite.get()) icon->setSpriteName(*iconName);

  if (!holder) return;
  engine::Handle<engine::ui::AlphaTween> fade = engine::ui::AlphaTween::begin(*holder, kFadeSeconds, 0);
  fade->delay = kShowSeconds;
  fade->onFinished.add([self = handleOf(*this)] {
    if (QBLinkCopiedPopUp* toast = self.get()) toast->gameObject().setActive(false);
  });
}

}  // namespace quenbrook::ui
