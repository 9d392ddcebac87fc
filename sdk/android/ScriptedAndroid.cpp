/*
 * Plays the Java side of a phone from tables of fields and methods, and keeps the platform's
 * dialogs as text. A reference leaves through findClass or runnable wrapped in a CountedRef, which
 * records each use, forwards it to its target and wraps the objects that come back, so counting
 * follows the code under test through the graph. The wrappers and the platform share one Bridge,
 * which lets a reference outlive the platform. Dialog calls bypass all this and meet in dialog(),
 * which writes both a line and a record.
 */
#include "sdk/android/ScriptedAndroid.h"

namespace sdk::android {

using recording::Argument;
using recording::Value;

// What the references handed out share with the platform: how many are held, and where their
// uses are recorded (nowhere once the platform is gone).
struct ScriptedAndroid::Bridge {
  int live = 0;
  std::function<void(std::string call, std::vector<Argument> arguments)> record;
};

namespace {

// What the code under test holds: a counted reference to a scripted object. Objects it
// reaches through the reference come back counted too, and every use is recorded.
class CountedRef final : public JavaObject {
 public:
  using Bridge = std::shared_ptr<ScriptedAndroid::Bridge>;
  CountedRef(JavaRef target, Bridge bridge)
      : target_(std::move(target)), bridge_(std::move(bridge)) {
    // Goes through the member, as the parameter has been moved from. The count is of wrappers, not
    // objects: looking up one class twice and holding both results counts two.
    ++bridge_->live;
  }
  ~CountedRef() override { --bridge_->live; }

  JavaValue call(std::string_view method, const std::vector<JavaValue>& arguments) override {
    // Noted before the call, so a call that throws is still recorded, and whatever the method
    // itself records comes after it.
    note(method, arguments);
    return counted(target_->call(method, arguments), bridge_);
  }
  JavaValue get(std::string_view field) override {
    note(field, {});
    return counted(target_->get(field), bridge_);
  }

  // Replaces references inside the value with counted ones. Null stays null, so the caller's null
  // checks still work, and other types pass through unchanged. A reference that was already
  // counted, such as an argument a script returns, gets a second wrapper and counts again.
  static JavaValue counted(JavaValue value, const Bridge& bridge) {
    if (JavaRef* object = std::get_if<JavaRef>(&value)) {
      if (*object) *object = std::make_shared<CountedRef>(*object, bridge);
    } else if (auto* array = std::get_if<std::vector<JavaRef>>(&value)) {
      for (JavaRef& element : *array)
        if (element) element = std::make_shared<CountedRef>(element, bridge);
    }
    return value;
  }

 private:

  // Reduces a Java value to what a record can hold. Both integer widths become 64-bit, so a record
  // does not tell them apart; an array is given by its size alone, and a value of none of these
  // types becomes the empty one.
  static Value describe(const JavaValue& value) {
    if (auto* flag = std::get_if<bool>(&value)) return *flag;
    if (auto* number = std::get_if<std::int32_t>(&value)) return std::int64_t(*number);
    if (auto* number = std::get_if<std::int64_t>(&value)) return *number;
    if (auto* text = std::get_if<std::string>(&value)) return *text;
    if (auto* object = std::get_if<JavaRef>(&value)) return name(*object);
    if (auto* array = std::get_if<std::vector<JavaRef>>(&value)) return "array of " + std::to_string(array->size());
    return std::monostate();
  }
  // Unwraps counted references, however deep, to reach the scripted name. A null reference fails
  // both casts and ends as "null".
  static std::string name(const JavaRef& object) {
    if (auto* counted = dynamic_cast<CountedRef*>(object.get())) return name(counted->target_);
    if (auto* scripted = dynamic_cast<ScriptedObject*>(object.get())) return scripted->name;
    return object ? "object" : "null";
  }

  void note(std::string_view member, const std::vector<JavaValue>& arguments) {
    // Empty once the platform is destroyed; the use then goes unrecorded but is still forwarded.
    if (!bridge_->record) return;
    std::vector<Argument> described = {Value(name(target_))};
    for (const JavaValue& argument : arguments) described.emplace_back(describe(argument));
    bridge_->record(std::string(member), std::move(described));
  }

  JavaRef target_;
  Bridge bridge_;
};

std::string yesNo(bool value) { return value ? "true" : "false"; }

}  // namespace

JavaValue ScriptedObject::call(std::string_view method, const std::vector<JavaValue>& arguments) {
  auto it = methods.find(method);
  // A missing member raises the same error type a scripted method throws, so a gap in the graph
  // reaches the code under test as a Java exception.
  if (it == methods.end()) throw JavaError("NoSuchMethodError: " + std::string(method));
  return it->second(arguments);
}

JavaValue ScriptedObject::get(std::string_view field) {
  auto it = fields.find(field);
  if (it == fields.end()) throw JavaError("NoSuchFieldError: " + std::string(field));
  return it->second;
}

ScriptedAndroid::ScriptedAndroid() : bridge_(std::make_shared<Bridge>()) {
  // The function holds a bare pointer to the platform, which is why the destructor has to take it
  // back.
  bridge_->record = [this](std::string call, std::vector<Argument> arguments) {
    record(std::move(call), std::move(arguments));
  };
  defineAppClasses();
}

// References still held keep the Bridge alive. Clearing the function stops them from recording
// into a destroyed platform, while their count goes on falling as they are released.
ScriptedAndroid::~ScriptedAndroid() { bridge_->record = nullptr; }

std::shared_ptr<ScriptedObject> ScriptedAndroid::object(std::string name) {
  auto made = std::make_shared<ScriptedObject>();
  made->name = std::move(name);
  return made;
}

int ScriptedAndroid::liveReferences() const { return bridge_->live; }

void ScriptedAndroid::defineAppClasses() {
  activity = object("activity");
  auto context = object("applicationContext");
  // The lambda owns the context, so each call gives the same object, under a new wrapper when
  // called through a counted reference.
  activity->methods["getApplicationContext"] = [context](const auto&) -> JavaValue { return JavaRef(context); };
  activity->methods["runOnUiThread"] = [](const std::vector<JavaValue>& arguments) -> JavaValue {
    // The runnable finishes before runOnUiThread returns. One made by runnable() is itself
    // counted, so its "run" is recorded right after this call. A missing or null argument is
    // ignored.
    if (JavaRef run = arguments.empty() ? nullptr : asObject(arguments[0])) run->call("run", {});
    return {};
  };
  // The field gets its own copy of the pointer: assigning the activity member anew leaves this
  // class on the old object.
  defineClass(kPlayerClass)->fields[kCurrentActivityField] = JavaRef(activity);

  defineClass("java.lang.String")->methods["<init>"] = [](const std::vector<JavaValue>& arguments) -> JavaValue {
    return arguments.empty() ? std::string() : asString(arguments[0]);
  };

  auto toast = defineClass("android.widget.Toast");
  toast->fields["LENGTH_SHORT"] = std::int32_t(0);
  toast->fields["LENGTH_LONG"] = std::int32_t(1);
  // Each call makes a new toast. Its text is not kept on the object; it appears only among the
  // recorded arguments of "makeText".
  toast->methods["makeText"] = [](const auto&) -> JavaValue {
    auto made = object("toast");
    made->methods["show"] = [](const auto&) -> JavaValue { return {}; };
    return JavaRef(made);
  };

  auto reader = defineClass(kSmsReaderClass);
  // Through a counted reference this leaves two records: the Java method's name, then
  // "startSmsReader" from the platform.
  reader->methods["StartSMSRetriever"] = [this](const auto&) -> JavaValue {
    startSmsReader();
    return {};
  };
  reader->methods["UnRegisterSMSListener"] = [this](const auto&) -> JavaValue {
    stopSmsReader();
    return {};
  };
}

std::shared_ptr<ScriptedObject> ScriptedAndroid::defineClass(const std::string& name) {
  // The first definition fills the empty entry; later ones return it with the fields and methods
  // already set.
  auto& known = classes_[name];
  if (!known) known = object(name);
  return known;
}

JavaRef ScriptedAndroid::findClass(std::string_view name) {
  // Recorded before the lookup, so a class that is not found still shows in the records.
  record("findClass", {Value(std::string(name))});
  auto it = classes_.find(name);
  if (it == classes_.end()) throw JavaError("ClassNotFoundException: " + std::string(name));
  return std::make_shared<CountedRef>(it->second, bridge_);
}

JavaRef ScriptedAndroid::runnable(std::function<void()> run) {
  auto made = object("runnable");
  made->methods["run"] = [run = std::move(run)](const auto&) -> JavaValue {
    if (run) run();
    return {};
  };
  // Counted from the start, so a runnable still held shows in liveReferences even if it never ran.
  // The function it carries lives as long as the object.
  return std::make_shared<CountedRef>(made, bridge_);
}

void ScriptedAndroid::dialog(std::string operation, std::vector<std::string> arguments) {
  std::string line = operation + "(";
  // An empty argument keeps its place: a share of "hi" with only the chooser title "Send" gives
  // "share(hi||Send|)". Separators inside an argument are not escaped; the record made below keeps
  // the arguments apart.
  for (size_t i = 0; i < arguments.size(); ++i) line += (i ? "|" : "") + arguments[i];
  dialogs.push_back(line + ")");
  // The operation's name is moved away here, so the line has to be built first.
  record(std::move(operation), std::vector<Argument>(arguments.begin(), arguments.end()));
}

void ScriptedAndroid::setAlertTheme(int theme) { dialog("setAlertTheme", {std::to_string(theme)}); }

void ScriptedAndroid::showAlert(const std::string& title, const std::string& message, const std::string& positive) {
  dialog("showAlert", {title, message, positive});
}

// Shares its operation name with the shorter form; four arguments instead of three tell them
// apart.
void ScriptedAndroid::showAlert(const std::string& title, const std::string& message, const std::string& positive,
                                const std::string& negative) {
  dialog("showAlert", {title, message, positive, negative});
}

void ScriptedAndroid::showProgressDialog(const std::string& title, const std::string& message) {
  dialog("showProgressDialog", {title, message});
}

void ScriptedAndroid::hideProgressDialog() { dialog("hideProgressDialog", {}); }
void ScriptedAndroid::showSMSComposer(const std::string& body) { dialog("showSMSComposer", {body}); }

void ScriptedAndroid::showEmailComposer(const std::string& toAddress, const std::string& subject,
                                        const std::string& text, bool isHTML) {
  dialog("showEmailComposer", {toAddress, subject, text, yesNo(isHTML)});
}

void ScriptedAndroid::showWebView(const std::string& url) { dialog("showWebView", {url}); }

void ScriptedAndroid::showInlineWebView(const std::string& url, int x, int y, int width, int height) {
  dialog("showInlineWebView",
         {url, std::to_string(x), std::to_string(y), std::to_string(width), std::to_string(height)});
}

void ScriptedAndroid::closeInlineWebView() { dialog("closeInlineWebView", {}); }

// The background colour is left out of both the line and the record, and the scaling is written as
// its number.
void ScriptedAndroid::playMovie(const std::string& pathOrUrl, engine::Color, bool showControls, MovieScaling scaling,
                                bool closeOnTouch) {
  dialog("playMovie", {pathOrUrl, yesNo(showControls), std::to_string(int(scaling)), yesNo(closeOnTouch)});
}

void ScriptedAndroid::share(const std::string& text, const std::string& subject, const std::string& chooserTitle,
                            const std::string& imagePath) {
  dialog("share", {text, subject, chooserTitle, imagePath});
}

void ScriptedAndroid::promptToTakePhoto(const std::string& fileName, int width, int height) {
  dialog("promptToTakePhoto", {fileName, std::to_string(width), std::to_string(height)});
}

void ScriptedAndroid::enableImmersiveMode() { dialog("enableImmersiveMode", {}); }

void ScriptedAndroid::shareToPackage(const std::string& package, const std::string& subject, const std::string& text,
                                     const std::string& filePath) {
  dialog("shareToPackage", {package, subject, text, filePath});
}

void ScriptedAndroid::copyToClipboard(const std::string& text) { dialog("copyToClipboard", {text}); }
void ScriptedAndroid::requestPermission(const std::string& permission) { dialog("requestPermission", {permission}); }

}  // namespace sdk::android
