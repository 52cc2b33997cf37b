#pragma once

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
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

// Drops a text from another program on the middle of a control, as the desktop delivers a
// drag: entering, moving over it, letting go. Gives whether the drop was taken.
inline bool DropText(QWidget* on, const QString& text) {
    QMimeData data;
    data.setText(text);
    const QPointF at = QRectF(on->rect()).center();
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(on, &enter);
    if (!enter.isAccepted()) return false;
    QDragMoveEvent move(at.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(on, &move);
    if (!move.isAccepted()) return false;
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(on, &drop);
    testsupport::Settle();
    return drop.isAccepted();
}

}  // namespace colourtests

// Runs a Qt Test object inside the program's own application object.
#define COLOUR_SCREEN_TEST_MAIN(TestClass)                                                                             \
    int main(int argc, char** argv) {                                                                                  \
        platform::App::Initialize(argc, argv);                                                                         \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
