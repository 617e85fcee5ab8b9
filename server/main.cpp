// zorb-server: the reference game server. Serves until SIGTERM or SIGINT, then finishes the
// requests under way and closes the store, so every answered write is on disk.
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <thread>

#include "Database.h"
#include "GameServer.h"
#include "GameStore.h"
#include "HttpFrontend.h"
#include "PasswordHash.h"
#include "ServerClock.h"
#include "ServerOptions.h"

namespace {

bool writePortFile(const std::string& path, int port) {
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        if (!(out << port << "\n")) return false;
    }
    // Renamed into place, so whoever waits for the file never reads half of it.
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::optional<zs::ServerOptions> options =
        zs::parseServerOptions(std::vector<std::string>(argv + 1, argv + argc), &error);
    if (!options) {
        std::fprintf(stderr, "zorb-server: %s\n%s", error.c_str(), zs::serverUsage());
        return 2;
    }
    if (options->help) {
        std::fputs(zs::serverUsage(), stdout);
        return 0;
    }
    const std::optional<std::string> salt =
        zs::loadSalt(*options, std::getenv(zs::kSaltVariable), &error);
    if (!salt) {
        std::fprintf(stderr, "zorb-server: %s\n", error.c_str());
        return 2;
    }
    if (!zs::initPasswordHashing()) {
        std::fprintf(stderr, "zorb-server: libsodium cannot start\n");
        return 1;
    }

    // The signals are taken by one thread with sigwait; blocked before any other thread
    // starts, so no worker is ever interrupted by them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);

    std::unique_ptr<zs::GameStore> store = zs::GameStore::open(options->db, &error);
    if (!store) {
        std::fprintf(stderr, "zorb-server: cannot open %s: %s\n",
                     zs::describeStoreLocation(options->db).c_str(), error.c_str());
        return 1;
    }
    std::FILE* log = nullptr;
    if (!options->logFile.empty()) {
        log = std::fopen(options->logFile.c_str(), "a");
        if (!log) {
            std::fprintf(stderr, "zorb-server: cannot write %s\n", options->logFile.c_str());
            return 1;
        }
    }
    std::unique_ptr<zs::ServerClock> clock =
        options->clockEpoch ? std::make_unique<zs::ServerClock>(*options->clockEpoch)
                            : std::make_unique<zs::ServerClock>();
    zs::GameServer game(*store, *clock, *salt);
    int status = 0;
    {
        zs::HttpFrontend http(game, log);
        if (!http.bind(options->host, options->port, &error)) {
            std::fprintf(stderr, "zorb-server: %s\n", error.c_str());
            return 1;
        }
        if (!options->portFile.empty() && !writePortFile(options->portFile, http.port())) {
            std::fprintf(stderr, "zorb-server: cannot write %s\n", options->portFile.c_str());
            return 1;
        }
        std::printf("zorb-server: listening on %s:%d\n", options->host.c_str(), http.port());
        std::fflush(stdout);
        std::thread waiter([&] {
            int sig = 0;
            sigwait(&stopSignals, &sig);
            http.stop();
        });
        http.run();
        // run() also ends when listening fails; wake the waiter then (a signal to the
        // process, which only the waiter takes).
        kill(getpid(), SIGTERM);
        waiter.join();
    }
    store.reset();
    if (log) std::fclose(log);
    std::printf("zorb-server: stopped\n");
    return status;
}
