/*
 * Tests the start screen and the message popup on real screens, with a scripted user giving the
 * answers to dialogs. The screens are created once and shared by the test functions, which run in
 * the order they are declared, so what one changes is still there for the next. Results are read
 * where a user would meet them: on the clipboard, in visibility, in drawn pixels and in the
 * messages shown.
 */
#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "app/Message.h"
#include "app/Startform.h"
#include "common/Screens.h"
#include "common/Common.h"
#include "icons/screens/ShowIcon.h"
#include "platform/App.h"
#include "platform/Error.h"
#include "tests/screens/support/ScreenTest.h"
#include "tests/screens/support/ScriptedUser.h"

using testsupport::ScriptedUser;

class StartformTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        common::CreateScreen<Tfo1Start>();
        common::CreateScreen<Tfo8Icons>();
        common::CreateScreen<TfoDMessage>();
    }
    void cleanupTestCase() { platform::App::DestroyForms(); }
    // Runs after every test function, also one that stopped at a failed check, so leftover answers
    // cannot reach the next.
    void cleanup() { ScriptedUser::Uninstall(); }

    // Has to stay first: it checks values as creation leaves them, before another test moves the
    // tab or uses a screen.
    void creationWritesTheHandOffStartValues() {
        QCOMPARE(common::TheHandOff().HandOffFore, std::string("FFFFFF"));
        QCOMPARE(common::TheHandOff().HandOffBack, std::string("000000"));
        QCOMPARE(common::TheHandOff().ReturnTo, common::ReturnTarget::MainMenu);
        QVERIFY(!common::TheHandOff().ForePending);
        QVERIFY(!common::TheHandOff().BackPending);
        QCOMPARE(common::Screen<Tfo1Start>()->pa1Introduction->TabIndex(), 0);
        QCOMPARE(common::Screen<Tfo1Start>()->Color(), TColor(15781032));
    }

    void quickColourCopiesTheDialogColourAlsoAfterACancel() {
        auto& user = ScriptedUser::Install();
        // The answers are set up before the first click and used in order, one per click. The
        // opening cancel copies $000000 and the later one copies blue again, so a cancel still
        // copies the colour the dialog held.
        user.CancelColour();
        user.ChooseColour(clRed);
        user.ChooseColour(clBlue);
        user.CancelColour();
        user.ChooseColour(RGB(255, 128, 0));
        const char* expected[] = {"$000000", "$FF0000", "$0000FF", "$0000FF", "$FF8000"};
        for (const char* text : expected) {
            // Reset before each click; otherwise the second blue would pass even if that click
            // copied nothing.
            QApplication::clipboard()->setText("stale");
            common::Screen<Tfo1Start>()->bu1QuickPick->click();
            QCOMPARE(QApplication::clipboard()->text(), QString(text));
        }
        // Five clicks must have left five entries with the scripted user.
        QCOMPARE(user.Seen().size(), std::size_t(5));
    }

    void quickFontCopiesOnlyTheNameAndNothingAfterACancel() {
        auto& user = ScriptedUser::Install();
        platform::TFont times;
        times.Name = "Times New Roman";
        // Height and weight are set to show that they stay out of the copied text.
        times.Height = 30;
        times.Bold = true;
        user.ChooseFont(times);
        user.CancelFont();
        common::Screen<Tfo1Start>()->bu1QuickFont->click();
        QCOMPARE(QApplication::clipboard()->text(), QString("Times New Roman"));
        // A fresh text, so that a cancel which copied the old font name again would be noticed.
        QApplication::clipboard()->setText("kept");
        common::Screen<Tfo1Start>()->bu1QuickFont->click();
        QCOMPARE(QApplication::clipboard()->text(), QString("kept"));
    }

    void navigationShowsTheTargetThenHidesAndKeepsTheTab() {
        // The start screen must be visible first, or its being hidden later would prove nothing.
        testsupport::ShowAndPaint(*common::Screen<Tfo1Start>());
        // Differs from the tab 0 set at creation, so finding 2 after the return shows that the tab
        // was not reset.
        common::Screen<Tfo1Start>()->pa1Introduction->SetTabIndex(2);
        common::Screen<Tfo1Start>()->bu1Icons->click();
        QVERIFY(common::Screen<Tfo8Icons>()->Visible());
        QVERIFY(!common::Screen<Tfo1Start>()->Visible());
        common::GoTo(*common::Screen<Tfo8Icons>(), common::ScreenId::Start);
        QVERIFY(common::Screen<Tfo1Start>()->Visible());
        QVERIFY(!common::Screen<Tfo8Icons>()->Visible());
        QCOMPARE(common::Screen<Tfo1Start>()->pa1Introduction->TabIndex(), 2);
    }

    void messagePopupShowsItsLineAtItsPlace() {
        common::ShowMessagePopup("Searching for files");
        QVERIFY(common::Screen<TfoDMessage>()->Visible());
        QCOMPARE(common::Screen<TfoDMessage>()->ClientWidth(), 143);
        QCOMPARE(common::Screen<TfoDMessage>()->ClientHeight(), 58);
        // Some letter pixels of the line are drawn in black on the popup's colour.
        int black = 0;
        // Counts over 135 by 20 pixels. The low threshold proves that text was drawn without tying
        // the test to one font's exact shapes.
        for (int y = 20; y < 40; ++y)
            for (int x = 5; x < 140; ++x) black += common::Screen<TfoDMessage>()->Canvas.Pixel(x, y) == clBlack;
        QVERIFY(black > 20);
        // This point lies outside the counted area and shows the bare background.
        QCOMPARE(common::Screen<TfoDMessage>()->Canvas.Pixel(2, 2), TColor(15781032));
        common::HideMessagePopup();
        QVERIFY(!common::Screen<TfoDMessage>()->Visible());
    }

    void anErrorInAHandlerIsShownAndTheProgramGoesOn() {
        auto& user = ScriptedUser::Install();
        bool after = false;
        // Replaces the button's own handler, so the click raises the error instead of doing its
        // usual work.
        common::Screen<Tfo1Start>()->bu1Quit->OnClick = [&] {
            throw platform::Error("Cannot open file /nowhere/x.bmp");
        };
        common::Screen<Tfo1Start>()->bu1Quit->click();
        // A second click on the same button shows that handlers still run after the error.
        common::Screen<Tfo1Start>()->bu1Quit->OnClick = [&] { after = true; };
        common::Screen<Tfo1Start>()->bu1Quit->click();
        QCOMPARE(user.Messages(), std::vector<std::string>{"Tintmill: Cannot open file /nowhere/x.bmp"});
        QVERIFY(after);
    }
};

// The application is initialized before the tests run, as initTestCase already creates screens.
int main(int argc, char** argv) {
    platform::App::Initialize(argc, argv);
    StartformTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_startform.moc"
