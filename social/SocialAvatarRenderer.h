#pragma once
// The app's avatar renderer: pictures of the local player, the bot and the same-device
// opponent.
//
// - FetchAvatarRender(true): the player's cached profile picture, else DownloadMyAvatar.
//   FetchAvatarRender(false): the bot's picture in a match against the bot, else the stored
//   opponent's: the cached picture, else a new render.
// - DownloadMyAvatar: the platform record's avatar address downloaded into the profile folder
//   under the player's file name; with no address, a new render. None before sign-in.
// - A new render is saved as the player's profile picture. Renders run one at a time, in the
//   order asked, on a capture display of the renderer's own, kept across scene loads and far
//   from every camera; each caller is answered once, with none when nothing came.
//
//   AvatarRenderer::SetInstance(&renderer);   // the app's wiring
//
// Main thread only.
#include <deque>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "framework/WeakReceiver.h"
#include "social/AvatarDisplay.h"

namespace quenbrook {

class SocialAvatarRenderer : public AvatarRenderer {
 public:
  SocialAvatarRenderer() = default;
  ~SocialAvatarRenderer() override;
  SocialAvatarRenderer(const SocialAvatarRenderer&) = delete;
  SocialAvatarRenderer& operator=(const SocialAvatarRenderer&) = delete;

  void FetchAvatarRender(bool isMyPlayer, RenderDone callback) override;
  void DownloadMyAvatar(RenderDone callback) override;

 private:
  struct Job {
    std::string playerId;
    bool isMyPlayer = false;
    // A render that never finishes (the renderer or its display torn down first) answers none.
    vintor::SilentIfStopped<void(std::shared_ptr<engine::Texture>)> done;
  };
  void RenderAndSave(Job job);
  void RenderNext();
  engine::Handle<AvatarDisplay> Display();

  std::deque<Job> jobs_;
  bool rendering_ = false;
  engine::Handle<engine::GameObject> capture_;
  // Answers that come after the renderer is gone find it gone.
  vintor::WeakReceiver alive_;
};

}  // namespace quenbrook
