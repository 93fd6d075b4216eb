#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "WorkDir.h"

namespace {

const std::string kSchema = std::string(TORVEL_SOURCE_DIR) + "/docs/torvel-result.schema.json";
const std::string kValidator = std::string(TORVEL_SOURCE_DIR) + "/bench/validate-json.py";

struct Case {
    int type;
    int algo;
    const char* bench;
};

void PrintTo(const Case& r, std::ostream* os) { *os << r.type << "_" << r.algo << "_" << r.bench; }

class JsonResult : public testing::TestWithParam<Case> {};

// The number after `name` and a separator, -1 when there is none.
long long number(const std::string& text, const std::string& name) {
    std::smatch m;
    if (!std::regex_search(text, m, std::regex(name + "[\": ]+(-?[0-9]+)"))) return -1;
    return std::stoll(m[1]);
}

// Every id in a part of the JSON text, in order.
std::vector<int> ids(const std::string& part) {
    std::vector<int> found;
    const std::regex id("\"id\": ([0-9]+)");
    for (auto it = std::sregex_iterator(part.begin(), part.end(), id); it != std::sregex_iterator(); ++it)
        found.push_back(std::stoi((*it)[1]));
    return found;
}

// The ids of the plan file's character lines, in increasing order (rows list
// them row by row).
std::vector<int> planIds(const std::string& plan) {
    std::vector<int> found;
    std::istringstream lines(plan.substr(plan.find("# id row")));
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) found.push_back(std::stoi(line));
    std::sort(found.begin(), found.end());
    return found;
}

std::string between(const std::string& text, const std::string& from, const std::string& to) {
    const size_t start = text.find(from);
    const size_t end = text.find(to, start);
    return start == std::string::npos || end == std::string::npos ? "" : text.substr(start, end - start);
}

// The result validates against the schema and tells what standard output
// and the plan file tell: the system shots, the characters on the stencil,
// and every other candidate exactly once off it.
TEST_P(JsonResult, ValidatesAndAgreesWithThePlan) {
    const Case run = GetParam();
    WorkDir dir;
    const auto r = dir.run("./torvel -type " + std::to_string(run.type) + " -algo " + std::to_string(run.algo) +
                           " -bench benchmark/" + run.bench + " -plan plan.txt -json result.json");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto valid = dir.run("python3 '" + kValidator + "' '" + kSchema + "' result.json");
    EXPECT_EQ(valid.status, 0) << valid.out << valid.err;

    const std::string json = dir.read("result.json");
    const std::string plan = dir.read("plan.txt");
    const long long shots = number(plan, "system_shots");
    EXPECT_EQ(number(json, "\"system_shots\""), shots);
    EXPECT_EQ(number(r.out, "# of Shot for the whole CP/MCC System"), shots);
    const std::vector<int> on = ids(between(json, "\"on_stencil\"", "\"off_stencil\""));
    EXPECT_EQ(on, planIds(plan));
    std::set<int> all(on.begin(), on.end());
    for (int id : ids(between(json, "\"off_stencil\"", "\"time\""))) EXPECT_TRUE(all.insert(id).second) << id;
    const long long candidates = number(json, "\"candidates\"");
    EXPECT_EQ(static_cast<long long>(all.size()), candidates);
    EXPECT_EQ(*all.rbegin(), candidates - 1);
}

// Every strategy of both forms on the small benchmarks; on the others the
// quick strategies (make bench validates every run of every benchmark).
INSTANTIATE_TEST_SUITE_P(
    Shipped, JsonResult,
    testing::Values(Case{1, 1, "1D_60"}, Case{1, 2, "1D_60"}, Case{1, 3, "1D_60"}, Case{1, 4, "1D_60"},
                    Case{1, 5, "1D_60"}, Case{2, 1, "2D_tiny"}, Case{2, 2, "2D_tiny"}, Case{2, 3, "2D_tiny"},
                    Case{2, 4, "2D_tiny"}, Case{2, 5, "2D_tiny"}, Case{1, 4, "1D_1000_1"}, Case{1, 4, "1D_1000_10"},
                    Case{1, 4, "1D_2000_10"}, Case{1, 4, "1D_4000_10"}, Case{1, 4, "1D_hot_1000_8"},
                    Case{1, 5, "1D_hot_1000_1"}, Case{2, 4, "2D_1000_1"}, Case{2, 4, "2D_1000_10"},
                    Case{2, 3, "2D_1000_10"}, Case{2, 4, "2D_hot_1000_1"}, Case{2, 5, "2D_hot_1000_8"}),
    [](const testing::TestParamInfo<Case>& info) {
        return std::to_string(info.param.type) + "D_" + std::to_string(info.param.algo) + "_" + info.param.bench;
    });

// A result that cannot be written is refused whole: no file, status 255; a
// directory in its place is refused before anything is planned.
TEST(JsonResultFile, IsWrittenCompletelyOrNotAtAll) {
    WorkDir dir;
    const std::vector<std::string> before = dir.entries();
    const auto r = dir.run("./torvel -type 1 -algo 4 -json missing/result.json");
    EXPECT_EQ(r.status, 255);
    EXPECT_NE(r.out.find("ERROR| can NOT write file: missing/result.json\n"), std::string::npos) << r.out;
    EXPECT_EQ(dir.entries(), before);
    const auto refused = dir.run("mkdir result.json && ./torvel -type 1 -algo 4 -json result.json");
    EXPECT_EQ(refused.status, 255);
    EXPECT_NE(refused.out.find("ERROR| result.json is not a regular file: refusing to replace it\n"), std::string::npos)
        << refused.out;
}

}  // namespace
