#pragma once
// The scene's image capture: turns a piece of the interface (a highlight card, a challenge
// card) into a PNG in the device's data folder, for saving or sharing.
//
// - The first one to wake is pInstance(); later ones remove themselves.
// - CaptureImage(tree, name, delChild, layer): a copy of the tree goes under the capture root
//   (a root object no camera draws) at position zero, scale one; the image takes the copy's
//   widget box with the descendant named delChild still in it, then that descendant goes and
//   the rest is drawn at the end of the frame, one pixel a unit. The picture is kept under
//   the name ("CaptureImage.png" when empty) and written as PNG under that name in the data
//   folder. A name already kept is only written again, at once. Returns at once.
// - CaptureImageWithoutCopy: the same with the tree itself moved under the capture root.
// - A layer name the project knows puts the capture root and what it draws on that layer.
// - ResetTextures(): forgets every kept picture; the written files stay.
// The name is a file name: one reaching outside the data folder is refused and logged; callers
// that build names from others' texts make them safe first.
//
//   ImageCaptureManager::pInstance()->CaptureImage(*card, "Highlight_1.png", "ShareObj", "Image",
//       [](const std::string& path) { if (!path.empty()) Share(path); });
//
// Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Texture.h"
#include "framework/SceneSingleton.h"

namespace quenbrook {

class ImageCaptureManager : public engine::Behaviour, public vintor::SceneSingleton<ImageCaptureManager> {
 public:
  static constexpr const char* kDefaultName = "CaptureImage.png";
  // The written file's full path, or empty when nothing was written.
  using Done = std::function<void(const std::string& path)>;

  static engine::Handle<ImageCaptureManager> pInstance() { return Instance(); }

  void Awake() override;
  void OnDestroy() override;

  void CaptureImage(const engine::GameObject& uiObj, const std::string& imageName, const std::string& delChild,
                    const std::string& layerName, Done done = {});
  void CaptureImageWithoutCopy(engine::GameObject& uiObj, const std::string& imageName, const std::string& delChild,
                               const std::string& layerName, Done done = {});
  void ResetTextures() { textures_.clear(); }

  // The picture kept under the name, or none.
  std::shared_ptr<engine::Texture> Picture(const std::string& imageName) const;
  // Where a picture of that name is written; empty when the name leaves the data folder.
  static std::string ImagePath(const std::string& imageName);

 private:
  void Capture(engine::Handle<engine::GameObject> tree, bool copied, const std::string& imageName,
               const std::string& delChild, const std::string& layerName, Done done);
  engine::Routine RenderAtEndOfFrame(engine::Handle<engine::GameObject> tree, bool copied, std::string name,
                                     std::string delChild, std::string path, Done done);
  static bool Write(const engine::Texture& picture, const std::string& path);
  engine::GameObject& Root(const std::string& layerName);

  std::map<std::string, std::shared_ptr<engine::Texture>> textures_;
  engine::Handle<engine::GameObject> root_;
};

}  // namespace quenbrook
