#include "ui/home/QBGameDescCaroselItem.h"

#include <memory>
#include <variant>

#include "engine/ui/DragScrollView.h"
#include "framework/UtilHash.h"
#include "platform/downloads/FileDownloader.h"
#include "platform/util/QBUtility.h"
#include "shell/catalogue/GameItem.h"
#include "ui/widgets/RoundUITexture.h"

namespace quenbrook::home {

void QBGameDescCaroselItem::Populate(int pageIndex, int totalPages, int pageWidth, int pageHeight,
                                     const std::string& imagePath, int texHeight, int texWidth, engine::Color bgColor,
                                     int desiredWidth, int desiredHeight) {
  mTotalPages = totalPages;
  if (engine::Handle<engine::ui::DragScrollView> drag = getComponent<engine::ui::DragScrollView>())
    drag->setEnabled(false);
  const bool web = imagePath.starts_with("https://") || imagePath.starts_with("http://");
  // Filled again with the picture it shows (the popup opened again), the page keeps it: it
  // never shows a frame without it while the same picture comes back from the cache.
  std::shared_ptr<engine::Texture> kept;
  if (web && imagePath == shownAddress_ && m_image) kept = m_image->texture();
  pictureAddress_ = web ? imagePath : "";
  shownAddress_.clear();
  // A web picture is not in the resources: the page is laid out without one until it arrives.
  if (web) _imagePath.clear();
  lists::CarouselItem::Populate(pageIndex, "", "", pageWidth, pageHeight, web ? "" : imagePath, texHeight, bgColor,
                                texWidth, desiredWidth, desiredHeight, nullptr);
  // The pages lie side by side, none over another: each picture lies on its own page.
  if (m_image && m_background) m_image->setDepth(m_background->depth() + 1);
  if (!web) {
    FitPicture(desiredWidth, desiredHeight);
    return;
  }
  if (kept) {
    Show(kept, desiredWidth, desiredHeight);
    return;
  }
  engine::Handle<QBGameDescCaroselItem> self = engine::handleOf(*this);
  FileDownloader::DownloadFile(
      vintor::Util::SHA1Encode(imagePath), imagePath, FileType::Image,
      FileDownloader::Callback([self, imagePath, desiredWidth, desiredHeight](bool success, const std::string&,
                                                                              const FileObject& file) {
        if (!self || self->pictureAddress_ != imagePath || !self->m_image) return;
        const auto* picture = std::get_if<std::shared_ptr<engine::Texture>>(&file);
        if (!success || !picture || !*picture) return;
        // Named as the host names it, for whoever reads the screen.
        if ((*picture)->name().empty()) (*picture)->setName(imagePath.substr(imagePath.rfind('/') + 1));
        self->Show(*picture, desiredWidth, desiredHeight);
      }),
      0, "", GameItem::DownloadRootPath());
}

void QBGameDescCaroselItem::Show(std::shared_ptr<engine::Texture> picture, int desiredWidth, int desiredHeight) {
  if (auto* rounded = dynamic_cast<widgets::RoundUITexture*>(m_image.get()))
    rounded->setMainTexture(std::move(picture));  // which works out its blending afresh
  else
    m_image->setTexture(std::move(picture));
  shownAddress_ = pictureAddress_;
  FitPicture(desiredWidth, desiredHeight);
}

void QBGameDescCaroselItem::FitPicture(int desiredWidth, int desiredHeight) {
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
