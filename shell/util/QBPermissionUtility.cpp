/*
 * Asks the platform layer for permission states and requests, and keeps a separate table of states
 * by name. The two are not linked: a platform answer is not written to the table, and the checks
 * outside Permissions do not read it.
 */
#include "shell/util/QBPermissionUtility.h"

#include "framework/Etcetera.h"

namespace quenbrook {

namespace {

// Names come out sorted, as the table is a std::map. A name that was never set is in neither the
// allowed nor the denied list.
std::vector<std::string> namesWhose(bool granted) {
  std::vector<std::string> names;
  for (const auto& [name, value] : QBPermissionUtility::Permissions::Status())
    if (value == granted) names.push_back(name);
  return names;
}

}  // namespace

std::map<std::string, bool>& QBPermissionUtility::Permissions::Status() {
  static std::map<std::string, bool> status;
  return status;
}

bool QBPermissionUtility::Permissions::IsGranted(const std::string& name) {
  // Looked up with find because indexing would add the unknown name as false and so put it in the
  // denied list.
  auto it = Status().find(name);
  return it != Status().end() && it->second;
}

void QBPermissionUtility::Permissions::SetStatus(const std::string& name, bool granted) { Status()[name] = granted; }
std::vector<std::string> QBPermissionUtility::Permissions::ALLOWED_PERMISSIONS() { return namesWhose(true); }
std::vector<std::string> QBPermissionUtility::Permissions::DENIED_PERMISSIONS() { return namesWhose(false); }

bool QBPermissionUtility::CheckIfPermissionGranted(const std::string& name) {
  return vintor::Etcetera::Platform().isPermissionGranted(name);
}

void QBPermissionUtility::RequestPermission(const std::vector<std::string>& names) {
  // Nothing is filtered here; CheckAndRequest and RequestMissing leave out granted names before
  // they call.
  for (const std::string& name : names) vintor::Etcetera::Platform().requestPermission(name);
}

bool QBPermissionUtility::IsPermissionGranted(const std::string& key) {
  if (key == "contact") return IsContactsPermissionGranted();
  if (key == "sms") return IsReadSmsPermissionGranted();
  return false;
}

bool QBPermissionUtility::IsAnyPermissionDenied(const std::vector<std::string>& names) {
  for (const std::string& name : names)
    if (!CheckIfPermissionGranted(name)) return true;
  // An empty list ends here, so it counts as nothing denied.
  return false;
}

void QBPermissionUtility::CheckAndRequest(const char* name) {
  if (!CheckIfPermissionGranted(name)) RequestPermission({name});
}

}  // namespace quenbrook
