#pragma once

// Start-up in its fixed order: the 24-bit screen's current colours before anything else, then,
// once the application object exists, the thirteen screens, each creation handler running as
// its screen is made; the first is the main window.
void SetStartColours();
void CreateScreens();
