#pragma once
// One picture page of the game description popup's carousel: a carousel page without title,
// description or page button, its picture from the resources, a tall picture brought to the
// page's height and any other fitted into the page's box, both keeping their aspect; a
// rounded picture widget gets round corners unless the picture came out taller than wide. The
// page does not drag the carousel: the carousel steps by itself.
//
// Main thread only.
#include <string>

#include "engine/math/Color.h"
#include "ui/lists/CarouselItem.h"

namespace quenbrook::home {

class QBGameDescCaroselItem : public lists::CarouselItem {
 public:
  static constexpr float kCornerRadius = 24;

  int mTotalPages = 0;

  void Populate(int pageIndex, int totalPages, int pageWidth, int pageHeight, const std::string& imagePath,
                int texHeight, int texWidth, engine::Color bgColor, int desiredWidth, int desiredHeight);
};

}  // namespace quenbrook::home
