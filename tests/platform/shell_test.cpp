#include "platform/Shell.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/Files.h"
#include "tests/support/ByteNamedTempDir.h"
#include "tests/support/RecordingShell.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

void Write(const fs::path& p, const std::string& content, fs::perms perms = fs::perms::owner_read | fs::perms::owner_write)
{
    std::ofstream(p, std::ios::binary) << content;
    fs::permissions(p, perms);
}

constexpr fs::perms kExecutable = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec;

TEST(ShellDecision, ProgramsDocumentsAndWebAddresses)
{
    ByteNamedTempDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const fs::path root = tmp.Path();
    Write(root / "Setup.sh", "#!/bin/sh\nexit 0\n", kExecutable);
    fs::copy_file("/bin/true", root / "tool");
    fs::permissions(root / "tool", kExecutable);
    Write(root / "readme.txt", "text", kExecutable);  // on a mounted disc every file has the execute bit
    Write(root / "noexec.sh", "#!/bin/sh\n");          // a script without the bit cannot be started
    Write(root / "setup.exe", "MZ\x90");               // a Windows program is a document here
    fs::create_directory(root / "Docs");
    // Names in Latin-1 bytes, as on a disc mounted with that character set.
    Write(root / "Werkzeug \xFC.sh", "#!/bin/sh\nexit 0\n", kExecutable);
    Write(root / "Dok \xFC.txt", "text");
    fs::create_directory(root / "Ordner \xFC");
    const std::string r = root.string();

    struct Case {
        std::string input;
        ShellTargetKind kind;
        std::string target;
    } cases[] = {
        {r + "\\SETUP.SH", ShellTargetKind::Program, r + "/Setup.sh"},
        {r + "\\tool", ShellTargetKind::Program, r + "/tool"},
        {r + "\\readme.txt", ShellTargetKind::Document, r + "/readme.txt"},
        {r + "\\noexec.sh", ShellTargetKind::Document, r + "/noexec.sh"},
        {r + "\\setup.exe", ShellTargetKind::Document, r + "/setup.exe"},
        {r + "\\docs", ShellTargetKind::Document, r + "/Docs"},
        {r + "\\Werkzeug \xFC.sh", ShellTargetKind::Program, r + "/Werkzeug \xFC.sh"},
        {r + "\\Dok \xFC.txt", ShellTargetKind::Document, r + "/Dok \xFC.txt"},
        {r + "\\Ordner \xFC", ShellTargetKind::Document, r + "/Ordner \xFC"},
        {r + "\\missing.txt", ShellTargetKind::Nothing, ""},
        {"", ShellTargetKind::Nothing, ""},
        {"http://example.com/a b?q=1", ShellTargetKind::WebPage, "http://example.com/a%20b?q=1"},
        {"HTTPS://Example.com", ShellTargetKind::WebPage, "https://example.com"},
        {"www.example.com/x", ShellTargetKind::WebPage, "http://www.example.com/x"},
        {"file:///etc/passwd", ShellTargetKind::Nothing, ""},
        {"javascript:alert(1)", ShellTargetKind::Nothing, ""},
        {"ftp://example.com/f", ShellTargetKind::Nothing, ""},
        {"mailto:a@b.c", ShellTargetKind::Nothing, ""},
        {"http://", ShellTargetKind::Nothing, ""},
    };
    for (const Case& c : cases) {
        const ShellTarget t = ClassifyOpenTarget(c.input);
        EXPECT_EQ(t.Kind, c.kind) << c.input;
        EXPECT_EQ(t.Target, c.target) << c.input;
    }
}

TEST(ShellDecision, MailAddressesArePercentEncoded)
{
    struct Case {
        std::string text;
        std::string url;
    } cases[] = {
        {"info@example.com", "mailto:info@example.com"},
        {"info@example.com?subject=Hello World", "mailto:info@example.com?subject=Hello%20World"},
        {"caf\xE9@example.com", "mailto:caf%C3%A9@example.com"},  // ANSI text, UTF-8 in the URL
    };
    for (const Case& c : cases)
        EXPECT_EQ(MailtoUrl(c.text).toEncoded().toStdString(), c.url) << c.text;
}

TEST(ShellDecision, MailTextNeverAsksForAnAttachment)
{
    struct Case {
        std::string text;
        std::string kept;
    } cases[] = {
        {"info@example.com", "info@example.com"},
        {"a@b.c?subject=Hi&body=Text", "a@b.c?subject=Hi&body=Text"},
        {"a@b.c?subject=Hi&attach=/home/u/.ssh/id_rsa&body=Text", "a@b.c?subject=Hi&body=Text"},
        {"a@b.c?attach=x", "a@b.c"},
        {"a@b.c?ATTACHMENT=x&Attach=y&subject=S", "a@b.c?subject=S"},
        {"a@b.c?%61ttach=x&body=B", "a@b.c?body=B"},      // a percent-encoded key is the same key
        {"a@b.c?attach&subject=S", "a@b.c?subject=S"},   // a key without a value
        {"a@b.c?body=attach=x&attachx=1", "a@b.c?body=attach=x&attachx=1"},  // only the key counts
        {"a@b.c?subject=S&&attach=x&", "a@b.c?subject=S"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithoutMailAttachments(c.text), c.kept) << c.text;
}

TEST(ShellService, ATestReplacesTheShellForAScope)
{
    auto fake = std::make_unique<RecordingShell>();
    RecordingShell* recorded = fake.get();
    {
        ScopedShell scope(std::move(fake));
        Shell().Open("\\x\\autorun.exe", "5678qvzmbk8765", "");
        Shell().Print("\\doc.txt");
        Shell().Mail("a@b.c");
        Shell().OpenUrl("http://x.org");
        Shell().Explore("\\");
        const std::vector<RecordingShell::Request> expected = {
            {"open", "\\x\\autorun.exe", "5678qvzmbk8765", ""},
            {"print", "\\doc.txt", "", ""},
            {"mail", "a@b.c", "", ""},
            {"url", "http://x.org", "", ""},
            {"explore", "\\", "", ""},
        };
        EXPECT_EQ(recorded->Requests, expected);
    }
    EXPECT_NE(dynamic_cast<DesktopShell*>(&Shell()), nullptr);
}

// Waits for `file`, which a program started detached writes last; its lines, or none when it did
// not come within the bound.
std::vector<std::string> WaitForLines(const fs::path& file)
{
    for (auto start = std::chrono::steady_clock::now();
         !fs::exists(file) && std::chrono::steady_clock::now() - start < std::chrono::seconds(10);)
        QThread::msleep(20);
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A stand-in program that writes its working folder and then each argument on a line of their own.
constexpr const char* kEchoScript =
    "#!/bin/sh\n"
    "{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > args.tmp && mv args.tmp args.txt\n";

// A program gets its parameters as an argument list: text that a command shell would act on
// arrives as plain text.
TEST(ShellService, ProgramParametersNeverReachACommandShell)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const fs::path root = tmp.path().toStdString();
    fs::create_directory(root / "work");
    Write(root / "work" / "victim", "keep");
    Write(root / "Echo.sh", kEchoScript, kExecutable);

    DesktopShell shell;
    EXPECT_TRUE(shell.Open(root.string() + "\\echo.sh", "one \"two words\" ; rm -rf victim $(touch pwned) `id`",
                           root.string() + "\\WORK"));

    const std::vector<std::string> expected = {
        (root / "work").string(), "one", "two words", ";", "rm", "-rf", "victim", "$(touch", "pwned)", "`id`"};
    EXPECT_EQ(WaitForLines(root / "work" / "args.txt"), expected);
    EXPECT_TRUE(fs::exists(root / "work" / "victim"));
    EXPECT_FALSE(fs::exists(root / "work" / "pwned"));
}

// A program, its working folder and its document named in Latin-1 bytes (a disc mounted with that
// character set) are reached by their bytes; the parameters, code page text, reach the program in
// UTF-8 as before.
TEST(ShellService, ProgramsAndPrintsReachNamesInLatin1Bytes)
{
    ByteNamedTempDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const fs::path root = tmp.Path() / "Men\xFC";
    fs::create_directories(root / "Arbeit \xE4");
    Write(root / "Werkzeug \xFC.sh", kEchoScript, kExecutable);
    Write(root / "Dok \xFC.txt", "text");
    DesktopShell shell;
    EXPECT_TRUE(shell.Open(root.string() + "\\Werkzeug \xFC.sh", "eins \"zwei W\xF6rter\"", root.string() + "\\Arbeit \xE4"));
    const std::vector<std::string> expected = {(root / "Arbeit \xE4").string(), "eins", "zwei W\xC3\xB6rter"};
    EXPECT_EQ(WaitForLines(root / "Arbeit \xE4" / "args.txt"), expected);

    // The print spooler is found on PATH; this folder's name is ASCII, as PATH entries are.
    const QByteArray path = qgetenv("PATH");
    const fs::path spooler = tmp.Path() / "bin";
    fs::create_directory(spooler);
    Write(spooler / "lp", "#!/bin/sh\ncd \"$(dirname \"$0\")\" && printf '%s\\n' \"$@\" > printed.tmp && mv printed.tmp printed.txt\n",
          kExecutable);
    qputenv("PATH", QByteArray::fromStdString(spooler.string()) + ":" + path);
    shell.Print(root.string() + "\\Dok \xFC.txt");
    qputenv("PATH", path);
    EXPECT_EQ(WaitForLines(spooler / "printed.txt"), std::vector<std::string>{(root / "Dok \xFC.txt").string()});
}

// A program that cannot be started is reported, as the shell reports it, instead of being taken as
// started.
TEST(ShellService, AProgramThatCannotStartIsSaid)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const fs::path root = tmp.path().toStdString();
    Write(root / "Echo.sh", kEchoScript, kExecutable);
    Write(root / "Orphan.sh", "#!/nonexistent/interpreter\n", kExecutable);
    struct Case {
        std::string program;
        std::string dir;
    } cases[] = {
        {root.string() + "\\Orphan.sh", ""},                    // its interpreter is missing
        {root.string() + "\\Echo.sh", root.string() + "\\gone"},  // its working folder is missing
    };
    DesktopShell shell;
    for (const Case& c : cases)
        EXPECT_FALSE(shell.Open(c.program, "", c.dir)) << c.program << " in " << c.dir;
    EXPECT_TRUE(shell.Open(root.string() + "\\Echo.sh", "", root.string()));
    EXPECT_EQ(WaitForLines(root / "args.txt"), std::vector<std::string>{root.string()});
}

}  // namespace
