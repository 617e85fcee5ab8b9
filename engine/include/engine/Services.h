// The platform services the game reaches: one process-wide set, filled by the program (or by a
// test) before the game starts, so every clock read, random draw, stored setting, file, sound,
// request and host call can be swapped for a fixed or recording one.
#pragma once

namespace engine {

class Clock;
class Random;
class Settings;
class Files;
class Audio;
class Http;
class Host;

struct Services {
    Clock* clock = nullptr;
    Random* random = nullptr;          // every game-changing draw
    Random* cosmeticRandom = nullptr;  // eye candy only (particles, floating stars)
    Settings* settings = nullptr;
    Files* files = nullptr;
    Audio* audio = nullptr;
    Http* http = nullptr;
    Host* host = nullptr;
};

/// The process-wide services (pointers stay null until someone installs them).
Services& services();

}  // namespace engine
