/*
 * Exercises the 24-bit colour screen end to end: swatch clicks, scroll bars, typed, pasted and
 * dropped values, dialogs, menus and navigation. Most tests set a known pair of colours with
 * Start, act on one control, and then check that the model, the side panels, the hand-off record
 * and the painted sample agree. The screen, the hand-off record, the clipboard and the beep
 * counter live for the whole run, so a test must set up what it reads or compare against a value
 * taken just before. initTestCase creates the screens and must leave the window active, because
 * the focus tests depend on it.
 */
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QToolTip>

#include "common/Screens.h"
#include "colour/screens/All.h"
#include "platform/Services.h"
#include "tests/screens/colour/Harness.h"
#include "tests/screens/support/ScriptedUser.h"

using namespace colour;
using namespace colourtests;

class AllScreenTest : public QObject {
    Q_OBJECT

    testsupport::ScriptedUser* user = nullptr;
    // These stand in for the screens that Return can lead to. Each has only its id and instance
    // name, which is enough for returnGoesWhereReturnToSays to find out which form became visible.
    Stub<common::ScreenId::Start>* menu = nullptr;
    Stub<common::ScreenId::Icons>* icons = nullptr;
    Stub<common::ScreenId::Buttons>* buttons = nullptr;

    // Sets both colours and repaints, as a visit finds them.
    void Start(const std::string& fore, const std::string& back) {
        // The model fields are written directly, so SetColours and Refresh have to follow to carry
        // the colours on to the controls and the sample. The hand-off record has to follow too:
        // the refused rows of typedEntries expect it to hold the starting colour.
        common::Screen<Tfo2all>()->Model.Fore = ColourValue::FromHex(fore);
        common::Screen<Tfo2all>()->Model.Back = ColourValue::FromHex(back);
        common::Screen<Tfo2all>()->SetColours();
        common::Screen<Tfo2all>()->Refresh();
        testsupport::Settle();
    }

    // Checks one side panel against a colour. Bars, Decimals and Hexes are all indexed red, green,
    // blue: 0A3456 needs positions 10, 52 and 86 and the pairs 0A, 34 and 56. A QCOMPARE that
    // fails here returns from this helper only; the test is marked as failed, but the calling slot
    // runs on.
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
        menu = &common::CreateScreen<Stub<common::ScreenId::Start>>();
        common::CreateScreen<Tfo2all>();
        icons = &common::CreateScreen<Stub<common::ScreenId::Icons>>();
        buttons = &common::CreateScreen<Stub<common::ScreenId::Buttons>>();
        // The main menu's creation writes these before the 24-bit screen is first shown.
        common::TheHandOff() = {"FFFFFF", false, "000000", false, common::ReturnTarget::MainMenu};
        common::Screen<Tfo2all>()->move(0, 0);
        // The hand-off record is filled before this first show, so that the screen never appears
        // with the record still unset.
        testsupport::ShowAndPaint(*common::Screen<Tfo2all>());
        common::Screen<Tfo2all>()->activateWindow();
        // Qt gives a widget the keyboard focus only inside the active window, so without this wait
        // the checks on QApplication::focusWidget() could fail by timing alone.
        QVERIFY(QTest::qWaitForWindowActive(common::Screen<Tfo2all>()));
    }

    // Describes the screen as initTestCase left it, so it has to run before any test that calls
    // Start or changes a colour.
    void firstVisitShowsWhiteOnBlack() {
        QCOMPARE(common::Screen<Tfo2all>()->Model.Fore.Hex, std::string("FFFFFF"));
        ExpectViews(common::Screen<Tfo2all>()->Fore, ColourValue::FromHex("FFFFFF"));
        ExpectViews(common::Screen<Tfo2all>()->Back, ColourValue::FromHex("000000"));
        // The sample: a white outline, the background inside it, the foreground block.
        QCOMPARE(PixelAt(*common::Screen<Tfo2all>(), 30, 300), clWhite);
        QCOMPARE(PixelAt(*common::Screen<Tfo2all>(), 239, 300), clWhite);
        QCOMPARE(PixelAt(*common::Screen<Tfo2all>(), 45, 300), clBlack);
        // The foreground block is checked at its edges: (209, 361) still has the foreground and
        // (210, 361) already the background, so 209 is its last column. Later tests read (100,
        // 300) for the foreground and (45, 300) for the background.
        QCOMPARE(PixelAt(*common::Screen<Tfo2all>(), 60, 284), clWhite);
        QCOMPARE(PixelAt(*common::Screen<Tfo2all>(), 209, 361), clWhite);
        QCOMPARE(PixelAt(*common::Screen<Tfo2all>(), 210, 361), clBlack);
        QCOMPARE(common::TheHandOff().HandOffFore, std::string("FFFFFF"));
        QCOMPARE(common::TheHandOff().HandOffBack, std::string("000000"));
    }

    void swatchGridIsPaintedWithOutlines() {
        // Swatch (column 5, upper row 15): red FF, green FF, blue FF; lower row 16 of column 1.
        QCOMPARE(PixelAt(*common::Screen<Tfo2all>(), 570, 12 + 13 * 15 + 5), clWhite);
        // Columns start at 360 + 40 * column and rows at 12 + 13 * row: column 5 starts at 560,
        // row 15 at 207 and row 16 at 220. The points on a swatch's left edge are therefore black
        // outline, those 10 pixels further in have the swatch's colour, and x 390 falls between
        // columns 0 and 1.
        QCOMPARE(PixelAt(*common::Screen<Tfo2all>(), 560, 12 + 13 * 15 + 5), clBlack);
        QCOMPARE(PixelAt(*common::Screen<Tfo2all>(), 410, 225), RGB(0, 51, 255));
        QCOMPARE(PixelAt(*common::Screen<Tfo2all>(), 400, 220), clBlack);
        QCOMPARE(PixelAt(*common::Screen<Tfo2all>(), 390, 225), common::kScreenBackground);
    }

    // Each row gives a click and both colours expected after it. A swatch takes clicks up to and
    // including 20 pixels right of and 10 below its corner: the first one, at (360, 12), still
    // answers at (380, 22). In the same way y 217 belongs to row 15, which starts at 207, while y
    // 220 is already row 16. Clicks between columns or beside the grid must leave both colours
    // alone.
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
        // The left button sets the foreground; the middle button acts like the right one and sets
        // the background.
        QTest::newRow("middle sets background") << 365 << 15 << int(Qt::MiddleButton) << "123456"
                                                << "000000";
        // Column 0 ends at x 380 and column 1 starts at 400, so 385 hits neither.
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
        // Neither starting colour is in the grid, whose components are multiples of 0x33. A colour
        // that was left alone can therefore not be mistaken for one that a swatch set.
        Start("123456", "808080");
        Click(*common::Screen<Tfo2all>(), x, y, static_cast<Qt::MouseButton>(button));
        ExpectViews(common::Screen<Tfo2all>()->Fore, ColourValue::FromHex(fore.toStdString()));
        ExpectViews(common::Screen<Tfo2all>()->Back, ColourValue::FromHex(back.toStdString()));
        QCOMPARE(common::Screen<Tfo2all>()->Model.Fore.Hex, fore.toStdString());
        QCOMPARE(common::Screen<Tfo2all>()->Model.Back.Hex, back.toStdString());
        QCOMPARE(common::TheHandOff().HandOffFore, fore.toStdString());
        QCOMPARE(common::TheHandOff().HandOffBack, back.toStdString());
        // The sample is read as well as the model, which shows that the click repainted the screen
        // without a Refresh from the test.
        QCOMPARE(PixelAt(*common::Screen<Tfo2all>(), 100, 300), ColourHexToTColor(fore.toStdString()));
        QCOMPARE(PixelAt(*common::Screen<Tfo2all>(), 45, 300), ColourHexToTColor(back.toStdString()));
    }

    void scrollBarChangeUpdatesEverything() {
        // Setting the position from code runs the change handler too, so the edits, the model, the
        // hand-off record and the sample all follow. Red goes from 12 to FF while 34 and 56 stay
        // as they were.
        Start("123456", "000000");
        common::Screen<Tfo2all>()->sc2ForeRed->SetPosition(300);  // clamped to 255
        QCOMPARE(common::Screen<Tfo2all>()->sc2ForeRed->Position(), 255);
        ExpectViews(common::Screen<Tfo2all>()->Fore, ColourValue::FromHex("FF3456"));
        QCOMPARE(common::TheHandOff().HandOffFore, std::string("FF3456"));
        QCOMPARE(PixelAt(*common::Screen<Tfo2all>(), 100, 300), RGB(255, 0x34, 0x56));
        // A user's step on the bar runs the same handler.
        common::Screen<Tfo2all>()->sc2BackBlue->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        // One step takes the background's blue from 0 to 1, and the hex value keeps all its
        // leading zeros.
        QCOMPARE(common::Screen<Tfo2all>()->Model.Back.Hex, std::string("000001"));
        QCOMPARE(common::Screen<Tfo2all>()->ed2BackBlueDecimal->Text(), std::string("1"));
    }

    void typedEntries_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("fore");   // common::Screen<Tfo2all>()->Model.Fore.Hex afterwards
        QTest::addColumn<QString>("shown");  // what the edit shows afterwards
        // All rows start from 0A3456. A refused entry must leave the model alone and keep the
        // typed text in the edit, so that the user can correct it.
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
        // A leading $ marks a hexadecimal number even in a decimal edit: $FF is 255, and the edit
        // is then rewritten in decimal.
        QTest::newRow("decimal $FF") << "ed2ForeRedDecimal"
                                     << "$FF" << true << "FF3456"
                                     << "255";
        // An accepted entry is rewritten in its standard form only if it changes the component.
        // Green goes from 52 to 7, so "007" becomes "7"; red is already 10, so "010" below stays
        // as typed. The hex edits do the same: "A" stays for a red of 0A, while "f" becomes "0F".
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
        // Five digits are filled up with one leading zero, whereas four are refused. Letters turn
        // upper-case even in a refused entry, which is why "red" is shown as "RED".
        QTest::newRow("value 12345") << "ed2ForeHexValue"
                                     << "12345" << true << "012345"
                                     << "012345";
        QTest::newRow("value abcdef") << "ed2ForeHexValue"
                                      << "abcdef" << true << "ABCDEF"
                                      << "ABCDEF";
        QTest::newRow("value 1234") << "ed2ForeHexValue"
                                    << "1234" << false << "0A3456"
                                    << "1234";
        // Typing keeps its own rules: a CSS colour is taken only when pasted.
        QTest::newRow("value typed as a name") << "ed2ForeHexValue"
                                               << "red" << false << "0A3456"
                                               << "RED";
    }
    void typedEntries() {
        QFETCH(QString, edit);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QString, fore);
        QFETCH(QString, shown);
        Start("0A3456", "000000");
        // The rows name the edits by object name; a name that matches no child gives null, which
        // the next line catches before the pointer is used.
        auto* e = common::Screen<Tfo2all>()->findChild<platform::Edit*>(edit);
        QVERIFY(e);
        // The beep counter runs on through the whole program, so only the difference from this
        // point counts: none for an accepted entry, exactly one for a refused one.
        const int beeps = platform::BeepCount();
        Retype(e, typed);
        Leave(common::Screen<Tfo2all>()->ed2BackHexValue);
        QCOMPARE(platform::BeepCount(), beeps + (accepted ? 0 : 1));
        QCOMPARE(common::Screen<Tfo2all>()->Model.Fore.Hex, fore.toStdString());
        QCOMPARE(e->Text(), shown.toStdString());
        QCOMPARE(common::TheHandOff().HandOffFore, fore.toStdString());
        // Compares the whole value, so the red, green and blue components have to match the hex
        // text and not just the text itself.
        QCOMPARE(common::Screen<Tfo2all>()->Model.Fore, ColourValue::FromHex(fore.toStdString()));
        // A rejected entry takes the focus back.
        if (!accepted) QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(e));
        else QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(common::Screen<Tfo2all>()->ed2BackHexValue));
    }

    // The focus passes through the control it was leaving for on its way back; that control's
    // own entry must not run and rewrite the refused edit.
    void refusedEntryLeftForANeighbourKeepsTheTypedText() {
        Start("0A3456", "000000");
        Retype(common::Screen<Tfo2all>()->ed2ForeGreenDecimal, "300");
        const int beeps = platform::BeepCount();
        // The hex edit is the neighbour for the same component. Had its own exit run while the
        // focus passed through, it could have written green back as 52 over the refused "300".
        Leave(common::Screen<Tfo2all>()->ed2ForeGreenHex);
        QTRY_COMPARE(QApplication::focusWidget(),
                     static_cast<QWidget*>(common::Screen<Tfo2all>()->ed2ForeGreenDecimal));
        // Lets events that are still waiting run after the focus is back, so that a late rewrite
        // or a second beep would show in the checks below.
        testsupport::Settle();
        QCOMPARE(platform::BeepCount(), beeps + 1);
        QCOMPARE(common::Screen<Tfo2all>()->ed2ForeGreenDecimal->Text(), std::string("300"));
        QCOMPARE(common::Screen<Tfo2all>()->Model.Fore.Hex, std::string("0A3456"));
        // The refused text comes back selected, so the next key typed replaces it.
        QCOMPARE(common::Screen<Tfo2all>()->ed2ForeGreenDecimal->selectedText(), QString("300"));
        // Leaving it again with a good value goes on as usual.
        Retype(common::Screen<Tfo2all>()->ed2ForeGreenDecimal, "255");
        Leave(common::Screen<Tfo2all>()->ed2ForeGreenHex);
        QCOMPARE(common::Screen<Tfo2all>()->Model.Fore.Hex, std::string("0AFF56"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(common::Screen<Tfo2all>()->ed2ForeGreenHex));
    }

    void enterMovesAlongTheChains() {
        Start("0A3456", "000000");
        common::Screen<Tfo2all>()->ed2BackBlueDecimal->setFocus(Qt::MouseFocusReason);
        // Blue of the background is the end of the decimal chain, and Enter there wraps round to
        // red of the foreground.
        QTest::keyClick(common::Screen<Tfo2all>()->ed2BackBlueDecimal, Qt::Key_Return);
        testsupport::Settle();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(common::Screen<Tfo2all>()->ed2ForeRedDecimal));
        QTest::keyClick(common::Screen<Tfo2all>()->ed2ForeRedDecimal, Qt::Key_Return);
        testsupport::Settle();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(common::Screen<Tfo2all>()->ed2ForeGreenDecimal));
        // The edit reached holds its text selected: typing replaces it, even in a full edit.
        QTest::keyClicks(common::Screen<Tfo2all>()->ed2ForeGreenDecimal, "99");
        // Had the text not been selected, "99" would have been added to the "52" already there.
        // Enter then commits it: 99 is 63 in hex, which turns 0A3456 into 0A6356.
        QCOMPARE(common::Screen<Tfo2all>()->ed2ForeGreenDecimal->Text(), std::string("99"));
        QTest::keyClick(common::Screen<Tfo2all>()->ed2ForeGreenDecimal, Qt::Key_Return);
        testsupport::Settle();
        QCOMPARE(common::Screen<Tfo2all>()->Model.Fore.Hex, std::string("0A6356"));
        common::Screen<Tfo2all>()->ed2ForeRedHex->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(common::Screen<Tfo2all>()->ed2ForeRedHex, Qt::Key_Return);
        testsupport::Settle();
        QTest::keyClicks(common::Screen<Tfo2all>()->ed2ForeGreenHex, "ab");
        QCOMPARE(common::Screen<Tfo2all>()->ed2ForeGreenHex->Text(), std::string("AB"));

        // Enter also runs the entry of the edit it leaves.
        Retype(common::Screen<Tfo2all>()->ed2ForeHexValue, "FF");
        // Taken after Retype, whose setFocus already made the green hex edit give up the focus and
        // run its exit. The difference below therefore belongs to the Enter key alone, which
        // refuses "FF" for having only two digits.
        const int beeps = platform::BeepCount();
        QTest::keyClick(common::Screen<Tfo2all>()->ed2ForeHexValue, Qt::Key_Enter);
        testsupport::Settle();
        QCOMPARE(platform::BeepCount(), beeps + 1);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(common::Screen<Tfo2all>()->ed2ForeHexValue));
        Retype(common::Screen<Tfo2all>()->ed2ForeHexValue, "0000FF");
        QTest::keyClick(common::Screen<Tfo2all>()->ed2ForeHexValue, Qt::Key_Return);
        testsupport::Settle();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(common::Screen<Tfo2all>()->ed2BackHexValue));
        QCOMPARE(common::Screen<Tfo2all>()->Model.Fore.Hex, std::string("0000FF"));
        // The two hex value edits form a chain of their own, so Enter leads from the background
        // back to the foreground.
        QTest::keyClick(common::Screen<Tfo2all>()->ed2BackHexValue, Qt::Key_Return);
        testsupport::Settle();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(common::Screen<Tfo2all>()->ed2ForeHexValue));
    }

    void browserRoundsToTheNearestBrowserColour() {
        // Each component goes to the nearest multiple of 51 (33 in hex). Both inputs lie just past
        // a midpoint: 0x80 is 128, nearer to 153 than to 102, so it becomes 99, and 0x1A is 26,
        // nearer to 51 than to 0, so it becomes 33. Cutting off instead of rounding would give 66
        // and 00.
        Start("FF8000", "1A1A1A");
        common::Screen<Tfo2all>()->bu2ForeNavigator->click();
        common::Screen<Tfo2all>()->bu2BackNavgator->click();
        ExpectViews(common::Screen<Tfo2all>()->Fore, ColourValue::FromHex("FF9900"));
        ExpectViews(common::Screen<Tfo2all>()->Back, ColourValue::FromHex("333333"));
        QCOMPARE(common::TheHandOff().HandOffBack, std::string("333333"));
    }

    void colourDialogPresetChoiceAndCancel() {
        Start("FF8000", "000000");
        // The answer has to be set up before the click, because click() runs the button's handler
        // before it returns and the result is checked at once.
        user->CancelColour();
        common::Screen<Tfo2all>()->bu2ForeHue->click();
        ExpectViews(common::Screen<Tfo2all>()->Fore, ColourValue::FromHex("FF8000"));
        user->ChooseColour(RGB(0x12, 0x34, 0x56));
        common::Screen<Tfo2all>()->bu2BackHue->click();
        ExpectViews(common::Screen<Tfo2all>()->Back, ColourValue::FromHex("123456"));
        // The three components differ, so red and blue swapped on the way from the dialog's colour
        // to the hex value or the sample would show.
        QCOMPARE(PixelAt(*common::Screen<Tfo2all>(), 45, 300), RGB(0x12, 0x34, 0x56));
    }

    void copyPutsTheHexValueOnTheClipboard() {
        // The background has a leading zero in every pair, so a copy that dropped them would not
        // match.
        Start("A8CCF0", "010203");
        common::Screen<Tfo2all>()->bb2ForeHexCopy->click();
        QCOMPARE(platform::Clipboard::AsText(), std::string("A8CCF0"));
        common::Screen<Tfo2all>()->bb2BackHexCopy->click();
        QCOMPARE(platform::Clipboard::AsText(), std::string("010203"));
    }

    // A value pasted in small letters is turned upper-case as a typed one is, so the colour
    // stays a proper hex value and copies as one.
    void pastedValueIsUpperCasedLikeATypedOne() {
        Start("FFFFFF", "000000");
        QApplication::clipboard()->setText("ff8000");
        // Retyping nothing leaves the edit focused and empty, so what it shows after Ctrl+V comes
        // from the paste alone.
        Retype(common::Screen<Tfo2all>()->ed2ForeHexValue, "");
        QTest::keyClick(common::Screen<Tfo2all>()->ed2ForeHexValue, Qt::Key_V, Qt::ControlModifier);
        // Checked before the edit is left: the change to upper-case happens on the paste itself
        // and does not wait for the exit.
        QCOMPARE(common::Screen<Tfo2all>()->ed2ForeHexValue->Text(), std::string("FF8000"));
        Leave(common::Screen<Tfo2all>()->ed2BackHexValue);
        ExpectViews(common::Screen<Tfo2all>()->Fore, ColourValue::FromHex("FF8000"));
        QCOMPARE(common::TheHandOff().HandOffFore, std::string("FF8000"));
        QApplication::clipboard()->setText("a");
        Retype(common::Screen<Tfo2all>()->ed2ForeRedHex, "");
        QTest::keyClick(common::Screen<Tfo2all>()->ed2ForeRedHex, Qt::Key_V, Qt::ControlModifier);
        // The component edits turn a paste upper-case too, but do not fill it up to two digits
        // while the focus is still there.
        QCOMPARE(common::Screen<Tfo2all>()->ed2ForeRedHex->Text(), std::string("A"));
    }

    void pastingAnyCssColourSetsIt_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("fore");  // "" where the paste is refused
        QTest::addColumn<QString>("note");  // the tooltip shown after it
        QTest::newRow("oklch in srgb") << "oklch(60% 0.15 250)"
                                       << "2784D5"
                                       << "";
        // Each digit of the short form is doubled, so #3369 reads as 33, 33, 66 and an alpha of
        // 99. The alpha is dropped without mixing in the background, and the line break at the end
        // does no harm.
        QTest::newRow("short hex with alpha, line break") << "#3369\n"
                                                          << "333366"
                                                          << "";
        QTest::newRow("rebeccapurple") << "rebeccapurple"
                                       << "663399"
                                       << "";
        // A colour outside sRGB is still accepted, without a beep. The note tells the user that
        // the result is not quite what was pasted, and names the smallest wider gamut that holds
        // it, or says that neither p3 nor rec2020 does.
        QTest::newRow("p3 red is mapped") << "color(display-p3 1 0 0)"
                                          << "FF0B0C"
                                          << "Mapped into sRGB: the pasted colour lies outside it (it fits p3)";
        QTest::newRow("beyond rec2020") << "oklch(70% 0.4 150)"
                                        << "00C248"
                                        << "Mapped into sRGB: the pasted colour lies outside it (and outside p3 "
                                           "and rec2020)";
        // Text that starts as a known colour function gets the reason it could not be read; plain
        // text such as "hello" gets only the general message.
        QTest::newRow("invalid") << "oklch(60% banana)"
                                 << ""
                                 << "Unknown colour value: oklch(): expected a number, percentage or 'none' for "
                                    "chroma";
        QTest::newRow("text") << "hello"
                              << ""
                              << "Unknown colour value";
    }
    void pastingAnyCssColourSetsIt() {
        QFETCH(QString, pasted);
        QFETCH(QString, fore);
        QFETCH(QString, note);
        Tfo2all& s = *common::Screen<Tfo2all>();
        Start("0A3456", "000000");
        // Removes a tooltip left over from the row before, so that the text read below belongs to
        // this paste.
        QToolTip::hideText();
        QApplication::clipboard()->setText(pasted);
        s.ed2ForeHexValue->setFocus(Qt::MouseFocusReason);
        const int beeps = platform::BeepCount();
        QTest::keyClick(s.ed2ForeHexValue, Qt::Key_V, Qt::ControlModifier);
        testsupport::Settle();
        // An empty expected colour marks the refused rows. They end here, since the checks after
        // this block hold only for a paste that was taken.
        if (fore.isEmpty()) {
            // Refused: nothing changes, and the edit says why.
            QCOMPARE(platform::BeepCount(), beeps + 1);
            ExpectViews(s.Fore, ColourValue::FromHex("0A3456"));
            QCOMPARE(s.Model.Fore.Hex, std::string("0A3456"));
            QTRY_COMPARE(QToolTip::text(), note);
            return;
        }
        QCOMPARE(platform::BeepCount(), beeps);
        ExpectViews(s.Fore, ColourValue::FromHex(fore.toStdString()));
        QCOMPARE(s.Model.Fore.Hex, fore.toStdString());
        QCOMPARE(common::TheHandOff().HandOffFore, fore.toStdString());
        // The note has to be stored as the edit's own tooltip, so that it can be read again by
        // hovering, and also pop up by itself. The popup may come a little later and is therefore
        // polled. Without a note the stored tooltip must be empty.
        QCOMPARE(s.ed2ForeHexValue->toolTip(), note);
        if (!note.isEmpty()) QTRY_COMPARE(QToolTip::text(), note);
        // Leaving the edit keeps the colour the paste set.
        Leave(s.ed2BackHexValue);
        QCOMPARE(s.Model.Fore.Hex, fore.toStdString());
    }

    // Text dropped on a hex value edit from another program is a paste of it: the same colour,
    // the same note, the same refusal cue.
    void droppedTextActsAsAPaste() {
        Tfo2all& s = *common::Screen<Tfo2all>();
        struct Outcome {
            std::string fore;
            QString note, tip;
            int beeps;
        };
        // Runs one text through a paste or a drop from the same starting colours and collects all
        // that can differ: the colour, the stored note, the visible tooltip and the number of
        // beeps. Comparing two such results shows whether both ways act alike.
        auto outcome = [&](const QString& text, bool dropped) {
            Start("0A3456", "000000");
            QToolTip::hideText();
            const int beeps = platform::BeepCount();
            if (dropped) {
                // The text "not taken" can never equal a colour, so a refused drag fails the
                // comparison of the foregrounds below.
                if (!DropText(s.ed2ForeHexValue, text)) return Outcome{"not taken", {}, {}, 0};
            } else {
                QApplication::clipboard()->setText(text);
                s.ed2ForeHexValue->setFocus(Qt::MouseFocusReason);
                QTest::keyClick(s.ed2ForeHexValue, Qt::Key_V, Qt::ControlModifier);
                testsupport::Settle();
            }
            // A refusal's cue and a note show at the edit once the events have run.
            (void)QTest::qWaitFor([&] {
                // A beep or a stored note means that a tooltip is due, and the wait lasts until it
                // is visible. With neither, the wait ends at once. A timeout is ignored here
                // because it leaves the tip empty, which the checks on the tips then compare.
                const bool cue = platform::BeepCount() > beeps || !s.ed2ForeHexValue->toolTip().isEmpty();
                return !cue || QToolTip::isVisible();
            });
            return Outcome{s.Model.Fore.Hex, s.ed2ForeHexValue->toolTip(),
                           QToolTip::isVisible() ? QToolTip::text() : QString(), platform::BeepCount() - beeps};
        };
        for (const char* text : {"oklch(60% 0.15 250)", "color(display-p3 1 0 0)", "oklch(60% banana)"}) {
            // The paste runs first and the drop second, each after its own Start, so neither sees
            // the colour the other has set.
            const Outcome pasted = outcome(text, false), dropped = outcome(text, true);
            QCOMPARE(dropped.fore, pasted.fore);
            QCOMPARE(dropped.note, pasted.note);
            QCOMPARE(dropped.tip, pasted.tip);
            QCOMPARE(dropped.beeps, pasted.beeps);
        }
        // As the paste gives them: the mapped p3 red with its note, and a refusal that changes nothing.
        outcome("color(display-p3 1 0 0)", true);
        ExpectViews(s.Fore, ColourValue::FromHex("FF0B0C"));
        QCOMPARE(s.ed2ForeHexValue->toolTip(),
                 QString("Mapped into sRGB: the pasted colour lies outside it (it fits p3)"));
        // Start inside the lambda has replaced FF0B0C by 0A3456, so finding 0A3456 here means that
        // the refused drop changed nothing.
        const Outcome refused = outcome("oklch(60% banana)", true);
        QCOMPARE(refused.fore, std::string("0A3456"));
        QCOMPARE(refused.beeps, 1);
        QVERIFY(refused.tip.startsWith("Unknown colour value: oklch()"));
    }

    void pasteByTheEditsMenuAndOnTheBackground() {
        Tfo2all& s = *common::Screen<Tfo2all>();
        Start("0A3456", "000000");
        QApplication::clipboard()->setText("oklch(60% 0.15 250)");
        s.ed2BackHexValue->setFocus(Qt::MouseFocusReason);
        // The local name hides the member of the same name, which is the main menu's stub and not
        // a popup menu.
        QMenu* menu = testsupport::RightClickMenu(s.ed2BackHexValue);
        QVERIFY(menu);
        // The edit's own Paste, which would put the text in as it stands, is replaced.
        QCOMPARE(testsupport::MenuCaptions(menu).filter("Paste").size(), 1);
        QVERIFY(testsupport::ChooseFromMenu(menu, "&Paste"));
        ExpectViews(s.Back, ColourValue::FromHex("2784D5"));
        QCOMPARE(s.Model.Fore.Hex, std::string("0A3456"));
        // A middle click pastes the desktop's selection the same way.
        QVERIFY(QApplication::clipboard()->supportsSelection());
        // The ordinary clipboard still holds the oklch text, so a different colour shows that the
        // selection was read. Hue 120 with no white and half black is a green of 127.5, rounded to
        // 80 in hex.
        QApplication::clipboard()->setText("hwb(120 0% 50%)", QClipboard::Selection);
        QTest::mouseClick(s.ed2BackHexValue, Qt::MiddleButton);
        ExpectViews(s.Back, ColourValue::FromHex("008000"));
    }

    void contrastTooltipGivesTheNearestPassingForegrounds() {
        Tfo2all& s = *common::Screen<Tfo2all>();
        Start("FFFFFF", "000000");
        QCOMPARE(s.la2Contrast->toolTip(), QString("AA normal: passes\nAAA normal: passes"));
        // With both levels passed there is nothing to correct, so a right click brings up no menu
        // and the tooltip has no hint about one.
        QVERIFY(!testsupport::RightClickMenu(s.la2Contrast));
        // 4.47:1, short of AA: the same grey a little darker passes, as `tintmill contrast
        // --suggest 777777 ffffff` gives it.
        Start("777777", "FFFFFF");
        QCOMPARE(s.la2Contrast->toolTip(), QString("AA normal: foreground #767676 gives 4.54:1\n"
                                                   "AAA normal: foreground #595959 gives 7.00:1\n"
                                                   "Right click to apply a foreground or a background"));
        // Mid grey on itself: no grey reaches 7:1 against it.
        Start("808080", "808080");
        // The luminance of 808080 is about 0.216. White against it gives only 1.05 / 0.266, about
        // 3.9:1, so the AA suggestion has to be a dark grey. Even black stops at 0.266 / 0.05,
        // about 5.3:1, which is why no foreground reaches 7:1.
        QCOMPARE(s.la2Contrast->toolTip(), QString("AA normal: foreground #171717 gives 4.53:1\n"
                                                   "AAA normal: no foreground of this hue reaches it\n"
                                                   "Right click to apply a foreground or a background"));
    }

    void rightClickOnTheContrastAppliesAFix() {
        Tfo2all& s = *common::Screen<Tfo2all>();
        Start("777777", "FFFFFF");
        QMenu* menu = testsupport::RightClickMenu(s.la2Contrast);
        QVERIFY(menu);
        // There is no background entry for AAA because none exists: 777777 reaches about 4.5:1
        // against white and 4.7:1 against black. For AA white falls just short, so the suggested
        // background lies at the dark end.
        QCOMPARE(testsupport::MenuCaptions(menu),
                 QStringList({"Foreground #767676 for AA normal (4.54:1)", "Foreground #595959 for AAA normal (7.00:1)",
                              "Background #060606 for AA normal (4.52:1)"}));
        QVERIFY(testsupport::ChooseFromMenu(menu, "Foreground #595959 for AAA normal (7.00:1)"));
        ExpectViews(s.Fore, ColourValue::FromHex("595959"));
        QCOMPARE(common::TheHandOff().HandOffFore, std::string("595959"));
        QCOMPARE(s.la2Contrast->Caption(), std::string("Contrast 7.00:1 AAA"));
        QCOMPARE(PixelAt(s, 100, 300), RGB(0x59, 0x59, 0x59));

        // The first choice changed the foreground, so the colours are set again and a new menu is
        // opened; its entries depend on the current pair.
        Start("777777", "FFFFFF");
        menu = testsupport::RightClickMenu(s.la2Contrast);
        QVERIFY(menu);
        QVERIFY(testsupport::ChooseFromMenu(menu, "Background #060606 for AA normal (4.52:1)"));
        ExpectViews(s.Back, ColourValue::FromHex("060606"));
        // Correcting the background must leave the foreground as it was.
        ExpectViews(s.Fore, ColourValue::FromHex("777777"));
        QCOMPARE(s.la2Contrast->Caption(), std::string("Contrast 4.52:1 AA"));
    }

    void copyMenuOffersTheP3Form() {
        Tfo2all& s = *common::Screen<Tfo2all>();
        Start("FF0000", "000000");
        QMenu* menu = testsupport::RightClickMenu(s.bb2ForeHexCopy);
        QVERIFY(menu);
        // As `tintmill colour red` prints its p3 line, last after the other forms.
        QCOMPARE(testsupport::MenuCaptions(menu).last(), QString("color(display-p3 0.9175 0.2003 0.1386)"));
        QVERIFY(testsupport::MenuCaptions(menu).contains("oklch(62.80% 0.2577 29.23)"));
        // The caption is the very text that is copied, so the clipboard must hold it character for
        // character.
        QVERIFY(testsupport::ChooseFromMenu(menu, "color(display-p3 0.9175 0.2003 0.1386)"));
        QCOMPARE(platform::Clipboard::AsText(), std::string("color(display-p3 0.9175 0.2003 0.1386)"));
    }

    void pendingColoursAreTakenOnceWhenTheScreenIsShown() {
        Start("FFFFFF", "000000");
        // The record is written after Start, which brings it in line with the white and black it
        // sets. Only with the pending flags set does the screen take colours from the record;
        // otherwise the record follows the screen.
        common::TheHandOff().HandOffFore = "FF0000";
        common::TheHandOff().HandOffBack = "00FF00";
        common::TheHandOff().ForePending = true;
        common::TheHandOff().BackPending = true;
        // The screen is already visible, so it has to be hidden first for the next call to count
        // as showing it again.
        common::Screen<Tfo2all>()->Hide();
        testsupport::ShowAndPaint(*common::Screen<Tfo2all>());
        QVERIFY(!common::TheHandOff().ForePending);
        QVERIFY(!common::TheHandOff().BackPending);
        ExpectViews(common::Screen<Tfo2all>()->Fore, ColourValue::FromHex("FF0000"));
        ExpectViews(common::Screen<Tfo2all>()->Back, ColourValue::FromHex("00FF00"));
        QCOMPARE(PixelAt(*common::Screen<Tfo2all>(), 100, 300), clRed);
        QCOMPARE(PixelAt(*common::Screen<Tfo2all>(), 45, 300), clLime);
        // A change made here survives the next paint.
        common::Screen<Tfo2all>()->sc2ForeBlue->SetPosition(255);
        // If the flags had stayed set, this repaint would take FF0000 from the record once more
        // and undo the change of blue to FF.
        common::Screen<Tfo2all>()->Refresh();
        QCOMPARE(common::Screen<Tfo2all>()->Model.Fore.Hex, std::string("FF00FF"));
        QCOMPARE(common::TheHandOff().HandOffFore, std::string("FF00FF"));
    }

    void returnGoesWhereReturnToSays_data() {
        QTest::addColumn<int>("returnTo");
        QTest::addColumn<QString>("target");
        // The enumerators are passed as int so that the last row can hold 5, a number that belongs
        // to none of them.
        QTest::newRow("icon screen") << int(common::ReturnTarget::IconScreen) << "fo8Icons";
        QTest::newRow("button creator") << int(common::ReturnTarget::ButtonCreator) << "foEButtons";
        QTest::newRow("main menu") << int(common::ReturnTarget::MainMenu) << "fo1Start";
        // A value the record never holds still leads somewhere: the main menu.
        QTest::newRow("5 menu") << 5 << "fo1Start";
    }
    void returnGoesWhereReturnToSays() {
        QFETCH(int, returnTo);
        QFETCH(QString, target);
        common::TheHandOff().ReturnTo = static_cast<common::ReturnTarget>(returnTo);
        common::Screen<Tfo2all>()->bu2Icons->click();
        QVERIFY(!common::Screen<Tfo2all>()->Visible());
        // Goes through all forms, so the test also fails if a second screen opens beside the
        // expected one. Hiding each form in turn lets the next row start with none of them
        // visible.
        for (platform::Form* f : platform::App::Forms()) {
            QCOMPARE(f->Visible(), f->objectName() == target);
            f->Hide();
        }
        // The click hid the screen under test, so it is shown and made active again for the next
        // row.
        testsupport::ShowAndPaint(*common::Screen<Tfo2all>());
        common::Screen<Tfo2all>()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(common::Screen<Tfo2all>()));
    }
};

// The macro initialises the application before it builds the test object. Widgets need that
// application object, which is why the members start as null and are filled in initTestCase.
COLOUR_SCREEN_TEST_MAIN(AllScreenTest)
#include "test_all_screen.moc"
