/*
 * Takes a snapshot of a run's state as one JSON object and writes it to a file. The scene, panels
 * and controls are found by walking the live node tree, sounds and requests come from the
 * installed services, and the caller's RunStats supplies what only the run loop knows. Sections
 * registered by the game are merged in last. All of this is read in place, so the report has to be
 * built while the scene, the services and the sections still exist; Runner does it in finish(),
 * ahead of tearDown().
 */
#include "Report.h"

#include "engine/Audio.h"
#include "engine/Controls.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Http.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Report.h"
#include "engine/Services.h"
#include "engine/Toast.h"

namespace desktop {

namespace {

// Layout panels carry the file they were read from; nodes built in code carry nothing. The
// check compiles either way, so the report works before and after the layout reader exists.
template <class N>
std::string layoutFileOf(const N& node) {
    // The test has to depend on N: outside a template, a missing member would be a compile error
    // instead of false. It looks at the static type, which is engine::Node for the call in
    // collectPanels.
    if constexpr (requires { node.getLayoutFile(); })
        return std::string(node.getLayoutFile());
    else
        return {};
}

// Parents come before their children. A hidden node cuts off its whole subtree, while a panel does
// not stop the descent, so nested panels are listed too and equal class names repeat.
void collectPanels(const engine::Node* node, std::vector<std::string>& out) {
    if (!node->isVisible()) return;
    if (!layoutFileOf(*node).empty()) out.push_back(node->getClassName());
    for (const engine::Node* child : node->getChildren()) collectPanels(child, out);
}

}  // namespace

// Children that are not layers are passed over, and visibility is not checked.
std::string sceneLayerName() {
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return {};
    for (const engine::Node* child : scene->getChildren())
        if (dynamic_cast<const engine::Layer*>(child)) return child->getClassName();
    return {};
}

// A null root gives an empty list, so buildReport can pass the running scene unchecked.
std::vector<std::string> panelNames(const engine::Node* root) {
    std::vector<std::string> out;
    if (root) collectPanels(root, out);
    return out;
}

Json::Value buildReport(const RunStats& stats) {
    engine::Director* d = engine::Director::getInstance();
    const engine::Services& sv = engine::services();
    Json::Value r(Json::objectValue);

    const std::string scene = sceneLayerName();
    // Null rather than a missing key, so readers find "scene" in every report.
    r["scene"] = scene.empty() ? Json::Value() : Json::Value(scene);
    r["panels"] = Json::Value(Json::arrayValue);
    for (const auto& name : panelNames(d->getRunningScene())) r["panels"].append(name);
    r["frames"] = Json::Int64(d->getTotalFrames());
    r["gameSeconds"] = d->getGameSeconds();
    r["runSeconds"] = stats.runSeconds;
    r["wallSeconds"] = stats.wallSeconds;
    // Unsigned, so a seed with its top bit set does not turn negative.
    r["seed"] = Json::UInt64(stats.seed);
    r["clock"] = Json::Int64(stats.clock);
    if (!stats.renderer.empty()) r["renderer"] = stats.renderer;
    r["frameSize"] = Json::Value(Json::arrayValue);
    r["frameSize"].append(d->getFrameSize().width);
    r["frameSize"].append(d->getFrameSize().height);
    r["designSize"] = Json::Value(Json::arrayValue);
    r["designSize"].append(d->getWinSize().width);
    r["designSize"].append(d->getWinSize().height);

    // Set before the service check: without audio the report still has an empty object and a null.
    r["sounds"] = Json::Value(Json::objectValue);
    r["music"] = Json::Value();
    if (sv.audio) {
        for (const auto& [file, times] : sv.audio->playedEffects()) r["sounds"][file] = times;
        const std::string music = sv.audio->currentMusic();
        if (!music.empty()) r["music"] = music;
    }
    r["http"] = Json::Value(Json::arrayValue);
    if (sv.http) {
        for (const auto& s : sv.http->sent()) {
            Json::Value item(Json::objectValue);
            item["tag"] = s.tag;
            item["url"] = s.url;
            r["http"].append(item);
        }
    }

    r["buttons"] = Json::Value(Json::arrayValue);
    for (const engine::Control& c : engine::listControls(d->getRunningScene())) {
        Json::Value b(Json::objectValue);
        b["panel"] = c.panel;
        b["name"] = c.name;
        // The box's origin, not its middle: x 100 with w 40 has its middle at 120.
        b["x"] = c.box.origin.x;
        b["y"] = c.box.origin.y;
        b["w"] = c.box.size.width;
        b["h"] = c.box.size.height;
        b["visible"] = c.visible;
        b["enabled"] = c.enabled;
        r["buttons"].append(b);
    }
    r["scriptMisses"] = Json::Value(Json::arrayValue);
    for (const std::string& miss : stats.missedPresses) r["scriptMisses"].append(miss);
    r["toasts"] = Json::Value(Json::arrayValue);
    for (const std::string& text : engine::Toasts::instance().recent()) r["toasts"].append(text);
    r["faults"] = Json::Value(Json::arrayValue);
    for (const std::string& fault : engine::reportedFaults()) r["faults"].append(fault);

    // Runs after the keys above are set, so isMember sees them and a clashing section is skipped
    // without being called.
    for (const auto& [name, fn] : engine::reportSections()) {
        if (r.isMember(name)) {
            engine::log("report: section %s would hide the program's own key; skipped",
                        name.c_str());
            continue;
        }
        r[name] = fn();
    }
    return r;
}

bool writeReport(const std::string& path, const Json::Value& report) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "  ";
    builder["emitUTF8"] = true;
    const std::string text = Json::writeString(builder, report) + "\n";
    if (!engine::Files::writeFileAtomic(path, text)) {
        engine::log("report: cannot write %s", path.c_str());
        return false;
    }
    return true;
}

}  // namespace desktop
