#pragma once

#include <string>

#include "platform/Controls.h"
#include "platform/Form.h"

namespace common {

// The test of every save name: at most four characters may follow the path's first dot. A
// failing name shows a message box owned by the screen with the path as its text and the
// caption "Invalid file extension", and the caller writes nothing.
bool CheckFileExtension(const std::string& path, platform::Form* owner);
// The rule alone, without the message box.
bool FileExtensionPasses(const std::string& path);

// Puts a value on the clipboard the way every screen does: written into an edit, all of it
// selected and copied, so the clipboard receives exactly the edit's text. An empty text
// copies nothing and leaves the clipboard as it was.
void CopyTextThroughEdit(platform::Edit& edit, const std::string& text);

// The single instance of a screen, by its instance name ("fo2all"); nullptr before it exists.
platform::Form* Screen(const std::string& instanceName);

// The navigation rule: show the target first, then hide this screen. State is kept.
void GoTo(platform::Form& from, const std::string& instanceName);

// The message popup: shown at its place with one line of text at (5, 20), drawn once and put
// on the display before the caller's long work starts; hidden again afterwards.
void ShowMessagePopup(const std::string& text);
void HideMessagePopup();

} // namespace common
