/*
 * Finds a language's test entry by exact, case-sensitive name, and writes the presses and drags a
 * control receives to the debug log.
 */
#include "ui/widgets/DeveloperComponents.h"

#include <algorithm>

#include "engine/Log.h"
#include "framework/ToText.h"
#include "framework/QBDebug.h"

namespace quenbrook::widgets {

// The result points into AllLangugages itself, so adding or removing entries can leave it
// dangling.
const LanguageModel* BitmapFontCharacterTestManager::GetDataList(const std::string& language) const {
  auto found = std::find_if(AllLangugages.begin(), AllLangugages.end(),
                            [&](const LanguageModel& model) { return model.name == language; });
  return found == AllLangugages.end() ? nullptr : &*found;
}

void mBgControl::OnPress(bool pressed) { vintor::QBDebug::Log(" OnPress : " + vintor::ToText(pressed)); }

void mBgControl::OnDrag(engine::Vector2 delta) {
  vintor::QBDebug::Log(" OnDrag delta : (" + vintor::ToText(double(delta.x)) + ", " + vintor::ToText(double(delta.y)) + ")");
}

}  // namespace quenbrook::widgets
