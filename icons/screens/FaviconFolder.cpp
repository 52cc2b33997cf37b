#include "icons/screens/FaviconFolder.h"

#include "icons/core/FaviconRun.h"
#include "platform/Dialogs.h"
#include "platform/Form.h"
#include "platform/Shell.h"

namespace icons {

std::optional<FaviconTarget> AskFaviconTarget(platform::Form* owner, int side) {
    // The program refuses a source below its smallest icon unless told to enlarge it: the user
    // is asked first, as the screens cannot pass on the program's option.
    const bool enlarge = side > 0 && side < kFaviconSmallest;
    if (enlarge && platform::MessageBox(owner, FaviconEnlargeQuestion(side), "Favicon set",
                                        platform::MessageButtons::YesNo) != platform::MessageAnswer::Yes)
        return std::nullopt;
    platform::FolderOptions options;
    options.Title = "Folder for the favicon set";
    const auto folder = platform::CurrentDialogs().ExecuteFolder(owner, options);
    if (!folder || folder->empty()) return std::nullopt;
    return FaviconTarget{*folder, enlarge};
}

std::string FaviconProgramPath(const std::string& chosen) {
    return chosen.empty() ? platform::ProgramFolder() + kFaviconProgram : chosen;
}

void ShowFaviconFailure(platform::Form* owner, int status, const std::string& errors) {
    // The program writes a whole set or nothing; its own line says why it wrote nothing.
    platform::MessageBox(owner, status < 0 ? kFaviconNotStarted : FaviconFailureText(errors), kFaviconNotMade,
                         platform::MessageButtons::Ok);
}

void ShowFaviconOutcome(platform::Form* owner, int status, const std::string& out, const std::string& errors,
                        const std::string& folder) {
    if (status == 0) {
        owner->ShowWrittenText(FaviconWrittenText(out, folder));
        return;
    }
    ShowFaviconFailure(owner, status, errors);
}

}  // namespace icons
