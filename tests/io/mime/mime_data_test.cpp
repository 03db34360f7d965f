/*
 * Checks that YMimeData holds one value per format and converts between the typed setters and
 * getters and the raw bytes. Values go in through one side, such as setHtml(), and are read
 * through the other, such as data(). The last test replaces the storage by a derived class that
 * makes its values when asked.
 */
#include "support/bytes.h"
#include "support/strings.h"

#include <tovrane/io/mime_data.h>
#include <tovrane/io/url.h>

using namespace Tovrane;
using namespace Tovrane::test;

TEST(MimeData, KeepsEachFormatOnceInTheOrderStored)
{
    YMimeData mime;
    mime.setText("a");
    mime.setImageData(1);
    mime.setColorData(2);
    mime.setText("b");
    // Setting the text again replaces "a" and moves the format to the end, behind image and color.
    EXPECT_EQ(mime.formats().join(" "), "application/x-yx-image application/x-color text/plain");
    EXPECT_EQ(mime.text(), "b");
    EXPECT_TRUE(mime.imageData() == 1 && mime.colorData() == 2);
    // Format names are compared with regard to case.
    EXPECT_FALSE(mime.hasFormat("TEXT/PLAIN") || mime.hasHtml());

    mime.removeFormat("text/plain");
    EXPECT_TRUE(!mime.hasText() && mime.data("text/plain").isNull() && mime.hasImage());
    mime.clear();
    EXPECT_TRUE(mime.formats().isEmpty());
}

TEST(MimeData, ConvertsBetweenTextAndBytes)
{
    YMimeData mime;
    mime.setHtml(u"\u00e9"_y);
    EXPECT_EQ(mime.data("text/html"), "\xc3\xa9");

    const YByteArray page =
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">\xc3\xa9";
    mime.setData("text/html", page);
    mime.setData("text/plain", page);
    // html() follows the charset named in the page and makes two characters of the two bytes;
    // text() ignores it and reads them as one in UTF-8.
    EXPECT_EQ(mime.html().right(3), u">\u00c3\u00a9"_y);
    EXPECT_EQ(mime.text().right(2), u">\u00e9"_y);
}

TEST(MimeData, ConvertsBetweenUrlsAndBytes)
{
    YMimeData mime;
    // Reading puts up with a leading blank, both kinds of line end, an empty line and a closing
    // zero byte. Writing, below, ends each URL with \r\n.
    mime.setData("text/uri-list", YByteArray(" http://a/x%20y\r\n\nftp://b/\n").append('\0'));
    const YList<YUrl> urls = mime.urls();
    ASSERT_EQ(urls.size(), 2);
    EXPECT_EQ(urls[0].path(), "/x y");

    mime.setUrls(urls);
    EXPECT_TRUE(mime.hasUrls() && mime.urls() == urls);
    EXPECT_EQ(mime.data("text/uri-list"), "http://a/x%20y\r\nftp://b/\r\n");
}

TEST(MimeData, AsksADerivedClassOnDemand)
{
    struct OnDemand : YMimeData {
        YStringList formats() const override { return YStringList("text/plain"); }
        YVariant retrieveData(const YString &format, YVariant::Type type) const override
        {
            return format + " as " + YVariant::typeToName(type);
        }
    } mime;
    EXPECT_TRUE(mime.hasText());
    EXPECT_EQ(mime.text(), "text/plain as YString");
    // "a/b" is not among the formats(), yet data() asks for it, and with the byte array type where
    // text() asks for a string.
    EXPECT_EQ(mime.data("a/b"), "a/b as YByteArray");
}
