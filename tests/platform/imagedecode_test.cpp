#include "platform/ImageDecode.h"
#include "platform/ReadAhead.h"

#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/FreshProcess.h"
#include "platform/ByteOrder.h"
#include "tests/support/TestApp.h"

using platform::DecodeImage;
using platform::byte_order::AppendLE16;
using platform::byte_order::AppendLE32;

namespace {

// Two pixels, red then blue, in each format.
const std::string kPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x01\x08\x02"
    "\x00\x00\x00\x7b\x40\xe8\xdd\x00\x00\x00\x0d\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\x00\x04\xff\x01\x07\x00"
    "\x01\xff\xe2\x23\x9e\x59\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    70);

// The bitmap info header and the two 32-bit pixels (blue, green, red, alpha); `icon` doubles the
// height for the mask that follows, as icons store it.
std::string Dib(bool icon)
{
    std::string d;
    AppendLE32(d, 40);
    AppendLE32(d, 2);
    AppendLE32(d, icon ? 2 : 1);
    AppendLE16(d, 1);
    AppendLE16(d, 32);
    for (int i = 0; i < 6; ++i)
        AppendLE32(d, 0);
    d += std::string("\x00\x00\xff\xff\xff\x00\x00\xff", 8);
    if (icon)
        AppendLE32(d, 0);  // the mask row: nothing clear
    return d;
}

std::string Bmp()
{
    const std::string dib = Dib(false);
    std::string file = "BM";
    AppendLE32(file, uint32_t(14 + dib.size()));
    AppendLE32(file, 0);
    AppendLE32(file, 14 + 40);
    return file + dib;
}

std::string Ico()
{
    const std::string dib = Dib(true);
    std::string file;
    AppendLE16(file, 0);
    AppendLE16(file, 1);
    AppendLE16(file, 1);
    file += std::string("\x02\x01\x00\x00", 4);
    AppendLE16(file, 1);
    AppendLE16(file, 32);
    AppendLE32(file, uint32_t(dib.size()));
    AppendLE32(file, 6 + 16);
    return file + dib;
}

// The image-format plugins this process has loaded, by file name.
std::vector<std::string> LoadedImagePlugins()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    std::vector<std::string> plugins;
    if (!maps.open(QIODevice::ReadOnly))
        return plugins;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype at = line.indexOf("/imageformats/");
        if (at < 0)
            continue;
        const std::string name = line.mid(at + 14).toStdString();
        if (std::find(plugins.begin(), plugins.end(), name) == plugins.end())
            plugins.push_back(name);
    }
    return plugins;
}

void ExpectRedThenBlue(const QImage& image, const char* format)
{
    ASSERT_EQ(image.size(), QSize(2, 1)) << format;
    EXPECT_EQ(image.pixel(0, 0) | 0xFF000000u, qRgb(255, 0, 0)) << format;
    EXPECT_EQ(image.pixel(1, 0) | 0xFF000000u, qRgb(0, 0, 255)) << format;
}

}  // namespace

TEST(ImageDecode, EachFormatIsReadAsItselfOnly)
{
    TestApp();
    ExpectRedThenBlue(DecodeImage(kPng, "PNG"), "PNG");
    ExpectRedThenBlue(DecodeImage(Bmp(), "BMP"), "BMP");
    ExpectRedThenBlue(DecodeImage(Ico(), "ICO"), "ICO");
    // Bytes of another format, cut bytes and nothing at all give no picture.
    EXPECT_TRUE(DecodeImage(kPng, "BMP").isNull());
    EXPECT_TRUE(DecodeImage(Bmp(), "PNG").isNull());
    EXPECT_TRUE(DecodeImage(std::string_view(kPng).substr(0, 40), "PNG").isNull());
    EXPECT_TRUE(DecodeImage({}, "BMP").isNull());
}

// Runs in a fresh copy of the test program, where no picture has been decoded yet.
TEST(ImageDecodeChild, BuiltInFormatsLoadNoPluginAndAnIconLoadsOnlyItsOwn)
{
    if (qEnvironmentVariableIsEmpty("IMAGE_DECODE_CHILD"))
        GTEST_SKIP() << "run by ImageDecode.BuiltInFormatsLoadNoPlugin in a process of its own";
    TestApp();
    ASSERT_EQ(LoadedImagePlugins(), std::vector<std::string>());
    ExpectRedThenBlue(DecodeImage(kPng, "PNG"), "PNG");
    ExpectRedThenBlue(DecodeImage(Bmp(), "BMP"), "BMP");
    EXPECT_EQ(LoadedImagePlugins(), std::vector<std::string>());
    ExpectRedThenBlue(DecodeImage(Ico(), "ICO"), "ICO");
    EXPECT_EQ(LoadedImagePlugins(), std::vector<std::string>{"libqico.so"});
}

TEST(ImageDecode, BuiltInFormatsLoadNoPlugin)
{
    const FreshProcessRun child = RunInFreshProcess("ImageDecodeChild.*", "IMAGE_DECODE_CHILD");
    EXPECT_TRUE(child.Passed()) << child.Output;
}

// Runs in a fresh copy of the test program: the plugin list read ahead on a thread of its own, as
// the player does at its start, loads no plugin, and the pictures decoded after it read as before.
TEST(ImagePluginListChild, TheReadAheadLoadsNoPlugin)
{
    if (qEnvironmentVariableIsEmpty("IMAGE_LIST_CHILD"))
        GTEST_SKIP() << "run by ImageDecode.ThePluginListIsReadAheadWithoutLoadingAPlugin in a process of its own";
    TestApp();
    platform::ReadAhead list(platform::ReadImagePluginList);
    list.Wait();
    EXPECT_EQ(LoadedImagePlugins(), std::vector<std::string>());
    ExpectRedThenBlue(DecodeImage(kPng, "PNG"), "PNG");
    ExpectRedThenBlue(DecodeImage(Bmp(), "BMP"), "BMP");
    EXPECT_EQ(LoadedImagePlugins(), std::vector<std::string>());
}

TEST(ImageDecode, ThePluginListIsReadAheadWithoutLoadingAPlugin)
{
    const FreshProcessRun child = RunInFreshProcess("ImagePluginListChild.*", "IMAGE_LIST_CHILD");
    EXPECT_TRUE(child.Passed()) << child.Output;
}
