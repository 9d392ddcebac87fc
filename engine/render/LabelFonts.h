#pragma once
// The one table from the font names that documents give labels ("Poppins-Bold") to the
// families shipped with the app (DejaVu, from fonts-dejavu-core), and the faces opened from
// it. A name the table does not know draws in the default family, logged once per name. The
// drawn text never changes the layout: the renderer fits each line into the width the
// toolkit's fixed metric gave it (Label.h).
//
//   const LabelFont font = labelFontFor(label.font, label.bold);
//   TTF_Font* face = LabelFaces::get().open(font, 30, run.bold, run.italic);
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <string_view>
#include <tuple>

namespace engine::render {

struct LabelFont {
  std::string_view family;  // a file name stem: "DejaVuSans" opens DejaVuSans-Bold.ttf for bold
  bool bold = false;        // the name asks for a bold weight
};

LabelFont labelFontFor(std::string_view fontName, bool bold);

// Faces by family, weight, slant and pixel size, opened once each. Main thread only.
class LabelFaces {
 public:
  static LabelFaces& get();
  ~LabelFaces();

  // A face whose lines are about `pixels` high. Throws RenderError when the file is missing.
  TTF_Font* open(const LabelFont& font, float pixels, bool bold, bool italic);

 private:
  LabelFaces();
  std::map<std::tuple<std::string, int, bool, bool>, TTF_Font*> faces_;
};

}  // namespace engine::render
