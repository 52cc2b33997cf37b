/*
 * Drives the BMP and JPEG conversion screen through its own buttons and checks the dialogs, the
 * messages and the bytes left on disk. A scripted user stands in for the person: a test queues the
 * answers to the file dialogs, clicks, and then reads back what was shown. The screens are created
 * once before the first test and destroyed after the last, while the scripted user is removed
 * after each test. All tests write into one temporary folder that is not emptied between them, so
 * an output name expected to be absent must not be produced by another test.
 */
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/stat.h>

#include "app/Startform.h"
#include "common/Screens.h"
#include "gfx/formats/Bmp.h"
#include "images/core/HeaderReaders.h"
#include "images/screens/ImageConvert.h"
#include "platform/App.h"
#include "tests/screens/support/ScreenTest.h"
#include "tests/screens/support/ScriptedUser.h"

#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

using testsupport::ScriptedUser;

namespace {
// TINTMILL_SOURCE_DIR has to be defined by the build as a string holding the root of the source
// tree.
std::string Fixture(const char* name) { return std::string(TINTMILL_SOURCE_DIR) + "/tests/fixtures/images/" + name; }
// Binary mode keeps the bytes exact. A file that cannot be opened gives an empty string, the same
// as an empty file, so a missing output shows up as a failed comparison.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
// The stream is a temporary, destroyed at the end of the statement, so the file is flushed and
// closed before the next line reads or converts it. Existing content is replaced.
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
}  // namespace

// Qt Test runs the private slots in the order they are declared. Because the class uses Q_OBJECT
// inside a .cpp file, the moc output has to be included at the end of the same file.
class ImageConvertTest : public QObject {
    Q_OBJECT

    QTemporaryDir temp;
    // Only builds the path; neither the file nor a folder inside the name is created.
    std::string Out(const std::string& name) { return temp.path().toStdString() + "/" + name; }

    // Answers are queued in the order the dialogs open: the input first, then the output. Tests
    // call this several times and compare the whole message list each time, so Install has to
    // begin without the messages of the previous call.
    std::vector<std::string> Convert(platform::Button* button, const std::string& in, const std::string& out) {
        auto& user = ScriptedUser::Install();
        user.ChooseFile(in);
        user.ChooseFile(out);
        button->click();
        return user.Messages();
    }

private slots:
    // The start screen is needed as well, because the converter's menu button leads back to it.
    void initTestCase() {
        common::CreateScreen<Tfo1Start>();
        common::CreateScreen<TfoBConvertImage>();
        QVERIFY(temp.isValid());
    }
    void cleanupTestCase() { platform::App::DestroyForms(); }
    // Runs after each test and each data row, also when a failed check has returned from the test
    // early.
    void cleanup() { ScriptedUser::Uninstall(); }

    void bmpToJpegWithItsDialogs() {
        auto& user = ScriptedUser::Install();
        user.ChooseFile(Fixture("bmp-4bit.bmp"));
        user.ChooseFile(Out("copy"));  // typed without an extension
        common::Screen<TfoBConvertImage>()->buBBMPtoJPEG->click();
        QVERIFY(user.Messages().empty());
        // The typed name was "copy", so finding "copy.jpg" shows that the extension was added
        // before the file was written.
        const std::string jpeg = ReadText(Out("copy.jpg"));
        // The reader gets a view of the string's bytes, so the string must stay alive and
        // unchanged during the call.
        auto size = images::GetJpegSize({reinterpret_cast<const std::uint8_t*>(jpeg.data()), jpeg.size()});
        QVERIFY(size.Ok());
        QCOMPARE(size->Width, 7);
        QCOMPARE(size->Height, 3);
        const auto& seen = user.Seen();
        // Two entries mean one open and one save dialog, with nothing else shown between or after
        // them.
        QCOMPARE(seen.size(), std::size_t(2));
        QCOMPARE(seen[0].Title, std::string("Open input bitmap BMP file"));
        QCOMPARE(seen[0].Text, std::string("Bitmap (*.bmp)|*.bmp"));
        // The expected extension includes its dot here, while the save dialog below expects "jpg"
        // without one; both spellings are compared exactly.
        QCOMPARE(seen[0].DefaultExt, std::string(".bmp"));
        QCOMPARE(seen[1].Kind, std::string("save"));
        QCOMPARE(seen[1].Title, std::string("File for created JPEG image"));
        QCOMPARE(seen[1].Text, std::string("JPG (*.jpg)|*.jpg"));
        QCOMPARE(seen[1].DefaultExt, std::string("jpg"));
        QVERIFY(seen[1].OverwritePrompt);
    }

    void jpegToBmpWithItsDialogs() {
        auto& user = ScriptedUser::Install();
        user.ChooseFile(Fixture("jpeg-progressive.jpg"));
        user.ChooseFile(Out("colour.bmp"));
        common::Screen<TfoBConvertImage>()->buBJPEGtoBMP->click();
        QVERIFY(user.Messages().empty());
        const std::string bmp = ReadText(Out("colour.bmp"));
        auto image = gfx::DecodeBmp({reinterpret_cast<const std::uint8_t*>(bmp.data()), bmp.size()});
        QVERIFY(image.Ok());
        QCOMPARE(image->Width, 48);
        // Byte 28 is the low byte of the bits-per-pixel field: 14 bytes of file header plus offset
        // 14 in the info header. A colour JPEG therefore gives 24 bits per pixel.
        QCOMPARE(int(std::uint8_t(bmp[28])), 24);
        const auto& seen = user.Seen();
        QCOMPARE(seen[0].Title, std::string("Open input JPEG file"));
        QCOMPARE(seen[0].Text, std::string("JPEG (*.jpg)|*.jpg|JPEG (*.jpeg)|*.jpeg"));
        QCOMPARE(seen[0].DefaultExt, std::string("jpg"));
        QCOMPARE(seen[1].Title, std::string("File for created bitmap BMP image"));
        QCOMPARE(seen[1].Text, std::string());
        QCOMPARE(seen[1].DefaultExt, std::string("bmp"));
        // This direction expects no filter text and no overwrite prompt, whereas the save dialog
        // for a JPEG must have both.
        QVERIFY(!seen[1].OverwritePrompt);
    }

    void greyJpegBecomesAnEightBitBmpOverAnOldFile() {
        // Three bytes are too few for a BMP header, so the checks below depend on the old file
        // having been replaced.
        WriteText(Out("grey.bmp"), "old");
        QVERIFY(Convert(common::Screen<TfoBConvertImage>()->buBJPEGtoBMP, Fixture("jpeg-grey.jpg"), Out("grey.bmp"))
                    .empty());
        const std::string bmp = ReadText(Out("grey.bmp"));
        QCOMPARE(int(std::uint8_t(bmp[28])), 8);
        // Offset 46 is 14 + 32, the low byte of the count of palette colours used, and it may be
        // at most 236.
        QVERIFY(std::uint8_t(bmp[46]) <= 236);
    }

    // Only the part after the last slash counts, and it may hold one dot at most. "/my.pics/copy"
    // has a dot in the path but none in the name and passes; "/pics/copy.bmp." has two in the name
    // and fails, although nothing follows the last.
    void outputNamesCountOnlyTheirOwnDots_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("passes");
        QTest::newRow("dotted home folder") << "/home/ann.lee/pics/shot.bmp" << true;
        QTest::newRow("hidden folders") << "~/.local/share/x.bmp" << true;
        QTest::newRow("dot only in the folder") << "/my.pics/copy" << true;
        QTest::newRow("no dot") << "/pics/copy" << true;
        QTest::newRow("two dots in the name") << "shot.old.bmp" << false;
        QTest::newRow("two dots under a dotted folder") << "/home/ann.lee/shot.old.bmp" << false;
        QTest::newRow("a dot after the extension") << "/pics/copy.bmp." << false;
    }
    // Calls the name check directly, without dialogs or a conversion. An accepted name must also
    // be silent, and a refused one must give exactly one message with the full path.
    void outputNamesCountOnlyTheirOwnDots() {
        QFETCH(QString, path);
        QFETCH(bool, passes);
        auto& user = ScriptedUser::Install();
        QCOMPARE(ImageConvert::CheckFileName(path.toStdString(), common::Screen<TfoBConvertImage>()), passes);
        if (passes) QVERIFY(user.Messages().empty());
        else QCOMPARE(user.Messages(), std::vector<std::string>{"Invalid file name: " + path.toStdString()});
        // cleanup uninstalls again after the row, so a second call with no Install between must do
        // no harm.
        ScriptedUser::Uninstall();
    }

    void aDottedFolderTakesTheOutputAndTwoDotsInTheNameDoNot() {
        // The folder is made first so that only the rule about dots can decide the outcome.
        std::filesystem::create_directories(Out("my.pics"));
        const std::string good = Out("my.pics/copy.jpg");
        QVERIFY(Convert(common::Screen<TfoBConvertImage>()->buBBMPtoJPEG, Fixture("bmp-24bit.bmp"), good).empty());
        QVERIFY(std::filesystem::file_size(good) > 0);
        const std::string bad = Out("my.pics/copy.old.jpg");
        QCOMPARE(Convert(common::Screen<TfoBConvertImage>()->buBBMPtoJPEG, Fixture("bmp-24bit.bmp"), bad),
                 std::vector<std::string>{"Invalid file name: " + bad});
        // The message alone is not enough: the refusal has to come before an output file is
        // created.
        QVERIFY(!std::filesystem::exists(bad));
        QCOMPARE(Convert(common::Screen<TfoBConvertImage>()->buBJPEGtoBMP, Fixture("jpeg-1x1.jpg"), Out("copy.bmp.")),
                 std::vector<std::string>{"Invalid file name: " + Out("copy.bmp.")});
        QVERIFY(!std::filesystem::exists(Out("copy.bmp.")));
    }

    void aFailedConversionLeavesTheOldFileAsItWas() {
        WriteText(Out("kept.jpg"), "earlier file");
        QCOMPARE(
            Convert(common::Screen<TfoBConvertImage>()->buBBMPtoJPEG, Fixture("bmp-truncated.bmp"), Out("kept.jpg")),
            std::vector<std::string>{"Tintmill: Bitmap image is not valid"});
        // The input fails after an output has been chosen, and the existing file must keep its
        // exact content.
        QCOMPARE(ReadText(Out("kept.jpg")), std::string("earlier file"));

        auto messages = Convert(common::Screen<TfoBConvertImage>()->buBJPEGtoBMP, Fixture("jpeg-corrupt.jpg"),
                                Out("none.bmp"));
        QCOMPARE(messages.size(), std::size_t(1));
        // Only the prefix is compared, since the number and text after it depend on the error
        // libjpeg reports.
        QVERIFY(messages[0].starts_with("Tintmill: JPEG error #"));
        QVERIFY(!std::filesystem::exists(Out("none.bmp")));

        // A missing input is reported with the input's path; the next case, an output folder that
        // does not exist, is reported with the output's path.
        QCOMPARE(Convert(common::Screen<TfoBConvertImage>()->buBJPEGtoBMP, Out("missing.jpg"), Out("none.bmp")),
                 std::vector<std::string>{"Tintmill: Cannot open file " + Out("missing.jpg")});
        QCOMPARE(
            Convert(common::Screen<TfoBConvertImage>()->buBJPEGtoBMP, Fixture("jpeg-1x1.jpg"), "/no/such/folder/x.bmp"),
            std::vector<std::string>{"Tintmill: Cannot create file /no/such/folder/x.bmp"});
        // Only temporary files of our own could be left behind; none are.
        int entries = 0;
        // Counting first proves that the folder has entries, so the search for ".tmp" names below
        // cannot pass by looking at nothing. Both loops see the top level only, not subfolders.
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(temp.path().toStdString())) ++entries;
        QVERIFY(entries > 0);
        for (const auto& e : std::filesystem::directory_iterator(temp.path().toStdString()))
            QVERIFY2(e.path().filename().string().find(".tmp") == std::string::npos, e.path().c_str());
    }

    // A JPEG cut after its first scans is written as far as it decodes, and the user is told
    // libjpeg's warning; one with no complete scan, or too many scans, writes nothing.
    void jpegWarningsAreToldAndBrokenScansRefused() {
        const std::string cut = Fixture("jpeg-cut-progressive.jpg");
        // The message is headed by the input's path instead of the program name, because the
        // conversion still produced a file. The number comes from libjpeg's own header, so it
        // follows the library the test is built with.
        QCOMPARE(Convert(common::Screen<TfoBConvertImage>()->buBJPEGtoBMP, cut, Out("cut.bmp")),
                 std::vector<std::string>{cut + ": JPEG warning #" + std::to_string(JWRN_JPEG_EOF) +
                                          ": Premature end of JPEG file"});
        const std::string bmp = ReadText(Out("cut.bmp"));
        auto image = gfx::DecodeBmp({reinterpret_cast<const std::uint8_t*>(bmp.data()), bmp.size()});
        QVERIFY(image.Ok());
        // The full width of 48 is kept although the data ends early.
        QCOMPARE(image->Width, 48);
        auto messages = Convert(common::Screen<TfoBConvertImage>()->buBJPEGtoBMP, Fixture("jpeg-no-scan.jpg"),
                                Out("none.bmp"));
        QCOMPARE(messages, std::vector<std::string>{"Tintmill: JPEG image has no complete scan: Corrupt JPEG data: "
                                                    "premature end of data segment"});
        QVERIFY(!std::filesystem::exists(Out("none.bmp")));
    }

    // A FIFO, a device or a folder named as the input gives the can't-open report without
    // blocking, and a zero-byte input its reader's words; no output is written for any of them.
    void inputsThatAreNoRegularFilesWriteNothing() {
        const std::string odd = Out("odd");
        std::filesystem::create_directories(odd + "/folder.bmp");
        // Opening a FIFO for reading normally waits for a writer, and there is none here, so a
        // plain open would hang the test. mkfifo also fails if the name exists, so these names
        // must be new.
        QCOMPARE(mkfifo((odd + "/fifo.bmp").c_str(), 0600), 0);
        QCOMPARE(mkfifo((odd + "/fifo.jpg").c_str(), 0600), 0);
        // The link ends in .jpg but leads to a device that supplies zero bytes without end, so the
        // target's type matters, not the link's name.
        std::filesystem::create_symlink("/dev/zero", odd + "/zero.jpg");
        WriteText(odd + "/empty.bmp", "");
        WriteText(odd + "/empty.jpg", "");
        for (const char* name : {"fifo.bmp", "folder.bmp"})
            QCOMPARE(Convert(common::Screen<TfoBConvertImage>()->buBBMPtoJPEG, odd + "/" + name, Out("never.jpg")),
                     std::vector<std::string>{"Tintmill: Cannot open file " + odd + "/" + name});
        for (const char* name : {"fifo.jpg", "zero.jpg"})
            QCOMPARE(Convert(common::Screen<TfoBConvertImage>()->buBJPEGtoBMP, odd + "/" + name, Out("never.bmp")),
                     std::vector<std::string>{"Tintmill: Cannot open file " + odd + "/" + name});
        // An empty regular file can be opened, so it gets past the can't-open report and is
        // refused by the format reader instead.
        QCOMPARE(Convert(common::Screen<TfoBConvertImage>()->buBBMPtoJPEG, odd + "/empty.bmp", Out("never.jpg")),
                 std::vector<std::string>{"Tintmill: Bitmap image is not valid"});
        auto messages = Convert(common::Screen<TfoBConvertImage>()->buBJPEGtoBMP, odd + "/empty.jpg", Out("never.bmp"));
        QCOMPARE(messages.size(), std::size_t(1));
        QVERIFY2(messages[0].starts_with("Tintmill: JPEG error #"), messages[0].c_str());
        // All cases share these two output names, so one check at the end covers the whole set.
        QVERIFY(!std::filesystem::exists(Out("never.jpg")));
        QVERIFY(!std::filesystem::exists(Out("never.bmp")));
    }

    // The first click shows both dialogs and is cancelled at the second. The next click is
    // cancelled at the first, so no save dialog follows and the running total goes from 2 to 3,
    // not 4.
    void cancelWritesNothing() {
        auto& user = ScriptedUser::Install();
        user.ChooseFile(Fixture("bmp-24bit.bmp"));
        user.CancelFile();
        common::Screen<TfoBConvertImage>()->buBBMPtoJPEG->click();
        QCOMPARE(user.Seen().size(), std::size_t(2));
        QVERIFY(user.Messages().empty());
        user.CancelFile();
        common::Screen<TfoBConvertImage>()->buBJPEGtoBMP->click();
        QCOMPARE(user.Seen().size(), std::size_t(3));
    }

    void menuShowsTheMainMenu() {
        // The screen is shown first so that its disappearance after the menu click can be
        // observed.
        testsupport::ShowAndPaint(*common::Screen<TfoBConvertImage>());
        QCOMPARE(common::Screen<TfoBConvertImage>()->Caption(), std::string("Image file converter"));
        common::Screen<TfoBConvertImage>()->buBMenu->click();
        QVERIFY(common::Screen<Tfo1Start>()->Visible());
        QVERIFY(!common::Screen<TfoBConvertImage>()->Visible());
    }
};

// The application is initialized before the test object exists and before initTestCase creates
// screens. The result of qExec is the exit code, zero only when no test failed.
int main(int argc, char** argv) {
    platform::App::Initialize(argc, argv);
    ImageConvertTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_image_convert.moc"
