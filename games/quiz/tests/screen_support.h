#pragma once
// Screens and keys as the screen tests make them, under no scene: a screen of a kind on its
// own object with a root widget, and a key on a screen that leads to another.
//
//   auto home = testing::BareScreen<HomeScreen>("Home");
//   home->_SettingsKey = testing::BareKey(*home, "Settings", testing::BareScreen("SettingsScreen"));
#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextureWidget.h"
#include "games/quiz/screens/GenericScreen.h"

namespace jollivo::bekora::testing {

template <class T = GenericScreen>
engine::Handle<T> BareScreen(const std::string& name) {
  engine::Handle<engine::GameObject> object = engine::GameObject::create(name);
  object->addComponent<engine::ui::TextureWidget>();
  return object->addComponent<T>();
}

inline ButtonScreenMap BareKey(GenericScreen& on, const std::string& name, engine::Handle<GenericScreen> to) {
  return {engine::GameObject::create(name, on.gameObject())->addComponent<engine::ui::Button>(), to, {0, 1, 0, 1}};
}

}  // namespace jollivo::bekora::testing
