#include "colour/screens/CopyFormats.h"

#include <algorithm>

#include "colour/core/CssColour.h"
#include "platform/Controls.h"
#include "platform/PopupMenu.h"
#include "platform/Services.h"

namespace CopyFormats {

void AttachColourFormats(platform::PictureButton* button, std::function<std::string()> hexOf) {
    platform::SetPopupMenu(button, [hexOf = std::move(hexOf)] {
        std::vector<platform::MenuItem> items;
        // An edit may hold a half-typed value: that colour has no formats yet.
        const auto colour = colour::ParseCssColour("$" + hexOf());
        if (!colour) return items;
        std::vector<std::string> values;
        for (const colour::ColourFormat& f : colour::ColourFormats(*colour)) {
            // "-" stands for a form the colour lacks, and one value is offered once.
            if (f.Value == "-" || std::find(values.begin(), values.end(), f.Value) != values.end()) continue;
            values.push_back(f.Value);
            items.push_back({f.Value, [value = f.Value] { platform::Clipboard::SetText(value); }});
        }
        // The wide-gamut form a stylesheet gives beside its sRGB fallback.
        items.push_back(
            {colour::P3Text(*colour), [value = colour::P3Text(*colour)] { platform::Clipboard::SetText(value); }});
        return items;
    });
}

}  // namespace CopyFormats
