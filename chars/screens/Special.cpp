#include "chars/screens/Special.h"

#include "colour/core/ColourHex.h"

Tfo7Special* fo7Special = nullptr;

Tfo7Special::Tfo7Special() : platform::Form("fo7Special", "Special characters map", 193, 75, 300, 370) {}

void Tfo7Special::FormCreate() { SetColor(colour::ScreenBackground); }
