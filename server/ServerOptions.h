// The command line of zorb-server and where its request salt comes from.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zs {

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 8642;
    std::string db = "zorb-server.db";
    std::string saltFile;
    std::string logFile;
    std::optional<int64_t> clockEpoch;
    std::string portFile;
    bool help = false;
};

/// The environment variable that may hold the salt when no --salt-file is given.
inline constexpr const char* kSaltVariable = "ZORB_SERVER_SALT";
/// The salt the game uses until its setting is changed.
inline constexpr const char* kDefaultSalt = "zorb-salt";

/// Parses the arguments after the program name; nothing, with `error` set, when they are
/// not valid.
std::optional<ServerOptions> parseServerOptions(const std::vector<std::string>& args,
                                                std::string* error);

/// The salt: the first line of --salt-file, else the environment variable, else the default.
/// Nothing when the file cannot be read or holds no printable ASCII salt.
std::optional<std::string> loadSalt(const ServerOptions& options, const char* fromEnvironment,
                                    std::string* error);

/// The --help text.
const char* serverUsage();

}  // namespace zs
