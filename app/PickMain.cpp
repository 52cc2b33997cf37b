// `tintmill pick`: one colour from the screen, printed as `tintmill colour` prints it. The words
// are checked before any display is opened, so a usage error needs none.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/PickCommand.h"
#include "colour/core/PickAverage.h"
#include "platform/App.h"
#include "platform/Canvas.h"
#include "platform/Desktop.h"
#include "platform/Portal.h"

namespace {

int Flush(const cli::Output& out, int status) {
    std::fwrite(out.Out.data(), 1, out.Out.size(), stdout);
    std::fwrite(out.Err.data(), 1, out.Err.size(), stderr);
    return status;
}

// TINTMILL_PICK_DEBUG set: which way the pick went is told on stderr.
bool Telling() { return std::getenv("TINTMILL_PICK_DEBUG") != nullptr; }

}  // namespace

int main(int argc, char** argv) {
    // Run by `tintmill pick ...`: the words after "pick".
    std::vector<std::string> words;
    for (int i = 2; i < argc; ++i) words.emplace_back(argv[i]);
    cli::Output out;
    int status = cli::kSuccess;
    const auto request = cli::ReadPick(words, out, status);
    if (!request) return Flush(out, status);

    platform::App::Initialize(argc, argv);
    std::uint32_t picked = 0;
    bool have = false;
    // The portal's own picker reads what the compositor shows; it picks one pixel only, and is
    // wanted only where this program cannot read the screen itself.
    if (request->Average == 1 && platform::Desktop::ChosenSource() == platform::Desktop::Source::Portal) {
        const platform::Portal::PickedColour colour = platform::Portal::PickColor();
        if (colour.Result == platform::Portal::PickedColour::Outcome::Cancelled) return cli::kFailure;
        if (Telling())
            std::fprintf(stderr, "portal %d %06x %s\n", static_cast<int>(colour.Result), colour.Rgb,
                         colour.Reason.c_str());
        if (colour.Result == platform::Portal::PickedColour::Outcome::Picked) {
            picked = colour.Rgb;
            have = true;
        }
    }
    if (!have) {
        const platform::Desktop::ChosenPoint point = platform::Desktop::ChoosePoint();
        if (!point.Chosen) {
            if (!point.Reason.empty()) out.Err += "tintmill: pick: " + point.Reason + "\n";
            return Flush(out, cli::kFailure);
        }
        const gfx::ConstSurface pixels = platform::PixelsOf(point.Picture);
        const base::Rect sample = colour::SampleRect(point.At.x(), point.At.y(), request->Average, pixels.Width,
                                                     pixels.Height);
        picked = colour::AverageInLinearLight(pixels, sample);
        if (Telling())
            std::fprintf(stderr, "at %d %d of %d %d\n", point.At.x(), point.At.y(), pixels.Width, pixels.Height);
    }
    cli::PrintPicked(picked, request->Format, out);
    return Flush(out, cli::kSuccess);
}
