#include "colour/screens/Netscape.h"

#include "colour/core/ColourHex.h"

Tfo5Netscape* fo5Netscape = nullptr;

Tfo5Netscape::Tfo5Netscape() : platform::Form("fo5Netscape", "Browsers colour palettes", 5, 0, 624, 452) {}

void Tfo5Netscape::FormCreate() { SetColor(colour::ScreenBackground); }
