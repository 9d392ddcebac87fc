/*
 * Moves JSON documents between memory, files and packaged resources, with an optional text
 * transform on the way. Reading runs from raw text through the decoder and parser to a check that
 * the top level is an object; writing runs the other way. The cache-or-resource readers try the
 * data folder first and turn to the resource when it yields nothing. The overloads without a
 * codec, and the ROT47 ones, forward to the general form, so a change there reaches them too.
 */
#include "framework/UtilJson.h"

#include <filesystem>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "framework/FileText.h"
#include "framework/JsonText.h"
#include "framework/NumberText.h"
#include "framework/UtilHash.h"
#include "framework/QBDebug.h"

namespace vintor::Util {

namespace fs = std::filesystem;

const TextCodec JSON_ENCODER_DECODER = [](const std::string& text) { return text; };

namespace {

// The data folder joined with a relative name, or none when the name would lead outside it.
std::optional<fs::path> inDataFolder(const std::string& name) {
  std::string folder = engine::Application::persistentDataPath();
  // Normalising comes first, so "a/../b" passes as "b" while "a/../../b" becomes "../b" and is
  // refused below. Absolute names are refused as well, because joining one to the folder with "/"
  // would discard the folder.
  fs::path relative = fs::path(name).lexically_normal();
  if (folder.empty() || relative.empty() || relative.is_absolute() || relative.has_root_name()) return std::nullopt;
  if (*relative.begin() == "..") return std::nullopt;
  return fs::path(folder) / relative;
}

std::optional<std::string> readDataFile(const std::string& name) {
  auto path = inDataFolder(name);
  return path ? ReadTextFile(*path) : std::nullopt;
}

JsonObjectPtr asDocument(const JsonValue& value) {
  if (value.isNull()) return nullptr;
  if (JsonObjectPtr document = value.object()) return document;
  throw InvalidCastError("JSON text is not an object");
}

std::string decode(const TextCodec& decoder, std::string text) {
  return decoder && !text.empty() ? decoder(text) : text;
}

// Gives none for a missing file, an empty one, text the decoder empties and the JSON text "null".
// Broken JSON raises instead, so it does not reach a caller's fallback.
JsonObjectPtr documentFromFileText(std::optional<std::string> text, const TextCodec& decoder) {
  if (!text) return nullptr;
  std::string decoded = decode(decoder, std::move(*text));
  if (decoded.empty()) return nullptr;
  return asDocument(ParseJson(decoded));
}

}  // namespace

JsonObjectPtr DeSerializeJSON(std::string_view text) { return asDocument(ParseJson(text)); }

std::string SerializeToString(const JsonObjectPtr& document) { return WriteJson(document); }

bool SerializeJsonDocToFile(const std::string& path, const JsonObjectPtr& document, const TextCodec& encoder) {
  if (!document) return false;
  try {
    // The whole text is built before the file is touched, so an encoder that throws leaves an
    // existing file as it was. Empty text is refused because the reader takes an empty file for no
    // document.
    std::string text = WriteJson(document, ControlChars::Escaped);
    if (encoder) text = encoder(text);
    if (text.empty()) return false;
    WriteTextFileAtomically(path, text);
    return true;
  } catch (const std::exception& error) {
    vintor::QBDebug::LogError(std::string("could not save a document: ") + error.what());
    return false;
  }
}

bool SerializeJsonDocToFile(const std::string& path, const JsonObjectPtr& document) {
  return SerializeJsonDocToFile(path, document, JSON_ENCODER_DECODER);
}

// ROT47 undoes itself, so the same function serves as decoder. "{}" is stored as "LN", which the
// reader without a decoder would fail to parse.
bool SerializeJsonDocToEncodedFile(const std::string& path, const JsonObjectPtr& document) {
  return SerializeJsonDocToFile(path, document, [](const std::string& text) { return ROT47Str(text); });
}

// The path is used as given; the data folder check applies to the cache readers, not here.
JsonObjectPtr DeSerializeJsonDocFromFile(const std::string& path, const TextCodec& decoder) {
  return documentFromFileText(ReadTextFile(path), decoder);
}

JsonObjectPtr DeSerializeJsonDocFromFile(const std::string& path) {
  return DeSerializeJsonDocFromFile(path, JSON_ENCODER_DECODER);
}

JsonObjectPtr DeSerializeJsonDocFromResource(const std::string& resourceName, const TextCodec& decoder) {
  std::optional<std::string> text = ReadTextFromResource(resourceName);
  if (!text || text->empty()) return nullptr;
  // Broken JSON ends as none here, but asDocument stays outside that leniency: a resource holding
  // "[1]" still raises InvalidCastError.
  std::optional<JsonValue> parsed = TryParseJson(decode(decoder, std::move(*text)));
  return parsed ? asDocument(*parsed) : nullptr;
}

JsonObjectPtr DeSerializeJsonDocFromResource(const std::string& resourceName) {
  return DeSerializeJsonDocFromResource(resourceName, nullptr);
}

// One decoder serves both places, so the data folder's copy must be encoded like the packaged one.
JsonObjectPtr DeSerializeJsonDocFromCacheOrResource(const std::string& resourceName, const TextCodec& decoder) {
  if (JsonObjectPtr document = documentFromFileText(readDataFile(resourceName), decoder)) return document;
  return DeSerializeJsonDocFromResource(resourceName, decoder);
}

JsonObjectPtr DeSerializeJsonDocFromCacheOrResource(const std::string& resourceName) {
  return DeSerializeJsonDocFromCacheOrResource(resourceName, nullptr);
}

JsonObjectPtr DeSerializeEncodedJsonDocFromCacheOrResource(const std::string& resourceName) {
  return DeSerializeJsonDocFromCacheOrResource(resourceName, [](const std::string& text) { return ROT47Str(text); });
}

std::optional<std::string> ReadConfigFromFileOrResource(const std::string& resourceName) {
  if (std::optional<std::string> text = readDataFile(resourceName)) return text;
  return ReadTextFromResource(resourceName);
}

std::optional<std::string> ReadTextFromResource(const std::string& resourceName) {
  return engine::Resources::loadText(resourceName);
}

std::optional<std::string> DecodeEncodedJsonDocFromResource(const std::string& resourceName,
                                                            const TextCodec& decoder) {
  std::optional<std::string> text = ReadTextFromResource(resourceName);
  if (!text) return std::nullopt;
  return decode(decoder, std::move(*text));
}

std::optional<std::string> DecodeEncodedJsonDocFromCacheOrResource(const std::string& resourceName,
                                                                   const TextCodec& decoder) {
  // An existing but empty file wins here and comes back as empty text, whereas the document
  // readers would go on to the resource.
  if (std::optional<std::string> text = readDataFile(resourceName)) return decode(decoder, std::move(*text));
  return DecodeEncodedJsonDocFromResource(resourceName, decoder);
}

std::string GetFilePath(const std::string& name) {
  std::string cached = engine::Application::temporaryCachePath() + name;
  std::error_code error;
  // With the error code, a path that cannot be examined counts as no file instead of throwing. The
  // data folder's path is then returned without checking that anything exists there.
  if (fs::is_regular_file(cached, error)) return cached;
  return engine::Application::persistentDataPath() + name;
}

std::string FileUpdateLocation() { return engine::Application::temporaryCachePath() + "/kwod"; }

// Removes one extension: "a.tar.gz" gives "a.tar", and ".cfg" gives the empty text.
std::string StripExtensions(const std::string& fileName) {
  std::size_t dot = fileName.rfind('.');
  return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

// Values go through their text, so the string "12" becomes 12. One value that does not parse
// raises and the entries converted so far are lost.
std::map<std::string, std::int32_t> ConvertStringObjectDictionaryToStringInt(const JsonObject& map) {
  std::map<std::string, std::int32_t> out;
  for (const auto& [key, value] : map) out[key] = ParseNumber<std::int32_t>(ValueText(value));
  return out;
}

std::map<std::string, std::string> ConvertStringObjectDictionaryToStringString(const JsonObjectPtr& map) {
  std::map<std::string, std::string> out;
  if (!map) return out;
  for (const auto& [key, value] : *map) {
    if (value.isNull()) throw std::invalid_argument("null value under \"" + key + "\"");
    out[key] = ValueText(value);
  }
  return out;
}

}  // namespace vintor::Util
