#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "base/Colour.h"

class QWidget;

namespace platform {

enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

struct OpenOptions {
    std::string Title;
    // Filter in the toolkit's form: "JPEG files (*.jpg)|*.jpg|All files (*.*)|*.*".
    std::string Filter;
    std::string DefaultExt;
    std::string InitialDir;
    bool MultiSelect = false;
    // Preset name, a full path or a name in InitialDir.
    std::string FileName;
};

struct SaveOptions {
    std::string Title;
    std::string Filter;
    std::string DefaultExt;  // added to a typed name without an extension
    std::string InitialDir;
    std::string FileName;
    bool OverwritePrompt = false;
    // A button beside Save and Cancel that ends the dialog with no file, for another way to
    // save the same thing (its text); none when empty.
    std::string Action;
};

// What a save dialog gave: the path, or that its Action button was pressed.
struct SaveChoice {
    std::string Path;
    bool Action = false;
};

struct FolderOptions {
    std::string Title;
    std::string InitialDir;
};

// The common dialogs and message boxes. The real one runs Qt's dialogs; a test installs a
// scripted user in its place. Nothing else of the program is replaced in tests.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // colour holds the preset on entry and the dialog's colour on return, also after a cancel.
    virtual bool ExecuteColour(QWidget* owner, TColor& colour, bool fullOpen) = 0;
    // font holds the preset on entry; on confirm the chosen font (its colour kept).
    virtual bool ExecuteFont(QWidget* owner, TFont& font) = 0;
    // The chosen files' full paths, in the dialog's order; nothing after a cancel.
    virtual std::optional<std::vector<std::string>> ExecuteOpen(QWidget* owner, const OpenOptions& options) = 0;
    virtual std::optional<SaveChoice> ExecuteSaveAs(QWidget* owner, const SaveOptions& options) = 0;
    std::optional<std::string> ExecuteSave(QWidget* owner, const SaveOptions& options) {
        auto choice = ExecuteSaveAs(owner, options);
        if (!choice) return std::nullopt;
        return std::move(choice->Path);
    }
    // A folder to write into; it opens in the folder this screen chose last, else at home.
    virtual std::optional<std::string> ExecuteFolder(QWidget* owner, const FolderOptions& options) = 0;
    virtual MessageAnswer ShowMessage(QWidget* owner, const std::string& text, const std::string& caption,
                                      MessageButtons buttons) = 0;
};

Dialogs& CurrentDialogs();
// Installs a replacement (tests); nullptr restores Qt's dialogs.
void InstallDialogs(std::unique_ptr<Dialogs> dialogs);

inline MessageAnswer MessageBox(QWidget* owner, const std::string& text, const std::string& caption,
                                MessageButtons buttons) {
    return CurrentDialogs().ShowMessage(owner, text, caption, buttons);
}

// Splits a toolkit filter into Qt's form: "JPEG files (*.jpg)|*.jpg" gives "JPEG files (*.jpg)".
std::vector<std::string> QtFilters(const std::string& filter);
// Whether a file dialog is for images (every pattern of its filter an image type, or no filter
// and an image default extension): before a screen's first choice it opens in the user's
// pictures folder, other dialogs in the home folder.
bool IsImageDialog(const std::string& filter, const std::string& defaultExt);
// Adds the default extension to a name whose last component has none.
std::string WithDefaultExt(const std::string& path, const std::string& defaultExt);

}  // namespace platform
