/*
 * Writes the texts and colour straight into the widgets and keeps no copy, so a reused box given
 * an empty colour goes on showing the colour of its former use.
 */
#include "chat/screens/QBStatusView.h"

#include "engine/ui/Markup.h"
#include "platform/ui/QBColorUtility.h"

namespace quenbrook {

void QBStatusView::Populate(const std::string& header, const std::string& desc, const std::string& colorHex) {
  if (m_HeaderLabel) engine::ui::SetPlainText(*m_HeaderLabel, header);
  if (m_DescLabel) engine::ui::SetPlainText(*m_DescLabel, desc);
  if (m_BG && !colorHex.empty()) m_BG->setColor(QBColorUtility::GetColor(colorHex));
}

int QBStatusView::Height() const {
  if (m_BG) return m_BG->height();
  if (m_HeaderLabel) return m_HeaderLabel->height();
  return 0;
}

}  // namespace quenbrook
