#include "images/screens/ImageSizes.h"

#include "colour/core/ColourHex.h"

TfoAImageSize* foAImageSize = nullptr;

TfoAImageSize::TfoAImageSize() : platform::Form("foAImageSize", "Find image size", 200, 108, 212, 160) {}

void TfoAImageSize::FormCreate() { SetColor(colour::ScreenBackground); }
