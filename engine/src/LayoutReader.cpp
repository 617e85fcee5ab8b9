/*
 * Reads a layout, from a file or a string, into a tree of nodes with its animation sequences. The
 * text is parsed to JSON, and for files the parsed form is shared between reads; a Builder then
 * checks it and makes the nodes through the factories of a NodeLoaderLibrary, noting which
 * members, custom properties and callbacks are to be connected. Only when the whole tree stands
 * does `LayoutReader::build` call out to the owner and the nodes, start the animation and send the
 * loaded notices. The first error ends a read with a logged message and a null result. Each read
 * replaces the error, animation and custom properties of the one before.
 */
#include "engine/LayoutReader.h"

#include <cxxabi.h>
#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <unordered_map>

#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/JsonText.h"
#include "engine/Layer.h"
#include "engine/LayoutProperties.h"
#include "engine/Log.h"
#include "engine/Services.h"

namespace engine {

// Loader library ---------------------------------------------------------------------------------

NodeLoaderLibrary* NodeLoaderLibrary::create() {
    auto* lib = new NodeLoaderLibrary();
    // Left to the autorelease pool, so a caller that wants the library beyond the current pool has
    // to retain it.
    lib->autorelease();
    return lib;
}

// The two colour layers need lambdas because their create functions take colours. They start from
// default colours, and the properties in the layout set the wanted ones afterwards.
NodeLoaderLibrary* NodeLoaderLibrary::newDefaultLibrary() {
    NodeLoaderLibrary* lib = create();
    lib->registerLoader("Node", loaderFor<Node>());
    lib->registerLoader("Layer", loaderFor<Layer>());
    lib->registerLoader("LayerColor", []() -> Node* { return LayerColor::create(Color4B()); });
    lib->registerLoader("LayerGradient",
                        []() -> Node* { return LayerGradient::create(Color4B(), Color4B()); });
    layout::registerEngineLoaders(*lib);
    return lib;
}

void NodeLoaderLibrary::registerLoader(const std::string& className, NodeFactory factory) {
    // An empty factory is turned away here because `buildNode` only tests whether a loader was
    // found, and then calls it.
    if (!factory) {
        log("NodeLoaderLibrary: empty factory for \"%s\" ignored", className.c_str());
        return;
    }
    // Registering a name again replaces its factory, so a library from `newDefaultLibrary` can be
    // given another maker for "Sprite", for example.
    loaders_[className] = std::move(factory);
}

void NodeLoaderLibrary::unregisterLoader(const std::string& className) {
    loaders_.erase(className);
}

// Returns a pointer into `loaders_`, not a copy, so it ends with the entry when the class is
// unregistered. Null means no such class.
const NodeFactory* NodeLoaderLibrary::getLoader(const std::string& className) const {
    auto it = loaders_.find(className);
    return it == loaders_.end() ? nullptr : &it->second;
}

// Custom property values -------------------------------------------------------------------------

int LayoutValue::asInt(int fallback) const {
    // Fractions are cut toward zero, so 2.9 gives 2 and -2.9 gives -2. Strings are not parsed:
    // "12" gives the fallback.
    switch (type()) {
        case Type::Int:
            return std::get<int>(v_);
        case Type::Float: {
            const double d = std::get<double>(v_);
            // A NaN would pass through clamp unchanged, and casting it to int is undefined. The
            // clamp does the same service for large values: 1e12 becomes 2147483647.
            if (std::isnan(d)) return fallback;
            return static_cast<int>(std::clamp<double>(d, std::numeric_limits<int>::min(),
                                                       std::numeric_limits<int>::max()));
        }
        case Type::Bool:
            return std::get<bool>(v_) ? 1 : 0;
        default:
            return fallback;
    }
}

double LayoutValue::asFloat(double fallback) const {
    switch (type()) {
        case Type::Int:
            return std::get<int>(v_);
        case Type::Float:
            return std::get<double>(v_);
        case Type::Bool:
            return std::get<bool>(v_) ? 1 : 0;
        default:
            return fallback;
    }
}

// Any number other than 0 counts as true. A string gives the fallback, even if it says "true".
bool LayoutValue::asBool(bool fallback) const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(v_);
        case Type::Int:
            return std::get<int>(v_) != 0;
        case Type::Float:
            return std::get<double>(v_) != 0;
        default:
            return fallback;
    }
}

std::string LayoutValue::asString() const {
    switch (type()) {
        case Type::String:
            return std::get<std::string>(v_);
        case Type::Int:
            return std::to_string(std::get<int>(v_));
        case Type::Float: {
            // The stream's default of six significant digits applies: 0.5 gives "0.5", but
            // 1234567.0 gives "1.23457e+06". Use `asFloat` where the exact value matters.
            std::ostringstream s;
            s << std::get<double>(v_);
            return s.str();
        }
        case Type::Bool:
            return std::get<bool>(v_) ? "true" : "false";
        default:
            return "";
    }
}

void logLayoutMemberMismatch(const char* memberName, const Node* node,
                             const std::type_info& expected, const CallSite& where) {
    int status = 0;
    // With a null buffer __cxa_demangle allocates the result by malloc, so it has to be released
    // with free and not delete. The text is copied into `kind` before that. If demangling fails,
    // the raw type name is logged instead.
    char* name = abi::__cxa_demangle(expected.name(), nullptr, nullptr, &status);
    const std::string kind = status == 0 && name ? name : expected.name();
    std::free(name);
    log("assertion failed: layout member \"%s\" is a %s, expected %s (%s:%u); left null",
        memberName, node->getClassName().c_str(), kind.c_str(), where.file, where.line);
}

// Reading ----------------------------------------------------------------------------------------

namespace {

// Whom a member or callback is connected to: the object passed in as owner, or the layout's own
// root node. None marks a node that is no member.
enum class Binding { None, Owner, Root };

// What `build` needs to know about a node once the tree is complete. `node` is a bare pointer that
// owns nothing, and `path` is the node's place in the JSON, kept for log messages.
struct BuiltNode {
    Node* node = nullptr;
    std::string path;
    std::string name;
    Binding memberOf = Binding::None;
    std::map<std::string, LayoutValue> custom;
};

// Points at a callback by sequence index and callback index, because the vectors holding them
// still grow during the read and a pointer to an element would not survive that.
struct PendingCallback {
    std::size_t sequence;
    std::size_t index;
    Binding target;
    std::string path;
};

// Keys outside these sets are warned about and skipped, not refused. "comment" is listed in each
// so that notes in a layout stay quiet.
const std::set<std::string> kTopKeys = {"format",    "version",  "root",
                                        "sequences", "autoPlay", "comment"};
const std::set<std::string> kNodeKeys = {
    "class",      "name",     "memberOf", "properties", "customProperties",
    "animations", "children", "comment"};
const std::set<std::string> kSequenceKeys = {"name",      "duration", "loop", "chainedSequence",
                                             "callbacks", "comment"};

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// Does the checking half of a read. Its methods return false as soon as something is wrong, and
// the results are to be taken only after `readTop` has returned true. `lib_` is a reference, so
// the library has to outlive the Builder.
class Builder : public layout::Context {
  public:
    Builder(std::string file, NodeLoaderLibrary& lib) : file_(std::move(file)), lib_(lib) {}

    bool fail(const std::string& path, const std::string& message) override {
        // Keeps the first error, the one nearest the cause. A message reads like "layout hud.json:
        // root.children[0].class: expected a class name". The constant false lets callers write
        // `return fail(...)`.
        if (error_.empty()) error_ = "layout " + file_ + ": " + path + ": " + message;
        return false;
    }
    void warn(const std::string& path, const std::string& message) override {
        log("layout %s: %s: %s", file_.c_str(), path.c_str(), message.c_str());
    }
    const std::string& error() const { return error_; }

    bool readTop(const Json::Value& top) {
        if (!top.isObject()) return fail("(top)", "expected an object");
        for (const std::string& key : top.getMemberNames())
            if (!kTopKeys.count(key)) warn(key, "unknown key ignored");
        // On a const value JsonCpp gives a null value for a key that is absent, so a missing
        // "format" fails the string test like a wrong one. Other required keys below rely on this
        // too.
        const Json::Value& format = top["format"];
        if (!format.isString() || format.asString() != "zorb-layout")
            return fail("format", "expected \"zorb-layout\"");
        const Json::Value& version = top["version"];
        if (!version.isInt()) return fail("version", "expected an integer");
        if (version.asInt() != 1)
            return fail("version", "version " + std::to_string(version.asInt()) +
                                       " is not understood (this reader reads version 1)");
        // Sequences come before the root, because each node's animations look up their sequence by
        // name and add tracks to it. The autoPlay name is checked against the same list.
        if (top.isMember("sequences") && !readSequences(top["sequences"])) return false;
        if (top.isMember("autoPlay")) {
            const Json::Value& a = top["autoPlay"];
            if (!a.isString()) return fail("autoPlay", "expected a sequence name");
            if (!sequenceIndex(a.asString()))
                return fail("autoPlay", "no sequence named " + quoted(a.asString()));
            autoPlay_ = a.asString();
        }
        if (!top.isMember("root")) return fail("root", "missing");
        return buildNode(top["root"], "root", parentSize, root_);
    }

    Node* root() const { return root_; }
    std::vector<BuiltNode>& built() { return built_; }
    std::vector<LayoutSequence>& sequences() { return sequences_; }
    std::vector<PendingCallback>& callbacks() { return callbacks_; }
    const std::string& autoPlay() const { return autoPlay_; }

    // The size the root is placed in; set it before `readTop`. In `buildNode` the parameter of the
    // same name hides it, and children get their own parent's content size.
    Size parentSize;

  private:
    // An optional rather than a bare number, so that index 0 is not mistaken for "not found".
    std::optional<std::size_t> sequenceIndex(const std::string& name) const {
        for (std::size_t i = 0; i < sequences_.size(); ++i)
            if (sequences_[i].name == name) return i;
        return std::nullopt;
    }

    bool readSequences(const Json::Value& list) {
        if (!list.isArray()) return fail("sequences", "expected an array of sequences");
        for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
            const std::string path = "sequences[" + std::to_string(i) + "]";
            const Json::Value& s = list[i];
            if (!s.isObject()) return fail(path, "expected an object (a sequence)");
            for (const std::string& key : s.getMemberNames())
                if (!kSequenceKeys.count(key)) warn(path + "." + key, "unknown key ignored");
            LayoutSequence seq;
            if (!s["name"].isString() || s["name"].asString().empty())
                return fail(path + ".name", "expected a non-empty string");
            seq.name = s["name"].asString();
            // Names have to be unique because animations, chains and autoPlay refer to sequences
            // by name, and the search would stop at the first of two.
            if (sequenceIndex(seq.name))
                return fail(path + ".name", "a second sequence named " + quoted(seq.name));
            if (!s["duration"].isNumeric() || !(s["duration"].asFloat() > 0))
                return fail(path + ".duration", "expected a number of seconds > 0");
            seq.duration = s["duration"].asFloat();
            if (s.isMember("loop")) {
                if (!s["loop"].isBool()) return fail(path + ".loop", "expected true or false");
                seq.loop = s["loop"].asBool();
            }
            if (s.isMember("chainedSequence")) {
                if (!s["chainedSequence"].isString())
                    return fail(path + ".chainedSequence", "expected a sequence name");
                seq.chainedSequence = s["chainedSequence"].asString();
            }
            // Needs `seq.duration` to be set already, and `seq` not yet in the list: the callbacks
            // use the list's present length as this sequence's index.
            if (s.isMember("callbacks") &&
                !readTimelineCallbacks(s["callbacks"], path + ".callbacks", seq))
                return false;
            sequences_.push_back(std::move(seq));
        }
        // Chains are checked in a second pass, once all names are known, so a sequence may chain
        // to one further down or to itself.
        for (std::size_t i = 0; i < sequences_.size(); ++i) {
            const std::string& chained = sequences_[i].chainedSequence;
            if (!chained.empty() && !sequenceIndex(chained))
                return fail("sequences[" + std::to_string(i) + "].chainedSequence",
                            "no sequence named " + quoted(chained));
        }
        return true;
    }

    bool readTimelineCallbacks(const Json::Value& list, const std::string& path,
                               LayoutSequence& seq) {
        if (!list.isArray()) return fail(path, "expected an array of callbacks");
        for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
            const std::string p = path + "[" + std::to_string(i) + "]";
            const Json::Value& c = list[i];
            if (!c.isObject()) return fail(p, "expected {\"time\": t, \"name\": \"...\"}");
            const Json::Value& time = c["time"];
            // Both ends count: in a sequence of 2 seconds, 0 and 2 are accepted and 2.1 is
            // refused.
            if (!time.isNumeric() || time.asFloat() < 0 || time.asFloat() > seq.duration)
                return fail(p + ".time", "expected a time within the sequence (0.." +
                                             layout::formatNumber(seq.duration) + ")");
            if (!c["name"].isString() || c["name"].asString().empty())
                return fail(p + ".name", "expected a callback name");
            // Without a "target" the root node is asked to resolve the callback.
            Binding target = Binding::Root;
            if (c.isMember("target")) {
                const Json::Value& t = c["target"];
                if (t.isString() && t.asString() == "owner")
                    target = Binding::Owner;
                else if (!(t.isString() && t.asString() == "root"))
                    return fail(p + ".target", "expected \"root\" or \"owner\"");
            }
            LayoutTimelineCallback cb;
            cb.time = time.asFloat();
            cb.name = c["name"].asString();
            // Recorded before the two lists grow, so their sizes are the indexes this entry is
            // about to have: the first callback of the third sequence gets {2, 0}.
            callbacks_.push_back({sequences_.size(), seq.callbacks.size(), target, p});
            seq.callbacks.push_back(std::move(cb));
        }
        return true;
    }

    // Builds a node and, by calling itself, everything beneath it. The order inside is fixed:
    // properties first, since they settle the node's size and position type, then animations,
    // which use the position type, then children, which are placed in that size. `out` stays null
    // unless the whole subtree succeeds.
    bool buildNode(const Json::Value& j, const std::string& path, const Size& parentSize,
                   Node*& out) {
        out = nullptr;
        if (!j.isObject()) return fail(path, "expected an object (a node)");
        for (const std::string& key : j.getMemberNames())
            if (!kNodeKeys.count(key)) warn(path + "." + key, "unknown key ignored");
        const Json::Value& cls = j["class"];
        if (!cls.isString()) return fail(path + ".class", "expected a class name");
        const NodeFactory* factory = lib_.getLoader(cls.asString());
        if (!factory)
            return fail(path + ".class",
                        "unknown class " + quoted(cls.asString()) + " (no loader registered)");
        // The RefPtr holds the node while its properties, animations and children are being read.
        RefPtr<Node> node((*factory)());
        if (!node)
            return fail(path + ".class",
                        "the loader of " + quoted(cls.asString()) + " made no node");

        // An index and not a reference, because building the children appends to `built_` and may
        // move its elements.
        const std::size_t self = built_.size();
        // Recorded before its children, so in `built_` a parent precedes everything under it. The
        // loaded notices at the end of `build` depend on that order.
        built_.push_back({node.get(), path, "", Binding::None, {}});
        if (j.isMember("name")) {
            if (!j["name"].isString()) return fail(path + ".name", "expected a string");
            node->setName(j["name"].asString());
            built_[self].name = j["name"].asString();
        }
        if (j.isMember("memberOf")) {
            const Json::Value& m = j["memberOf"];
            if (m.isString() && m.asString() == "owner")
                built_[self].memberOf = Binding::Owner;
            else if (m.isString() && m.asString() == "root")
                built_[self].memberOf = Binding::Root;
            else
                return fail(path + ".memberOf", "expected \"owner\" or \"root\"");
            // The name is what the binder is given to tell members apart, so a member without one
            // is refused.
            if (built_[self].name.empty())
                return fail(path + ".memberOf", "a member needs a \"name\"");
        }

        // Filled in by `applyProperties` and then handed to the animations, so that a position
        // keyframe is measured from the same corner as the "position" property.
        layout::Placement placement;
        placement.parentSize = parentSize;
        if (j.isMember("properties") && !layout::applyProperties(*this, node.get(), j["properties"],
                                                                 path + ".properties", placement))
            return false;
        if (j.isMember("customProperties") &&
            !readCustomProperties(j["customProperties"], path + ".customProperties",
                                  built_[self].custom))
            return false;
        if (j.isMember("animations") &&
            !readAnimations(node.get(), j["animations"], path + ".animations", placement))
            return false;

        if (j.isMember("children")) {
            const Json::Value& children = j["children"];
            if (!children.isArray()) return fail(path + ".children", "expected an array of nodes");
            for (Json::ArrayIndex i = 0; i < children.size(); ++i) {
                Node* child = nullptr;
                if (!buildNode(children[i], path + ".children[" + std::to_string(i) + "]",
                               node->getContentSize(), child))
                    return false;
                // The child joins only once its own subtree is finished, so the tree is put
                // together from the leaves up.
                node->addChild(child);
            }
        }
        out = node.get();
        return true;
    }

    bool readCustomProperties(const Json::Value& j, const std::string& path,
                              std::map<std::string, LayoutValue>& out) {
        if (!j.isObject()) return fail(path, "expected an object of name: value");
        for (const std::string& key : j.getMemberNames()) {
            const Json::Value& v = j[key];
            if (v.isBool())
                out[key] = LayoutValue::ofBool(v.asBool());
            else if ((v.type() == Json::intValue || v.type() == Json::uintValue) && v.isInt())
                out[key] = LayoutValue::ofInt(v.asInt());
            else if (v.isNumeric())
                out[key] = LayoutValue::ofFloat(v.asDouble());
            else if (v.isString())
                out[key] = LayoutValue::ofString(v.asString());
            else
                return fail(path + "." + key, "expected an integer, a number, a string or a bool");
        }
        return true;
    }

    bool readAnimations(Node* node, const Json::Value& j, const std::string& path,
                        const layout::Placement& placement) {
        if (!j.isObject()) return fail(path, "expected an object of sequence name: tracks");
        for (const std::string& seqName : j.getMemberNames()) {
            const std::string seqPath = path + "." + seqName;
            const auto index = sequenceIndex(seqName);
            if (!index) return fail(seqPath, "no sequence named " + quoted(seqName));
            // This reference stays good because no sequence is added once nodes are being built.
            LayoutSequence& seq = sequences_[*index];
            const Json::Value& tracks = j[seqName];
            if (!tracks.isObject())
                return fail(seqPath, "expected an object of property: keyframes");
            for (const std::string& propName : tracks.getMemberNames()) {
                const std::string trackPath = seqPath + "." + propName;
                const auto property = trackPropertyFromName(propName);
                if (!property)
                    return fail(trackPath,
                                "not an animatable property (position, scale, rotation, "
                                "opacity, color, visible, displayFrame)");
                LayoutTrack track;
                track.node = node;
                track.property = *property;
                if (!readKeyframes(node, tracks[propName], trackPath, seq, placement, track))
                    return false;
                // Tracks from different nodes gather in the one sequence, each carrying its own
                // node. A track goes in only after all its keyframes have passed.
                seq.tracks.push_back(std::move(track));
            }
        }
        return true;
    }

    bool readKeyframes(Node* node, const Json::Value& list, const std::string& path,
                       const LayoutSequence& seq, const layout::Placement& placement,
                       LayoutTrack& track) {
        // An empty list is refused, so a track that gets stored has at least one keyframe.
        if (!list.isArray() || list.empty()) return fail(path, "expected an array of keyframes");
        if (track.property == TrackProperty::DisplayFrame && !layout::isSpriteNode(node))
            return fail(path, "displayFrame animates sprites only");
        for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
            const std::string p = path + "[" + std::to_string(i) + "]";
            const Json::Value& k = list[i];
            if (!k.isObject()) return fail(p, "expected {\"time\": t, \"value\": v}");
            LayoutKeyframe kf;
            const Json::Value& time = k["time"];
            if (!time.isNumeric() || time.asFloat() < 0 || time.asFloat() > seq.duration)
                return fail(p + ".time", "expected a time within the sequence (0.." +
                                             layout::formatNumber(seq.duration) + ")");
            kf.time = time.asFloat();
            // Equal times are allowed: 0, 1, 1, 2 is in order, while 0, 2, 1 is not.
            if (!track.keyframes.empty() && kf.time < track.keyframes.back().time)
                return fail(p + ".time", "keyframes must be in time order");
            // Checked on its own so that the message says "missing" instead of complaining about
            // the kind of a null value.
            if (!k.isMember("value")) return fail(p + ".value", "missing");
            if (!layout::readTrackValue(*this, track.property, k["value"], p + ".value", placement,
                                        kf.value))
                return false;
            if (k.isMember("easing")) {
                const Json::Value& e = k["easing"];
                // A value that is not a string gives an empty optional, and so the same message as
                // an unknown easing name.
                const auto easing = e.isString() ? easingFromName(e.asString()) : std::nullopt;
                if (!easing)
                    return fail(p + ".easing",
                                "expected one of linear, instant, sineIn, sineOut, sineInOut, "
                                "easeIn, easeOut, easeInOut, backIn, backOut, backInOut, "
                                "bounceIn, bounceOut, bounceInOut, elasticIn, elasticOut");
                kf.easing = *easing;
            }
            kf.rate = 0;  // the easing's own default
            if (k.isMember("rate")) {
                if (!k["rate"].isNumeric() || !(k["rate"].asFloat() > 0))
                    return fail(p + ".rate", "expected a number > 0");
                kf.rate = k["rate"].asFloat();
            }
            for (const std::string& key : k.getMemberNames())
                if (key != "time" && key != "value" && key != "easing" && key != "rate" &&
                    key != "comment")
                    warn(p + "." + key, "unknown key ignored");
            track.keyframes.push_back(std::move(kf));
        }
        return true;
    }

    std::string file_;
    NodeLoaderLibrary& lib_;
    std::string error_;
    Node* root_ = nullptr;
    std::vector<BuiltNode> built_;
    std::vector<LayoutSequence> sequences_;
    std::vector<PendingCallback> callbacks_;
    std::string autoPlay_;
};

}  // namespace

// A null library means the engine's own classes; pass one to make further classes known to the
// layout.
LayoutReader::LayoutReader(NodeLoaderLibrary* library)
    : library_(library ? library : NodeLoaderLibrary::newDefaultLibrary()) {}

LayoutReader::~LayoutReader() = default;

// Places the root in the window, so a root size of 100 percent fills the screen.
Node* LayoutReader::readNodeGraphFromFile(const std::string& file, Ref* owner) {
    return readNodeGraphFromFile(file, owner, Director::getInstance()->getWinSize());
}

namespace {

// Every file read is kept parsed for the rest of the run, under its full path: the game builds
// the same few layouts again and again (a hit effect for every bullet), and parsing the JSON
// was most of what each build cost. Files that could not be read or parsed are not kept, so a
// file written or fixed later is read then.
using LayoutDocument = std::shared_ptr<const Json::Value>;

// Created on first use and shared by all readers, so a layout parsed by one is found by the next.
std::unordered_map<std::string, LayoutDocument>& layoutDocuments() {
    static std::unordered_map<std::string, LayoutDocument> documents;
    return documents;
}

/// Parses layout text; on failure `error` holds the line to log.
bool parseLayout(const std::string& text, const std::string& name, Json::Value& out,
                 std::string& error) {
    // Strict settings refuse comments, duplicate keys and text after the end of the JSON.
    Json::CharReaderBuilder rb;
    Json::CharReaderBuilder::strictMode(&rb.settings_);
    std::string errs;
    if (parseJson(text, out, &errs, rb)) return true;
    // JsonCpp spreads its errors over several lines; they are joined, and trailing blanks removed,
    // so that the log gets a single line.
    std::replace(errs.begin(), errs.end(), '\n', ' ');
    while (!errs.empty() && errs.back() == ' ') errs.pop_back();
    error = "layout " + name + ": bad JSON: " + errs;
    return false;
}

}  // namespace

// A read in progress is not disturbed, because it holds its own shared pointer to the document.
void LayoutReader::clearCache() { layoutDocuments().clear(); }

Node* LayoutReader::readNodeGraphFromFile(const std::string& file, Ref* owner,
                                          const Size& parentSize) {
    // Comes first because the steps after it write to `error_`, which this call empties.
    startRead(file, owner);
    Files* files = services().files;
    const std::string path = files ? files->fullPathFor(file) : std::string();
    auto& documents = layoutDocuments();
    // Held here, not looked up again: a node's loaded notice may read (or drop) layouts too.
    LayoutDocument document;
    // An empty path, from an unknown file or absent file services, is never looked up and ends in
    // the error below.
    if (auto it = path.empty() ? documents.end() : documents.find(path); it != documents.end()) {
        document = it->second;
    } else {
        std::optional<std::string> text = path.empty() ? std::nullopt : Files::readFile(path);
        if (!text) {
            error_ = "layout " + file + ": " +
                     (files ? "file not found" : "no resource files are set up");
            log("%s", error_.c_str());
            return nullptr;
        }
        auto parsed = std::make_shared<Json::Value>();
        if (!parseLayout(*text, file, *parsed, error_)) {
            log("%s", error_.c_str());
            return nullptr;
        }
        document = parsed;
        // Stored as soon as the JSON parses, before `build` has judged it as a layout. Text that
        // parses but is refused there is therefore kept too, and is read from disk again only
        // after `clearCache`.
        documents[path] = document;
    }
    return build(*document, file, owner, parentSize);
}

// Parses afresh on each call and leaves the shared documents alone; `name` serves for messages and
// as the layout's file name.
Node* LayoutReader::readNodeGraphFromString(const std::string& text, const std::string& name,
                                            Ref* owner, const Size& parentSize) {
    startRead(name, owner);
    Json::Value top;
    if (!parseLayout(text, name, top, error_)) {
        log("%s", error_.c_str());
        return nullptr;
    }
    return build(top, name, owner, parentSize);
}

// Forgets the results of the last read, so pointers obtained from `customProperties` before this
// are no longer valid.
void LayoutReader::startRead(const std::string& name, Ref* owner) {
    file_ = name;
    owner_ = owner;
    animation_.reset();
    custom_.clear();
    error_.clear();
}

// Connects things in a set order: members and custom properties, then callbacks, then the
// animation, then the loaded notices. A member or callback that can't be connected is logged and
// does not fail the read.
Node* LayoutReader::build(const Json::Value& top, const std::string& name, Ref* owner,
                          const Size& parentSize) {
    Builder b(name, *library_);
    b.parentSize = parentSize;
    if (!b.readTop(top) || !b.root()) {
        error_ = b.error().empty() ? "layout " + name + ": no root node" : b.error();
        log("%s", error_.c_str());
        return nullptr;
    }
    // The nodes were made autoreleased by their loaders; hold the tree while the owner and the
    // nodes hear of it, since their callbacks may do anything.
    RefPtr<Node> root(b.root());

    for (BuiltNode& n : b.built()) {
        if (n.memberOf != Binding::None) {
            Ref* target = n.memberOf == Binding::Owner ? owner : static_cast<Ref*>(root.get());
            // The cast of a null owner gives null as well, so `target` is tested first below to
            // let the log tell "no owner was given" from an object that takes no members.
            auto* binder = dynamic_cast<MemberBinder*>(target);
            const char* who = n.memberOf == Binding::Owner ? "owner" : "root";
            if (!target) {
                log("layout %s: %s: member \"%s\" not bound: no owner was given", name.c_str(),
                    n.path.c_str(), n.name.c_str());
            } else if (!binder) {
                log("layout %s: %s: member \"%s\" not bound: the %s takes no members", name.c_str(),
                    n.path.c_str(), n.name.c_str(), who);
            } else if (!binder->onAssignMember(target, n.name, n.node)) {
                log("layout %s: %s: member \"%s\" not bound by the %s", name.c_str(),
                    n.path.c_str(), n.name.c_str(), who);
            } else {
                n.node->setMemberName(n.name);
            }
        }
        if (!n.custom.empty()) {
            // The node itself is asked first, and the owner hears of the properties only if the
            // node does not listen.
            auto* listener = dynamic_cast<CustomPropertyListener*>(n.node);
            if (!listener) listener = dynamic_cast<CustomPropertyListener*>(owner);
            if (listener)
                for (const auto& [key, value] : n.custom)
                    listener->onAssignCustomProperty(n.node, key, value);
            // Comes after the listener loop because the move empties `n.custom`. The values are
            // stored whether or not anyone listened. The RefPtr keeps the node alive, so its
            // address, which is the key here, can't pass to another node meanwhile.
            custom_[n.node] = Properties{RefPtr<Node>(n.node), std::move(n.custom)};
        }
    }

    for (const PendingCallback& pc : b.callbacks()) {
        LayoutTimelineCallback& cb = b.sequences()[pc.sequence].callbacks[pc.index];
        Ref* target = pc.target == Binding::Owner ? owner : static_cast<Ref*>(root.get());
        // Has to happen before the sequences are moved into the animation manager, since the
        // result is written into the Builder's copy. With no owner the cast gives null and the
        // callback stays unresolved.
        if (auto* resolver = dynamic_cast<CallbackResolver*>(target))
            cb.callback = resolver->onResolveCallback(target, cb.name);
        if (!cb.callback)
            log("layout %s: %s: callback \"%s\" not resolved (%s); it will do nothing",
                name.c_str(), pc.path.c_str(), cb.name.c_str(),
                !target                       ? "no owner was given"
                : pc.target == Binding::Owner ? "by the owner"
                                              : "by the root");
    }

    animation_ = LayoutAnimationManager::create(name);
    // From here on the Builder's sequences are moved from and must not be read again.
    for (LayoutSequence& seq : b.sequences()) animation_->addSequence(std::move(seq));
    animation_->setAutoPlaySequenceName(b.autoPlay());
    animation_->bindRoot(root.get());
    root->setLayoutFile(name);
    // Runs after the sequences, the autoPlay name and the root are in place, and before the loaded
    // notices, so listeners meet an animation that has already been told to start.
    animation_->startAutoPlay();

    // Children before parents: a panel's notice comes when everything under it is ready.
    auto& built = b.built();
    // Walks the list backwards: nodes built as root, A, A1, B, with A1 under A, are notified as B,
    // A1, A, root. Passing `this` lets a listener ask the reader for its custom properties.
    for (auto it = built.rbegin(); it != built.rend(); ++it)
        if (auto* listener = dynamic_cast<NodeLoadedListener*>(it->node))
            listener->onNodeLoaded(it->node, this);
    // The local RefPtr lets go on return, so the caller has to retain the root or add it to a
    // parent before the autorelease pool drains.
    return root.get();
}

// Returns a copy. An unknown node and an unknown name both give a default-built value, so callers
// need no separate test for either.
LayoutValue LayoutReader::customProperty(const Node* node, const std::string& name) const {
    auto it = custom_.find(node);
    if (it == custom_.end()) return {};
    auto v = it->second.values.find(name);
    return v == it->second.values.end() ? LayoutValue() : v->second;
}

// Null if the node had no custom properties. The map belongs to the reader and lasts until its
// next read.
const std::map<std::string, LayoutValue>* LayoutReader::customProperties(const Node* node) const {
    auto it = custom_.find(node);
    return it == custom_.end() ? nullptr : &it->second.values;
}

}  // namespace engine
