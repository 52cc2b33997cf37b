// Any argument list (words split at NUL bytes) through the command line's option parsing and
// its dispatch: every option at most once and never empty, and every error one line of its
// own. Commands that would read or write files run only where their words are refused first.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Args.h"
#include "cli/Cli.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

struct Options {
    std::string_view Command;
    std::initializer_list<std::string_view> Flags;
    std::initializer_list<std::string_view> Valued;
};

// Each command's options, as its body parses them.
const Options kCommandOptions[] = {
    {"size", {"--json"}, {}}, {"convert", {}, {}},  {"icons", {}, {"--png", "--ico"}},
    {"colour", {}, {}},       {"contrast", {}, {}},
};

void CheckParse(const std::vector<std::string>& words, const Options& options) {
    const cli::Parsed p = cli::ParseArgs(words, options.Flags, options.Valued);
    if (!p.Error.empty()) return;
    // Operands keep their order and come from the words.
    std::size_t at = 0;
    for (const std::string& operand : p.Operands) {
        while (at < words.size() && words[at] != operand) ++at;
        Require(at < words.size());
        ++at;
    }
    for (const auto& [name, value] : p.Options) {
        const bool valued = std::find(options.Valued.begin(), options.Valued.end(), name) != options.Valued.end();
        const bool flag = std::find(options.Flags.begin(), options.Flags.end(), name) != options.Flags.end();
        Require(valued != flag && valued == !value.empty());
    }
    // An option word given twice before "--" is never taken.
    for (std::string_view name : options.Flags) {
        const auto end = std::find(words.begin(), words.end(), "--");
        Require(std::count(words.begin(), end, std::string(name)) <= 1);
    }
}

bool TouchesFiles(const std::vector<std::string>& words) {
    if (words.empty()) return false;
    for (const Options& options : kCommandOptions) {
        if (words.front() != options.Command ||
            (options.Command != "size" && options.Command != "convert" && options.Command != "icons"))
            continue;
        const std::vector<std::string> rest(words.begin() + 1, words.end());
        return !cli::WantsHelp(rest) && cli::ParseArgs(rest, options.Flags, options.Valued).Error.empty();
    }
    return false;
}

void CheckRun(const std::vector<std::string>& words) {
    cli::Output output;
    const int status = cli::Run(words, output);
    Require(status == cli::kSuccess || status == cli::kFailure || status == cli::kUsage);
    Require(status == cli::kSuccess ? output.Err.empty() : !output.Err.empty());
    if (status == cli::kUsage) Require(output.Out.empty());
    // Each line of the errors starts as the program's own, and holds no control character.
    std::size_t start = 0;
    while (start < output.Err.size()) {
        const std::size_t end = output.Err.find('\n', start);
        Require(end != std::string::npos);
        const std::string_view line(output.Err.data() + start, end - start);
        Require(line.starts_with("tintmill: ") || line.starts_with("Try 'tintmill "));
        Require(std::none_of(line.begin(), line.end(), [](char c) {
            const auto b = static_cast<unsigned char>(c);
            return b < 0x20 || b == 0x7F;
        }));
        start = end + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    std::vector<std::string> words(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            words.emplace_back();
        } else {
            words.back() += static_cast<char>(data[i]);
        }
    }
    if (words.size() > 64) return 0;
    for (const Options& options : kCommandOptions) CheckParse({words.begin() + 1, words.end()}, options);
    if (!TouchesFiles(words)) CheckRun(words);
    return 0;
}
