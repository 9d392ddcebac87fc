#pragma once
// JSON text in and out of the object model.
//
// Reading: a number token with a fraction or an exponent becomes a double, any other a
// 64-bit integer (an integer token outside that range does not parse); a key that occurs
// twice keeps its last value; anything that is not exactly one JSON value raises
// JsonParseError ("Invalid JSON string").
//
// Writing: the one text form the system hashes and sends, byte for byte:
//   compact, members in document order; only " \ \b \f \n \r \t are escaped, every other
//   character (non-ASCII text included) is written as it is; integers in decimal; doubles in
//   the shortest text that reads back to the same double, plain while its decimal exponent
//   is above -5 and below the larger of 15 and its digit count ("1" for 1.0,
//   "1234567890123456", "1E+15", "1E-05").
// Control characters outside those seven are raw in that form, which JSON readers refuse,
// so text that this app writes to a file and reads back asks for ControlChars::Escaped
// (\u00XX) instead; for every other text the two forms are the same.
//
//   vintor::JsonValue doc = vintor::ParseJson(R"({"b":1.0,"a":"x"})");
//   vintor::WriteJson(doc);   // {"b":1,"a":"x"}
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Json.h"

namespace vintor {

// Any thread; each thread keeps its own parser buffers. The parser reads a little past the
// text's end, so a text is first copied into a buffer of the thread's that has that room,
// unless it is a string whose own capacity already has it.
JsonValue ParseJson(std::string_view text);
JsonValue ParseJson(const std::string& text);
JsonValue ParseJson(const char* text);
std::optional<JsonValue> TryParseJson(std::string_view text);
std::optional<JsonValue> TryParseJson(const std::string& text);
std::optional<JsonValue> TryParseJson(const char* text);

enum class ControlChars { Raw, Escaped };

// Canonical: every object's members ordered by their lower-cased keys, stably, comparing
// UTF-16 code units; keys keep their spelling. The order digests are taken in.
enum class MemberOrder { Document, Canonical };

std::string WriteJson(const JsonValue& value, ControlChars control = ControlChars::Raw,
                      MemberOrder order = MemberOrder::Document);
void AppendJson(std::string& out, const JsonValue& value, ControlChars control = ControlChars::Raw,
                MemberOrder order = MemberOrder::Document);

// The object's members in canonical order.
std::vector<const JsonObject::Member*> CanonicalMemberOrder(const JsonObject& object);

// The shortest text that reads back to the same double, in the notation the writer uses.
// Not finite: "NaN", "Infinity", "-Infinity" (the writer writes such a value as null).
std::string ShortestDoubleText(double value);

// A double's general text form: at most 15 significant digits, a whole number without a
// fraction ("3" for 3.0), scientific from 1E+15 up and below 1E-04 ("1E+20").
std::string GeneralDoubleText(double value);

// A value's plain text form, as models and stores hand it out: a string itself, numbers as
// GeneralDoubleText or decimal digits, "True"/"False", the empty text for null, and a node
// as its JSON text (so a nested document read as text parses again).
std::string ValueText(const JsonValue& value);

}  // namespace vintor
