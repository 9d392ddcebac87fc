/*
 * Plays a dice game whose throws all follow from a seed in the room's text, and builds the scene
 * that hosts it. The invite's creator makes the room in Start, while a joiner's arrives through
 * JoinInvitedGame; both lead to Play, which starts the PlayRounds routine for the first playable
 * room only. Scores are worked out anew from the room's text for each round, so the devices need
 * to share nothing but that text.
 */
#include "games/lobbytest/LobbyTestGame.h"

#include <functional>

#include "platform/chat/QBGameLobbyManager.h"
#include "engine/Collider.h"
#include "engine/Scene.h"
#include "engine/ui/Atlases.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "framework/JsonText.h"
#include "framework/QBDebug.h"
#include "games/mini/common/SceneParts.h"
#include "platform/facade/QBSDKManager.h"
#include "ui/screens/HUDScript.h"

namespace jollivo::lobbytest {

using engine::GameObject;
using engine::Handle;

std::string RoomForLobby(const std::string& lobbyId) {
  // Kept within 2^31 so the seed reads back the same through any JSON reader.
  const auto seed = static_cast<int64_t>(std::hash<std::string>{}(lobbyId) & 0x7fffffff);
  // Only the creator hashes the lobby's id. Joiners get the written text, so the devices'
  // std::hash need not agree.
  auto room = vintor::JsonObject::make();
  room->set("seed", seed);
  return vintor::WriteJson(vintor::JsonValue(room));
}

// Replays the rounds from the first throw on each call, so the score after 3 rounds is a true step
// on the way to the score after 5.
std::string ScoreOfRoom(const std::string& room, int rounds) {
  const std::optional<vintor::JsonValue> parsed = vintor::TryParseJson(room);
  const vintor::JsonObjectPtr object = parsed ? parsed->object() : nullptr;
  const vintor::JsonValue* seedValue = object ? object->find("seed") : nullptr;
  if (!seedValue || !seedValue->isInteger()) return "";
  // One xorshift step per throw: each round, red and blue each throw a die; the higher wins it.
  uint64_t state = static_cast<uint64_t>(seedValue->asInteger()) | 1;
  // The low bit set above keeps the state from being 0, which xorshift would never leave. It also
  // makes seeds 4 and 5 play alike.
  auto die = [&state] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return static_cast<int>(state % 6) + 1;
  };
  int red = 0, blue = 0;
  for (int round = 0; round < rounds; ++round) {
    // Red throws first, and that order is part of the result. A tie scores for neither, so the two
    // scores may add up to less than the rounds.
    const int r = die(), b = die();
    if (r > b) ++red;
    else if (b > r) ++blue;
  }
  return "red " + std::to_string(red) + " blue " + std::to_string(blue);
}

void LobbyTestHost::Start() {
  StartJollivoGame();
  quenbrook::core::QBSDKManager& sdk = quenbrook::core::QBSDKManager::Instance();
  if (!sdk.IsFromGameInvite() || !sdk.DidCreateInvite()) return;  // a joiner waits for its room
  const auto lobby = quenbrook::QBGameLobbyManager::Instance().CurrentGameLobby();
  if (!lobby) return;
  const std::string room = RoomForLobby(lobby->Id());
  StartInvitedGame(room);
  Play(room);
}

void LobbyTestHost::JoinInvitedGame(const std::string& room, const quenbrook::core::QBUserPtr& /*user*/) {
  Play(room);
}

void LobbyTestHost::Play(const std::string& room) {
  // An unplayable text leaves room_ empty, so a proper room that comes later can still start.
  if (!room_.empty() || ResultOfRoom(room).empty()) return;  // a room is played once
  room_ = room;
  startRoutine(PlayRounds(room));
}

// The room is taken by value because the routine runs on after its caller has returned.
engine::Routine LobbyTestHost::PlayRounds(std::string room) {
  Handle<engine::ui::Label> label = gameObject().getComponentInChildren<engine::ui::Label>();
  for (int round = 1; round <= kRounds; ++round) {
    co_await engine::waitSeconds(kRoundSeconds);
    if (label) label->setText("Round " + std::to_string(round) + ": " + ScoreOfRoom(room, round));
  }
  // Result() stays empty until here, after the last round.
  result_ = ResultOfRoom(room);
  if (label) label->setText(result_);
  vintor::QBDebug::Log("lobby test: result " + result_);
  EndJollivoGame(true, result_, "");
  if (engine::Transform* home = gameObject().transform().find(kHomeName)) home->gameObject().setActive(true);
}

void RegisterLobbyTestScene() {
  engine::ui::Atlases::forScene(kSceneName, {"Atlases/MatchShell"});
  engine::SceneManager::registerScene(kSceneName, [] {
    Handle<GameObject> top = common::BuildSceneTop(kSceneName);
    Handle<GameObject> text = GameObject::create("Result", *top);
    Handle<engine::ui::Label> label = text->addComponent<engine::ui::Label>();
    label->setFontSize(40);
    label->setSize(900, 120);  // the score on one line
    label->setText("Waiting for the room...");
    // The way back to the app once the result is in, as a game's end overlay gives one.
    Handle<GameObject> home = GameObject::create(kHomeName, *top);
    home->transform().setLocalPosition({0, -200, 0});
    Handle<engine::ui::Label> homeLabel = home->addComponent<engine::ui::Label>();
    homeLabel->setFontSize(40);
    homeLabel->setSize(300, 100);
    homeLabel->setText("Home");
    // The touch area matches the label's 300 by 100.
    home->addComponent<engine::BoxCollider>()->size = {300, 100, 1};
    engine::ui::EventListener::get(*home);
    home->addComponent<quenbrook::screens::HomeButton>();
    home->setActive(false);
    top->addComponent<LobbyTestHost>();
  });
}

}  // namespace jollivo::lobbytest
