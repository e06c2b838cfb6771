// Paths named to the user, and folders kept by the program, come in the host's one form whatever
// mix of separators the code computed them with.
#include "platform/ShownPath.h"

#include <gtest/gtest.h>

#include <QUrl>

#include "platform/CodePage.h"

TEST(ShownPath, EverySeparatorIsTheHosts)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/home/u/cd\\AutoRunSrc\\autorun.bin", "/home/u/cd/AutoRunSrc/autorun.bin"},
        {"\\AutoRunSrc\\autorun.bin", "/AutoRunSrc/autorun.bin"},
        {"/already/host", "/already/host"},
        {"relative\\name.txt", "relative/name.txt"},
        {"", ""},
    };
    for (const auto& [path, shown] : cases)
        EXPECT_EQ(platform::ShownPath(path), shown) << path;
}

TEST(FolderPath, KeepsNoTrailingSeparatorButTheRootsOwn)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/home/u/cd\\", "/home/u/cd"}, {"/home/u\\cd//", "/home/u/cd"}, {"\\home\\u\\cd", "/home/u/cd"},
        {"/", "/"},                     {"\\", "/"},                     {"", ""},
    };
    for (const auto& [folder, kept] : cases)
        EXPECT_EQ(platform::FolderPath(folder), kept) << folder;
}

// Host names are UTF-8 and the system's texts code-page bytes: a text naming a host path reads as
// both were written, whichever of them it holds.
TEST(ShownText, HostNamesReadAsWrittenAndCodePageBytesAsBefore)
{
    const std::pair<std::string, QString> cases[] = {
        {"/w/app Men\xC3\xBC \xE6\x97\xA5\xE6\x9C\xAC/autorun.exe", QString::fromUtf8("/w/app Menü 日本/autorun.exe")},
        {"--- SKIPING; FILE IS IN USE /w/\xF0\x9F\x98\x80.txt", QString::fromUtf8("--- SKIPING; FILE IS IN USE /w/😀.txt")},
        // A project text of the code page quoted beside a host path keeps its own reading.
        {"The page \"Gr\xFC\xDF" "e\" cannot be saved: /w/\xC3\xA9t\xC3\xA9", QString::fromUtf8("The page \"Grüße\" cannot be saved: /w/été")},
        {"\x80 99", QString::fromUtf8("€ 99")},
        // Forms UTF-8 does not allow are code-page bytes: overlong, surrogate, beyond U+10FFFF, cut short.
        {"\xC0\xAF", QString::fromUtf8("À¯")},
        {"\xED\xA0\x80", QString::fromUtf8("í\u00A0€")},
        {"\xF4\x90\x80\x80", QString::fromUtf8("ô\u0090€€")},
        {"end \xE6\x97", QString::fromUtf8("end æ—")},
        {"", QString()},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(platform::ShownText(text), shown) << text;
    EXPECT_EQ(platform::HostText(QString::fromUtf8("/w/app Menü 日本")), "/w/app Men\xC3\xBC \xE6\x97\xA5\xE6\x9C\xAC");
}

// A name typed as the system's text is made on the host in UTF-8, and a name listed there reads back
// as the same text, whether the designer made it so or an earlier one wrote the code page's bytes.
TEST(HostNameOfText, NamesAreMadeInUtf8AndReadBackInEitherForm)
{
    const struct {
        std::string Text;      // the system's text (Windows-1252)
        std::string HostName;  // what is made on the host
    } cases[] = {
        {"D\xE9mo logo", "D\xC3\xA9mo logo"},
        {"Gr\xFC\xDF" "e \x80 5", "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC 5"},
        {"Plain 001", "Plain 001"},
        // A byte the code page leaves unassigned comes back as itself.
        {"x\x81y", "x\xC2\x81y"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::HostNameOfText(c.Text), c.HostName) << c.Text;
        EXPECT_EQ(platform::TextOfHostName(c.HostName), c.Text) << c.Text;
        // Written in the code page by an earlier designer: the same text.
        EXPECT_EQ(platform::TextOfHostName(c.Text), c.Text) << c.Text;
    }
    // A name made by another program with letters the code page lacks.
    EXPECT_EQ(platform::TextOfHostName("\xE6\x97\xA5\xE6\x9C\xAC \xC3\xA9"), "?? \xE9");
}

// Under another code page the bytes between host names go through that page as one text, so its
// two-byte characters stay whole.
TEST(ShownText, TheBytesAroundHostNamesGoThroughTheChosenCodePageTogether)
{
    ASSERT_TRUE(platform::SetAnsiCodePage("CP932"));
    const QString shown = platform::ShownText("\x93\xFA\x96\x7B /w/\xC3\xBC");
    platform::SetAnsiCodePage("CP1252");
    EXPECT_EQ(shown, QString::fromUtf8("日本 /w/ü"));
}

// The address a document or web page is opened by, as the desktop's opener receives it: every byte
// of the name kept (a Latin-1 name as its own byte, not a replacement character), and read back as
// the same bytes.
TEST(HostFileUrl, KeepsEveryByteOfTheName)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/cd/Men\xFC/Dok \xFC.txt", "file:///cd/Men%FC/Dok%20%FC.txt"},
        {"/cd/Men\xC3\xBC/a b.html", "file:///cd/Men%C3%BC/a%20b.html"},
        {"/cd/a#b?c%d.txt", "file:///cd/a%23b%3Fc%25d.txt"},
        {"/", "file:///"},
    };
    for (const auto& [path, address] : cases) {
        const QUrl url = platform::HostFileUrl(path);
        EXPECT_EQ(url.toEncoded().toStdString(), address) << path;
        EXPECT_EQ(platform::HostPathOfFileUrl(url), path) << address;
    }
}
