/*
 * Sets up what the quiz needs to put runners on the track. One step registers a builder per
 * catalogue avatar, which later hangs a skeletal figure and its animation components under a given
 * root. The other lays out the scene side: a switched-off prototype runner with collider, sprites
 * and labels, a spawn point and a panel, all handed to the roster component on the field. The
 * prototype carries no figure of its own; the figures come only from the registered avatar
 * templates.
 */
#include "games/quiz/RunnerTemplates.h"

#include <string>

#include "engine/Collider.h"
#include "engine/Templates.h"
#include "engine/anim/SkeletonData.h"
#include "engine/ui/FigureWidget.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "framework/QBDebug.h"
#include "framework/api/AvatarCatalogues.h"
#include "games/mini/common/SceneParts.h"
#include "games/quiz/gameplay/AvatarManager.h"
#include "games/quiz/gameplay/CharacterAnimation.h"
#include "games/quiz/gameplay/GameCharacter.h"
#include "games/quiz/gameplay/GameCharacterManager.h"
#include "games/quiz/gameplay/SkeletalAvatar.h"
#include "social/AvatarSkeletonAnimation.h"

namespace jollivo::bekora {
namespace {

using engine::GameObject;
using engine::Handle;

// The runner scales the template by 17; the figure, some 230 units tall, stands about 46 high,
// so that it and the name over it fit in its 75-unit row: the figure in the row behind covers
// neither.
constexpr float kFigureScale = 0.2f / 17;

// The height y is local to the parent, so for a runner it is measured from the feet. The shown
// flag sets the whole object's active state, so a label made hidden needs its object activated,
// not just a text.
Handle<engine::ui::Label> MakeLabel(const char* name, GameObject& parent, float y, int size, bool shown) {
  Handle<GameObject> object = GameObject::create(name, parent);
  object->transform().setLocalPosition({0, y, 0});
  Handle<engine::ui::Label> label = object->addComponent<engine::ui::Label>();
  label->setFontSize(size);
  label->setOverflow(engine::ui::Label::Overflow::ResizeFreely);
  label->setDepth(9);  // over the figure, under the screens (10 and up)
  object->setActive(shown);
  return label;
}

// Runs whenever the registered template is built, so the skeleton is loaded then and not at
// registration. A failed load is only logged: the figure keeps its components but has no skeleton
// data, and the build goes on.
void BuildAvatarTemplate(GameObject& root, bool female) {
  Handle<GameObject> figureObject = GameObject::create("Figure", root);
  // With the runner's factor of 17 the figure ends up at 0.2 of its size: 230 * 0.2 = 46 units.
  figureObject->transform().setLocalScale({kFigureScale, kFigureScale, 1});
  Handle<engine::anim::SkeletonAnimation> figure = figureObject->addComponent<engine::anim::SkeletonAnimation>();
  const std::string character = female ? "IGC-002" : vintor::api::AvatarCatalogues::MaleCharacterId;
  auto loaded = engine::anim::SkeletonData::load(std::string(quenbrook::AvatarDisplay::kSkeletonFolder) + character);
  if (loaded.data)
    figure->setSkeletonData(loaded.data);
  else
    vintor::QBDebug::LogError("Bekora: runner figure: " + loaded.error);
  // The renderer's order and the widget's depth below take the same constant; change them
  // together.
  figure->sortingOrder = GameCharacter::kFigureDepth;
  // The UI camera draws it in the widgets' order, so the screens and pop-ups cover it.
  figureObject->addComponent<engine::ui::FigureWidget>()->setDepth(GameCharacter::kFigureDepth);
  figureObject->addComponent<quenbrook::AvatarSkeletonAnimation>()->skeleton = figure;
  figureObject->addComponent<SkeletalMaterialModier>()->SetRenderer(figure);
  // This one sits on the root, while the other helpers sit on the figure's object; all of them
  // share the one figure handle.
  root.addComponent<SkeletalCharacterAnimation>()->skeletonAnimation = figure;
}

}  // namespace

void RegisterRunnerTemplates() {
  for (const std::shared_ptr<CharacterAvatar>& avatar : AvatarManager::AllAvatars()) {
    const bool female = avatar->Type() == AvatarTypes::Girl;
    // The flag is captured by value, so the builder does not depend on the loop's avatar when it
    // runs later. Any type other than Girl gets the male skeleton.
    engine::registerTemplate(avatar->TemplateFullPath(), [female](GameObject& root) { BuildAvatarTemplate(root, female); });
  }
}

void BuildRunnerRoster(GameObject& field) {
  Handle<GameObject> runners = GameObject::create("Runners", field);
  Handle<engine::ui::Panel> panel = runners->addComponent<engine::ui::Panel>();
  panel->depth = 2;

  Handle<GameObject> spawn = GameObject::create("RunnerSpawn", field);
  spawn->transform().setLocalPosition({0, kRunnerSpawnY, 0});

  Handle<GameObject> runner = GameObject::create("Runner", field);
  // The prototype stays inactive, so it does not itself show up as a runner in the field.
  runner->setActive(false);
  Handle<GameCharacter> character = runner->addComponent<GameCharacter>();
  Handle<engine::BoxCollider2D> collider = runner->addComponent<engine::BoxCollider2D>();
  collider->isTrigger = true;
  collider->size = {40, 50};
  // Half the height of 50, so the box stands on the runner's origin: it covers y from 0 to 50 and
  // x from -20 to 20.
  collider->offset = {0, 25};
  collider->setEnabled(false);
  character->boxCollider = collider;
  character->_BlobShadow = Handle<GameObject>(&common::MakeSprite("Shadow", *runner, "bkr_shadow", 56, 18, {0, 0, 0}, 3)->gameObject());
  character->m_ArrowPointer =
      Handle<GameObject>(&common::MakeSprite("Marker", *runner, "bkr_marker", 24, 18, {0, 78, 0}, 9)->gameObject());
  // The heights stack without overlap over a 46-unit figure: name at 58, marker at 78, score at
  // 90, with the notice below the feet at -22. The name's plate has depth 8, just under the
  // label's 9.
  character->NameLabel = MakeLabel("Name", *runner, 58, 16, true);
  // The name reads on either side's colour over its plate, shown while there is a name.
  common::MakeSprite(GameCharacter::kNameBackName, character->NameLabel->gameObject(), "bkr_name_back", 52, 22, {0, 0, 0}, 8);
  character->ScoreLabel = MakeLabel("Score", *runner, 90, 26, false);
  character->GameUpdateLabel = MakeLabel("Notice", *runner, -22, 16, false);

  // The roster only receives handles to the objects built above, so they have to exist by this
  // point.
  Handle<GameCharacterManager> roster = field.addComponent<GameCharacterManager>();
  roster->CharacterParentTemplate = runner;
  roster->SpawnPoint = spawn;
  roster->Parent = panel;
  roster->charScale = 1;
  roster->_BotsRevealAfterGameCompleted = 0.7f;
  roster->_ReviveAfterGameCompleted = 0.5f;
}

}  // namespace jollivo::bekora
