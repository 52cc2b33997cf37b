#pragma once

// What every web-format size reader promises on any bytes: a size it reports is a real one,
// turned as its orientation says, and a failure is one of the undetermined reasons.
#include <cstdlib>

#include "gfx/formats/ImageInfo.h"

inline void CheckWebInfo(const gfx::InfoResult& info, bool mayCrop = false) {
    if (!info.Ok()) {
        if (!gfx::SizeUndetermined(info.Error())) std::abort();
        return;
    }
    const auto in = [](const base::Size& s) {
        return s.Width > 0 && s.Height > 0 && s.Width <= static_cast<int>(gfx::kMaxDimension) &&
               s.Height <= static_cast<int>(gfx::kMaxDimension);
    };
    if (!in(info->Stored) || !in(info->Displayed) || info->Frames == 0) std::abort();
    if (info->Orientation < 1 || info->Orientation > 8) std::abort();
    const base::Size turned = gfx::Orient(info->Stored, info->Orientation);
    if (!mayCrop && !(info->Displayed == turned)) std::abort();
    if (info->Displayed.Width > turned.Width || info->Displayed.Height > turned.Height) std::abort();
}
