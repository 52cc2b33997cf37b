#include "images/screens/ImageDisplay.h"

#include "colour/core/ColourHex.h"

TfoCShowImages* foCShowImages = nullptr;

TfoCShowImages::TfoCShowImages() : platform::Form("foCShowImages", "Display JPEG and GIF images", 200, 108, 284, 106) {}

void TfoCShowImages::FormCreate() { SetColor(colour::ScreenBackground); }
