#pragma once
// The app's typed value over the wire's one-of Value, the value type of every string-keyed
// map of loosely typed data (stats, properties, contexts).
//
// A value is held as std::any and converted by its exact type, with no widening or
// narrowing: text (std::string, or a C string), int32_t, int64_t, float, double and bool
// travel; any other type (a 16-bit or unsigned integer, a char, bytes) does not, and
// writing it leaves the wire value as it was.
//
//   QBProtoValue xp(std::any(int32_t{40}));   // an intValue on the wire
//   std::any_cast<int32_t>(xp.valueObject());  // 40
//
// QBProtoValue reads and writes straight through a wire Value, which may sit inside a
// larger message that the wrapper keeps alive. Main thread only.
#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "backend/proto/Protos/base.pb.h"
#include "google/protobuf/map.h"

namespace quenbrook::core::models {

// The wire one-of's case numbers.
enum class QBValueType { None = 0, StringValue = 1, IntValue = 2, LongValue = 3, FloatValue = 4,
                         DoubleValue = 5, BoolValue = 6, BytesValue = 7 };

class QBValue {
 public:
  QBValue() = default;
  explicit QBValue(std::any value) : valueObject_(std::move(value)) {}
  virtual ~QBValue() = default;

  virtual std::any valueObject() const { return valueObject_; }
  virtual void valueObject(std::any value) { valueObject_ = std::move(value); }
  virtual void SetValue(std::any value) { valueObject(std::move(value)); }
  // A plain value knows no kind: its flags stay false and its type None unless written.
  virtual bool IsLong() const { return false; }
  virtual bool IsBool() const { return false; }
  virtual bool IsFloat() const { return false; }
  virtual bool IsInt() const { return false; }
  virtual bool IsString() const { return false; }
  virtual QBValueType ValueType() const { return valueType_; }
  virtual void ValueType(QBValueType type) { valueType_ = type; }

 private:
  std::any valueObject_;
  QBValueType valueType_ = QBValueType::None;
};

class QBProtoValue : public QBValue {
 public:
  QBProtoValue();
  explicit QBProtoValue(std::any value);
  // Wraps that very wire value; writes through it change whatever message holds it.
  explicit QBProtoValue(std::shared_ptr<api::Value> proto);

  const std::shared_ptr<api::Value>& GetProtoObject() const { return proto_; }

  std::any valueObject() const override;
  void valueObject(std::any value) override;
  bool IsLong() const override;
  bool IsBool() const override;
  bool IsFloat() const override;
  bool IsInt() const override;
  bool IsString() const override;
  QBValueType ValueType() const override;
  using QBValue::ValueType;

  // One wire value per entry; an entry of a type that does not travel (or none) becomes
  // a value with no case. None for an absent or empty map.
  static std::optional<std::map<std::string, api::Value>> ToValueDictionary(
      const std::map<std::string, std::any>* objects);
  static void ToMapField(const std::map<std::string, std::any>& objects,
                         google::protobuf::Map<std::string, api::Value>& out);

 private:
  std::shared_ptr<api::Value> proto_;
};

using QBValueMap = std::map<std::string, std::shared_ptr<QBValue>>;

// One wire-backed value per entry of a message's map, each over the map's own Value, so
// writes through them change the message; `owner` is what keeps the map alive.
template <class Owner>
QBValueMap ViewValueMap(const std::shared_ptr<Owner>& owner, google::protobuf::Map<std::string, api::Value>& map) {
  QBValueMap view;
  for (auto& [key, value] : map) view[key] = std::make_shared<QBProtoValue>(std::shared_ptr<api::Value>(owner, &value));
  return view;
}

// The wire value's content by its case: none for bytes and for no case.
std::any ReadWireValue(const api::Value& value);
// Sets the case of the value's exact type; false (and the value unchanged) for a type
// that does not travel.
bool WriteWireValue(const std::any& value, api::Value& out);

}  // namespace quenbrook::core::models
