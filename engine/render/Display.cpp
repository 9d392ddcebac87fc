/*
 * Decides when the engine's screen has to be drawn again, and saves settled screens as PNG files.
 * In a window, frame() passes three gates: the draw clock, the fingerprint of the whole list, then
 * the fingerprints of its items, which limit the redraw to what changed. settled() draws and
 * captures a finished screen, and in a window records it as the last one drawn. Both paths share
 * the last signatures, drawnAt_ and drawnOnce_, which must describe what the renderer shows now.
 */
#include "engine/render/Display.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string_view>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/DrawChanges.h"
#include "engine/render/SdlLibrary.h"
#include "engine/ui/Label.h"

namespace engine::render {
namespace {

// A running 64-bit hash. Each byte is mixed in and the result multiplied, so the order of the
// values matters as well as the values.
class Fingerprint {
 public:
  void bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) hash_ = (hash_ ^ p[i]) * 1099511628211ull;
  }
  template <class T>
  void value(const T& v) {
    // Hashes the object's raw bytes: a pointer counts by its address, not by what it points to, so
    // a type that owns memory or has padding does not belong here.
    bytes(&v, sizeof v);
  }
  void text(std::string_view s) {
    // The length goes in first, so that "ab" then "c" differs from "a" then "bc".
    value(s.size());
    bytes(s.data(), s.size());
  }
  uint64_t result() const { return hash_; }

 private:
  uint64_t hash_ = 14695981039346656037ull;
};

// Number 7 and name "Main Menu/2" give "0007-Main_Menu_2.png". Characters are tested byte by byte,
// so a UTF-8 letter outside ASCII becomes several underscores.
std::string fileNameOf(int number, std::string_view name) {
  char prefix[16];
  std::snprintf(prefix, sizeof prefix, "%04d-", number);
  std::string file = prefix;
  for (char c : name) {
    const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '_' || c == '.';
    file += safe ? c : '_';
  }
  return file + ".png";
}

void turnToOrientation() {
  const ScreenOrientation o = Application::orientation();
  if (o == ScreenOrientation::AutoRotation) return;
  const bool landscape = o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight;
  const int w = Application::screenWidth(), h = Application::screenHeight();
  // Swaps the sides when the shape is wrong: 1080x1920 becomes 1920x1080 for landscape. A square
  // fits both ways and is left alone, or it would be set again every frame.
  if (w != h && (w > h) != landscape) Application::setScreenSize(h, w);
}

}  // namespace

uint64_t signatureOf(const ui::DrawItem& item) {
  Fingerprint f;
  f.value(item.kind);
  f.value(item.object);
  f.bytes(item.vertices.data(), item.vertices.size() * sizeof(Vector2));
  f.bytes(item.uvs.data(), item.uvs.size() * sizeof(Vector2));
  f.bytes(item.colors.data(), item.colors.size() * sizeof(Color));
  f.value(item.rect);
  f.value(item.clip);
  f.value(item.color);
  f.value(item.scale);
  f.value(item.texture.get());
  // The address alone would miss a texture changed in place; its version tells the two states
  // apart.
  f.value(item.texture ? item.texture->version() : 0);
  f.text(item.spriteName);
  f.value(item.caret);
  f.value(item.caretAtStart);
  f.value(item.caretColor);
  if (const ui::Label* label = ui::labelOf(item)) {
    // Where its lines sit in its rect, and whether it reads upside down, as the renderer lays it out.
    f.value(label->pivotOffset());
    f.value(readsUpsideDown(*label));
    f.text(label->processedText());
    f.value(label->finalFontSize());
    f.value(label->supportEncoding());
    f.value(label->effect);
    f.value(label->effectColor);
    f.value(label->effectDistance);
    f.text(label->font.get());
    f.value(label->bold);
    f.value(label->alignment);
  }
  return f.result();
}

uint64_t signatureOf(const ui::DrawList& list, std::vector<uint64_t>& items) {
  items.clear();
  Fingerprint f;
  f.value(list.width);
  f.value(list.height);
  for (const ui::DrawItem& item : list.items) {
    items.push_back(signatureOf(item));
    f.value(items.back());
  }
  return f.result();
}

uint64_t signatureOf(const ui::DrawList& list) {
  std::vector<uint64_t> items;
  return signatureOf(list, items);
}

Display::Display(Engine& engine, Renderer& renderer, std::filesystem::path captureDir)
    : engine_(engine),
      renderer_(renderer),
      captureDir_(std::move(captureDir)),
      changes_(ui::ScreenChanges::get()),
      changesAlive_(changes_.watch()) {
  if (!captureDir_.empty()) {
    std::error_code error;
    std::filesystem::create_directories(captureDir_, error);
    // Only logged: each capture then fails and is logged on its own in settled().
    if (error) logError("cannot make the capture folder " + captureDir_.string() + ": " + error.message());
  }
  settledHandler_ = changes_.onSettled.add([this](const ui::ScreenChanges::Settled& s) { settled(s); });
  if (!captureDir_.empty()) changes_.wantPictures(true);
  // After the screen changes' own render step, so a settled screen is drawn the frame it settles.
  stage_ = engine_.addStageCallback(FrameStage::Render, [this] { frame(); }, 1);
}

Display::~Display() {
  engine_.removeStageCallback(stage_);
  // Undone on the one joined, never on one made since.
  if (!changesAlive_.Gone()) {
    changes_.onSettled.remove(settledHandler_);
    if (!captureDir_.empty()) changes_.wantPictures(false);
  }
}

void Display::frame() {
  turnToOrientation();
  if (renderer_.mode() != Renderer::Mode::Window) return;
  // Events are handled on the left of the ||, so the rest of the queue still reaches input_ once
  // one of them has asked for a whole draw.
  bool drawWhole = false;
  SDL_Event event;
  const WindowFit fit = renderer_.fit();
  while (sdl().PollEvent(&event)) drawWhole = input_.handle(event, fit) || drawWhole;
  // Nothing the list is made of changed (world renderers and canvas images move the clock too):
  // the window shows it still.
  const uint64_t clock = DrawChanges::now();
  if (drawnOnce_ && clock == drawnAt_ && !drawWhole) return;
  // The clock was read before the list is built, so a change made during the build moves it past
  // drawnAt_ and is looked at next frame.
  drawnAt_ = clock;
  ui::buildDrawList(list_);
  ++listsBuilt_;
  const uint64_t signature = signatureOf(list_, itemSignatures_);
  // The clock can move with no visible effect; an equal fingerprint then saves the draw, though
  // the list was built.
  if (drawnOnce_ && signature == lastSignature_ && !drawWhole) return;
  if (drawnOnce_ && !drawWhole && itemSignatures_.size() == lastItemSignatures_.size()) {
    // Only where what changed was or is now: a ticking countdown draws its label's box.
    changed_.resize(itemSignatures_.size());
    // Items are compared by position, which is why the counts must match. If only the third of
    // five differs, only changed_[2] is set.
    for (size_t n = 0; n < itemSignatures_.size(); ++n) changed_[n] = itemSignatures_[n] != lastItemSignatures_[n];
    renderer_.redraw(list_, changed_);
  } else {
    renderer_.draw(list_);
  }
  drawnOnce_ = true;
  lastSignature_ = signature;
  // The swap hands the old storage to the next build, which clears it before filling it.
  lastItemSignatures_.swap(itemSignatures_);
  ++framesDrawn_;
}

void Display::settled(const ui::ScreenChanges::Settled& screen) {
  if (captureDir_.empty()) return;
  renderer_.draw(screen.list);
  if (renderer_.mode() == Renderer::Mode::Window) {
    // Records this screen as the last drawn, so that frame(), which runs later in the same stage,
    // does not draw it again if nothing has changed. Offscreen, frame() returns before it reads
    // any of this.
    lastSignature_ = signatureOf(screen.list, lastItemSignatures_);
    drawnAt_ = DrawChanges::now();
    drawnOnce_ = true;
  }
  const std::filesystem::path file = captureDir_ / fileNameOf(screen.number, screen.name);
  const std::string png = renderer_.readPixels()->encodeToPNG();
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(png.data(), std::streamsize(png.size()));
  if (!out) {
    logError("cannot write the capture " + file.string());
    return;
  }
  captures_.push_back(file);
}

}  // namespace engine::render
