#include "Database.h"

namespace zs {

namespace {

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

std::optional<StoreLocation> parseStoreLocation(const std::string& location) {
    StoreLocation where;
    if (startsWith(location, "postgresql://") || startsWith(location, "postgres://")) {
        where.kind = StoreLocation::Kind::Postgres;
        where.target = location;
        return where;
    }
    where.target = startsWith(location, "sqlite:") ? location.substr(7) : location;
    // "sqlite://x" would make a file named "//x"; a scheme the server does not know is a
    // mistake to report, not a file name.
    if (where.target.empty() || startsWith(where.target, "//")) return std::nullopt;
    const std::size_t scheme = where.target.find("://");
    if (scheme != std::string::npos && where.target.find('/') > scheme) return std::nullopt;
    return where;
}

std::string describeStoreLocation(const std::string& location) {
    const std::optional<StoreLocation> where = parseStoreLocation(location);
    if (!where || where->kind != StoreLocation::Kind::Postgres) return location;
    // postgresql://user:password@host/db: the password ends at the last '@' of the authority.
    std::string out = location;
    const std::size_t start = location.find("://") + 3;
    std::size_t end = location.find_first_of("/?", start);
    if (end == std::string::npos) end = location.size();
    const std::size_t at = location.rfind('@', end);
    const std::size_t colon = location.find(':', start);
    if (at != std::string::npos && at >= start && colon < at)
        out = location.substr(0, colon + 1) + "***" + location.substr(at);
    // A password may also come as a parameter.
    const std::size_t param = out.find("password=");
    if (param != std::string::npos) {
        const std::size_t stop = out.find('&', param);
        out =
            out.substr(0, param + 9) + "***" + (stop == std::string::npos ? "" : out.substr(stop));
    }
    return out;
}

}  // namespace zs
