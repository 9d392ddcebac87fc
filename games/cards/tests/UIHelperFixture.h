/*
 * Builds on the quick-play scene: set-up takes hold of the scene's UI handler, and the helpers
 * create screens and code boxes under the scene's own screens parent, so that a test can drive the
 * handler and then read back a depth, a button's state or the sound in play. Tear-down gives the
 * handler an empty configuration before the base takes the scene away.
 */
#pragma once
// The card game's UI helper's fixture: the meme scene on virtual time, with screens, code boxes
// and buttons to make and read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Collider.h"
#include "engine/SourceTree.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Sprite.h"
#include "games/cards/quickplay/PopupUIManger.h"
#include "games/cards/quickplay/QPSoundManager.h"
#include "games/cards/shell/ProfileManager.h"
#include "games/cards/shell/UIHandler.h"
#include "games/cards/tests/QuickPlayFixture.h"

namespace jollivo::cards::testing {

using engine::GameObject;
using engine::Handle;

class UIHelper : public QuickPlay {
 protected:
  void SetUp() override {
    QuickPlay::SetUp();
    ui = UIHandler::instance;
    ASSERT_TRUE(ui);
  }
  void TearDown() override {
    UIHandler::Configure({});
    QuickPlay::TearDown();
  }
  // A screen of the scene with a widget whose depth a slide changes.
  Handle<GameObject> Screen(const std::string& name, int depth) {
    Handle<engine::ui::Sprite> sprite =
        GameObject::create(name, *GameObject::find("TL_Main/Screens"))->addComponent<engine::ui::Sprite>();
    sprite->setDepth(depth);
    return engine::handleOf(sprite->gameObject());
  }
  Handle<GameObject> CodeBox(const std::string& text, bool active) {
    Handle<GameObject> box = GameObject::create("Code", *GameObject::find("TL_Main/Screens"));
    // Each box gets the same name, so the tag is what marks it as a code input; the text goes in
    // before the box may be made inactive.
    box->setTag(UIHandler::kCodeInputTag);
    box->addComponent<engine::ui::InputField>()->setValue(text);
    box->setActive(active);
    return box;
  }
  static void Click(const Handle<GameObject>& button) { button->getComponent<engine::ui::Button>()->click(); }
  static int Depth(const Handle<GameObject>& screen) { return screen->getComponent<engine::ui::Sprite>()->depth(); }
  bool ButtonEnabled(const Handle<GameObject>& button) {
    // Whatever state is not Disabled counts as enabled.
    return button->getComponent<engine::ui::ButtonColor>()->state() != engine::ui::ButtonColor::State::Disabled;
  }
  bool Playing(const std::shared_ptr<engine::AudioClip>& clip) const {
    auto sounds = QPSoundManager::Instance();
    // Both halves are needed: a source can keep its clip after it stops, and can be busy with
    // another. Clips are compared by pointer, so it must be the same object.
    return sounds->Sound->isPlaying() && sounds->Sound->clip() == clip;
  }

  Handle<UIHandler> ui;
};

}  // namespace jollivo::cards::testing
