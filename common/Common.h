#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/SaveName.h"
#include "common/Screens.h"
#include "platform/Controls.h"
#include "platform/Form.h"

namespace common {

// The test of every save name, FileExtensionPasses. A failing name shows a message box owned by
// the screen with the whole path as its text and the caption "Invalid file extension", and the
// caller writes nothing.
bool CheckFileExtension(const std::string& path, platform::Form* owner);

// Puts a value on the clipboard the way every screen does: written into an edit, all of it
// selected and copied, so the clipboard receives exactly the edit's text. An empty text
// copies nothing and leaves the clipboard as it was.
void CopyTextThroughEdit(platform::Edit& edit, const std::string& text);

// The navigation rule: show the target first, then hide this screen. State is kept.
void GoTo(platform::Form& from, ScreenId target);

// The one file of a drop on a screen that takes one file at a time. A drop of several files
// takes none, and a message box owned by the screen says so.
std::optional<std::string> OneDroppedFile(platform::Form& owner, const std::vector<std::string>& files);

// The message popup: shown at its place with one line of text at (5, 20), drawn once and put
// on the display before the caller's long work starts; hidden again afterwards.
void ShowMessagePopup(const std::string& text);
void HideMessagePopup();

}  // namespace common
