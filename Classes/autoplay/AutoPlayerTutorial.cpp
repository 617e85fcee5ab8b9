// The hub stages of the tutorial, as a player plays them: look where the guide's window is
// and touch its middle, wait while the guide has no window, and afterwards close the pet
// panels the last stage leaves open.
#include <cstdio>
#include <string>

#include "app/LayoutPanel.h"
#include "autoplay/AutoPlayer.h"
#include "engine/Director.h"
#include "tutorial/PlayerGuide.h"

using namespace engine;

namespace {

// The pet panels the tutorial walks through; the bot has no business of its own there.
constexpr const char* kRosterPanels[] = {"PrtShopMenuUI", "PrtShopMenuCallSubUI", "PrtCWGH",
                                         "PrtGHXuanzeUI", "PrtZHUI"};

bool rosterPanel(const std::string& cls) {
    for (const char* n : kRosterPanels)
        if (cls == n) return true;
    return false;
}

// The open roster panel a finger reaches first.
LayoutPanel* topRosterPanel(Node* node, LayoutPanel* best = nullptr) {
    if (!node || !node->isVisible()) return best;
    if (auto* p = dynamic_cast<LayoutPanel*>(node);
        p && !p->isClosing() && rosterPanel(p->getClassName()) &&
        (!best || p->touchPriority() <= best->touchPriority()))
        best = p;
    for (Node* child : node->getChildren()) best = topRosterPanel(child, best);
    return best;
}

}  // namespace

bool AutoPlayer::answerGuide() {
    const PlayerGuide* guide = PlayerGuide::shown();
    if (!guide) {
        guideSeen_.clear();
        LayoutPanel* left = topRosterPanel(Director::getInstance()->getRunningScene());
        if (!left) return false;
        if (panelSettled(left)) pressButton(left->closeButton());
        return true;
    }
    if (!guide->window()) return true;  // the panel that moves it on is still coming
    const Rect w = *guide->window();
    char seen[96];
    std::snprintf(seen, sizeof seen, "%.0f %.0f %.0f %.0f", w.getMinX(), w.getMinY(), w.size.width,
                  w.size.height);
    // A window that has just moved gets one look before the touch, as the panels under it
    // settle.
    if (guideSeen_ != seen) {
        guideSeen_ = seen;
        return true;
    }
    guideSeen_.clear();
    tap(Vec2(w.getMidX(), w.getMidY()));
    return true;
}
