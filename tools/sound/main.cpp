// Sound generator: renders every effect and music loop of the catalogue and writes them as
// MP3 into the resource root.
//   zorb_sound --out DIR [--wav DIR] [--only FILE] [--list]
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Catalog.h"
#include "Mp3Writer.h"

namespace fs = std::filesystem;

namespace {

constexpr int kEffectKbps = 96;
constexpr int kMusicKbps = 128;

// A file that cannot be opened yields an empty string, which writeIfChanged then treats as
// different from any non-empty content.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes only when the bytes differ, so an unchanged sound keeps its time stamp.
bool writeIfChanged(const fs::path& p, const std::string& bytes) {
    // The error_code overloads report trouble without throwing. Comparing sizes first avoids
    // reading a file that cannot match.
    std::error_code ec;
    if (fs::exists(p, ec) && fs::file_size(p, ec) == bytes.size() && readAll(p) == bytes)
        return true;
    // The result is not tested here: if the directory is still absent, opening the temporary file
    // fails and the function returns false.
    fs::create_directories(p.parent_path(), ec);
    const fs::path tmp = p.string() + ".tmp";
    {
        // The inner block closes the stream before the rename, so buffered bytes reach the
        // temporary file before it takes the target's name.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    fs::rename(tmp, p, ec);
    return !ec;
}

// Builds a 16-bit PCM WAV in memory; a null `r` means mono. The frame count comes from `l`, so `r`
// must hold at least as many samples.
std::string wav(const snd::Mono& l, const snd::Mono* r) {
    const int ch = r ? 2 : 1;
    const uint32_t frames = static_cast<uint32_t>(l.size());
    std::string out;
    // WAV numbers are stored low byte first. Shifting bytes out by hand gives that order on every
    // host.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    auto u16 = [&](uint16_t v) {
        out += static_cast<char>(v & 0xff);
        out += static_cast<char>(v >> 8);
    };
    out += "RIFF";
    // The RIFF size is the data plus 36 header bytes that follow this field. For 1000 stereo
    // frames the data is 4000 bytes and this value is 4036.
    u32(36 + frames * 2 * ch);
    out += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(static_cast<uint16_t>(ch));
    u32(snd::kRate);
    u32(snd::kRate * 2 * ch);
    u16(static_cast<uint16_t>(2 * ch));
    u16(16);
    out += "data";
    u32(frames * 2 * ch);
    // Clamping before scaling stops a loud sample from wrapping round to the opposite sign. An
    // input of 1.0 becomes 32767, -1.0 becomes -32767 and 0.5 rounds to 16384.
    auto s16 = [](float v) {
        return static_cast<uint16_t>(
            static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)));
    };
    for (uint32_t i = 0; i < frames; ++i) {
        u16(s16(l[i]));
        if (r) u16(s16((*r)[i]));
    }
    return out;
}

}  // namespace

// Returns 2 for a bad command line, 1 when at least one sound could not be encoded or written, and
// 0 otherwise.
int main(int argc, char** argv) {
    fs::path out, wavDir;
    std::string only;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option that needs a value but stands last fails the i + 1 test, falls through to the
        // final branch and prints the usage.
        if (a == "--out" && i + 1 < argc)
            out = argv[++i];
        else if (a == "--wav" && i + 1 < argc)
            wavDir = argv[++i];
        else if (a == "--only" && i + 1 < argc)
            only = argv[++i];
        else if (a == "--list")
            list = true;
        else {
            std::fprintf(stderr,
                         "usage: zorb_sound --out DIR [--wav DIR] [--only FILE] [--list]\n");
            return 2;
        }
    }
    const auto& table = snd::catalog();
    // Handled before the --out check, so listing needs no output directory.
    if (list) {
        for (const auto& s : table) {
            std::string ids;
            for (int id : s.ids) ids += (ids.empty() ? "" : ",") + std::to_string(id);
            std::printf("%-34s %-6s %-7s %s\n", s.file.c_str(), s.isMusic() ? "music" : "effect",
                        ids.c_str(), s.description.c_str());
        }
        return 0;
    }
    if (out.empty()) {
        std::fprintf(stderr, "zorb_sound: --out DIR is required\n");
        return 2;
    }

    // The jobs point into the catalogue instead of copying it; `table` stays valid until main
    // returns, after the workers have been joined.
    std::vector<const snd::Sound*> jobs;
    for (const auto& s : table)
        if (only.empty() || s.file == only) jobs.push_back(&s);
    // Longest first so the music loops do not end up last on one thread.
    std::stable_sort(jobs.begin(), jobs.end(), [](const snd::Sound* a, const snd::Sound* b) {
        // True compares greater than false, which puts music first; the stable sort keeps
        // catalogue order within music and within effects.
        return a->isMusic() > b->isMusic();
    });

    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex printLock;
    auto worker = [&] {
        // The atomic increment hands each index to exactly one worker. With three jobs the workers
        // draw 0, 1 and 2 between them, and a draw of 3 or more ends a worker's loop.
        for (size_t i; (i = next++) < jobs.size();) {
            const snd::Sound& s = *jobs[i];
            std::optional<std::string> mp3;
            std::string wavBytes;
            double seconds = 0;
            // The mood is dereferenced only for music and `effect` is called only for the rest.
            // Several workers can be in these calls at once, so renderers and encoders must not
            // share unguarded mutable state.
            if (s.isMusic()) {
                const snd::Stereo x = snd::music::render(*s.mood);
                mp3 = snd::encodeLoop(x, kMusicKbps);
                seconds = static_cast<double>(x.frames()) / snd::kRate;
                if (!wavDir.empty()) wavBytes = wav(x.left, &x.right);
            } else {
                const snd::Mono x = s.effect();
                mp3 = snd::encodeMono(x, kEffectKbps);
                seconds = static_cast<double>(x.size()) / snd::kRate;
                if (!wavDir.empty()) wavBytes = wav(x, nullptr);
            }
            // An empty `mp3` means encoding failed, and the short circuit then skips the write.
            // The WAV is attempted only after the MP3 has succeeded, and it keeps the same
            // relative path with a new extension.
            bool ok = mp3 && writeIfChanged(out / s.file, *mp3);
            if (ok && !wavDir.empty())
                ok = writeIfChanged(wavDir / fs::path(s.file).replace_extension(".wav"), wavBytes);
            // Taken after rendering and writing, so the slow work runs in parallel and only the
            // report lines wait for each other.
            std::lock_guard<std::mutex> lock(printLock);
            if (!ok) {
                failed = true;
                std::fprintf(stderr, "zorb_sound: could not write %s\n", s.file.c_str());
            } else {
                std::printf("%-34s %6.2f s\n", s.file.c_str(), seconds);
            }
        }
    };
    // hardware_concurrency may return 0 when the count is unknown; the clamp still gives one
    // worker, and at most eight.
    const unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < n; ++i) threads.emplace_back(worker);
    // The workers use main's locals by reference, so all of them must finish before `failed` is
    // read and those locals go away.
    for (auto& t : threads) t.join();
    return failed ? 1 : 0;
}
