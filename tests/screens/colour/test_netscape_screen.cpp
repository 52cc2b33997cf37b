/*
 * Tests a screen with two palette panels: releases at chosen points must set the foreground or
 * background, and the copy buttons, the pastes into the hex edits and the hand-off button work on
 * that same pair. Both colours live in the screen's model, and the checks compare it with the
 * edits and with the sample blocks read at (150, 200) and (60, 200). The first paint is read
 * before later tests change it, and the hand-off hides the screen, so the order of the slots
 * matters.
 */
#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "common/Screens.h"
#include "colour/screens/All.h"
#include "colour/screens/Netscape.h"
#include "platform/Services.h"
#include "tests/screens/colour/Harness.h"

using namespace colour;
using namespace colourtests;

class NetscapeScreenTest : public QObject {
    Q_OBJECT

    void Reset() {
        common::Screen<Tfo5Netscape>()->Model.PaletteFore = ColourValue::FromHex("FFFFFF");
        common::Screen<Tfo5Netscape>()->Model.PaletteBack = ColourValue::FromHex("000000");
        common::Screen<Tfo5Netscape>()->Refresh();
    }

private slots:
    void initTestCase() {
        common::CreateScreen<Tfo2all>();
        common::CreateScreen<Tfo5Netscape>();
        common::Screen<Tfo5Netscape>()->move(0, 0);
        testsupport::ShowAndPaint(*common::Screen<Tfo5Netscape>());
    }

    void firstPaintShowsPanelsAndDefaults() {
        QCOMPARE(common::Screen<Tfo5Netscape>()->ed5Fore->Text(), std::string("FFFFFF"));
        QCOMPARE(common::Screen<Tfo5Netscape>()->ed5Back->Text(), std::string("000000"));
        QCOMPARE(PixelAt(*common::Screen<Tfo5Netscape>(), 150, 200), clWhite);
        QCOMPARE(PixelAt(*common::Screen<Tfo5Netscape>(), 60, 200), clBlack);
        QCOMPARE(PixelAt(*common::Screen<Tfo5Netscape>(), 50, 200), clWhite);
        // The cell's right edge is exclusive, so Right - 1 is its last drawn column; that column
        // and Left carry the black outline, while the cell's colour is read 10 pixels in.
        for (int i = 0; i < kBrowserPaletteCount; ++i) {
            base::Rect r = PaletteCellRect({PalettePanel::Browser, i});
            QCOMPARE(
                PixelAt(*common::Screen<Tfo5Netscape>(), r.Left + 10, r.Top + 10),
                ColourHexToTColor(common::Screen<Tfo5Netscape>()->Model.BrowserPalette[static_cast<std::size_t>(i)]));
            QCOMPARE(PixelAt(*common::Screen<Tfo5Netscape>(), r.Left, r.Top + 10), clBlack);
            QCOMPARE(PixelAt(*common::Screen<Tfo5Netscape>(), r.Right - 1, r.Top + 10), clBlack);
        }
        for (int i = 0; i < kMacExtraCount; ++i) {
            base::Rect r = PaletteCellRect({PalettePanel::Mac, i});
            QCOMPARE(PixelAt(*common::Screen<Tfo5Netscape>(), r.Left + 10, r.Top + 10),
                     ColourHexToTColor(MacExtraColours()[static_cast<std::size_t>(i)]));
        }
        // x = 550 falls in the strip from 540 to 559 between the panels, where the plain screen
        // background must show.
        QCOMPARE(PixelAt(*common::Screen<Tfo5Netscape>(), 550, 100), common::kScreenBackground);
    }

    // Cells are 20 pixels square. The left panel starts at (300, 20) with 12 columns and 18 rows,
    // the right one at (560, 20) with 2 columns and 20 rows. So the last hits are at 539 and 379
    // on the left, 599 and 419 on the right; one pixel more misses. The misses expect the pair
    // that Reset sets, FFFFFF on 000000.
    void releaseOnThePanels_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("fore");
        QTest::addColumn<QString>("back");
        QTest::newRow("left, first cell") << 300 << 20 << int(Qt::LeftButton) << "000000"
                                          << "000000";
        QTest::newRow("right, last left cell") << 539 << 379 << int(Qt::RightButton) << "FFFFFF"
                                               << "FFFFFF";
        // Column (360 - 300) / 20 = 3 and row (80 - 20) / 20 = 3 give index 3 * 12 + 3 = 39. That
        // is 36 + 3: one step of red and three of blue at hex 33 each, hence 330099.
        QTest::newRow("row 3 column 3") << 360 << 80 << int(Qt::LeftButton) << "330099"
                                        << "000000";
        QTest::newRow("first right cell") << 560 << 20 << int(Qt::LeftButton) << "000011"
                                          << "000000";
        QTest::newRow("last right cell") << 599 << 419 << int(Qt::RightButton) << "FFFFFF"
                                         << "EEEEEE";
        // Row (380 - 20) / 20 = 18 of a panel two columns wide gives index 36. The left panel ends
        // at 379, so this height is inside the right panel only.
        QTest::newRow("right panel below the left") << 560 << 380 << int(Qt::LeftButton) << "AAAAAA"
                                                    << "000000";
        QTest::newRow("middle sets background") << 320 << 20 << int(Qt::MiddleButton) << "FFFFFF"
                                                << "000033";
        QTest::newRow("gap start") << 540 << 100 << int(Qt::LeftButton) << "FFFFFF"
                                   << "000000";
        QTest::newRow("gap end") << 559 << 100 << int(Qt::RightButton) << "FFFFFF"
                                 << "000000";
        QTest::newRow("right of panels") << 600 << 100 << int(Qt::LeftButton) << "FFFFFF"
                                         << "000000";
        QTest::newRow("below left panel") << 300 << 380 << int(Qt::LeftButton) << "FFFFFF"
                                          << "000000";
        QTest::newRow("below right panel") << 560 << 420 << int(Qt::LeftButton) << "FFFFFF"
                                           << "000000";
        QTest::newRow("left of panels") << 299 << 20 << int(Qt::LeftButton) << "FFFFFF"
                                        << "000000";
        QTest::newRow("above panels") << 300 << 19 << int(Qt::RightButton) << "FFFFFF"
                                      << "000000";
    }
    void releaseOnThePanels() {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, button);
        QFETCH(QString, fore);
        QFETCH(QString, back);
        Reset();
        Click(*common::Screen<Tfo5Netscape>(), x, y, static_cast<Qt::MouseButton>(button));
        QCOMPARE(common::Screen<Tfo5Netscape>()->Model.PaletteFore, ColourValue::FromHex(fore.toStdString()));
        QCOMPARE(common::Screen<Tfo5Netscape>()->Model.PaletteBack, ColourValue::FromHex(back.toStdString()));
        QCOMPARE(common::Screen<Tfo5Netscape>()->ed5Fore->Text(), fore.toStdString());
        QCOMPARE(common::Screen<Tfo5Netscape>()->ed5Back->Text(), back.toStdString());
        QCOMPARE(PixelAt(*common::Screen<Tfo5Netscape>(), 150, 200), ColourHexToTColor(fore.toStdString()));
        QCOMPARE(PixelAt(*common::Screen<Tfo5Netscape>(), 60, 200), ColourHexToTColor(back.toStdString()));
    }

    void copyButtons() {
        Reset();
        Click(*common::Screen<Tfo5Netscape>(), 360, 80, Qt::RightButton);
        // BitBtn1 copies the background, which the right click has just set. The foreground is
        // still white, so two buttons wired the wrong way round would show.
        common::Screen<Tfo5Netscape>()->BitBtn1->click();
        QCOMPARE(platform::Clipboard::AsText(), std::string("330099"));
        common::Screen<Tfo5Netscape>()->bb5ForeCopy->click();
        QCOMPARE(platform::Clipboard::AsText(), std::string("FFFFFF"));
    }

    void pasteIntoAHexEditSetsThatColour() {
        Tfo5Netscape& s = *common::Screen<Tfo5Netscape>();
        Reset();
        QApplication::clipboard()->setText("color(display-p3 1 0 0)");
        s.ed5Back->setFocus();
        QTest::keyClick(s.ed5Back, Qt::Key_V, Qt::ControlModifier);
        // Full display-p3 red lies outside sRGB. It is brought in as FF0B0C rather than cut off to
        // FF0000, and the tip tells that the value was changed.
        QCOMPARE(s.Model.PaletteBack, ColourValue::FromHex("FF0B0C"));
        QCOMPARE(s.ed5Back->Text(), std::string("FF0B0C"));
        QCOMPARE(PixelAt(s, 60, 200), RGB(0xFF, 0x0B, 0x0C));
        QCOMPARE(s.ed5Back->toolTip(), QString("Mapped into sRGB: the pasted colour lies outside it (it fits p3)"));
        // For a while: then the edit's own hint (none) is back.
        QTRY_COMPARE_WITH_TIMEOUT(s.ed5Back->toolTip(), QString(), platform::Edit::kNoteMillis + 1000);
        // The right click's menu pastes as the keys do, into an edit that takes no typing.
        QApplication::clipboard()->setText("hsl(120 100% 25%)");
        QMenu* menu = testsupport::RightClickMenu(s.ed5Fore);
        QVERIFY(menu);
        QVERIFY(testsupport::ChooseFromMenu(menu, "&Paste"));
        // At 25% lightness and full saturation green is 0.5, and 0.5 * 255 = 127.5 rounds up to
        // 128, hex 80.
        QCOMPARE(s.Model.PaletteFore, ColourValue::FromHex("008000"));
        QCOMPARE(PixelAt(s, 150, 200), RGB(0, 0x80, 0));
    }

    void twentyFourBitButtonHandsThePairOver() {
        Reset();
        Click(*common::Screen<Tfo5Netscape>(), 360, 80, Qt::LeftButton);
        common::Screen<Tfo5Netscape>()->bu5All->click();
        // The flags are still set straight after the click because the other screen takes the pair
        // only once events run. The wait further on has to end before that screen's model is read.
        QVERIFY(common::TheHandOff().ForePending && common::TheHandOff().BackPending);
        QCOMPARE(common::TheHandOff().HandOffFore, std::string("330099"));
        QCOMPARE(common::TheHandOff().HandOffBack, std::string("000000"));
        QVERIFY(!common::Screen<Tfo5Netscape>()->Visible());
        QTRY_VERIFY(!common::TheHandOff().ForePending);
        QCOMPARE(common::Screen<Tfo2all>()->Model.Fore.Hex, std::string("330099"));
        // The blue bar stands at the blue byte of 330099 unscaled, 153.
        QCOMPARE(common::Screen<Tfo2all>()->sc2ForeBlue->Position(), 0x99);
    }
};

COLOUR_SCREEN_TEST_MAIN(NetscapeScreenTest)
#include "test_netscape_screen.moc"
