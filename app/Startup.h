#pragma once

// Start-up in its fixed order, once the application object exists: the thirteen screens, each
// creation handler running as its screen is made (the 24-bit screen holds its start colours from
// the moment it is made); the first is the main window.
void CreateScreens();
