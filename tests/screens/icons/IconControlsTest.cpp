// The platform controls the icon screen added: the grid's hit test against its cell rectangles,
// the folder list's chain of folders, and the folder listing's attributes.
#include <QApplication>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FolderControls.h"
#include "io/FolderListing.h"
#include "platform/StringGrid.h"

namespace fs = std::filesystem;

// The tests share no state: each builds its own controls, and those that need folders make them
// under the temp directory and remove them at the end.
class IconControlsTest : public QObject {
    Q_OBJECT

private slots:
    void gridHitTestIsTheInverseOfItsCells_data() {
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("current");
        // Five cells of 32 and the four lines between them take 164 pixels, the width of the grid;
        // nine take 296, so the last one is in view only after scrolling.
        QTest::newRow("five, not scrolled") << 5 << 0;
        QTest::newRow("nine, scrolled to the last") << 9 << 8;
    }

    // Compares ColAt at every point of a sweep with a plain search through the cell rectangles, so
    // hit test and layout cannot drift apart.
    void gridHitTestIsTheInverseOfItsCells() {
        QFETCH(int, cols);
        QFETCH(int, current);
        QWidget parent;
        platform::StringGrid grid(&parent, "sg", 0, 0, 164, 52);
        grid.SetDefaultColWidth(32);
        grid.SetDefaultRowHeight(32);
        grid.SetScrollBars(platform::GridScrollBars::Horizontal);
        grid.SetColCount(cols);
        // Comes after SetColCount, since column 8 exists only once there are nine.
        grid.SetCol(current);
        for (int x = -2; x < 170; ++x) {
            // Just above the cells, their first and last pixel rows, and the row just below.
            for (int y : {-1, 0, 31, 32}) {
                std::optional<int> hit = grid.ColAt(x, y);
                std::optional<int> expected;
                // Cells scrolled out to the left lie at negative x: no point there is a cell.
                for (int c = 0; c < cols && x >= 0; ++c) {
                    // The far edges are exclusive: a cell at 0 with width 32 holds x 0 to 31, x =
                    // 32 is the line, and the next cell starts at 33.
                    const QRect r = grid.CellRect(c);
                    if (x >= r.left() && x < r.left() + r.width() && y >= r.top() && y < r.top() + r.height())
                        expected = c;
                }
                // Two empty values are equal, so a point on a line passes when ColAt finds no
                // column; -1 serves only the message.
                if (hit != expected)
                    QFAIL(qPrintable(QString("at %1,%2: %3, wanted %4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(hit.value_or(-1))
                                         .arg(expected.value_or(-1))));
            }
        }
        // The current column is in view, and the pitch is a cell and a line.
        const QRect cell = grid.CellRect(current);
        QVERIFY(cell.left() >= 0 && cell.left() + cell.width() <= grid.viewport()->width());
        // Scrolling moves both cells alike, so the difference is 32 + 1 in either row of the
        // table.
        QCOMPARE(grid.CellRect(1).left() - grid.CellRect(0).left(), 33);
    }

    void folderListShowsTheChainAndTheSubfolders() {
        // The process id keeps runs at the same time out of each other's folders.
        const fs::path root = fs::temp_directory_path() / ("tintmill-dirlist-" + std::to_string(::getpid()));
        // zeta is made before alpha, so the expected order is by name and not by creation.
        fs::create_directories(root / "a" / "b" / "zeta");
        fs::create_directories(root / "a" / "b" / "alpha");
        fs::create_directories(root / "a" / "b" / ".hidden");
        platform::DirectoryListBox list(nullptr, "dl", 0, 0, 200, 130);
        list.SetRoot(root.string(), "c:");
        list.SetDirectory((root / "a" / "b").string());
        // The chain from the root down to the open folder comes first, then that folder's
        // subfolders; .hidden is left out.
        const std::vector<std::string> expected = {root.string(), (root / "a").string(), (root / "a" / "b").string(),
                                                   (root / "a" / "b" / "alpha").string(),
                                                   (root / "a" / "b" / "zeta").string()};
        QCOMPARE(list.Paths(), expected);
        QCOMPARE(list.item(0)->text(), QString("c:"));
        // Row 2 is b, the open folder, after the root in row 0 and a in row 1.
        QCOMPARE(list.currentRow(), 2);
        list.SetDirectory("/nowhere/at/all");  // opens the root instead
        QCOMPARE(QString::fromStdString(list.Directory()), QString::fromStdString(root.string()));
        // Going up twice from a leads to the parent of the root, so the list stays at the root.
        list.SetDirectory((root / "a" / ".." / "..").string());  // not above the drive's root
        QCOMPARE(QString::fromStdString(list.Directory()), QString::fromStdString(root.string()));
        fs::remove_all(root);
    }

    void folderListingAttributes() {
        const fs::path dir = fs::temp_directory_path() / ("tintmill-listing-" + std::to_string(::getpid()));
        fs::create_directories(dir / "sub");
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before the listing.
        std::ofstream(dir / "file.dll") << "x";
        std::ofstream(dir / ".dot.dll") << "x";
        QVERIFY(::mkfifo((dir / "pipe.dll").c_str(), 0600) == 0);
        fs::create_symlink(dir / "file.dll", dir / "link.dll");
        fs::create_symlink(dir / "missing", dir / "dangling.dll");
        struct Want {
            bool Directory, Hidden, System;
        };
        // A leading dot makes an entry hidden, "." and ".." included. A link takes the kind of its
        // target, so link.dll is a plain file; a pipe and a link without a target count as system
        // entries.
        const std::map<std::string, Want> wanted = {
            {".", {true, true, false}},          {"..", {true, true, false}},
            {"sub", {true, false, false}},       {"file.dll", {false, false, false}},
            {".dot.dll", {false, true, false}},  {"pipe.dll", {false, false, true}},
            {"link.dll", {false, false, false}}, {"dangling.dll", {false, false, true}},
        };
        auto entries = io::ListFolder(dir.string());
        QCOMPARE(entries.size(), wanted.size());
        for (const auto& e : entries) {
            // at() throws for a name that is not in the table, so an unexpected entry cannot pass.
            const Want& w = wanted.at(e.Name);
            QVERIFY2(e.Directory == w.Directory && e.Hidden == w.Hidden && e.System == w.System, e.Name.c_str());
            QVERIFY(!e.VolumeLabel);
        }
        // A missing folder gives an empty list, without even "." and "..".
        QVERIFY(io::ListFolder((dir / "none").string()).empty());
        // After the root no second slash is added; after /a one is.
        QCOMPARE(QString::fromStdString(io::JoinPath("/", "x")), QString("/x"));
        QCOMPARE(QString::fromStdString(io::JoinPath("/a", "x")), QString("/a/x"));
        fs::remove_all(dir);
    }
};

QTEST_MAIN(IconControlsTest)
#include "IconControlsTest.moc"
