#include "icons/screens/MakeButtons.h"

#include "colour/core/ColourHex.h"

TfoEButtons* foEButtons = nullptr;

TfoEButtons::TfoEButtons() : platform::Form("foEButtons", "Create buttons", 186, 99, 368, 280) {}

void TfoEButtons::FormCreate() { SetColor(colour::ScreenBackground); }
