#pragma once

#include <string>

#include <QImage>

class QWidget;

namespace platform::Portal {

// The largest picture the program takes from the desktop, each way; a screenshot beyond it is
// refused rather than held (a 16384 x 16384 picture alone is a gigabyte).
inline constexpr int kLargestSide = 16384;
// How long the desktop has to give a screenshot, both tries together.
inline constexpr int kTimeoutMs = 10000;

// A screenshot of the whole desktop, or why there is none.
struct Screenshot {
    QImage Picture;  // RGB32, null when the desktop gave none
    std::string Reason;
};

// Asks the desktop portal (org.freedesktop.portal.Screenshot on the session bus) for one
// screenshot: first without asking the user, and when that is refused once more interactively.
// Waits at most timeoutMs, handling no user input meanwhile; never blocks beyond that. The
// temporary file the portal wrote is deleted once read.
Screenshot Take(QWidget* parent, int timeoutMs = kTimeoutMs);

// Reads a screenshot file the portal named (a file:// URI): a PNG no larger than kLargestSide
// each way. Deletes the file afterwards, whether it could be read or not.
Screenshot ReadPicture(const std::string& uri);

}  // namespace platform::Portal
