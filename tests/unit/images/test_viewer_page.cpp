/*
 * Pins the HTML of the viewer page and the string rules that pick an image's reader from its path.
 * A page is PageHead, then an image block, then PageEnd, joined as plain strings. Width, height
 * and file size are handed in as arguments, so the tests need no image files. The expected texts
 * hold every space and CRLF, so a change of layout shows up here.
 */
#include <gtest/gtest.h>

#include "images/core/ImageNames.h"
#include "images/core/ViewerPage.h"

using namespace images;

namespace {

TEST(ViewerPage, OneImagePageByteForByte) {
    std::string page = PageHead("/pics/") + PageImageBlock("/pics/", "photo.jpg", 640, 480, "12345") + PageEnd();
    EXPECT_EQ(page, "<HTML>\r\n"
                    "<HEAD>\r\n"
                    "<TITLE>Display images</TITLE>\r\n"
                    "</HEAD>\r\n"
                    "<BODY>\r\n"
                    "<CENTER>\r\n"
                    "<H1>Images from</H1>\r\n"
                    "<H2>/pics/</H2>\r\n"
                    "</CENTER>\r\n"
                    "<IMG SRC=\"/pics/photo.jpg\">\r\n"
                    "<PRE>photo.jpg      Width 640    Height 480    File Size 12345</PRE>\r\n"
                    "</BODY>\r\n"
                    "</HTML>\r\n");
}

TEST(ViewerPage, NamesCannotBreakThePage) {
    // Each row pairs a folder and name with the first line of the image block and the heading they
    // must give. In the source "%", "#" and "?" are percent-encoded, since a browser would read
    // them as an escape, a fragment or a query. Shown text uses character references instead: the
    // bytes E6 97 A5 are U+65E5, which is 26085 in decimal.
    struct Row {
        const char* folder;
        const char* name;
        const char* imageLine;
        const char* heading;
    };
    const Row rows[] = {
        {"/a&b/", "x<y>.gif", "<IMG SRC=\"/a&amp;b/x&lt;y&gt;.gif\">\r\n", "<H2>/a&amp;b/</H2>\r\n"},
        {"/p/", "q\"r.png", "<IMG SRC=\"/p/q&quot;r.png\">\r\n", "<H2>/p/</H2>\r\n"},
        {"/50%/", "#1?.jpg", "<IMG SRC=\"/50%25/%231%3F.jpg\">\r\n", "<H2>/50%/</H2>\r\n"},
        // The page declares no encoding, so it keeps to ASCII whatever a browser would guess.
        {"/my pics/\xe6\x97\xa5/", "caf\xc3\xa9.jpg", "<IMG SRC=\"/my pics/%E6%97%A5/caf%C3%A9.jpg\">\r\n",
         "<H2>/my pics/&#26085;/</H2>\r\n"},
        {"/a\\b/", "x\ny\t.png ", "<IMG SRC=\"/a%5Cb/x%0Ay%09.png%20\">\r\n", "<H2>/a\\b/</H2>\r\n"},
        // Bytes that are not UTF-8: encoded in the source, U+FFFD where they are shown.
        {"/caf\xe9/", "\xff.gif", "<IMG SRC=\"/caf%E9/%FF.gif\">\r\n", "<H2>/caf&#65533;/</H2>\r\n"},
    };
    for (const Row& r : rows) {
        std::string block = PageImageBlock(r.folder, r.name, 1, 2, "");
        // The + 2 keeps the CRLF in the compared line. A raw line break in a name cannot end it
        // early, because it comes out as %0A.
        EXPECT_EQ(block.substr(0, block.find("\r\n") + 2), r.imageLine) << r.name;
        EXPECT_NE(PageHead(r.folder).find(r.heading), std::string::npos) << r.folder;
    }
    // Skipping the length of the expected IMG line leaves the PRE line. An empty size text still
    // leaves the space after "File Size".
    EXPECT_EQ(PageImageBlock("/p/", "a<b.gif", 0, 0, "").substr(std::string("<IMG SRC=\"/p/a&lt;b.gif\">\r\n").size()),
              "<PRE>a&lt;b.gif      Width 0    Height 0    File Size </PRE>\r\n");
    EXPECT_EQ(PageImageBlock("/p/", "\xf0\x9f\x8e\xa8 \xff.gif", 0, 0, "")
                  .substr(std::string("<IMG SRC=\"/p/%F0%9F%8E%A8 %FF.gif\">\r\n").size()),
              "<PRE>&#127912; &#65533;.gif      Width 0    Height 0    File Size </PRE>\r\n");
}

TEST(ImageNames, ExtensionRules) {
    EXPECT_EQ(SizeScreenExtension("/a/b/photo.JPG"), "jpg");
    // The dot is looked for in the whole path, so a dotted folder gives "pics/logo", which
    // ReaderForExtension maps to None below. A dot at the end gives an empty extension, while no
    // dot gives nullopt.
    EXPECT_EQ(SizeScreenExtension("/my.pics/logo"), "pics/logo");
    EXPECT_EQ(SizeScreenExtension("/pics/logo."), "");
    EXPECT_EQ(SizeScreenExtension("/pics/logo"), std::nullopt);
    EXPECT_EQ(ReaderForExtension("jpeg"), SizeReader::Jpeg);
    EXPECT_EQ(ReaderForExtension("wmf"), SizeReader::Metafile);
    EXPECT_EQ(ReaderForExtension("bmp"), SizeReader::Bmp);
    EXPECT_EQ(ViewerReaderForExtension(".jpeg"), SizeReader::Jpeg);
    EXPECT_EQ(ViewerReaderForExtension(".bmp"), SizeReader::None);  // the page measures only its three kinds
    EXPECT_EQ(ReaderForExtension("pics/logo"), SizeReader::None);
    // This form keeps the dot, as ViewerReaderForExtension expects it, and gives an empty string
    // where there is none.
    EXPECT_EQ(ViewerExtension("A.JPEG"), ".jpeg");
    EXPECT_EQ(ViewerExtension("noext"), "");
    EXPECT_EQ(CountDots("/my.pics/copy.jpg"), 2);
    EXPECT_EQ(CountDots("/pics/copy"), 0);
    EXPECT_EQ(NamePart("/pics/a.gif"), "a.gif");
    EXPECT_EQ(FolderPart("/pics/a.gif"), "/pics/");
}

}  // namespace
