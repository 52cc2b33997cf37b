/*
 * Checks the image size screen from the user's side: a scripted user answers the file dialog, the
 * select button is clicked, and the edits, the note and the message boxes are compared with what
 * the chosen file should give. Measure does this round and installs a fresh scripted user each
 * time, which cleanup removes. One screen is created before the first test and serves them all, so
 * what one file left in it is still there when the next is chosen. Odd files such as FIFOs are
 * made in a temporary folder that lives as long as the test object.
 */
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include "app/Startform.h"
#include "common/Screens.h"
#include "images/screens/ImageSizes.h"
#include "platform/App.h"
#include "tests/screens/support/ScreenTest.h"
#include "tests/screens/support/ScriptedUser.h"

using testsupport::ScriptedUser;

namespace {
// The name may hold a subfolder, so web/avif-irot.avif ends up under tests/fixtures/images/web.
// The root is a macro that has to be defined when this is built.
std::string Fixture(const char* name) { return std::string(TINTMILL_SOURCE_DIR) + "/tests/fixtures/images/" + name; }
}  // namespace

// Q_OBJECT in a .cpp file needs the .moc include at the end, which brings in the class's
// meta-object code. Qt Test finds the private slots by name: apart from the init and cleanup ones
// each is a test, and a slot with a _data twin runs once for every row of it.
class ImageSizesTest : public QObject {
    Q_OBJECT

    QTemporaryDir temp;

    // Chooses the file in the dialog and gives the edits and the messages shown.
    std::vector<std::string> Measure(const std::string& path) {
        // The new user starts with empty queues and an empty record, so the messages returned come
        // from this click alone.
        auto& user = ScriptedUser::Install();
        user.ChooseFile(path);
        // click() runs the handler before it returns and the queued path answers the dialog at
        // once, so the screen is up to date on the next line. The path has to be queued first,
        // since an empty queue counts as a cancel.
        common::Screen<TfoAImageSize>()->buASelectFile->click();
        return user.Messages();
    }

private slots:
    // Runs once before the tests. The start screen is needed too, because the menu button has to
    // bring it up in mainMenuShowsTheMenu.
    void initTestCase() {
        common::CreateScreen<Tfo1Start>();
        common::CreateScreen<TfoAImageSize>();
        // A failed check here makes Qt Test skip the tests, so none of them runs without a folder
        // to write to.
        QVERIFY(temp.isValid());
    }
    void cleanupTestCase() { platform::App::DestroyForms(); }
    // Runs after every test and every data row, also where no scripted user was installed, as in
    // layout.
    void cleanup() { ScriptedUser::Uninstall(); }

    void layout() {
        QCOMPARE(common::Screen<TfoAImageSize>()->Caption(), std::string("Find image size"));
        QCOMPARE(common::Screen<TfoAImageSize>()->Color(), TColor(15781032));
        QCOMPARE(common::Screen<TfoAImageSize>()->edAFilename->geometry(), QRect(16, 71, 177, 21));
        QVERIFY(common::Screen<TfoAImageSize>()->edAWidth->isReadOnly());
        QCOMPARE(common::Screen<TfoAImageSize>()->Button1->Caption(), std::string("Quit"));
    }

    // The sizes are strings because they are compared with the text of the edits.
    void measures_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::newRow("png") << "png-5x3.png"
                             << "5"
                             << "3";
        // The expected width is what is left of 70000 in 16 bits: 70000 - 65536 = 4464. By the
        // same sum 65536 leaves 0, and failures_data expects that width to be reported instead of
        // shown.
        QTest::newRow("png-70000") << "png-70000.png"
                                   << "4464"
                                   << "5";
        QTest::newRow("jpeg-capital-extension") << "jpeg-capital.JPG"
                                                << "48"
                                                << "32";
        QTest::newRow("jpeg-1x1") << "jpeg-1x1.jpg"
                                  << "1"
                                  << "1";
        QTest::newRow("gif-first-image") << "gif-small-first.gif"
                                         << "10"
                                         << "20";
        // A GIF image block begins with the byte 0x2c, a comma. One inside the XMP data must not
        // be taken for such a beginning.
        QTest::newRow("gif-comma-in-xmp") << "gif-xmp-2c.gif"
                                          << "200"
                                          << "150";
        QTest::newRow("bmp") << "bmp-rle8.bmp"
                             << "7"
                             << "3";
        QTest::newRow("ico") << "ico-32.ico"
                             << "32"
                             << "32";
        QTest::newRow("wmf") << "wmf-192x96.wmf"
                             << "192"
                             << "96";
        QTest::newRow("emf") << "emf-192x96.emf"
                             << "192"
                             << "96";
        // The size as shown: a JPEG turned a quarter by its EXIF orientation, an AVIF by irot.
        QTest::newRow("jpeg-turned") << "web/jpeg-orient6.jpg"
                                     << "24"
                                     << "40";
        QTest::newRow("avif-turned") << "web/avif-irot.avif"
                                     << "24"
                                     << "40";
        QTest::newRow("webp") << "web/webp-lossless.webp"
                              << "40"
                              << "24";
        QTest::newRow("svg") << "web/svg-height-only.svg"
                             << "20"
                             << "12";
    }
    void measures() {
        QFETCH(QString, file);
        QFETCH(QString, width);
        QFETCH(QString, height);
        // The temporary string lives to the end of this statement, long enough for Fixture to copy
        // its characters.
        const std::string path = Fixture(file.toStdString().c_str());
        // An empty list means that no message box came up. Measure has to run before the
        // comparisons below, as its click is what fills the edits.
        QVERIFY(Measure(path).empty());
        QCOMPARE(common::Screen<TfoAImageSize>()->edAWidth->Text(), width.toStdString());
        QCOMPARE(common::Screen<TfoAImageSize>()->edAHeight->Text(), height.toStdString());
        QCOMPARE(common::Screen<TfoAImageSize>()->edAFilename->Text(), path);
        // A path longer than the edit shows its end, the file name.
        QCOMPARE(common::Screen<TfoAImageSize>()->edAFilename->cursorPosition(),
                 static_cast<int>(common::Screen<TfoAImageSize>()->edAFilename->text().size()));
    }

    // A size shown that is not the stored one is noted under the edits; the screen grows by the
    // note's row while it is shown and is back at its designed size when it is not.
    void aTurnOrACropIsNoted_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("note");
        // A quarter turn swaps the sides: 40 by 24 as stored is shown as 24 by 40, the size that
        // measures expects for this same file.
        QTest::newRow("jpeg-orientation-6") << "web/jpeg-orient6.jpg"
                                            << "Turned by its EXIF orientation (stored 40 \u00d7 24)";
        QTest::newRow("jpeg-upright") << "web/jpeg-orient1.jpg"
                                      << "";
        // A half turn leaves width and height as they are, so the size shown is the stored one and
        // there is nothing to note.
        QTest::newRow("jpeg-half-turn-keeps-its-size") << "web/jpeg-orient3.jpg"
                                                       << "";
        QTest::newRow("avif-irot") << "web/avif-irot.avif"
                                   << "Turned by its orientation (stored 40 \u00d7 24)";
        QTest::newRow("avif-clap") << "web/avif-clap.avif"
                                   << "Cropped (stored 40 \u00d7 24)";
        QTest::newRow("jxl-orientation-6") << "web/jxl-orient6.jxl"
                                           << "Turned by its orientation (stored 40 \u00d7 24)";
        QTest::newRow("png") << "png-5x3.png"
                             << "";
    }
    void aTurnOrACropIsNoted() {
        QFETCH(QString, file);
        QFETCH(QString, note);
        auto* screen = common::Screen<TfoAImageSize>();
        // Each row starts from a turned file, so an upright one must take the note away.
        QVERIFY(Measure(Fixture("web/jpeg-orient8.jpg")).empty());
        // The screen itself has not been shown at this point, so isVisible() would be false
        // whatever the label's state. isVisibleTo asks whether the label would appear if the
        // screen did.
        QVERIFY(screen->laASizeNote->isVisibleTo(screen));
        QVERIFY(Measure(Fixture(file.toStdString().c_str())).empty());
        QCOMPARE(screen->Model.SizeNote, note.toStdString());
        // Shown with the stored size kept on one line; read out with plain spaces.
        QCOMPARE(screen->laASizeNote->accessibleName(), note);
        // The caption holds no-break spaces (U+00A0) to keep the stored size together. They are
        // turned into plain ones here so that it can be compared with the row's text.
        QCOMPARE(QString::fromStdString(screen->laASizeNote->Caption()).replace(QChar(0xa0), ' '), note);
        // With a note the screen is 133 + 26 = 159 high and both buttons sit at 104 + 26 = 130.
        // Without one they are back at 133 and 104.
        const int grow = note.isEmpty() ? 0 : 26;
        QCOMPARE(screen->laASizeNote->isVisibleTo(screen), !note.isEmpty());
        QCOMPARE(screen->ClientHeight(), 133 + grow);
        QCOMPARE(screen->buAMenu->geometry(), QRect(12, 104 + grow, 75, 25));
        QCOMPARE(screen->Button1->geometry(), QRect(118, 104 + grow, 75, 25));
        // Two lines of the screen's font fit the note's row.
        if (!note.isEmpty()) QVERIFY(screen->laASizeNote->heightForWidth(177) <= 26);
        // A file that gives no size leaves no note of the one before.
        QVERIFY(Measure(Fixture("web/jpeg-orient8.jpg")).empty());
        // The one message is the report of the failed measuring. The turned file before it had put
        // the note up, so the checks below prove that a failure takes it down again.
        QCOMPARE(Measure(Fixture("png-65536.png")).size(), std::size_t(1));
        QVERIFY(!screen->laASizeNote->isVisibleTo(screen));
        QCOMPARE(screen->ClientHeight(), 133);
    }

    // Each message is the beginning of what Messages gives, which is the caption and the text
    // joined by a colon and a space. For the first row the caption is "Image cannot be determined"
    // and the text starts with the path.
    void failures_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        // %1 stands for the chosen path.
        QTest::newRow("png-width-65536") << "png-65536.png"
                                         << "Image cannot be determined: %1";
        QTest::newRow("png-20-bytes") << "png-20-bytes.png"
                                      << "Image cannot be determined: %1";
        // The reader is picked by the extension and not by the content, so PNG data under a .gif
        // name is not measured.
        QTest::newRow("gif-holding-png") << "png-named.gif"
                                         << "Image cannot be determined: %1";
        QTest::newRow("gif-13-bytes") << "gif-13-bytes.gif"
                                      << "Image cannot be determined: %1";
        QTest::newRow("other-extension") << "make-fixtures.py"
                                         << "Image cannot be determined: %1\nTintmill measures JPEG, GIF";
        // The expected text ends at the number sign, so the error number that follows is not
        // compared.
        QTest::newRow("jpeg-corrupt") << "jpeg-corrupt.jpg"
                                      << "Tintmill: JPEG error #";
        QTest::newRow("bmp-broken") << "bmp-truncated.bmp"
                                    << "Tintmill: Bitmap image is not valid";
        QTest::newRow("png-missing") << "missing.png"
                                     << "Tintmill: Cannot open file %1";
    }
    void failures() {
        QFETCH(QString, file);
        QFETCH(QString, message);
        const std::string path = Fixture(file.toStdString().c_str());
        auto messages = Measure(path);
        QCOMPARE(messages.size(), std::size_t(1));
        // QString::arg warns when the string has no place marker, so it is called just for the
        // rows that have a %1. The JPEG and bitmap messages go through unchanged.
        const QString expected = message.contains("%1") ? message.arg(QString::fromStdString(path)) : message;
        QVERIFY2(QString::fromStdString(messages[0]).startsWith(expected), messages[0].c_str());
        // A failure leaves both sizes empty but still shows the path that was chosen.
        QCOMPARE(common::Screen<TfoAImageSize>()->edAWidth->Text(), std::string());
        QCOMPARE(common::Screen<TfoAImageSize>()->edAHeight->Text(), std::string());
        QCOMPARE(common::Screen<TfoAImageSize>()->edAFilename->Text(), path);
    }

    void dotsInFoldersAndNamesEndingInADot() {
        const std::string root = temp.path().toStdString();
        std::filesystem::create_directories(root + "/my.pics");
        // copy_file throws when the target exists. This test has no data rows, so each copy is
        // made once in the shared temporary folder.
        std::filesystem::copy_file(Fixture("png-5x3.png"), root + "/my.pics/logo");
        std::filesystem::copy_file(Fixture("png-5x3.png"), root + "/logo.");
        std::filesystem::copy_file(Fixture("png-5x3.png"), root + "/plain");
        // A name without a reader, a dot in a folder name included, says which kinds are measured.
        const std::string kinds =
            "\nTintmill measures JPEG, GIF, PNG, BMP, ICO, EMF, WMF, WebP, AVIF, HEIC, JPEG XL, SVG "
            "and APNG files.";
        // The names have a dot in the folder only, a dot with nothing after it, and no dot. Taking
        // whatever follows the last dot of the whole path would read the first one's extension as
        // "pics/logo".
        for (const std::string name : {"/my.pics/logo", "/logo.", "/plain"}) {
            // Unlike in failures the whole list is compared, so a second message or any text after
            // the kinds would fail too.
            QCOMPARE(Measure(root + name),
                     std::vector<std::string>{"Image cannot be determined: " + root + name + kinds});
            QCOMPARE(common::Screen<TfoAImageSize>()->edAFilename->Text(), root + name);
            QCOMPARE(common::Screen<TfoAImageSize>()->edAWidth->Text(), std::string());
        }
        // Bitmap data under another kind's name must be refused by that kind's own reader and not
        // passed on to the bitmap one. The capital WMF below also has to reach its reader.
        std::filesystem::copy_file(Fixture("bmp-24bit.bmp"), root + "/not-an-icon.ico");
        QCOMPARE(Measure(root + "/not-an-icon.ico"), std::vector<std::string>{"Tintmill: Icon image is not valid"});
        std::filesystem::copy_file(Fixture("bmp-24bit.bmp"), root + "/not-a-metafile.WMF");
        QCOMPARE(Measure(root + "/not-a-metafile.WMF"), std::vector<std::string>{"Tintmill: Metafile is not valid"});
    }

    // Nothing named like an image may block the screen: FIFOs, devices and folders are refused
    // with the can't-open report (a GIF with its own check), zero-byte files by their reader.
    void namesThatAreNoRegularFiles_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        // Opening a FIFO for reading normally waits until something opens it for writing, which
        // never happens here. A reader that simply opened it would hang the test.
        QTest::newRow("fifo-bmp") << "fifo.bmp"
                                  << "Tintmill: Cannot open file %1";
        QTest::newRow("fifo-jpeg") << "fifo.jpg"
                                   << "Tintmill: Cannot open file %1";
        QTest::newRow("fifo-gif") << "fifo.gif"
                                  << "Image cannot be determined: %1";
        // Reading /dev/zero never comes to an end, so a reader that loads the file up to its end
        // would not return.
        QTest::newRow("dev-zero-bmp") << "zero.bmp"
                                      << "Tintmill: Cannot open file %1";
        // /dev/null reads as empty, yet the message differs from that for empty.png below. The
        // kind of file has to be looked at, not just the number of bytes it gives.
        QTest::newRow("dev-null-png") << "null.png"
                                      << "Tintmill: Cannot open file %1";
        QTest::newRow("folder-png") << "folder.png"
                                    << "Tintmill: Cannot open file %1";
        QTest::newRow("folder-ico") << "folder.ico"
                                    << "Tintmill: Cannot open file %1";
        QTest::newRow("empty-bmp") << "empty.bmp"
                                   << "Tintmill: Bitmap image is not valid";
        QTest::newRow("empty-gif") << "empty.gif"
                                   << "Image cannot be determined: %1";
        QTest::newRow("empty-png") << "empty.png"
                                   << "Image cannot be determined: %1";
        QTest::newRow("empty-jpeg") << "empty.jpg"
                                    << "Tintmill: JPEG error #";
    }
    void namesThatAreNoRegularFiles() {
        QFETCH(QString, name);
        QFETCH(QString, message);
        const std::filesystem::path root = temp.path().toStdString() + "/odd";
        // The first row builds the folder and the later rows reuse it. Building it again would
        // fail, since mkfifo and create_symlink refuse names that exist.
        if (!std::filesystem::exists(root)) {
            std::filesystem::create_directories(root / "folder.png");
            std::filesystem::create_directories(root / "folder.ico");
            for (const char* fifo : {"fifo.bmp", "fifo.jpg", "fifo.gif"})
                QCOMPARE(mkfifo((root / fifo).c_str(), 0600), 0);
            // The links give the devices names with image extensions, which is what sends them to
            // a reader. Making device nodes instead would need special rights.
            std::filesystem::create_symlink("/dev/zero", root / "zero.bmp");
            std::filesystem::create_symlink("/dev/null", root / "null.png");
            for (const char* empty : {"empty.bmp", "empty.gif", "empty.png", "empty.jpg"})
                std::ofstream(root / empty).close();
        }
        const std::string path = (root / name.toStdString()).string();
        auto messages = Measure(path);
        QCOMPARE(messages.size(), std::size_t(1));
        const QString expected = message.contains("%1") ? message.arg(QString::fromStdString(path)) : message;
        QVERIFY2(QString::fromStdString(messages[0]).startsWith(expected), messages[0].c_str());
        QCOMPARE(common::Screen<TfoAImageSize>()->edAWidth->Text(), std::string());
        QCOMPARE(common::Screen<TfoAImageSize>()->edAFilename->Text(), path);
    }

    void theDialogAndACancel() {
        Measure(Fixture("png-5x3.png"));
        // A second user is installed so that Seen holds the dialogs of the next click alone and
        // not the one that Measure opened.
        auto& user = ScriptedUser::Install();
        user.CancelFile();
        common::Screen<TfoAImageSize>()->buASelectFile->click();
        // The width was 5 before this click. A cancel empties it but leaves the path of the file
        // measured before.
        QCOMPARE(common::Screen<TfoAImageSize>()->edAWidth->Text(), std::string());
        QCOMPARE(common::Screen<TfoAImageSize>()->edAFilename->Text(), Fixture("png-5x3.png"));
        // One record means that the cancel was not followed by a message box.
        QCOMPARE(user.Seen().size(), std::size_t(1));
        QCOMPARE(user.Seen()[0].Kind, std::string("open"));
        // The filter is a list of pairs split by bars, a label and then its patterns. The adjacent
        // literals join into one string, so a bar lost at a line's end would merge two entries.
        QCOMPARE(user.Seen()[0].Text,
                 std::string("JPEG,GIF,PNG (*.jpg;*.jpeg;*.gif;*.png)|*.jpeg;*.jpg;*.gif;*.png|"
                             "Others (*.bmp;*.ico;*.emf;*.wmf)|*.bmp;*.ico;*.emf;*.wmf|"
                             "Web images (*.webp;*.avif;*.heic;*.heif;*.jxl;*.svg;*.apng)|"
                             "*.webp;*.avif;*.heic;*.heif;*.jxl;*.svg;*.apng|Bitmaps (*.bmp)|*.bmp|"
                             "Enhanced Metafiles (*.emf)|*.emf|Gifs (*.gif)|*.gif|Icons (*.ico)|*.ico|"
                             "JPEGs (*.jpeg;*.jpg)|*.jpeg;*.jpg|PNG (*.png)|*.png|Metafiles (*.wmf)|*.wmf"));
    }

    void mainMenuShowsTheMenu() {
        // The screen has to be visible first, or the last check would hold without the button
        // hiding anything.
        testsupport::ShowAndPaint(*common::Screen<TfoAImageSize>());
        common::Screen<TfoAImageSize>()->buAMenu->click();
        QVERIFY(common::Screen<Tfo1Start>()->Visible());
        QVERIFY(!common::Screen<TfoAImageSize>()->Visible());
    }
};

// Written out instead of using QTEST_MAIN because the application is set up by
// platform::App::Initialize, which has to run before initTestCase creates the screens. The result
// of qExec is the exit status, 0 when every test passed.
int main(int argc, char** argv) {
    platform::App::Initialize(argc, argv);
    ImageSizesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_image_sizes.moc"
