/*
 * Builds the document name that ResourceName() returns for the country catalogue.
 */
#include "shell/catalogue/CountryCodeManager.h"

namespace quenbrook {

std::string CountryCodeManager::FILE_NAME() { return PlatformDocument("countrycodes"); }

}  // namespace quenbrook
