/*
 * Calls methods on the Java host object and brings Java's answers back to the game. Each call runs
 * through lookUp(), the JNI call itself and finish(); the bool it returns says that the method was
 * found and called, not that it succeeded. Answers travel the other way through post() and
 * postShare(), which only queue them under mutex_, and poll() then runs the callbacks on the
 * thread that calls it.
 */
#include "JniHost.h"

#include <json/json.h>

#include <memory>

#include "engine/Log.h"

namespace zorb_jni {

namespace {
constexpr const char* kGetInstanceSignature = "()Lcom/vexo/pluk/pluk;";

std::string toJson(const engine::Host::Dictionary& d) {
    Json::Value v(Json::objectValue);
    for (const auto& [key, value] : d) v[key] = value;
    Json::StreamWriterBuilder w;
    w["indentation"] = "";
    return Json::writeString(w, v);
}

// Text that is not a JSON object gives an empty dictionary, and values that are not strings are
// left out: {"a":"x","b":1} yields only a.
engine::Host::Dictionary fromJson(const std::string& text) {
    engine::Host::Dictionary out;
    Json::Value v;
    Json::CharReaderBuilder b;
    std::string errs;
    std::unique_ptr<Json::CharReader> reader(b.newCharReader());
    if (!reader->parse(text.data(), text.data() + text.size(), &v, &errs) || !v.isObject())
        return out;
    for (const auto& key : v.getMemberNames())
        if (v[key].isString()) out[key] = v[key].asString();
    return out;
}
}  // namespace

// The class is kept for later calls, so it must be a global reference; a local one ends when its
// native method returns.
JniHost::JniHost(JavaVM* vm, jclass hostClass) : vm_(vm), hostClass_(hostClass) {}

// A JNIEnv belongs to one thread, so it is asked for on each call and never stored. Null means the
// thread could not be attached.
JNIEnv* JniHost::env() {
    JNIEnv* e = nullptr;
    if (vm_->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_4) == JNI_OK) return e;
        // The game's thread is created by the Java side's GL view and normally attached; attach
        // anyway rather than fail when a call comes from elsewhere.
#ifdef __ANDROID__
    const jint attached = vm_->AttachCurrentThread(&e, nullptr);
#else
    // The desktop JDK's jni.h spells the parameter void** (used only for syntax checks).
    const jint attached = vm_->AttachCurrentThread(reinterpret_cast<void**>(&e), nullptr);
#endif
    if (attached != JNI_OK) return nullptr;
    return e;
}

// Fills in the environment, host object and method id. After true the caller must call finish(),
// which frees the host reference; after false there is nothing left to free.
bool JniHost::lookUp(const std::string& name, const char* signature, Call& call) {
    call.env = env();
    if (!call.env || !hostClass_) {
        engine::log("jni: %s 函数不存在", name.c_str());
        return false;
    }
    JNIEnv* e = call.env;
    jmethodID getInstance = e->GetStaticMethodID(hostClass_, "getInstance", kGetInstanceSignature);
    if (!getInstance) {
        // A failed lookup leaves a Java exception pending, and JNI permits few calls until it is
        // cleared.
        e->ExceptionClear();
        engine::log("jni: %s 函数不存在", "getInstance");
        return false;
    }
    call.host = e->CallStaticObjectMethod(hostClass_, getInstance);
    if (e->ExceptionCheck() || !call.host) {
        e->ExceptionClear();
        engine::log("jni: %s 函数不存在", name.c_str());
        return false;
    }
    call.method = e->GetMethodID(hostClass_, name.c_str(), signature);
    if (!call.method) {
        e->ExceptionClear();  // NoSuchMethodError
        e->DeleteLocalRef(call.host);
        call.host = nullptr;
        engine::log("jni: %s 函数不存在", name.c_str());
        return false;
    }
    return true;
}

// Ends a call begun by lookUp(). A Java exception is logged and cleared here, so the next JNI call
// starts without one pending.
void JniHost::finish(Call& call, const std::string& name) {
    if (call.env->ExceptionCheck()) {
        call.env->ExceptionDescribe();
        call.env->ExceptionClear();
        engine::log("jni: %s threw; ignored", name.c_str());
    }
    if (call.host) call.env->DeleteLocalRef(call.host);
}

// nullopt means the method could not be called; an empty string can also mean that Java returned
// null or threw.
std::optional<std::string> JniHost::callString(const std::string& method) {
    Call c;
    if (!lookUp(method, "()Ljava/lang/String;", c)) return std::nullopt;
    auto text = static_cast<jstring>(c.env->CallObjectMethod(c.host, c.method));
    std::string out;
    if (text && !c.env->ExceptionCheck()) {
        const char* chars = c.env->GetStringUTFChars(text, nullptr);
        if (chars) {
            out = chars;
            c.env->ReleaseStringUTFChars(text, chars);
        }
    }
    // JNI allows local references to be deleted while an exception is pending, so this can come
    // before finish() clears it.
    if (text) c.env->DeleteLocalRef(text);
    finish(c, method);
    return out;
}

bool JniHost::callVoid(const std::string& method) {
    Call c;
    if (!lookUp(method, "()V", c)) return false;
    c.env->CallVoidMethod(c.host, c.method);
    finish(c, method);
    return true;
}

bool JniHost::callInt(const std::string& method, int value) {
    Call c;
    if (!lookUp(method, "(I)V", c)) return false;
    c.env->CallVoidMethod(c.host, c.method, static_cast<jint>(value));
    finish(c, method);
    return true;
}

bool JniHost::callText(const std::string& method, const std::string& text) {
    Call c;
    if (!lookUp(method, "(Ljava/lang/String;)V", c)) return false;
    jstring arg = c.env->NewStringUTF(text.c_str());
    c.env->CallVoidMethod(c.host, c.method, arg);
    if (arg) c.env->DeleteLocalRef(arg);
    finish(c, method);
    return true;
}

bool JniHost::callInts(const std::string& method, const std::vector<int>& values) {
    std::string signature = "(" + std::string(values.size(), 'I') + ")V";  // "(IIII)V"
    Call c;
    if (!lookUp(method, signature.c_str(), c)) return false;
    std::vector<jvalue> args(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) args[i].i = values[i];
    c.env->CallVoidMethodA(c.host, c.method, args.data());
    finish(c, method);
    return true;
}

bool JniHost::callIntText(const std::string& method, int value, const std::string& text) {
    Call c;
    if (!lookUp(method, "(ILjava/lang/String;)V", c)) return false;
    jstring arg = c.env->NewStringUTF(text.c_str());
    c.env->CallVoidMethod(c.host, c.method, static_cast<jint>(value), arg);
    if (arg) c.env->DeleteLocalRef(arg);
    finish(c, method);
    return true;
}

bool JniHost::shareOpen(const std::string& serviceKey) { return callText("shareOpen", serviceKey); }

bool JniHost::shareConfigure(int platform, const Dictionary& config) {
    return callIntText("shareConfigure", platform, toJson(config));
}

bool JniHost::shareShow(int platform, const Dictionary& content, ShareResult done) {
    if (!callIntText("shareShow", platform, toJson(content))) return false;
    // Stored only once the call went through, replacing a callback still waiting. An answer posted
    // during the call is not lost, as it stays queued until poll().
    shareDone_ = std::move(done);
    return true;
}

// Only queues the answer, so Java may deliver it from another thread; the JSON is parsed later, in
// poll().
void JniHost::postShare(int state, int platform, const std::string& replyJson) {
    std::lock_guard<std::mutex> lock(mutex_);
    sharesPosted_.push_back({state, platform, replyJson});
}

void JniHost::post(Channel channel, int value) {
    std::lock_guard<std::mutex> lock(mutex_);
    posted_.emplace_back(channel, value);
}

void JniHost::poll() {
    std::vector<std::pair<Channel, int>> due;
    std::vector<PostedShare> shares;
    {
        // The queues are swapped out under the lock and the callbacks run without it, so a
        // callback may post again without deadlock. What it posts waits for the next poll().
        std::lock_guard<std::mutex> lock(mutex_);
        due.swap(posted_);
        shares.swap(sharesPosted_);
    }
    for (const PostedShare& s : shares) {
        // One answer per editor shown; a second one for the same editor is dropped.
        ShareResult done = std::move(shareDone_);
        // Emptied before the call, since a move alone need not do so. A callback can thus start
        // another share without its new handler being wiped.
        shareDone_ = nullptr;
        if (done)
            done(s.state, s.platform, fromJson(s.reply));
        else
            engine::log("jni: share result %d without a share under way; dropped", s.state);
    }
    for (const auto& [channel, value] : due) {
        // Any channel other than Purchase and Dianle goes to the wp callback.
        const auto& cb = channel == Channel::Purchase ? callbacks_.purchase
                         : channel == Channel::Dianle ? callbacks_.dianle
                                                      : callbacks_.wp;
        if (cb)
            cb(value);
        else
            engine::log("jni: callback %d dropped: no handler set", value);
    }
}

}  // namespace zorb_jni
