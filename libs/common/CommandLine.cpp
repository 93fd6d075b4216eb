#include "common/CommandLine.h"

#include <iostream>
#include <memory>
#include <vector>

#include "common/Version.h"

namespace common {

namespace {
// CLI11's help with the synopsis as written instead of the generated one.
class SynopsisFormatter : public CLI::Formatter {
public:
    explicit SynopsisFormatter(std::string synopsis) : synopsis_(std::move(synopsis)) {}
    std::string make_usage(const CLI::App*, std::string) const override { return "usage: " + synopsis_ + "\n"; }
    // An option read both as "--name VALUE" and as a bare word is listed
    // once, under its long name.
    std::string make_positionals(const CLI::App* app) const override {
        const std::vector<const CLI::Option*> words = app->get_options([](const CLI::Option* option) {
            return !option->get_group().empty() && option->get_positional() && option->get_lnames().empty();
        });
        return words.empty() ? std::string() : make_group(get_label("Positionals"), true, words);
    }

private:
    std::string synopsis_;
};
}  // namespace

void describeCommandLine(CLI::App& app, const std::string& synopsis) {
    app.formatter(std::make_shared<SynopsisFormatter>(synopsis));
    app.set_version_flag("--version", versionLine(app.get_name()));
}

std::optional<int> parseCommandLine(CLI::App& app, int argc, char** argv, int usageStatus) {
    try {
        app.parse(argc, argv);
        return std::nullopt;
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::CallForVersion& version) {
        std::cout << version.what() << "\n";
        return 0;
    } catch (const CLI::ParseError& error) {
        std::cerr << app.get_name() << ": error: " << error.what() << " (see " << app.get_name() << " --help)\n";
        return usageStatus;
    }
}

}  // namespace common
