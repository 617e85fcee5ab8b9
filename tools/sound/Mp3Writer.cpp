#include "Mp3Writer.h"

#include <lame/lame.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace snd {
namespace {

// Overlap fed around a loop: before it as much as the tag's 12-bit delay field allows (the
// bit reservoir is full by the time the seam is coded), after it one frame.
constexpr int kPreRoll = 3456;
constexpr int kPostRoll = 1152;

// CRC-16 (polynomial 0x8005, reflected) as used for the LAME tag's own checksum.
unsigned crc16(const unsigned char* p, size_t n) {
    unsigned c = 0;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ 0xA001 : c >> 1;
    }
    return c & 0xffff;
}

// Rewrites the delay / padding fields of the LAME tag frame and fixes its checksum.
bool extendGap(unsigned char* frame, size_t size, int extraDelay, int extraPadding) {
    size_t tag = 0;
    while (tag + 4 <= size && std::memcmp(frame + tag, "Info", 4) != 0 &&
           std::memcmp(frame + tag, "Xing", 4) != 0)
        ++tag;
    // Info header: id, flags, frame count, byte count, 100-byte seek table, quality; then the
    // 36-byte LAME extension whose bytes 21..23 hold two 12-bit fields and 34..35 the CRC.
    const size_t ext = tag + 120;
    if (ext + 36 > size || std::memcmp(frame + ext, "LAME", 4) != 0) return false;
    int delay = (frame[ext + 21] << 4) | (frame[ext + 22] >> 4);
    int padding = ((frame[ext + 22] & 0x0f) << 8) | frame[ext + 23];
    delay += extraDelay;
    padding += extraPadding;
    if (delay > 0xfff || padding > 0xfff) return false;
    frame[ext + 21] = static_cast<unsigned char>(delay >> 4);
    frame[ext + 22] = static_cast<unsigned char>(((delay & 0x0f) << 4) | (padding >> 8));
    frame[ext + 23] = static_cast<unsigned char>(padding & 0xff);
    const unsigned crc = crc16(frame, ext + 34);
    frame[ext + 34] = static_cast<unsigned char>(crc >> 8);
    frame[ext + 35] = static_cast<unsigned char>(crc & 0xff);
    return true;
}

std::optional<std::string> encode(const Mono& left, const Mono* right, int kbps, int extraDelay,
                                  int extraPadding) {
    lame_global_flags* lame = lame_init();
    if (!lame) return std::nullopt;
    const bool stereo = right != nullptr;
    lame_set_num_channels(lame, stereo ? 2 : 1);
    lame_set_mode(lame, stereo ? JOINT_STEREO : MONO);
    lame_set_in_samplerate(lame, kRate);
    lame_set_out_samplerate(lame, kRate);
    lame_set_brate(lame, kbps);
    lame_set_quality(lame, 3);
    lame_set_bWriteVbrTag(lame, 1);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        std::fprintf(stderr, "sound: lame rejected the encoder settings\n");
        return std::nullopt;
    }
    const int n = static_cast<int>(left.size());
    std::vector<unsigned char> buf(n * 5 / 4 + 7200 + 16384);
    int used =
        lame_encode_buffer_ieee_float(lame, left.data(), stereo ? right->data() : left.data(), n,
                                      buf.data(), static_cast<int>(buf.size()));
    if (used >= 0) {
        const int tail =
            lame_encode_flush(lame, buf.data() + used, static_cast<int>(buf.size()) - used);
        used = tail < 0 ? tail : used + tail;
    }
    bool ok = used >= 0;
    if (ok) {
        // The first frame written was a placeholder for the info tag; put the real one there.
        unsigned char tag[4096];
        const size_t tagSize = lame_get_lametag_frame(lame, tag, sizeof tag);
        ok = tagSize > 0 && tagSize <= static_cast<size_t>(used) &&
             (extraDelay == 0 && extraPadding == 0
                  ? true
                  : extendGap(tag, tagSize, extraDelay, extraPadding));
        if (ok) std::memcpy(buf.data(), tag, tagSize);
    }
    lame_close(lame);
    if (!ok) {
        std::fprintf(stderr, "sound: MP3 encoding failed\n");
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(buf.data()), static_cast<size_t>(used));
}

}  // namespace

std::optional<std::string> encodeMono(const Mono& x, int kbps) {
    return encode(x, nullptr, kbps, 0, 0);
}

std::optional<std::string> encodeLoop(const Stereo& x, int kbps) {
    const int n = x.frames();
    if (n < kPreRoll) return std::nullopt;
    Mono l, r;
    l.reserve(n + kPreRoll + kPostRoll);
    r.reserve(n + kPreRoll + kPostRoll);
    for (int i = -kPreRoll; i < n + kPostRoll; ++i) {
        const int j = (i + n) % n;
        l.push_back(x.left[j]);
        r.push_back(x.right[j]);
    }
    return encode(l, &r, kbps, kPreRoll, kPostRoll);
}

}  // namespace snd
