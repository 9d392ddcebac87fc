// Pieces of the interface as PNG files in the data folder: a copy drawn without its share
// button, a kept picture written again without drawing, names that would leave the folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Texture.h"
#include "engine/ui/TextureWidget.h"
#include "framework/tests/AppFolders.h"
#include "shell/tests/ShellTest.h"
#include "social/ImageCaptureManager.h"

namespace quenbrook::testing {
namespace {

using engine::Color32;
using engine::GameObject;
using engine::Handle;

constexpr Color32 kRed{255, 0, 0, 255}, kClear{0, 0, 0, 0};

Handle<GameObject> Box(const std::string& name, GameObject* parent, Color32 colour, int width, int height,
                       engine::Vector3 at) {
  Handle<GameObject> object = parent ? GameObject::create(name, *parent) : GameObject::create(name);
  object->transform().setLocalPosition(at);
  auto picture = std::make_shared<engine::Texture>(1, 1);
  picture->setPixel(0, 0, colour);
  Handle<engine::ui::TextureWidget> widget = object->addComponent<engine::ui::TextureWidget>();
  widget->setTexture(picture);
  widget->setSize(width, height);
  return object;
}

class ImageCapture : public ShellTest {
 protected:
  ImageCapture() {
    manager = GameObject::create("Capture")->addComponent<ImageCaptureManager>();
    // A card of 100 x 60 about its centre, its share button of 20 x 20 just right of it.
    card = Box("Card", nullptr, kRed, 100, 60, {300, 200, 0});
    card->transform().setLocalScale({2, 2, 1});
    Box("ShareObj", card.get(), Color32{0, 0, 255, 255}, 20, 20, {60, 0, 0});
  }

  // The written path once the capture answers.
  std::string Take(const std::string& name, bool copy = true) {
    std::string written = "(no answer)";
    auto done = [&](const std::string& path) { written = path; };
    if (copy) manager->CaptureImage(*card, name, "ShareObj", "", done);
    else manager->CaptureImageWithoutCopy(*card, name, "ShareObj", "", done);
    EXPECT_TRUE(RunUntil([&] { return written != "(no answer)"; }));
    return written;
  }

  static std::shared_ptr<engine::Texture> Read(const std::string& path) {
    return engine::Texture::fromImageBytes(vintor::testing::AppFolders::read(path));
  }

  Handle<ImageCaptureManager> manager;
  Handle<GameObject> card;
};

TEST_F(ImageCapture, ACopyIsDrawnAtScaleOneWithoutItsShareButtonAndTheOriginalStaysAsItWas) {
  const std::string path = Take("Highlight_1.png");
  ASSERT_EQ(path, (folders.data / "Highlight_1.png").string());
  std::shared_ptr<engine::Texture> png = Read(path);
  ASSERT_TRUE(png);
  // The share button's place counts in the picture's bounds but is not drawn.
  EXPECT_EQ(png->width(), 120);
  EXPECT_EQ(png->height(), 60);
  EXPECT_EQ(png->pixel(50, 30), kRed);
  EXPECT_EQ(png->pixel(110, 30), kClear);
  EXPECT_EQ(manager->Picture("Highlight_1.png")->width(), 120);
  // The original keeps its place, scale and button; the copy is gone.
  EXPECT_EQ(card->transform().localScale().x, 2);
  EXPECT_TRUE(card->transform().find("ShareObj"));
  EXPECT_FALSE(GameObject::find("Card(Clone)"));
}

TEST_F(ImageCapture, AKeptNameIsWrittenAgainAtOnceAndAResetDrawsAfresh) {
  const std::string path = Take("");
  ASSERT_EQ(path, (folders.data / ImageCaptureManager::kDefaultName).string());
  std::filesystem::remove(path);
  card->getComponent<engine::ui::TextureWidget>()->setSize(40, 40);
  // Kept: written again at once, the old picture, nothing drawn.
  std::string again;
  manager->CaptureImage(*card, "", "ShareObj", "", [&](const std::string& written) { again = written; });
  EXPECT_EQ(again, path);
  EXPECT_EQ(Read(path)->width(), 120);
  manager->ResetTextures();
  EXPECT_FALSE(manager->Picture(""));
  EXPECT_EQ(Read(Take(""))->width(), 90);  // -20..70: the smaller card and its button
}

TEST_F(ImageCapture, NamesThatLeaveTheDataFolderAreRefused) {
  for (const std::string name : {"../outside.png", "sub/inner.png", "/tmp/abs.png", ".."}) {
    std::string written = "(no answer)";
    manager->CaptureImage(*card, name, "ShareObj", "", [&](const std::string& path) { written = path; });
    EXPECT_EQ(written, "") << name;
  }
  EXPECT_FALSE(std::filesystem::exists(folders.root / "outside.png"));
}

TEST_F(ImageCapture, WithoutACopyTheTreeItselfMovesAndLosesItsShareButtonAndALaterManagerRemovesItself) {
  ASSERT_FALSE(Take("Own.png", false).empty());
  EXPECT_EQ(card->transform().localScale().x, 1);
  EXPECT_FALSE(card->transform().find("ShareObj"));
  Handle<ImageCaptureManager> second = GameObject::create("Second")->addComponent<ImageCaptureManager>();
  EXPECT_EQ(ImageCaptureManager::pInstance(), manager);
  RunUntil([&] { return !second; }, std::chrono::seconds(2));
  EXPECT_FALSE(second);
}

}  // namespace
}  // namespace quenbrook::testing
