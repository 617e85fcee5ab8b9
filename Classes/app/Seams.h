// A seam the running game reached that nothing has filled: a part of the game calls out to
// another that is not there. It must not pass as a silent no-op.
#pragma once

#include <string>
#include <vector>

namespace seams {

/// Logs an error naming `what`, adds it to the report's "unfilledSeams" and, in a debug build,
/// stops at an assertion.
void unfilled(const std::string& what);
/// Every seam reported this run, in order (one entry per call).
const std::vector<std::string>& reported();
/// Forgets them (tests between cases).
void clear();

}  // namespace seams
