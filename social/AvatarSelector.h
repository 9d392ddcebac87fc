#pragma once
// The avatar customiser as an overlay: it opens over a parent object, which it hides while it
// is open, shows the player's figure (turned to face the other way for anyone but the local
// player), and on closing renders the figure and hands its picture to the caller. In create
// mode there is no close button: the customiser's own done step closes it. The parts
// catalogue and its pages are the customiser screen's; this is the overlay around it.
//
//   selector->Show(true, characterId, playerId, name, parent, [](auto picture) { use(picture); }, {}, false);
//
// Main thread only; a scene component whose object is the overlay.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Texture.h"
#include "social/AvatarDisplay.h"

namespace quenbrook {

class AvatarSelector : public engine::Behaviour {
 public:
  using Closed = std::function<void(std::shared_ptr<engine::Texture>)>;
  using DeeplinkData = std::map<std::string, std::string>;

  engine::Handle<AvatarDisplay> Avatar;  // the figure being dressed
  engine::Handle<engine::GameObject> CloseButton;

  // show false only shows the parent again; show true opens the customiser for the player,
  // the character id choosing the figure, unless it is open already.
  void Show(bool show, const std::string& characterId, const std::string& playerId, const std::string& playerName,
            engine::Handle<engine::GameObject> parent, Closed onClosed, const DeeplinkData& deeplinkData,
            bool isCreateMode);
  void ShowCharacter(const std::string& playerId, const std::string& playerName,
                     engine::Handle<engine::GameObject> parent, Closed onClosed, const DeeplinkData& deeplinkData,
                     bool isCreateMode);
  // Renders the figure, hides the overlay, shows the parent and answers the picture (none
  // when it could not be rendered). Nothing when it is not open.
  void Close();

  bool IsOpen() const { return open_; }
  const std::string& PlayerId() const { return playerId_; }
  const std::string& PlayerName() const { return playerName_; }
  const DeeplinkData& Deeplink() const { return deeplinkData_; }

 protected:
  void Start() override;

 private:
  void Open(const std::string& characterId, const std::string& playerId, const std::string& playerName,
            engine::Handle<engine::GameObject> parent, Closed onClosed, const DeeplinkData& deeplinkData,
            bool isCreateMode);

  bool open_ = false;
  std::string playerId_, playerName_;
  DeeplinkData deeplinkData_;
  engine::Handle<engine::GameObject> parent_;
  Closed onClosed_;
};

}  // namespace quenbrook
