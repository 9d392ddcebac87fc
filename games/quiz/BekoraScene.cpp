/*
 * Builds the quiz's whole scene in code, under one top object: the track, the play field with its
 * runners and obstacles, the sounds, the content and the round's components. The room state ties
 * them together, as one handle to it is passed to the game, the connection, the profile and
 * analytics managers, the question loader, the obstacles and the screens. The order of building
 * matters, because templates are registered before the parts built on them and the room exists
 * before anything that holds it. The registered loader builds the scene with the hub, while a
 * caller that passes false gets the round without screens.
 */
#include "games/quiz/BekoraScene.h"

#include <string>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "games/mini/common/SceneParts.h"
#include "games/quiz/analytics/BKR_AnalyticsEventManager.h"
#include "games/quiz/analytics/DataTrackingManager.h"
#include "games/quiz/content/BKRConsoleCommand.h"
#include "games/quiz/content/BKRContentComponent.h"
#include "games/quiz/gameplay/AudioManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/gameplay/ItemManager.h"
#include "games/quiz/gameplay/QuestionLoader.h"
#include "games/quiz/gameplay/TrackManager.h"
#include "games/quiz/rooms/GameServerConfig.h"
#include "games/quiz/rooms/MMOConnector.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/screens/GameManager.h"
#include "games/quiz/screens/GameUIManager.h"
#include "games/quiz/screens/KR_GameManager.h"
#include "games/quiz/screens/ScreensLayout.h"
#include "games/quiz/ObstacleTemplates.h"
#include "games/quiz/RunnerTemplates.h"
#include "games/quiz/TrackPieces.h"
#include "social/ImageCaptureManager.h"

namespace jollivo::bekora {
namespace {

using engine::GameObject;
using engine::Handle;

// The two sides stand 360 apart, from x -180 to 180, so a width of 330 leaves a gap of 30 between
// them. A width above 360 would make them overlap.
constexpr int kSideWidth = 330, kSideHeight = 900;
// kEffectSources sizes both the sound manager's effect list and the effects template below, so a
// change to it reaches both.
constexpr int kLoopSources = 2, kEffectSources = 4;

// Up before the round's state starts, which raises the managers' initialisation.
void BuildSounds(GameObject& top) {
  Handle<GameObject> object = GameObject::create("Sounds", top);
  object->setActive(false);  // enabled with its sources in place, so it sets their volumes
  Handle<AudioManager> sounds = object->addComponent<AudioManager>();
  sounds->BGSource = object->addComponent<engine::AudioSource>();
  sounds->BGSource->setLoop(true);
  // These sources loop like the background's; the effect sources below keep their default and are
  // not set to loop.
  for (int i = 0; i < kLoopSources; ++i) {
    Handle<engine::AudioSource> loop = object->addComponent<engine::AudioSource>();
    loop->setLoop(true);
    sounds->loopSources.push_back(loop);
  }
  for (int i = 0; i < kEffectSources; ++i) sounds->sfxSources.push_back(object->addComponent<engine::AudioSource>());
  object->setActive(true);
}

// The effects the round plays itself (falls, squashes, the rollers' roll), from the manager's
// template, kept inactive so only the initializer's copy plays.
void BuildEffects(GameObject& top) {
  Handle<GameObject> prototype = GameObject::create("KR_GameManagerTemplate", top);
  prototype->setActive(false);
  Handle<KR_GameManager> effects = prototype->addComponent<KR_GameManager>();
  // The bound is inclusive, so with kEffectSources at 4 this adds five sources, one more than the
  // sound manager's effect list has.
  for (int i = 0; i <= kEffectSources; ++i) effects->m_AudioSource.push_back(prototype->addComponent<engine::AudioSource>());
  effects->ac_Falling = engine::AudioClip::load("Bekora/Sounds/fall");
  effects->ac_Cactus = engine::AudioClip::load("Bekora/Sounds/squash");
  Handle<GameObject> initializer = GameObject::create("KR_GameInitializer", top);
  // Held inactive until its template is set, so the initializer never wakes with an empty
  // m_GameManager.
  initializer->setActive(false);
  initializer->addComponent<KR_GameInitializer>()->m_GameManager = prototype;
  initializer->setActive(true);
}

}  // namespace

void BuildBekoraScene(bool withHub) {
  Handle<GameObject> top = common::BuildSceneTop(kBekoraSceneName);
  Handle<GameObject> track = GameObject::create("Track", *top);
  BuildTrackPieces(*track->addComponent<TrackManager>());
  common::MakeSprite("YesSide", *track, "bkr_side_yes", kSideWidth, kSideHeight, {-180, 0, 0}, 1);
  common::MakeSprite("NoSide", *track, "bkr_side_no", kSideWidth, kSideHeight, {180, 0, 0}, 1);

  Handle<GameObject> field = GameObject::create("PlayField", *top);
  // The manager finds its two grids through these marker objects. Their positions are local to the
  // field, so moving the field moves both grids along.
  Handle<ItemManager> items = field->addComponent<ItemManager>();
  items->LeftGridStartPoint = GameObject::create("LeftGridStart", *field);
  items->LeftGridStartPoint->transform().setLocalPosition({kLeftGridX, kGridY, 0});
  items->RightGridStartPoint = GameObject::create("RightGridStart", *field);
  items->RightGridStartPoint->transform().setLocalPosition({kRightGridX, kGridY, 0});
  // Registered before the roster is built, so its template is already known by then.
  RegisterRunnerTemplates();
  BuildRunnerRoster(*field);

  BuildSounds(*top);
  BuildEffects(*top);

  // Up before the round's components, which reach it from their own start.
  Handle<GameObject> content = GameObject::create("Content", *top);
  content->addComponent<BKRContentComponent>();
  content->addComponent<BKRConsoleCommand>();
  // The share cards' pictures.
  GameObject::create("ImageCapture", *top)->addComponent<quenbrook::ImageCaptureManager>();

  Handle<GameObject> round = GameObject::create("Round", *top);
  // The room comes first in the round because the components after it are handed this handle.
  Handle<RoomDataManager> room = round->addComponent<RoomDataManager>();
  Handle<Game> game = round->addComponent<Game>();
  game->_RoomManager = room;
  Handle<MMOConnector> connector = round->addComponent<MMOConnector>();
  connector->RoomManager = room;
  round->addComponent<ProfileManager>()->RoomManager = room;
  round->addComponent<BKR_AnalyticsEventManager>()->_RoomManager = room;
  // Needs both components in place: the profile manager was added two lines earlier and the
  // analytics manager just before.
  round->getComponent<BKR_AnalyticsEventManager>()->_ProfileManager = round->getComponent<ProfileManager>();
  round->addComponent<DataTrackingManager>();
  // With no host configured, the connector keeps its own host, port and certificate; otherwise all
  // three are replaced together, so settings of two servers never mix.
  if (const GameServerConfig::Settings& server = GameServerConfig::Current(); !server.Host.empty()) {
    connector->Host = server.Host;
    connector->Port = server.Port;
    connector->CaPem = server.CaPem;
  }
  // Both counters step together: first runs 1, 6, 11, 16 while score runs 10, 20, 30, 40, and 21
  // ends the loop. Each range includes both ends, as 6 to 10, so no question number falls between
  // two entries.
  for (int first = 1, score = 10; first <= 16; first += 5, score += 10)
    game->_QuestionScoreMap.push_back({MinMax(float(first), float(first + 4)), score});
  round->addComponent<QuestionLoader>()->_RoomManager = room;
  // Comes after the round because the obstacles need the room, though they are placed in the
  // field. Their templates are registered before the manager that uses them is built.
  RegisterObstacleTemplates();
  BuildObstacles(*field, room);

  // Without the hub, neither the room's GameHost nor the quiz's GameManager is set up here, and
  // the caller has to stand in for them.
  if (withHub) {
    room->GameHost = BuildQuizScreens(*top, room);
    // The first one made is kept across loads; a reload's own goes with its scene.
    GameObject::create("GameManager")->addComponent<GameManager>();
  }
}

void RegisterBekoraScene() {
  // The lambda takes no arguments and so calls the builder with its default, which includes the
  // hub.
  common::RegisterGameScene(kBekoraSceneName, "Atlases/Bekora", [] { BuildBekoraScene(); });
}

}  // namespace jollivo::bekora
