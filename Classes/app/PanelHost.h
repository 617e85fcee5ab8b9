// Opening and closing panels, once for every host scene: each panel kind has one pointer in its
// host (null while closed) and the thin named entry points (`initShopZuanshi`,
// `removeActionGamePauseUI`, ...) call these.
#pragma once

#include <functional>
#include <string>

#include "app/LayoutPanel.h"
#include "engine/Log.h"

namespace panels {

/// How a host closes a panel.
enum class CloseStyle {
    Hub,           // backdrop fades, the panel goes at its next action step
    SlideOut,      // backdrop fades, the panel slides one height down, then goes
    RiseThenDrop,  // the task game's shops: up 50 points, then down and out
};

struct OpenSpec {
    std::string file;       // layout file
    std::string className;  // name the panel's loader is registered under
    int zOrder = 0;
    int tag = -1;           // -1 = keep the layout's
    float slideIn = 0.2f;   // seconds to rise from below the screen
    uint8_t backOpacity = 180;
};

/// Reads a panel's layout with `host` as the owner; null (logged) when the file or class fails.
LayoutPanel* loadPanel(engine::Node* host, const std::string& file, const std::string& className,
                       engine::NodeFactory factory);

/// Places a loaded panel one height below the screen, adds it to `host` and slides it in; the
/// backdrop then fades to `backOpacity`.
void showPanel(engine::Node* host, LayoutPanel* panel, const OpenSpec& spec,
               std::function<void()> afterSlide = {});

/// Fades the panel's backdrop to `opacity` over `seconds`.
void fadeBackdrop(LayoutPanel* panel, uint8_t opacity, float seconds);

/// Starts closing: backdrop out, then (by style) removal through `remove`. Ignored when the
/// panel is null or already closing.
void closePanel(LayoutPanel* panel, CloseStyle style, std::function<void()> remove);

/// Stops the panel's actions and timers, removes it with clean-up and clears the pointer.
template <class T>
void removePanel(T*& slot) {
    if (!slot) return;
    T* p = slot;
    slot = nullptr;
    p->stopAllActions();
    p->unscheduleAllSelectors();
    p->removeFromParent(true);
}

/// Opens panel kind T into `slot` unless it is open: load, `initView(panel)`, show.
template <class T, class Init>
T* openPanel(engine::Node* host, T*& slot, const OpenSpec& spec, Init&& initView,
             std::function<void()> afterSlide = {}) {
    if (slot) return slot;
    LayoutPanel* loaded = loadPanel(host, spec.file, spec.className, engine::loaderFor<T>());
    T* panel = dynamic_cast<T*>(loaded);
    if (!panel) {
        if (loaded) engine::log("panel %s: layout root is not a %s", spec.file.c_str(),
                                spec.className.c_str());
        return nullptr;
    }
    slot = panel;
    initView(panel);
    showPanel(host, panel, spec, std::move(afterSlide));
    return panel;
}

}  // namespace panels
