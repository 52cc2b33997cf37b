// The icon screen driven in-process: real widgets, real clipboard, real files; only the dialogs
// are answered by the scripted user.
#include <QApplication>
#include <QMimeData>
#include <QUrl>
#include <QClipboard>
#include <QPainter>
#include <QStyle>
#include <QTest>

#include <algorithm>
#include <set>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "app/Message.h"
#include "app/Startform.h"
#include "common/Screens.h"
#include "colour/core/ColourHex.h"
#include "colour/screens/All.h"
#include "icons/core/IcoWriter.h"
#include "icons/core/IconReader.h"
#include "icons/core/IconSearch.h"
#include "icons/core/IconPng.h"
#include "icons/screens/ShowIcon.h"
#include "platform/App.h"
#include "platform/Services.h"
#include "tests/screens/support/ScreenTest.h"
#include "tests/screens/support/ScriptedUser.h"

namespace fs = std::filesystem;
using testsupport::ScriptedUser;

namespace {

std::string Fixture(const std::string& name) {
    return std::string(TINTMILL_SOURCE_DIR) + "/tests/fixtures/icons/" + name;
}

QImage FixtureIcon(const std::string& file, int index) {
    auto icon = icons::ExtractIconFromFile(Fixture(file), index, icons::PngDecoder(icons::DecodePng));
    QImage image(32, 32, QImage::Format_ARGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) image.setPixel(x, y, icon ? icon->At(x, y) : 0u);
    return image;
}

// The icon drawn on a background colour, as the screen draws it.
QImage OnBackground(const QImage& icon, QRgb background) {
    QImage out(icon.size(), QImage::Format_RGB32);
    out.fill(background);
    QPainter p(&out);
    p.drawImage(0, 0, icon);
    return out;
}

bool Shown(QWidget* w) { return !w->isHidden(); }

std::vector<std::uint8_t> FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> FolderNames(const fs::path& folder) {
    std::vector<std::string> names;
    if (fs::is_directory(folder))
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

const std::vector<std::string> kBitmapSet = {"apple-touch-icon.png", "favicon.ico",       "icon-192.png",
                                             "icon-512.png",         "icon-mask-512.png", "site.webmanifest"};
const std::string kBitmapSetText =
    "favicon.ico, apple-touch-icon.png, icon-192.png, icon-512.png, icon-mask-512.png and site.webmanifest";

}  // namespace

class ShowIconTest : public QObject {
    Q_OBJECT

    ScriptedUser* user = nullptr;
    Tfo8Icons* screen = nullptr;
    fs::path scratch;

    void Open(const std::string& path) {
        user->ChooseFile(path);
        screen->bu8FindClick();
        testsupport::Settle();
    }

    // Clicks a column of the grid, scrolling it into view first.
    void ChooseColumn(int col) {
        screen->sg8Icons32->SetFocus();
        screen->sg8Icons32->SetCol(col);
        testsupport::Settle();
    }

    // Drops one file on the screen, as the desktop does.
    void Drop(const std::string& path) {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
        // Qt takes a drop only on the widget its drag entered.
        QDragEnterEvent enter(QPoint(100, 150), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(screen, &enter);
        QDropEvent drop(QPointF(100, 150), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(screen, &drop);
        QTRY_VERIFY(screen->Model.IconFileName == path);
        testsupport::Settle();
    }

    // Clicks "Favicon set…" and waits for the program to end.
    void MakeFaviconSet() {
        QTest::mouseClick(screen->bu8Favicon, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!screen->Model.FaviconRunning, 120000);
        testsupport::Settle();
    }

    QString Title() { return screen->windowTitle(); }

    QImage Clipboard() { return QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32); }

private slots:
    void initTestCase() {
        // No Wine prefix: the Windows folder query answers nothing.
        scratch = fs::temp_directory_path() / ("tintmill-icons-screen-" + std::to_string(::getpid()));
        fs::create_directories(scratch / "home");
        setenv("HOME", (scratch / "home").c_str(), 1);
        unsetenv("WINEPREFIX");
        common::CreateScreen<Tfo1Start>();
        common::CreateScreen<Tfo2all>();
        common::CreateScreen<Tfo8Icons>();
        common::CreateScreen<TfoDMessage>();
        screen = common::Screen<Tfo8Icons>();
        screen->Model.FaviconProgram = TINTMILL_FAVICON;
        user = &ScriptedUser::Install();
        testsupport::ShowAndPaint(*screen);
        screen->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(screen));
    }

    void cleanupTestCase() {
        ScriptedUser::Uninstall();
        fs::remove_all(scratch);
    }

    void init() {
        user->ClearSeen();
        // A window that another test showed and hid (the message popup, the 24-bit screen) takes
        // the activation with it when it hides, a little later.
        for (int attempt = 0; attempt < 10 && QApplication::activeWindow() != screen; ++attempt) {
            QTest::qWait(40);
            if (QApplication::activeWindow() == screen) break;
            if (attempt >= 3) {  // mapping the window anew gives the server a fresh chance
                screen->Hide();
                testsupport::ShowAndPaint(*screen);
            }
            screen->activateWindow();
            (void)QTest::qWaitForWindowActive(screen);
            QTest::qWait(40);
        }
        // Without a window manager the server may still refuse the focus, with a time stamp older
        // than its last focus change; the test then tells Qt itself which window is active.
        if (QApplication::activeWindow() != screen) QApplication::setActiveWindow(screen);
        QCOMPARE(QApplication::activeWindow(), screen);
    }

    void startShowsOnlyTheFiveButtons() {
        QCOMPARE(QString::fromStdString(screen->Caption()), QString("32 pixel Icon extraction"));
        for (QWidget* w : std::initializer_list<QWidget*>{screen->bu8Find, screen->bb8List, screen->bb8Directory,
                                                          screen->bu8MainMenu, screen->bu8quit})
            QVERIFY2(Shown(w), qPrintable(w->objectName()));
        for (QWidget* w : std::initializer_list<QWidget*>{
                 screen->bb8copy, screen->bb8CopyToFile, screen->sg8Icons32, screen->ed8FileName, screen->pa8Options,
                 screen->pa8IconButton, screen->lb8Border, screen->lb8Size, screen->lb8Bevels, screen->bu8MakeButton,
                 screen->lb8FileList, screen->dc8Drive, screen->dl8Folders, screen->bu8Search, screen->bu8Cancel,
                 screen->lb8Found})
            QVERIFY2(!Shown(w), qPrintable(w->objectName()));
        QCOMPARE(screen->bb8copy->toolTip(), QString("Copy image to clipboard"));
        QCOMPARE(screen->bb8CopyToFile->geometry(), QRect(178, 8, 25, 25));
        QCOMPARE(QString::fromStdString(screen->Model.DrivePrefix), QString("C:\\"));
    }

    // No item of the option lists or of the system file list is cut short or elided, in the
    // controls' font the program sets at start.
    void listsShowTheirWholeItems() {
        struct FontBack {
            QFont before = QApplication::font();
            ~FontBack() { QApplication::setFont(before); }
        } fontBack;
        QFont controls("Liberation Sans");
        controls.setPixelSize(11);
        QApplication::setFont(controls);
        for (platform::ListBox* list : {screen->lb8Border, screen->lb8Size, screen->lb8Bevels, screen->lb8FileList}) {
            list->show();
            testsupport::Settle();
            // The item view keeps a margin of the focus frame and one pixel on each side of the text.
            const int margin = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
            for (int i = 0; i < list->Count(); ++i) {
                const QString text = QString::fromStdString(list->Item(i));
                const int needed = list->fontMetrics().horizontalAdvance(text) + margin;
                QVERIFY2(needed <= list->viewport()->width(), qPrintable(list->objectName() + ": " + text));
            }
            list->hide();
        }
    }

    void openingSizesTheGrid_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("images");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("scrollBar");
        QTest::newRow("nine groups, one unreadable") << "icons64.exe" << 9 << 8 << QSize(164, 52) << true;
        QTest::newRow("exactly five") << "five64.cpl" << 5 << 5 << QSize(164, 36) << false;
        QTest::newRow("16-bit library of three") << "library16.icl" << 3 << 3 << QSize(100, 36) << false;
        QTest::newRow("icon file") << "multi.ico" << 1 << 1 << QSize(36, 36) << false;
    }

    void openingSizesTheGrid() {
        QFETCH(QString, file);
        QFETCH(int, count);
        QFETCH(int, images);
        QFETCH(QSize, size);
        QFETCH(bool, scrollBar);
        Open(Fixture(file.toStdString()));
        QCOMPARE(screen->Model.IconCount, count);
        QCOMPARE(screen->il8Icons.Count(), images);
        QCOMPARE(screen->sg8Icons32->ColCount(), count);
        QCOMPARE(screen->sg8Icons32->size(), size);
        QCOMPARE(screen->sg8Icons32->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn, scrollBar);
        QVERIFY(Shown(screen->sg8Icons32) && screen->sg8Icons32->hasFocus());
        QVERIFY(Shown(screen->bb8copy) && Shown(screen->bb8CopyToFile) && Shown(screen->bu8MakeButton));
        QCOMPARE(QString::fromStdString(screen->ed8FileName->Text()),
                 QString::fromStdString(Fixture(file.toStdString())));
        QCOMPARE(
            QString::fromStdString(user->Seen().back().Text),
            QString("All ( *.cpl, *.dll, *.exe, *.icl, *.ico )|*.cpl;*.dll;*.exe;*.icl;*.ico|Control panel applets "
                    "(*.cpl)|*.cpl|Dynamic link libraries (*.dll)|*.dll|Executables (*.exe)|*.exe|Icon libraries "
                    "(*.icl)|*.icl|Icon file (*.ico)|*.ico"));
    }

    void aFileWithoutIconsSaysSo() {
        Open(Fixture("stub.c"));
        QCOMPARE(user->Messages(), std::vector<std::string>{"No icons in file: " + Fixture("stub.c")});
        QVERIFY(!Shown(screen->sg8Icons32));
        QCOMPARE(screen->Model.IconCount, 0);
        QVERIFY(!Shown(screen->bb8copy));
    }

    void cancellingTheDialogLeavesTheScreenCleared() {
        Open(Fixture("five64.cpl"));
        user->CancelFile();
        screen->bu8FindClick();
        QVERIFY(!Shown(screen->sg8Icons32) && !Shown(screen->ed8FileName) && !Shown(screen->bb8copy));
        // The last file opened is the dialog's next preset.
        QCOMPARE(QString::fromStdString(user->Seen().back().FileName), QString::fromStdString(Fixture("five64.cpl")));
    }

    void skippedIconsShiftLeftAndTheGridDrawsThem() {
        Open(Fixture("gap64.dll"));
        QCOMPARE(screen->Model.IconCount, 4);
        QCOMPARE(screen->il8Icons.Count(), 3);
        const QImage grid = screen->sg8Icons32->Render();
        QVERIFY(screen->Model.GridPainted);
        // Column 1 shows group 2 (the 24-bit icon), column 3 stays empty.
        const QRect c1 = screen->sg8Icons32->CellRect(1);
        const QImage expected = FixtureIcon("gap64.dll", 2);
        QCOMPARE(grid.pixel(c1.left() + 20, c1.top() + 20), expected.pixel(20, 20));
        const QRect c3 = screen->sg8Icons32->CellRect(3);
        QCOMPARE(grid.pixel(c3.left() + 20, c3.top() + 20), qRgb(255, 255, 255));
    }

    void copyingTheChosenColumnPutsItOnWhite() {
        Open(Fixture("icons64.exe"));
        QGuiApplication::clipboard()->setText("before");
        screen->bb8copyClick();  // nothing chosen yet: nothing happens
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("before"));
        ChooseColumn(4);
        // Pressing the button moves the focus off the grid first, which chooses column 4.
        QTest::mouseClick(screen->bb8copy, Qt::LeftButton);
        testsupport::Settle();
        QVERIFY(screen->Model.IconChosen);
        QCOMPARE(screen->Model.ChosenIcon, 4);
        QCOMPARE(Clipboard(), OnBackground(FixtureIcon("icons64.exe", 4), qRgb(255, 255, 255)));
        QVERIFY(screen->sg8Icons32->hasFocus());
    }

    void copyRightAfterOpeningCopiesTheCurrentColumn() {
        Open(Fixture("five64.cpl"));
        QTest::mouseClick(screen->bb8copy, Qt::LeftButton);
        testsupport::Settle();
        QCOMPARE(Clipboard(), OnBackground(FixtureIcon("five64.cpl", 0), qRgb(255, 255, 255)));
    }

    void systemListWithoutAWindowsFolderSaysSoOnce() {
        screen->bb8ListClick();
        QVERIFY(Shown(screen->lb8FileList));
        QCOMPARE(screen->lb8FileList->geometry(), QRect(6, 43, 200, 125));
        QCOMPARE(screen->lb8FileList->Count(), 9);
        QVERIFY(screen->Model.FileListShown);
        // With no Windows drive every entry's file is missing: all are grey.
        QCOMPARE(screen->lb8FileList->item(2)->foreground().color(),
                 screen->lb8FileList->palette().color(QPalette::Disabled, QPalette::Text));
        screen->lb8FileList->SetItemIndex(2);
        const std::size_t messages = user->Messages().size();
        screen->lb8FileListClick();
        // One message box and nothing else: no dialog, the list stays.
        QCOMPARE(user->Messages().size(), messages + 1);
        QCOMPARE(user->Messages().back(), std::string("Tintmill: No Windows folder was found. Tintmill looks for a "
                                                      "Wine prefix in $WINEPREFIX, else ~/.wine."));
        QCOMPARE(user->Seen().size(), std::size_t(1));
        QVERIFY(Shown(screen->lb8FileList));
        QVERIFY(screen->Model.FileListShown);
        screen->lb8FileList->hide();
        screen->Model.FileListShown = false;
    }

    void folderSearchListsFilesHoldingIcons() {
        const fs::path folder = scratch / "search";
        fs::create_directories(folder / "sub.dll");
        auto copy = [&](const char* from, const char* to) { fs::copy_file(Fixture(from), folder / to); };
        copy("five64.cpl", "SETUP.EXE");
        copy("library16.icl", "appwiz.cpl");
        copy("bits4.ico", "readme.txt");                              // holds an icon, but the name does not count
        copy("bits1.ico", "mydll");                                   // no dot: the last three characters count
        copy("bits1.ico", ".hidden.dll");                             // hidden
        copy("stub.c", "notreally.exe");                              // no icons
        QVERIFY(::mkfifo((folder / "pipe.dll").c_str(), 0600) == 0);  // a system file

        screen->bb8DirectoryClick();
        QVERIFY(Shown(screen->dl8Folders) && Shown(screen->dc8Drive) && Shown(screen->bu8Search) &&
                Shown(screen->bu8Cancel));
        QVERIFY(!Shown(screen->sg8Icons32) && !screen->Model.GridPainted);
        // The search starts at home; the drive chooser's "File system" leads to the rest.
        QCOMPARE(screen->dl8Folders->Directory(), (scratch / "home").string());
        QCOMPARE(screen->dc8Drive->currentText(), QString("Home"));
        QCOMPARE(screen->dl8Folders->toolTip(), QString::fromStdString((scratch / "home").string()));
        QCOMPARE(screen->dc8Drive->itemText(1), QString("File system"));
        screen->dc8Drive->ShowDriveOf(folder.string());
        QCOMPARE(screen->dc8Drive->currentText(), QString("File system"));
        screen->dl8Folders->SetDirectory(folder.string());
        QCOMPARE(screen->dl8Folders->accessibleDescription(), QString::fromStdString(folder.string()));
        screen->bu8SearchClick();
        // The popup was shown with its line of text at (5, 20), and is hidden again.
        QVERIFY(!common::Screen<TfoDMessage>()->Visible());
        const QImage popup = common::Screen<TfoDMessage>()->Surface();
        int inked = 0;
        for (int y = 20; y < 40; ++y)
            for (int x = 5; x < 140; ++x) inked += popup.pixel(x, y) != platform::ToPixel(common::kScreenBackground);
        QCOMPARE(popup.pixel(2, 2), platform::ToPixel(common::kScreenBackground));  // it was shown
        QVERIFY2(inked > 50, "no text on the popup");
        QVERIFY(Shown(screen->lb8Found) && Shown(screen->bu8Cancel));
        QVERIFY(!Shown(screen->dl8Folders));
        std::set<std::string> found;
        for (int i = 0; i < screen->lb8Found->Count(); ++i) found.insert(screen->lb8Found->Item(i));
        QCOMPARE(found, (std::set<std::string>{"   5  SETUP.EXE", "   3  appwiz.cpl", "   1  mydll"}));
        QCOMPARE(screen->lb8Found->font().family(), platform::ToQFont({"Courier", 11}).family());

        // Clicking an entry presets the dialog on the folder and the name.
        int setup = 0;
        while (screen->lb8Found->Item(setup) != "   5  SETUP.EXE") ++setup;
        screen->lb8Found->SetItemIndex(setup);
        user->ChooseFile((folder / "SETUP.EXE").string());
        screen->lb8FoundClick();
        QCOMPARE(QString::fromStdString(user->Seen().back().FileName),
                 QString::fromStdString((folder / "SETUP.EXE").string()));
        QCOMPARE(screen->Model.IconCount, 5);
        QVERIFY(!Shown(screen->lb8Found));
    }

    void aSearchThatFindsNothingSaysSo() {
        const fs::path folder = scratch / "empty";
        fs::create_directories(folder);
        screen->bb8DirectoryClick();
        screen->dl8Folders->SetDirectory(folder.string());
        screen->bu8SearchClick();
        QCOMPARE(user->Messages(), std::vector<std::string>{"Tintmill: No files found containing icons"});
        QVERIFY(!Shown(screen->lb8Found) && !Shown(screen->dl8Folders) && !Shown(screen->bu8Cancel));
    }

    void entryFormat_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("entry");
        QTest::newRow("3") << 3 << "   3  name.dll";
        QTest::newRow("38") << 38 << "  38  name.dll";
        QTest::newRow("9999") << 9999 << "9999  name.dll";
        QTest::newRow("12345 is not cut") << 12345 << "12345  name.dll";
    }

    void entryFormat() {
        QFETCH(int, count);
        QFETCH(QString, entry);
        QCOMPARE(QString::fromStdString(icons::FoundEntry(count, "name.dll")), entry);
    }

    void iconButtonComposesFrameAndIcon() {
        Open(Fixture("icons64.exe"));
        ChooseColumn(1);
        QTest::mouseClick(screen->bu8MakeButton, Qt::LeftButton);

        testsupport::Settle();
        QCOMPARE(screen->Model.ChosenIcon, 1);
        QVERIFY(screen->Model.ButtonMode);
        QVERIFY(Shown(screen->pa8IconButton) && Shown(screen->pa8Options) && Shown(screen->bu8MakeButton));
        QCOMPARE(screen->pa8IconButton->size(), QSize(36, 36));
        QCOMPARE(QString::fromStdString(screen->pa8IconButton->Caption()), QString("Click"));
        screen->bb8InnerBevelClick();
        QCOMPARE(screen->lb8Bevels->ItemIndex(), 1);  // "Raised" after "Make button"

        // Bevel width 4, border 3: a side of 54 with the icon at (11, 11).
        screen->bb8BevelWidthClick();
        screen->lb8Size->SetItemIndex(3);
        screen->lb8SizeClick();
        screen->bb8BorderClick();
        screen->lb8Border->SetItemIndex(3);
        screen->lb8BorderClick();
        QCOMPARE(screen->pa8IconButton->size(), QSize(54, 54));

        // Before the panel is clicked the image area is blank.
        screen->bb8ClipboardButtonClick();
        QImage blank(54, 54, QImage::Format_RGB32);
        blank.fill(platform::ToPixel(common::kScreenBackground));
        QCOMPARE(Clipboard(), blank);

        screen->pa8IconButtonClick();
        QCOMPARE(QString::fromStdString(screen->pa8IconButton->Caption()), QString(""));
        QVERIFY(!Shown(screen->lb8Border));
        screen->bb8ClipboardButtonClick();
        const QImage image = Clipboard();
        QCOMPARE(image.size(), QSize(54, 54));
        const QImage icon = OnBackground(FixtureIcon("icons64.exe", 1), platform::ToPixel(clSilver));
        QCOMPARE(image.copy(11, 11, 32, 32), icon);
        QCOMPARE(image.pixel(0, 0), platform::ToPixel(platform::clBtnHighlight));
        QCOMPARE(image.pixel(53, 0), platform::ToPixel(platform::clBtnShadow));
        QCOMPARE(image.pixel(5, 5), platform::ToPixel(clSilver));  // the border
        // The screen's surface holds the same image beside the panel.
        QCOMPARE(screen->Surface().copy(72, 165, 54, 54).convertToFormat(QImage::Format_RGB32), image);

        // Back into the grid: button mode ends.
        screen->sg8Icons32->SetFocus();
        testsupport::Settle();
        QVERIFY(!screen->Model.ButtonMode);
        QVERIFY(!Shown(screen->pa8IconButton) && Shown(screen->bu8MakeButton));
        QCOMPARE(screen->pa8IconButton->BevelWidth(), 1);
        QCOMPARE(screen->pa8IconButton->size(), QSize(54, 54));  // size and colour are kept
    }

    void buttonBitmapFileAndItsNameTest() {
        Open(Fixture("five64.cpl"));
        screen->bu8MakeButtonClick();
        screen->pa8IconButtonClick();
        user->ChooseFile((scratch / "button").string());
        screen->bb8FileButtonClick();
        const auto& save = user->Seen().back();
        QCOMPARE(QString::fromStdString(save.Text), QString("Bitmap image (*.bmp)|*.bmp"));
        QCOMPARE(QString::fromStdString(save.DefaultExt), QString("bmp"));
        QVERIFY(!save.OverwritePrompt);
        QImage written((scratch / "button.bmp").c_str());
        QCOMPARE(written.size(), QSize(36, 36));

        // A dotted folder takes the file; two dots in its own name refuse it.
        fs::create_directories(scratch / "my.icons");
        const std::string dotted = (scratch / "my.icons" / "b.bmp").string();
        user->ChooseFile(dotted);
        screen->bb8FileButtonClick();
        QVERIFY(user->Messages().empty());
        QCOMPARE(QImage(QString::fromStdString(dotted)).size(), QSize(36, 36));
        const std::string bad = (scratch / "my.icons" / "b.old.bmp").string();
        user->ChooseFile(bad);
        screen->bb8FileButtonClick();
        QCOMPARE(user->Messages(), std::vector<std::string>{"Invalid file extension: " + bad});
        QVERIFY(!fs::exists(bad));
    }

    void savingRereadsTheIconFromItsFile() {
        Open(Fixture("gap64.dll"));
        ChooseColumn(2);  // shows group 3, but saving takes group 2 of the file
        user->ChooseFile((scratch / "saved").string());
        QTest::mouseClick(screen->bb8CopyToFile, Qt::LeftButton);
        testsupport::Settle();
        const auto& save = user->Seen().back();
        QCOMPARE(QString::fromStdString(save.DefaultExt), QString("ico"));
        QVERIFY(save.OverwritePrompt);
        QCOMPARE(QString::fromStdString(save.Text), QString("Icon file (*.ico)|*.ico"));
        const fs::path written = scratch / "saved.ico";
        QVERIFY(fs::exists(written));
        QCOMPARE(fs::file_size(written), std::uintmax_t{766});
        auto source = icons::ExtractIconFromFile(Fixture("gap64.dll"), 2, icons::PngDecoder(icons::DecodePng));
        QVERIFY(source.Ok());
        std::ifstream in(written, std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        QVERIFY(bytes == icons::WriteIco16(*source));
        QVERIFY(screen->sg8Icons32->hasFocus());

        const std::string bad = (scratch / "my.icons" / "x.old.ico").string();
        fs::create_directories(scratch / "my.icons");
        user->ClearSeen();
        user->ChooseFile(bad);
        screen->bb8CopyToFileClick();
        QCOMPARE(user->Messages(), std::vector<std::string>{"Invalid file extension: " + bad});
        QVERIFY(!fs::exists(bad));
    }

    // A FIFO, a device, a folder and a zero-byte file named like icon files hold no icons, and
    // none blocks. The re-read on save meets a file since replaced by a FIFO with the can't-open
    // report, and writes nothing.
    void namesThatAreNoRegularFiles() {
        const fs::path odd = scratch / "odd";
        fs::create_directories(odd / "folder.ico");
        QCOMPARE(mkfifo((odd / "pipe.dll").c_str(), 0600), 0);
        fs::create_symlink("/dev/zero", odd / "zero.exe");
        std::ofstream(odd / "empty.ico").close();
        for (const char* name : {"folder.ico", "pipe.dll", "zero.exe", "empty.ico"}) {
            user->ClearSeen();
            Open((odd / name).string());
            QCOMPARE(user->Messages(), std::vector<std::string>{"No icons in file: " + (odd / name).string()});
            QVERIFY(!Shown(screen->sg8Icons32));
        }
        const fs::path later = odd / "later.cpl";
        fs::copy_file(Fixture("five64.cpl"), later);
        Open(later.string());
        ChooseColumn(1);
        fs::remove(later);
        QCOMPARE(mkfifo(later.c_str(), 0600), 0);
        user->ClearSeen();
        user->ChooseFile((odd / "out.ico").string());
        QTest::mouseClick(screen->bb8CopyToFile, Qt::LeftButton);
        testsupport::Settle();
        QCOMPARE(user->Messages(), std::vector<std::string>{"Tintmill: Cannot open file " + later.string()});
        QVERIFY(!fs::exists(odd / "out.ico"));
    }

    // The set is of the icon the chosen column shows: gap64.dll's third icon does not decode,
    // so column 2 is the file's icon 3, which the program is given. Its 32 pixels are below the
    // set's smallest icon, so the user is asked first.
    void faviconSetOfTheChosenColumnsIcon() {
        Open(Fixture("gap64.dll"));
        QVERIFY(Shown(screen->bu8Favicon));
        QCOMPARE(screen->bu8Favicon->text(), QString("Favicon set…"));
        QCOMPARE(screen->bu8Favicon->geometry(), QRect(128, 200, 75, 25));
        ChooseColumn(2);
        const fs::path set = scratch / "gapset";
        user->ClearSeen();
        user->Answer(platform::MessageAnswer::Yes);
        user->ChooseFolder(set.string());
        MakeFaviconSet();
        QCOMPARE(user->Seen().size(), std::size_t(2));
        QCOMPARE(user->Seen()[0].Kind, std::string("message"));
        QCOMPARE(user->Seen()[0].Text,
                 std::string("The picture is 32 pixels: the 48 pixel icon and all larger ones are "
                             "enlarged from it. Make the set anyway?"));
        QCOMPARE(user->Seen()[1].Kind, std::string("folder"));
        QCOMPARE(user->Seen()[1].Title, std::string("Folder for the favicon set"));
        QCOMPARE(Title(), QString::fromStdString("32 pixel Icon extraction — wrote " + kBitmapSetText + " in gapset"));
        QCOMPARE(FolderNames(set), kBitmapSet);

        // The same set as the command line makes of icon 3, enlarged.
        const fs::path direct = scratch / "gapdirect";
        const std::string command = std::string(TINTMILL_FAVICON) + " favicon " + Fixture("gap64.dll") + " " +
                                    direct.string() + " --icon 3 --allow-upscale >/dev/null 2>&1";
        QCOMPARE(std::system(command.c_str()), 0);
        QVERIFY(FileBytes(set / "favicon.ico") == FileBytes(direct / "favicon.ico"));
        QVERIFY(FileBytes(set / "icon-512.png") == FileBytes(direct / "icon-512.png"));

        // Answered No, nothing is asked further and nothing runs.
        user->ClearSeen();
        user->Answer(platform::MessageAnswer::No);
        QTest::mouseClick(screen->bu8Favicon, Qt::LeftButton);
        QVERIFY(!screen->Model.FaviconRunning);
        QCOMPARE(user->Seen().size(), std::size_t(1));
        QCOMPARE(user->Seen()[0].Kind, std::string("message"));
    }

    // A cancelled folder dialog runs nothing; a failure shows the program's one line and the
    // folder stays as it was.
    void faviconCancelledAndFailed() {
        Open(Fixture("icons64.exe"));
        user->ClearSeen();
        user->CancelFolder();
        QTest::mouseClick(screen->bu8Favicon, Qt::LeftButton);
        QVERIFY(!screen->Model.FaviconRunning);
        QCOMPARE(user->Seen().size(), std::size_t(1));
        QCOMPARE(user->Seen()[0].Kind, std::string("folder"));
        QCOMPARE(Title(), QString("32 pixel Icon extraction"));

        const fs::path file = scratch / "a-file";
        std::ofstream(file) << "not a folder";
        user->ClearSeen();
        user->ChooseFolder(file.string());
        MakeFaviconSet();
        QCOMPARE(user->Messages(),
                 std::vector<std::string>{"Favicon set not made: " + file.string() + ": Not a folder"});
        QCOMPARE(Title(), QString("32 pixel Icon extraction"));
        QVERIFY(screen->bu8Favicon->isEnabled());

        // A program that cannot be started says so.
        screen->Model.FaviconProgram = (scratch / "no-such-program").string();
        user->ClearSeen();
        user->ChooseFolder((scratch / "never").string());
        MakeFaviconSet();
        screen->Model.FaviconProgram = TINTMILL_FAVICON;
        QCOMPARE(user->Messages(),
                 std::vector<std::string>{"Favicon set not made: The favicon program could not be started"});
        QVERIFY(!fs::exists(scratch / "never"));
    }

    // An SVG or PNG dropped on the screen is its one icon, drawn at the icon size, and the
    // source of the set; a file of icons opened next is listed as ever.
    void aDroppedPictureIsTheSource_data() {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<bool>("svg");
        QTest::newRow("svg") << QString::fromStdString(Fixture("favicon/logo.svg")) << true;
        QTest::newRow("png") << QString::fromStdString(Fixture("favicon/logo-256.png")) << false;
    }
    void aDroppedPictureIsTheSource() {
        QFETCH(QString, picture);
        QFETCH(bool, svg);
        Drop(picture.toStdString());
        QVERIFY(screen->Model.PictureShown);
        QCOMPARE(screen->Model.IconCount, 1);
        QVERIFY(Shown(screen->sg8Icons32) && Shown(screen->bu8Favicon) && Shown(screen->bb8copy));
        QCOMPARE(screen->sg8Icons32->size(), QSize(36, 36));
        // The drawing fills the icon: the logo's middle is opaque, its corners are not all clear.
        const QImage icon = screen->il8Icons.GetIcon(0);
        QCOMPARE(icon.size(), QSize(32, 32));
        QCOMPARE(qAlpha(icon.pixel(16, 16)), 255);

        const fs::path set = scratch / ("picture-" + std::string(svg ? "svg" : "png"));
        user->ClearSeen();
        user->ChooseFolder(set.string());
        MakeFaviconSet();
        QCOMPARE(user->Seen().size(), std::size_t(1));  // no question: the picture is large enough
        std::vector<std::string> names = kBitmapSet;
        std::string text = kBitmapSetText;
        if (svg) {
            names.push_back("icon.svg");
            std::sort(names.begin(), names.end());
            text = "favicon.ico, icon.svg, apple-touch-icon.png, icon-192.png, icon-512.png, icon-mask-512.png and "
                   "site.webmanifest";
        }
        QCOMPARE(FolderNames(set), names);
        QCOMPARE(Title(),
                 QString::fromStdString("32 pixel Icon extraction — wrote " + text + " in " + set.filename().string()));
        if (svg) QVERIFY(FileBytes(set / "icon.svg") == FileBytes(picture.toStdString()));

        // Its icon file is the drawing at 32 pixels.
        user->ChooseFile((scratch / "picture").string());
        QTest::mouseClick(screen->bb8CopyToFile, Qt::LeftButton);
        testsupport::Settle();
        QVERIFY(FileBytes(scratch / "picture.ico") == icons::WriteIco16(screen->Model.Picture));

        Open(Fixture("bits4.ico"));
        QVERIFY(!screen->Model.PictureShown);
        QCOMPARE(screen->Model.ShownIcons, std::vector<int>{0});
    }

    // A PNG below the set's smallest icon is asked about; a picture that does not draw says so.
    void smallAndBrokenPictures() {
        const fs::path small = scratch / "small.png";
        QImage dot(20, 12, QImage::Format_ARGB32);
        dot.fill(Qt::red);
        QVERIFY(dot.save(QString::fromStdString(small.string())));
        Drop(small.string());
        QCOMPARE(screen->Model.PictureSide, 20);
        user->ClearSeen();
        user->Answer(platform::MessageAnswer::No);
        QTest::mouseClick(screen->bu8Favicon, Qt::LeftButton);
        QCOMPARE(user->Messages(), std::vector<std::string>{"Favicon set: The picture is 20 pixels: the 48 pixel icon "
                                                            "and all larger ones are enlarged from it. Make the set "
                                                            "anyway?"});
        QVERIFY(!screen->Model.FaviconRunning);

        const fs::path broken = scratch / "broken.svg";
        std::ofstream(broken) << "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect/></svg";
        user->ClearSeen();
        Drop(broken.string());
        QCOMPARE(user->Messages(), std::vector<std::string>{"No icons in file: " + broken.string()});
        QVERIFY(!Shown(screen->sg8Icons32) && !Shown(screen->bu8Favicon));
    }

    void mainMenuGivesTheGridTheFocusFirst() {
        Open(Fixture("five64.cpl"));
        ChooseColumn(3);
        screen->bu8MakeButtonClick();
        screen->bu8MakeButton->setFocus();
        testsupport::Settle();
        (void)screen->sg8Icons32->Render();  // the grid has drawn its cells
        QVERIFY(screen->Model.GridPainted);
        screen->bu8MainMenuClick();
        testsupport::Settle();
        QVERIFY(common::Screen<Tfo1Start>()->Visible() && !screen->Visible());
        QVERIFY(!screen->Model.ButtonMode);
        testsupport::ShowAndPaint(*screen);
        common::Screen<Tfo1Start>()->Hide();
    }
    // Last: on an X server without a window manager the screen does not get the activation
    // back once the 24-bit screen has been shown and hidden.
    void faceColourComesFromThe24BitScreen() {
        Open(Fixture("five64.cpl"));
        screen->bu8MakeButtonClick();
        screen->bb8GetColourClick();
        QCOMPARE(common::TheHandOff().ReturnTo, common::ReturnTarget::IconScreen);
        QVERIFY(screen->Model.ColourRequested);
        QVERIFY(common::Screen<Tfo2all>()->Visible() && !screen->Visible());
        common::TheHandOff().HandOffFore = "FF8000";
        common::Screen<Tfo2all>()->Hide();
        testsupport::ShowAndPaint(*screen);
        QTRY_COMPARE(screen->pa8IconButton->Color(), TColor{33023});
        QCOMPARE(QString::fromStdString(screen->pa8IconButton->Caption()), QString("Click"));
        QVERIFY(!screen->Model.ColourRequested);
        screen->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(screen));
    }
};

QTEST_MAIN(ShowIconTest)
#include "test_icons_screen.moc"
