#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "app/Message.h"
#include "app/Startform.h"
#include "colour/core/ColourHandOff.h"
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
        platform::App::CreateForm(fo1Start);
        platform::App::CreateForm(fo8Icons);
        platform::App::CreateForm(foDMessage);
    }
    void cleanupTestCase() { platform::App::DestroyForms(); }
    void cleanup() { ScriptedUser::Uninstall(); }

    void creationWritesTheHandOffStartValues() {
        QCOMPARE(colour::ColourHandOff.HandOffFore, std::string("FFFFFF"));
        QCOMPARE(colour::ColourHandOff.HandOffBack, std::string("000000"));
        QCOMPARE(colour::ColourHandOff.ReturnTo, colour::ReturnTarget::MainMenu);
        QVERIFY(!colour::ColourHandOff.ForePending);
        QVERIFY(!colour::ColourHandOff.BackPending);
        QCOMPARE(fo1Start->pa1Introduction->TabIndex(), 0);
        QCOMPARE(fo1Start->Color(), TColor(15781032));
    }

    void quickColourCopiesTheDialogColourAlsoAfterACancel() {
        auto& user = ScriptedUser::Install();
        user.CancelColour();
        user.ChooseColour(clRed);
        user.ChooseColour(clBlue);
        user.CancelColour();
        user.ChooseColour(RGB(255, 128, 0));
        const char* expected[] = {"$000000", "$FF0000", "$0000FF", "$0000FF", "$FF8000"};
        for (const char* text : expected) {
            QApplication::clipboard()->setText("stale");
            fo1Start->bu1QuickPick->click();
            QCOMPARE(QApplication::clipboard()->text(), QString(text));
        }
        QCOMPARE(user.Seen().size(), std::size_t(5));
    }

    void quickFontCopiesOnlyTheNameAndNothingAfterACancel() {
        auto& user = ScriptedUser::Install();
        platform::TFont times;
        times.Name = "Times New Roman";
        times.Height = 30;
        times.Bold = true;
        user.ChooseFont(times);
        user.CancelFont();
        fo1Start->bu1QuickFont->click();
        QCOMPARE(QApplication::clipboard()->text(), QString("Times New Roman"));
        QApplication::clipboard()->setText("kept");
        fo1Start->bu1QuickFont->click();
        QCOMPARE(QApplication::clipboard()->text(), QString("kept"));
    }

    void navigationShowsTheTargetThenHidesAndKeepsTheTab() {
        testsupport::ShowAndPaint(*fo1Start);
        fo1Start->pa1Introduction->SetTabIndex(2);
        fo1Start->bu1Icons->click();
        QVERIFY(fo8Icons->Visible());
        QVERIFY(!fo1Start->Visible());
        common::GoTo(*fo8Icons, common::ScreenId::Start);
        QVERIFY(fo1Start->Visible());
        QVERIFY(!fo8Icons->Visible());
        QCOMPARE(fo1Start->pa1Introduction->TabIndex(), 2);
    }

    void messagePopupShowsItsLineAtItsPlace() {
        common::ShowMessagePopup("Searching for files");
        QVERIFY(foDMessage->Visible());
        QCOMPARE(foDMessage->ClientWidth(), 143);
        QCOMPARE(foDMessage->ClientHeight(), 58);
        // Some letter pixels of the line are drawn in black on the popup's colour.
        int black = 0;
        for (int y = 20; y < 40; ++y)
            for (int x = 5; x < 140; ++x) black += foDMessage->Canvas.Pixel(x, y) == clBlack;
        QVERIFY(black > 20);
        QCOMPARE(foDMessage->Canvas.Pixel(2, 2), TColor(15781032));
        common::HideMessagePopup();
        QVERIFY(!foDMessage->Visible());
    }

    void anErrorInAHandlerIsShownAndTheProgramGoesOn() {
        auto& user = ScriptedUser::Install();
        bool after = false;
        fo1Start->bu1Quit->OnClick = [&] { throw platform::Error("Cannot open file /nowhere/x.bmp"); };
        fo1Start->bu1Quit->click();
        fo1Start->bu1Quit->OnClick = [&] { after = true; };
        fo1Start->bu1Quit->click();
        QCOMPARE(user.Messages(), std::vector<std::string>{"Tintmill: Cannot open file /nowhere/x.bmp"});
        QVERIFY(after);
    }
};

int main(int argc, char** argv) {
    platform::App::Initialize(argc, argv);
    StartformTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_startform.moc"
