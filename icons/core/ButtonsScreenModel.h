#pragma once

#include <string>

#include "gfx/Canvas.h"
#include "icons/core/ButtonPaint.h"

namespace icons {

// What the button creator keeps between its handlers, for the whole run. The screen owns one,
// made in the start state; tests read and set it.
struct ButtonsScreenModel {
    // The button as it is painted: its rectangle, shape, bevel, face, shading, font and text.
    ButtonDesign Button;
    // The draw button was pressed and the next press on the surface starts a drag.
    bool DrawArmed = false;
    bool Dragging = false;
    // The surface shows the button, painted again at every expose.
    bool ButtonDrawn = false;
    // The 24-bit colour screen was asked for the face or the screen's colour; taken when this
    // screen is shown again.
    bool FaceColourRequested = false;
    bool FormColourRequested = false;
    // The font dialog keeps its own font for the run; a cancel leaves it as it was.
    gfx::TFont DialogFont;
    // The program that writes favicon sets; empty for the one beside this program.
    std::string FaviconProgram;
    // A favicon set of the button is being written into FaviconFolder, from a picture in the
    // private folder FaviconScratch, removed once the program has ended.
    bool FaviconRunning = false;
    std::string FaviconFolder;
    std::string FaviconScratch;
};

}  // namespace icons
