// Timeline sequences of a layout file and the manager that plays them.
//
// A sequence is a named timeline: per-node keyframe tracks for one property each, optional named
// callbacks at given times, a duration, and either a loop or a sequence chained after it. The
// manager runs each track as an action on its node and the sequence's clock as an action on the
// layout's root, so a timeline advances only while the root is on stage and stops with the
// root's clean-up. The root keeps its manager alive while it lives; the manager keeps the other
// animated nodes alive, so a node removed by the game mid-sequence is never touched after death.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/SpriteFrame.h"
#include "engine/Types.h"

namespace engine {

class Node;
class LayoutTrackAction;
class LayoutClockAction;

/// How a keyframe moves on to the next one.
enum class Easing {
    Linear,
    Instant,  // hold the value, jump at the next keyframe
    SineIn,
    SineOut,
    SineInOut,
    EaseIn,  // power curves; the keyframe's rate is the exponent
    EaseOut,
    EaseInOut,
    BackIn,
    BackOut,
    BackInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
    ElasticIn,  // the keyframe's rate is the period
    ElasticOut,
};

/// Eased progress for `t` in [0, 1]: rate is the exponent of EaseIn/Out/InOut, the period of
/// the elastic curves, unused otherwise. Instant gives 0 before the end and 1 at it.
float applyEasing(Easing e, float t, float rate);
/// Easing by its layout-file name ("linear", "sineOut", ...); nullopt for an unknown name.
std::optional<Easing> easingFromName(const std::string& name);
/// Layout-file name of an easing.
const char* easingName(Easing e);

/// The node properties a track can animate.
enum class TrackProperty { Position, Scale, Rotation, Opacity, Color, Visible, DisplayFrame };

/// Track property by its layout-file name ("position", "displayFrame", ...).
std::optional<TrackProperty> trackPropertyFromName(const std::string& name);
const char* trackPropertyName(TrackProperty p);

/// One keyframe value. Position and scale use x, y; rotation and opacity x; colour x, y, z
/// (0..255); visible uses flag; displayFrame uses spriteFrame (frame names the file's choice;
/// a frame that could not be found is null and shows nothing new).
struct TrackValue {
    float x = 0, y = 0, z = 0;
    bool flag = false;
    std::string frame;
    RefPtr<SpriteFrame> spriteFrame;
};

struct LayoutKeyframe {
    float time = 0;  // seconds from the start of the sequence
    TrackValue value;
    Easing easing = Easing::Linear;  // towards the next keyframe
    float rate = 2;
};

struct LayoutTrack {
    Node* node = nullptr;
    TrackProperty property = TrackProperty::Position;
    std::vector<LayoutKeyframe> keyframes;  // time order
    /// Value at `time` seconds: held before the first and after the last keyframe.
    TrackValue valueAt(float time) const;
};

/// A named callback at a time of a sequence; it gets the layout's root.
struct LayoutTimelineCallback {
    float time = 0;
    std::string name;
    std::function<void(Node*)> callback;  // empty when nobody resolved the name
};

struct LayoutSequence {
    std::string name;
    float duration = 0;
    bool loop = false;            // starts over at the end (a chained sequence is then ignored)
    std::string chainedSequence;  // played when this one ends ("" = none)
    std::vector<LayoutTrack> tracks;
    std::vector<LayoutTimelineCallback> callbacks;  // put in time order by the manager
};

/// Writes a track value into its node.
void applyTrackValue(Node* node, TrackProperty p, const TrackValue& v);
/// Reads a node's current value of a track property.
TrackValue readTrackValue(const Node* node, TrackProperty p);

class LayoutAnimationManager : public Ref {
  public:
    /// Makes an empty autoreleased manager; `fileName` labels its log lines.
    static LayoutAnimationManager* create(const std::string& fileName = "");
    ~LayoutAnimationManager() override;

    // Set-up (the layout reader does this) ---------------------------------------------------
    /// Adds a sequence (before `bindRoot`); its callbacks are put in time order.
    void addSequence(LayoutSequence sequence);
    /// Names the sequence that `bindRoot` starts ("" = none).
    void setAutoPlaySequenceName(const std::string& name) { autoPlay_ = name; }
    /// Ties the manager to the layout's root: records each animated property's loaded value,
    /// keeps the animated nodes, and lets the root keep the manager alive. Once only.
    void bindRoot(Node* root);
    /// Starts the auto-play sequence, if any.
    void startAutoPlay();

    // Playing -------------------------------------------------------------------------------
    /// Sequences in file order.
    const std::vector<LayoutSequence>& getSequences() const { return sequences_; }
    /// The sequence of that name, or null.
    const LayoutSequence* getSequence(const std::string& name) const;
    /// Plays a sequence from its start, stopping the one under way; false (logged) when there is
    /// no such sequence or the root is gone.
    bool runAnimationsForSequenceNamed(const std::string& name);
    /// Same, first moving every animated property from where it stands to the sequence's first
    /// keyframe over `tween` seconds (linearly); the sequence starts after the tween.
    bool runAnimationsForSequenceNamedTweenDuration(const std::string& name, float tween);
    /// Stops the sequence under way where it stands; no callback fires.
    void stopAnimations();
    /// Name of the sequence under way ("" when none).
    const std::string& getRunningSequenceName() const;
    bool isPlaying() const { return running_ >= 0; }
    /// Seconds into the sequence under way (tween included).
    float getRunningTime() const { return clockTime_; }
    const std::string& getAutoPlaySequenceName() const { return autoPlay_; }
    /// Name of the sequence that ended last ("" before any).
    const std::string& getLastCompletedSequenceName() const { return lastCompleted_; }
    /// Called each time a sequence reaches its end: once for a plain sequence, at every lap of a
    /// looping one. A chained sequence has already started when it runs, so the callback may
    /// start another sequence instead.
    void setAnimationCompletedCallback(std::function<void()> cb) { completed_ = std::move(cb); }
    /// The layout's root while it lives and has not been cleaned up; null after.
    Node* getRootNode() const { return root_; }
    /// Name of the layout file the manager came from.
    const std::string& getFileName() const { return file_; }

  private:
    friend class LayoutClockAction;
    friend struct LayoutRootAnchor;
    LayoutAnimationManager() = default;
    void clockAdvanced(unsigned play, float time);
    void clockFinished(unsigned play, float overshoot);
    void rootGone();
    bool play(int index, float tween, float offset);
    void stopTracks(bool snapToEnd);
    void fireCallbacksUpTo(float time);
    int indexOf(const std::string& name) const;

    struct BaseValue {
        Node* node;
        TrackProperty property;
        TrackValue value;
    };
    std::string file_;
    std::vector<LayoutSequence> sequences_;
    std::vector<BaseValue> base_;
    std::vector<RefPtr<Node>> kept_;                 // animated nodes other than the root
    std::vector<RefPtr<LayoutTrackAction>> tracks_;  // of the sequence under way
    RefPtr<LayoutClockAction> clock_;                // on the root
    Node* root_ = nullptr;
    bool bound_ = false;
    std::string autoPlay_;
    std::string lastCompleted_;
    std::function<void()> completed_;
    int running_ = -1;
    unsigned play_ = 0;  // bumps at every start and stop
    float tween_ = 0;
    float clockTime_ = 0;
    float lastCallbackTime_ = -1;
};

}  // namespace engine
