/*
 * Every public request becomes a shared operation handle plus a job running one coroutine, which
 * ends by calling Finish on that handle. That coroutine waits for the catalogue, picks the bundles
 * behind the keys, downloads those not yet cached and then does the work particular to its kind.
 * The catalogue, its phase and the initialization handle sit in one shared State. Initialize
 * leaves NotStarted by itself when a request comes first, and only Configure returns there.
 */
#include "shell/downloads/AssetContent.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "framework/FileText.h"
#include "framework/HttpRequest.h"
#include "framework/Job.h"
#include "framework/JsonText.h"
#include "framework/UtilHash.h"
#include "base/util/QBConstants.h"
#include "framework/QBDebug.h"

namespace quenbrook {

namespace fs = std::filesystem;

// Handlers added before the end run inside Finish, in the order they were added; one added
// afterwards runs before this call returns.
void ContentOperation::OnCompleted(std::function<void(ContentOperation&)> handler) {
  if (IsDone()) {
    handler(*this);
  } else {
    handlers_.push_back(std::move(handler));
  }
}

void ContentOperation::Finish(ContentStatus status, ContentResult result, std::string error) {
  if (IsDone()) return;
  // Status, result and error are all set before the handlers run, so a handler reads the final
  // values.
  status_ = status;
  result_ = std::move(result);
  error_ = std::move(error);
  // The list is emptied before the loop. A handler that calls OnCompleted again finds the
  // operation done and is run directly, so the sequence being walked never changes.
  for (auto& handler : std::exchange(handlers_, {})) handler(*this);
}

namespace {

struct Bundle {
  std::string name, url, md5;
  std::int64_t size = 0;
  std::vector<std::string> labels;
  std::vector<std::pair<std::string, std::string>> assets;  // address, kind
};

// Goes from NotStarted to Loading, then to Ready or Failed. Failed stays until Configure, as
// Initialize acts only on NotStarted.
enum class Phase { NotStarted, Loading, Ready, Failed };

struct State {
  AssetContentSettings settings;
  Phase phase = Phase::NotStarted;
  std::string error;
  std::vector<Bundle> bundles;
  // Null until the first Initialize and again after Configure; in between, each Initialize call
  // returns this same handle.
  ContentHandle initialization;
};

State& state() {
  static State instance;
  return instance;
}

// Only lower-case hex passes. The text is later compared as it stands with the computed hash, and
// it serves as a file name, so it must not hold a slash or a dot.
bool isMd5(const std::string& text) {
  return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

// A missing key or a value that is not an array gives an empty list, and elements that are not
// strings are skipped. Unlike textOf, this needs a non-null object.
std::vector<std::string> texts(const vintor::JsonObjectPtr& object, const char* key) {
  std::vector<std::string> out;
  const vintor::JsonValue* value = object->find(key);
  if (vintor::JsonArrayPtr array = value ? value->array() : nullptr) {
    for (const vintor::JsonValue& element : *array) {
      if (const auto text = element.stringIf()) out.emplace_back(*text);
    }
  }
  return out;
}

// A null object, a missing key and a value that is not a string all read as empty, so callers
// cannot tell them apart.
std::string textOf(const vintor::JsonObjectPtr& object, const char* key) {
  const vintor::JsonValue* value = object ? object->find(key) : nullptr;
  const auto text = value ? value->stringIf() : std::nullopt;
  return text ? std::string(*text) : std::string();
}

// The catalogue's bundles; entries without a name, an address, a size or a well-formed MD5
// are logged and left out.
std::vector<Bundle> readCatalogue(const std::string& text) {
  vintor::JsonObjectPtr document = vintor::ParseJson(text).object();
  // The throw is caught in initialize, which turns it into the Failed phase and the operation's
  // error text.
  if (!document) throw std::runtime_error("the content catalogue is not a JSON object");
  std::vector<Bundle> bundles;
  // A catalogue without a "bundles" array is not an error: it loads as an empty list, and later
  // requests fail for lack of content.
  const vintor::JsonValue* list = document->find("bundles");
  if (vintor::JsonArrayPtr array = list ? list->array() : nullptr) {
    for (const vintor::JsonValue& element : *array) {
      vintor::JsonObjectPtr entry = element.object();
      if (!entry) continue;
      Bundle bundle;
      bundle.name = textOf(entry, "name");
      bundle.url = textOf(entry, "url");
      bundle.md5 = textOf(entry, "md5");
      const vintor::JsonValue* size = entry->find("size");
      // A missing or non-integer size becomes -1, so the single check below rejects it: 5120 is
      // kept, the string "5120" is not. A size of 0 passes.
      bundle.size = size && size->isInteger() ? size->asInteger() : -1;
      if (bundle.name.empty() || bundle.url.empty() || bundle.size < 0 || !isMd5(bundle.md5)) {
        vintor::QBDebug::LogError("content bundle \"" + bundle.name + "\" left out: it lacks its address, size or MD5");
        continue;
      }
      bundle.labels = texts(entry, "labels");
      const vintor::JsonValue* assets = entry->find("assets");
      if (vintor::JsonArrayPtr assetList = assets ? assets->array() : nullptr) {
        for (const vintor::JsonValue& asset : *assetList) {
          // A record without an address is dropped. One without a kind is kept and can be found by
          // bundlesFor, but not by the loads, which ask for a definite kind.
          vintor::JsonObjectPtr record = asset.object();
          if (record && !textOf(record, "address").empty())
            bundle.assets.emplace_back(textOf(record, "address"), textOf(record, "kind"));
        }
      }
      bundles.push_back(std::move(bundle));
    }
  }
  return bundles;
}

// Since the name is the hash, changed content gets a new file, and two entries with the same MD5
// share one.
fs::path bundlePath(const Bundle& bundle) { return fs::path(AssetContent::CacheFolder()) / bundle.md5; }

// The MD5 was checked before keepBundle gave the file this name, so only the size is compared
// here. The error_code overloads do not throw on a file system error; a failed file_size casts to
// -1, which equals no listed size.
bool isCached(const Bundle& bundle) {
  std::error_code error;
  return fs::is_regular_file(bundlePath(bundle), error) &&
         static_cast<std::int64_t>(fs::file_size(bundlePath(bundle), error)) == bundle.size;
}

// Results follow catalogue order, and a bundle matched by several keys appears once. A key that
// matches nothing is passed over as long as another one matches.
std::vector<const Bundle*> bundlesFor(const std::vector<std::string>& keys) {
  std::vector<const Bundle*> found;
  for (const Bundle& bundle : state().bundles) {
    bool matches = std::any_of(keys.begin(), keys.end(), [&](const std::string& key) {
      return bundle.name == key || std::find(bundle.labels.begin(), bundle.labels.end(), key) != bundle.labels.end() ||
             std::any_of(bundle.assets.begin(), bundle.assets.end(), [&](const auto& asset) { return asset.first == key; });
    });
    if (matches) found.push_back(&bundle);
  }
  return found;
}

// The bundle holding an asset of that address and kind ("" for any kind).
const Bundle* bundleOfAsset(const std::string& address, const std::string& kind) {
  // When several bundles list the same address and kind, the first in the catalogue wins.
  for (const Bundle& bundle : state().bundles) {
    for (const auto& [assetAddress, assetKind] : bundle.assets) {
      if (assetAddress == address && (kind.empty() || assetKind == kind)) return &bundle;
    }
  }
  return nullptr;
}

// Keeps the body under the bundle's MD5 only when it is the bundle the catalogue lists.
std::string keepBundle(const Bundle& bundle, const std::string& body) {
  if (static_cast<std::int64_t>(body.size()) != bundle.size)
    return "bundle \"" + bundle.name + "\" came with " + std::to_string(body.size()) + " bytes, not " +
           std::to_string(bundle.size);
  std::error_code error;
  fs::path temporary = bundlePath(bundle);
  // The body is written beside its final place under a name isCached never looks for, so an
  // unfinished file does not count as a bundle. The rename then puts it in place in one step.
  temporary += ".download";
  try {
    vintor::CreateOwnerOnlyFolders(AssetContent::CacheFolder());
    vintor::WriteTextFileAtomically(temporary, body);
    // The hash is taken from the file as written, so a fault in writing is caught as well as one
    // in the transfer.
    if (vintor::Util::CheckMD5(temporary.string()) != bundle.md5) {
      fs::remove(temporary, error);
      return "bundle \"" + bundle.name + "\" does not match its MD5";
    }
    fs::rename(temporary, bundlePath(bundle));
  } catch (const std::exception& failure) {
    fs::remove(temporary, error);
    return failure.what();
  }
  // An empty string means the bundle was kept; download relies on this.
  return {};
}

engine::Routine initialize(ContentHandle operation) {
  State& content = state();
  std::string text;
  if (content.settings.catalogue.starts_with("http")) {
    vintor::HttpRequest request("GET", QBConstants::ContentUrl(content.settings.catalogue));
    co_await request.send();
    if (!request.succeeded()) {
      // The phase is set before Finish because handlers run inside it and may start new requests,
      // which look at the phase.
      content.phase = Phase::Failed;
      operation->Finish(ContentStatus::Failed, {}, "content catalogue: " + request.error());
      co_return;
    }
    text = request.data();
  } else {
    text = engine::Resources::loadText(content.settings.catalogue).value_or("");
  }
  try {
    // If readCatalogue throws, the assignment does not happen and the list stays as it was.
    content.bundles = readCatalogue(text);
    content.phase = Phase::Ready;
    operation->Finish(ContentStatus::Succeeded, true, {});
  } catch (const std::exception& error) {
    content.phase = Phase::Failed;
    operation->Finish(ContentStatus::Failed, {}, std::string("content catalogue: ") + error.what());
  }
}

// Waits for the catalogue; false (with the reason) when there is none.
engine::Routine awaitCatalogue(std::string& error) {
  // A request made before any Initialize starts the load itself. An empty error afterwards means
  // go on; the detailed reason for a failure stays on the handle Initialize returned.
  if (state().phase == Phase::NotStarted) AssetContent::Initialize();
  // Named first: GCC 12 destroys a lambda written inside a co_await expression twice.
  engine::Wait loaded = engine::waitWhile([] { return state().phase == Phase::Loading; });
  co_await loaded;
  if (state().phase == Phase::Failed) error = "no content catalogue";
}

// Both references belong to the coroutine awaiting this one, whose frame outlives it. With nothing
// missing, the error stays empty and nothing is fetched.
engine::Routine download(std::vector<const Bundle*> bundles, ContentOperation& operation, std::string& error) {
  std::vector<const Bundle*> missing;
  for (const Bundle* bundle : bundles) {
    if (!isCached(*bundle)) missing.push_back(bundle);
  }
  // Bundles come one after another, and the first failure ends the loop. Those already kept stay
  // cached, so a new attempt asks only for the rest.
  for (std::size_t i = 0; i < missing.size(); ++i) {
    vintor::HttpRequest request("GET", QBConstants::ContentUrl(missing[i]->url));
    // The catalogue says how big the bundle is; a longer body is not it.
    if (missing[i]->size > 0) request.setMaxBodyBytes(static_cast<std::size_t>(missing[i]->size));
    co_await request.send();
    if (!request.succeeded()) {
      error = "bundle \"" + missing[i]->name + "\": " + request.error();
      co_return;
    }
    error = keepBundle(*missing[i], request.data());
    if (!error.empty()) co_return;
    // Progress counts only the missing bundles: with three needed and one cached, it reads 0.5 and
    // then 1.
    operation.SetProgress(static_cast<float>(i + 1) / static_cast<float>(missing.size()));
  }
}

enum class Kind { Download, Size, Scene, Asset, Instance };

// The handle and keys are taken by value so that they live in the coroutine's frame across each
// wait. The keys must not be empty, which start sees to.
engine::Routine run(ContentHandle operation, Kind kind, std::vector<std::string> keys) {
  std::string error;
  co_await awaitCatalogue(error);
  if (!error.empty()) co_return operation->Finish(ContentStatus::Failed, {}, error);
  const std::string& key = keys.front();
  // The kind an asset must have in the catalogue for this request: an address listed as "text" is
  // not found by a scene load.
  const char* assetKind = kind == Kind::Scene ? "scene" : kind == Kind::Instance ? "template" : kind == Kind::Asset ? "text" : "";
  std::vector<const Bundle*> bundles;
  if (kind == Kind::Download || kind == Kind::Size) {
    bundles = bundlesFor(keys);
  } else if (const Bundle* bundle = bundleOfAsset(key, assetKind)) {
    bundles.push_back(bundle);
  }
  if (bundles.empty()) co_return operation->Finish(ContentStatus::Failed, {}, "no content for \"" + key + "\"");

  if (kind == Kind::Size) {
    std::int64_t bytes = 0;
    // Cached bundles count as 0: of 5120 and 2048 bytes with the first cached, the answer is 2048.
    // With everything cached it is a success with 0.
    for (const Bundle* bundle : bundles) bytes += isCached(*bundle) ? 0 : bundle->size;
    co_return operation->Finish(ContentStatus::Succeeded, bytes, {});
  }
  co_await download(bundles, *operation, error);
  if (!error.empty()) co_return operation->Finish(ContentStatus::Failed, {}, error);

  switch (kind) {
    case Kind::Download:
      co_return operation->Finish(ContentStatus::Succeeded, true, {});
    case Kind::Scene: {
      if (!engine::SceneManager::loadScene(key, engine::LoadSceneMode::Single))
        co_return operation->Finish(ContentStatus::Failed, {}, "the app has no scene \"" + key + "\"");
      // Scenes load at the end of the frame they are asked in; a later request may replace it.
      co_await engine::nextFrame();
      if (!engine::SceneManager::sceneByName(key).isLoaded())
        co_return operation->Finish(ContentStatus::Failed, {}, "the load of \"" + key + "\" was replaced");
      co_return operation->Finish(ContentStatus::Succeeded, true, {});
    }
    case Kind::Asset: {
      // An unreadable file, malformed JSON and a missing address all end in the one failure below.
      // The text is copied into a string of its own because the parsed document goes away with
      // this block.
      try {
        vintor::JsonObjectPtr bundle = vintor::ParseJson(vintor::ReadTextFile(bundlePath(*bundles.front())).value_or("")).object();
        vintor::JsonObjectPtr assets = bundle && bundle->find("assets") ? bundle->find("assets")->object() : nullptr;
        const vintor::JsonValue* asset = assets ? assets->find(key) : nullptr;
        if (asset && asset->isString()) co_return operation->Finish(ContentStatus::Succeeded, std::string(asset->asString()), {});
      } catch (const std::exception&) {
      }
      co_return operation->Finish(ContentStatus::Failed, {}, "bundle \"" + bundles.front()->name + "\" lacks \"" + key + "\"");
    }
    case Kind::Instance: {
      engine::Handle<engine::GameObject> original = engine::loadTemplate(key);
      if (!original) co_return operation->Finish(ContentStatus::Failed, {}, "the app has no template \"" + key + "\"");
      // The handle now carries the copy, and releasing it destroys that object.
      co_return operation->Finish(ContentStatus::Succeeded, engine::instantiate(*original), {});
    }
    // Already answered above; the case is here so that the switch names each kind.
    case Kind::Size:
      break;
  }
}

ContentHandle start(Kind kind, std::vector<std::string> keys) {
  auto operation = std::make_shared<ContentOperation>(keys.empty() ? std::string() : keys.front());
  // An empty list gets one blank key, because run reads the first key without checking.
  if (keys.empty()) keys.emplace_back();
  // The job holds its own share of the operation, so the work goes on even if the caller drops the
  // handle.
  vintor::Job::Create(run(operation, kind, std::move(keys)));
  return operation;
}

}  // namespace

void AssetContent::Configure(AssetContentSettings settings) {
  State& content = state();
  content.settings = std::move(settings);
  content.phase = Phase::NotStarted;
  content.bundles.clear();
  content.initialization = nullptr;
}

ContentHandle AssetContent::Initialize() {
  State& content = state();
  if (content.phase == Phase::NotStarted) {
    // Set before the job is created, so a further call while loading returns the same handle and
    // starts no second load.
    content.phase = Phase::Loading;
    content.initialization = std::make_shared<ContentOperation>(content.settings.catalogue);
    vintor::Job::Create(initialize(content.initialization));
  }
  return content.initialization;
}

ContentHandle AssetContent::DownloadDependencies(std::vector<std::string> keys) {
  return start(Kind::Download, std::move(keys));
}
ContentHandle AssetContent::GetDownloadSize(const std::string& key) { return start(Kind::Size, {key}); }
ContentHandle AssetContent::LoadScene(const std::string& address) { return start(Kind::Scene, {address}); }
ContentHandle AssetContent::LoadAsset(const std::string& address) { return start(Kind::Asset, {address}); }
ContentHandle AssetContent::Instantiate(const std::string& address) { return start(Kind::Instance, {address}); }

void AssetContent::Release(const ContentHandle& handle) {
  // A second release does nothing, so the copy is destroyed at most once.
  if (!handle || !handle->valid_) return;
  handle->valid_ = false;
  // The handle is also tested itself, as the object may already have been destroyed elsewhere, for
  // example with its scene.
  if (auto* copy = std::get_if<engine::Handle<engine::GameObject>>(&handle->result_); copy && *copy) engine::destroy(**copy);
  handle->result_ = std::monostate{};
}

std::string AssetContent::CacheFolder() { return engine::Application::persistentDataPath() + "/content"; }

}  // namespace quenbrook
