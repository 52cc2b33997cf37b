#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/Dialogs.h"

namespace testsupport {

// A dialog the program opened, as the scripted user saw it.
struct SeenDialog {
    std::string Kind;   // "colour", "font", "open", "save", "folder", "message"
    std::string Title;  // dialog title or message caption
    std::string Text;   // message text; the filter for file dialogs
    std::string DefaultExt;
    bool OverwritePrompt = false;
    platform::MessageButtons Buttons = platform::MessageButtons::Ok;
    std::string FileName;  // the preset name of a file dialog
    std::string Action;    // a save dialog's Action button
};

// Answers each dialog the program opens from a queue the test fills, in order. A dialog with
// no answer queued is cancelled (a message box answered with its first button), and recorded
// like every other, so a test can assert on what the program asked.
class ScriptedUser final : public platform::Dialogs {
public:
    // Installs a fresh scripted user and gives access to it; Uninstall restores Qt's dialogs.
    static ScriptedUser& Install();
    static void Uninstall();

    void ChooseColour(TColor colour) { colours_.push_back(colour); }
    void CancelColour() { colours_.push_back(std::nullopt); }
    void ChooseFont(const platform::TFont& font) { fonts_.push_back(font); }
    void CancelFont() { fonts_.push_back(std::nullopt); }
    void ChooseFiles(std::vector<std::string> files) { PushFiles(std::move(files)); }
    void ChooseFile(const std::string& file) { PushFiles(std::vector<std::string>{file}); }
    void CancelFile() { PushFiles(std::nullopt); }
    // Presses a save dialog's Action button.
    void ChooseSaveAction() { PushFiles(std::vector<std::string>{}, true); }
    void ChooseFolder(const std::string& folder) { folders_.push_back(folder); }
    void CancelFolder() { folders_.push_back(std::nullopt); }
    void Answer(platform::MessageAnswer answer) { answers_.push_back(answer); }

    const std::vector<SeenDialog>& Seen() const { return seen_; }
    void ClearSeen() { seen_.clear(); }
    // The messages shown, as "caption: text".
    std::vector<std::string> Messages() const;

    bool ExecuteColour(QWidget* owner, TColor& colour, bool fullOpen) override;
    bool ExecuteFont(QWidget* owner, platform::TFont& font) override;
    std::optional<std::vector<std::string>> ExecuteOpen(QWidget* owner, const platform::OpenOptions& options) override;
    std::optional<platform::SaveChoice> ExecuteSaveAs(QWidget* owner, const platform::SaveOptions& options) override;
    std::optional<std::string> ExecuteFolder(QWidget* owner, const platform::FolderOptions& options) override;
    platform::MessageAnswer ShowMessage(QWidget* owner, const std::string& text, const std::string& caption,
                                        platform::MessageButtons buttons) override;

private:
    void PushFiles(std::optional<std::vector<std::string>> files, bool action = false) {
        files_.push_back(std::move(files));
        actions_.push_back(action);
    }

    std::deque<std::optional<TColor>> colours_;
    std::deque<std::optional<platform::TFont>> fonts_;
    std::deque<std::optional<std::vector<std::string>>> files_;
    std::deque<platform::MessageAnswer> answers_;
    std::deque<bool> actions_;  // beside files_: the answer presses the save dialog's Action button
    std::deque<std::optional<std::string>> folders_;
    std::vector<SeenDialog> seen_;
};

}  // namespace testsupport
