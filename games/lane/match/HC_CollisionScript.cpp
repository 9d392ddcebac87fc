/*
 * Sends the four contact callbacks, solid and trigger alike, through one helper that differs just
 * in the leading words of the line.
 */
#include "games/lane/match/HC_CollisionScript.h"

#include <string>

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics/Rigidbody.h"

namespace jollivo::lane {

namespace {

void Contact(bool starts, const std::string& other) {
  engine::logError(std::string(starts ? "contact starts: " : "contact ends: ") + other);
}

}  // namespace

void HC_CollisionScript::OnCollisionEnter(const engine::Collision& collision) { Contact(true, collision.name()); }
void HC_CollisionScript::OnCollisionExit(const engine::Collision& collision) { Contact(false, collision.name()); }
// A trigger hands over the bare collider, so the name is taken from its object; a collision
// supplies the name itself.
void HC_CollisionScript::OnTriggerEnter(engine::Collider& other) { Contact(true, other.gameObject().name()); }
void HC_CollisionScript::OnTriggerExit(engine::Collider& other) { Contact(false, other.gameObject().name()); }

}  // namespace jollivo::lane
