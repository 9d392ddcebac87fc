/*
 * Builds the start and end overlays as object trees in code, so that tests can drive the display
 * components without a scene file. Each builder makes an inactive root, adds the display
 * component, points its members at freshly made children and returns the component's handle.
 * Nothing shows until the caller calls Show on that component. The tests call LoadGame before
 * Show, because the layouts they check depend on the orientation of the loaded game.
 */
#pragma once
// The start and end overlays' layouts as a scene would hold them, every reference set, built
// under a parent and left inactive as the popup layer keeps them; and a loaded game item of
// either orientation.
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "shell/catalogue/GameItem.h"
#include "shell/game/GameLoader.h"
#include "ui/home/GameEndDisplay.h"
#include "ui/home/GameStartDisplay.h"

namespace quenbrook::home::testing {

using engine::GameObject;
using engine::Handle;

inline Handle<GameObject> Child(const std::string& name, GameObject& parent) {
  return GameObject::create(name, parent);
}
// The tests' Tap looks up this button and clicks it, so an object a test taps has to be made here.
inline Handle<GameObject> Tappable(const std::string& name, GameObject& parent) {
  Handle<GameObject> object = Child(name, parent);
  object->addComponent<engine::ui::Button>();
  return object;
}

// The catalogue entry of a game loaded through GameLoader: "l" landscape, "p" portrait.
inline std::shared_ptr<GameItem> LoadGame(const std::string& code, const std::string& orientation) {
  // For the code jv_probe the id comes out as G-jv_probe.
  auto raw = vintor::JsonObject::make();
  raw->set("id", "G-" + code);
  raw->set("code", code);
  raw->set("prod", "Probe");
  raw->set("o", orientation);
  raw->set("cohort", "cohortProbePlayed");
  auto item = std::make_shared<GameItem>(raw);
  GameLoader::Download(item, nullptr, nullptr);
  return item;
}

inline Handle<GameStartDisplay> BuildStartOverlay(const std::string& name, GameObject& parent) {
  Handle<GameObject> root = Child(name, parent);
  // Switched off first, so the children are built under an inactive root and stay hidden until
  // Show.
  root->setActive(false);
  Handle<GameStartDisplay> start = root->addComponent<GameStartDisplay>();
  start->ButtonParent = Child("Buttons", *root);
  start->BotButton = Tappable("Bot", *start->ButtonParent);
  Child("BotArt", *start->BotButton)->addComponent<engine::ui::Sprite>()->setSize(200, 120);
  // The mark hangs under the bot button, so it can only be seen while that button's object is
  // active too.
  start->BotDisabledBtn = Child("BotDisabled", *start->BotButton);
  start->FriendButton = Tappable("Friend", *start->ButtonParent);
  start->SearchView = Child("Search", *root);
  // The label goes on the same object ahead of the counter, which hands it back through label()
  // for the tests to read.
  auto counter = [&](const std::string& id) {
    Handle<GameObject> object = Child(id, *root);
    object->addComponent<engine::ui::Label>();
    return object->addComponent<widgets::TweenLabelCounter>();
  };
  start->PlayerCounter = counter("PlayerCounter");
  start->OpponentCounter = counter("OpponentCounter");
  auto display = [&](const std::string& id) {
    Handle<GameObject> object = Child(id, *root);
    Handle<ProfileDisplay> shown = object->addComponent<ProfileDisplay>();
    shown->NameLabel = Child("Name", *object)->addComponent<engine::ui::Label>();
    shown->DisplayPic = Child("Picture", *object)->addComponent<engine::ui::TextureWidget>();
    return shown;
  };
  start->PlayerDisplay = display("PlayerDisplay");
  start->OpponentDisplay = display("OpponentDisplay");
  // The icons hang from the root, so hiding a profile display leaves them alone; the tap areas
  // below sit inside the displays and vanish with them.
  start->EditPlayerIcon = Child("EditPlayer", *root);
  start->EditOpponentIcon = Child("EditOpponent", *root);
  start->EditPlayerAvatarBtn = Tappable("EditPlayerTap", start->PlayerDisplay->gameObject());
  start->EditOpponentAvatarBtn = Tappable("EditOpponentTap", start->OpponentDisplay->gameObject());
  return start;
}

// bannerY is the height of the banner holder. In portrait the tests find the button holder at that
// height after a win and at its negative after a loss: 300 and -300.
inline Handle<GameEndDisplay> BuildEndOverlay(const std::string& name, GameObject& parent, float bannerY = 300) {
  Handle<GameObject> root = Child(name, parent);
  root->setActive(false);
  Handle<GameEndDisplay> end = root->addComponent<GameEndDisplay>();
  end->ButtonParent = Child("Buttons", *root);
  // This sprite is the widget whose anchors the end tests read from the button holder.
  end->ButtonParent->addComponent<engine::ui::Sprite>();
  end->mHomeBtnWinLose = Tappable("Home", *end->ButtonParent);
  end->mReplayBtnWinLose = Tappable("Replay", *end->ButtonParent);
  auto avatar = [](const std::string& id, GameObject& holder) {
    Handle<GameObject> object = Child(id, holder);
    object->transform().setLocalPosition({70, 20, 0});
    return object->addComponent<AvatarSkeletonAnimation>();
  };
  end->WinLoseScreen = Child("WinLose", *root);
  end->mWinnerBg = Child("WinnerBg", *end->WinLoseScreen);
  end->mLoseBg = Child("LoseBg", *end->WinLoseScreen);
  // No member of the display points at this holder; it is reached only as the banners' parent.
  Handle<GameObject> banners = Child("Banners", *end->WinLoseScreen);
  banners->transform().setLocalPosition({0, bannerY, 0});
  end->mWinBanner = Child("WinBanner", *banners);
  end->mLoseBanner = Child("LoseBanner", *banners);
  // These two slots go by outcome, not by player: after a loss the first shows the opponent.
  end->mPlayerAvatarWinLose = avatar("Winner", *end->WinLoseScreen);
  end->mOppoAvatarWinLose = avatar("Loser", *end->WinLoseScreen);
  end->TieScreen = Child("Tie", *root);
  end->mUpTieBg = Child("UpBg", *end->TieScreen);
  end->mDownTieBg = Child("DownBg", *end->TieScreen);
  end->mUpTieBanner = Child("UpBanner", *end->TieScreen);
  end->mDownTieBanner = Child("DownBanner", *end->TieScreen);
  end->mUpAvatarHolder = Child("UpAvatars", *end->TieScreen);
  end->mDownAvatarHolder = Child("DownAvatars", *end->TieScreen);
  end->mPlayerAvatarUp = avatar("PlayerUp", *end->mUpAvatarHolder);
  end->mOppoAvatarUp = avatar("OpponentUp", *end->mUpAvatarHolder);
  end->mPlayerAvatarDown = avatar("PlayerDown", *end->mDownAvatarHolder);
  end->mOppoAvatarDown = avatar("OpponentDown", *end->mDownAvatarHolder);
  return end;
}

}  // namespace quenbrook::home::testing
