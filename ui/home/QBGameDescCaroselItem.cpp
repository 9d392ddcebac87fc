#include "ui/home/QBGameDescCaroselItem.h"

#include "engine/ui/DragScrollView.h"
#include "platform/util/QBUtility.h"
#include "ui/widgets/RoundUITexture.h"

namespace quenbrook::home {

void QBGameDescCaroselItem::Populate(int pageIndex, int totalPages, int pageWidth, int pageHeight,
                                     const std::string& imagePath, int texHeight, int texWidth, engine::Color bgColor,
                                     int desiredWidth, int desiredHeight) {
  mTotalPages = totalPages;
  if (engine::Handle<engine::ui::DragScrollView> drag = getComponent<engine::ui::DragScrollView>())
    drag->setEnabled(false);
  lists::CarouselItem::Populate(pageIndex, "", "", pageWidth, pageHeight, imagePath, texHeight, bgColor, texWidth,
                                desiredWidth, desiredHeight, nullptr);
  engine::ui::TextureWidget* image = m_image.get();
  if (!image || !image->texture()) return;
  const int height = image->texture()->height(), width = image->texture()->width();
  if (width < height)
    QBUtility::ResizeToHeight(*image, desiredHeight, height, width);
  else
    QBUtility::AspectResizeTexture(*image, float(desiredHeight), float(desiredWidth), false, false, height, width);
  if (auto* rounded = dynamic_cast<widgets::RoundUITexture*>(image))
    rounded->setRound(image->width() < image->height() ? 0 : kCornerRadius);
}

}  // namespace quenbrook::home
