#pragma once
// Checks on replies of the in-house REST API: can the reply be used, what typed value does
// its result hold under a key, and is a cached catalogue document out of date against the
// content hash the server sent. Nothing here talks to the network, and no check throws
// for a reply that is absent, marked as an error or without a result.
//
//   if (APIResponseValidation::CheckAPIResponseStatus(reply, {{"player"}})) ...
//   auto coins = APIResponseValidation::CheckAPIResponseAndGet<int64_t>(reply, "coins");
//
// No state; any thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/Json.h"

namespace quenbrook {

// A reply of the in-house REST API as these checks read it. The REST client's reply
// implements it.
class IAPIResponse {
 public:
  virtual ~IAPIResponse() = default;
  // The bool under "error"; false when absent.
  virtual bool IsError() const = 0;
  // The object under "result"; none when missing.
  virtual vintor::JsonObjectPtr Result() const = 0;
};

class APIResponseValidation {
 public:
  static bool CheckAPIResponseStatus(const IAPIResponse* reply, const std::vector<std::string>* keys = nullptr);

  // J is one of bool, int64_t, double, std::string, vintor::JsonObjectPtr,
  // vintor::JsonArrayPtr. A value of another kind, or null, gives the default.
  template <class J>
  static J CheckAPIResponseAndGet(const IAPIResponse* reply, const std::string& key, J fallback = J()) {
    std::optional<J> found = FindTyped<J>(reply, key);
    return found ? *found : fallback;
  }

  // The converter's result for the value, when there is a value of type J; else none.
  template <class T, class J>
  static std::optional<T> CheckAPIResponseAndGet(const IAPIResponse* reply, const std::string& key,
                                                 const std::function<T(J)>& converter) {
    std::optional<J> found = FindTyped<J>(reply, key);
    if (!found) return std::nullopt;
    return converter(*found);
  }

  template <class J>
  static void CheckAPIResponseGetObjAndCallback(const IAPIResponse* reply, const std::string& key,
                                                const std::function<void(J)>& callback) {
    if (callback) callback(CheckAPIResponseAndGet<J>(reply, key));
  }

  template <class T, class J>
  static void CheckAPIResponseGetObjAndCallback(const IAPIResponse* reply, const std::string& key,
                                                const std::function<T(J)>& converter,
                                                const std::function<void(std::optional<T>)>& callback) {
    if (callback) callback(CheckAPIResponseAndGet<T, J>(reply, key, converter));
  }

  using Loader = std::function<vintor::JsonObjectPtr(const std::string&)>;

  // Calls back true when the local copy differs from the server's and must be refreshed.
  // Silent (no callback) when the local document does not hold the root key.
  static void ValidateDataHash(const IAPIResponse* reply, const std::string& fileName, const std::string& rootKey,
                               const std::string& version, const Loader& loader,
                               const std::function<void(bool)>& callback);
  static void ValidateDataHash(const IAPIResponse* reply, const std::string& fileName, const std::string& rootKey,
                               const std::string& version, const std::function<void()>& refresh,
                               const Loader& loader,
                               const std::function<void(bool, const std::function<void()>&)>& callback);

 private:
  // The value under the key when the reply passes the status check for it.
  static const vintor::JsonValue* Find(const IAPIResponse* reply, const std::string& key);

  template <class J>
  static std::optional<J> FindTyped(const IAPIResponse* reply, const std::string& key) {
    const vintor::JsonValue* value = Find(reply, key);
    if (!value) return std::nullopt;
    if constexpr (std::is_same_v<J, vintor::JsonObjectPtr>) {
      if (value->isObject()) return value->object();
    } else if constexpr (std::is_same_v<J, vintor::JsonArrayPtr>) {
      if (value->isArray()) return value->array();
    } else if constexpr (std::is_same_v<J, std::string>) {
      if (const auto text = value->stringIf()) return std::string(*text);
    } else if (const J* typed = value->getIf<J>()) {
      return *typed;
    }
    return std::nullopt;
  }
};

}  // namespace quenbrook
