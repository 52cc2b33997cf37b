#pragma once

#include <QApplication>
#include <QTest>

#include "common/Screens.h"
#include "platform/App.h"
#include "platform/Controls.h"
#include "platform/Form.h"
#include "tests/screens/support/ScreenTest.h"

namespace colourtests {

// A screen that only has to exist under its id and instance name, so navigation can reach it.
template <common::ScreenId Id>
class Stub : public platform::Form {
public:
    static constexpr common::ScreenId kScreen = Id;
    Stub()
        : platform::Form(std::string(common::InstanceName(Id)), std::string(common::InstanceName(Id)), 0, 0, 200, 100) {
    }
};

inline TColor PixelAt(const platform::Form& form, int x, int y) { return form.Canvas.Pixel(x, y); }

inline void Click(platform::Form& form, int x, int y, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(&form, button, Qt::NoModifier, QPoint(x, y));
}

// Types a text into an edit that has the focus, replacing what it held.
inline void Retype(platform::Edit* edit, const QString& text) {
    edit->setFocus(Qt::MouseFocusReason);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Moves the focus on to another control of the same screen, which runs the edit's exit.
inline void Leave(QWidget* to) {
    to->setFocus(Qt::TabFocusReason);
    testsupport::Settle();
}

}  // namespace colourtests

// Runs a Qt Test object inside the program's own application object.
#define COLOUR_SCREEN_TEST_MAIN(TestClass)                                                                             \
    int main(int argc, char** argv) {                                                                                  \
        platform::App::Initialize(argc, argv);                                                                         \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
