#include "icons/screens/FaviconFolder.h"

#include "icons/core/FaviconRun.h"
#include "platform/Dialogs.h"
#include "platform/Form.h"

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

}  // namespace icons
