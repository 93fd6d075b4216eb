/*
 * Checks the shipped benchmark/ directory against benchmark/README.md. Every file there must come
 * from a documented benchgen or charextract command, and rerunning each benchgen command must
 * reproduce the shipped .blocks and .times bytes. Each generated pair must also parse with the
 * benchfiles readers and have a stencil share within [1/4, 2/3]. documentedCommands supplies the
 * benchgen command lines to all three tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "BenchFiles.h"
#include "WorkDir.h"

namespace {

// name stays empty when no --out argument points into benchmark/.
struct Command {
    std::vector<std::string> args;  // without the program name
    std::string name;               // the benchmark the command writes
};

// The generator command lines of benchmark/README.md: the lines that start
// with "benchgen " and write into benchmark/.
std::vector<Command> documentedCommands() {
    std::istringstream readme(readSourceFile("benchmark/README.md"));
    std::vector<Command> commands;
    for (std::string line; std::getline(readme, line);) {
        // rfind at position 0 is a prefix test, so only lines that begin with "benchgen " count.
        if (line.rfind("benchgen ", 0) != 0) continue;
        // 9 is the length of "benchgen ", which drops the program name.
        std::istringstream words(line.substr(9));
        Command command;
        // Words split on whitespace, so a quoted argument with spaces would be split apart.
        for (std::string word; words >> word;) command.args.push_back(word);
        // 10 is the length of "benchmark/". The name is what follows it in the value after --out,
        // and a later matching --out replaces an earlier one.
        for (std::size_t i = 0; i + 1 < command.args.size(); ++i)
            if (command.args[i] == "--out" && command.args[i + 1].rfind("benchmark/", 0) == 0)
                command.name = command.args[i + 1].substr(10);
        commands.push_back(command);
    }
    return commands;
}

// The benchmark files in benchmark/ (not the real designs under it).
std::set<std::string> shippedFiles() {
    std::set<std::string> names;
    // directory_iterator does not descend, and only regular files are kept, so subdirectories and
    // their contents are skipped; .md files such as the README are excluded.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(TORVEL_SOURCE_DIR) + "/benchmark"))
        if (entry.is_regular_file() && entry.path().extension() != ".md")
            names.insert(entry.path().filename().string());
    return names;
}

// The files that the extractor's commands of benchmark/README.md write (the
// extractor's own tests reproduce them).
std::set<std::string> extractedFiles() {
    std::istringstream readme(readSourceFile("benchmark/README.md"));
    std::set<std::string> names;
    for (std::string line; std::getline(readme, line);) {
        const std::size_t out = line.find(" --out benchmark/");
        if (line.rfind("charextract ", 0) != 0 || out == std::string::npos) continue;
        // 17 is the length of " --out benchmark/". The name runs to the next space, or to the end
        // of the line when find returns npos.
        const std::string name = line.substr(out + 17, line.find(' ', out + 17) - out - 17);
        // Each extractor command yields three files.
        for (const char* extension : {".blocks", ".times", ".chars"}) names.insert(name + extension);
    }
    return names;
}

// Names starting with "1D_" use the row layout; all others use the 2D layout.
bool isRowModel(const std::string& name) { return name.rfind("1D_", 0) == 0; }

}  // namespace

TEST(BenchgenShipped, EveryShippedFileHasADocumentedCommand) {
    std::set<std::string> documented;
    for (const Command& command : documentedCommands()) {
        EXPECT_FALSE(command.name.empty()) << "a README command that does not write into benchmark/";
        documented.insert(command.name + ".blocks");
        documented.insert(command.name + ".times");
    }
    const std::set<std::string> extracted = extractedFiles();
    // Twelve distinct files means four distinct extractor output names.
    EXPECT_EQ(extracted.size(), 12U);
    documented.insert(extracted.begin(), extracted.end());
    // Set equality fails both on a shipped file no command writes and on a documented file that is
    // not shipped.
    EXPECT_EQ(documented, shippedFiles());
}

// Guards against shipped files that no longer match the generator.
TEST(BenchgenShipped, DocumentedCommandsReproduceTheShippedBytes) {
    WorkDir dir;
    ASSERT_EQ(dir.run("mkdir generated").status, 0);
    for (const Command& command : documentedCommands()) {
        SCOPED_TRACE(command.name);
        // The executable path is single-quoted for the shell run by WorkDir.
        std::string line = std::string("'") + BENCHGEN_EXE + "'";
        for (const std::string& arg : command.args)
            line += " " + (arg == "benchmark/" + command.name ? "generated/" + command.name : arg);
        const auto run = dir.run(line);
        ASSERT_EQ(run.status, 0) << run.err;
        for (const char* extension : {".blocks", ".times"})
            EXPECT_TRUE(dir.read("generated/" + command.name + extension) ==
                        readSourceFile("benchmark/" + command.name + extension))
                << extension << " differs";
    }
}

TEST(BenchgenShipped, FilesFollowTheLayoutsAndTheStencilHoldsAQuarterToTwoThirds) {
    for (const Command& command : documentedCommands()) {
        SCOPED_TRACE(command.name);
        const bool rows = isRowModel(command.name);
        benchfiles::Blocks blocks;
        benchfiles::Times times;
        // The readers return an empty string on success and an error message otherwise.
        ASSERT_EQ(benchfiles::readBlocks(readSourceFile("benchmark/" + command.name + ".blocks"), rows, blocks), "");
        ASSERT_EQ(benchfiles::readTimes(readSourceFile("benchmark/" + command.name + ".times"), times), "");
        EXPECT_EQ(times.cells, blocks.cells);
        const double share = benchfiles::stencilShare(blocks, rows);
        EXPECT_GE(share, 0.25);
        EXPECT_LE(share, 2.0 / 3.0);
        // Column positions differ by layout: rows records read length width lblank rblank cp vsb,
        // 2D records read width length hblank vblank vsb cp.
        const std::size_t vsb = rows ? 5 : 4;
        const std::size_t cp = rows ? 4 : 5;
        for (const auto& r : blocks.records) {
            // Every character must cost fewer shots on the stencil (cp) than off it (vsb).
            EXPECT_LT(r[cp], r[vsb]);
            if (rows) {
                EXPECT_EQ(r[1], 40);  // one character height, the row height
            }
        }
    }
}
