#include "Database.h"

namespace zs {

namespace {

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

std::optional<StoreLocation> parseStoreLocation(const std::string& spec) {
    StoreLocation where;
    if (startsWith(spec, "postgresql://") || startsWith(spec, "postgres://")) {
        where.kind = StoreLocation::Kind::Postgres;
        where.target = spec;
        return where;
    }
    where.target = startsWith(spec, "sqlite:") ? spec.substr(7) : spec;
    // "sqlite://x" would make a file named "//x"; a scheme the server does not know is a
    // mistake to report, not a file name.
    if (where.target.empty() || startsWith(where.target, "//")) return std::nullopt;
    const std::size_t scheme = where.target.find("://");
    if (scheme != std::string::npos && where.target.find('/') > scheme) return std::nullopt;
    return where;
}

std::string describeStoreLocation(const std::string& spec) {
    const std::optional<StoreLocation> where = parseStoreLocation(spec);
    if (!where || where->kind != StoreLocation::Kind::Postgres) return spec;
    // postgresql://user:password@host/db: the password ends at the last '@' of the authority.
    std::string out = spec;
    const std::size_t start = spec.find("://") + 3;
    std::size_t end = spec.find_first_of("/?", start);
    if (end == std::string::npos) end = spec.size();
    const std::size_t at = spec.rfind('@', end);
    const std::size_t colon = spec.find(':', start);
    if (at != std::string::npos && at >= start && colon < at)
        out = spec.substr(0, colon + 1) + "***" + spec.substr(at);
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
