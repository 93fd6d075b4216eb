#pragma once

#include <string>
#include <vector>

namespace tarselfp {

// The checking pass over a blocks file that runs before the database is
// built: it stops the run (common::Failure) over a missing file (status 1) or
// more blocks than the header announced plus two (status 1), and reports what
// else is wrong. Its tables are not used afterwards.
class MixedBlockInfoType {
public:
    struct BlockInfo {
        std::string name;
        float width = 0;
        float height = 0;
        float vsbShots = 1;
        float cpShots = 1;
    };

    // format must be "blocks"; "txt" stops the run with status 0, anything else with status 1.
    MixedBlockInfoType(const std::string& fileName, const std::string& format);

    // The blocks in file order, then the two entries LEFT and BOTTOM.
    std::vector<BlockInfo> blocks;
    long long numTerminals = 0;
};

}  // namespace tarselfp
