#include "calls/CallAudioDucker.h"

#include <algorithm>

#include "base/profile/PlayerProfile.h"
#include "platform/calls/QBAudioCallManager.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "framework/Json.h"
#include "framework/JsonText.h"
#include "platform/events/GameActionManager.h"

namespace quenbrook {
namespace {

using Actions = core::GameActionManager;

// The group the document's exposed volume parameter moves, when that group is one of its own.
std::optional<std::string> MixerGroup() {
  // Each missing or mistyped piece of the document ends in no group, which turns SetMixerVolume
  // into a no-op; routing and muting work without it.
  std::optional<std::string> text = engine::Resources::loadText(CallAudioDucker::kMixerPath);
  std::optional<vintor::JsonValue> document = text ? vintor::TryParseJson(*text) : std::nullopt;
  if (!document || !document->isObject()) return std::nullopt;
  const vintor::JsonValue* exposed = document->object()->find("exposed");
  const vintor::JsonValue* groups = document->object()->find("groups");
  if (!exposed || !exposed->isObject() || !groups || !groups->isArray()) return std::nullopt;
  // "exposed" maps a parameter name to a group name. Only kMaster is accepted, since that is where
  // AddMixerToAllAudioSources sends the sources: the level of another group would not reach them.
  const vintor::JsonValue* group = exposed->object()->find(CallAudioDucker::kVolumeParameter);
  if (!group || !group->isString() || group->asString() != engine::AudioMixer::kMaster) return std::nullopt;
  for (const vintor::JsonValue& each : *groups->array())
    if (each.isString() && each.asString() == engine::AudioMixer::kMaster) return std::string(each.asString());
  return std::nullopt;
}

// Without a profile id the right side is empty too, so an event with an empty player id would pass
// as mine but for the first test.
bool IsMe(const std::string& playerId) { return !playerId.empty() && playerId == PlayerProfile::Id().value_or(""); }

}  // namespace

CallAudioDucker::CallAudioDucker() : group_(MixerGroup()) {
  auto live = [alive = alive_.Watch()] { return !alive.Gone(); };
  // Adds a handler and stores its removal together, so the destructor undoes exactly what was
  // added. The removal refers to the event itself, which therefore has to outlive this object.
  auto hear = [this](auto& event, auto handler) {
    const auto id = event.add(std::move(handler));
    removals_.push_back([&event, id] { event.remove(id); });
  };
  hear(Actions::DLCActions::OnGameLoaded, [this, live](auto&&...) {
    if (live()) OnGameLoaded();
  });
  hear(Actions::InGameActions::OnAudioSourceAdded, [this, live] {
    if (live()) OnGameLoaded();
  });
  hear(Actions::DLCActions::OnGameUnLoaded, [this, live](auto&&...) {
    if (live()) RemoveMixerFromAllAudioSources();
  });
  QBAudioCallManager& calls = QBAudioCallManager::Instance();
  hear(calls.OnUserJoinedCall, [this, live](const std::string&, const std::string& playerId, auto&&) {
    if (live() && IsMe(playerId)) ReduceGameVolume();
  });
  hear(calls.OnUserLeftCall, [this, live](const std::string&, const std::string& playerId, auto&&) {
    if (live() && IsMe(playerId)) IncreaseGameVolume();
  });
}

CallAudioDucker::~CallAudioDucker() {
  RemoveMixerFromAllAudioSources();
  for (const auto& remove : removals_) remove();
}

// The excluded sources are detached before the base takes the list, because the move leaves
// nothing to walk here. Empty handles are skipped.
void CallAudioDucker::Init(std::vector<engine::Handle<engine::AudioSource>> ignoredSources) {
  for (const engine::Handle<engine::AudioSource>& source : ignoredSources)
    if (source) source->setGroup("");
  QBAudioDucker::Init(std::move(ignoredSources));
}

// Also runs for a single added source; routing the others again only sets the group they have.
// Outside a call the level is left alone, not reset to kNormalVolume.
void CallAudioDucker::OnGameLoaded() {
  AddMixerToAllAudioSources();
  if (QBAudioCallManager::Instance().IsInAudioCall()) SetMixerVolume(kDuckedVolume);
}

std::vector<engine::Handle<engine::AudioSource>> CallAudioDucker::SourcesOfLoadedScenes() {
  std::vector<engine::Handle<engine::AudioSource>> sources;
  for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
    for (const engine::Handle<engine::GameObject>& root : engine::SceneManager::sceneAt(i).rootObjects())
      for (engine::Handle<engine::AudioSource>& source : root->getComponentsInChildren<engine::AudioSource>(true))
        sources.push_back(std::move(source));
  return sources;
}

bool CallAudioDucker::ShouldExclude(const engine::Handle<engine::AudioSource>& source) const {
  return std::ranges::find(IgnoredSources(), source) != IgnoredSources().end();
}

void CallAudioDucker::AddMixerToAllAudioSources() {
  for (const engine::Handle<engine::AudioSource>& source : SourcesOfLoadedScenes())
    if (!ShouldExclude(source)) source->setGroup(engine::AudioMixer::kMaster);
}

// Needs no ShouldExclude test: Init has already given the excluded sources the same empty group.
void CallAudioDucker::RemoveMixerFromAllAudioSources() {
  for (const engine::Handle<engine::AudioSource>& source : SourcesOfLoadedScenes()) source->setGroup("");
}

void CallAudioDucker::SetMixerVolume(float volume) {
  if (group_) engine::AudioMixer::setVolume(*group_, volume);
}

// Sets the mute flag on each source present now, apart from the mixer level, so a source added
// later is not covered.
void CallAudioDucker::MuteAllAudioSources(bool value) {
  for (const engine::Handle<engine::AudioSource>& source : SourcesOfLoadedScenes())
    if (!ShouldExclude(source)) source->setMute(value);
}

}  // namespace quenbrook
