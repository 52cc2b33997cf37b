/*
 * Drives the screen that writes an HTML page of chosen images with their sizes, opens it in a
 * browser, and asks on leaving whether to keep it. A scripted user answers the dialogs, and a stub
 * xdg-open placed first in PATH records what it is given, so no real browser is needed.
 * XDG_CACHE_HOME points into the temporary folder, which fixes where the page is expected. The
 * environment, the stub's record and the screen's Model outlive each single test, so tests that
 * change them restore or clear them, and some rely on what the test before left.
 */
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/stat.h>

#include "app/Startform.h"
#include "common/Screens.h"
#include "images/screens/ImageDisplay.h"
#include "platform/App.h"
#include "platform/Shell.h"
#include "tests/screens/support/ScreenTest.h"
#include "tests/screens/support/ScriptedUser.h"

using testsupport::ScriptedUser;
namespace fs = std::filesystem;

namespace {
std::string Fixture(const char* name) { return std::string(TINTMILL_SOURCE_DIR) + "/tests/fixtures/images/" + name; }
// A file that does not exist yet reads as an empty string, which lets a polling comparison wait
// for the stub's record to appear.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
}  // namespace

// The tests share one screen. Its Model.TempFileWritten flag says whether a page is still waiting
// for the question on leaving, and it carries over from one test to the next unless answered or
// reset.
class ImageDisplayTest : public QObject {
    Q_OBJECT

    QTemporaryDir temp;
    std::string images;  // a folder of test images
    std::string opened;  // where the stub xdg-open writes what it was handed

    // Holds only while XDG_CACHE_HOME has the value set in initTestCase; the tests that redirect
    // it read the path from the Model instead.
    std::string Page() const { return temp.path().toStdString() + "/cache/tintmill/TmxImages.htm"; }

private slots:
    // Prepares the stub, the environment and the images before the screens are created, so nothing
    // the screens do can reach the real cache folder or browser.
    void initTestCase() {
        QVERIFY(temp.isValid());
        const std::string root = temp.path().toStdString();
        // A stub in place of the desktop's opener, first in PATH, records its argument.
        fs::create_directories(root + "/bin");
        opened = root + "/opened.txt";
        {
            // The inner block closes the stream, so the script is complete on disk before it is
            // made executable and run.
            std::ofstream stub(root + "/bin/xdg-open");
            // The stub appends one line per call, so a page opened twice would leave two lines and
            // fail the exact comparison later.
            stub << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << opened << "'\n";
        }
        fs::permissions(root + "/bin/xdg-open", fs::perms::owner_all);
        // The stub's folder goes in front, so it is found before an installed xdg-open, and the
        // old PATH stays available behind it.
        qputenv("PATH", QByteArray::fromStdString(root + "/bin:") + qgetenv("PATH"));
        // Clearing the desktop and browser settings keeps the caller's own session from
        // influencing which opener is used.
        qunsetenv("XDG_CURRENT_DESKTOP");
        qunsetenv("BROWSER");
        qputenv("XDG_CACHE_HOME", QByteArray::fromStdString(root + "/cache"));

        // The trailing slash is part of the value: file names are appended directly, and the
        // page's heading is expected to show it.
        images = root + "/pics/";
        fs::create_directories(images);
        // The extension is in capitals on purpose; the page must still give this JPEG its size of
        // 48 by 32.
        fs::copy_file(Fixture("jpeg-48x32.jpg"), images + "photo.JPEG");
        fs::copy_file(Fixture("gif-small-first.gif"), images + "anim.gif");
        // The name holds the characters that HTML requires to be escaped, both in the image source
        // and in the text line.
        fs::copy_file(Fixture("png-5x3.png"), images + "a&b<c>.png");
        fs::copy_file(Fixture("png-named.gif"), images + "fake.gif");
        // The same PNG is copied under two extensions. As .png it is listed 5 by 3, as .txt 0 by
        // 0, with 74 bytes both times, so the extension decides whether a size is read.
        fs::copy_file(Fixture("png-5x3.png"), images + "other.txt");
        fs::copy_file(Fixture("jpeg-corrupt.jpg"), images + "broken.jpg");

        common::CreateScreen<Tfo1Start>();
        common::CreateScreen<TfoCShowImages>();
    }
    // By now the last test may already have deleted the page; remove accepts a missing file.
    void cleanupTestCase() {
        fs::remove(Page());
        platform::App::DestroyForms();
    }
    void cleanup() { ScriptedUser::Uninstall(); }

    void writesThePageInTheDialogsOrderAndOpensIt() {
        auto& user = ScriptedUser::Install();
        // This order is not alphabetical, so the comparison below would notice a page that sorted
        // its entries.
        user.ChooseFiles({images + "photo.JPEG", images + "anim.gif", images + "a&b<c>.png", images + "fake.gif",
                          images + "other.txt"});
        common::Screen<TfoCShowImages>()->buCSelectFiles->click();
        QVERIFY(user.Messages().empty());
        QVERIFY(common::Screen<TfoCShowImages>()->Model.TempFileWritten);
        QCOMPARE(common::Screen<TfoCShowImages>()->Model.TempFilePath, Page());
        const std::string size = std::to_string(fs::file_size(images + "photo.JPEG"));
        // Builds the folder as the page should show it, with each ampersand turned into its
        // entity. That is enough as long as the temporary path has no other character that needs
        // escaping.
        const std::string esc = [&] {
            std::string s;
            for (char c : images) s += c == '&' ? std::string("&amp;") : std::string(1, c);
            return s;
        }();
        // The whole page is compared, including the CRLF line ends. Files whose size cannot be
        // told are still listed, with 0 by 0 and their real byte count.
        QCOMPARE(ReadText(Page()),
                 "<HTML>\r\n<HEAD>\r\n<TITLE>Display images</TITLE>\r\n</HEAD>\r\n<BODY>\r\n<CENTER>\r\n"
                 "<H1>Images from</H1>\r\n<H2>" +
                     esc +
                     "</H2>\r\n</CENTER>\r\n"
                     "<IMG SRC=\"" +
                     esc +
                     "photo.JPEG\">\r\n"
                     "<PRE>photo.JPEG      Width 48    Height 32    File Size " +
                     size +
                     "</PRE>\r\n"
                     "<IMG SRC=\"" +
                     esc +
                     "anim.gif\">\r\n"
                     "<PRE>anim.gif      Width 10    Height 20    File Size 35</PRE>\r\n"
                     "<IMG SRC=\"" +
                     esc +
                     "a&amp;b&lt;c&gt;.png\">\r\n"
                     "<PRE>a&amp;b&lt;c&gt;.png      Width 5    Height 3    File Size 74</PRE>\r\n"
                     "<IMG SRC=\"" +
                     esc +
                     "fake.gif\">\r\n"
                     "<PRE>fake.gif      Width 0    Height 0    File Size 45</PRE>\r\n"
                     "<IMG SRC=\"" +
                     esc +
                     "other.txt\">\r\n"
                     "<PRE>other.txt      Width 0    Height 0    File Size 74</PRE>\r\n"
                     "</BODY>\r\n</HTML>\r\n");
        // The opener is a separate process that finishes in its own time, so the comparison is
        // retried until the record appears. Equality with a single line also shows that the page
        // was opened only once.
        QTRY_COMPARE(ReadText(opened), "file://" + Page() + "\n");
        QCOMPARE(user.Seen()[0].Title, std::string("Select image files to display"));
        QCOMPARE(user.Seen()[0].DefaultExt, std::string("jpg"));
        QCOMPARE(user.Seen()[0].Text,
                 std::string("All images (*.jpg, *.jpeg, *.gif, *.png)|*.jpg;*.jpeg;*.gif;*.png|"
                             "Web images (*.webp, *.avif, *.heic, *.heif, *.jxl, *.svg, *.apng)|"
                             "*.webp;*.avif;*.heic;*.heif;*.jxl;*.svg;*.apng|"
                             "JPEG's (*.jpg,*.jpeg)|*.jpg;*.jpeg|GIF's (*.gif)|*.gif|PNG's (*.png)|*.png"));
    }

    // A browser shows a phone photo turned by its EXIF orientation, and measures the web formats.
    void webImagesAndTurnedPhotosAtTheirDisplayedSize() {
        // Without the overwrite option, copy_file reports an error when the target is already
        // there.
        fs::copy_file(Fixture("web/jpeg-orient6.jpg"), images + "turned.jpg", fs::copy_options::overwrite_existing);
        fs::copy_file(Fixture("web/webp-lossy.webp"), images + "photo.webp", fs::copy_options::overwrite_existing);
        fs::copy_file(Fixture("web/svg-height-only.svg"), images + "logo.svg", fs::copy_options::overwrite_existing);
        auto& user = ScriptedUser::Install();
        user.ChooseFiles({images + "turned.jpg", images + "photo.webp", images + "logo.svg"});
        common::Screen<TfoCShowImages>()->buCSelectFiles->click();
        QVERIFY(user.Messages().empty());
        const std::string page = ReadText(Page());
        // Orientation 6 is a quarter turn, which swaps the sides: an image displayed 24 by 40 is
        // stored 40 wide and 24 high. The search stops before the byte count, so that number is
        // left open.
        QVERIFY(page.find("<PRE>turned.jpg      Width 24    Height 40    File Size") != std::string::npos);
        QVERIFY(page.find("<PRE>photo.webp      Width 40    Height 24    File Size") != std::string::npos);
        QVERIFY(page.find("<PRE>logo.svg      Width 20    Height 12    File Size") != std::string::npos);
    }

    // In a full run the page of the preceding test is still unanswered when this one writes its
    // own to the same path. Leaving must then ask once, not once per page.
    void twoPagesThenMainMenuAsksOnceAndNoDeletes() {
        auto& user = ScriptedUser::Install();
        user.ChooseFiles({images + "anim.gif"});
        common::Screen<TfoCShowImages>()->buCSelectFiles->click();
        QVERIFY(fs::exists(Page()));
        // The answer has to be queued before the menu click, because the question comes up while
        // that click is handled.
        user.Answer(platform::MessageAnswer::No);
        testsupport::ShowAndPaint(*common::Screen<TfoCShowImages>());
        common::Screen<TfoCShowImages>()->buCMainMEnu->click();
        // An entry reads as the box's title, a colon and its text, which is why the words appear
        // twice.
        QCOMPARE(user.Messages(),
                 std::vector<std::string>{"Save temporary file ?: Save temporary file " + Page() + " ?"});
        QCOMPARE(user.Seen().back().Buttons, platform::MessageButtons::YesNo);
        QVERIFY(!fs::exists(Page()));
        QVERIFY(common::Screen<Tfo1Start>()->Visible());
        // The answer settles the page and resets the flag, and this reset is what keeps the second
        // CheckDelete below silent.
        QVERIFY(!common::Screen<TfoCShowImages>()->Model.TempFileWritten);
        // Nothing written since: leaving again asks nothing.
        user.ClearSeen();
        common::Screen<TfoCShowImages>()->CheckDelete();
        QVERIFY(user.Seen().empty());
    }

    // Yes and No both reset the flag; they differ only in whether the file stays. The page kept
    // here is still on disk when the next test starts.
    void yesKeepsThePage() {
        auto& user = ScriptedUser::Install();
        user.ChooseFiles({images + "anim.gif"});
        common::Screen<TfoCShowImages>()->buCSelectFiles->click();
        user.Answer(platform::MessageAnswer::Yes);
        common::Screen<TfoCShowImages>()->CheckDelete();
        QVERIFY(fs::exists(Page()));
        QVERIFY(!common::Screen<TfoCShowImages>()->Model.TempFileWritten);
    }

    void aJpegThatCannotBeReadEndsThePageUnopened() {
        auto& user = ScriptedUser::Install();
        QTest::qWait(300);  // openers started by the tests before have finished
        // The record is removed only after the wait, since a late opener from an earlier test
        // could otherwise create it again and look like a new one.
        fs::remove(opened);
        // The broken file sits in the middle, so the page shows that entries before it were
        // written and those after it were not reached.
        user.ChooseFiles({images + "anim.gif", images + "broken.jpg", images + "photo.JPEG"});
        common::Screen<TfoCShowImages>()->buCSelectFiles->click();
        QCOMPARE(user.Messages().size(), std::size_t(1));
        QVERIFY(user.Messages()[0].starts_with("Tintmill: JPEG error #"));
        // A partly written page remains on disk, but it does not count as written, so leaving
        // would not ask about it.
        QVERIFY(!common::Screen<TfoCShowImages>()->Model.TempFileWritten);
        const std::string page = ReadText(Page());
        QVERIFY(page.find("anim.gif") != std::string::npos);
        QVERIFY(page.find("photo.JPEG") == std::string::npos);
        // The finished page kept by the test before had this closing tag, so its absence also
        // shows that the file was started anew.
        QVERIFY(page.find("</HTML>") == std::string::npos);
        QTest::qWait(200);  // a real wait: no opener may start a little later
        QVERIFY(!fs::exists(opened));
    }

    // A FIFO named like a GIF is listed 0 x 0, as a GIF that cannot be read; one named like a
    // JPEG, or a folder named like a PNG, ends the page with the can't-open report. None blocks.
    void namesThatAreNoRegularFiles() {
        const std::string odd = temp.path().toStdString() + "/odd/";
        fs::create_directories(odd + "dir.png");
        // A FIFO with no writer would hold up a plain open for reading, so the test finishing at
        // all is part of what it proves.
        QCOMPARE(mkfifo((odd + "pipe.gif").c_str(), 0600), 0);
        QCOMPARE(mkfifo((odd + "pipe.jpg").c_str(), 0600), 0);
        fs::copy_file(Fixture("gif-small-first.gif"), odd + "anim.gif");
        auto& user = ScriptedUser::Install();
        // The FIFO comes first, so the second entry shows that the page goes on after a GIF that
        // could not be read.
        user.ChooseFiles({odd + "pipe.gif", odd + "anim.gif"});
        common::Screen<TfoCShowImages>()->buCSelectFiles->click();
        QVERIFY(user.Messages().empty());
        const std::string page = ReadText(Page());
        // The byte count is left blank for a FIFO, not written as 0.
        QVERIFY(page.find("<PRE>pipe.gif      Width 0    Height 0    File Size </PRE>") != std::string::npos);
        QVERIFY(page.find("<PRE>anim.gif      Width 10    Height 20    File Size 35</PRE>") != std::string::npos);
        for (const char* name : {"pipe.jpg", "dir.png"}) {
            // Both names run under one installed user, so the earlier messages are cleared before
            // the exact comparison of the next.
            user.ClearSeen();
            user.ChooseFiles({odd + "anim.gif", odd + name});
            common::Screen<TfoCShowImages>()->buCSelectFiles->click();
            QCOMPARE(user.Messages(), std::vector<std::string>{"Tintmill: Cannot open file " + odd + name});
        }
        // The first page of this test was completed and never answered, so the flag is reset by
        // hand to keep its question out of later tests.
        common::Screen<TfoCShowImages>()->Model.TempFileWritten = false;
    }

    // The two queued answers serve two clicks. A cancelled dialog ends quietly, while one accepted
    // with no files gives a message.
    void cancelAndAnEmptyChoice() {
        auto& user = ScriptedUser::Install();
        user.CancelFile();
        user.ChooseFiles({});
        common::Screen<TfoCShowImages>()->buCSelectFiles->click();
        QVERIFY(user.Messages().empty());
        common::Screen<TfoCShowImages>()->buCSelectFiles->click();
        QCOMPARE(user.Messages(), std::vector<std::string>{"No images selected: No images to display"});
    }

    void pageGoesToTheUsersCacheFolderEvenBesideAWritableProgram() {
        // The test's own folder is writable; the page still goes to the cache, made when missing.
        fs::remove_all(temp.path().toStdString() + "/cache");
        // The cache folder was just removed, so this call must create it as well as name it. The
        // result ends in a slash, ready for the file name.
        QCOMPARE(ImageDisplay::PageFolder(), temp.path().toStdString() + "/cache/tintmill/");
        QVERIFY(fs::is_directory(temp.path().toStdString() + "/cache/tintmill"));
        QVERIFY(!fs::exists(platform::ProgramFolder() + "TmxImages.htm"));
    }

    // Where the cache folder cannot be used, the page goes to $XDG_RUNTIME_DIR, else to a
    // private temporary folder; never beside the program nor at the root. Where nothing can be
    // written, a message says so and nothing is opened.
    void pageFolderWhenTheCacheCannotBeUsed_data() {
        // In the first four columns an empty text unsets the variable, a leading slash means an
        // absolute path used as it is, and other text is a folder under the test's own.
        QTest::addColumn<QString>("cacheHome");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("runtime");
        QTest::addColumn<QString>("tmp");
        QTest::addColumn<QString>("expected");  // a folder under the test's own, "" for none
        // The file named .cache in this home prevents a folder of that name from being made, so
        // the page has to move on to the runtime folder.
        QTest::newRow("~/.cache is a file") << ""
                                            << "filehome"
                                            << "run"
                                            << "tmp"
                                            << "run/tintmill/";
        QTest::newRow("cache home cannot be made") << "/proc/self/cache"
                                                   << ""
                                                   << "run"
                                                   << "tmp"
                                                   << "run/tintmill/";
        // With neither variable set, an empty home joined to "/.cache" would point at the root of
        // the file system; the test checks that nothing appears there.
        QTest::newRow("home unset") << ""
                                    << ""
                                    << "run"
                                    << "tmp"
                                    << "run/tintmill/";
        // The expected text is only the start of the path, because the private folder's name
        // continues after the hyphen.
        QTest::newRow("only a temporary folder") << ""
                                                 << ""
                                                 << ""
                                                 << "tmp"
                                                 << "tmp/tintmill-";
        QTest::newRow("nowhere") << "/proc/self/cache"
                                 << ""
                                 << ""
                                 << "/proc/self"
                                 << "";
    }
    void pageFolderWhenTheCacheCannotBeUsed() {
        QFETCH(QString, cacheHome);
        QFETCH(QString, home);
        QFETCH(QString, runtime);
        QFETCH(QString, tmp);
        QFETCH(QString, expected);
        const std::string root = temp.path().toStdString() + "/folders/";
        fs::create_directories(root + "filehome");
        fs::create_directories(root + "run");
        fs::create_directories(root + "tmp");
        std::ofstream(root + "filehome/.cache") << "a file";
        // For example, "run" becomes the folder run under the test's root, while "/proc/self" is
        // passed on unchanged.
        const auto under = [&](const QString& v) {
            return v.isEmpty() || v.startsWith('/') ? v.toUtf8() : QByteArray::fromStdString(root) + v.toUtf8();
        };
        // The three arrays are matched by index, so a variable has to hold the same position in
        // each, and both loops count to their length of 4.
        const QByteArray saved[] = {qgetenv("XDG_CACHE_HOME"), qgetenv("HOME"), qgetenv("XDG_RUNTIME_DIR"),
                                    qgetenv("TMPDIR")};
        const char* names[] = {"XDG_CACHE_HOME", "HOME", "XDG_RUNTIME_DIR", "TMPDIR"};
        const QString values[] = {cacheHome, home, runtime, tmp};
        for (int i = 0; i < 4; ++i) {
            if (values[i].isEmpty()) qunsetenv(names[i]);
            else qputenv(names[i], under(values[i]));
        }
        auto& user = ScriptedUser::Install();
        QTest::qWait(300);  // openers started by the tests before have finished
        fs::remove(opened);
        user.ChooseFiles({images + "anim.gif"});
        common::Screen<TfoCShowImages>()->buCSelectFiles->click();
        // The environment is put back right after the click and before the checks, because a
        // failed check returns from the function and would leave later tests with the row's
        // values.
        for (int i = 0; i < 4; ++i) qputenv(names[i], saved[i]);
        if (expected.isEmpty()) {
            QCOMPARE(user.Messages(), std::vector<std::string>{"No images selected: Cannot create temporary file "
                                                               "TmxImages.htm in the cache folder, $XDG_RUNTIME_DIR "
                                                               "or the temporary folder"});
            QVERIFY(!common::Screen<TfoCShowImages>()->Model.TempFileWritten);
            QTest::qWait(200);  // a real wait: no opener may start a little later
            QVERIFY(!fs::exists(opened));
        } else {
            QVERIFY(user.Messages().empty());
            QVERIFY(common::Screen<TfoCShowImages>()->Model.TempFileWritten);
            // The path is compared by its beginning, which suits both the fixed runtime folder and
            // the private one with a varying name.
            QVERIFY2(common::Screen<TfoCShowImages>()->Model.TempFilePath.starts_with(root + expected.toStdString()),
                     common::Screen<TfoCShowImages>()->Model.TempFilePath.c_str());
            QVERIFY(fs::exists(common::Screen<TfoCShowImages>()->Model.TempFilePath));
            // Answering No removes the page and resets the flag, so the next row starts without a
            // question left over.
            user.Answer(platform::MessageAnswer::No);
            common::Screen<TfoCShowImages>()->CheckDelete();
        }
        QVERIFY(!fs::exists("/.cache/tintmill"));
        QVERIFY(!fs::exists(platform::ProgramFolder() + "TmxImages.htm"));
    }

    // The PATH holds only the row's folder: the row's xdg-open, or none at all.
    void aBrowserThatCannotBeStartedIsReportedWithThePage_data() {
        // The rows cover three ways to fail: a script that starts and exits with 3, a script whose
        // interpreter does not exist, and no xdg-open file at all, marked by an empty text.
        QTest::addColumn<QString>("opener");
        QTest::newRow("opener fails") << "#!/bin/sh\nexit 3\n";
        QTest::newRow("opener cannot run") << "#!/nonexistent/interpreter\n";
        QTest::newRow("no opener") << "";
    }
    void aBrowserThatCannotBeStartedIsReportedWithThePage() {
        QFETCH(QString, opener);
        // The row's tag names the folder, so no row can find the opener of another.
        const std::string bin = temp.path().toStdString() + "/" + QTest::currentDataTag();
        fs::create_directories(bin);
        if (!opener.isEmpty()) {
            std::ofstream(bin + "/xdg-open") << opener.toStdString();
            fs::permissions(bin + "/xdg-open", fs::perms::owner_all);
        }
        const QByteArray path = qgetenv("PATH");
        // The old PATH is replaced, not extended; otherwise the stub or an installed xdg-open
        // would be found and the start would succeed.
        qputenv("PATH", QByteArray::fromStdString(bin));
        auto& user = ScriptedUser::Install();
        user.ChooseFiles({images + "anim.gif"});
        common::Screen<TfoCShowImages>()->buCSelectFiles->click();
        // PATH is restored before the first check that could return early. The opener therefore
        // has to be looked up while the click is handled.
        qputenv("PATH", path);
        QVERIFY(common::Screen<TfoCShowImages>()->Model.TempFileWritten);
        // An opener that starts and then fails is known only once it has exited, so the message
        // may come after the click and is waited for.
        QTRY_COMPARE(user.Messages(),
                     std::vector<std::string>{
                         "No browser could be started: No browser could be started to show the page " + Page()});
        QCOMPARE(user.Seen().back().Buttons, platform::MessageButtons::Ok);
        // The page stays for the question on leaving, as after a browser that did start.
        QVERIFY(fs::exists(Page()));
        // The page was written normally, so it goes through the same question, and No deletes it
        // before the next row.
        user.Answer(platform::MessageAnswer::No);
        common::Screen<TfoCShowImages>()->CheckDelete();
        QVERIFY(!fs::exists(Page()));
    }
};

// The application is initialized before the test object and its screens; the value of qExec
// becomes the exit code, so a failed test makes the program fail.
int main(int argc, char** argv) {
    platform::App::Initialize(argc, argv);
    ImageDisplayTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_image_display.moc"
