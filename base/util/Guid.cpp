/*
 * Hyphenates the generator's hex digits; each offset counts the hyphens already inserted: 8, 12+1,
 * 16+2, 20+3.
 */
#include "base/util/Guid.h"

#include "framework/UtilHash.h"

namespace quenbrook {

std::string NewGuidText() {
  std::string hex = vintor::Util::NewGuid();
  for (size_t at : {8, 13, 18, 23}) hex.insert(at, 1, '-');
  return hex;
}

}  // namespace quenbrook
