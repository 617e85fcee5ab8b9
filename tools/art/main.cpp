// zorb_art: draws the game's pictures from the manifest.
//   zorb_art --out <resource dir> [--manifest <file>] [--overrides <dir>] [--threads <n>]
//   zorb_art --contact-sheet <out.png> <resource dir> [--manifest <file>] [--only <text>]
//            [--captions <file>] [--zoom <factor>]
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "Generator.h"
#include "Manifest.h"

#ifndef ZORB_ART_MANIFEST
// Used only when the build does not define the macro itself. Being a bare file name, it is looked
// up in the current working directory.
#define ZORB_ART_MANIFEST "manifest.txt"
#endif

namespace {

// Returning the exit code lets main write "return usage()". The 2 tells a bad command line apart
// from the 1 of a run that failed.
int usage() {
    std::fprintf(stderr,
                 "usage: zorb_art --out <resource dir> [--manifest <file>] [--overrides <dir>] "
                 "[--threads <n>]\n"
                 "       zorb_art --contact-sheet <out.png> <resource dir> [--manifest <file>] "
                 "[--only <text>]\n"
                 "                [--captions <file>] [--zoom <factor>]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string manifest = ZORB_ART_MANIFEST, outDir, overrides, contactOut, contactDir, only,
                captionsFile;
    int threads = 0;
    double zoom = 1.0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Steps past the option's value as it reads it. Each test below calls it only after the
        // option name has matched, so no argument is swallowed by mistake. With "--zoom" as the
        // last argument it gives nullptr, the test fails and the chain ends in usage().
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--out" && (v = next()))
            outDir = v;
        else if (a == "--manifest" && (v = next()))
            manifest = v;
        else if (a == "--overrides" && (v = next()))
            overrides = v;
        else if (a == "--threads" && (v = next()))
            threads = std::atoi(v);
        else if (a == "--only" && (v = next()))
            only = v;
        else if (a == "--captions" && (v = next()))
            captionsFile = v;
        else if (a == "--zoom" && (v = next()))
            zoom = std::atof(v);
        else if (a == "--contact-sheet" && i + 2 < argc) {
            // The i + 2 < argc test has already made sure that both values exist.
            contactOut = argv[++i];
            contactDir = argv[++i];
        } else
            return usage();
    }
    // Exactly one mode must be chosen: neither output given, or both, makes the two sides equal
    // and ends here.
    if (outDir.empty() == contactOut.empty()) return usage();

    std::string error;
    const auto entries = art::readManifest(manifest, error);
    // A non-empty error stops the run even when entries came back.
    if (!entries || !error.empty()) {
        std::fprintf(stderr, "zorb_art: %s: %s\n", manifest.c_str(), error.c_str());
        return 1;
    }
    bool ok = false;
    if (!contactOut.empty()) {
        // One caption a line: a picture's name, a blank, the text written under it.
        std::map<std::string, std::string> captions;
        if (!captionsFile.empty()) {
            std::ifstream in(captionsFile);
            if (!in) {
                std::fprintf(stderr, "zorb_art: cannot read %s\n", captionsFile.c_str());
                return 1;
            }
            // Splits at the first blank, so "cat.png A big cat" maps "cat.png" to "A big cat".
            // Lines with no blank or starting with # are skipped, and a repeated name keeps its
            // last caption. The blank is looked for first, so line[0] is never read from an empty
            // line.
            for (std::string line; std::getline(in, line);)
                if (const auto gap = line.find(' '); gap != std::string::npos && line[0] != '#')
                    captions[line.substr(0, gap)] = line.substr(gap + 1);
        }
        ok = art::writeContactSheet(*entries, contactDir, contactOut, only, zoom, captions);
    } else {
        // Filled by position, so the values must stay in the order of the struct's fields.
        art::GenerateOptions options{outDir, overrides, threads};
        ok = art::generate(*entries, options);
    }
    // Drop cairo's and fontconfig's caches so leak checkers see a clean exit.
    cairo_debug_reset_static_data();
    // Runs after cairo's reset, because cairo's cached fonts can still hold fontconfig objects.
    FcFini();
    return ok ? 0 : 1;
}
