// Opening and closing panels, once for every host scene: each panel kind has one pointer in its
// host (null while closed) and the thin named entry points (`initShopZuanshi`,
// `removeActionGamePauseUI`, ...) call these.
//
// A kind's life: closed (null) -> sliding in -> open (backdrop fading in, then steady) ->
// closing (backdrop fading out, maybe sliding out) -> removed (null again). A kind that is open
// is not opened again, and a close that has started is not started again.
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

/// One panel kind as its host opens it.
struct PanelSetup {
    std::string file;       // layout file
    std::string className;  // name the panel's loader is registered under
    int zOrder = 0;
    int tag = -1;          // -1 = keep the layout's
    float slideIn = 0.2f;  // seconds to rise from below the screen
    uint8_t backOpacity = 180;
    CloseStyle close = CloseStyle::Hub;
};

/// Tags of the host's own actions on a panel, so they can be told from the layout's.
inline constexpr int kSlideActionTag = 0x9a1e;
inline constexpr int kBackdropActionTag = 0x9a1f;

/// Reads a panel's layout with `host` as the owner; null (logged) when the file or class fails.
LayoutPanel* loadPanel(engine::Node* host, const std::string& file, const std::string& className,
                       engine::NodeFactory factory);

/// Places a loaded panel one height below the screen, adds it to `host` and slides it in; then
/// `back` runs (the host's `XxxBack`), or, without one, the backdrop fades to `backOpacity`.
void showPanel(engine::Node* host, LayoutPanel* panel, const PanelSetup& setup,
               std::function<void()> back = {});

/// Fades the panel's backdrop to `opacity` over `seconds` (replacing a fade under way).
void fadeBackdrop(LayoutPanel* panel, uint8_t opacity, float seconds);

/// The `XxxBack` step: the backdrop fades in to `opacity` over 0.2 s, unless a close has begun.
void backPanel(LayoutPanel* panel, uint8_t opacity = 180);

/// Starts closing: backdrop out, then (by style) removal through `remove`. Ignored when the
/// panel is null or already closing; a close during the slide-in stops the slide.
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

/// Opens panel kind T into `slot` unless it is open: load, `initView(panel)`, show; `back` is
/// the host's `XxxBack`. Returns the open panel (the one already open, if any), or null when
/// the layout could not be read.
template <class T, class Init>
T* openPanel(engine::Node* host, T*& slot, const PanelSetup& setup, Init&& initView,
             std::function<void()> back = {}) {
    if (slot) return slot;
    LayoutPanel* loaded = loadPanel(host, setup.file, setup.className, engine::loaderFor<T>());
    T* panel = dynamic_cast<T*>(loaded);
    if (!panel) {
        if (loaded)
            engine::log("panel %s: layout root is not a %s", setup.file.c_str(),
                        setup.className.c_str());
        return nullptr;
    }
    slot = panel;
    initView(panel);
    showPanel(host, panel, setup, std::move(back));
    return panel;
}

}  // namespace panels

/// Defines the three thin host entry points of one panel kind besides its opening:
/// `Back` (backdrop in), `Close` (animated close in the setup's style, then `Remove`) and
/// `Remove` (removal that forgets the panel). `slot` is the host's pointer member, `setup` the
/// kind's `panels::PanelSetup`.
#define PANEL_HOST_ENTRY_POINTS(Host, slot, setup, Back, Close, Remove) \
    void Host::Back() { panels::backPanel(slot, (setup).backOpacity); } \
    void Host::Close() {                                                \
        panels::closePanel(slot, (setup).close, [this] { Remove(); });  \
    }                                                                   \
    void Host::Remove() { panels::removePanel(slot); }
