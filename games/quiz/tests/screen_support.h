#pragma once
// Screens and keys as the screen tests make them, under no scene: a screen of a kind on its
// own object with a root widget, and a key on a screen that leads to another; and the
// connector's world with those at hand, for the fixtures of screens that talk to the servers.
//
//   auto home = testing::BareScreen<HomeScreen>("Home");
//   home->_SettingsKey = testing::BareKey(*home, "Settings", testing::BareScreen("SettingsScreen"));
#include <functional>
#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextureWidget.h"
#include "games/quiz/screens/GenericScreen.h"
#include "games/quiz/tests/connector_support.h"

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

class ScreensWorld : public ConnectorWorld {
 protected:
  // A screen of `T` with its root widget, under no other.
  template <class T = GenericScreen>
  engine::Handle<T> Screen(const std::string& name) {
    return BareScreen<T>(name);
  }
  ButtonScreenMap Key(GenericScreen& on, const std::string& name, engine::Handle<GenericScreen> to) {
    return BareKey(on, name, std::move(to));
  }
  // Frames of a sixtieth of a second each until `done` holds.
  bool Until(const std::function<bool()>& done) {
    return Pump([&] {
      Advance(1.0 / 60);
      return done();
    });
  }
};

}  // namespace jollivo::bekora::testing
