#pragma once

#include <string>

#include <QImage>

class QWidget;

namespace platform::Portal {

// The largest picture the program takes from the desktop, each way; a screenshot beyond it is
// refused rather than held (a 16384 x 16384 picture alone is a gigabyte).
inline constexpr int kLargestSide = 16384;
// How long the desktop has to give a screenshot that asks nothing of the user.
inline constexpr int kTimeoutMs = 10000;
// How long an interactive request goes unanswered before the user is shown that the desktop is
// waiting for them, so that a dialogue the portal answers at once brings no flash of it.
inline constexpr int kNoticeDelayMs = 300;
// The same for a quiet request the portal may put its permission question before: a quiet
// screenshot taken at once comes well within it, even on a loaded machine, while a person
// answering the question takes longer.
inline constexpr int kQuietNoticeDelayMs = 2000;

// A screenshot of the whole desktop, or why there is none.
struct Screenshot {
    QImage Picture;  // RGB32, null when the desktop gave none
    std::string Reason;
    // The user called the request off on the waiting notice: nothing to tell them.
    bool Cancelled = false;
    // The notice was shown: the user has been at the desktop's question since, not at the press
    // that asked for the screenshot.
    bool WaitedForUser = false;
};

// Asks the desktop portal (org.freedesktop.portal.Screenshot on the session bus) for one
// screenshot: first without asking the user, and when that is refused once more interactively.
// The quiet request waits at most timeoutMs, handling no user input meanwhile, unless the portal
// may first put its permission question to the user (its permission store holds no answer for
// the program yet). That request, and the interactive one, may be waiting for the user to answer
// the desktop, so they wait as long as the user needs, with the notice "Waiting for the desktop
// to allow the screenshot…" and its Cancel (or Escape) shown meanwhile; the rest of the program
// takes no input until it ends. Every request given up on is closed
// (org.freedesktop.portal.Request.Close), and a file the portal still names for it later is
// deleted. The temporary file the portal wrote is deleted once read.
Screenshot Take(QWidget* parent, int timeoutMs = kTimeoutMs);

// Reads a screenshot file the portal named (a file:// URI): a PNG no larger than kLargestSide
// each way. Deletes the file afterwards, whether it could be read or not.
Screenshot ReadPicture(const std::string& uri);

}  // namespace platform::Portal
