#include "BenchmarkReader.h"

#include <cstdio>
#include <cstdlib>

#include "Design.h"

int readRequiredLabel(std::istream& in, const std::string& label) {
    const int value = Design::ReadLabelNum(in, label);
    if (value < 0) {
        std::printf("ERROR| can NOT read %s\n", label.c_str());
        std::exit(255);
    }
    return value;
}

void readIntegers(std::istream& in, const std::string& fileName, int* values, int count, int record) {
    for (int k = 0; k < count; ++k) {
        if (!(in >> values[k])) {
            std::printf("ERROR| can NOT read record %d of file: %s\n", record, fileName.c_str());
            std::exit(255);
        }
    }
}

std::array<int, 6> readBlockRecord(std::istream& in, const std::string& fileName, int record) {
    std::array<int, 6> values{};
    readIntegers(in, fileName, values.data(), 6, record);
    return values;
}
