#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What every fuzz target shares: the input split into the files of one run,
// and a private working directory for readers that take file names.
namespace fuzz {

// The input cut at each '\f' (form feed) into at most `parts` texts; missing
// parts are empty.
std::vector<std::string> split(const uint8_t* data, size_t size, size_t parts);

// Makes and enters a fresh temporary directory once per process, so that
// the fixed file names of the readers never meet those of another run.
void enterScratchDirectory();

// Writes a whole file in the current directory.
void writeFile(const std::string& name, const std::string& content);

}  // namespace fuzz
