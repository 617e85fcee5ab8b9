// Intrusive reference counting, RefPtr and the end-of-frame release pool.
//
// Objects made by a `create` function start with one reference held by the release pool,
// which drops it at the end of the frame: whoever wants to keep the object (a parent, a
// RefPtr) retains it before then. Removing a node from its parent also parks it in the pool,
// so a node that removes itself inside a callback lives until that callback has returned.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

class Ref {
  public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    /// Adds one reference.
    void retain() { ++refCount_; }
    /// Drops one reference; deletes the object at zero.
    void release();
    /// Hands one reference to the release pool, dropped at the end of the frame.
    Ref* autorelease();
    /// Current number of references.
    int getReferenceCount() const { return refCount_; }

  private:
    int refCount_ = 1;
};

/// Smart pointer that retains on copy and releases on destruction.
template <class T>
class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}
    ~RefPtr() {
        if (p_) p_->release();
    }
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const RefPtr& o) const { return p_ == o.p_; }
    bool operator==(const T* o) const { return p_ == o; }
    /// Releases the held object and holds nothing.
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }

  private:
    T* p_ = nullptr;
};

/// Objects waiting for their pool reference to be dropped.
class ReleasePool {
  public:
    /// The process-wide pool that the director drains once a frame.
    static ReleasePool& instance();
    /// Takes one reference of `r`, dropped at the next drain.
    void add(Ref* r) { objects_.push_back(r); }
    /// Drops every pooled reference (objects released during the drain are pooled for the next
    /// one).
    void drain();
    std::size_t size() const { return objects_.size(); }

  private:
    std::vector<Ref*> objects_;
};

/// Allocates T, runs its `init(args...)` and autoreleases it; null when `init` fails.
template <class T, class... Args>
T* createAndInit(Args&&... args) {
    T* t = new T();
    if (!t->init(std::forward<Args>(args)...)) {
        t->release();
        return nullptr;
    }
    t->autorelease();
    return t;
}

/// Allocates T, runs the given init member with `args...` and autoreleases; null on failure.
template <class T, class Init, class... Args>
T* createWith(Init init, Args&&... args) {
    T* t = new T();
    if (!(t->*init)(std::forward<Args>(args)...)) {
        t->release();
        return nullptr;
    }
    t->autorelease();
    return t;
}

}  // namespace engine
