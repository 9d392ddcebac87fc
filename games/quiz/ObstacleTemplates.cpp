/*
 * Turns each obstacle configuration into a registered template and builds the part of the play
 * field where obstacles live. Registration only stores a builder under the configuration's path;
 * the builder later fills an empty root with a picture or a skeleton figure, a trigger box and the
 * obstacle component. One look, chosen from the template's name and whether it rolls, sets the
 * size of all these parts, so they agree. The field's part gives the manager its area, separate
 * parents for holes and rollers, and the room.
 */
#include "games/quiz/ObstacleTemplates.h"

#include <memory>
#include <string>

#include "engine/Audio.h"
#include "engine/Collider.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "games/mini/common/SceneParts.h"
#include "games/quiz/gameplay/GameConstants.h"
#include "games/quiz/gameplay/Obstacle.h"
#include "games/quiz/gameplay/ObstacleConfigManager.h"
#include "games/quiz/gameplay/ObstacleManager.h"

namespace jollivo::bekora {
namespace {

using engine::GameObject;
using engine::Handle;

// The sprite name isn't owned: it points to a string literal, which lives as long as the program.
// Width and height size the picture and the trigger box alike.
struct Look {
  const char* sprite;
  int width, height;
};

constexpr const char* kRollClip = "Bekora/Sounds/roll";
constexpr const char* kRollerSkeleton = "Bekora/Obstacles/Roller";

// A hole spans its lane, so no runner standing there escapes it; a roller covers most of it.
Look LookOf(const std::string& templateName, bool rolling) {
  // The name is tested before the rolling flag, so a rolling cactus keeps its own picture of 150 x
  // 260 and doesn't get the boulder's. The flag still decides how the obstacle is built.
  if (templateName == "DesertCactus") return {"bkr_cactus", 150, 260};
  if (rolling) return {"bkr_boulder", 260, 260};
  // Also the fallback: a name not known here that doesn't roll looks like a hole.
  return {"bkr_hole", 320, 170};
}

// A roller's figure: its picture rides the skeleton's body bone, which the roll shakes.
void BuildRollerFigure(GameObject& root, const Look& look) {
  // Only its rectangle counts: the obstacle's size for parking and the moved-out check.
  root.addComponent<engine::ui::TextureWidget>()->setSize(look.width, look.height);
  // The skeleton sits on the root and the picture on a child, so the bone can shake the picture
  // without moving the obstacle itself or its box.
  Handle<engine::anim::SkeletonAnimation> skeleton = root.addComponent<engine::anim::SkeletonAnimation>();
  const engine::anim::SkeletonData::Loaded loaded = engine::anim::SkeletonData::load(kRollerSkeleton);
  // A failed load is logged and building goes on: the roller still gets its picture, box and
  // component, but its skeleton is left without data.
  if (loaded)
    skeleton->setSkeletonData(loaded.data);
  else
    engine::logError("obstacle " + root.name() + ": " + loaded.error);
  Handle<engine::ui::Sprite> picture = common::MakeSprite("Picture", root, look.sprite, look.width, look.height, {}, 1);
  // Ties the picture to the bone by name, so the skeleton file must have a bone called "body".
  Handle<engine::anim::BoneFollower> follower = picture->gameObject().addComponent<engine::anim::BoneFollower>();
  follower->setSkeleton(skeleton);
  follower->setBone("body");
}

void BuildObstacleTemplate(GameObject& root, const std::string& templateName, bool rolling) {
  using Tags = GameConstants::SceneObjectTags;
  // The tag follows the rolling flag, not the name, so a rolling cactus is tagged as a rolling
  // obstacle.
  root.setTag(rolling ? Tags::RollingObstacle : Tags::HoleObstacle);
  const Look look = LookOf(templateName, rolling);
  if (rolling) {
    BuildRollerFigure(root, look);
  } else {
    // A hole needs no skeleton or child: the sprite on the root is both its picture and its
    // rectangle.
    Handle<engine::ui::Sprite> picture = root.addComponent<engine::ui::Sprite>();
    picture->setSpriteName(look.sprite);
    picture->setSize(look.width, look.height);
    picture->setDepth(1);
  }
  Handle<engine::BoxCollider2D> box = root.addComponent<engine::BoxCollider2D>();
  // As a trigger the box reports overlaps without pushing anything aside.
  box->isTrigger = true;
  box->size = {static_cast<float>(look.width), static_cast<float>(look.height)};
  Handle<Obstacle> obstacle = root.addComponent<Obstacle>();
  // Holes get no clip, so their obstacleSound stays as the component sets it.
  if (rolling) obstacle->obstacleSound = engine::AudioClip::load(kRollClip);
}

}  // namespace

void RegisterObstacleTemplates() {
  for (const std::shared_ptr<ObstacleConfig>& config : ObstacleConfigManager::AllConfigs()) {
    // Name and flag are copied out here and captured by value, because the builder outlives this
    // loop and its references.
    const std::string name = config->TemplateName();
    const bool rolling = config->IsRolling();
    engine::registerTemplate(config->TemplateFullPath(),
                             [name, rolling](GameObject& root) { BuildObstacleTemplate(root, name, rolling); });
  }
}

void BuildObstacles(GameObject& field, Handle<RoomDataManager> room) {
  Handle<GameObject> area = GameObject::create("ObstacleArea", field);
  // An empty picture: only its rectangle counts.
  Handle<engine::ui::Widget> widget = area->addComponent<engine::ui::TextureWidget>();
  widget->setSize(kObstacleAreaWidth, kObstacleAreaHeight);
  // Holes and rollers get a panel each, so their depths, 1 and 3, order the two kinds as groups,
  // whatever the depths inside them.
  Handle<engine::ui::Panel> holes = GameObject::create("Obstacles", field)->addComponent<engine::ui::Panel>();
  holes->depth = 1;
  Handle<engine::ui::Panel> rollers = GameObject::create("RollingObstacles", field)->addComponent<engine::ui::Panel>();
  rollers->depth = 3;
  // The manager shares the object with the area's widget and gets its handles right after it is
  // added. The room must therefore exist before this function is called.
  Handle<ObstacleManager> obstacles = area->addComponent<ObstacleManager>();
  obstacles->Obstacle_Widget = widget;
  obstacles->ObstacleParent = holes;
  obstacles->ObstacleParent_Rolling = rollers;
  obstacles->RoomManager = room;
  // The copies a pool makes start with empty tracks: the scene names each roller's roll.
  obstacles->AnimationSet = {{"DesertBoulder", "roll"}, {"DesertCactus", "sway"}};
}

}  // namespace jollivo::bekora
