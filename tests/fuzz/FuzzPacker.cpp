// boxlay's readers and skyline packer, which the second packer shares.
// Input: output.blocks, form feed, output.blanks, form feed, floorsize.input.
#include <string>

#include "FuzzInput.h"
#include "common/Failure.h"
#include "db/DB.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::enterScratchDirectory();
    const std::vector<std::string> parts = fuzz::split(data, size, 3);
    fuzz::writeFile("output.blocks", parts[0]);
    fuzz::writeFile("output.blanks", parts[1]);
    fuzz::writeFile("floorsize.input", parts[2]);
    try {
        tarselfp::DB db("output");
        db.readStencilSize();
        db.packSkyline();
        db.saveTxt("out.fp");
    } catch (const common::Failure&) {
        // A refused exchange file is the reader's answer.
    }
    return 0;
}
