#include "LayoutViewer.h"

#include <json/json.h>

#include <filesystem>
#include <set>

#include "PlaceholderApp.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/JsonText.h"
#include "engine/Layer.h"
#include "engine/LayoutReader.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/SpriteFrameCache.h"

namespace desktop {

namespace {

namespace fs = std::filesystem;

// The game's panel classes are not linked into the viewer: each one is shown as a plain layer
// that keeps the class's name, so the report and the log still say which panel it is.
class StandInPanel : public engine::Layer {
  public:
    explicit StandInPanel(std::string className) : className_(std::move(className)) {}
    std::string getClassName() const override { return className_; }

  private:
    std::string className_;
};

// Walks every member and array item, not just child lists, so a class is found at any depth; the
// set drops repeats. On a const value, looking up a missing "class" yields a null value and adds
// nothing to the document.
void collectClasses(const Json::Value& node, std::set<std::string>& out) {
    if (node.isObject()) {
        if (node["class"].isString()) out.insert(node["class"].asString());
        for (const auto& key : node.getMemberNames()) collectClasses(node[key], out);
    } else if (node.isArray()) {
        for (const auto& item : node) collectClasses(item, out);
    }
}

// Panels name frames of sheets the game loads at start; load every sheet there is instead.
void loadEverySheet(const engine::Files& files) {
    auto* cache = engine::SpriteFrameCache::getInstance();
    for (const auto& root : files.resourceRoots()) {
        std::vector<fs::path> bases;
        for (const auto& sp : files.searchPaths()) bases.push_back(fs::path(root) / sp);
        bases.push_back(root);
        // The root comes after its search paths, so a sheet can be found twice under different
        // names: "sub/a.plist" is "a.plist" from the search path "sub" and "sub/a.plist" from the
        // root.
        for (const auto& base : bases) {
            std::error_code ec;
            // With the error code, a search path that does not exist under this root ends the loop
            // instead of throwing.
            for (fs::recursive_directory_iterator it(base, ec), end; !ec && it != end;
                 it.increment(ec)) {
                if (!it->is_regular_file() || it->path().extension() != ".plist") continue;
                // Particle descriptions are property lists too; only sheets list frames.
                auto text = engine::Files::readFile(it->path().string());
                if (!text || text->find("<key>frames</key>") == std::string::npos) continue;
                const std::string name = fs::relative(it->path(), base, ec).string();
                if (!ec && !name.empty()) cache->addSpriteFramesWithFile(name);
            }
        }
    }
}

class LayoutViewer : public engine::Application {
  public:
    explicit LayoutViewer(std::string file) : file_(std::move(file)) {}

    bool applicationDidFinishLaunching() override {
        setUpGameScreen();
        const engine::Files* files = engine::services().files;
        // A resource name is looked up like the game would; anything else is a file path.
        std::string file = file_;
        std::error_code ec;
        if ((!files || !files->exists(file)) && fs::exists(file, ec))
            file = fs::absolute(file, ec).string();
        std::optional<std::string> text = files ? files->readResourceText(file) : std::nullopt;
        if (!text) text = engine::Files::readFile(file);
        if (!text) {
            engine::log("layout: %s not found", file_.c_str());
            return false;
        }

        engine::NodeLoaderLibrary* library = engine::NodeLoaderLibrary::newDefaultLibrary();
        Json::Value doc;
        // Only an object has a root to look into; anything else is the reader's to refuse.
        if (engine::parseJson(*text, doc) && doc.isObject()) {
            std::set<std::string> classes;
            collectClasses(doc["root"], classes);
            for (const auto& name : classes) {
                if (library->hasLoader(name)) continue;
                library->registerLoader(name, [name]() -> engine::Node* {
                    auto* panel = new StandInPanel(name);
                    panel->init();
                    panel->autorelease();
                    return panel;
                });
            }
        }
        if (files) loadEverySheet(*files);

        engine::LayoutReader reader(library);
        engine::Node* node = reader.readNodeGraphFromFile(file);
        if (!node) {
            engine::log("layout: %s could not be shown: %s", file_.c_str(),
                        reader.getLastError().c_str());
            return false;
        }
        auto* scene = engine::Scene::create();
        auto* backdrop = engine::LayerColor::create({96, 100, 110, 255});
        backdrop->addChild(node);
        scene->addChild(backdrop);
        engine::Director::getInstance()->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {
        engine::Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        engine::Director::getInstance()->startAnimation();
    }

  private:
    std::string file_;
};

}  // namespace

// The file is not opened here; a wrong name shows up only when the application launches.
std::unique_ptr<engine::Application> makeLayoutViewer(const std::string& file) {
    return std::make_unique<LayoutViewer>(file);
}

}  // namespace desktop
