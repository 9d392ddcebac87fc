#pragma once
// The UI tests' scene: a 1080 x 1920 screen, a portrait root (1280 UI pixels tall) with the UI
// camera on it, and helpers that add widgets and tappable objects under it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Root.h"
#include "engine/ui/Sprite.h"

namespace engine::ui::testing {

// Positions that went through the world and back carry float rounding.
inline ::testing::AssertionResult near(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
  if (std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance && std::abs(a.z - b.z) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}

class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    Application::setScreenSize(1080, 1920);
    rootObject = GameObject::create("UI Root");
    root = rootObject->addComponent<Root>();
    root->setManualHeight(Root::kPortraitHeight);
    camera = rootObject->addComponent<Camera>();
    camera->orthographicSize = 1;
    uiCamera = rootObject->addComponent<UICamera>();
  }
  ~UiTest() override { Application::reset(); }

  // A sprite of that size at (x, y) UI pixels under `parent` (the root when none).
  Handle<Sprite> sprite(const std::string& name, int w, int h, float x = 0, float y = 0, GameObject* parent = nullptr) {
    Handle<GameObject> object = GameObject::create(name, parent ? *parent : *rootObject);
    object->transform().setLocalPosition({x, y, 0});
    Handle<Sprite> s = object->addComponent<Sprite>();
    s->setSize(w, h);
    return s;
  }
  // A sprite that takes taps: its box collider follows its size.
  Handle<Sprite> tappable(const std::string& name, int w, int h, float x = 0, float y = 0, GameObject* parent = nullptr) {
    Handle<Sprite> s = sprite(name, w, h, x, y, parent);
    s->gameObject().addComponent<BoxCollider>();
    s->autoResizeBoxCollider = true;
    s->setSize(w, h);
    return s;
  }
  Handle<Panel> panel(const std::string& name, GameObject* parent = nullptr) {
    Handle<GameObject> object = GameObject::create(name, parent ? *parent : *rootObject);
    return object->addComponent<Panel>();
  }

 public:
  Engine engine{Engine::Mode::Test};
  Handle<GameObject> rootObject;
  Handle<Root> root;
  Handle<Camera> camera;
  Handle<UICamera> uiCamera;
};

}  // namespace engine::ui::testing
