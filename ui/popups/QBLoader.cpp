#include "ui/popups/QBLoader.h"

#include "engine/GameObject.h"

namespace quenbrook::ui {

void QBLoader::ShowLoading(const std::string& text, bool showAnimLoader, bool canDismissViaBackBtn) {
  gameObject().setActive(true);
  if (engine::ui::Label* label = m_loadingLabel.get()) label->setText(text);
  if (engine::ui::Widget* icon = m_loadingIcon.get()) icon->gameObject().setActive(showAnimLoader);
  canDismissViaBackBtn_ = canDismissViaBackBtn;
}

}  // namespace quenbrook::ui
