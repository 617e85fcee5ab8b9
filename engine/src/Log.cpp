/*
 * Formats printf-style messages and sends each one to stderr, unless quieted, and to an optional
 * callback, which the quiet setting does not silence.
 */
#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {
std::function<void(const std::string&)>& sink() {
    static std::function<void(const std::string&)> s;
    return s;
}
bool& quiet() {
    static bool q = false;
    return q;
}
}  // namespace

void log(const char* fmt, ...) {
    // Longer messages are cut to 2047 characters plus the terminator.
    char buf[2048];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    if (!quiet()) std::fprintf(stderr, "%s\n", buf);
    if (sink()) sink()(buf);
}

void setLogSink(std::function<void(const std::string&)> s) { sink() = std::move(s); }

void setLogQuiet(bool q) { quiet() = q; }

}  // namespace engine
