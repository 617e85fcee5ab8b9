/*
 * Keeps one process-wide table of report sections by name; registering a name again replaces its
 * entry, and an empty function removes it.
 */
#include "engine/Report.h"

namespace engine {

namespace {
std::map<std::string, ReportSection>& sections() {
    // Built on first use, so registration also works during static initialisation.
    static std::map<std::string, ReportSection> s;
    return s;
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

void clearReportSections() { sections().clear(); }

}  // namespace engine
