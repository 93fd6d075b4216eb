#include "BenchmarkReader.h"

#include <cstdio>
#include <cstdlib>

#include "Cell.h"
#include "Design.h"

int readRequiredLabel(std::istream& in, const std::string& label) {
    const int value = Design::ReadLabelNum(in, label);
    if (value < 0) {
        std::printf("ERROR| can NOT read %s\n", label.c_str());
        std::exit(255);
    }
    return value;
}

namespace {
// Length of the file and the bytes from the current position to its end;
// false when the stream cannot tell.
bool streamExtent(std::istream& in, long long& length, long long& left) {
    const std::streampos here = in.tellg();
    if (here < 0 || !in.seekg(0, std::ios::end)) return false;
    const std::streampos end = in.tellg();
    in.seekg(here);
    length = end;
    left = end - here;
    return end >= 0 && static_cast<bool>(in);
}
}  // namespace

void requireBackedCount(std::istream& in, const std::string& fileName, const std::string& label, long long count,
                        long long values) {
    long long length = 0;
    long long left = 0;
    if (!streamExtent(in, length, left)) return;
    if (count <= length && values <= left) return;
    std::printf("ERROR| %s (%lld) is more than file %s can hold\n", label.c_str(), count, fileName.c_str());
    std::exit(255);
}

void requireBackedRecords(std::istream& in, const std::string& fileName, int count) {
    constexpr int kRecordNumbers = 6;
    requireBackedCount(in, fileName, "NUM_CELLS", count, static_cast<long long>(count) * kRecordNumbers);
}

namespace {
[[noreturn]] void recordError(const std::string& fileName, int record) {
    std::printf("ERROR| can NOT read record %d of file: %s\n", record, fileName.c_str());
    std::exit(255);
}
}  // namespace

void readIntegers(std::istream& in, const std::string& fileName, int* values, int count, int record) {
    for (int k = 0; k < count; ++k)
        if (!(in >> values[k])) recordError(fileName, record);
}

void requireSoundCell(const Cell& c, int smallestSize, const std::string& fileName, int record) {
    const bool sizes = c.m_length >= smallestSize && c.m_width >= smallestSize;
    const bool blanks = c.m_lblank <= c.m_length && c.m_rblank <= c.m_length && c.m_vblank <= c.m_width;
    if (!sizes || !blanks) recordError(fileName, record);
}

std::array<int, 6> readBlockRecord(std::istream& in, const std::string& fileName, int record) {
    std::array<int, 6> values{};
    readIntegers(in, fileName, values.data(), 6, record);
    return values;
}
