#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "colour/core/ColourHandOff.h"
#include "colour/screens/All.h"
#include "platform/Services.h"
#include "tests/screens/colour/Harness.h"
#include "tests/screens/support/ScriptedUser.h"

using namespace colour;
using namespace colourtests;

class AllScreenTest : public QObject {
    Q_OBJECT

    testsupport::ScriptedUser* user = nullptr;
    Stub<MenuName>* menu = nullptr;
    Stub<IconsName>* icons = nullptr;
    Stub<ButtonsName>* buttons = nullptr;

    // Sets both colours and repaints, as a visit finds them.
    void Start(const std::string& fore, const std::string& back) {
        CurrentFore = ColourValue::FromHex(fore);
        CurrentBack = ColourValue::FromHex(back);
        fo2all->Refresh();
        testsupport::Settle();
    }

    void ExpectViews(Tfo2all::SidePanel& p, const ColourValue& v) {
        QCOMPARE(p.HexValue->Text(), v.Hex);
        const int components[3] = {v.Red, v.Green, v.Blue};
        for (int c = 0; c < 3; ++c) {
            QCOMPARE(p.Bars[c]->Position(), components[c]);
            QCOMPARE(p.Decimals[c]->Text(), ComponentToDecimal(components[c]));
            QCOMPARE(p.Hexes[c]->Text(), ComponentToHex(components[c]));
        }
    }

private slots:
    void initTestCase() {
        user = &testsupport::ScriptedUser::Install();
        platform::App::CreateForm(menu);
        platform::App::CreateForm(fo2all);
        platform::App::CreateForm(icons);
        platform::App::CreateForm(buttons);
        // The main menu's creation writes these before the 24-bit screen is first shown.
        ColourHandOff = {"FFFFFF", false, "000000", false, ReturnTarget::MainMenu};
        fo2all->move(0, 0);
        testsupport::ShowAndPaint(*fo2all);
        fo2all->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fo2all));
    }

    void firstVisitShowsWhiteOnBlack() {
        QCOMPARE(CurrentFore.Hex, std::string("FFFFFF"));
        ExpectViews(fo2all->Fore, ColourValue::FromHex("FFFFFF"));
        ExpectViews(fo2all->Back, ColourValue::FromHex("000000"));
        // The sample: a white outline, the background inside it, the foreground block.
        QCOMPARE(PixelAt(*fo2all, 30, 300), clWhite);
        QCOMPARE(PixelAt(*fo2all, 239, 300), clWhite);
        QCOMPARE(PixelAt(*fo2all, 45, 300), clBlack);
        QCOMPARE(PixelAt(*fo2all, 60, 284), clWhite);
        QCOMPARE(PixelAt(*fo2all, 209, 361), clWhite);
        QCOMPARE(PixelAt(*fo2all, 210, 361), clBlack);
        QCOMPARE(ColourHandOff.HandOffFore, std::string("FFFFFF"));
        QCOMPARE(ColourHandOff.HandOffBack, std::string("000000"));
    }

    void swatchGridIsPaintedWithOutlines() {
        // Swatch (column 5, upper row 15): red FF, green FF, blue FF; lower row 16 of column 1.
        QCOMPARE(PixelAt(*fo2all, 570, 12 + 13 * 15 + 5), clWhite);
        QCOMPARE(PixelAt(*fo2all, 560, 12 + 13 * 15 + 5), clBlack);
        QCOMPARE(PixelAt(*fo2all, 410, 225), RGB(0, 51, 255));
        QCOMPARE(PixelAt(*fo2all, 400, 220), clBlack);
        QCOMPARE(PixelAt(*fo2all, 390, 225), colour::ScreenBackground);
    }

    void clickOnSwatch_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("fore");
        QTest::addColumn<QString>("back");
        QTest::newRow("left, first swatch") << 365 << 15 << int(Qt::LeftButton) << "000000"
                                            << "808080";
        QTest::newRow("right, lower block") << 565 << 420 << int(Qt::RightButton) << "123456"
                                            << "FFFF00";
        QTest::newRow("first lower row") << 370 << 220 << int(Qt::LeftButton) << "0000FF"
                                         << "808080";
        QTest::newRow("last upper row") << 370 << 217 << int(Qt::LeftButton) << "FF00FF"
                                        << "808080";
        QTest::newRow("one past right and below") << 380 << 22 << int(Qt::LeftButton) << "000000"
                                                  << "808080";
        QTest::newRow("middle sets background") << 365 << 15 << int(Qt::MiddleButton) << "123456"
                                                << "000000";
        QTest::newRow("column gap") << 385 << 15 << int(Qt::LeftButton) << "123456"
                                    << "808080";
        QTest::newRow("row gap") << 470 << 160 << int(Qt::LeftButton) << "123456"
                                 << "808080";
        QTest::newRow("right of grid") << 605 << 100 << int(Qt::RightButton) << "123456"
                                       << "808080";
        QTest::newRow("left of grid") << 359 << 15 << int(Qt::LeftButton) << "123456"
                                      << "808080";
    }
    void clickOnSwatch() {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, button);
        QFETCH(QString, fore);
        QFETCH(QString, back);
        Start("123456", "808080");
        Click(*fo2all, x, y, static_cast<Qt::MouseButton>(button));
        ExpectViews(fo2all->Fore, ColourValue::FromHex(fore.toStdString()));
        ExpectViews(fo2all->Back, ColourValue::FromHex(back.toStdString()));
        QCOMPARE(CurrentFore.Hex, fore.toStdString());
        QCOMPARE(CurrentBack.Hex, back.toStdString());
        QCOMPARE(ColourHandOff.HandOffFore, fore.toStdString());
        QCOMPARE(ColourHandOff.HandOffBack, back.toStdString());
        QCOMPARE(PixelAt(*fo2all, 100, 300), ColourHexToTColor(fore.toStdString()));
        QCOMPARE(PixelAt(*fo2all, 45, 300), ColourHexToTColor(back.toStdString()));
    }

    void scrollBarChangeUpdatesEverything() {
        Start("123456", "000000");
        fo2all->sc2ForeRed->SetPosition(300);  // clamped to 255
        QCOMPARE(fo2all->sc2ForeRed->Position(), 255);
        ExpectViews(fo2all->Fore, ColourValue::FromHex("FF3456"));
        QCOMPARE(ColourHandOff.HandOffFore, std::string("FF3456"));
        QCOMPARE(PixelAt(*fo2all, 100, 300), RGB(255, 0x34, 0x56));
        // A user's step on the bar runs the same handler.
        fo2all->sc2BackBlue->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(CurrentBack.Hex, std::string("000001"));
        QCOMPARE(fo2all->ed2BackBlueDecimal->Text(), std::string("1"));
    }

    void typedEntries_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("fore");   // CurrentFore.Hex afterwards
        QTest::addColumn<QString>("shown");  // what the edit shows afterwards
        QTest::newRow("decimal 300") << "ed2ForeRedDecimal"
                                     << "300" << false << "0A3456"
                                     << "300";
        QTest::newRow("decimal -1") << "ed2ForeRedDecimal"
                                    << "-1" << false << "0A3456"
                                    << "-1";
        QTest::newRow("decimal empty") << "ed2ForeRedDecimal"
                                       << "" << false << "0A3456"
                                       << "";
        QTest::newRow("decimal trailing blank") << "ed2ForeRedDecimal"
                                                << "12 " << false << "0A3456"
                                                << "12 ";
        QTest::newRow("decimal $FF") << "ed2ForeRedDecimal"
                                     << "$FF" << true << "FF3456"
                                     << "255";
        QTest::newRow("decimal 007 for 7") << "ed2ForeGreenDecimal"
                                           << "007" << true << "0A0756"
                                           << "7";
        QTest::newRow("decimal 010 keeps typed form") << "ed2ForeRedDecimal"
                                                      << "010" << true << "0A3456"
                                                      << "010";
        QTest::newRow("hex A keeps 0A pair") << "ed2ForeRedHex"
                                             << "A" << true << "0A3456"
                                             << "A";
        QTest::newRow("hex f") << "ed2ForeBlueHex"
                               << "f" << true << "0A340F"
                               << "0F";
        QTest::newRow("hex G") << "ed2ForeBlueHex"
                               << "G" << false << "0A3456"
                               << "G";
        QTest::newRow("hex empty") << "ed2ForeBlueHex"
                                   << "" << false << "0A3456"
                                   << "";
        QTest::newRow("value 12345") << "ed2ForeHexValue"
                                     << "12345" << true << "012345"
                                     << "012345";
        QTest::newRow("value abcdef") << "ed2ForeHexValue"
                                      << "abcdef" << true << "ABCDEF"
                                      << "ABCDEF";
        QTest::newRow("value 1234") << "ed2ForeHexValue"
                                    << "1234" << false << "0A3456"
                                    << "1234";
    }
    void typedEntries() {
        QFETCH(QString, edit);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QString, fore);
        QFETCH(QString, shown);
        Start("0A3456", "000000");
        auto* e = fo2all->findChild<platform::Edit*>(edit);
        QVERIFY(e);
        const int beeps = platform::BeepCount();
        Retype(e, typed);
        Leave(fo2all->ed2BackHexValue);
        QCOMPARE(platform::BeepCount(), beeps + (accepted ? 0 : 1));
        QCOMPARE(CurrentFore.Hex, fore.toStdString());
        QCOMPARE(e->Text(), shown.toStdString());
        QCOMPARE(ColourHandOff.HandOffFore, fore.toStdString());
        QCOMPARE(CurrentFore, ColourValue::FromHex(fore.toStdString()));
        // A rejected entry takes the focus back.
        if (!accepted) QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(e));
        else QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(fo2all->ed2BackHexValue));
    }

    // The focus passes through the control it was leaving for on its way back; that control's
    // own entry must not run and rewrite the refused edit.
    void refusedEntryLeftForANeighbourKeepsTheTypedText() {
        Start("0A3456", "000000");
        Retype(fo2all->ed2ForeGreenDecimal, "300");
        const int beeps = platform::BeepCount();
        Leave(fo2all->ed2ForeGreenHex);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(fo2all->ed2ForeGreenDecimal));
        testsupport::Settle();
        QCOMPARE(platform::BeepCount(), beeps + 1);
        QCOMPARE(fo2all->ed2ForeGreenDecimal->Text(), std::string("300"));
        QCOMPARE(CurrentFore.Hex, std::string("0A3456"));
        QCOMPARE(fo2all->ed2ForeGreenDecimal->selectedText(), QString("300"));
        // Leaving it again with a good value goes on as usual.
        Retype(fo2all->ed2ForeGreenDecimal, "255");
        Leave(fo2all->ed2ForeGreenHex);
        QCOMPARE(CurrentFore.Hex, std::string("0AFF56"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(fo2all->ed2ForeGreenHex));
    }

    void enterMovesAlongTheChains() {
        Start("0A3456", "000000");
        fo2all->ed2BackBlueDecimal->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(fo2all->ed2BackBlueDecimal, Qt::Key_Return);
        testsupport::Settle();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(fo2all->ed2ForeRedDecimal));
        QTest::keyClick(fo2all->ed2ForeRedDecimal, Qt::Key_Return);
        testsupport::Settle();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(fo2all->ed2ForeGreenDecimal));
        // The edit reached holds its text selected: typing replaces it, even in a full edit.
        QTest::keyClicks(fo2all->ed2ForeGreenDecimal, "99");
        QCOMPARE(fo2all->ed2ForeGreenDecimal->Text(), std::string("99"));
        QTest::keyClick(fo2all->ed2ForeGreenDecimal, Qt::Key_Return);
        testsupport::Settle();
        QCOMPARE(CurrentFore.Hex, std::string("0A6356"));
        fo2all->ed2ForeRedHex->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(fo2all->ed2ForeRedHex, Qt::Key_Return);
        testsupport::Settle();
        QTest::keyClicks(fo2all->ed2ForeGreenHex, "ab");
        QCOMPARE(fo2all->ed2ForeGreenHex->Text(), std::string("AB"));

        // Enter also runs the entry of the edit it leaves.
        Retype(fo2all->ed2ForeHexValue, "FF");
        const int beeps = platform::BeepCount();
        QTest::keyClick(fo2all->ed2ForeHexValue, Qt::Key_Enter);
        testsupport::Settle();
        QCOMPARE(platform::BeepCount(), beeps + 1);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(fo2all->ed2ForeHexValue));
        Retype(fo2all->ed2ForeHexValue, "0000FF");
        QTest::keyClick(fo2all->ed2ForeHexValue, Qt::Key_Return);
        testsupport::Settle();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(fo2all->ed2BackHexValue));
        QCOMPARE(CurrentFore.Hex, std::string("0000FF"));
        QTest::keyClick(fo2all->ed2BackHexValue, Qt::Key_Return);
        testsupport::Settle();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(fo2all->ed2ForeHexValue));
    }

    void browserRoundsToTheNearestBrowserColour() {
        Start("FF8000", "1A1A1A");
        fo2all->bu2ForeNavigator->click();
        fo2all->bu2BackNavgator->click();
        ExpectViews(fo2all->Fore, ColourValue::FromHex("FF9900"));
        ExpectViews(fo2all->Back, ColourValue::FromHex("333333"));
        QCOMPARE(ColourHandOff.HandOffBack, std::string("333333"));
    }

    void colourDialogPresetChoiceAndCancel() {
        Start("FF8000", "000000");
        user->CancelColour();
        fo2all->bu2ForeHue->click();
        ExpectViews(fo2all->Fore, ColourValue::FromHex("FF8000"));
        user->ChooseColour(RGB(0x12, 0x34, 0x56));
        fo2all->bu2BackHue->click();
        ExpectViews(fo2all->Back, ColourValue::FromHex("123456"));
        QCOMPARE(PixelAt(*fo2all, 45, 300), RGB(0x12, 0x34, 0x56));
    }

    void copyPutsTheHexValueOnTheClipboard() {
        Start("A8CCF0", "010203");
        fo2all->bb2ForeHexCopy->click();
        QCOMPARE(platform::Clipboard::AsText(), std::string("A8CCF0"));
        fo2all->bb2BackHexCopy->click();
        QCOMPARE(platform::Clipboard::AsText(), std::string("010203"));
    }

    // A value pasted in small letters is turned upper-case as a typed one is, so the colour
    // stays a proper hex value and copies as one.
    void pastedValueIsUpperCasedLikeATypedOne() {
        Start("FFFFFF", "000000");
        QApplication::clipboard()->setText("ff8000");
        Retype(fo2all->ed2ForeHexValue, "");
        QTest::keyClick(fo2all->ed2ForeHexValue, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(fo2all->ed2ForeHexValue->Text(), std::string("FF8000"));
        Leave(fo2all->ed2BackHexValue);
        ExpectViews(fo2all->Fore, ColourValue::FromHex("FF8000"));
        QCOMPARE(ColourHandOff.HandOffFore, std::string("FF8000"));
        QApplication::clipboard()->setText("a");
        Retype(fo2all->ed2ForeRedHex, "");
        QTest::keyClick(fo2all->ed2ForeRedHex, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(fo2all->ed2ForeRedHex->Text(), std::string("A"));
    }

    void pendingColoursAreTakenOnceAtTheNextPaint() {
        Start("FFFFFF", "000000");
        ColourHandOff.HandOffFore = "FF0000";
        ColourHandOff.HandOffBack = "00FF00";
        ColourHandOff.ForePending = true;
        ColourHandOff.BackPending = true;
        fo2all->Refresh();
        QVERIFY(!ColourHandOff.ForePending);
        QVERIFY(!ColourHandOff.BackPending);
        ExpectViews(fo2all->Fore, ColourValue::FromHex("FF0000"));
        ExpectViews(fo2all->Back, ColourValue::FromHex("00FF00"));
        QCOMPARE(PixelAt(*fo2all, 100, 300), clRed);
        QCOMPARE(PixelAt(*fo2all, 45, 300), clLime);
        // A change made here survives the next paint.
        fo2all->sc2ForeBlue->SetPosition(255);
        fo2all->Refresh();
        QCOMPARE(CurrentFore.Hex, std::string("FF00FF"));
        QCOMPARE(ColourHandOff.HandOffFore, std::string("FF00FF"));
    }

    void returnGoesWhereReturnToSays_data() {
        QTest::addColumn<int>("returnTo");
        QTest::addColumn<QString>("target");
        QTest::newRow("icon screen") << int(ReturnTarget::IconScreen) << "fo8Icons";
        QTest::newRow("button creator") << int(ReturnTarget::ButtonCreator) << "foEButtons";
        QTest::newRow("main menu") << int(ReturnTarget::MainMenu) << "fo1Start";
        // A value the record never holds still leads somewhere: the main menu.
        QTest::newRow("5 menu") << 5 << "fo1Start";
    }
    void returnGoesWhereReturnToSays() {
        QFETCH(int, returnTo);
        QFETCH(QString, target);
        ColourHandOff.ReturnTo = static_cast<ReturnTarget>(returnTo);
        fo2all->bu2Icons->click();
        QVERIFY(!fo2all->Visible());
        for (platform::Form* f : platform::App::Forms()) {
            QCOMPARE(f->Visible(), f->objectName() == target);
            f->Hide();
        }
        testsupport::ShowAndPaint(*fo2all);
        fo2all->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fo2all));
    }
};

COLOUR_SCREEN_TEST_MAIN(AllScreenTest)
#include "test_all_screen.moc"
