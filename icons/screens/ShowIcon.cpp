#include "icons/screens/ShowIcon.h"

#include "colour/core/ColourHex.h"

Tfo8Icons* fo8Icons = nullptr;

Tfo8Icons::Tfo8Icons() : platform::Form("fo8Icons", "32 pixel Icon extraction", 200, 98, 221, 296) {}

void Tfo8Icons::FormCreate() { SetColor(colour::ScreenBackground); }
