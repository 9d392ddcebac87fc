#pragma once
// Digests and reversible text transforms of the utility library. No state; any thread.
//
//   Util::SHA1Encode("abc");                     // "a9993e36..."
//   Util::SortAndGenerateHash(doc);              // same digest whatever the member order
//   Util::DecodeDeeplink(key, Util::EncodeDeeplink(key, text)) == text   // for ASCII text
#include <optional>
#include <string>
#include <string_view>

#include "framework/Json.h"

namespace vintor::Util {

// SHA-1 of the text's ASCII bytes, as 40 lower-case hex digits. Each UTF-16 code unit is
// one byte, and a unit above 127 is hashed as "?", so "é" and "?" give the same digest.
std::string SHA1Encode(std::string_view text);

// The canonical copy of a value: every object, at any depth, rebuilt with its members
// ordered by their lower-cased keys (stable, by UTF-16 code unit; keys keep their
// spelling), arrays in their own order, every other value as it is.
JsonValue NormalizeJSONValue(const JsonValue& value);

// SHA1Encode of the written text of NormalizeJSONValue(value), which the data services
// compute alike to tell a stale copy; nullopt for null.
std::optional<std::string> SortAndGenerateHash(const JsonValue& value);

// SHA1Encode of the document's text with its members in their own order; nullopt for none.
std::optional<std::string> GenerateHashFromDictionary(const JsonObjectPtr& document);

// MD5 of the file's bytes as 32 lower-case hex digits. A file that cannot be read raises
// std::runtime_error.
std::string CheckMD5(const std::string& filePath);

// ROT47: every character from "!" to "~" moves 47 places on within that range; every other
// character stays. Applying it twice gives the text back.
std::string ROT47Str(std::string_view text);

// The input's UTF-16 code units XOR the key's, the key repeating. An empty key with a
// non-empty input raises std::out_of_range. Units that make no character (lone
// surrogates) come back as U+FFFD.
std::string XOR(std::string_view key, std::string_view input);

// XOR, then UTF-8, then Base64 without its trailing "="; the empty text for an empty input.
std::string EncodeDeeplink(std::string_view key, std::string_view input);
// The reverse; takes tokens with or without the trailing "=". Text that is not Base64
// raises FormatError.
std::string DecodeDeeplink(std::string_view key, std::string_view encoded);

// Standard Base64 (with "+" and "/" and "=" padding). Decoding raises FormatError on text
// that is not Base64.
std::string Base64Encode(std::string_view bytes);
std::string Base64Decode(std::string_view text);

// A random version 4 UUID as 32 lower-case hex digits, without hyphens.
std::string NewGuid();

// The first `length` hex digits of a new UUID; the empty text below 2, std::out_of_range
// above 32.
std::string PinGenerator(int length);

}  // namespace vintor::Util
