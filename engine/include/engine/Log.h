// The engine's debug log: one line per event, to stderr and to an optional in-memory sink.
#pragma once

#include <functional>
#include <string>

namespace engine {

/// Writes one printf-style line to the debug log.
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

/// Replaces the log sink (tests capture lines with it); null restores stderr.
void setLogSink(std::function<void(const std::string&)> sink);

/// Silences or restores the stderr copy of the log (the sink still gets every line).
void setLogQuiet(bool quiet);

}  // namespace engine
