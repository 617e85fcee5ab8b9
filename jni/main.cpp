// Native entry points of the Android library: the Java VM at load, the GL view's renderer
// calls (init, frame, touches, pause, resume) and the host's three callbacks.
//
// Everything but the host callbacks runs on the GL view's thread, which is the game's main
// thread; the callbacks arrive on the Java UI thread and are queued for it (JniHost::post).
#include <jni.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

#include "JniHost.h"
#include "SurfaceBlit.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SdlRenderer.h"
#include "engine/Services.h"
#include "engine/Settings.h"
#include "engine/TextureCache.h"

// Defined by the game (Classes/app/AppDelegate.cpp).
std::unique_ptr<engine::Application> createGameApplication();

namespace {

constexpr const char* kHostClass = "com/vexo/pluk/pluk";
// The Java side unpacks the packaged resources here on first start.
constexpr const char* kFilesDir = "/data/data/com.vexo.pluk/files";

JavaVM* g_vm = nullptr;
jclass g_hostClass = nullptr;  // global reference

struct Platform {
    engine::Files files;
    std::unique_ptr<engine::Settings> settings;
    engine::SystemClock clock;
    engine::Random random;
    engine::Random cosmetic;
    std::unique_ptr<engine::Audio> audio;
    std::unique_ptr<engine::Http> http;
    std::unique_ptr<zorb_jni::JniHost> host;
    std::unique_ptr<engine::SdlRenderer> renderer;
    zorb_jni::SurfaceBlit blit;
    std::unique_ptr<engine::Application> app;
    engine::Touch touch;
    int touchId = -1;  // the pointer that is the game's single touch
    std::chrono::steady_clock::time_point last;
};
Platform* g_platform = nullptr;  // lives until the process ends, as the phone's app does

engine::Vec2 toDesign(float x, float y) {
    return engine::Director::getInstance()->convertFrameToDesign({x, y});
}

void startGame(int w, int h) {
    auto* p = new Platform();
    g_platform = p;
    const auto seed = static_cast<uint64_t>(p->clock.nowMicroseconds());
    p->random.setSeed(seed);
    p->cosmetic.setSeed(seed ^ 0x636f736d65746963ULL);
    p->files.setResourceRoots({std::string(kFilesDir) + "/Resources"});
    p->files.setWritableDir(kFilesDir);
    p->settings = std::make_unique<engine::Settings>(p->files.writablePath("UserDefault.json"));
    p->audio = engine::createSdlAudio(p->files);
    p->http = engine::createCurlHttp();
    p->host = std::make_unique<zorb_jni::JniHost>(g_vm, g_hostClass);
    p->renderer = engine::SdlRenderer::createSoftware(w, h);
    if (p->renderer) engine::TextureCache::getInstance()->setRenderer(p->renderer.get());
    p->blit.create(w, h);

    engine::Services& sv = engine::services();
    sv.clock = &p->clock;
    sv.random = &p->random;
    sv.cosmeticRandom = &p->cosmetic;
    sv.settings = p->settings.get();
    sv.files = &p->files;
    sv.audio = p->audio.get();
    sv.http = p->http.get();
    sv.host = p->host.get();

    engine::Director* d = engine::Director::getInstance();
    d->setFrameSize(static_cast<float>(w), static_cast<float>(h));
    p->app = createGameApplication();
    if (!p->app || !p->app->applicationDidFinishLaunching())
        engine::log("jni: the game did not start");
    p->last = std::chrono::steady_clock::now();
}

}  // namespace

namespace zorb_jni {
JniHost* currentHost() { return g_platform ? g_platform->host.get() : nullptr; }
}  // namespace zorb_jni

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    g_vm = vm;
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) != JNI_OK) return JNI_ERR;
    // Looked up here: on a native thread FindClass only sees the system class loader.
    jclass local = env->FindClass(kHostClass);
    if (local) {
        g_hostClass = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
    } else {
        env->ExceptionClear();
        engine::log("jni: %s 不存在", kHostClass);
    }
    return JNI_VERSION_1_4;
}

/// The GL surface is ready (first call) or was made again after the context was lost.
JNIEXPORT void JNICALL Java_com_vexo_pluk_PlukRenderer_nativeInit(JNIEnv*, jobject, jint w,
                                                                  jint h) {
    if (!g_platform) {
        startGame(w, h);
        return;
    }
    // A new context: the old GL objects went with the old one. Pictures live on the CPU side,
    // so only the blit is made again; then the game hears that it is back.
    g_platform->blit.abandon();
    g_platform->blit.create(w, h);
    engine::Director::getInstance()->markDirty();
    if (g_platform->app) g_platform->app->applicationWillEnterForeground();
}

/// One frame of the GL view: step by the frame interval the time that passed, then draw.
JNIEXPORT void JNICALL Java_com_vexo_pluk_PlukRenderer_nativeRender(JNIEnv*, jobject) {
    if (!g_platform) return;
    engine::Director* d = engine::Director::getInstance();
    const auto now = std::chrono::steady_clock::now();
    const double elapsed = std::chrono::duration<double>(now - g_platform->last).count();
    const double dt = d->getAnimationInterval();
    // The GL view is paced by vsync; at most a few steps make up for a slow frame.
    const int steps = std::max(1, std::min(4, static_cast<int>(std::lround(elapsed / dt))));
    g_platform->last = now;
    for (int i = 0; i < steps; ++i) d->step(static_cast<float>(dt));
    if (g_platform->renderer && d->needsRedraw()) {
        d->drawScene(*g_platform->renderer);
        engine::Image frame;
        if (g_platform->renderer->readPixels(frame)) g_platform->blit.show(frame);
    }
    d->endFrame();
}

JNIEXPORT void JNICALL Java_com_vexo_pluk_PlukRenderer_nativeTouchesBegin(JNIEnv*, jobject, jint id,
                                                                          jfloat x, jfloat y) {
    if (!g_platform || g_platform->touchId >= 0) return;
    g_platform->touchId = id;
    engine::Touch& t = g_platform->touch;
    t.id = 0;
    t.location = t.previous = t.start = toDesign(x, y);
    engine::Director::getInstance()->getTouchDispatcher()->touchBegan(t);
}

JNIEXPORT void JNICALL Java_com_vexo_pluk_PlukRenderer_nativeTouchesMove(JNIEnv*, jobject, jint id,
                                                                         jfloat x, jfloat y) {
    if (!g_platform || id != g_platform->touchId) return;
    engine::Touch& t = g_platform->touch;
    t.previous = t.location;
    t.location = toDesign(x, y);
    engine::Director::getInstance()->getTouchDispatcher()->touchMoved(t);
}

JNIEXPORT void JNICALL Java_com_vexo_pluk_PlukRenderer_nativeTouchesEnd(JNIEnv*, jobject, jint id,
                                                                        jfloat x, jfloat y) {
    if (!g_platform || id != g_platform->touchId) return;
    g_platform->touchId = -1;
    engine::Touch& t = g_platform->touch;
    t.previous = t.location;
    t.location = toDesign(x, y);
    engine::Director::getInstance()->getTouchDispatcher()->touchEnded(t);
}

JNIEXPORT void JNICALL Java_com_vexo_pluk_PlukRenderer_nativeOnPause(JNIEnv*, jobject) {
    if (g_platform && g_platform->app) g_platform->app->applicationDidEnterBackground();
}

JNIEXPORT void JNICALL Java_com_vexo_pluk_PlukRenderer_nativeOnResume(JNIEnv*, jobject) {
    if (!g_platform || !g_platform->app) return;
    g_platform->last = std::chrono::steady_clock::now();  // the time away is not stepped
    g_platform->app->applicationWillEnterForeground();
}

JNIEXPORT void JNICALL Java_com_vexo_pluk_pluk_goumaiCallBackByJava(JNIEnv*, jclass, jint code) {
    if (auto* host = zorb_jni::currentHost())
        host->post(zorb_jni::JniHost::Channel::Purchase, code);
}

JNIEXPORT void JNICALL Java_com_vexo_pluk_pluk_dianleCallBackByJava(JNIEnv*, jclass, jint v) {
    if (auto* host = zorb_jni::currentHost()) host->post(zorb_jni::JniHost::Channel::Dianle, v);
}

JNIEXPORT void JNICALL Java_com_vexo_pluk_pluk_wpCallBackByJava(JNIEnv*, jclass, jint n) {
    if (auto* host = zorb_jni::currentHost()) host->post(zorb_jni::JniHost::Channel::Wp, n);
}

// The share service's answer: state 1 success, 2 failure, the platform and its reply as a
// JSON object of strings (may be null).
JNIEXPORT void JNICALL Java_com_vexo_pluk_pluk_shareCallBackByJava(JNIEnv* env, jclass, jint state,
                                                                   jint platform, jstring reply) {
    auto* host = zorb_jni::currentHost();
    if (!host) return;
    std::string text;
    if (reply) {
        if (const char* chars = env->GetStringUTFChars(reply, nullptr)) {
            text = chars;
            env->ReleaseStringUTFChars(reply, chars);
        }
    }
    host->postShare(state, platform, text);
}

}  // extern "C"
