/*
 * Compares, hashes, prints and decodes protobuf messages of any type through reflection, so no
 * generated type needs code of its own. Equality and hashing walk the same way: from the message
 * to its fields, then to single elements, and back to the message level for sub-messages. They
 * have to agree, since two messages that compare equal must hash the same; a change to what one
 * side tells apart has to be checked against the other. Fields unknown to the schema take part in
 * both. Decoding reports failure in its result and then leaves the target message empty.
 */
#include "backend/proto/Wire.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/unknown_field_set.h>
#include <google/protobuf/util/json_util.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace api::wire {
namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

// The order of the arguments matters: the seed is multiplied before the value is XORed in, so
// swapping the two generally gives another result. The shifts bring high bits down into the low
// ones, which hash tables tend to use.
std::size_t Mix(std::size_t seed, std::size_t value) {
  std::uint64_t x = static_cast<std::uint64_t>(seed) * 0x9E3779B97F4A7C15ull ^ value;
  x ^= x >> 33;
  x *= 0xFF51AFD7ED558CCDull;
  x ^= x >> 33;
  return static_cast<std::size_t>(x);
}

// Gives the unknown fields in their encoded form, empty when there are none. They are compared as
// bytes, so the same unknown fields in another order count as different.
std::string UnknownBytes(const Message& message) {
  std::string bytes;
  message.GetReflection()->GetUnknownFields(message).SerializeToString(&bytes);
  return bytes;
}

// One element of a field: the singular value when `index` is -1, else the
// repeated element at `index`. Keeps the type switch in one place for both
// equality and hashing.
struct Element {
  // A reference, not a copy: an Element must not outlive the message it points into.
  const Message& message;
  const FieldDescriptor* field;
  int index;
};

// Declared ahead because elements and messages call each other: a sub-message is an element whose
// comparison or hash is that of a whole message.
bool ElementsEqual(const Element& a, const Element& b);
std::size_t ElementHash(const Element& e);
bool MessagesEqual(const Message& a, const Message& b);
std::size_t MessageHash(const Message& message);

// Takes the two Reflection getters of one type as member pointers and picks by index. Both must
// return the same type, since they meet in one conditional expression.
template <typename Singular, typename Repeated>
auto Read(const Element& e, Singular singular, Repeated repeated) {
  const Reflection* r = e.message.GetReflection();
  return e.index < 0 ? (r->*singular)(e.message, e.field) : (r->*repeated)(e.message, e.field, e.index);
}

std::string ReadString(const Element& e) {
  return Read(e, &Reflection::GetString, &Reflection::GetRepeatedString);
}

// Does not go through Read: GetMessage has a further defaulted parameter, which a member pointer
// would not fill in, and Read's plain auto return would drop the reference.
const Message& ReadMessage(const Element& e) {
  const Reflection* r = e.message.GetReflection();
  return e.index < 0 ? r->GetMessage(e.message, e.field) : r->GetRepeatedMessage(e.message, e.field, e.index);
}

// Floats travel as their bits; comparing bits keeps NaN == NaN and 0 != -0,
// which is what the wire can tell apart.
std::uint64_t ReadBits(const Element& e) {
  switch (e.field->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
      // A negative number is sign-extended, so -1 becomes 64 one bits. That is harmless for
      // comparing, as both sides come from the same field type.
      return static_cast<std::uint64_t>(Read(e, &Reflection::GetInt32, &Reflection::GetRepeatedInt32));
    case FieldDescriptor::CPPTYPE_INT64:
      return static_cast<std::uint64_t>(Read(e, &Reflection::GetInt64, &Reflection::GetRepeatedInt64));
    case FieldDescriptor::CPPTYPE_UINT32:
      return Read(e, &Reflection::GetUInt32, &Reflection::GetRepeatedUInt32);
    case FieldDescriptor::CPPTYPE_UINT64:
      return Read(e, &Reflection::GetUInt64, &Reflection::GetRepeatedUInt64);
    case FieldDescriptor::CPPTYPE_FLOAT:
      return std::bit_cast<std::uint32_t>(Read(e, &Reflection::GetFloat, &Reflection::GetRepeatedFloat));
    case FieldDescriptor::CPPTYPE_DOUBLE:
      return std::bit_cast<std::uint64_t>(Read(e, &Reflection::GetDouble, &Reflection::GetRepeatedDouble));
    case FieldDescriptor::CPPTYPE_BOOL:
      return Read(e, &Reflection::GetBool, &Reflection::GetRepeatedBool) ? 1 : 0;
    case FieldDescriptor::CPPTYPE_ENUM:
      // The number, not the descriptor: numbers the enum does not name stay as they came.
      return static_cast<std::uint64_t>(Read(e, &Reflection::GetEnumValue, &Reflection::GetRepeatedEnumValue));
    case FieldDescriptor::CPPTYPE_STRING:
    case FieldDescriptor::CPPTYPE_MESSAGE:
      break;
  }
  // The callers here never get this far: strings and messages are handled before ReadBits is
  // called, and a map key cannot be a message.
  return 0;
}

bool ElementsEqual(const Element& a, const Element& b) {
  switch (a.field->cpp_type()) {
    case FieldDescriptor::CPPTYPE_STRING:
      return ReadString(a) == ReadString(b);
    case FieldDescriptor::CPPTYPE_MESSAGE:
      return MessagesEqual(ReadMessage(a), ReadMessage(b));
    default:
      return ReadBits(a) == ReadBits(b);
  }
}

std::size_t ElementHash(const Element& e) {
  switch (e.field->cpp_type()) {
    case FieldDescriptor::CPPTYPE_STRING:
      return std::hash<std::string>{}(ReadString(e));
    case FieldDescriptor::CPPTYPE_MESSAGE:
      return MessageHash(ReadMessage(e));
    default:
      return std::hash<std::uint64_t>{}(ReadBits(e));
  }
}

// Map entries are read through their repeated view, where each key occurs
// once; the key's text is enough to pair entries of the two sides.
std::string MapKey(const Message& entry) {
  const FieldDescriptor* key = entry.GetDescriptor()->map_key();
  if (key->cpp_type() == FieldDescriptor::CPPTYPE_STRING) return ReadString({entry, key, -1});
  // A negative key turns into a large unsigned number, such as 18446744073709551615 for -1.
  // Different keys of one map still give different texts.
  return std::to_string(ReadBits({entry, key, -1}));
}

Element MapValue(const Message& entry) {
  return {entry, entry.GetDescriptor()->map_value(), -1};
}

// With equal sizes and keys that occur once per side, finding every entry of b in a is enough; a
// cannot hold one that b lacks.
bool MapsEqual(const Message& a, const Message& b, const FieldDescriptor* field) {
  const Reflection* ra = a.GetReflection();
  const Reflection* rb = b.GetReflection();
  const int size = ra->FieldSize(a, field);
  if (size != rb->FieldSize(b, field)) return false;
  std::unordered_map<std::string, const Message*> byKey;
  for (int i = 0; i < size; ++i) {
    const Message& entry = ra->GetRepeatedMessage(a, field, i);
    // Points into a, which stays unchanged while the table is in use.
    byKey.emplace(MapKey(entry), &entry);
  }
  for (int i = 0; i < size; ++i) {
    const Message& entry = rb->GetRepeatedMessage(b, field, i);
    auto found = byKey.find(MapKey(entry));
    if (found == byKey.end() || !ElementsEqual(MapValue(*found->second), MapValue(entry))) return false;
  }
  return true;
}

bool FieldsEqual(const Message& a, const Message& b, const FieldDescriptor* field) {
  const Reflection* ra = a.GetReflection();
  const Reflection* rb = b.GetReflection();
  // Has to come before the repeated case, because a map field is also a repeated one and would be
  // compared by position there, making equal maps in another entry order differ.
  if (field->is_map()) return MapsEqual(a, b, field);
  if (field->is_repeated()) {
    const int size = ra->FieldSize(a, field);
    if (size != rb->FieldSize(b, field)) return false;
    for (int i = 0; i < size; ++i) {
      if (!ElementsEqual({a, field, i}, {b, field, i})) return false;
    }
    return true;
  }
  // Sub-messages and one-of members: absent and present-with-defaults differ.
  if (field->has_presence()) {
    const bool present = ra->HasField(a, field);
    if (present != rb->HasField(b, field)) return false;
    if (!present) return true;
  }
  // A field without presence reads as its default when unset, so unset and set to 0 are equal
  // here.
  return ElementsEqual({a, field, -1}, {b, field, -1});
}

bool MessagesEqual(const Message& a, const Message& b) {
  if (&a == &b) return true;
  const Descriptor* type = a.GetDescriptor();
  // Compares the descriptor objects, not the type names, so the field descriptors used below
  // belong to both messages.
  if (type != b.GetDescriptor()) return false;
  for (int i = 0; i < type->field_count(); ++i) {
    if (!FieldsEqual(a, b, type->field(i))) return false;
  }
  return UnknownBytes(a) == UnknownBytes(b);
}

std::size_t FieldHash(const Message& message, const FieldDescriptor* field) {
  const Reflection* r = message.GetReflection();
  if (!field->is_repeated()) return ElementHash({message, field, -1});
  const int size = r->FieldSize(message, field);
  std::size_t hash = 0;
  for (int i = 0; i < size; ++i) {
    if (field->is_map()) {
      // A sum does not depend on the order in which the entries sit.
      const Message& entry = r->GetRepeatedMessage(message, field, i);
      hash += Mix(std::hash<std::string>{}(MapKey(entry)), ElementHash(MapValue(entry)));
    } else {
      // Chained, so the order counts as it does in FieldsEqual: [1, 2] and [2, 1] generally hash
      // differently.
      hash = Mix(hash, ElementHash({message, field, i}));
    }
  }
  return hash;
}

std::size_t MessageHash(const Message& message) {
  // Only what would be encoded takes part: set one-of members (their field
  // number carries the case), present sub-messages, non-default scalars and
  // non-empty lists and maps.
  std::vector<const FieldDescriptor*> fields;
  message.GetReflection()->ListFields(message, &fields);
  std::size_t hash = 1;
  for (const FieldDescriptor* field : fields) {
    // The field number goes in with the value, so the same value in two different fields does not
    // cancel out under the XOR.
    hash ^= Mix(static_cast<std::size_t>(field->number()), FieldHash(message, field));
  }
  if (const std::string unknown = UnknownBytes(message); !unknown.empty()) {
    // Field numbers start at 1, so the seed 0 keeps the unknown bytes apart from any known field.
    hash ^= Mix(0, std::hash<std::string>{}(unknown));
  }
  return hash;
}

}  // namespace

bool Equals(const Message& a, const Message& b) { return MessagesEqual(a, b); }

std::size_t Hash(const Message& message) { return MessageHash(message); }

// Never fails towards the caller: a message that JSON cannot express, such as an Any of a type
// that cannot be found, gives a bracketed note with the reason instead.
std::string ToText(const Message& message) {
  std::string text;
  const auto status = google::protobuf::util::MessageToJsonString(message, &text);
  if (!status.ok()) {
    return "<" + message.GetTypeName() + " has no text form: " + std::string(status.message()) + ">";
  }
  return text;
}

DecodeResult Decode(std::string_view bytes, Message& out) {
  out.Clear();
  // ParseFromArray takes its length as an int, so a larger size has to be turned away before the
  // cast below could change it.
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    return DecodeResult::Failed(out.GetTypeName() + ": " + std::to_string(bytes.size()) +
                                " bytes is more than one message may hold");
  }
  if (!out.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
    // The parser may have filled some fields before it gave up.
    out.Clear();
    return DecodeResult::Failed(out.GetTypeName() + ": " + std::to_string(bytes.size()) +
                                " bytes are not a valid encoding (truncated, a malformed varint or tag, "
                                "or nested too deep)");
  }
  return DecodeResult::Ok();
}

}  // namespace api::wire
