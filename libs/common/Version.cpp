/*
 * Joins the program name and the TORVEL_RELEASE macro into one version line.
 */
#include "common/Version.h"

namespace common {

std::string versionLine(const std::string& program) { return program + " " + TORVEL_RELEASE; }

}  // namespace common
