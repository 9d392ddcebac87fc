// World::instantiate: the deep copy of a tree.
#include <unordered_map>

#include "engine/Log.h"
#include "engine/detail/World.h"

namespace engine::detail {

namespace {

// Puts back the map that was active before, so an instantiate nested inside another leaves the
// outer one's map in force.
struct RemapScope {
  const HandleRemap* saved;
  explicit RemapScope(const HandleRemap* remap) : saved(activeRemap) { activeRemap = remap; }
  ~RemapScope() { activeRemap = saved; }
};

}  // namespace

// Works in stages: ids for the whole tree, then components, then parent links, and only then do
// the copies enter objects_. When a component's copy constructor throws, none of this tree's
// copies has joined the object list, and the caller gets null.
GameObject* World::instantiate(const GameObject& original, Transform* parent, bool keepWorld, SceneData* scene) {
  if (original.destroyed_) {
    logError("instantiate of the destroyed " + describe(original) + " makes nothing");
    return nullptr;
  }
  if (parent && parent->destroyed()) {
    logError("instantiate of " + describe(original) + " under a destroyed object makes nothing");
    return nullptr;
  }

  // Ids first, for the objects and every component, so that while components are copied a
  // handle into the original's tree can already be pointed at its copy.
  std::vector<const GameObject*> sources;
  std::unordered_map<const GameObject*, size_t> indexOf;
  // Depth first, parent before children, so original is index 0 and copies.front() is the new
  // root. For A with children B and C, and D under B, the order is A, B, D, C.
  auto gather = [&](auto& self, const GameObject& o) -> void {
    indexOf[&o] = sources.size();
    sources.push_back(&o);
    for (Transform* child : o.transform_.children_) self(self, *child->gameObject_);
  };
  gather(gather, original);

  HandleRemap remap;
  std::vector<std::unique_ptr<GameObject>> copies;
  std::vector<HandleId> componentIds;
  for (const GameObject* source : sources) {
    auto copy = std::unique_ptr<GameObject>(new GameObject(source->name_));
    copy->tag_ = source->tag_;
    copy->layer_ = source->layer_;
    copy->activeSelf_ = source->activeSelf_;
    Transform& t = copy->transform_;
    t.gameObject_ = copy.get();
    t.localPosition_ = source->transform_.localPosition_;
    t.localRotation_ = source->transform_.localRotation_;
    t.localScale_ = source->transform_.localScale_;
    t.changed();
    copy->id_ = ObjectTable::add(copy.get());
    t.id_ = ObjectTable::add(&t);
    remap.to[source->id_.packed()] = copy->id_;
    remap.to[source->transform_.id_.packed()] = t.id_;
    for (const auto& c : source->components_) {
      // Only reserved, since the component does not exist until its clone is made below. That loop
      // visits objects and components in this same order, which is what lets it take the ids one
      // after another through next.
      componentIds.push_back(ObjectTable::reserve());
      remap.to[c->id_.packed()] = componentIds.back();
    }
    copies.push_back(std::move(copy));
  }

  size_t next = 0;
  bool copied = true;
  {
    RemapScope scope(&remap);
    guarded(&original, "instantiate (a component's copy constructor)", [&] {
      copied = false;
      for (size_t i = 0; i < sources.size(); ++i) {
        for (const auto& c : sources[i]->components_) {
          std::unique_ptr<Component> clone = c->cloner_(*c);
          clone->gameObject_ = copies[i].get();
          clone->id_ = componentIds[next++];
          ObjectTable::bind(clone->id_, clone.get());
          copies[i]->components_.push_back(std::move(clone));
        }
      }
      copied = true;
    });
  }
  if (!copied) {
    // next counts the ids already given to clones. If the third of five copies throws, next is 2:
    // ids 2 to 4 are dropped here, and the first two go with their objects below.
    for (size_t i = next; i < componentIds.size(); ++i) ObjectTable::remove(componentIds[i]);
    for (auto& copy : copies) {
      ObjectTable::remove(copy->id_);
      ObjectTable::remove(copy->transform_.id_);
      for (auto& c : copy->components_) ObjectTable::remove(c->id_);
    }
    return nullptr;
  }

  for (size_t i = 0; i < sources.size(); ++i) {
    for (Transform* child : sources[i]->transform_.children_) {
      // Walks the original's child lists, so siblings keep their order. The root gets no parent
      // here; that is left to link.
      Transform& copied = copies[indexOf.at(child->gameObject_)]->transform_;
      copied.parent_ = &copies[i]->transform_;
      copies[i]->transform_.children_.push_back(&copied);
    }
  }
  GameObject* root = copies.front().get();
  root->name_ += "(Clone)";
  for (auto& copy : copies) {
    copy->objectIndex_ = objects_.size();
    copy->scene_ = nullptr;
    objects_.push_back(std::move(copy));
  }
  link(*root, parent, scene ? scene : &scenes.target(), size_t(-1));
  if (keepWorld)
    placeInWorld(root->transform_, original.transform_.position(), original.transform_.rotation(),
                 original.transform_.lossyScale());
  std::vector<GameObject*> made;
  // The copies are the last entries of objects_: with 13 objects of which 3 are new, indexes 10 to
  // 12.
  for (size_t i = 0; i < sources.size(); ++i) made.push_back(objects_[objects_.size() - sources.size() + i].get());
  for (GameObject* o : made)
    for (auto& c : o->components_)
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) registerBehaviour(*b);
  refresh(*root, true);
  return root;
}

}  // namespace engine::detail
