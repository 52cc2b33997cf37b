#include "images/screens/ScreenGrab.h"

#include "colour/core/ColourHex.h"

Tfo9ScreenCopy* fo9ScreenCopy = nullptr;

Tfo9ScreenCopy::Tfo9ScreenCopy() : platform::Form("fo9ScreenCopy", "Copy Screen", 189, 129, 217, 191) {}

void Tfo9ScreenCopy::FormCreate() { SetColor(colour::ScreenBackground); }
