#pragma once

#include <cstdint>
#include <span>

#include "gfx/formats/ImageInfo.h"

namespace gfx {

enum class HeifKind { Avif, Heif };

struct HeifInfo {
    HeifKind Kind = HeifKind::Heif;
    ImageInfo Image;
};

using HeifResult = Result<HeifInfo, FormatError>;

// The size of an AVIF or HEIF/HEIC file from its boxes: the primary item (pitm) found in the
// item list (iinf), its properties by the associations (ipma), the coded size from its ispe, and
// then, in the order they are associated, a clean aperture (clap) crops it, a rotation (irot)
// turns it and a mirror (imir) flips it, so Displayed is what a viewer shows. An image sequence
// (brand avis) counts the samples of its first track. Every top-level box and the primary item's
// data must lie inside the file, so a file cut anywhere is refused.
HeifResult ReadHeifInfo(std::span<const std::uint8_t> file);

}  // namespace gfx
