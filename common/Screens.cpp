/*
 * Keeps one table of live screens, indexed by ScreenId, and the single colour record. Start-up
 * fills the table through RegisterScreen, and Screen reads it back. Both objects are function
 * statics, built on first use.
 */
#include "common/Screens.h"

#include <QPointer>

namespace common {

namespace {

// QPointer turns null when its form is destroyed, so a stale screen reads as nullptr. The size
// comes from kScreenIds: an id added to the enum but not there would index past the end.
std::array<QPointer<platform::Form>, kScreenIds.size()>& Registry() {
    static std::array<QPointer<platform::Form>, kScreenIds.size()> screens;
    return screens;
}

}  // namespace

std::string_view InstanceName(ScreenId screen) {
    switch (screen) {
    case ScreenId::Start: return "fo1Start";
    case ScreenId::All: return "fo2all";
    case ScreenId::Names: return "fo3Names";
    case ScreenId::Netscape: return "fo5Netscape";
    case ScreenId::Picker: return "fo6Picker";
    case ScreenId::Special: return "fo7Special";
    case ScreenId::Icons: return "fo8Icons";
    case ScreenId::ScreenCopy: return "fo9ScreenCopy";
    case ScreenId::ImageSize: return "foAImageSize";
    case ScreenId::ConvertImage: return "foBConvertImage";
    case ScreenId::ShowImages: return "foCShowImages";
    case ScreenId::Message: return "foDMessage";
    case ScreenId::Buttons: return "foEButtons";
    case ScreenId::WebImages: return "foFWebImages";
    }
    return {};
}

// The table does not own the form; registering an id again replaces the earlier pointer.
void RegisterScreen(ScreenId id, platform::Form& screen) { Registry()[static_cast<std::size_t>(id)] = &screen; }

platform::Form* Screen(ScreenId id) { return Registry()[static_cast<std::size_t>(id)].data(); }

HandOff& TheHandOff() {
    static HandOff record;
    return record;
}

}  // namespace common
