#include "colour/screens/CopyFormats.h"

#include <algorithm>

#include "colour/core/CssColour.h"
#include "platform/Controls.h"
#include "platform/PopupMenu.h"
#include "platform/Services.h"

namespace CopyFormats {

void AttachColourFormats(platform::PictureButton* button, std::function<std::string()> hexOf,
                         std::function<std::vector<std::string>()> picksOf) {
    platform::SetPopupMenu(button, [hexOf = std::move(hexOf), picksOf = std::move(picksOf)] {
        std::vector<platform::MenuItem> items;
        // An edit may hold a half-typed value: that colour has no formats yet.
        if (const auto colour = colour::ParseCssColour("$" + hexOf())) {
            std::vector<std::string> values;
            for (const colour::ColourFormat& f : colour::ColourFormats(*colour)) {
                // "-" stands for a form the colour lacks, and one value is offered once.
                if (f.Value == "-" || std::find(values.begin(), values.end(), f.Value) != values.end()) continue;
                values.push_back(f.Value);
                items.push_back({f.Value, [value = f.Value] { platform::Clipboard::SetText(value); }});
            }
            // The wide-gamut form a stylesheet gives beside its sRGB fallback.
            const std::string p3 = colour::P3Text(*colour);
            items.push_back({p3, [p3] { platform::Clipboard::SetText(p3); }});
        }
        if (picksOf) {
            platform::MenuItem picks{"Picks", {}};
            for (const std::string& hex : picksOf())
                picks.Items.push_back({hex, [hex] { platform::Clipboard::SetText(hex); }});
            if (!picks.Items.empty()) items.push_back(std::move(picks));
        }
        return items;
    });
}

std::optional<colour::PastedColour> ReadPaste(platform::Edit& edit, const std::string& text) {
    auto pasted = colour::ReadPastedColour(text);
    if (!pasted) {
        edit.Refuse(pasted.Error().Text);
        return std::nullopt;
    }
    return std::move(*pasted);
}

}  // namespace CopyFormats
