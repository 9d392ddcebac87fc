/*
 * Loads catalogue documents through a chain of fallbacks that ends in an empty object, so a reader
 * gets a non-null document whatever fails.
 */
#include "shell/catalogue/Catalogue.h"

#include <exception>

#include "engine/Log.h"
#include "framework/UtilJson.h"
#include "base/util/QBConstants.h"
#include "framework/QBDebug.h"

namespace quenbrook {

vintor::JsonObjectPtr ReadCatalogueDocument(const std::string& resourceName) {
  vintor::JsonObjectPtr document;
  try {
    document = vintor::Util::DeSerializeJsonDocFromCacheOrResource(resourceName);
  } catch (const std::exception& error) {
    vintor::QBDebug::LogError("the saved copy of \"" + resourceName + "\" is unreadable (" + error.what() +
                     "); the shipped one is used");
    // This read leaves out the cache, since repeating the first call could meet the same
    // unreadable copy; if it throws too, null carries on to the check below.
    try {
      document = vintor::Util::DeSerializeJsonDocFromResource(resourceName);
    } catch (const std::exception&) {
      document = nullptr;
    }
  }
  if (!document) {
    vintor::QBDebug::LogError("no document \"" + resourceName + "\"; its catalogue is empty");
    document = vintor::JsonObject::make();
  }
  return document;
}

std::string PlatformDocument(const std::string& name) {
  return std::string(QBConstants::PlatformAppName) + "/jsons/" + name;
}

}  // namespace quenbrook
