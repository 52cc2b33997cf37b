#pragma once

#include <array>
#include <string_view>

#include "base/Colour.h"

namespace common {

// The screens, in the order of their creation.
enum class ScreenId {
    Start,
    All,
    Names,
    Netscape,
    Picker,
    Special,
    Icons,
    ScreenCopy,
    ImageSize,
    ConvertImage,
    ShowImages,
    Message,
    Buttons,
    WebImages,
};
inline constexpr std::array kScreenIds = {
    ScreenId::Start,      ScreenId::All,     ScreenId::Names,      ScreenId::Netscape,  ScreenId::Picker,
    ScreenId::Special,    ScreenId::Icons,   ScreenId::ScreenCopy, ScreenId::ImageSize, ScreenId::ConvertImage,
    ScreenId::ShowImages, ScreenId::Message, ScreenId::Buttons,    ScreenId::WebImages,
};

// The name of a screen's single instance ("fo2all"), which its form carries.
std::string_view InstanceName(ScreenId screen);

// The colour of every screen (red 168, green 204, blue 240); also erases frames drawn on it.
inline constexpr TColor kScreenBackground = 15781032;

}  // namespace common
