/*
 * Finds or requests pictures for texture widgets, sizes sprites, starts tweens and copies render
 * targets into textures. Both download helpers try the packaged picture first, and a hit ends the
 * call with the callback already run. Otherwise a lambda that owns the callback and holds handles
 * to the widget and indicator goes to the downloader and finishes the work when the answer comes.
 * Objects touched after a wait are held by handle and tested before use, because they may be
 * destroyed in the meantime.
 */
#include "framework/UtilPictures.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/Application.h"
#include "engine/Resources.h"
#include "framework/FacebookPictureDownloader.h"
#include "framework/FileText.h"
#include "framework/UtilJson.h"

namespace fs = std::filesystem;

namespace vintor::Util {

namespace {

void setActive(const engine::Handle<engine::GameObject>& object, bool active) {
  if (object) object->setActive(active);
}

// Step 1 of both picture helpers: a packaged picture stands in for the download. It is shown
// at once, so it is decoded here: one whose pixels are torn would only draw as a box, and the
// download takes its place.
std::shared_ptr<engine::Texture> packagedPicture(const std::string& url) {
  std::shared_ptr<engine::Texture> picture = url.empty() ? nullptr : engine::Resources::loadTexture(StripExtensions(url));
  return picture && !picture->torn() ? picture : nullptr;
}

void show(const engine::Handle<engine::ui::TextureWidget>& widget, std::shared_ptr<engine::Texture> picture) {
  if (widget) widget->setTexture(std::move(picture));
}

}  // namespace

std::shared_ptr<engine::Texture> GetTexture(const std::string& resourcePath) {
  return resourcePath.empty() ? nullptr : engine::Resources::loadTexture(resourcePath);
}

std::shared_ptr<engine::Texture> GetTextureFromCache(const std::string& fileName) {
  // Separators of either kind and the two dot names are refused, so the joined path can only name
  // an entry directly inside the cache folder.
  if (fileName.empty() || fileName == "." || fileName == ".." || fileName.find_first_of("/\\") != std::string::npos)
    return nullptr;
  std::string cache = engine::Application::temporaryCachePath();
  if (cache.empty()) return nullptr;
  // With an error code passed in, a failed file check comes back as false instead of throwing, so
  // it ends as "no picture".
  std::error_code missing;
  fs::path file = fs::path(cache) / fileName;
  if (!fs::is_regular_file(file, missing)) return nullptr;
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that could not be read leaves no bytes, and one under ten bytes gives a shorter prefix;
  // substr from 0 accepts both. Data without an image signature never reaches the decoder.
  if (!engine::Texture::hasImageSignature(std::string_view(bytes).substr(0, 10))) return nullptr;
  return engine::Texture::fromImageBytes(bytes);
}

void SetOrDownloadTexture(const std::string& url, engine::Handle<engine::ui::TextureWidget> widget,
                          engine::Handle<engine::GameObject> loadingIndicator, OnceCallback<void(bool)> callback) {
  if (std::shared_ptr<engine::Texture> packaged = packagedPicture(url)) {
    show(widget, std::move(packaged));
    // Runs before this function returns, so a caller must have its own state ready before calling.
    // The indicator is not touched on this path.
    std::move(callback).Run(true);
    return;
  }
  setActive(loadingIndicator, true);
  show(widget, nullptr);
  // The lambda is mutable because running the callback moves it out of the capture; it can be run
  // once only.
  FacebookPictureDownloader::DownloadPictureFromURL(
      url, [widget, loadingIndicator,
            callback = std::move(callback)](const std::shared_ptr<engine::Texture>& picture) mutable {
        if (picture) {
          show(widget, picture);
          setActive(loadingIndicator, false);
        }
        // Comes last, so the callback finds widget and indicator in their final state. It reports
        // true for a picture that arrived even when the widget is gone by then.
        std::move(callback).Run(picture != nullptr);
      });
}

std::shared_ptr<Job> DownloadTexture(const std::string& url, engine::Handle<engine::ui::TextureWidget> widget,
                                     engine::Handle<engine::GameObject> loadingIndicator,
                                     OnceCallback<void(bool)> callback) {
  // Done before the packaged test, so the indicator is hidden on both paths.
  setActive(loadingIndicator, false);
  if (std::shared_ptr<engine::Texture> packaged = packagedPicture(url)) {
    show(widget, std::move(packaged));
    std::move(callback).Run(true);
    // Null means the picture was packaged and the callback has already run; callers that keep the
    // job must test it.
    return nullptr;
  }
  return FacebookPictureDownloader::DownloadPictureFromURL(
      url, [widget, loadingIndicator,
            callback = std::move(callback)](const std::shared_ptr<engine::Texture>& picture) mutable {
        // Without a picture the widget keeps what it showed before, as nothing cleared it when the
        // request began.
        if (picture) show(widget, picture);
        setActive(loadingIndicator, false);
        std::move(callback).Run(picture != nullptr);
      });
}

engine::Handle<engine::ui::TextureWidget> CreateTexture(engine::GameObject& parent, const std::string& name,
                                                        int width, int height, int depth) {
  engine::Handle<engine::GameObject> object = engine::GameObject::create(name, parent);
  // The layer is copied from the parent at creation only; a later change of the parent's layer is
  // not followed here.
  object->setLayer(parent.layer());
  engine::Handle<engine::ui::TextureWidget> widget = object->addComponent<engine::ui::TextureWidget>();
  widget->setPivot(engine::ui::Pivot::Center);
  widget->setSize(width, height);
  widget->setDepth(depth);
  return widget;
}

void SetSpriteWithScale(engine::ui::Sprite& sprite, const std::string& spriteName, float scale) {
  if (spriteName.empty()) return;
  sprite.setSpriteName(spriteName);
  sprite.makePixelPerfect();
  if (scale == 0) return;
  engine::Transform& transform = sprite.transform();
  // Replaces the x and y scale instead of multiplying it, so repeated calls do not add up.
  transform.setLocalScale({scale, scale, transform.localScale().z});
}

void SetSpriteWithHeight(engine::ui::Sprite& sprite, const std::string& spriteName, float height) {
  if (spriteName.empty()) return;
  sprite.setSpriteName(spriteName);
  sprite.makePixelPerfect();
  if (height == 0) return;
  // Read after the sprite is named and made pixel-perfect, so the ratio uses the new picture's
  // height: 60 wanted for a sprite 40 high gives 1.5. A sprite of height 0 would divide by zero;
  // it yields 0 here, which the next line turns into 1.
  float scale = sprite.height() == 0 ? 0 : height / float(sprite.height());
  if (scale == 0) scale = 1;
  sprite.transform().setLocalScale({scale, scale, scale});
}

void AnimateTween(engine::ui::Tweener& tween, float delay, float duration, bool disableOnDone, bool forward,
                  std::function<void()> done) {
  tween.delay = delay;
  tween.duration = duration;
  tween.play(forward);
  if (!done) return;
  // Captures a handle, not the tween, since the object may be destroyed before the finish. Reusing
  // one tween with a handler each time makes the earlier handlers run again too. Without a done
  // handler this point is not reached, so disableOnDone has no effect.
  tween.onFinished.add([object = engine::handleOf(tween.gameObject()), disableOnDone, done = std::move(done)] {
    // Deactivation precedes done(), so the handler may activate the object again and have that
    // last.
    if (disableOnDone && object) object->setActive(false);
    done();
  });
}

void AnimateScale(engine::GameObject& object, engine::Vector3 scale, float delay, float duration, bool disableOnDone,
                  std::function<void()> done) {
  engine::Handle<engine::ui::ScaleTween> tween = engine::ui::ScaleTween::begin(object, duration, scale);
  tween->delay = delay;
  tween->duration = duration;
  if (!done) return;
  // Same order as in AnimateTween: deactivate the object if it still exists, then call done, which
  // runs even when the object is gone.
  tween->onFinished.add([target = engine::handleOf(object), disableOnDone, done = std::move(done)] {
    if (disableOnDone && target) target->setActive(false);
    done();
  });
}

void AnimatePosition(engine::GameObject& object, engine::Vector3 start, engine::Vector3 end, float delay,
                     float duration, std::function<void()> done) {
  // The tween is given only its end, so the start must be in place before begin is called.
  object.transform().setLocalPosition(start);
  engine::Handle<engine::ui::PositionTween> tween = engine::ui::PositionTween::begin(object, duration, end);
  tween->delay = delay;
  if (done) tween->onFinished.add(std::move(done));
}

std::shared_ptr<engine::Texture> DumpRenderTexture(engine::RenderTexture& target) {
  engine::RenderTexture* previous = engine::RenderTexture::active();
  // readPixels takes no source argument and reads the active target, so this one has to be active
  // during the copy. The previous one is remembered above and put back below, which keeps later
  // drawing on its own target.
  engine::RenderTexture::setActive(&target);
  auto picture = std::make_shared<engine::Texture>(target.width(), target.height());
  picture->readPixels({0, 0, float(target.width()), float(target.height())}, 0, 0);
  picture->apply();
  engine::RenderTexture::setActive(previous);
  return picture;
}

std::shared_ptr<engine::Texture> DumpRenderTexture(engine::RenderTexture& target, const std::string& pngPath) {
  // The active target is already restored when the file is written, so a write error that raises
  // leaves the rendering state as it was; the caller then gets no picture.
  std::shared_ptr<engine::Texture> picture = DumpRenderTexture(target);
  WriteImageToPath(*picture, pngPath);
  return picture;
}

void WriteImageToPath(const engine::Texture& picture, const std::string& pngPath) {
  WriteTextFileAtomically(pngPath, picture.encodeToPNG());
}

std::string GetFBAvatarURL(const std::string& userId) {
  if (userId.empty()) return {};
  // The suffix opens the query string itself, so the address built from the id must not carry a
  // query already.
  return PictureDownloaderJob::GetFacebookPictureURLFromID(userId) + "?type=square&width=100&height=100";
}

}  // namespace vintor::Util
