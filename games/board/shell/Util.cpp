/*
 * Starts one-shot sounds, posts JSON and sizes sprites. Both clip players end in one local
 * function, which puts the clip on a temporary object and then raises the in-game audio event. The
 * taunt player also writes to the match host, so other code can see that a taunt is running.
 * Sprite sizing is passed on to the framework or the picture fitter. Nothing is stored here: the
 * sound switch and online flag are read from PlayerProfile.
 */
#include "games/board/shell/Util.h"

#include <memory>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "framework/UtilPictures.h"
#include "games/mini/common/PictureFit.h"
#include "games/board/shell/DQ_GameManager.h"
#include "games/board/shell/PlayerProfile.h"
#include "platform/events/GameActionManager.h"

namespace jollivo::dicequest {
namespace {

// Played on an object of its own, so no source of the scene is cut; the object goes once the
// clip is over.
void PlayOnce(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
  engine::Handle<engine::GameObject> object = engine::GameObject::create("One shot audio");
  auto source = object->addComponent<engine::AudioSource>();
  source->setClip(clip);
  source->setVolume(volume);
  source->play();
  // The destroy is delayed by the clip's own length, since removing the object at once would take
  // its source away before the sound is heard.
  engine::destroy(*object, static_cast<float>(clip->length()));
  quenbrook::core::GameActionManager::InGameActions::OnAudioSourceAdded.raise();
}

}  // namespace

// The strings are taken by value because the coroutine's frame keeps its own copies; references
// could dangle once it suspends at the send.
engine::Routine Util::ExecutePostCommand(std::string url, std::string data,
                                         vintor::SilentIfStopped<void(const vintor::HttpRequest&)> callback) {
  vintor::HttpRequest request("POST", std::move(url));
  request.setRequestHeader("Content-Type", "application/json");
  request.setBody(std::move(data));
  co_await request.send();
  if (request.isDone()) std::move(callback).Run(request);
}

void Util::SetSize(int size, engine::GameObject& object) {
  engine::Handle<engine::ui::Sprite> sprite = object.getComponent<engine::ui::Sprite>();
  if (!sprite) sprite = object.getComponentInChildren<engine::ui::Sprite>();
  // The fit is applied to the object that holds the sprite, which may be a child of the one passed
  // in.
  if (sprite) common::PictureFit::SetObjectBySize(size, sprite->gameObject());
}

void Util::SetSpriteWithScale(engine::ui::Sprite& sprite, const std::string& iconName, float scale) {
  vintor::Util::SetSpriteWithScale(sprite, iconName, scale);
}

void Util::SetSpriteWithHeight(engine::ui::Sprite& sprite, const std::string& iconName, int height) {
  vintor::Util::SetSpriteWithHeight(sprite, iconName, static_cast<float>(height));
}

void Util::PlaySoundClipFromResource(const std::string& path) {
  if (!PlayerProfile::IsSound()) return;
  if (std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::load(path)) PlayOnce(clip, 1);
}

bool Util::PlayTauntClipFromResource(const std::string& path, bool isPlayTaunt) {
  if (!isPlayTaunt) return false;
  std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::load(path);
  if (!clip) return false;
  const bool onlineMatch = PlayerProfile::isOnLineMode && engine::SceneManager::activeScene().name() == DQ_GameManager::kMatchScene;
  PlayOnce(clip, onlineMatch ? 0.5f : 1.0f);
  // Without a host the clip still plays and the result is still true; only the flags are skipped.
  // The length is stored before TauntPlayingOff, which is handed the stored value.
  if (engine::Handle<DQ_GameManager> host = DQ_GameManager::Instance()) {
    host->IsTauntPlaying = true;
    host->fClipLength = static_cast<float>(clip->length());
    host->TauntPlayingOff(host->fClipLength);
  }
  return true;
}

}  // namespace jollivo::dicequest
