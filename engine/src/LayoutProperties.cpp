/*
 * Turns the JSON values of a layout into setter calls on nodes and into the values of animation
 * keyframes. The small readers at the top test the JSON kind before they convert, and write their
 * result only on success; their callers add the path and report through the Context, where `fail`
 * ends the read and `warn` lets it go on. `applyProperties` puts class-specific keys through a
 * table, then handles the generic keys in a fixed order. The position type it finds stays in the
 * caller's Placement, and `readTrackValue` uses that for Position keyframes, so a node's
 * properties have to be read before its tracks.
 */
#include "engine/LayoutProperties.h"

#include <sstream>

#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/LayoutReader.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace engine::layout {

namespace {

// The array test comes before any indexing, because JsonCpp raises an error when a value of
// another kind, such as a string, is indexed by number. Exactly two numbers are accepted, so [1,
// 2, 3] fails.
bool readVec2(const Json::Value& v, Vec2& out) {
    if (!v.isArray() || v.size() != 2 || !v[0].isNumeric() || !v[1].isNumeric()) return false;
    out = {v[0].asFloat(), v[1].asFloat()};
    return true;
}

// The range test runs on the int, before the cast: 300 cast first would wrap to 44 and pass.
// JsonCpp also counts a whole number written as 255.0 as an int, but not 127.5.
bool readByte(const Json::Value& v, uint8_t& out) {
    if (!v.isInt() || v.asInt() < 0 || v.asInt() > 255) return false;
    out = static_cast<uint8_t>(v.asInt());
    return true;
}

bool readColor(const Json::Value& v, Color3B& out) {
    if (!v.isArray() || v.size() != 3) return false;
    // The bytes gather in a local array so that a bad last entry, as in [255, 128, 300], leaves
    // `out` untouched rather than half written.
    uint8_t c[3];
    for (Json::ArrayIndex i = 0; i < 3; ++i)
        if (!readByte(v[i], c[i])) return false;
    out = {c[0], c[1], c[2]};
    return true;
}

// A single number scales both axes alike: 1.5 gives {1.5, 1.5}. Anything else has to be a pair.
// The "scale" property and Scale keyframes both come through here, so they take the same two
// spellings.
bool readScale(const Json::Value& v, Vec2& out) {
    if (v.isNumeric()) {
        out = {v.asFloat(), v.asFloat()};
        return true;
    }
    return readVec2(v, out);
}

const char* const kExpectVec2 = "expected [x, y]";
const char* const kExpectSize = "expected [w, h]";
const char* const kExpectColor = "expected [r, g, b], each an integer 0..255";
const char* const kExpectByte = "expected an integer 0..255";
const char* const kExpectNumber = "expected a number";
const char* const kExpectBool = "expected true or false";
const char* const kExpectInt = "expected an integer";
const char* const kExpectScale = "expected a number or [sx, sy]";

// Properties that only some classes have. `applies` says whether the node is of the class.
struct TypedProperty {
    // Not unique in the table: "text" has one row for LabelTTF and one for LabelAtlas, and
    // `applies` chooses between them.
    const char* key;
    // Used for the text of a warning; the class test itself is `applies`.
    const char* className;
    bool (*applies)(const Node*);
    // Called after `applies` has passed. It returns false only when it has called `fail`; a
    // picture that can't be found is warned about and still returns true.
    bool (*apply)(Context&, Node*, const Json::Value&, const std::string& path);
};

// The dynamic_cast lets subclasses of T match as well, and gives false for a null node.
template <class T>
bool isA(const Node* n) {
    return dynamic_cast<const T*>(n) != nullptr;
}

// Reports success without doing anything, since `applyLabelAtlas` has already run by the time the
// table is searched. The rows that use it keep the loop from warning about these keys.
bool handledAsGroup(Context&, Node*, const Json::Value&, const std::string&) { return true; }

// Like Sprite::create: a registered frame first (a sheet's picture may carry the name of one of
// its frames), then a picture file.
SpriteFrame* findSpriteFrame(const std::string& name) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    if (cache->hasSpriteFrame(name)) return cache->getSpriteFrameByName(name);
    // The path is tested first so that a name with no file behind it gives null, and each caller
    // can then log its own warning.
    if (!resolveResourcePath(name).empty()) return SpriteFrame::create(name);
    return nullptr;
}

// Takes a digit label's keys in one go because `initWithString` needs them in a single call. Atlas
// and glyph belong together: with both the label is built, with neither just its text is set, and
// with one alone the read fails.
bool applyLabelAtlas(Context& c, LabelAtlas* label, const Json::Value& props,
                     const std::string& path) {
    const bool hasAtlas = props.isMember("atlas"), hasGlyph = props.isMember("glyph");
    std::string text;
    if (props.isMember("text")) {
        if (!props["text"].isString()) return c.fail(path + ".text", "expected a string");
        text = props["text"].asString();
    }
    if (!hasAtlas && !hasGlyph) {
        if (props.isMember("startChar"))
            c.warn(path + ".startChar", "given without an atlas; ignored");
        label->setString(text);
        return true;
    }
    if (!hasAtlas) return c.fail(path + ".atlas", "a digit label needs its atlas picture");
    if (!hasGlyph) return c.fail(path + ".glyph", "a digit label needs its glyph size");
    const Json::Value& atlas = props["atlas"];
    if (!atlas.isString() || atlas.asString().empty())
        return c.fail(path + ".atlas", "expected a picture name");
    Vec2 glyph;
    // The comparisons are negated so that a NaN would be refused too, as it is not greater than 0.
    if (!readVec2(props["glyph"], glyph) || !(glyph.x > 0) || !(glyph.y > 0))
        return c.fail(path + ".glyph", "expected [w, h], both > 0");
    int startChar = '0';
    if (props.isMember("startChar")) {
        const Json::Value& sc = props["startChar"];
        // size() counts bytes, so a character that takes several bytes in UTF-8, such as "é", is
        // refused.
        if (!sc.isString() || sc.asString().size() != 1)
            return c.fail(path + ".startChar", "expected one character");
        // Going through unsigned char keeps codes above 127 positive on platforms where char is
        // signed. "A" gives 65.
        startChar = static_cast<unsigned char>(sc.asString()[0]);
    }
    // An unusable picture is a warning and not a failure, so the rest of the layout is still
    // built.
    if (!label->initWithString(text, atlas.asString(), glyph.x, glyph.y, startChar))
        c.warn(path + ".atlas", "picture \"" + atlas.asString() + "\" unusable; label left empty");
    return true;
}

// Serves both the startColor and the endColor row, told apart by `start`. The static_cast does no
// check of its own: it relies on the row's `applies` having passed.
bool gradientColor(Context& c, Node* n, const Json::Value& v, const std::string& path, bool start) {
    Color3B col;
    if (!readColor(v, col)) return c.fail(path, kExpectColor);
    auto* g = static_cast<LayerGradient*>(n);
    if (start)
        g->setStartColor(col);
    else
        g->setEndColor(col);
    return true;
}

bool gradientOpacity(Context& c, Node* n, const Json::Value& v, const std::string& path,
                     bool start) {
    uint8_t o;
    if (!readByte(v, o)) return c.fail(path, kExpectByte);
    auto* g = static_cast<LayerGradient*>(n);
    if (start)
        g->setStartOpacity(o);
    else
        g->setEndOpacity(o);
    return true;
}

// The first row whose key and class both match is used. The lambdas capture nothing, which is what
// lets them convert to the plain function pointers in TypedProperty. A further class-specific
// property needs a row here and no change to the loop in `applyProperties`.
const TypedProperty kTypedProperties[] = {
    {"startColor", "LayerGradient", isA<LayerGradient>,
     [](Context& c, Node* n, const Json::Value& v, const std::string& p) {
         return gradientColor(c, n, v, p, true);
     }},
    {"endColor", "LayerGradient", isA<LayerGradient>,
     [](Context& c, Node* n, const Json::Value& v, const std::string& p) {
         return gradientColor(c, n, v, p, false);
     }},
    {"startOpacity", "LayerGradient", isA<LayerGradient>,
     [](Context& c, Node* n, const Json::Value& v, const std::string& p) {
         return gradientOpacity(c, n, v, p, true);
     }},
    {"endOpacity", "LayerGradient", isA<LayerGradient>,
     [](Context& c, Node* n, const Json::Value& v, const std::string& p) {
         return gradientOpacity(c, n, v, p, false);
     }},
    {"vector", "LayerGradient", isA<LayerGradient>,
     [](Context& c, Node* n, const Json::Value& v, const std::string& p) {
         Vec2 along;
         if (!readVec2(v, along)) return c.fail(p, kExpectVec2);
         static_cast<LayerGradient*>(n)->setVector(along);
         return true;
     }},
    {"frame", "Sprite", isA<Sprite>,
     [](Context& c, Node* n, const Json::Value& v, const std::string& p) {
         if (!v.isString() || v.asString().empty())
             return c.fail(p, "expected a picture or sprite frame name");
         // A name that finds nothing leaves the sprite's present frame alone and the read goes on,
         // while a value of the wrong kind ends it.
         if (SpriteFrame* f = findSpriteFrame(v.asString()))
             static_cast<Sprite*>(n)->setDisplayFrame(f);
         else
             c.warn(p, "no picture or sprite frame named \"" + v.asString() + "\"; left empty");
         return true;
     }},
    {"flip", "Sprite", isA<Sprite>,
     [](Context& c, Node* n, const Json::Value& v, const std::string& p) {
         if (!v.isArray() || v.size() != 2 || !v[0].isBool() || !v[1].isBool())
             return c.fail(p, "expected [flipX, flipY], each true or false");
         static_cast<Sprite*>(n)->setFlipX(v[0].asBool());
         static_cast<Sprite*>(n)->setFlipY(v[1].asBool());
         return true;
     }},
    {"blend", "Sprite", isA<Sprite>,
     [](Context& c, Node* n, const Json::Value& v, const std::string& p) {
         // A value that is not a string turns into an empty one, and so ends in the same failure
         // as an unknown word.
         const std::string b = v.isString() ? v.asString() : "";
         if (b != "alpha" && b != "additive")
             return c.fail(p, "expected \"alpha\" or \"additive\"");
         static_cast<Sprite*>(n)->setBlendAdditive(b == "additive");
         return true;
     }},
    {"text", "LabelTTF", isA<LabelTTF>,
     [](Context& c, Node* n, const Json::Value& v, const std::string& p) {
         if (!v.isString()) return c.fail(p, "expected a string");
         static_cast<LabelTTF*>(n)->setString(v.asString());
         return true;
     }},
    {"font", "LabelTTF", isA<LabelTTF>,
     [](Context& c, Node* n, const Json::Value& v, const std::string& p) {
         if (!v.isString() || v.asString().empty()) return c.fail(p, "expected a font name");
         static_cast<LabelTTF*>(n)->setFontName(v.asString());
         return true;
     }},
    {"fontSize", "LabelTTF", isA<LabelTTF>,
     [](Context& c, Node* n, const Json::Value& v, const std::string& p) {
         if (!v.isNumeric() || !(v.asFloat() > 0)) return c.fail(p, "expected a number > 0");
         static_cast<LabelTTF*>(n)->setFontSize(v.asFloat());
         return true;
     }},
    {"dimensions", "LabelTTF", isA<LabelTTF>,
     [](Context& c, Node* n, const Json::Value& v, const std::string& p) {
         Vec2 d;
         // Zero is allowed here, unlike in fontSize: [200, 0] passes and [-1, 20] fails.
         if (!readVec2(v, d) || d.x < 0 || d.y < 0) return c.fail(p, kExpectSize);
         static_cast<LabelTTF*>(n)->setDimensions({d.x, d.y});
         return true;
     }},
    {"hAlign", "LabelTTF", isA<LabelTTF>,
     [](Context& c, Node* n, const Json::Value& v, const std::string& p) {
         const std::string a = v.isString() ? v.asString() : "";
         if (a == "left")
             static_cast<LabelTTF*>(n)->setHorizontalAlignment(TextHAlignment::Left);
         else if (a == "center")
             static_cast<LabelTTF*>(n)->setHorizontalAlignment(TextHAlignment::Center);
         else if (a == "right")
             static_cast<LabelTTF*>(n)->setHorizontalAlignment(TextHAlignment::Right);
         else
             return c.fail(p, "expected \"left\", \"center\" or \"right\"");
         return true;
     }},
    {"vAlign", "LabelTTF", isA<LabelTTF>,
     [](Context& c, Node* n, const Json::Value& v, const std::string& p) {
         const std::string a = v.isString() ? v.asString() : "";
         if (a == "top")
             static_cast<LabelTTF*>(n)->setVerticalAlignment(TextVAlignment::Top);
         else if (a == "center")
             static_cast<LabelTTF*>(n)->setVerticalAlignment(TextVAlignment::Center);
         else if (a == "bottom")
             static_cast<LabelTTF*>(n)->setVerticalAlignment(TextVAlignment::Bottom);
         else
             return c.fail(p, "expected \"top\", \"center\" or \"bottom\"");
         return true;
     }},
    // A digit label's keys only make sense together: `applyLabelAtlas` reads them as a group.
    {"text", "LabelAtlas", isA<LabelAtlas>, handledAsGroup},
    {"atlas", "LabelAtlas", isA<LabelAtlas>, handledAsGroup},
    {"glyph", "LabelAtlas", isA<LabelAtlas>, handledAsGroup},
    {"startChar", "LabelAtlas", isA<LabelAtlas>, handledAsGroup},
};

// The keys that `applyProperties` handles itself, outside the table, plus "comment", which is
// accepted and ignored. Keep the list in step with that function: a key handled there but absent
// here would also be reported as unknown, and a key listed here but not handled there would be
// dropped without a word.
const char* const kGenericKeys[] = {
    "position",     "positionType", "anchor",   "size",           "sizeType",     "scale",
    "rotation",     "opacity",      "color",    "visible",        "tag",          "zOrder",
    "ignoreAnchor", "clip",         "clipRect", "cascadeOpacity", "cascadeColor", "comment",
};

bool isGenericKey(const std::string& key) {
    for (const char* k : kGenericKeys)
        if (key == k) return true;
    return false;
}

bool readPositionType(Context& c, const Json::Value& v, const std::string& path,
                      PositionType& out) {
    static const std::pair<const char*, PositionType> kTypes[] = {
        {"relativeBottomLeft", PositionType::BottomLeft},
        {"relativeTopLeft", PositionType::TopLeft},
        {"relativeTopRight", PositionType::TopRight},
        {"relativeBottomRight", PositionType::BottomRight},
        {"percent", PositionType::Percent},
    };
    // A value that is not a string skips the search and meets the same failure as an unknown name;
    // `out` then stays as it was.
    if (v.isString())
        for (const auto& [name, type] : kTypes)
            if (v.asString() == name) {
                out = type;
                return true;
            }
    return c.fail(path,
                  "expected one of relativeBottomLeft, relativeTopLeft, relativeTopRight, "
                  "relativeBottomRight, percent");
}

}  // namespace

// Gives a position measured from the parent's bottom-left corner, whichever corner `v` was
// measured from. In a 480 x 320 parent, {10, 20} becomes {10, 300} from the top left, {470, 300}
// from the top right and {470, 20} from the bottom right; as a percentage, {50, 25} becomes {240,
// 80}.
Vec2 Placement::toPoints(const Vec2& v) const {
    const float w = parentSize.width, h = parentSize.height;
    switch (positionType) {
        case PositionType::BottomLeft:
            return v;
        case PositionType::TopLeft:
            return {v.x, h - v.y};
        case PositionType::TopRight:
            return {w - v.x, h - v.y};
        case PositionType::BottomRight:
            return {w - v.x, v.y};
        case PositionType::Percent:
            return {w * v.x / 100, h * v.y / 100};
    }
    // Reached just by a value outside the enumerators, which then passes through unchanged.
    return v;
}

// Stops at the first bad value; setters called before it are not undone, so after false the node
// is only partly set up. Unknown keys, and keys of another class, warn and are skipped.
// `placement` comes in with the parent's size and goes out with the position type, if one was
// given.
bool applyProperties(Context& c, Node* node, const Json::Value& props, const std::string& path,
                     Placement& placement) {
    if (!props.isObject()) return c.fail(path, "expected an object of property: value");
    if (!node) return c.fail(path, "no node to set the properties of");
    auto at = [&path](const char* key) { return path + "." + key; };
    auto has = [&props](const char* key) { return props.isMember(key); };

    // Class-specific ones first: a sprite's frame or a label's text sets the content size, which
    // an explicit "size" then overrides.
    if (auto* atlas = dynamic_cast<LabelAtlas*>(node);
        atlas && !applyLabelAtlas(c, atlas, props, path))
        return false;
    // JsonCpp returns the names sorted, not in the order of the file, so a label's "dimensions" is
    // set before its "font", and that before its "text".
    for (const std::string& key : props.getMemberNames()) {
        if (isGenericKey(key)) continue;
        // Gathers the classes a key does belong to, for the warning: "text" on a plain Sprite
        // yields "LabelTTF, LabelAtlas". Rows of other classes can come before the one that
        // matches, so `applied` is tested first and `owners` only afterwards.
        std::string owners;
        bool applied = false;
        for (const TypedProperty& tp : kTypedProperties) {
            if (key != tp.key) continue;
            if (!tp.applies(node)) {
                owners += owners.empty() ? tp.className : std::string(", ") + tp.className;
                continue;
            }
            if (!tp.apply(c, node, props[key], path + "." + key)) return false;
            applied = true;
            break;
        }
        if (applied) continue;
        if (owners.empty())
            c.warn(path + "." + key, "unknown property ignored");
        else
            c.warn(path + "." + key,
                   "applies to " + owners + " only; ignored on " + node->getClassName());
    }

    if (has("sizeType") && !has("size")) c.warn(at("sizeType"), "given without a size; ignored");
    if (has("size")) {
        Vec2 s;
        if (!readVec2(props["size"], s)) return c.fail(at("size"), kExpectSize);
        std::string type = "absolute";
        if (has("sizeType")) {
            const Json::Value& t = props["sizeType"];
            type = t.isString() ? t.asString() : "";
            if (type != "absolute" && type != "percent" && type != "relative")
                return c.fail(at("sizeType"), "expected one of absolute, percent, relative");
        }
        const Size parent = placement.parentSize;
        // In a 480 x 320 parent, percent [50, 25] gives 240 x 80, and relative [20, 10] gives 460
        // x 310, the parent less a margin.
        if (type == "percent")
            s = {parent.width * s.x / 100, parent.height * s.y / 100};
        else if (type == "relative")
            s = {parent.width - s.x, parent.height - s.y};
        // Tested after the conversion, because a relative margin can exceed the parent: [500, 0]
        // in a width of 480 gives -20.
        if (s.x < 0 || s.y < 0) return c.fail(at("size"), "the size comes out negative");
        node->setContentSize({s.x, s.y});
    }
    // Has to come before "position", since `toPoints` reads the type. It is taken even when no
    // position is given, because Position keyframes depend on it too.
    if (has("positionType") &&
        !readPositionType(c, props["positionType"], at("positionType"), placement.positionType))
        return false;
    if (has("anchor")) {
        Vec2 a;
        if (!readVec2(props["anchor"], a)) return c.fail(at("anchor"), kExpectVec2);
        node->setAnchorPoint(a);
    }
    if (has("position")) {
        Vec2 p;
        if (!readVec2(props["position"], p)) return c.fail(at("position"), kExpectVec2);
        node->setPosition(placement.toPoints(p));
    }
    if (has("scale")) {
        Vec2 s;
        if (!readScale(props["scale"], s)) return c.fail(at("scale"), kExpectScale);
        node->setScale(s.x, s.y);
    }
    if (has("rotation")) {
        if (!props["rotation"].isNumeric()) return c.fail(at("rotation"), kExpectNumber);
        node->setRotation(props["rotation"].asFloat());
    }
    if (has("opacity")) {
        uint8_t o;
        if (!readByte(props["opacity"], o)) return c.fail(at("opacity"), kExpectByte);
        node->setOpacity(o);
    }
    if (has("color")) {
        Color3B col;
        if (!readColor(props["color"], col)) return c.fail(at("color"), kExpectColor);
        node->setColor(col);
    }
    // Pairs a key with the Node setter it drives. A call through a member pointer still reaches an
    // override where the setter is virtual.
    struct Flag {
        const char* key;
        void (Node::*set)(bool);
    };
    static const Flag kFlags[] = {
        {"visible", &Node::setVisible},
        {"ignoreAnchor", &Node::setIgnoreAnchorPointForPosition},
        {"clip", &Node::setClippingToBounds},
        {"cascadeOpacity", &Node::setCascadeOpacityEnabled},
        {"cascadeColor", &Node::setCascadeColorEnabled},
    };
    for (const Flag& f : kFlags) {
        if (!has(f.key)) continue;
        if (!props[f.key].isBool()) return c.fail(at(f.key), kExpectBool);
        (node->*f.set)(props[f.key].asBool());
    }
    if (has("clipRect")) {
        const Json::Value& r = props["clipRect"];
        bool ok = r.isArray() && r.size() == 4;
        // With `ok` in the loop condition, `r` is never indexed unless it is an array of four, and
        // the loop ends at the first entry that is not a number.
        for (Json::ArrayIndex i = 0; ok && i < 4; ++i) ok = r[i].isNumeric();
        if (!ok) return c.fail(at("clipRect"), "expected [x, y, w, h]");
        node->setClippingRect({r[0].asFloat(), r[1].asFloat(), r[2].asFloat(), r[3].asFloat()});
    }
    if (has("tag")) {
        if (!props["tag"].isInt()) return c.fail(at("tag"), kExpectInt);
        node->setTag(props["tag"].asInt());
    }
    // The reader's `buildNode` calls this function before the parent's addChild, so the node
    // already carries its order when it is added.
    if (has("zOrder")) {
        if (!props["zOrder"].isInt()) return c.fail(at("zOrder"), kExpectInt);
        node->setLocalZOrder(props["zOrder"].asInt());
    }
    return true;
}

// Each property fills its own fields of `out`: x and y for Position and Scale, x for Rotation and
// Opacity, x, y and z for Color, `flag` for Visible, `frame` and `spriteFrame` for DisplayFrame.
// The other fields keep what they held.
bool readTrackValue(Context& c, TrackProperty p, const Json::Value& v, const std::string& path,
                    const Placement& placement, TrackValue& out) {
    switch (p) {
        case TrackProperty::Position: {
            Vec2 pos;
            if (!readVec2(v, pos)) return c.fail(path, kExpectVec2);
            // Converted once, at reading time, so a later change of the parent's size does not
            // move the stored keyframe.
            pos = placement.toPoints(pos);
            out.x = pos.x;
            out.y = pos.y;
            return true;
        }
        case TrackProperty::Scale: {
            Vec2 s;
            if (!readScale(v, s)) return c.fail(path, kExpectScale);
            out.x = s.x;
            out.y = s.y;
            return true;
        }
        case TrackProperty::Rotation:
            if (!v.isNumeric()) return c.fail(path, kExpectNumber);
            out.x = v.asFloat();
            return true;
        case TrackProperty::Opacity: {
            uint8_t o;
            if (!readByte(v, o)) return c.fail(path, kExpectByte);
            // Kept on the 0..255 scale, as are the three parts of a colour below.
            out.x = o;
            return true;
        }
        case TrackProperty::Color: {
            Color3B col;
            if (!readColor(v, col)) return c.fail(path, kExpectColor);
            out.x = col.r;
            out.y = col.g;
            out.z = col.b;
            return true;
        }
        case TrackProperty::Visible:
            if (!v.isBool()) return c.fail(path, kExpectBool);
            out.flag = v.asBool();
            return true;
        case TrackProperty::DisplayFrame:
            if (!v.isString() || v.asString().empty())
                return c.fail(path, "expected a picture or sprite frame name");
            out.frame = v.asString();
            // The lookup happens now and not at playback, so a sheet's frames have to be
            // registered before the layout is read. If nothing is found the keyframe stays, with
            // its name and a null frame.
            out.spriteFrame = findSpriteFrame(out.frame);
            if (!out.spriteFrame)
                c.warn(path, "no picture or sprite frame named \"" + out.frame + "\"");
            return true;
    }
    return c.fail(path, "unknown property");
}

// Lets the reader ask about the class without including the sprite header itself.
bool isSpriteNode(const Node* node) { return isA<Sprite>(node); }

// `NodeLoaderLibrary::newDefaultLibrary` calls this after registering the node and layer classes.
// The strings are what a node's "class" has to spell, letter for letter.
void registerEngineLoaders(NodeLoaderLibrary& lib) {
    lib.registerLoader("Sprite", loaderFor<Sprite>());
    lib.registerLoader("LabelTTF", loaderFor<LabelTTF>());
    // A digit label gets its picture from its properties; until then it shows nothing.
    lib.registerLoader("LabelAtlas", []() -> Node* { return createAndInit<LabelAtlas>(); });
}

// Stream output drops trailing zeros, so a duration of 2 reads "2" in an error message where
// std::to_string would give "2.000000". It keeps six significant digits.
std::string formatNumber(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

}  // namespace engine::layout
