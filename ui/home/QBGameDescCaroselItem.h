#pragma once
// One picture page of the game description popup's carousel: a carousel page without title,
// description or page button, its picture a tall one brought to the page's height and any
// other fitted into the page's box, both keeping their aspect; a rounded picture widget gets
// round corners unless the picture came out taller than wide, over the page's background. The
// page does not drag the carousel: the carousel steps by itself.
//
// A picture path is read from the resources; a web address (the catalogue's pictures are on the
// content host) is downloaded into the games' download folder under its address's SHA-1, as the
// tiles' thumbnails are, and shown when it arrives; a page refilled meanwhile with another
// picture ignores the late one, and one that does not arrive leaves the page without a picture.
// A page filled again with the web picture it shows keeps showing it.
//
// Main thread only.
#include <memory>
#include <string>

#include "engine/Texture.h"
#include "engine/math/Color.h"
#include "ui/lists/CarouselItem.h"

namespace quenbrook::home {

class QBGameDescCaroselItem : public lists::CarouselItem {
 public:
  static constexpr float kCornerRadius = 24;

  int mTotalPages = 0;

  void Populate(int pageIndex, int totalPages, int pageWidth, int pageHeight, const std::string& imagePath,
                int texHeight, int texWidth, engine::Color bgColor, int desiredWidth, int desiredHeight);

 private:
  void FitPicture(int desiredWidth, int desiredHeight);
  // The downloaded picture on the page, sized to the page.
  void Show(std::shared_ptr<engine::Texture> picture, int desiredWidth, int desiredHeight);
  std::string pictureAddress_;  // the web address this page waits for or shows, "" for a resource
  std::string shownAddress_;    // the web address whose picture the page shows, "" for none
};

}  // namespace quenbrook::home
