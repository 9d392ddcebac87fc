/*
 * Rebuilds a lobby's player cards from the room's user map and fills counted texts. Populate
 * clears the grid, copies the template once per user and lets the card's Profile, or failing that
 * its bare name label, show the player. Children of the container are the only record of the
 * cards, so Clear and Cards read them back from the grid.
 */
#include "games/quiz/screens/LobbyRoster.h"

#include <vector>

#include "engine/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/Markup.h"
#include "games/quiz/results/Profile.h"

namespace jollivo::bekora {

std::string Replaced(std::string_view text, std::string_view placeholder, std::string_view value) {
  std::string out(text);
  if (placeholder.empty()) return out;
  // The search resumes after the inserted value, so a value that contains the placeholder is not
  // expanded again: "{NUM}" with the value "{NUM}1" gives "{NUM}1" and ends.
  for (std::size_t at = out.find(placeholder); at != std::string::npos; at = out.find(placeholder, at + value.size()))
    out.replace(at, placeholder.size(), value);
  return out;
}

std::string WithCount(std::string_view text, int count) { return Replaced(text, "{NUM}", std::to_string(count)); }

namespace {

engine::Handle<engine::ui::Label> NameLabel(engine::GameObject& card) {
  for (engine::Handle<engine::ui::Label> label : card.getComponentsInChildren<engine::ui::Label>(true))
    if (label->gameObject().name() == LobbyRoster::kNameLabel) return label;
  return nullptr;
}

}  // namespace

void LobbyRoster::Clear() {
  if (!_ProfileContainer) return;
  // Inactive children take no cell, so a card put away below leaves no gap.
  _ProfileContainer->hideInactive = true;
  // Handles are gathered first, so the loop that deactivates and destroys does not walk the
  // children while it changes them.
  std::vector<engine::Handle<engine::GameObject>> cards;
  for (engine::Transform* child : engine::ui::layoutChildren(_ProfileContainer->transform(), false, false))
    cards.push_back(engine::handleOf(child->gameObject()));
  for (engine::Handle<engine::GameObject>& card : cards) {
    // Out of the layout now; the object itself goes at the frame's end.
    card->setActive(false);
    engine::destroy(*card);
  }
  _ProfileContainer->reposition();
}

int LobbyRoster::Populate(const std::map<std::string, UserDataPtr>& users, engine::Handle<ProfileManager> manager) {
  Clear();
  if (!_ProfileContainer || !_ProfileTemplate) return 0;
  for (const auto& entry : users) {
    const UserDataPtr& user = entry.second;
    // A user without data gets no card, so the returned number can be lower than the map's size.
    if (!user) continue;
    engine::Handle<engine::GameObject> card = engine::instantiate(*_ProfileTemplate, &_ProfileContainer->transform());
    card->setName(user->ID);
    card->transform().setLocalScale({CardScale, CardScale, CardScale});
    engine::Handle<engine::ui::Label> name = NameLabel(*card);
    if (name) name->setSupportEncoding(true);
    card->setActive(true);
    if (engine::Handle<Profile> profile = card->getComponent<Profile>()) {
      // A label already set on the template's Profile wins over the one found by name.
      if (!profile->_NameLbl) profile->_NameLbl = name;
      profile->Init(user, manager);
    } else if (name) {
      name->setText(engine::ui::EscapeMarkup(user->Name()));
    }
  }
  _ProfileContainer->reposition();
  return Cards();
}

int LobbyRoster::Cards() const {
  if (!_ProfileContainer) return 0;
  int shown = 0;
  for (engine::Transform* child : engine::ui::layoutChildren(_ProfileContainer->transform(), true, false))
    if (child->gameObject().activeSelf()) ++shown;
  return shown;
}

}  // namespace jollivo::bekora
