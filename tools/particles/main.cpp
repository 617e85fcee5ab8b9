// Particle generator: writes the particle descriptions into the resource root and the
// textures they use into its hd/ folder.
//   zorb_particles --out DIR
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "Particles.h"
#include "Textures.h"

namespace fs = std::filesystem;

// Returns 2 for bad arguments, 1 if a file could not be written and 0 otherwise. A failed file
// does not stop the run.
int main(int argc, char** argv) {
    fs::path out;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // A trailing --out with no value fails this test and falls through to the usage message.
        if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else {
            std::fprintf(stderr, "usage: zorb_particles --out DIR\n");
            return 2;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "zorb_particles: --out DIR is required\n");
        return 2;
    }
    std::error_code ec;
    fs::create_directories(out / "hd", ec);
    bool ok = true;
    for (const auto& e : particles::emitters()) {
        const fs::path p = out / e.file;
        fs::create_directories(p.parent_path(), ec);
        // The path needs its folder, hence the create_directories call before it.
        std::ofstream f(p, std::ios::trunc);
        f << particles::plist(e);
        if (!f) {
            std::fprintf(stderr, "zorb_particles: cannot write %s\n", p.string().c_str());
            ok = false;
        }
    }
    // writeTexture stands left of && so that an earlier failure cannot short-circuit the remaining
    // textures.
    for (const auto& t : particles::textures())
        ok = particles::writeTexture(t, (out / "hd" / t.name).string()) && ok;
    return ok ? 0 : 1;
}
