// The host bridge on Android: every call looks the method up on the Java host object
// ("com/vexo/pluk/pluk", reached through its static "getInstance") and calls it. The host's
// callbacks arrive on the Java UI thread; they are queued here and delivered on the game's
// thread from `poll`.
#pragma once

#include <jni.h>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/Host.h"

namespace zorb_jni {

class JniHost : public engine::Host {
  public:
    /// The Java VM and a global reference to the host class (looked up in JNI_OnLoad, where
    /// the application's class loader is still at hand).
    JniHost(JavaVM* vm, jclass hostClass);

    std::optional<std::string> callString(const std::string& method) override;
    bool callVoid(const std::string& method) override;
    bool callInt(const std::string& method, int value) override;
    bool callText(const std::string& method, const std::string& text) override;
    bool callInts(const std::string& method, const std::vector<int>& values) override;
    /// The share service lives on the Java side: "shareOpen" ("(Ljava/lang/String;)V") with the
    /// key, "shareConfigure" and "shareShow" ("(ILjava/lang/String;)V") with the platform and
    /// the dictionary as a JSON object; the result comes back through `postShare`.
    bool shareOpen(const std::string& serviceKey) override;
    bool shareConfigure(int platform, const Dictionary& config) override;
    bool shareShow(int platform, const Dictionary& content, ShareResult done) override;
    void poll() override;

    enum class Channel { Purchase, Dianle, Wp };
    /// Queues a host callback for the game's thread; safe from any thread.
    void post(Channel channel, int value);
    /// Queues the share service's result (state 1 success, 2 failure; the reply as a JSON
    /// object of strings) for the game's thread; safe from any thread.
    void postShare(int state, int platform, const std::string& replyJson);

  private:
    struct Call {
        JNIEnv* env = nullptr;
        jobject host = nullptr;  // local reference
        jmethodID method = nullptr;
    };
    /// Finds `name`/`signature` on the host object; logs and returns false when missing.
    bool lookUp(const std::string& name, const char* signature, Call& call);
    /// Calls a "(ILjava/lang/String;)V" method; false when it is missing.
    bool callIntText(const std::string& method, int value, const std::string& text);
    JNIEnv* env();
    void finish(Call& call, const std::string& name);

    JavaVM* vm_;
    jclass hostClass_;
    std::mutex mutex_;
    std::vector<std::pair<Channel, int>> posted_;
    struct PostedShare {
        int state, platform;
        std::string reply;
    };
    std::vector<PostedShare> sharesPosted_;
    ShareResult shareDone_;  // the editor on screen (one at a time)
};

/// The host the entry points forward callbacks to (null before the library was loaded).
JniHost* currentHost();

}  // namespace zorb_jni
