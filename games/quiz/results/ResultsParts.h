#pragma once
// The widgets the result screens' layouts are made of: groups, pictures of the art sheet,
// labels, bars, buttons, layout colours and the player card; and the screens' small shared
// steps (an object shown or hidden when there is one, a sound of the quiz's sound manager).
//
//   Handle<Profile> card = results::Card(parent, {0, 120, 0}, 160, depth);
// Main thread only.
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/Json.h"
#include "games/quiz/screens/GenericScreen.h"

namespace engine {
class AudioClip;
}

namespace jollivo::bekora {

class KR_GameManager;
class Profile;
class ProfileSetManager;

namespace results {

void SetActive(const engine::Handle<engine::GameObject>& object, bool active);
// Detaches and destroys every child, so a layout laid out at once no longer counts them.
void ClearChildren(engine::GameObject& parent);
// The sound manager's clip, when the scene has the manager.
void PlaySound(std::shared_ptr<engine::AudioClip> KR_GameManager::*clip);
// The hub's fill for the way out through `key`: from its button, in its colour when asked.
void FillFrom(const ButtonScreenMap& key, bool colour = true);

engine::Handle<engine::GameObject> Group(const char* name, engine::GameObject& parent, engine::Vector3 at);
engine::Handle<engine::ui::Sprite> Picture(const char* name, engine::GameObject& parent, const char* sprite, int width, int height,
                                           engine::Vector3 at, int depth);
engine::Handle<engine::ui::Label> Words(const char* name, engine::GameObject& parent, const std::string& text, int size,
                                        engine::Vector3 at, int depth);
// A bar whose fill grows from the left over its back.
engine::Handle<engine::ui::Sprite> Bar(const char* name, engine::GameObject& back, int width, int height, int depth);
// A sliced button face with a collider and a caption.
engine::Handle<engine::ui::Button> Tappable(const char* name, engine::GameObject& parent, const char* sprite,
                                            const std::string& caption, engine::Vector3 at, int depth);
// The entry's colour under `key` ("RRGGBB" or "RRGGBBAA"); `fallback` when absent or unreadable (logged).
engine::Color Colour(const vintor::JsonObjectPtr& entry, const char* key, engine::Color fallback);
// One player card: the photo, the name under it, the score and the rank beside it; the runner
// avatar stands in the card's own place when it shows one.
engine::Handle<Profile> Card(engine::GameObject& parent, engine::Vector3 at, int size, int depth);
// The card sets: the player's own card (and one player), two side by side, and up to six in
// two rows for more.
void CardSets(ProfileSetManager& sets, int depth);

}  // namespace results
}  // namespace jollivo::bekora
