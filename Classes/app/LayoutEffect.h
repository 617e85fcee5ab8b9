// The lighter family of layout nodes: short effect animations (a hit, a buff burst, a warning,
// an entrance) that play their layout's timeline once and then take themselves away. The caller
// reads the layout, hands the node the reader's animation manager, places it and adds it.
#pragma once

#include <string>

#include "engine/LayoutAnimation.h"
#include "engine/LayoutReader.h"
#include "engine/Node.h"

class LayoutEffect : public engine::Node,
                     public engine::MemberBinder,
                     public engine::NodeLoadedListener {
  public:
    ~LayoutEffect() override;

    /// Keeps the layout's animation manager and listens for the end of its animation, which
    /// runs `callback`. The laps of a looping sequence are not an end.
    void setAnimationManager(engine::LayoutAnimationManager* manager);
    engine::LayoutAnimationManager* getAnimationManager() const { return manager_.get(); }
    /// The layout's animation has ended: by default the effect takes itself away.
    virtual void callback();
    /// Stops the effect's actions and timers, removes its children and removes it from its
    /// parent with clean-up.
    void removeThis();

    bool onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::LayoutReader* reader) override {}

    /// Reads an effect layout whose root is a T (registered as `className`) and hands it its
    /// animation manager; the caller places and adds it. Null (logged) when the file fails.
    template <class T>
    static T* load(const std::string& file, const std::string& className) {
        engine::RefPtr<engine::NodeLoaderLibrary> lib =
            engine::NodeLoaderLibrary::newDefaultLibrary();
        lib->registerLoader(className, engine::loaderFor<T>());
        engine::LayoutReader reader(lib.get());
        T* effect = dynamic_cast<T*>(reader.readNodeGraphFromFile(file));
        if (!effect) {
            logLoadFailure(file, className, reader.getLastError());
            return nullptr;
        }
        effect->setAnimationManager(reader.getAnimationManager());
        return effect;
    }

  protected:
    /// Binds the effect's own members; return true when `name` was one of them.
    virtual bool bindMembers(const std::string& name, engine::Node* node) { return false; }

  private:
    static void logLoadFailure(const std::string& file, const std::string& className,
                               const std::string& error);
    void animationEnded();
    engine::RefPtr<engine::LayoutAnimationManager> manager_;
};
