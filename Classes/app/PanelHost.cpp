/*
 * Reads panels from layout files, slides them in and out, and presses their close button for the
 * back key. PanelSlot drives the usual path: loadPanel, showPanel, closePanel, and detachPanel as
 * the end of the removal. Slide and backdrop fade run as separately tagged actions, so either can
 * be stopped alone. The panel's closing flag ties the steps together: once set, no later fade-in
 * or second close gets through.
 */
#include "app/PanelHost.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Touch.h"

using namespace engine;

namespace panels {

LayoutPanel* loadPanel(Node* host, const std::string& file, const std::string& className,
                       NodeFactory factory) {
    // A new library for each load keeps the class registered here out of other loads.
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
    Node* back = panel->backdrop();
    if (!back) return;
    // Two fades running together would both write the opacity. A close during the 0.2 s fade-in
    // must therefore end that fade before its own begins.
    back->stopActionByTag(kBackdropActionTag);
    Action* fade = FadeTo::create(seconds, opacity);
    fade->setTag(kBackdropActionTag);
    back->runAction(fade);
}

void backPanel(LayoutPanel* panel, uint8_t opacity) {
    // A host can call this late; fading in after a close has begun would replace the fade-out.
    if (!panel || panel->isClosing()) return;
    fadeBackdrop(panel, opacity, 0.2f);
}

void showPanel(Node* host, LayoutPanel* panel, const PanelSetup& setup,
               std::function<void()> back) {
    const float height = panel->getContentSize().height;
    // A panel 960 high starts at y -960. The slide ends at (0, 0), so an x set by the layout holds
    // only at the start and is drawn to 0 on the way.
    panel->setPosition(panel->getPositionX(), -height);
    if (setup.tag >= 0)
        host->addChild(panel, setup.zOrder, setup.tag);
    else
        host->addChild(panel, setup.zOrder);
    if (!back) {
        // The opacity is copied because the callback runs after the slide, when the setup behind
        // the reference may have changed.
        const uint8_t opacity = setup.backOpacity;
        back = [panel, opacity] { backPanel(panel, opacity); };
    }
    Action* slide = Sequence::create(EaseSineOut::create(MoveTo::create(setup.slideIn, Vec2(0, 0))),
                                     CallFunc::create(std::move(back)));
    slide->setTag(kSlideActionTag);
    panel->runAction(slide);
}

void closePanel(LayoutPanel* panel, CloseStyle style, std::function<void()> remove) {
    if (!panel || panel->isClosing()) return;
    // Set before anything else, so a repeated press cannot run the removal twice.
    panel->setClosing();
    // A close while the panel still rises wins over the rise (and over its backdrop step).
    panel->stopActionByTag(kSlideActionTag);
    fadeBackdrop(panel, 0, 0.1f);
    if (style == CloseStyle::AtOnce) {
        // The removal may destroy the panel, so nothing may use it after this call.
        remove();
        return;
    }
    const float height = panel->getContentSize().height;
    FiniteTimeAction* removeStep = CallFunc::create(std::move(remove));
    Action* close = nullptr;
    switch (style) {
        case CloseStyle::Hub:
            // The removal waits for the action step, so a close button's own handler can return
            // before its panel goes.
            close = Sequence::create({removeStep});
            break;
        case CloseStyle::SlideOut:
            close = Sequence::create(
                EaseSineOut::create(MoveTo::create(0.2f, Vec2(panel->getPositionX(), -height))),
                removeStep);
            break;
        case CloseStyle::RiseThenDrop:
            // The drop starts from wherever the rise ended, and the whole takes 0.5 s before the
            // removal.
            close = Sequence::create(MoveBy::create(0.2f, Vec2(0, 50)),
                                     MoveTo::create(0.3f, Vec2(panel->getPositionX(), -height)),
                                     removeStep);
            break;
        case CloseStyle::AtOnce:
            break;
    }
    close->setTag(kSlideActionTag);
    panel->runAction(close);
}

namespace {

// Walks depth first, parents before children. A hidden node cuts off its whole subtree, so panels
// under it are not found.
void collectPanels(Node* node, std::vector<LayoutPanel*>& out) {
    if (!node->isVisible()) return;
    if (auto* p = dynamic_cast<LayoutPanel*>(node); p && p->isTouchEnabled()) out.push_back(p);
    for (Node* child : node->getChildren()) collectPanels(child, out);
}

}  // namespace

bool pressTopCloseButton(Node* root) {
    if (!root) return false;
    std::vector<LayoutPanel*> open;
    collectPanels(root, open);
    // With priorities -9, -20, -20 in the order met, the second beats the first and the third
    // beats the second, since an equal priority also wins.
    LayoutPanel* top = nullptr;
    // Dialogs are the panels with a dimming backdrop (bars and the hub's main panel have none
    // and let touches through). Lower priorities take a touch first; among equals the one
    // met later is drawn over.
    for (LayoutPanel* p : open)
        if (p->backdrop() && p->touchPriority() != LayoutPanel::kNoTouch &&
            (!top || p->touchPriority() <= top->touchPriority()))
            top = p;
    if (!top || top->isClosing()) return false;
    Node* button = top->closeButton();
    if (!button || !button->isVisible() || !button->getParent()) return false;
    // A real press through the touch dispatcher: the panel's own feedback and close run.
    const Rect box = button->getBoundingBox();
    Touch t;
    // The bounding box is in the parent's coordinates, so the parent converts its centre to the
    // world point a finger would touch.
    t.location = t.previous = t.start =
        button->getParent()->convertToWorldSpace(Vec2(box.getMidX(), box.getMidY()));
    TouchDispatcher* touches = Director::getInstance()->getTouchDispatcher();
    touches->touchBegan(t);
    touches->touchEnded(t);
    // True says the press was sent, not that the panel has closed.
    return true;
}

void detachPanel(LayoutPanel* panel) {
    // Actions and timers are stopped before the removal so that no callback holding this panel can
    // fire afterwards.
    panel->stopAllActions();
    panel->unscheduleAllSelectors();
    panel->removeFromParent(true);
}

void logNotAPanel(const std::string& file, const std::string& className) {
    log("panel %s: layout root is not a %s", file.c_str(), className.c_str());
}

}  // namespace panels
