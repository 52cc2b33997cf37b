/*
 * Sorts a file into picture, icons or nothing for the icon screen, then answers its later
 * questions about grid, columns and saving. ViewIconFile works from one read of the file.
 * LargestIconSide, and IconToSave when no picture is shown, read the path again and so see the
 * file as it is by then.
 */
#include "icons/core/IconFileView.h"

#include <algorithm>

#include "gfx/formats/Png.h"
#include "gfx/formats/FormatError.h"
#include "icons/core/FaviconRun.h"
#include "io/FileTexts.h"

namespace icons {

IconFileView ViewIconFile(const std::string& path, const PngDecoder& png) {
    IconFileView view;
    auto bytes = ReadIconFile(path);
    if (!bytes) return view;
    if (PictureSourceKind(*bytes) != PictureKind::None) {
        view.Kind = IconFileKind::Picture;
        view.Bytes = std::move(*bytes);
        return view;
    }
    // The library keeps a span over these bytes, so `bytes` must stay alive and unchanged until
    // the loop ends.
    const IconLibrary library(*bytes);
    view.Count = std::max(0, library.Count());
    if (view.Count < 1) return view;
    view.Kind = IconFileKind::Icons;
    for (int i = 0; i < view.Count; ++i) {
        auto icon = library.Extract(i, png);
        if (!icon) continue;
        view.Images.push_back(std::move(*icon));
        // Pushed in step with Images: if icon 1 of 3 fails to decode, Columns is {0, 2} while
        // Count stays 3.
        view.Columns.push_back(i);
    }
    return view;
}

int PictureSide(const std::vector<std::uint8_t>& bytes) {
    const auto size = gfx::GetPngSize(bytes);
    return size ? std::max(size->Width, size->Height) : 0;
}

IconGridShape GridShapeFor(int count) {
    // Five cells take 32 * 5 + 4 = 164 pixels; from six on that width stays and the height grows
    // from 36 to 52.
    if (count >= 6) return {164, 52, true};
    return {32 * count + 4, 36, false};
}

std::optional<int> IconOfColumn(const IconScreenModel& model, int column) {
    if (column < 0 || column >= static_cast<int>(model.ShownIcons.size())) return std::nullopt;
    return model.ShownIcons[static_cast<std::size_t>(column)];
}

int LargestIconSide(const std::string& path, int icon, const PngDecoder& png) {
    const auto bytes = ReadIconFile(path);
    if (!bytes) return 0;
    const IconLibrary library(*bytes);
    const auto images = library.AllImages(icon, png);
    if (!images) return 0;
    int side = 0;
    for (const auto& image : *images) side = std::max({side, image.Width, image.Height});
    return side;
}

base::Result<base::ArgbImage, std::string> IconToSave(const IconScreenModel& model, const PngDecoder& png) {
    if (model.PictureShown) return model.Picture;
    auto icon = ExtractIconFromFile(model.IconFileName, model.ChosenIcon, png);
    if (icon) return std::move(*icon);
    // Failures to read the file are reported with its path; failures inside it share one text.
    if (icon.Error() == IconError::CannotOpen || icon.Error() == IconError::TooLarge)
        return base::Fail(io::CannotOpenFileText(model.IconFileName));
    return base::Fail(std::string(gfx::kIconImageNotValid));
}

}  // namespace icons
