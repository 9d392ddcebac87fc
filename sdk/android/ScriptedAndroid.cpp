#include "sdk/android/ScriptedAndroid.h"

namespace sdk::android {

namespace {

// What the code under test holds: a counted reference to a scripted object. Objects it
// reaches through the reference come back counted too.
class CountedRef final : public JavaObject {
 public:
  CountedRef(JavaRef target, std::shared_ptr<int> live) : target_(std::move(target)), live_(std::move(live)) { ++*live_; }
  ~CountedRef() override { --*live_; }

  JavaValue call(std::string_view method, const std::vector<JavaValue>& arguments) override {
    return counted(target_->call(method, arguments), live_);
  }
  JavaValue get(std::string_view field) override { return counted(target_->get(field), live_); }

  static JavaValue counted(JavaValue value, const std::shared_ptr<int>& live) {
    if (JavaRef* object = std::get_if<JavaRef>(&value)) {
      if (*object) *object = std::make_shared<CountedRef>(*object, live);
    } else if (auto* array = std::get_if<std::vector<JavaRef>>(&value)) {
      for (JavaRef& element : *array)
        if (element) element = std::make_shared<CountedRef>(element, live);
    }
    return value;
  }

 private:
  JavaRef target_;
  std::shared_ptr<int> live_;
};

std::string yesNo(bool value) { return value ? "true" : "false"; }

}  // namespace

JavaValue ScriptedObject::call(std::string_view method, const std::vector<JavaValue>& arguments) {
  auto it = methods.find(method);
  if (it == methods.end()) throw JavaError("NoSuchMethodError: " + std::string(method));
  return it->second(arguments);
}

JavaValue ScriptedObject::get(std::string_view field) {
  auto it = fields.find(field);
  if (it == fields.end()) throw JavaError("NoSuchFieldError: " + std::string(field));
  return it->second;
}

ScriptedAndroid::ScriptedAndroid() = default;

std::shared_ptr<ScriptedObject> ScriptedAndroid::defineClass(const std::string& name) {
  auto& known = classes_[name];
  if (!known) known = object();
  return known;
}

JavaRef ScriptedAndroid::findClass(std::string_view name) {
  auto it = classes_.find(name);
  if (it == classes_.end()) throw JavaError("ClassNotFoundException: " + std::string(name));
  return std::make_shared<CountedRef>(it->second, live_);
}

void ScriptedAndroid::record(std::string operation, std::vector<std::string> arguments) {
  std::string line = std::move(operation) + "(";
  for (size_t i = 0; i < arguments.size(); ++i) line += (i ? "|" : "") + arguments[i];
  dialogs.push_back(line + ")");
}

void ScriptedAndroid::setAlertTheme(int theme) { record("setAlertTheme", {std::to_string(theme)}); }

void ScriptedAndroid::showAlert(const std::string& title, const std::string& message, const std::string& positive) {
  record("showAlert", {title, message, positive});
}

void ScriptedAndroid::showAlert(const std::string& title, const std::string& message, const std::string& positive,
                                const std::string& negative) {
  record("showAlert", {title, message, positive, negative});
}

void ScriptedAndroid::showProgressDialog(const std::string& title, const std::string& message) {
  record("showProgressDialog", {title, message});
}

void ScriptedAndroid::hideProgressDialog() { record("hideProgressDialog", {}); }
void ScriptedAndroid::showSMSComposer(const std::string& body) { record("showSMSComposer", {body}); }

void ScriptedAndroid::showEmailComposer(const std::string& toAddress, const std::string& subject,
                                        const std::string& text, bool isHTML) {
  record("showEmailComposer", {toAddress, subject, text, yesNo(isHTML)});
}

void ScriptedAndroid::showWebView(const std::string& url) { record("showWebView", {url}); }

void ScriptedAndroid::showInlineWebView(const std::string& url, int x, int y, int width, int height) {
  record("showInlineWebView",
         {url, std::to_string(x), std::to_string(y), std::to_string(width), std::to_string(height)});
}

void ScriptedAndroid::closeInlineWebView() { record("closeInlineWebView", {}); }

void ScriptedAndroid::playMovie(const std::string& pathOrUrl, engine::Color, bool showControls, MovieScaling scaling,
                                bool closeOnTouch) {
  record("playMovie", {pathOrUrl, yesNo(showControls), std::to_string(int(scaling)), yesNo(closeOnTouch)});
}

void ScriptedAndroid::share(const std::string& text, const std::string& subject, const std::string& chooserTitle,
                            const std::string& imagePath) {
  record("share", {text, subject, chooserTitle, imagePath});
}

void ScriptedAndroid::promptToTakePhoto(const std::string& fileName, int width, int height) {
  record("promptToTakePhoto", {fileName, std::to_string(width), std::to_string(height)});
}

void ScriptedAndroid::enableImmersiveMode() { record("enableImmersiveMode", {}); }

void ScriptedAndroid::shareToPackage(const std::string& package, const std::string& subject, const std::string& text,
                                     const std::string& filePath) {
  record("shareToPackage", {package, subject, text, filePath});
}

void ScriptedAndroid::copyToClipboard(const std::string& text) { record("copyToClipboard", {text}); }
void ScriptedAndroid::requestPermission(const std::string& permission) { record("requestPermission", {permission}); }

}  // namespace sdk::android
