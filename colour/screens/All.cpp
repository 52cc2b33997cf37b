#include "colour/screens/All.h"

#include "colour/core/ColourHex.h"

Tfo2all* fo2all = nullptr;

Tfo2all::Tfo2all() : platform::Form("fo2all", "24 bit Colours - 16,777,216 colours", 5, 0, 624, 452) {}

void Tfo2all::FormCreate() { SetColor(colour::ScreenBackground); }
