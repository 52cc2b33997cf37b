/*
 * Fills the placeholder in message texts and turns exceptions that escape an event handler into
 * message boxes.
 */
#include "platform/Error.h"

#include <new>

#include <QWidget>

#include "platform/Dialogs.h"

namespace platform {

std::string Format(const std::string& pattern, const std::string& value) {
    std::string out = pattern;
    // Replaces the first %s alone; a pattern without one comes back unchanged.
    if (auto at = out.find("%s"); at != std::string::npos) out.replace(at, 2, value);
    return out;
}

std::string Format(const std::string& pattern, int value) {
    std::string out = pattern;
    if (auto at = out.find("%d"); at != std::string::npos) out.replace(at, 2, std::to_string(value));
    return out;
}

void Invoke(QWidget* owner, const std::function<void()>& handler) {
    if (!handler) return;
    QWidget* window = owner ? owner->window() : nullptr;
    try {
        handler();
    } catch (const std::bad_alloc&) {
        // Caught ahead of std::exception, its base class, which would otherwise take it and show
        // what() instead.
        MessageBox(window, "Out of memory", "Tintmill", MessageButtons::Ok);
    } catch (const std::exception& e) {
        MessageBox(window, e.what(), "Tintmill", MessageButtons::Ok);
    }
}

}  // namespace platform
