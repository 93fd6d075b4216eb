/*
 * Builds the block table from a .blocks file: after opening the file, checking the format and
 * reading the header, each entry's name and type are read. Terminals are only counted, soft blocks
 * become squares, hard rectilinear blocks take their shape's extents plus two optional shot
 * counts, and other types are skipped. A count that differs from the header is only reported, and
 * LEFT and BOTTOM always end the table.
 */
#include "BlockInfo.h"

#include <cmath>
#include <iostream>
#include <utility>

#include "BlocksFile.h"
#include "FPcommon.h"
#include "common/Failure.h"

namespace tarselfp {

namespace {

// A shot count after the points; 1 when the next non-blank character is no digit.
float readShotCount(TextReader& in) {
    in.skipSpaces();
    const int c = in.peek();
    // A missing count reads as 1, so a hard block with nothing numeric after its points gets 1 for
    // both shot counts.
    if (c < '0' || c > '9') return 1;
    float shots = 0;
    in.readNumber(shots);
    return shots;
}

void checkFormat(const std::string& format) {
    // txt fails with code 0, any other unknown format with code 1.
    if (format == "txt") throw common::Failure("Sorry| .txt format isn't supported now.", 0);
    if (format != "blocks") throw common::Failure("ERROR| format should be blocks or txt, format = " + format, 1);
}

}  // namespace

MixedBlockInfoType::MixedBlockInfoType(const std::string& fileName, const std::string& format) {
    TextReader in(fileName);
    if (!in.isOpen()) throw common::Failure("ERROR: cannot open file " + fileName, 1);
    checkFormat(format);

    const BlocksHeader header = readBlocksHeader(in);
    // The tables are sized for the announced blocks and the two extra entries;
    // they grow only with what the file really holds.
    const long long tableSize = header.soft + header.hard + 2;
    while (in.nextEntry()) {
        BlockInfo block;
        block.name = in.readWord();
        const std::string type = in.readWord();
        if (type == "terminal") {
            ++numTerminals;
            continue;
        }
        if (type == "softrectangular") {
            // A soft block is a square of its area: area 16 gives width and height 4.
            block.width = block.height = std::sqrt(readSoftRectangular(in).area);
        } else if (type == "hardrectilinear") {
            const RectilinearShape shape = readRectilinear(in, 4);
            block.width = shape.width;
            block.height = shape.height;
            block.vsbShots = readShotCount(in);
            block.cpShots = readShotCount(in);
        } else {
            continue;
        }
        // With 3 soft and 2 hard blocks announced the limit is 7, so an eighth kept block throws.
        if (static_cast<long long>(blocks.size()) >= tableSize)
            throw common::Failure("ERROR: too many hard block specified.", 1);
        blocks.push_back(std::move(block));
    }

    const long long read = static_cast<long long>(blocks.size());
    // Only soft and hard counts are compared; terminals appear on both sides of the message alone,
    // and reading goes on.
    if (header.soft + header.hard != read)
        std::cout << "ERROR| in parsing .blocks file. No: of blocks do not tally " << read + numTerminals << " vs "
                  << header.soft + header.hard + header.terminals << '\n';

    // Appended after the size check, so these two never count against the limit.
    blocks.push_back({"LEFT", 0, 0, 1, 1});
    blocks.push_back({"BOTTOM", 0, 0, 1, 1});
}

}  // namespace tarselfp
