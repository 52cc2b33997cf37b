// The panel's bevels, pixel for pixel: rings from the outside in, the top colour on the left
// column and top row but for their last pixel, the bottom colour on the right column and the
// bottom row.
#include <QApplication>
#include <QTest>

#include "platform/Bitmap.h"
#include "platform/Panel.h"

using platform::Bevel;

// Paints a platform::Panel into a bitmap and compares each pixel with a small model of nested
// one-pixel rings. Qt Test calls rings_data once to fill the table, then runs rings for each row.
// There, Rings builds the expected list and a pixel's distance to the nearest edge serves as the
// index into it.
class PanelBevelsTest : public QObject {
    Q_OBJECT

    // What ring k (0 outermost) of a panel is made of, listed outside in.
    struct RingKind {
        TColor Top, Bottom;
    };

    static std::vector<RingKind> Rings(Bevel outer, Bevel inner, int w, int b, TColor face) {
        std::vector<RingKind> rings;
        auto bevel = [&](Bevel kind) {
            // A bevel of None adds no rings whatever w is, so the border then starts at the
            // panel's edge.
            if (kind == Bevel::None) return;
            RingKind r = kind == Bevel::Raised ? RingKind{platform::clBtnHighlight, platform::clBtnShadow}
                                               : RingKind{platform::clBtnShadow, platform::clBtnHighlight};
            for (int i = 0; i < w; ++i) rings.push_back(r);
        };
        bevel(outer);
        // Border rings carry the face colour on both sides; they look like plain face but push the
        // inner bevel to its right depth.
        for (int i = 0; i < b; ++i) rings.push_back({face, face});
        bevel(inner);
        return rings;
    }

private slots:
    // Bevels travel as ints that rings casts back. faceFrom is the ring count written by hand:
    // width 4 and border 3 with two bevels give 4 + 3 + 4 = 11.
    void rings_data() {
        QTest::addColumn<int>("outer");
        QTest::addColumn<int>("inner");
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("faceFrom");
        QTest::newRow("width 1, border 0, both raised") << 1 << 1 << 1 << 0 << 36 << 2;
        QTest::newRow("width 4, border 3, both raised") << 1 << 1 << 4 << 3 << 54 << 11;
        QTest::newRow("outer none, inner raised, width 2, border 1") << 0 << 1 << 2 << 1 << 42 << 3;
        QTest::newRow("both lowered, width 2, border 2") << 2 << 2 << 2 << 2 << 48 << 6;
    }

    void rings() {
        QFETCH(int, outer);
        QFETCH(int, inner);
        QFETCH(int, w);
        QFETCH(int, b);
        QFETCH(int, side);
        QFETCH(int, faceFrom);
        const TColor face = RGB(255, 128, 0);
        platform::Panel panel(nullptr, "pa", 0, 0, side, side);
        panel.SetColor(face);
        panel.SetBevelOuter(static_cast<Bevel>(outer));
        panel.SetBevelInner(static_cast<Bevel>(inner));
        panel.SetBevelWidth(w);
        panel.SetBorderWidth(b);
        platform::Bitmap bitmap(side, side);
        panel.PaintTo(bitmap.Canvas, 0, 0);

        const auto rings = Rings(static_cast<Bevel>(outer), static_cast<Bevel>(inner), w, b, face);
        // Checks the model against the table before any pixel is compared.
        QCOMPARE(static_cast<int>(rings.size()), faceFrom);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const int k = std::min({x, y, side - 1 - x, side - 1 - y});
                TColor expected = face;
                if (k < static_cast<int>(rings.size())) {
                    // The bottom colour wins both shared corners. With side 36, pixel (34,1) has k
                    // = 1 and x == 36 - 1 - 1, so it takes Bottom although it lies on the ring's
                    // top row.
                    const bool bottom = x == side - 1 - k || y == side - 1 - k;
                    expected = bottom ? rings[static_cast<std::size_t>(k)].Bottom
                                      : rings[static_cast<std::size_t>(k)].Top;
                }
                // QFAIL returns from the function, so a row reports just its first wrong pixel.
                if (bitmap.Canvas.Pixel(x, y) != expected)
                    QFAIL(qPrintable(QString("pixel %1,%2 is %3, wanted %4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(bitmap.Canvas.Pixel(x, y), 6, 16)
                                         .arg(expected, 6, 16)));
            }
        }
    }
};

QTEST_MAIN(PanelBevelsTest)
#include "test_panel_bevels.moc"
