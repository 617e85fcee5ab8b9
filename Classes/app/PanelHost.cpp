#include "app/PanelHost.h"

#include "engine/Actions.h"
#include "engine/Director.h"

using namespace engine;

namespace panels {

LayoutPanel* loadPanel(Node* host, const std::string& file, const std::string& className,
                       NodeFactory factory) {
    RefPtr<NodeLoaderLibrary> lib = NodeLoaderLibrary::newDefaultLibrary();
    lib->registerLoader(className, std::move(factory));
    LayoutReader reader(lib.get());
    Node* root = reader.readNodeGraphFromFile(file, host);
    if (!root) {
        log("panel %s could not be read: %s", file.c_str(), reader.getLastError().c_str());
        return nullptr;
    }
    auto* panel = dynamic_cast<LayoutPanel*>(root);
    if (!panel) log("panel %s: root class is not a panel", file.c_str());
    return panel;
}

void fadeBackdrop(LayoutPanel* panel, uint8_t opacity, float seconds) {
    if (!panel) return;
    if (Node* back = panel->backdrop()) back->runAction(FadeTo::create(seconds, opacity));
}

void showPanel(Node* host, LayoutPanel* panel, const OpenSpec& spec,
               std::function<void()> afterSlide) {
    const float height = panel->getContentSize().height;
    panel->setPosition(panel->getPositionX(), -height);
    if (spec.tag >= 0) host->addChild(panel, spec.zOrder, spec.tag);
    else host->addChild(panel, spec.zOrder);
    const uint8_t back = spec.backOpacity;
    panel->runAction(Sequence::create(
        EaseSineOut::create(MoveTo::create(spec.slideIn, Vec2(0, 0))),
        CallFunc::create([panel, back, afterSlide] {
            fadeBackdrop(panel, back, 0.2f);
            if (afterSlide) afterSlide();
        })));
}

void closePanel(LayoutPanel* panel, CloseStyle style, std::function<void()> remove) {
    if (!panel || panel->isClosing()) return;
    panel->setClosing();
    fadeBackdrop(panel, 0, 0.1f);
    const float height = panel->getContentSize().height;
    auto removeStep = CallFunc::create(std::move(remove));
    switch (style) {
        case CloseStyle::Hub:
            panel->runAction(Sequence::create(removeStep));
            break;
        case CloseStyle::SlideOut:
            panel->runAction(Sequence::create(
                EaseSineOut::create(MoveTo::create(0.2f, Vec2(panel->getPositionX(), -height))),
                removeStep));
            break;
        case CloseStyle::RiseThenDrop:
            panel->runAction(Sequence::create(
                MoveBy::create(0.2f, Vec2(0, 50)),
                MoveTo::create(0.3f, Vec2(panel->getPositionX(), -height)), removeStep));
            break;
    }
}

}  // namespace panels
