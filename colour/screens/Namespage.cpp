#include "colour/screens/Namespage.h"

#include "colour/core/ColourHex.h"

Tfo3Names* fo3Names = nullptr;

Tfo3Names::Tfo3Names() : platform::Form("fo3Names", "HTML colour names", 5, 0, 624, 452) {}

void Tfo3Names::FormCreate() { SetColor(colour::ScreenBackground); }
