#include "images/screens/ImageConvert.h"

#include "colour/core/ColourHex.h"

TfoBConvertImage* foBConvertImage = nullptr;

TfoBConvertImage::TfoBConvertImage() : platform::Form("foBConvertImage", "Image file converter", 200, 108, 197, 228) {}

void TfoBConvertImage::FormCreate() { SetColor(colour::ScreenBackground); }
