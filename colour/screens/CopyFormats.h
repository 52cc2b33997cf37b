#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "colour/core/PastedColour.h"

namespace platform {
class Edit;
class PictureButton;
}  // namespace platform

namespace CopyFormats {

// A right click on a colour copy button offers the colour in every format of the command line
// (#rrggbb, rgb(), hsl(), hwb(), oklch(), names, ...) and as
// color(display-p3 ...), each item labelled with its value and
// copying it. `hexOf` gives the button's colour as a ColourHex at the time of the click.
// `picksOf`, where given, adds a "Picks" menu of those colours (ColourHex values, the newest
// first), each copied as the button copies its own.
void AttachColourFormats(platform::PictureButton* button, std::function<std::string()> hexOf,
                         std::function<std::vector<std::string>()> picksOf = {});

// A colour pasted or dropped on `edit`, in any CSS form; none where it is not one, and then the
// edit has refused it and said why.
std::optional<colour::PastedColour> ReadPaste(platform::Edit& edit, const std::string& text);

}  // namespace CopyFormats
