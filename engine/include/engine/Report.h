// Named sections of the run report the desktop program writes at exit. The game registers a
// section (its profile, the board, the battle) without knowing who writes the report.
#pragma once

#include <json/json.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

using ReportSection = std::function<Json::Value()>;

/// Adds (or replaces) the report section `name`; `fn` is called when the report is written.
void registerReportSection(const std::string& name, ReportSection fn);
/// Removes the section `name` (nothing when there is none).
void unregisterReportSection(const std::string& name);
/// Every registered section by name.
const std::map<std::string, ReportSection>& reportSections();
/// Removes every section and every fault (the program does it at exit, tests between cases).
void clearReportSections();

/// A fault the game met and told the player about, which whoever runs the game must learn of
/// too (a save that cannot be opened): the program lists it in the report and exits with its
/// own code. The same text is kept once.
void reportFault(const std::string& what);
/// Every fault reported since the last clear, in the order they came.
const std::vector<std::string>& reportedFaults();

}  // namespace engine
