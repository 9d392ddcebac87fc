#pragma once
// Our content system for what the installed app does not carry: hosted games and their
// assets, in bundles listed by a content catalogue (a JSON document, shipped or fetched):
//
//   {"bundles":[{"name":"dicequest","url":"https://cdn/dq.bundle","size":5120,"md5":"<32 hex>",
//                "labels":["dicequest"],
//                "assets":[{"address":"DQ_Main","kind":"scene"},{"address":"DQ/Rules","kind":"text"}]}]}
//
// A bundle file is a JSON object {"assets":{"<address>":"<text>"}} holding the text assets; a
// scene is built by the game's code registered with the engine under its address, a template
// likewise, and their bundle only has to be on the device. Bundles are kept in the data
// folder under their MD5 (never under a name from outside) and a bundle is kept only when its
// size and MD5 match the catalogue's; anything else fails the operation and keeps nothing.
//
// Every operation answers through a handle: status, progress (bundles done over bundles
// needed) and result, and one completion, always in a later frame than the call. Keys name a
// bundle, one of its labels or one of its asset addresses. Operations asked before
// Initialize wait for it.
//
//   ContentHandle op = AssetContent::DownloadDependencies({"dicequest"});
//   op->OnCompleted([](ContentOperation& done) { if (done.Status() == ContentStatus::Succeeded) play(); });
//
// Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/GameObject.h"

namespace quenbrook {

enum class ContentStatus { None, Succeeded, Failed };

// Download size: bytes; load scene: true; load asset: its text; instantiate: the copy.
using ContentResult = std::variant<std::monostate, bool, std::int64_t, std::string, engine::Handle<engine::GameObject>>;

class ContentOperation {
 public:
  explicit ContentOperation(std::string key) : key_(std::move(key)) {}

  const std::string& Key() const { return key_; }
  ContentStatus Status() const { return status_; }
  bool IsDone() const { return status_ != ContentStatus::None; }
  float PercentComplete() const { return IsDone() ? 1.0f : progress_; }
  const ContentResult& Result() const { return result_; }
  // Why it failed; empty otherwise.
  const std::string& Error() const { return error_; }
  // False once released.
  bool IsValid() const { return valid_; }

  // Runs when the operation ends (at once when it has ended already).
  void OnCompleted(std::function<void(ContentOperation&)> handler);

  // The content system's side: the first Finish ends the operation, later ones do nothing.
  void SetProgress(float progress) { progress_ = progress; }
  void Finish(ContentStatus status, ContentResult result, std::string error);

 private:
  friend class AssetContent;

  std::string key_;
  ContentStatus status_ = ContentStatus::None;
  float progress_ = 0;
  ContentResult result_;
  std::string error_;
  bool valid_ = true;
  std::vector<std::function<void(ContentOperation&)>> handlers_;
};

using ContentHandle = std::shared_ptr<ContentOperation>;

struct AssetContentSettings {
  // An http(s) address to fetch the catalogue from, or the name of a shipped resource.
  std::string catalogue = "Quenbrook/content/catalogue";
};

class AssetContent {
 public:
  // Forgets the catalogue; the next Initialize reads the new one.
  static void Configure(AssetContentSettings settings);

  static ContentHandle Initialize();
  // Every bundle the keys need that is not on the device yet.
  static ContentHandle DownloadDependencies(std::vector<std::string> keys);
  // Bytes still to download for the key.
  static ContentHandle GetDownloadSize(const std::string& key);
  // Downloads what the scene needs, then loads it as the only scene.
  static ContentHandle LoadScene(const std::string& address);
  static ContentHandle LoadAsset(const std::string& address);
  // A copy of the template at the scene root.
  static ContentHandle Instantiate(const std::string& address);
  // Drops the result (destroying an instantiated copy); the handle reads invalid.
  static void Release(const ContentHandle& handle);

  // The folder bundles are kept in.
  static std::string CacheFolder();
};

}  // namespace quenbrook
