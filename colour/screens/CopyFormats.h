#pragma once

#include <functional>
#include <string>

namespace platform {
class PictureButton;
}

namespace CopyFormats {

// A right click on a colour copy button offers the colour in every format of the command line
// (#rrggbb, rgb(), hsl(), hwb(), oklch(), names, ...) and as
// color(display-p3 ...), each item labelled with its value and
// copying it. `hexOf` gives the button's colour as a ColourHex at the time of the click.
void AttachColourFormats(platform::PictureButton* button, std::function<std::string()> hexOf);

}  // namespace CopyFormats
