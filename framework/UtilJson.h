#pragma once
// JSON documents in text, in the data folder and in the packaged resources.
//
// A document is a JSON object. Missing files and resources are never errors: they read as
// none (or the fallback). A broken document in the data folder raises JsonParseError
// ("Invalid JSON string"), while a broken packaged one reads as none: the packaged copy is
// the last resort and must not take the app down. A top-level value that is not an object
// raises InvalidCastError from either. Files are written whole and atomically; the writers
// report failure as false and never raise. Main thread (catalogues also load through these
// from other threads: nothing here keeps state).
//
// Names given relative to the data folder must stay inside it: an absolute name or one that
// climbs out through ".." reads as no file there.
//
//   JsonObjectPtr items = Util::DeSerializeJsonDocFromCacheOrResource("Quenbrook/jsons/gameitems");
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Errors.h"
#include "framework/Json.h"
#include "framework/ToText.h"

namespace vintor::Util {

// A text transform applied to a file's whole text (ROT47Str, for instance). An empty one
// means none.
using TextCodec = std::function<std::string(const std::string&)>;

// The identity: the transform of the file reader and writer forms without one.
extern const TextCodec JSON_ENCODER_DECODER;

// Raises JsonParseError on text that is not JSON and InvalidCastError on JSON that is not
// an object; the text "null" gives none.
JsonObjectPtr DeSerializeJSON(std::string_view text);
// "null" for none.
std::string SerializeToString(const JsonObjectPtr& document);

// Every element as T (a null element as nullopt); an element of another kind raises
// InvalidCastError. None for none. T is one of bool, std::int64_t, double, std::string.
template <class T>
std::optional<std::vector<std::optional<T>>> ConvertToListFromJsonArray(const JsonArrayPtr& array) {
  if (!array) return std::nullopt;
  std::vector<std::optional<T>> out;
  out.reserve(array->size());
  for (const JsonValue& element : *array) {
    if (element.isNull()) {
      out.emplace_back();
      continue;
    }
    if constexpr (std::is_same_v<T, std::string>) {
      if (const auto text = element.stringIf()) {
        out.emplace_back(std::string(*text));
        continue;
      }
    } else if (const T* value = element.getIf<T>()) {
      out.emplace_back(*value);
      continue;
    }
    throw InvalidCastError("array element is of another kind");
  }
  return out;
}

bool SerializeJsonDocToFile(const std::string& path, const JsonObjectPtr& document, const TextCodec& encoder);
bool SerializeJsonDocToFile(const std::string& path, const JsonObjectPtr& document);
bool SerializeJsonDocToEncodedFile(const std::string& path, const JsonObjectPtr& document);

JsonObjectPtr DeSerializeJsonDocFromFile(const std::string& path, const TextCodec& decoder);
JsonObjectPtr DeSerializeJsonDocFromFile(const std::string& path);
JsonObjectPtr DeSerializeJsonDocFromResource(const std::string& resourceName, const TextCodec& decoder);
JsonObjectPtr DeSerializeJsonDocFromResource(const std::string& resourceName);
// The data folder's copy when it holds a document (an empty file does not), else the
// packaged resource. The catalogues' reader.
JsonObjectPtr DeSerializeJsonDocFromCacheOrResource(const std::string& resourceName, const TextCodec& decoder);
JsonObjectPtr DeSerializeJsonDocFromCacheOrResource(const std::string& resourceName);
JsonObjectPtr DeSerializeEncodedJsonDocFromCacheOrResource(const std::string& resourceName);

// The data folder's file as it stands (even empty) when there is one, else the resource.
std::optional<std::string> ReadConfigFromFileOrResource(const std::string& resourceName);
std::optional<std::string> ReadTextFromResource(const std::string& resourceName);
// Texts only, no parsing; the decoder is applied to a non-empty text.
std::optional<std::string> DecodeEncodedJsonDocFromResource(const std::string& resourceName, const TextCodec& decoder);
std::optional<std::string> DecodeEncodedJsonDocFromCacheOrResource(const std::string& resourceName,
                                                                   const TextCodec& decoder);

// The cache folder followed directly by the name when that file exists, else the data
// folder followed by the name; nothing is put between them, so the name begins with "/".
std::string GetFilePath(const std::string& name);
std::string FileUpdateLocation();
// Everything from the last "." on removed ("a.b/c" gives "a").
std::string StripExtensions(const std::string& fileName);

// Each value's text parsed as a 32-bit integer (FormatError, std::overflow_error).
std::map<std::string, std::int32_t> ConvertStringObjectDictionaryToStringInt(const JsonObject& map);
// Each value's text; a null value raises std::invalid_argument. None gives an empty map.
std::map<std::string, std::string> ConvertStringObjectDictionaryToStringString(const JsonObjectPtr& map);

// A document holding every entry of the map under its key's text form, in the map's order;
// of two keys with one text form the later entry stays.
template <class Map>
JsonObjectPtr ConvertToGenericDictionary(const Map& map) {
  auto document = JsonObject::make();
  for (const auto& [key, value] : map) document->set(ToText(key), JsonValue(value));
  return document;
}

// "key:value" entries joined by ",", in the map's order, with every trailing "," removed.
template <class Map>
std::string ConvertToString(const Map& map) {
  std::string out;
  for (const auto& [key, value] : map) {
    out.append(ToText(key));
    out.push_back(':');
    out.append(ToText(value));
    out.push_back(',');
  }
  while (!out.empty() && out.back() == ',') out.pop_back();
  return out;
}

}  // namespace vintor::Util
