/*
 * Runs the three colour commands without the rest of the command table. RunColourCommand checks
 * the first word, answers a help request and otherwise passes the remaining words and the Output
 * on.
 */
#include "cli/ColourCli.h"

#include "cli/Args.h"
#include "cli/ColourCommands.h"
#include "cli/PaletteCommand.h"

namespace cli {

int RunColourCommand(const std::vector<std::string>& args, Output& output) {
    const std::string name = args.empty() ? std::string() : args.front();
    // With no words, begin() + 1 would step past the end, so an empty range is built instead.
    const std::vector<std::string> rest(args.empty() ? args.end() : args.begin() + 1, args.end());
    const bool colour = name == "colour" || name == "color";
    if (!colour && name != "contrast" && name != "palette") {
        output.Err += "tintmill: this program runs colour, contrast and palette only\n";
        return kUsage;
    }
    if (WantsHelp(rest)) {
        // The name has been checked above, so whatever is neither colour nor contrast is palette,
        // here and in the last line.
        output.Out += colour ? kColourHelp : name == "contrast" ? kContrastHelp : kPaletteHelp;
        return kSuccess;
    }
    if (colour) return ColourCommand(rest, output);
    return name == "contrast" ? ContrastCommand(rest, output) : PaletteCommand(rest, output);
}

}  // namespace cli
