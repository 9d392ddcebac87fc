/*
 * Keeps a product's entries in memory as one JsonObject and writes the whole object out on every
 * change. Open builds the store and runs Initialize, which settles the paths and loads DATA. A
 * null DATA marks a store without a file: lookups find nothing and changes return early. The
 * setters go through store, which changes DATA first and has saveOrUndo write it or roll it back.
 * DATA is read and changed under mutex_, so threads may share a store.
 */
#include "framework/JSONLocalStorage.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "framework/Errors.h"
#include "framework/FileText.h"
#include "framework/JsonConvert.h"
#include "framework/JsonText.h"
#include "framework/NumberText.h"
#include "framework/QBDebug.h"

namespace vintor {

namespace fs = std::filesystem;

namespace {

// An entry a number can be read from; an object or a list (a damaged or foreign file) reads
// as 0 and is said, and stays in the store as it is.
std::optional<JsonValue> numberEntry(std::optional<JsonValue> value, std::string_view key, const std::string& product) {
  // An absent entry passes through without a log line; the caller's default then covers both the
  // absent and the unreadable case.
  if (!value || (!value->isObject() && !value->isArray())) return value;
  vintor::QBDebug::LogError("device store \"" + product + "\": the entry \"" + std::string(key) +
                   "\" holds no number; read as 0");
  return std::nullopt;
}

// A NUL is refused because system calls take a path as a C string and would stop at it. "a.b"
// passes; "a/b" and ".." do not.
bool isBareName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
         name.find('\0') == std::string::npos;
}

}  // namespace

std::shared_ptr<JSONLocalStorage> JSONLocalStorage::Open(const std::string& productName) {
  // The constructor is protected, which make_shared cannot reach, hence the plain new.
  std::shared_ptr<JSONLocalStorage> store(new JSONLocalStorage(productName));
  store->Initialize();
  return store;
}

void JSONLocalStorage::Initialize() {
  std::lock_guard lock(mutex_);
  const std::string& product = ProductName();
  // Each early return leaves DATA null and filePath_ empty, the state the other methods test for.
  if (product.empty()) return;
  if (!isBareName(product)) {
    // The name may come from a downloaded catalogue: it never becomes a path as it stands.
    vintor::QBDebug::LogError("device store for an unusable product name \"" + product + "\" keeps nothing");
    return;
  }
  std::string dataFolder = engine::Application::persistentDataPath();
  if (dataFolder.empty()) {
    vintor::QBDebug::LogError("device store for \"" + product + "\" keeps nothing: the app has no data folder");
    return;
  }
  fs::path folder = fs::path(dataFolder) / product;
  CreateOwnerOnlyFolders(folder);
  filePath_ = folder / FILENAME;
  temporaryCopyPath_ = fs::path(engine::Application::temporaryCachePath()) / product / FILENAME;
  ReadDataFromFile();
  // Text that is no JSON object left DATA null. An empty object makes the store usable again; the
  // damaged file stays on disk until the first save replaces it.
  if (!DATA) DATA = JsonObject::make();
}

void JSONLocalStorage::ReadDataFromFile() {
  // Must come before the read, so that a waiting copy wins over the file already in place.
  adoptTemporaryCopy();
  Deserialize(ReadTextFile(filePath_));
}

void JSONLocalStorage::Deserialize(const std::optional<std::string>& text) {
  if (!text || text->empty()) {
    DATA = JsonObject::make();
    return;
  }
  std::optional<JsonValue> parsed = TryParseJson(*text);
  // Valid JSON of another kind, such as [1], also gives null, since object() answers only for
  // objects.
  DATA = parsed ? parsed->object() : nullptr;
}

std::optional<std::string> JSONLocalStorage::Serialize(const JsonObjectPtr& data) {
  if (!data) return std::nullopt;
  return WriteJson(data, ControlChars::Escaped);
}

void JSONLocalStorage::WriteDataToFile() {
  std::optional<std::string> text = Serialize(DATA);
  if (!text || filePath_.empty()) return;
  // Clears a waiting copy first. Left there, it would replace the newer text written below at the
  // next start.
  adoptTemporaryCopy();
  WriteTextFileAtomically(filePath_, *text);
}

bool JSONLocalStorage::temporaryCopyWaiting() const {
  std::error_code error;
  // The error_code overload makes a missing or unreadable path answer false instead of throwing.
  return !temporaryCopyPath_.empty() && fs::is_regular_file(temporaryCopyPath_, error);
}

void JSONLocalStorage::adoptTemporaryCopy() {
  if (!temporaryCopyWaiting()) return;
  std::error_code error;
  // Copied in, not renamed: the cache folder may sit on another file system.
  try {
    std::optional<std::string> text = ReadTextFile(temporaryCopyPath_);
    if (text) WriteTextFileAtomically(filePath_, *text);
    // Removed only after the write has succeeded; if that throws, the copy stays and the next read
    // or write tries again.
    fs::remove(temporaryCopyPath_, error);
  } catch (const std::exception& failure) {
    vintor::QBDebug::LogError(std::string("device store kept its file over a temporary copy: ") + failure.what());
  }
}

void JSONLocalStorage::saveOrUndo(const std::function<void()>& undo) {
  try {
    WriteDataToFile();
  } catch (...) {
    // What is not on disk is not kept: after a restart the store would read it back without it.
    undo();
    throw;
  }
}

void JSONLocalStorage::store(std::string_view key, JsonValue value) {
  std::lock_guard lock(mutex_);
  if (!DATA) return;
  const JsonValue* old = DATA->find(key);
  // The file already says so: a start sets many entries to what they were.
  if (old && *old == value && !temporaryCopyWaiting()) return;
  // Copied now, since set overwrites the very value that old points to.
  std::optional<JsonValue> before = old ? std::optional<JsonValue>(*old) : std::nullopt;
  DATA->set(key, std::move(value));
  // A replaced value is put back in its place; a new entry was the last one and goes again.
  saveOrUndo([&] { before ? DATA->set(key, std::move(*before)) : void(DATA->erase(key)); });
}

std::optional<JsonValue> JSONLocalStorage::Get(std::string_view key) {
  std::lock_guard lock(mutex_);
  const JsonValue* value = DATA ? DATA->find(key) : nullptr;
  // Answers a copy made under the lock; the pointer from find could dangle once another thread
  // changes DATA.
  return value ? std::optional<JsonValue>(*value) : std::nullopt;
}

std::int32_t JSONLocalStorage::GetInt(std::string_view key) {
  // Get takes and releases the lock itself, so the check and the conversion work on a private
  // copy.
  std::optional<JsonValue> value = numberEntry(Get(key), key, ProductName());
  return value ? JsonConvert::ToInteger<std::int32_t>(*value) : DEFAULT_INT;
}

std::int64_t JSONLocalStorage::GetLong(std::string_view key) {
  std::optional<JsonValue> value = numberEntry(Get(key), key, ProductName());
  return value ? JsonConvert::ToInteger<std::int64_t>(*value) : DEFAULT_LONG;
}

float JSONLocalStorage::GetFloat(std::string_view key) {
  std::optional<JsonValue> value = numberEntry(Get(key), key, ProductName());
  return value ? JsonConvert::ToSingle(*value) : DEFAULT_FLOAT;
}

std::optional<std::string> JSONLocalStorage::GetString(std::string_view key) {
  std::optional<JsonValue> value = Get(key);
  return value ? std::optional<std::string>(ValueText(*value)) : std::nullopt;
}

void JSONLocalStorage::SetInt(std::string_view key, std::int32_t value) { store(key, value); }

void JSONLocalStorage::SetLong(std::string_view key, std::int64_t value) { store(key, value); }

// JsonValue widens a float through its shortest text, so 0.1f is held as the double 0.1, not
// 0.10000000149011612.
void JSONLocalStorage::SetFloat(std::string_view key, float value) { store(key, value); }

void JSONLocalStorage::SetString(std::string_view key, std::string_view value) { store(key, value); }

bool JSONLocalStorage::HasKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  return DATA && DATA->contains(key);
}

void JSONLocalStorage::Save() {
  std::lock_guard lock(mutex_);
  WriteDataToFile();
}

void JSONLocalStorage::DeleteKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  if (!DATA) return;
  // take also reports the member's place, so a failed save can restore the order: deleting b from
  // a, b, c gives place 1, and the undo inserts b there again.
  std::optional<JsonObject::Taken> taken = DATA->take(key);
  if (!taken) return;
  saveOrUndo([&] { DATA->insert(taken->place, std::move(taken->member)); });
}

void JSONLocalStorage::DeleteAll() {
  {
    std::lock_guard lock(mutex_);
    if (DATA) {
      // Moved out, not copied, so the undo costs no second set of entries.
      JsonObject before = std::move(*DATA);
      DATA->clear();
      saveOrUndo([&] { *DATA = std::move(before); });
    }
  }
  // Reached only if the save did not raise; after a failed save the entries are back and the files
  // are left alone. The lock is already released here.
  DeleteFiles();
}

JsonObjectPtr JSONLocalStorage::GetSerializedData() {
  std::lock_guard lock(mutex_);
  // A new object each time, so the caller can add or remove entries without touching the store.
  // Nested objects and lists are still shared with it.
  return DATA ? std::make_shared<JsonObject>(*DATA) : JsonObject::make();
}

}  // namespace vintor
