#include "online/ime.h"

#include <cstdio>
#include <cstring>

ime* ime::newIme() {
    static ime* instance = new ime();
    return instance;
}

void ime::setGinfo(const std::string& g, const std::string& v, const std::string& p) {
    gameId = g;
    version = v;
    platform = p;
}

void ime::jni_getUUid(const std::string& id) { deviceId = id; }

std::string ime::URLEncode(const std::string& text) {
    static const char* kReserved = "/< >%^[]`+$,@:;!#?=&";
    auto hex = [](std::string& out, unsigned char c) {
        char buf[4];
        std::snprintf(buf, sizeof buf, "%%%02x", c);
        out += buf;
    };
    // First pass: the URL's own punctuation (a space becomes '+').
    std::string first;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == ' ')
            first += '+';
        else if (c != 0 && std::strchr(kReserved, ch))
            hex(first, c);
        else
            first += ch;
    }
    // Second pass: control bytes, everything above 'z' and every byte of a multi-byte character.
    std::string out;
    for (char ch : first) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c > 0x7A)
            hex(out, c);
        else
            out += ch;
    }
    return out;
}
