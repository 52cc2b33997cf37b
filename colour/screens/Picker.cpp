#include "colour/screens/Picker.h"

#include "colour/core/ColourHex.h"

Tfo6Picker* fo6Picker = nullptr;

Tfo6Picker::Tfo6Picker() : platform::Form("fo6Picker", "Screen colour picker", 200, 108, 218, 173) {}

void Tfo6Picker::FormCreate() { SetColor(colour::ScreenBackground); }
