// Opening and closing panels, once for every host scene: each panel kind is one `PanelSlot`
// member of its host (empty while closed); the design's named entry points (`initShopZuanshi`,
// `removeActionGamePauseUI`, ...) are one-line forwards to it.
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
    AtOnce,        // gone in the same call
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

/// The back key away from a battle: the topmost open dialog under `root` (the one a finger
/// reaches first) is closed by pressing its close button, when it has one on screen; a dialog
/// without one keeps the back key from the dialogs under it. True when a button was pressed.
bool pressTopCloseButton(engine::Node* root);

/// Stops the panel's actions and timers and removes it with clean-up.
void detachPanel(LayoutPanel* panel);

/// The same for a layer its host places at once (no slide, no close: the battle's display, the
/// capture ball), held in a plain pointer that is cleared.
template <class T>
void removePanel(T*& held) {
    if (!held) return;
    T* p = held;
    held = nullptr;
    detachPanel(p);
}

/// Logs that a panel kind could not be opened from `file`.
void logNotAPanel(const std::string& file, const std::string& className);

/// One panel kind of a host: the host's one line per kind. It opens the kind once (a kind
/// that is open is not opened again), slides it in, fades its backdrop in, closes it in the
/// setup's style and forgets it when it goes. The panel's own close buttons reach `close`
/// through `LayoutPanel::requestClose`.
template <class T>
class PanelSlot {
  public:
    PanelSlot(engine::Node* host, PanelSetup setup) : setup(std::move(setup)), host_(host) {}
    PanelSlot(const PanelSlot&) = delete;
    PanelSlot& operator=(const PanelSlot&) = delete;

    /// Opens the kind unless it is open: load, `init(panel)` (its arguments and its callbacks
    /// to the host), slide in; once in place the backdrop fades in, or, when given, `whenIn`
    /// runs instead (a host's `XxxBack` with more to do, which calls `back` itself). Returns
    /// the open panel (the one already open, if any), or null when the layout could not be read.
    template <class Init>
    T* open(Init&& init, std::function<void()> whenIn = {}) {
        if (panel_) return panel_;
        LayoutPanel* loaded = loadPanel(host_, setup.file, setup.className, engine::loaderFor<T>());
        T* panel = dynamic_cast<T*>(loaded);
        if (!panel) {
            if (loaded) logNotAPanel(setup.file, setup.className);
            return nullptr;
        }
        panel_ = panel;
        whenIn_ = std::move(whenIn);
        panel->closeRequest = [this] { close(); };
        init(panel);
        showPanel(host_, panel, setup, [this] {
            if (whenIn_)
                whenIn_();
            else
                back();
        });
        return panel_;
    }
    /// Instantiated only where it is called, so a kind without initView needs no constraint
    /// (one would be checked where the host holds the slot, with the kind still incomplete).
    T* open() {
        return open([](T* p) { p->initView(); });
    }

    /// The backdrop fades in (not once a close has begun).
    void back() { backPanel(panel_, setup.backOpacity); }
    /// Starts the animated close; `closed` (or, unset, `remove`) ends it. A second close, or a
    /// close of a kind that is not open, does nothing.
    void close() {
        closePanel(panel_, setup.close, [this] {
            if (closed)
                closed();
            else
                remove();
        });
    }
    /// Takes the panel away now and forgets it.
    void remove() {
        T* p = panel_;
        panel_ = nullptr;
        if (p) detachPanel(p);
    }

    T* get() const { return panel_; }
    operator T*() const { return panel_; }
    T* operator->() const { return panel_; }

    /// Where and how the kind opens; a host may change it between openings (a file per kind).
    PanelSetup setup;
    /// The host's own end of a close, when its removal has a follow-up; it removes through
    /// `remove`.
    std::function<void()> closed;

  private:
    engine::Node* host_;
    T* panel_ = nullptr;
    std::function<void()> whenIn_;
};

}  // namespace panels
