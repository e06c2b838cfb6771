#include "platform/Shell.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/Files.h"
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
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const fs::path root = tmp.path().toStdString();
    Write(root / "Setup.sh", "#!/bin/sh\nexit 0\n", kExecutable);
    fs::copy_file("/bin/true", root / "tool");
    fs::permissions(root / "tool", kExecutable);
    Write(root / "readme.txt", "text", kExecutable);  // on a mounted disc every file has the execute bit
    Write(root / "noexec.sh", "#!/bin/sh\n");          // a script without the bit cannot be started
    Write(root / "setup.exe", "MZ\x90");               // a Windows program is a document here
    fs::create_directory(root / "Docs");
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

// A program gets its parameters as an argument list: text that a command shell would act on
// arrives as plain text.
TEST(ShellService, ProgramParametersNeverReachACommandShell)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const fs::path root = tmp.path().toStdString();
    fs::create_directory(root / "work");
    Write(root / "work" / "victim", "keep");
    Write(root / "Echo.sh",
          "#!/bin/sh\n"
          "{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > args.tmp && mv args.tmp args.txt\n",
          kExecutable);

    DesktopShell shell;
    shell.Open(root.string() + "\\echo.sh", "one \"two words\" ; rm -rf victim $(touch pwned) `id`",
               root.string() + "\\WORK");

    const fs::path out = root / "work" / "args.txt";
    for (auto start = std::chrono::steady_clock::now();
         !fs::exists(out) && std::chrono::steady_clock::now() - start < std::chrono::seconds(10);)
        QThread::msleep(20);
    ASSERT_TRUE(fs::exists(out));
    std::ifstream in(out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    const std::vector<std::string> expected = {
        (root / "work").string(), "one", "two words", ";", "rm", "-rf", "victim", "$(touch", "pwned)", "`id`"};
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(fs::exists(root / "work" / "victim"));
    EXPECT_FALSE(fs::exists(root / "work" / "pwned"));
}

}  // namespace
