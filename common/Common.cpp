/*
 * Helpers the screens share for save names, the clipboard, navigation, dropped files and a brief
 * notice. Navigation and the popup look their form up through Screen() on each call, so no form
 * pointer is kept here. When the lookup gives null they do nothing.
 */
#include "common/Common.h"

#include "platform/App.h"
#include "platform/Dialogs.h"

namespace common {

bool CheckFileExtension(const std::string& path, platform::Form* owner) {
    if (FileExtensionPasses(path)) return true;
    platform::MessageBox(owner, path, "Invalid file extension", platform::MessageButtons::Ok);
    return false;
}

void CopyTextThroughEdit(platform::Edit& edit, const std::string& text) {
    edit.SetText(text);
    edit.SelectAll();
    edit.CopyToClipboard();
}

void GoTo(platform::Form& from, ScreenId target) {
    platform::Form* form = Screen(target);
    // Returning before the Hide below keeps the current screen up when the target does not exist.
    if (!form) return;
    form->Show();
    // Going to the screen already shown must not hide it again.
    if (form != &from) from.Hide();
}

std::optional<std::string> OneDroppedFile(platform::Form& owner, const std::vector<std::string>& files) {
    if (files.size() == 1) return files.front();
    // An empty list lands here too and reads "0 files were dropped."
    platform::MessageBox(&owner, std::to_string(files.size()) + " files were dropped. Drop one file at a time.",
                         "Tintmill", platform::MessageButtons::Ok);
    return std::nullopt;
}

void ShowMessagePopup(const std::string& text) {
    platform::Form* popup = Screen(ScreenId::Message);
    if (!popup) return;
    popup->ShowNow();
    popup->Canvas.Brush.Color = popup->Color();
    popup->Canvas.Brush.Style = platform::BrushStyle::Solid;
    popup->Canvas.TextOut(5, 20, text);
    popup->FlushNow();
}

void HideMessagePopup() {
    if (platform::Form* popup = Screen(ScreenId::Message)) popup->Hide();
}

}  // namespace common
