/*
 * Splits a command's words into options and operands in one pass from left to right, stopping at
 * the first mistake. ParseArgs returns the mistake as text rather than throwing, so a caller has
 * to look at Error before it uses the other fields, which may then be half filled. WantsHelp is a
 * separate scan over the same words.
 */
#include "cli/Args.h"

#include <algorithm>

namespace cli {

namespace {

bool Holds(std::initializer_list<std::string_view> names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

Parsed ParseArgs(const std::vector<std::string>& args, std::initializer_list<std::string_view> flags,
                 std::initializer_list<std::string_view> valued, std::initializer_list<std::string_view> folders) {
    Parsed p;
    bool operandsOnly = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A word such as "-5" is not an operand here: it goes on and ends as an unknown option
        // unless one of the lists names it.
        if (operandsOnly || a.size() < 2 || a[0] != '-') {
            p.Operands.push_back(a);
            continue;
        }
        if (a == "--") {
            operandsOnly = true;
            continue;
        }
        // Only the first "=" splits, so "--png=a=b" is the option "--png" with the value "a=b".
        const auto eq = a.find('=');
        const bool inlineValue = eq != std::string::npos;
        const std::string name = inlineValue ? a.substr(0, eq) : a;
        std::string value = inlineValue ? a.substr(eq + 1) : std::string();
        if (Holds(flags, name)) {
            if (inlineValue) {
                p.Error = "option " + name + " takes no value";
                return p;
            }
        } else if (Holds(valued, name) || Holds(folders, name)) {
            const bool folder = Holds(folders, name);
            if (!inlineValue) {
                if (i + 1 >= args.size()) {
                    p.Error = "option " + name + (folder ? " needs a folder" : " needs a value");
                    return p;
                }
                // The next word is taken whatever it looks like: "--png --ico" makes "--ico" the
                // folder. The ++i keeps the loop from reading that word again.
                value = args[++i];
            }
            if (value.empty()) {
                p.Error = "option " + name +
                          (folder ? " needs a folder, not an empty name" : " needs a value, not an empty one");
                return p;
            }
        } else {
            p.Error = "unknown option " + a;
            return p;
        }
        // emplace leaves an existing entry alone and returns false, which also catches "--png A"
        // followed by "--png=B".
        if (!p.Options.emplace(name, value).second) {
            p.Error = "option " + name + " given twice";
            return p;
        }
    }
    return p;
}

bool WantsHelp(const std::vector<std::string>& args) {
    for (const auto& a : args) {
        if (a == "--") return false;
        if (a == "--help" || a == "-h") return true;
    }
    return false;
}

}  // namespace cli
