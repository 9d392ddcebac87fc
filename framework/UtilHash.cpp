/*
 * Computes SHA-1 and MD5 digests as lower-case hex, scrambles text with XOR or ROT47, and handles
 * Base64, GUIDs and pins. JSON is hashed either from its whole written text or, in canonical
 * member order, piece by piece through a sink. Deeplink tokens chain the helpers: XOR over UTF-16
 * units, then Base64 without padding, and the reverse to decode. OpenSSL failures are raised as
 * exceptions, not returned.
 */
#include "framework/UtilHash.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <vector>

#include "framework/Errors.h"
#include "framework/JsonPieces.h"
#include "framework/JsonText.h"
#include "framework/Utf16.h"

namespace vintor::Util {

namespace {

std::string hex(const unsigned char* bytes, std::size_t count) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out(count * 2, '0');
  for (std::size_t i = 0; i < count; ++i) {
    out[2 * i] = kDigits[bytes[i] >> 4];
    out[2 * i + 1] = kDigits[bytes[i] & 0x0F];
  }
  return out;
}

std::string digest(const EVP_MD* kind, std::string_view bytes) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), out, &length, kind, nullptr) != 1) {
    throw std::runtime_error("digest failed");
  }
  return hex(out, length);
}

// The key repeats along the input. Empty input returns before the key is looked at, so an empty
// key raises only when there is something to scramble.
std::u16string xorUnits(std::u16string_view key, std::u16string_view input) {
  if (input.empty()) return {};
  if (key.empty()) throw std::out_of_range("Index was outside the bounds of the array.");
  std::u16string out(input);
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<char16_t>(out[i] ^ key[i % key.size()]);
  return out;
}

bool isBase64Digit(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

// Pure ASCII text is digested where it lies, without a copy. Otherwise each UTF-16 unit of 128 or
// above counts as "?", so "é" and "?" have the same digest.
std::string SHA1Encode(std::string_view text) {
  bool ascii = utf16::AsciiRunEnd(text) == text.size();
  return ascii ? digest(EVP_sha1(), text) : digest(EVP_sha1(), utf16::ToAsciiUnits(text));
}

// Rebuilds objects and arrays recursively, leaving the input untouched. Object members go in by
// CanonicalMemberOrder, array items keep their order because it carries meaning, and other values
// are returned as they are.
JsonValue NormalizeJSONValue(const JsonValue& value) {
  if (JsonObjectPtr object = value.object()) {
    auto sorted = JsonObject::make();
    sorted->reserve(object->size());
    for (const JsonObject::Member* member : CanonicalMemberOrder(*object)) {
      sorted->set(member->first, NormalizeJSONValue(member->second));
    }
    return sorted;
  }
  if (JsonArrayPtr array = value.array()) {
    auto copy = JsonArray::make();
    copy->reserve(array->size());
    for (const JsonValue& item : *array) copy->push_back(NormalizeJSONValue(item));
    return copy;
  }
  return value;
}

std::optional<std::string> SortAndGenerateHash(const JsonValue& value) {
  if (value.isNull()) return std::nullopt;
  // Written in canonical order straight away: the same text as NormalizeJSONValue's copy
  // written out, without building the copy, and digested piece by piece as it is written,
  // so that a large document's text is never held whole. SHA1Encode's digest: a piece that
  // is not all ASCII is turned into its units first, in a buffer kept for the purpose.
  struct Digest final : JsonTextSink {
    // The deleter frees the context on every way out, including an exception thrown while the
    // document is being written.
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context{EVP_MD_CTX_new(), &EVP_MD_CTX_free};
    std::string units;

    void take(std::string_view piece) override {
      if (utf16::AsciiRunEnd(piece) != piece.size()) {
        units.assign(piece);
        utf16::MakeAsciiUnits(units);
        piece = units;
      }
      if (EVP_DigestUpdate(context.get(), piece.data(), piece.size()) != 1) throw std::runtime_error("digest failed");
    }
  } digest;
  // Also catches a context that could not be allocated.
  if (!digest.context || EVP_DigestInit_ex(digest.context.get(), EVP_sha1(), nullptr) != 1) {
    throw std::runtime_error("digest failed");
  }
  WriteJsonInPieces(value, digest, ControlChars::Raw, MemberOrder::Canonical);
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(digest.context.get(), out, &length) != 1) throw std::runtime_error("digest failed");
  return hex(out, length);
}

// Unlike SortAndGenerateHash, this asks for no canonical order and holds the complete text in
// memory while hashing.
std::optional<std::string> GenerateHashFromDictionary(const JsonObjectPtr& document) {
  if (!document) return std::nullopt;
  return SHA1Encode(WriteJson(document));
}

// Digests the file's raw bytes, read whole into memory; no "?" replacement takes place as in
// SHA1Encode.
std::string CheckMD5(const std::string& filePath) {
  std::ifstream file(filePath, std::ios::binary);
  if (!file) throw std::runtime_error("Could not read file \"" + filePath + "\"");
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // A read error part-way also ends the iterators, and without this check the bytes read so far
  // would be digested as the whole file.
  if (file.bad()) throw std::runtime_error("Could not read file \"" + filePath + "\"");
  return digest(EVP_md5(), bytes);
}

std::string ROT47Str(std::string_view text) {
  // Bytes 33..126 are exactly the ASCII characters of that range; UTF-8 sequences of other
  // characters use bytes above 127 only, so working on bytes is working on characters.
  std::string out(text);
  for (char& c : out) {
    // Adding 14 is subtracting 33 and adding 47, half of the 94 characters, so a second pass
    // restores the text: "A" (65) gives 33 + 79 = 112, "p", and "p" gives 33 + 126 % 94 = 65.
    if (c >= 33 && c <= 126) c = static_cast<char>(33 + ((c + 14) % 94));
  }
  return out;
}

// With an ASCII key and input the result stays ASCII, and the same key restores it. A result unit
// that is an unpaired surrogate becomes U+FFFD in ToUtf8 and cannot be restored.
std::string XOR(std::string_view key, std::string_view input) {
  return utf16::ToUtf8(xorUnits(utf16::FromUtf8(key), utf16::FromUtf8(input)));
}

std::string EncodeDeeplink(std::string_view key, std::string_view input) {
  if (input.empty()) return {};
  std::string token = Base64Encode(XOR(key, input));
  while (!token.empty() && token.back() == '=') token.pop_back();
  return token;
}

std::string DecodeDeeplink(std::string_view key, std::string_view encoded) {
  std::string padded(encoded);
  // Puts back the padding that EncodeDeeplink dropped: six characters get two "=". A remainder of
  // one would get three, which Base64Decode refuses.
  if (padded.size() % 4 != 0) padded.append(4 - padded.size() % 4, '=');
  return XOR(key, Base64Decode(padded));
}

std::string Base64Encode(std::string_view bytes) {
  // Four characters for each started group of three bytes: 5 bytes give 8. EVP_EncodeBlock also
  // writes a null after them, which lands on the string's own terminator.
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(written));
  return out;
}

std::string Base64Decode(std::string_view text) {
  // OpenSSL's block decoder is lenient about padding and blanks; the token format is not.
  auto invalid = [] { return FormatError("The input is not a valid Base-64 string"); };
  if (text.size() % 4 != 0) throw invalid();
  std::size_t padding = 0;
  while (padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
  if (padding > 2) throw invalid();
  // An "=" before the trailing padding is caught here too, as it is no Base64 digit.
  for (std::size_t i = 0; i + padding < text.size(); ++i) {
    if (!isBase64Digit(text[i])) throw invalid();
  }
  std::string out(3 * (text.size() / 4), '\0');
  int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (written < 0) throw invalid();
  // The decoder counts padding as zero bytes: "QQ==" reports 3 written, less 2 leaves the single
  // byte "A".
  out.resize(static_cast<std::size_t>(written) - padding);
  return out;
}

// Gives 32 hex digits without hyphens; the thirteenth is always "4" and the seventeenth is 8, 9, a
// or b.
std::string NewGuid() {
  unsigned char bytes[16];
  if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random bytes for a GUID");
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  return hex(bytes, sizeof bytes);
}

// Takes the first digits of a fresh GUID, so a pin may contain a to f. A length below 2, negative
// ones included, gives the empty text, and one above the GUID's 32 digits raises.
std::string PinGenerator(int length) {
  if (length < 2) return {};
  if (length > 32) throw std::out_of_range("length");
  return NewGuid().substr(0, static_cast<std::size_t>(length));
}

}  // namespace vintor::Util
