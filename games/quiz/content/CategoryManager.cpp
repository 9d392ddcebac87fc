/*
 * Answers queries over the loaded category list: each call works on its own copy of the list,
 * whose entries stay shared, and a missing list reads as empty.
 */
#include "games/quiz/content/CategoryManager.h"

#include <algorithm>

namespace jollivo::bekora {

std::vector<std::shared_ptr<Category>> CategoryManager::AllCategorys() {
  std::shared_ptr<ItemList> items = Instance()->Items();
  return items ? *items : ItemList{};
}

std::vector<std::shared_ptr<Category>> CategoryManager::GetVisiableCategorys() {
  std::vector<std::shared_ptr<Category>> visible;
  for (const std::shared_ptr<Category>& category : AllCategorys())
    if (category->isVisiable()) visible.push_back(category);
  return visible;
}

std::shared_ptr<Category> CategoryManager::GetCategoryById(const std::string& id) {
  for (const std::shared_ptr<Category>& category : AllCategorys())
    if (category->ID() == id) return category;
  return nullptr;
}

// The sort is stable, so categories with equal sort numbers keep the order they had before it, and
// the static queries hand that order on.
void CategoryManager::PostLoad() {
  if (std::shared_ptr<ItemList> items = Items())
    std::stable_sort(items->begin(), items->end(), [](const auto& a, const auto& b) { return a->SortId() < b->SortId(); });
}

}  // namespace jollivo::bekora
