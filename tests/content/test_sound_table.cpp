// Every entry of the game's sound tables plays through the engine's own audio backend.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "data/UserContent.h"
#include "engine/Audio.h"
#include "engine/Files.h"

// Starts SDL audio on its dummy driver, builds the engine's audio object over the resource folder,
// then looks up a file for each effect id and music number and plays it by that name.
TEST(SoundTable, EveryEffectAndMusicPlaysThroughTheEngine) {
    // SDL reads this variable while the subsystem starts, so it has to be set before the call
    // below.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    engine::Files files;
    files.setResourceRoots({ZORB_RESOURCE_DIR});
    {
        std::unique_ptr<engine::Audio> audio = engine::createSdlAudio(files);
        ASSERT_EQ(dynamic_cast<engine::SilentAudio*>(audio.get()), nullptr)
            << "the dummy device should open, not fall back to silence";
        for (int id = -3; id <= 36; ++id) {
            const std::string file = UserContent::effectFile(id);
            ASSERT_FALSE(file.empty()) << "effect " << id;
            EXPECT_GT(audio->playEffect(file), 0) << "effect " << id << " " << file;
        }
        for (int n = 0; n <= 3; ++n) {
            const std::string file = UserContent::musicFile(n);
            audio->playMusic(file, true);
            EXPECT_EQ(audio->currentMusic(), file) << "music " << n;
        }
        audio->stopMusic();
    }
    // The inner scope has ended, so the audio object is destroyed before its subsystem is shut
    // down.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
