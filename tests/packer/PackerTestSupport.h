#pragma once

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "common/Failure.h"
#include "db/Node.h"
#include "db/Nodes.h"

// The failure with which the call stops the run; a test failure when it returns.
template <class Call>
common::Failure failureOf(Call call) {
    try {
        call();
    } catch (const common::Failure& failure) {
        return failure;
    }
    ADD_FAILURE() << "the call did not stop the run";
    return common::Failure("", -1);
}

// Collects what the code under test prints on standard output.
class CoutCapture {
public:
    CoutCapture() : previous_(std::cout.rdbuf(text_.rdbuf())) {}
    ~CoutCapture() { std::cout.rdbuf(previous_); }
    CoutCapture(const CoutCapture&) = delete;
    CoutCapture& operator=(const CoutCapture&) = delete;

    std::string str() const { return text_.str(); }

private:
    std::ostringstream text_;
    std::streambuf* previous_;
};

// A block line as the planner writes it: length is the x-extent, width the y-extent.
inline std::string blockLine(const std::string& name, int length, int width, int vsbShots, int cpShots) {
    std::ostringstream line;
    line << name << " hardrectilinear 4 (0, 0) (0, " << width << ") (" << length << ", " << width << ") (" << length
         << ", 0) " << vsbShots << ' ' << cpShots;
    return line.str();
}

// A blocks file with the planner's header, announcing the given number of hard blocks.
inline std::string blocksFile(const std::vector<std::string>& lines, long announced) {
    std::ostringstream text;
    text << "KOVA blocks 1.0\n"
         << "# Created      : Thu Nov 16 02:11:49 PST 2000\n"
         << "# User         : qelmar\n"
         << "# Platform     : SunOS 5.6 sparc\n"
         << "NumSoftRectangularBlocks : 0\n"
         << "NumHardRectilinearBlocks : " << announced << "\n"
         << "NumTerminals : 0\n";
    for (const std::string& line : lines) text << line << '\n';
    return text.str();
}

inline std::string blocksFile(const std::vector<std::string>& lines) {
    return blocksFile(lines, static_cast<long>(lines.size()));
}

// A block of w by h with the given allowances and shots, numbered index.
inline tarselfp::Node makeBlock(int index, float w, float h, float allow = 0, float vsbShots = 2, float cpShots = 1) {
    tarselfp::Node block = tarselfp::Node::rectangle("M" + std::to_string(index), w, h, index);
    block.hAllow = block.vAllow = allow;
    block.vsbShots = vsbShots;
    block.cpShots = cpShots;
    return block;
}

// Nodes holding the given blocks, with their overlap tables built.
inline tarselfp::Nodes makeNodes(const std::vector<tarselfp::Node>& blocks) {
    tarselfp::Nodes nodes;
    nodes.blocks = blocks;
    nodes.buildOverlapTables();
    return nodes;
}

// Lookup tables in the layout of FLUTE's POWV9.dat and PORT9.dat. In every
// degree the first ownTables groups have tables of their own (group k with
// k + 1 solutions, each written as solutionLine); later groups share one.
struct SteinerFiles {
    std::string powv;
    std::string port;
};

inline SteinerFiles steinerFiles(const std::string& solutionLine = "abc", int ownTables = 1) {
    const char* digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SteinerFiles files;
    std::size_t groups = 6;  // 3!
    for (int d = 4; d <= 9; ++d) {
        groups *= static_cast<std::size_t>(d);
        files.powv += "d=" + std::to_string(d) + "\n";
        files.port += "d=" + std::to_string(d) + "\n";
        for (std::size_t k = 0; k < groups; ++k) {
            if (k >= static_cast<std::size_t>(ownTables)) {
                files.powv += "0" + std::to_string(k % static_cast<std::size_t>(ownTables)) + "\n";
                continue;
            }
            files.powv += std::string(1, digits[k + 1]) + "\n";
            for (std::size_t s = 0; s <= k; ++s) {
                files.powv += solutionLine + "\n";
                files.port += std::string(static_cast<std::size_t>(d - 2), '\x01') +
                              std::string(static_cast<std::size_t>(d - 1), '\x12') + "\n";
            }
        }
    }
    return files;
}
