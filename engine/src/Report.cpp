/*
 * Holds two process-wide stores behind function-local statics: report sections by name, where a
 * later registration replaces an earlier one, and distinct fault texts in the order first
 * reported.
 */
#include "engine/Report.h"

#include <vector>

namespace engine {

namespace {
// Built on the first call, so code running during static initialisation can already register.
std::map<std::string, ReportSection>& sections() {
    static std::map<std::string, ReportSection> s;
    return s;
}
std::vector<std::string>& faults() {
    static std::vector<std::string> f;
    return f;
}
}  // namespace

void registerReportSection(const std::string& name, ReportSection fn) {
    if (fn)
        sections()[name] = std::move(fn);
    else
        sections().erase(name);
}

void unregisterReportSection(const std::string& name) { sections().erase(name); }

const std::map<std::string, ReportSection>& reportSections() { return sections(); }

void clearReportSections() {
    sections().clear();
    faults().clear();
}

// A fault repeated every frame still takes one entry.
void reportFault(const std::string& what) {
    for (const std::string& f : faults())
        if (f == what) return;
    faults().push_back(what);
}

const std::vector<std::string>& reportedFaults() { return faults(); }

}  // namespace engine
