#pragma once
// Read-only resources shipped with the app, found by a path without extension under one
// resources folder.
//
// Guarantees: "\\" in a path reads as "/"; a resource that is missing, empty or unreadable
// is nullopt, never an error, and nothing is remembered about the miss, so a retry after the
// file appears succeeds; a path that would leave the resources folder (absolute, or through
// "..") is nullopt. Any thread.
//
//   if (auto text = engine::Resources::loadText("Configs\\GameItems")) parse(*text);
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Texture;

class Resources {
 public:
  // Also set by Application::configure.
  static void setRoot(std::filesystem::path root);
  static std::filesystem::path root();
  // Whether the root is `path` as written, asked without copying the root.
  static bool rootIs(std::string_view path);

  // Tries the file as named, then with .json, .txt and .bytes appended.
  static std::optional<std::string> loadText(std::string_view path);
  // Tries the file as named, then with .png, .jpg and .jpeg appended; nullptr when there is
  // none or it is not a picture. The texture is named after the last part of the path; a PNG
  // is decoded when its pixels are first read (Texture::fromImageFile).
  static std::shared_ptr<Texture> loadTexture(std::string_view path);

  // Lets go of what is loaded and no longer used. Resources keep no cache of their own (each
  // load reads the file again), so there is nothing to free here; the requests are counted.
  static void unloadUnusedAssets();
  static int unloadRequests();
};

}  // namespace engine
