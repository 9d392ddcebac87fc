#include "shell/catalogue/PageInfoConfig.h"

#include <algorithm>
#include <exception>

#include "engine/Log.h"

#include "framework/UtilDevice.h"
#include "framework/UtilLists.h"
#include "framework/QBDebug.h"

namespace quenbrook {

engine::Color PageInfo::BGColor() const { return vintor::Util::GetColor(ColorHexCode()); }

std::string PageInfoConfig::JSONFileName() { return PlatformDocument("onboarding"); }

std::vector<std::shared_ptr<PageInfo>> PageInfoConfig::GetPages(const std::string& type) {
  return vintor::Util::FilterList(AllPages(), [&](const auto& page) { return page->Type() == type; });
}

void PageInfoConfig::PostLoad() {
  std::shared_ptr<ItemList> items = Items();
  if (!items) return;
  // Every position is read before the sort moves anything: one that does not read as a
  // number keeps every page, in the document's order.
  try {
    for (const auto& page : *items) page->SortOrder();
  } catch (const std::exception& error) {
    vintor::QBDebug::LogError("the pages of \"" + ResourceName() + "\" stay in the document's order: " + error.what());
    return;
  }
  std::sort(items->begin(), items->end(),
            vintor::Util::Less(vintor::Util::GetComparisonAscending<std::shared_ptr<PageInfo>>(
                [](const std::shared_ptr<PageInfo>& page) { return page->SortOrder(); })));
}

}  // namespace quenbrook
