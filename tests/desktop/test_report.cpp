// What the report calls the panels on screen: layout roots, visible, in drawing order.
#include <gtest/gtest.h>

#include "Report.h"
#include "engine/Director.h"
#include "engine/Layer.h"

namespace {

// Stands in for any game class: the report takes a panel's name from getClassName, so the real
// panels are not needed here.
class Named : public engine::Node {
  public:
    explicit Named(std::string name) : name_(std::move(name)) {}
    std::string getClassName() const override { return name_; }

  private:
    std::string name_;
};

// After autorelease the parent's child list is what keeps the node alive, so the returned pointer
// is good only as long as the parent. A null layoutFile makes a plain node that is no panel.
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
    add(layer, "GamePauseUI", "UIpause.ccbi", 5);
    engine::Node* hub = add(layer, "MenuQiandao", "UIqiandao.ccbi", 1);
    add(hub, "ChoujiangView", "UIchoujiang.ccbi", -1);  // a panel inside a panel follows it
    add(layer, "HiddenUI", "UIhidden.ccbi", 2)->setVisible(false);
    add(add(layer, "Holder", nullptr, 3), "InsideHolderUI", "UIinside.ccbi");
    add(layer, "Sprite", nullptr, 4);

    // Siblings go by z, so the hub (1) precedes the holder (3) and the pause panel (5), although
    // the pause panel was added first. The holder has no layout file and is left out, but the
    // panel inside it still counts.
    const std::vector<std::string> expected = {"MenuQiandao", "ChoujiangView", "InsideHolderUI",
                                               "GamePauseUI"};
    EXPECT_EQ(desktop::panelNames(scene.get()), expected);
    EXPECT_TRUE(desktop::panelNames(nullptr).empty());
    engine::Director::getInstance()->reset();
}

}  // namespace
