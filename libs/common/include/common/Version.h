#pragma once

#include <string>

namespace common {

// The release of torvel and of every program shipped with it, as the
// "--version" line prints it: "<program> <release>".
std::string versionLine(const std::string& program);

}  // namespace common
