#pragma once

#include <functional>
#include <stdexcept>
#include <string>

class QWidget;

namespace platform {

// An error raised inside an event handler for the user to read: its text is shown as it stands
// ("Cannot open file /tmp/a.bmp").
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Formats a message with one %s or %d filled in ("Cannot create file %s").
std::string Format(const std::string& pattern, const std::string& value);
std::string Format(const std::string& pattern, int value);

// Runs one event handler. An error it raises and does not handle ends that handler: its text
// is shown in a message box owned by the handler's window and the program goes on. Every
// handler the platform calls goes through here, so no screen repeats it.
void Invoke(QWidget* owner, const std::function<void()>& handler);

}  // namespace platform
