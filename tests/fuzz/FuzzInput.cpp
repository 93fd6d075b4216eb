/*
 * Splits a fuzz input into the texts of a run's files and gives the process one scratch directory,
 * which targets enter before writeFile creates the files by relative name.
 */
#include "FuzzInput.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace fuzz {

std::vector<std::string> split(const uint8_t* data, size_t size, size_t parts) {
    std::vector<std::string> out(parts);
    size_t part = 0;
    for (size_t i = 0; i < size; ++i) {
        // Once the last part is reached, further form feeds stay in its text: "a\fb\fc" with 2
        // parts gives "a" and "b\fc".
        if (data[i] == '\f' && part + 1 < parts) {
            ++part;
            continue;
        }
        out[part] += static_cast<char>(data[i]);
    }
    return out;
}

void enterScratchDirectory() {
    // The static flag keeps later inputs in the same directory.
    static bool entered = false;
    if (entered) return;
    const char* tmp = std::getenv("TMPDIR");
    std::string name = std::string(tmp && *tmp ? tmp : "/tmp") + "/torvel-fuzz-XXXXXX";
    // Without a directory of its own no run can go on, so the process aborts.
    if (mkdtemp(name.data()) == nullptr || chdir(name.c_str()) != 0) std::abort();
    entered = true;
}

void writeFile(const std::string& name, const std::string& content) {
    std::ofstream(name, std::ios::binary | std::ios::trunc) << content;
}

}  // namespace fuzz
