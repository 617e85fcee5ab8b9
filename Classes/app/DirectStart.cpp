/*
 * Prepares the profile for a scene that skips the start scene. The save is loaded, or created on a
 * first run, and only after that are the tutorial fields, sound switches and sprite sheets set up.
 */
#include "app/DirectStart.h"

#include <string>

#include "data/SaveLoader.h"
#include "data/UserContent.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"

namespace DirectStart {

bool loadSave(const char* what, std::initializer_list<const char*> sheets) {
    switch (SaveLoader::loadProfile()) {
        case SaveLoader::LoadResult::CannotOpen:
            engine::log("%s start: the save cannot be opened", what);
            return false;
        case SaveLoader::LoadResult::GameDataBroken:
            engine::log("%s start: the creature table cannot be read", what);
            return false;
        case SaveLoader::LoadResult::FirstRun:
            if (!SaveLoader::firstRunSetup()) return false;
            break;
        case SaveLoader::LoadResult::Loaded:
            break;
    }
    // Both successful outcomes meet here, so the changes below apply to a loaded profile and a new
    // one alike.
    SaveLoader::finishStart();
    UserContent* uc = UserContent::usercontent();
    // Only step 1 moves on; a save at 5 stays at 5.
    if (uc->Teaching == 1) uc->Teaching = 2;
    uc->teachMode = 0;
    uc->teachStep = 0;
    uc->teachReplay = false;
    uc->applyStoredSoundSwitches();
    for (const char* sheet : sheets)
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(std::string(sheet) +
                                                                         ".plist");
    return true;
}

}  // namespace DirectStart
