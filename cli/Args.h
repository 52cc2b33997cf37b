#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// One command's words, split. The words after "--" are operands even when they start with "-";
// so is a lone "-".
struct Parsed {
    std::map<std::string, std::string> Options;  // each option at most once; a flag's value is empty
    std::vector<std::string> Operands;
    std::string Error;  // what is wrong with the words, empty when nothing is
};

// `flags` take no value; `valued` options take a value and `folders` a folder, as "--png DIR"
// or "--png=DIR". An unknown option, one given twice, a flag with a value and a missing or empty
// value are each an error, so that no word the user typed is quietly dropped.
Parsed ParseArgs(const std::vector<std::string>& args, std::initializer_list<std::string_view> flags,
                 std::initializer_list<std::string_view> valued, std::initializer_list<std::string_view> folders = {});

// Whether --help or -h stands among the words before "--".
bool WantsHelp(const std::vector<std::string>& args);

}  // namespace cli
