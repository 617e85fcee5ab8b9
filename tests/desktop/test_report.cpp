// What the report calls the panels on screen (layout roots, visible, in drawing order) and the
// controls on them (members by name, with their boxes in design points).
#include <gtest/gtest.h>

#include "Report.h"
#include "engine/Controls.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/LayoutReader.h"

namespace {

// Small node trees, built by hand or read from a layout text, are fed to the report and the
// control list, and the names, order, boxes and flags that come out are checked. The first test
// hangs nodes with made-up class names under a scene through add(); the second lets a layout
// reader bind members to a panel, since that binding decides what can be a control. Both reset the
// shared Director before they start and when they finish, so a scene left running by one test
// cannot reach another.
class Named : public engine::Node {
  public:
    explicit Named(std::string name) : name_(std::move(name)) {}
    std::string getClassName() const override { return name_; }

  private:
    std::string name_;
};

// The result is borrowed: after autorelease() it is the parent's reference that keeps the node
// alive. A null layoutFile makes a plain node, one the report must not list as a panel.
engine::Node* add(engine::Node* parent, const char* cls, const char* layoutFile, int z = 0) {
    auto* n = new Named(cls);
    n->autorelease();
    if (layoutFile) n->setLayoutFile(layoutFile);
    parent->addChild(n, z);
    return n;
}

TEST(Report, PanelsAreVisibleLayoutRootsInDrawingOrder) {
    engine::Director::getInstance()->reset();
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    engine::Node* layer = add(scene.get(), "GameLayer", nullptr);
    // Added first but with the highest z, so it must come out last: the list follows z, not the
    // order of adding.
    add(layer, "GamePauseUI", "UIpause.ccbi", 5);
    engine::Node* hub = add(layer, "MenuQiandao", "UIqiandao.ccbi", 1);
    // The z of -1 counts among the hub's children alone and does not move this panel ahead of the
    // hub in the list.
    add(hub, "ChoujiangView", "UIchoujiang.ccbi", -1);  // a panel inside a panel follows it
    add(layer, "HiddenUI", "UIhidden.ccbi", 2)->setVisible(false);
    // The holder has no layout file and stays out of the list, but the search must still go
    // through it to the panel inside, which takes its place from the holder's z of 3.
    add(add(layer, "Holder", nullptr, 3), "InsideHolderUI", "UIinside.ccbi");
    add(layer, "Sprite", nullptr, 4);

    const std::vector<std::string> expected = {"MenuQiandao", "ChoujiangView", "InsideHolderUI",
                                               "GamePauseUI"};
    EXPECT_EQ(desktop::panelNames(scene.get()), expected);
    EXPECT_TRUE(desktop::panelNames(nullptr).empty());
    engine::Director::getInstance()->reset();
}

// A panel that binds every member but "pRefused", as a game panel binds its own; the two it
// presses are its buttons.
class ProbePanel : public engine::Layer, public engine::MemberBinder {
  public:
    ENGINE_CREATE_FUNC(ProbePanel)
    bool onAssignMember(engine::Ref*, const std::string& name, engine::Node* node) override {
        // The title and the picture are accepted as members too but never made pressable, so they
        // show that being bound is not enough to be a control.
        if (name == "pOK" || name == "pHidden") node->setPressable(true);
        return name != "pRefused";
    }
};

TEST(Report, ButtonsAreTheBoundMembersWithTheirBoxesInDesignPoints) {
    engine::Director::getInstance()->reset();
    // Autoreleased: the reader holds it for as long as the test needs it.
    engine::RefPtr<engine::NodeLoaderLibrary> library(
        engine::NodeLoaderLibrary::newDefaultLibrary());
    // The name must match the root's "class" in the layout, or the reader would not make a
    // ProbePanel and its onAssignMember would not be asked.
    library->registerLoader<ProbePanel>("ProbePanel");
    engine::LayoutReader reader(library.get());
    const char* layout = R"({"format": "zorb-layout", "version": 1,
        "root": {"class": "ProbePanel", "properties": {"position": [10, 20]}, "children": [
          {"class": "Node", "name": "pOK", "memberOf": "root",
           "properties": {"position": [100, 50], "size": [40, 20], "anchor": [0.5, 0.5]}},
          {"class": "LabelTTF", "name": "pTitle", "memberOf": "root",
           "properties": {"text": "hello"}},
          {"class": "Sprite", "name": "pPicture", "memberOf": "root",
           "properties": {"position": [10, 10]}},
          {"class": "Node", "name": "pRefused", "memberOf": "root",
           "properties": {"size": [5, 5]}},
          {"class": "Node", "name": "notAMember", "properties": {"size": [5, 5]}},
          {"class": "Node", "properties": {"position": [200, 0], "scale": 2, "visible": false},
           "children": [{"class": "Node", "name": "pHidden", "memberOf": "root",
                         "properties": {"position": [5, 10], "size": [10, 10]}}]}]}})";
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    engine::Node* panel =
        reader.readNodeGraphFromString(layout, "UIprobe.ccbi", nullptr, {320, 480});
    ASSERT_NE(panel, nullptr);
    scene->addChild(panel);

    const std::vector<engine::Control> controls = engine::listControls(scene.get());
    ASSERT_EQ(controls.size(), 2u)
        << "labels, pictures, refused members and plain names are no controls";
    const engine::Control& ok = controls[0];
    EXPECT_EQ(ok.panel, "ProbePanel");
    EXPECT_EQ(ok.name, "pOK");
    // Centred on (100, 50) inside a panel placed at (10, 20).
    EXPECT_EQ(ok.box, engine::Rect(90, 60, 40, 20));
    EXPECT_TRUE(ok.visible);
    EXPECT_FALSE(ok.enabled) << "the panel takes no touches yet";
    const engine::Control& hidden = controls[1];
    EXPECT_EQ(hidden.name, "pHidden");
    // The holder stands at (10 + 200, 20 + 0) = (210, 20). Its scale of 2 turns the offset (5, 10)
    // into (10, 20) and the size 10 into 20, which gives (220, 40, 20, 20).
    EXPECT_EQ(hidden.box, engine::Rect(220, 40, 20, 20)) << "scaled by its holder";
    EXPECT_FALSE(hidden.visible) << "its holder is hidden";

    static_cast<engine::Layer*>(panel)->setTouchEnabled(true);
    // buildReport() is handed no scene, so the one to describe has to be running first.
    engine::Director::getInstance()->runWithScene(scene.get());
    const Json::Value r = desktop::buildReport({});
    // The hidden button is reported as well, with its flag; findControl() below passes it over.
    ASSERT_EQ(r["buttons"].size(), 2u);
    const Json::Value& b = r["buttons"][0];
    EXPECT_EQ(b["panel"], "ProbePanel");
    EXPECT_EQ(b["name"], "pOK");
    EXPECT_EQ(b["x"].asDouble(), 90);
    EXPECT_EQ(b["y"].asDouble(), 60);
    EXPECT_EQ(b["w"].asDouble(), 40);
    EXPECT_EQ(b["h"].asDouble(), 20);
    EXPECT_TRUE(b["visible"].asBool());
    EXPECT_TRUE(b["enabled"].asBool());

    // Scripts press them by name: the n-th shown one, of a panel or of any.
    engine::Node* second =
        reader.readNodeGraphFromString(layout, "UIprobe.ccbi", nullptr, {320, 480});
    ASSERT_NE(second, nullptr);
    // Moves the second pOK to x 0 + 100 - 20 = 80 and y 200 + 50 - 10 = 240, so its box tells it
    // from the first one at (90, 60).
    second->setPosition(0, 200);
    scene->addChild(second);
    const auto first = engine::findControl(scene.get(), "", "pOK");
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->box, engine::Rect(90, 60, 40, 20));
    // The count starts at 1 and is 1 when left out, so 2 asks for the panel added second.
    const auto next = engine::findControl(scene.get(), "ProbePanel", "pOK", 2);
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->box, engine::Rect(80, 240, 40, 20));
    EXPECT_FALSE(engine::findControl(scene.get(), "ProbePanel", "pOK", 3)) << "only two";
    EXPECT_FALSE(engine::findControl(scene.get(), "OtherPanel", "pOK")) << "another panel's";
    EXPECT_FALSE(engine::findControl(scene.get(), "", "pHidden")) << "not on screen";
    engine::Director::getInstance()->reset();
}

}  // namespace
