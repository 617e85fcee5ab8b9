// Layout files (".ccbi", JSON; docs/layout-format.md): a loader library that maps class names to
// factories, the interfaces a panel implements to receive its members, callbacks and custom
// properties, and the reader that builds a node tree from a file.
//
// A file is built completely before anyone hears of it: members, custom properties and the
// node-loaded notices are delivered only once the whole tree was read without error, so an
// owner never holds a node of a tree that was thrown away.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/LayoutAnimation.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Types.h"

namespace Json {
class Value;
}

namespace engine {

class LayoutReader;

/// Makes an autoreleased node for a layout class (null when it cannot).
using NodeFactory = std::function<Node*()>;

/// The loader of a node class: `T::create()`. A panel's loader is one line:
/// `using AboutViewLoader = engine::NodeLoader<AboutView>;`, registered with
/// `lib->registerLoader("AboutView", AboutViewLoader::loader())`.
template <class T>
struct NodeLoader {
    /// Factory that calls `T::create()`.
    static NodeFactory loader() {
        return []() -> Node* { return T::create(); };
    }
};

/// Factory that calls `T::create()` (same as `NodeLoader<T>::loader()`).
template <class T>
NodeFactory loaderFor() {
    return NodeLoader<T>::loader();
}

/// Declares `TLoader` as the loader of class T.
#define ENGINE_LOADER(T) using T##Loader = ::engine::NodeLoader<T>

/// Class name -> factory.
class NodeLoaderLibrary : public Ref {
  public:
    /// A fresh autoreleased library with the engine's own classes registered: "Node", "Layer",
    /// "LayerColor", "LayerGradient" and, when the engine has them, "Sprite", "LabelTTF",
    /// "LabelAtlas".
    static NodeLoaderLibrary* newDefaultLibrary();
    /// A fresh autoreleased empty library.
    static NodeLoaderLibrary* create();
    /// Registers (or replaces) the factory of a class name.
    void registerLoader(const std::string& className, NodeFactory factory);
    /// Registers `T::create()` under a class name.
    template <class T>
    void registerLoader(const std::string& className) {
        registerLoader(className, loaderFor<T>());
    }
    void unregisterLoader(const std::string& className);
    /// The factory of a class name, or null.
    const NodeFactory* getLoader(const std::string& className) const;
    bool hasLoader(const std::string& className) const { return getLoader(className) != nullptr; }

  private:
    std::unordered_map<std::string, NodeFactory> loaders_;
};

/// A custom property value: an integer, a floating-point number, a string or a bool.
class LayoutValue {
  public:
    enum class Type { None, Int, Float, String, Bool };
    LayoutValue() = default;
    static LayoutValue ofInt(int v) { return LayoutValue(Storage(std::in_place_index<1>, v)); }
    static LayoutValue ofFloat(double v) { return LayoutValue(Storage(std::in_place_index<2>, v)); }
    static LayoutValue ofString(std::string v) {
        return LayoutValue(Storage(std::in_place_index<3>, std::move(v)));
    }
    static LayoutValue ofBool(bool v) { return LayoutValue(Storage(std::in_place_index<4>, v)); }

    Type type() const { return static_cast<Type>(v_.index()); }
    bool isNull() const { return type() == Type::None; }
    bool isInt() const { return type() == Type::Int; }
    bool isFloat() const { return type() == Type::Float; }
    bool isNumber() const { return isInt() || isFloat(); }
    bool isString() const { return type() == Type::String; }
    bool isBool() const { return type() == Type::Bool; }
    /// Integer value: ints as they are, floats truncated (clamped to int), bools 0/1;
    /// `fallback` for strings and none.
    int asInt(int fallback = 0) const;
    /// Number value (bools 0/1); `fallback` for strings and none.
    double asFloat(double fallback = 0) const;
    /// Bool value: bools as they are, numbers true when not 0; `fallback` otherwise.
    bool asBool(bool fallback = false) const;
    /// Text: strings as they are, numbers and bools printed, "" for none.
    std::string asString() const;
    bool operator==(const LayoutValue& o) const { return v_ == o.v_; }

  private:
    using Storage = std::variant<std::monostate, int, double, std::string, bool>;
    explicit LayoutValue(Storage v) : v_(std::move(v)) {}
    Storage v_;
};

/// Receives the named nodes of a layout ("memberOf": "owner" binds to the owner, "root" to the
/// layout's root).
class MemberBinder {
  public:
    virtual ~MemberBinder() = default;
    /// Offers the node named `name`; return true when it was taken (see `bindLayoutMember`).
    virtual bool onAssignMember(Ref* target, const std::string& name, Node* node) = 0;
};

/// Resolves the named callbacks of a layout's timelines.
class CallbackResolver {
  public:
    virtual ~CallbackResolver() = default;
    /// The function for a callback name, or an empty function when the name is not known.
    virtual std::function<void(Node*)> onResolveCallback(Ref* target, const std::string& name) = 0;
};

/// Told when a node's tree is complete and every member of the file has been bound.
class NodeLoadedListener {
  public:
    virtual ~NodeLoadedListener() = default;
    /// `node` is the listener itself; children are told before their parents.
    virtual void onNodeLoaded(Node* node, LayoutReader* reader) = 0;
};

/// Receives the custom properties of a node: the node itself when it implements this,
/// else the owner.
class CustomPropertyListener {
  public:
    virtual ~CustomPropertyListener() = default;
    /// `target` is the node that carries the property; return true when it was used.
    virtual bool onAssignCustomProperty(Ref* target, const std::string& name,
                                        const LayoutValue& value) = 0;
};

/// The file and line of a call, taken where a default argument is evaluated. In place of
/// std::source_location, which clang 14 (the clang-tidy of our checks) cannot build with
/// libstdc++.
struct CallSite {
    const char* file = "";
    unsigned line = 0;
    static constexpr CallSite current(const char* file = __builtin_FILE(),
                                      unsigned line = __builtin_LINE()) {
        return {file, line};
    }
};

/// Logs a layout member of the wrong kind (used by `bindLayoutMember`).
void logLayoutMemberMismatch(const char* memberName, const Node* node,
                             const std::type_info& expected, const CallSite& where);

/// Member binding for `MemberBinder::onAssignMember`: when `name` is `memberName`, the member
/// retains the node cast to its kind (the previous value is released) and the answer is true.
/// A node of another kind leaves the member null and logs an assertion text with the caller's
/// file and line. A raw-pointer member must be released by its owner's destructor.
template <class T>
bool bindLayoutMember(const std::string& name, const char* memberName, Node* node, T*& member,
                      CallSite where = CallSite::current()) {
    if (name != memberName) return false;
    T* cast = dynamic_cast<T*>(node);
    if (node && !cast) logLayoutMemberMismatch(memberName, node, typeid(T), where);
    if (cast) cast->retain();
    if (member) member->release();
    member = cast;
    return true;
}

/// Same for a RefPtr member (released automatically).
template <class T>
bool bindLayoutMember(const std::string& name, const char* memberName, Node* node,
                      RefPtr<T>& member, CallSite where = CallSite::current()) {
    if (name != memberName) return false;
    T* cast = dynamic_cast<T*>(node);
    if (node && !cast) logLayoutMemberMismatch(memberName, node, typeid(T), where);
    member = cast;
    return true;
}

/// Builds node trees from layout files.
class LayoutReader {
  public:
    /// A reader that makes nodes through `library` (kept); null means the default library.
    explicit LayoutReader(NodeLoaderLibrary* library = nullptr);
    ~LayoutReader();
    LayoutReader(const LayoutReader&) = delete;
    LayoutReader& operator=(const LayoutReader&) = delete;

    /// Reads a layout resource (through `services().files`) laid out in the design size.
    /// Returns the autoreleased root, or null (the error is logged) when the file is missing or
    /// malformed. A file is read and parsed once per run (kept under its full path until
    /// `clearCache`); every read builds a fresh tree and binds it to its own owner.
    Node* readNodeGraphFromFile(const std::string& file, Ref* owner = nullptr);
    /// Same, with the size that percentages of the root refer to.
    Node* readNodeGraphFromFile(const std::string& file, Ref* owner, const Size& parentSize);
    /// Builds from layout text already in memory; `name` stands for the file in log lines and
    /// in the root's layout-file mark.
    Node* readNodeGraphFromString(const std::string& text, const std::string& name, Ref* owner,
                                  const Size& parentSize);

    /// The animation manager of the last file read (null before, or after a failed read).
    LayoutAnimationManager* getAnimationManager() const { return animation_.get(); }
    /// A custom property of a node of the last file read (a none value when it has none).
    LayoutValue customProperty(const Node* node, const std::string& name) const;
    /// Every custom property of a node of the last file read (null when it has none).
    const std::map<std::string, LayoutValue>* customProperties(const Node* node) const;
    /// The owner of the read under way or last done.
    Ref* getOwner() const { return owner_; }
    /// The file of the read under way or last done.
    const std::string& getFileName() const { return file_; }
    /// The fatal error of the last read ("" when it succeeded); the same line went to the log.
    const std::string& getLastError() const { return error_; }
    NodeLoaderLibrary* getLibrary() const { return library_.get(); }

    /// Forgets every parsed layout file (memory is short, or files changed on disk): the next
    /// read of each goes back to its file.
    static void clearCache();

  private:
    void startRead(const std::string& name, Ref* owner);
    Node* build(const Json::Value& top, const std::string& name, Ref* owner,
                const Size& parentSize);

    struct Properties {
        RefPtr<Node> node;
        std::map<std::string, LayoutValue> values;
    };
    RefPtr<NodeLoaderLibrary> library_;
    RefPtr<LayoutAnimationManager> animation_;
    std::unordered_map<const Node*, Properties> custom_;
    Ref* owner_ = nullptr;
    std::string file_;
    std::string error_;
};

}  // namespace engine
