/*
 * Collects the names of unfilled seams in call order and shows them in the report.
 */
#include "app/Seams.h"

#include <cassert>

#include "engine/Log.h"
#include "engine/Report.h"

namespace seams {

namespace {

std::vector<std::string>& list() {
    // Built on first use, so it is ready however early a seam is reached.
    static std::vector<std::string> l;
    return l;
}

}  // namespace

void unfilled(const std::string& what) {
    engine::log("error: %s is needed here, but nothing in the game provides it", what.c_str());
    list().push_back(what);
    // The section reads the list when the report is made, so later entries appear too.
    engine::registerReportSection("unfilledSeams", [] {
        Json::Value out(Json::arrayValue);
        for (const std::string& s : list()) out.append(s);
        return out;
    });
    assert(!"an unfilled seam was reached");
}

const std::vector<std::string>& reported() { return list(); }

void clear() { list().clear(); }

}  // namespace seams
