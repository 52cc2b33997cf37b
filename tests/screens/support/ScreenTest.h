#pragma once

#include <QApplication>
#include <QTest>

#include "platform/Form.h"

namespace testsupport {

// Shows a screen and lets its first paint run, as the event loop would after a handler returns.
inline void ShowAndPaint(platform::Form& form) {
    form.Show();
    (void)QTest::qWaitForWindowExposed(&form);
    QApplication::processEvents();
    QApplication::processEvents();
}

// Lets queued work (posted focus changes, paints) run.
inline void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

}  // namespace testsupport
