#pragma once
// One page of the onboarding pages screen, laid out by a toolkit grid: a picture over a
// background, a heading, a description and the page's continue button.
//
// Guarantees: the button shows only when asked to and when the page has something to run;
// UpdatePage takes a new callback only when one is given (so a page keeps the continue of an
// earlier fill). The picture is 1080 x 1920 in proportion, fitted to the background's height,
// whether or not it loads. Typed backslash-n sequences in the description are line breaks.
// Main thread only.
//
//   page->UpdatePage(info.Header(), info.Desc(), info.BGColor(), info.Image(), [&] { carryOn(); });
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"

namespace quenbrook::lists {

class DetailPageScript : public engine::Behaviour {
 public:
  using ButtonClick = std::function<void()>;

  static constexpr int kPictureWidth = 1080, kPictureHeight = 1920;

  engine::Handle<engine::ui::TextureWidget> Image;
  engine::Handle<engine::ui::Sprite> BG;
  engine::Handle<engine::ui::Label> HeadingLabel, DescLabel;
  engine::Handle<engine::GameObject> PageButton;
  engine::Color DefaultBGColor = engine::Color::white();
  ButtonClick click;

  void UpdatePage(const std::string& title, const std::string& desc, engine::Color bgColor, const std::string& img,
                  ButtonClick callback);
  void ShowButton(bool value);
  void SetUpButton(ButtonClick callback);
  void HidePage() { gameObject().setActive(false); }

 protected:
  void Start() override;

 private:
  bool filled_ = false;
};

}  // namespace quenbrook::lists
