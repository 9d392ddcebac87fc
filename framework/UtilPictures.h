#pragma once
// Pictures for the UI: from the packaged resources, the cache folder or the network, into
// texture widgets; sprite sizing; tween helpers; render-target snapshots. Main thread (the
// UI toolkit and the resources are main-thread facilities).
//
//   Util::SetOrDownloadTexture(tile.picture, thumbnail, spinner, [](bool shown) { ... });
//   Util::AnimateScale(*badge, {1.2f, 1.2f, 1}, 0, 0.25f, false, [] { bounced(); });
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Texture.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "engine/ui/Tweener.h"
#include "framework/Job.h"
#include "framework/OnceCallback.h"

namespace vintor::Util {

// The packaged picture at that path; none for an empty path or no picture.
std::shared_ptr<engine::Texture> GetTexture(const std::string& resourcePath);
// The cache folder's file of that name when it exists and is a picture; none otherwise, and
// for a name that is not a bare file name.
std::shared_ptr<engine::Texture> GetTextureFromCache(const std::string& fileName);

// A packaged picture whose path is the URL without its extension is shown at once, without
// the network; one whose pixels do not decode counts as none. Otherwise the indicator is shown, the widget cleared, and the picture
// requested from the picture downloader: when it comes, it is shown and the indicator
// hidden; when none comes, the widget stays empty and the indicator up. The callback is told
// whether a picture is shown. Widget and indicator may be gone by the answer.
void SetOrDownloadTexture(const std::string& url, engine::Handle<engine::ui::TextureWidget> widget,
                          engine::Handle<engine::GameObject> loadingIndicator, OnceCallback<void(bool)> callback);
// The same, but the indicator is hidden from the start and after any answer; gives the
// download's job (none for a packaged picture).
std::shared_ptr<Job> DownloadTexture(const std::string& url, engine::Handle<engine::ui::TextureWidget> widget,
                                     engine::Handle<engine::GameObject> loadingIndicator,
                                     OnceCallback<void(bool)> callback);
// A texture widget on a new child object of that name, centred, of that size and depth.
engine::Handle<engine::ui::TextureWidget> CreateTexture(engine::GameObject& parent, const std::string& name,
                                                        int width, int height, int depth);
// Nothing for an empty name. Otherwise names the sprite, makes it pixel-perfect and, for a
// scale other than 0, scales x and y by it (z as it was).
void SetSpriteWithScale(engine::ui::Sprite& sprite, const std::string& spriteName, float scale);
// The same, scaled uniformly so that it is `height` high (1 for a sprite of no height).
void SetSpriteWithHeight(engine::ui::Sprite& sprite, const std::string& spriteName, float height);

// Sets the tween's delay and duration and plays it; a done handler, when given, is added to
// its finished handlers (each call adds one) and, when it runs, first deactivates the
// tween's object if asked.
void AnimateTween(engine::ui::Tweener& tween, float delay, float duration, bool disableOnDone, bool forward,
                  std::function<void()> done);
inline void AnimateScale(engine::ui::ScaleTween& tween, float delay, float duration, bool disableOnDone, bool forward,
                         std::function<void()> done) {
  AnimateTween(tween, delay, duration, disableOnDone, forward, std::move(done));
}
inline void AnimatePosition(engine::ui::PositionTween& tween, float delay, float duration, bool disableOnDone,
                            bool forward, std::function<void()> done) {
  AnimateTween(tween, delay, duration, disableOnDone, forward, std::move(done));
}
inline void AnimateAlpha(engine::ui::AlphaTween& tween, float delay, float duration, bool disableOnDone, bool forward,
                         std::function<void()> done) {
  AnimateTween(tween, delay, duration, disableOnDone, forward, std::move(done));
}
// A fresh scale tween of the object from its scale to the target.
void AnimateScale(engine::GameObject& object, engine::Vector3 scale, float delay, float duration, bool disableOnDone,
                  std::function<void()> done);
// Puts the object at the start (local) and tweens it to the end.
void AnimatePosition(engine::GameObject& object, engine::Vector3 start, engine::Vector3 end, float delay,
                     float duration, std::function<void()> done);

// The render target's whole picture as a new texture; the active target is put back after.
std::shared_ptr<engine::Texture> DumpRenderTexture(engine::RenderTexture& target);
// The same, also written as PNG to the path (replacing the file; file errors raise).
std::shared_ptr<engine::Texture> DumpRenderTexture(engine::RenderTexture& target, const std::string& pngPath);
void WriteImageToPath(const engine::Texture& picture, const std::string& pngPath);

// The social network's 100 x 100 square picture of a user; "" for an empty id.
std::string GetFBAvatarURL(const std::string& userId);

}  // namespace vintor::Util
