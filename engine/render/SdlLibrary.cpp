/*
 * Fills two tables of function pointers by opening a shared library at run time and looking up
 * each function by name, then hands the tables out by const reference. Loading itself throws
 * nothing for a missing library or function: the first failure is kept as text in Opened, stops
 * the remaining lookups and becomes the string side of Loaded. The accessors keep that result in a
 * static, and usable() turns a stored failure into a RenderError at each call.
 */
#include "engine/render/SdlLibrary.h"

#include <dlfcn.h>

#include <string>
#include <variant>

#include "engine/render/Renderer.h"

namespace engine::render {
namespace {

// The library's handle, or why it could not be loaded.
struct Opened {
  const char* file;
  // Not closed anywhere here, since the pointers in the tables lead into the loaded library and
  // would dangle after a dlclose.
  void* handle = nullptr;
  // Empty as long as everything asked for so far was found.
  std::string failure;
};

Opened openLibrary(const char* file) {
  Opened opened{file};
  // RTLD_NOW binds the library's undefined symbols at once, so one that cannot be resolved fails
  // here, with a message, and not in the middle of a later call.
  opened.handle = dlopen(file, RTLD_NOW);
  if (!opened.handle) opened.failure = std::string("cannot load ") + file + ": " + dlerror();
  return opened;
}

// Function is deduced from the slot, so the pointer's type comes from SDL's header. The name is
// only a string: the compiler cannot tell if it belongs to another slot, so the two must be kept
// matching by hand.
template <class Function>
void take(Opened& library, const char* name, Function& slot) {
  // Keeps the first failure as the one reported, and keeps dlsym from being asked with the null
  // handle of a library that did not open.
  if (!library.failure.empty()) return;
  slot = reinterpret_cast<Function>(dlsym(library.handle, name));
  if (!slot) library.failure = std::string(library.file) + " has no " + name;
}

// The functions, or the reason there are none.
template <class Functions>
using Loaded = std::variant<Functions, std::string>;

Loaded<SdlFunctions> loadSdl() {
  Opened library = openLibrary("libSDL2-2.0.so.0");
  SdlFunctions f{};
  // A function added to SdlFunctions needs its own line here as well, or its pointer stays null
  // from the f{} above and loading still succeeds.
  take(library, "SDL_CloseAudioDevice", f.CloseAudioDevice);
  take(library, "SDL_ConvertPixels", f.ConvertPixels);
  take(library, "SDL_CreateRGBSurfaceWithFormat", f.CreateRGBSurfaceWithFormat);
  take(library, "SDL_CreateSoftwareRenderer", f.CreateSoftwareRenderer);
  take(library, "SDL_CreateTexture", f.CreateTexture);
  take(library, "SDL_CreateTextureFromSurface", f.CreateTextureFromSurface);
  take(library, "SDL_CreateWindow", f.CreateWindow);
  take(library, "SDL_DestroyRenderer", f.DestroyRenderer);
  take(library, "SDL_DestroyTexture", f.DestroyTexture);
  take(library, "SDL_DestroyWindow", f.DestroyWindow);
  take(library, "SDL_FillRect", f.FillRect);
  take(library, "SDL_FreeSurface", f.FreeSurface);
  take(library, "SDL_GetCurrentVideoDriver", f.GetCurrentVideoDriver);
  take(library, "SDL_GetDisplayBounds", f.GetDisplayBounds);
  take(library, "SDL_GetDisplayUsableBounds", f.GetDisplayUsableBounds);
  take(library, "SDL_GetError", f.GetError);
  take(library, "SDL_GetWindowSize", f.GetWindowSize);
  take(library, "SDL_GetWindowSurface", f.GetWindowSurface);
  take(library, "SDL_InitSubSystem", f.InitSubSystem);
  take(library, "SDL_IntersectRect", f.IntersectRect);
  take(library, "SDL_LockAudioDevice", f.LockAudioDevice);
  take(library, "SDL_MapRGB", f.MapRGB);
  take(library, "SDL_OpenAudioDevice", f.OpenAudioDevice);
  take(library, "SDL_PauseAudioDevice", f.PauseAudioDevice);
  take(library, "SDL_PollEvent", f.PollEvent);
  take(library, "SDL_Quit", f.Quit);
  take(library, "SDL_QuitSubSystem", f.QuitSubSystem);
  take(library, "SDL_RenderClear", f.RenderClear);
  take(library, "SDL_RenderCopy", f.RenderCopy);
  take(library, "SDL_RenderCopyEx", f.RenderCopyEx);
  take(library, "SDL_RenderCopyExF", f.RenderCopyExF);
  take(library, "SDL_RenderCopyF", f.RenderCopyF);
  take(library, "SDL_RenderDrawRectF", f.RenderDrawRectF);
  take(library, "SDL_RenderFillRect", f.RenderFillRect);
  take(library, "SDL_RenderFillRectF", f.RenderFillRectF);
  take(library, "SDL_RenderFlush", f.RenderFlush);
  take(library, "SDL_RenderGeometry", f.RenderGeometry);
  take(library, "SDL_RenderReadPixels", f.RenderReadPixels);
  take(library, "SDL_RenderSetClipRect", f.RenderSetClipRect);
  take(library, "SDL_SetHint", f.SetHint);
  take(library, "SDL_SetRenderDrawBlendMode", f.SetRenderDrawBlendMode);
  take(library, "SDL_SetRenderDrawColor", f.SetRenderDrawColor);
  take(library, "SDL_SetTextureAlphaMod", f.SetTextureAlphaMod);
  take(library, "SDL_SetTextureBlendMode", f.SetTextureBlendMode);
  take(library, "SDL_SetTextureColorMod", f.SetTextureColorMod);
  take(library, "SDL_SetTextureScaleMode", f.SetTextureScaleMode);
  take(library, "SDL_SetWindowSize", f.SetWindowSize);
  take(library, "SDL_SoftStretch", f.SoftStretch);
  take(library, "SDL_SoftStretchLinear", f.SoftStretchLinear);
  take(library, "SDL_StartTextInput", f.StartTextInput);
  take(library, "SDL_UnlockAudioDevice", f.UnlockAudioDevice);
  take(library, "SDL_UpdateTexture", f.UpdateTexture);
  take(library, "SDL_UpdateWindowSurface", f.UpdateWindowSurface);
  take(library, "SDL_UpdateWindowSurfaceRects", f.UpdateWindowSurfaceRects);
  take(library, "SDL_UpperBlit", f.UpperBlit);
  take(library, "SDL_WasInit", f.WasInit);
  // All or nothing: one missing name discards the whole table, so callers need not test single
  // pointers for null.
  if (!library.failure.empty()) return library.failure;
  return f;
}

Loaded<TtfFunctions> loadTtf() {
  Opened library = openLibrary("libSDL2_ttf-2.0.so.0");
  TtfFunctions f{};
  take(library, "TTF_CloseFont", f.CloseFont);
  take(library, "TTF_Init", f.Init);
  take(library, "TTF_OpenFont", f.OpenFont);
  take(library, "TTF_RenderUTF8_Blended", f.RenderUTF8_Blended);
  take(library, "TTF_WasInit", f.WasInit);
  if (!library.failure.empty()) return library.failure;
  return f;
}

template <class Functions>
const Functions& usable(const Loaded<Functions>& loaded) {
  if (const auto* failure = std::get_if<std::string>(&loaded)) throw RenderError(*failure);
  return std::get<Functions>(loaded);
}

}  // namespace

const SdlFunctions& sdl() {
  // Concurrent first callers wait until this is filled. Because loadSdl returns its failure
  // instead of throwing, the static counts as initialised even then, and later calls repeat the
  // stored message without trying to load again.
  static const Loaded<SdlFunctions> loaded = loadSdl();
  return usable(loaded);
}

const TtfFunctions& ttf() {
  // Called for its effect: if SDL2 is unusable this throws before the static below is reached, so
  // the error names SDL2 and SDL2_ttf is not tried.
  sdl();
  static const Loaded<TtfFunctions> loaded = loadTtf();
  return usable(loaded);
}

}  // namespace engine::render
