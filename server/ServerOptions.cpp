/*
 * Turns the command line into a ServerOptions value and finds the request salt. Parsing stops at
 * the first bad argument and returns only its message, while options not given keep the defaults
 * of the struct. loadSalt then works from the parsed options, and whichever source supplies the
 * salt, it passes the same check.
 */
#include "ServerOptions.h"

#include <fstream>

#include "Database.h"
#include "Text.h"

namespace zs {

namespace {

// The range 0x21 to 0x7E leaves out the space and control characters. Bytes from 0x80 up fail
// whether char is signed (negative, below 0x21) or unsigned (above 0x7E).
bool validSalt(const std::string& s) {
    if (s.empty() || s.size() > 64) return false;
    for (const char c : s)
        if (c < 0x21 || c > 0x7E) return false;
    return true;
}

}  // namespace

// The defaults are spelled out in this text and must change together with the initialisers in
// ServerOptions.
const char* serverUsage() {
    return "zorb-server [options]\n"
           "  --listen HOST:PORT  address to listen on (default 127.0.0.1:8642; port 0 picks a "
           "free one)\n"
           "  --db FILE           SQLite database, created on first start (default "
           "zorb-server.db;\n"
           "                      sqlite:FILE is the same)\n"
           "  --db postgresql://USER@HOST/DB?...\n"
           "                      PostgreSQL database (libpq URI), shared by several servers\n"
           "  --salt-file FILE    the request salt, first line of FILE (else $ZORB_SERVER_SALT,\n"
           "                      else the game's default)\n"
           "  --log FILE          one line per request: time, route, status, microseconds\n"
           "  --clock EPOCH       the server clock starts at EPOCH seconds and runs on from there\n"
           "  --port-file FILE    write the port listened on into FILE once listening\n"
           "  --help\n";
}

std::optional<ServerOptions> parseServerOptions(const std::vector<std::string>& args,
                                                std::string* error) {
    ServerOptions o;
    auto fail = [&](const std::string& why) -> std::optional<ServerOptions> {
        if (error) *error = why;
        return std::nullopt;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help") {
            // Parsing goes on, so a bad argument after --help is still an error.
            o.help = true;
            continue;
        }
        // Names are checked before values, which is what lets the last branch below stand for
        // --clock alone.
        if (a != "--listen" && a != "--db" && a != "--salt-file" && a != "--log" &&
            a != "--clock" && a != "--port-file")
            return fail("unknown option " + a);
        if (i + 1 >= args.size() || args[i + 1].empty()) return fail(a + " needs a value");
        // Consumes the value, whatever it looks like: "--log --help" logs to a file named
        // "--help".
        const std::string& v = args[++i];
        if (a == "--listen") {
            // The last colon separates the port, because an IPv6 address has colons of its own.
            const std::size_t colon = v.rfind(':');
            if (colon == std::string::npos || colon == 0) return fail("--listen takes HOST:PORT");
            const std::optional<int64_t> port = parseInt(v.substr(colon + 1));
            if (!port || *port < 0 || *port > 65535) return fail("--listen: port 0..65535");
            o.host = v.substr(0, colon);
            // "[::1]:8642": the brackets only keep the address apart from the port.
            if (o.host.size() > 2 && o.host.front() == '[' && o.host.back() == ']')
                o.host = o.host.substr(1, o.host.size() - 2);
            o.port = static_cast<int>(*port);
        } else if (a == "--db") {
            // Only checks the form; the text is stored as given.
            if (!parseStoreLocation(v))
                return fail("--db takes FILE, sqlite:FILE or postgresql://...");
            o.db = v;
        } else if (a == "--salt-file") {
            o.saltFile = v;
        } else if (a == "--log") {
            o.logFile = v;
        } else if (a == "--port-file") {
            o.portFile = v;
        } else {
            const std::optional<int64_t> epoch = parseInt(v);
            // The upper bound also keeps the value small enough for ServerClock to multiply by
            // 1000 without overflow.
            if (!epoch || *epoch < 0 || *epoch > 32503680000)
                return fail("--clock takes seconds since 1970");
            o.clockEpoch = epoch;
        }
    }
    return o;
}

std::optional<std::string> loadSalt(const ServerOptions& options, const char* fromEnvironment,
                                    std::string* error) {
    std::string salt;
    if (!options.saltFile.empty()) {
        std::ifstream in(options.saltFile);
        // An empty file fails here, while an empty first line is read and then refused by
        // validSalt. A file that was named but cannot be read does not fall back to the other
        // sources.
        if (!in || !std::getline(in, salt)) {
            if (error) *error = "cannot read the salt file";
            return std::nullopt;
        }
        // getline leaves the carriage return of a CRLF line ending, which would otherwise fail the
        // check.
        if (!salt.empty() && salt.back() == '\r') salt.pop_back();
    } else if (fromEnvironment && *fromEnvironment) {
        // A variable that is set but empty counts as not set.
        salt = fromEnvironment;
    } else {
        salt = kDefaultSalt;
    }
    // Never echo the salt itself: the message only says what is wrong with it.
    if (!validSalt(salt)) {
        if (error) *error = "the salt must be 1..64 printable ASCII characters without spaces";
        return std::nullopt;
    }
    return salt;
}

}  // namespace zs
