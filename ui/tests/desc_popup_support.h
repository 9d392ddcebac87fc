#pragma once
// The game description popup as the home screen holds it, for the popup's tests
// (desc_popup_test.cpp) and the launch's end to end (launch_notices_test.cpp).
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Table.h"
#include "ui/home/QBGameDescPopUp.h"

namespace quenbrook::home::testing {

// The popup as the home screen holds it: a 600-wide banner over a 400-wide modes holder, so
// only the one-mode rule keeps the holder at full size.
inline engine::Handle<QBGameDescPopUp> MakePopup() {
  using engine::GameObject;
  using engine::Handle;
  Handle<GameObject> root = GameObject::create("GameDescPopUp");
  root->setActive(false);
  auto label = [](const char* name, GameObject& parent) { return GameObject::create(name, parent)->addComponent<engine::ui::Label>(); };
  Handle<QBGameDescPopUp> popup = root->addComponent<QBGameDescPopUp>();
  popup->mFadedBg = GameObject::create("FadedBg", *root);
  popup->Banner = GameObject::create("Banner", *root)->addComponent<engine::ui::Sprite>();
  popup->Banner->setSize(600, 200);
  popup->mGameDetailHdr = label("Header", *root);
  popup->mGameDetailDesc = label("Desc", *root);
  popup->mPlayBtn = GameObject::create("PlayBtn", *root);
  popup->mPlayBtnCollider = popup->mPlayBtn->addComponent<engine::BoxCollider>();
  popup->mPlayBtnLabel = label("PlayLabel", *popup->mPlayBtn);
  popup->mProgressBarHolder = GameObject::create("Progress", *root);
  popup->mProgressBarImage = GameObject::create("Bar", *popup->mProgressBarHolder)->addComponent<engine::ui::Sprite>();
  popup->mProgressBar = popup->mProgressBarHolder->addComponent<engine::ui::Slider>();
  popup->mProgressBar->setValue(0);
  popup->mProgressPercentText = label("Percent", *popup->mProgressBarHolder);
  Handle<engine::ui::Sprite> holder = GameObject::create("Modes", *root)->addComponent<engine::ui::Sprite>();
  holder->setSize(400, 100);
  holder->setAnchor(root, 0, 0, 0, 0);
  popup->mGameModesHolder = holder;
  popup->mGameModesTable = GameObject::create("Table", holder->gameObject())->addComponent<engine::ui::Table>();
  Handle<GameObject> mode = GameObject::create("ModeTemplate", *root);
  mode->setActive(false);
  Handle<QBGameModeDetail> detail = mode->addComponent<QBGameModeDetail>();
  detail->mIcon = GameObject::create("Icon", *mode)->addComponent<engine::ui::Sprite>();
  detail->mDesc = label("Desc", *mode);
  popup->mGameModeTemplate = mode;
  return popup;
}

}  // namespace quenbrook::home::testing
