/*
 * Draws an interface tree into a texture at the end of the frame, keeps the texture by name and
 * writes it as PNG. Both public capture calls place their tree under the far-off root and meet in
 * Capture, which either answers at once, for a refused name or a picture already in textures_, or
 * starts RenderAtEndOfFrame. The two entry points test the name and the kept picture beforehand,
 * so that no tree is copied or moved for nothing.
 */
#include "social/ImageCaptureManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <utility>

#include "engine/Application.h"
#include "engine/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Widget.h"
#include "framework/FileText.h"
#include "framework/QBDebug.h"

namespace quenbrook {
namespace {

using engine::GameObject;
using engine::Handle;
using engine::Transform;

// Far from everything drawn, so no widget of a screen overlaps the copy.
constexpr float kFarAway = -40000;
// The largest side a capture draws: a screen-sized card is far below it.
constexpr int kMaxSide = 4096;

// Searches depth first and does not match the parent itself. Where the first child holds the name
// deeper down and the second child bears it directly, the deeper one is returned.
Transform* FindDescendant(const Transform& parent, const std::string& name) {
  for (Transform* child : parent.children()) {
    if (child->gameObject().name() == name) return child;
    if (Transform* below = FindDescendant(*child, name)) return below;
  }
  return nullptr;
}

void SetLayer(GameObject& object, int layer) {
  object.setLayer(layer);
  for (Transform* child : object.transform().children()) SetLayer(child->gameObject(), layer);
}

}  // namespace

void ImageCaptureManager::Awake() {
  if (!RegisterInstance()) engine::destroy(*this);
}

void ImageCaptureManager::OnDestroy() {
  UnregisterInstance();
  // The root is created as an object of its own, not under this one, so it has to be destroyed
  // separately.
  if (root_) engine::destroy(*root_);
}

std::shared_ptr<engine::Texture> ImageCaptureManager::Picture(const std::string& imageName) const {
  auto kept = textures_.find(imageName.empty() ? kDefaultName : imageName);
  return kept == textures_.end() ? nullptr : kept->second;
}

std::string ImageCaptureManager::ImagePath(const std::string& imageName) {
  const std::filesystem::path folder = engine::Application::persistentDataPath();
  const std::filesystem::path path = folder / (imageName.empty() ? kDefaultName : imageName);
  // A slash is refused even where the path would stay inside the folder: "cards/one.png" gives an
  // empty path, and so no capture.
  if (imageName.find('/') != std::string::npos || !vintor::IsInsideFolder(path, folder)) return {};
  return path.string();
}

void ImageCaptureManager::CaptureImage(const GameObject& uiObj, const std::string& imageName,
                                       const std::string& delChild, const std::string& layerName, Done done) {
  // A null tree is allowed here because Capture returns on these same two conditions before it
  // touches the tree; change them in both places together.
  if (Picture(imageName) || ImagePath(imageName).empty())
    return Capture(nullptr, true, imageName, delChild, layerName, std::move(done));
  Handle<GameObject> copy = engine::instantiate(uiObj, &Root(layerName).transform());
  Capture(copy, true, imageName, delChild, layerName, std::move(done));
}

// With a name already kept or refused, the tree is neither moved nor changed. Otherwise it stays
// under the capture root after the drawing, and its delChild descendant is destroyed.
void ImageCaptureManager::CaptureImageWithoutCopy(GameObject& uiObj, const std::string& imageName,
                                                  const std::string& delChild, const std::string& layerName,
                                                  Done done) {
  if (Picture(imageName) || ImagePath(imageName).empty())
    return Capture(nullptr, false, imageName, delChild, layerName, std::move(done));
  uiObj.transform().setParent(&Root(layerName).transform(), false);
  Capture(engine::handleOf(uiObj), false, imageName, delChild, layerName, std::move(done));
}

void ImageCaptureManager::Capture(Handle<GameObject> tree, bool copied, const std::string& imageName,
                                  const std::string& delChild, const std::string& layerName, Done done) {
  const std::string name = imageName.empty() ? kDefaultName : imageName;
  const std::string path = ImagePath(name);
  if (path.empty()) {
    vintor::QBDebug::LogError("image capture: the name \"" + name + "\" leaves the data folder; nothing captured");
    if (done) done({});
    return;
  }
  // Here done runs before the call returns, whereas a fresh capture answers at the end of the
  // frame, so callers must cope with either order.
  if (std::shared_ptr<engine::Texture> kept = Picture(name)) {
    if (done) done(Write(*kept, path) ? path : std::string());
    return;
  }
  Transform& at = tree->transform();
  at.setLocalPosition({0, 0, 0});
  at.setLocalRotation({});
  at.setLocalScale({1, 1, 1});
  if (!layerName.empty()) {
    const int layer = engine::LayerMask::NameToLayer(layerName);
    if (layer >= 0) SetLayer(*tree, layer);
  }
  startRoutine(RenderAtEndOfFrame(std::move(tree), copied, name, delChild, path, std::move(done)), "capture");
}

bool ImageCaptureManager::Write(const engine::Texture& picture, const std::string& path) {
  try {
    vintor::WriteTextFileAtomically(path, picture.encodeToPNG());
    return true;
  } catch (const std::exception& error) {
    vintor::QBDebug::LogError(std::string("image capture: ") + error.what());
    return false;
  }
}

// The strings and the callback are taken by value because the coroutine goes on after Capture has
// returned, when references to its arguments could dangle.
engine::Routine ImageCaptureManager::RenderAtEndOfFrame(Handle<GameObject> tree, bool copied, std::string name,
                                                        std::string delChild, std::string path, Done done) {
  // The copy's widgets take their layout over the frame; the picture is of that layout.
  co_await engine::endOfFrame();
  std::string written;
  // The tree may have been destroyed during the wait; done then gets an empty path.
  if (tree) {
    Transform& top = tree->transform();
    const engine::Bounds box = engine::ui::calculateBounds(top, top);
    Transform* removed = delChild.empty() ? nullptr : FindDescendant(top, delChild);
    if (removed) removed->gameObject().setActive(false);
    // Rounds to whole pixels: a box of 300.4 by 199.5 gives 300 x 200. A side below 0.5 becomes 0
    // and is refused, as is one that rounds to more than kMaxSide.
    const int width = int(std::lround(box.size().x)), height = int(std::lround(box.size().y));
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
      vintor::QBDebug::LogError("image capture: \"" + name + "\" is " + std::to_string(width) + " x " +
                                std::to_string(height) + "; nothing captured");
    } else {
      const engine::Vector3 low = box.min();
      std::shared_ptr<engine::Texture> picture =
          engine::render::capture(*tree, {low.x, low.y, float(width), float(height)}, width, height);
      // Kept before the write, so after a failed write a later call with this name tries the file
      // again without drawing.
      textures_[name] = picture;
      if (Write(*picture, path)) written = path;
    }
    if (copied) engine::destroy(*tree);
    else if (removed) engine::destroy(removed->gameObject());
  }
  if (done) done(written);
}

GameObject& ImageCaptureManager::Root(const std::string& layerName) {
  if (!root_) {
    root_ = GameObject::create("ImageCaptureRoot");
    root_->transform().setPosition({kFarAway, kFarAway, 0});
  }
  // An empty or unknown layer name leaves the root on the layer an earlier capture gave it.
  if (!layerName.empty()) {
    const int layer = engine::LayerMask::NameToLayer(layerName);
    if (layer >= 0) root_->setLayer(layer);
  }
  return *root_;
}

}  // namespace quenbrook
