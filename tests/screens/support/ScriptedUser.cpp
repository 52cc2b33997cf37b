/*
 * Stands in for the program's dialogs during a test. Each call first records what the program
 * asked and then takes the next answer of its kind from the front of a queue, so answers have to
 * be queued before the action that opens the dialog. Open and save dialogs share one queue of
 * files.
 */
#include "tests/screens/support/ScriptedUser.h"

#include <memory>

namespace testsupport {

namespace {
// Does not own the user, which belongs to the platform once installed.
ScriptedUser* current = nullptr;
}

ScriptedUser& ScriptedUser::Install() {
    auto user = std::make_unique<ScriptedUser>();
    // Has to be taken before the move, which leaves the local pointer empty.
    current = user.get();
    platform::InstallDialogs(std::move(user));
    return *current;
}

void ScriptedUser::Uninstall() {
    current = nullptr;
    platform::InstallDialogs(nullptr);
}

std::vector<std::string> ScriptedUser::Messages() const {
    std::vector<std::string> out;
    for (const auto& d : seen_)
        if (d.Kind == "message") out.push_back(d.Title + ": " + d.Text);
    return out;
}

bool ScriptedUser::ExecuteColour(QWidget*, TColor& colour, bool) {
    seen_.push_back({"colour", "", "", "", false, platform::MessageButtons::Ok, ""});
    if (colours_.empty()) return false;
    auto answer = colours_.front();
    colours_.pop_front();
    // A queued cancel and an empty queue end alike, with the caller's colour untouched.
    if (!answer) return false;
    colour = *answer;
    return true;
}

bool ScriptedUser::ExecuteFont(QWidget*, platform::TFont& font) {
    seen_.push_back({"font", "", "", "", false, platform::MessageButtons::Ok, ""});
    if (fonts_.empty()) return false;
    auto answer = fonts_.front();
    fonts_.pop_front();
    if (!answer) return false;
    font = *answer;
    return true;
}

std::optional<std::vector<std::string>> ScriptedUser::ExecuteOpen(QWidget*, const platform::OpenOptions& options) {
    seen_.push_back({"open", options.Title, options.Filter, options.DefaultExt, false, platform::MessageButtons::Ok,
                     options.FileName});
    if (files_.empty()) return std::nullopt;
    auto answer = files_.front();
    files_.pop_front();
    // The flag is dropped along with its file answer, or the next save dialog would read the wrong
    // one.
    actions_.pop_front();
    return answer;
}

std::optional<platform::SaveChoice> ScriptedUser::ExecuteSaveAs(QWidget*, const platform::SaveOptions& options) {
    seen_.push_back({"save", options.Title, options.Filter, options.DefaultExt, options.OverwritePrompt,
                     platform::MessageButtons::Ok, options.FileName, options.Action});
    if (files_.empty()) return std::nullopt;
    auto answer = files_.front();
    files_.pop_front();
    const bool action = actions_.front();
    actions_.pop_front();
    // The Action button exists only where the program offered one.
    if (action) return options.Action.empty() ? std::nullopt : std::optional(platform::SaveChoice{{}, true});
    // A save takes the first queued name and ignores the others. An empty list counts as a cancel.
    if (!answer || answer->empty()) return std::nullopt;
    return platform::SaveChoice{platform::WithDefaultExt(answer->front(), options.DefaultExt), false};
}

std::optional<std::string> ScriptedUser::ExecuteFolder(QWidget*, const platform::FolderOptions& options) {
    seen_.push_back({"folder", options.Title, "", "", false, platform::MessageButtons::Ok, options.InitialDir});
    if (folders_.empty()) return std::nullopt;
    auto answer = folders_.front();
    folders_.pop_front();
    return answer;
}

platform::MessageAnswer ScriptedUser::ShowMessage(QWidget*, const std::string& text, const std::string& caption,
                                                  platform::MessageButtons buttons) {
    seen_.push_back({"message", caption, text, "", false, buttons, ""});
    if (answers_.empty()) {
        // With nothing queued a question is answered Yes, so a test that wants another answer must
        // queue it.
        return buttons == platform::MessageButtons::YesNo ? platform::MessageAnswer::Yes : platform::MessageAnswer::Ok;
    }
    auto answer = answers_.front();
    answers_.pop_front();
    return answer;
}

}  // namespace testsupport
