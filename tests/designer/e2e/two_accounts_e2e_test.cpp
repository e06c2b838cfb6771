// Two ordinary accounts on one computer at once, each at a display of its own, with the designer
// installed for all users by root under umask 027 and started through its start command:
//
// One account's project lies in its home, which others may read. The other account starts on it
// first: the project opens, the designer says once that it cannot be saved there, holds nothing,
// and its save refuses, naming the folder. The owner then starts on the project at its own display:
// it opens without a word, the owner's designer holds it, and it saves. While the owner holds it,
// the reader opens it again all the same.
//
// Both start on the installed default project: it opens in both, each says once that it cannot be
// saved there, and nobody holds its folder.
//
// Both belong to a group whose folder (setgid, group-writable) holds a project: the first to start
// on it holds it, the second is refused, and its box names the account and the program that hold
// it.
//
// An account whose state folder is root's and whose own folder in the temporary folder another
// account made first is refused, and the box names each folder tried with its own cause.
//
// Each outer test starts this same program again under xvfb-run (with the X platform), where its
// inner tests do the work; the inner tests skip when they are not run that way. The second display
// is a virtual X server the inner test starts itself.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileLock.h"
#include "platform/UserFolders.h"
#include "tests/designer/e2e/BuiltInstall.h"
#include "tests/designer/e2e/OrdinaryUser.h"
#include "tests/designer/e2e/ScreenKit.h"
#include "tests/designer/e2e/TwoPageProject.h"
#include "tests/support/MessageBoxText.h"
#include "tests/support/SecondDisplay.h"
#include "tests/support/TestApp.h"

namespace two_accounts_e2e {
namespace {

namespace fs = std::filesystem;
using namespace screen_kit;
using namespace ordinary_user;
using namespace two_page_project;

// The group both accounts belong to, whose folder they share.
constexpr gid_t kSharedGroup = kUser - 4;

void SetMode(const QString& path, mode_t mode) { ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0); }

// One account at the computer: a home, a temporary and a runtime folder of its own in `base`, and
// its designer.
class TAccount {
public:
    TAccount(const QString& base, uid_t id) : Id(id)
    {
        QDir().mkpath(base);
        SetMode(base, 0755);
        Env = UsersEnvironment(base, TUser::AtADesktop, id);
    }
    ~TAccount()
    {
        Designer.kill();
        Designer.waitForFinished(10000);
    }
    QString Home() const { return Env.value("HOME"); }
    // The designer starts on `project`: the account's own settings name it.
    void StartOn(const QString& project) const
    {
        const QString settings = Home() + "/.config/Pelldrin";
        QDir().mkpath(settings);
        WriteTwoPageSettings(settings, project);
        GiveToUser(Home() + "/.config", Id);
    }
    // Starts the designer as the account on the display `display`, in the groups `groups` beside its own.
    void Start(const QString& program, const QString& display, const std::vector<gid_t>& groups = {})
    {
        QProcessEnvironment env = Env;
        env.insert("DISPLAY", display);
        if (display != qEnvironmentVariable("DISPLAY"))
            env.remove("XAUTHORITY");  // the second display keeps no key
        StartAsAccount(Designer, Id, groups, program, env);
        Designer.waitForStarted();
    }
    // The designer's working folder in the account's state folder: one folder for the program folder.
    QString WorkFolder() const
    {
        const QDir kept(Home() + "/.local/state/Pelldrin");
        const QStringList folders = kept.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        return folders.size() == 1 ? kept.filePath(folders[0]) : QString();
    }
    // Waits (bounded) until the designer has opened a project, whose main page's working copy then
    // lies in its working folder; false when it ended or never did.
    bool AwaitOpened(int timeoutMs)
    {
        return WaitFor([&] { return QFileInfo::exists(WorkFolder() + "/Temp/MainPage"); }, timeoutMs) &&
               Designer.state() == QProcess::Running;
    }
    // What the designer printed, and whether it runs, for a failure's message.
    std::string Said()
    {
        const bool running = Designer.state() == QProcess::Running;
        return (running ? std::string("running") : "ended with " + std::to_string(Designer.exitCode()) + " (" +
                                                       Designer.errorString().toStdString() + ")") +
               ", said " + Designer.readAll().toStdString();
    }

    const uid_t Id;
    QProcessEnvironment Env;
    QProcess Designer;
};

// The text of the message box of that title on the test's display, once it shows; the box is then
// answered with its default button until it closes (the main window may bear the same title).
// Empty when none showed.
QString AnswerBox(const QString& title, int timeoutMs = 30000)
{
    const QString box = MessageBoxWindow(title, timeoutMs);
    if (box.isEmpty())
        return {};
    const QString text = CopiedMessageBoxText(box);
    for (int tries = 0; tries < 3 && VisibleWindowIds(title).contains(box); ++tries) {
        PressReturnIn(box);
        WaitFor([&] { return !VisibleWindowIds(title).contains(box); }, 10000);
    }
    EXPECT_FALSE(VisibleWindowIds(title).contains(box)) << "the box stayed: " << text.toStdString();
    return text;
}

// One install for the suite, into a prefix named beyond ASCII, and a second display for each test.
class TwoAccountsOnScreen : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!Inner())
            return;
        base_ = new QTemporaryDir();
        SetMode(base_->path(), 0755);
        installed_ = InstallBuild(Prefix(), 027, installOutput_);
    }
    static void TearDownTestSuite()
    {
        delete base_;
        base_ = nullptr;
    }
    void SetUp() override
    {
        SCREEN_INNER_ONLY();
        ASSERT_TRUE(installed_) << "cmake --install failed:\n" << installOutput_;
        second_.emplace();
        if (!second_->Reason().empty())
            GTEST_SKIP() << second_->Reason();
    }
    static QString Prefix() { return base_->path() + QString::fromUtf8("/Pr\u00e4fix Men\u00fc"); }
    // The program folder as the designer names it: its real path.
    static QString ProgramFolder() { return QFileInfo(Prefix() + "/lib/pelldrin").canonicalFilePath(); }
    static QString StartCommand() { return Prefix() + "/bin/pelldrin"; }
    // A folder for one case's files, which every account may pass through.
    static QString CaseFolder(const QString& name)
    {
        const QString folder = base_->path() + "/" + name;
        QDir().mkpath(folder);
        SetMode(folder, 0755);
        return folder;
    }
    static QString OwnDisplay() { return qEnvironmentVariable("DISPLAY"); }
    const QString& SecondDisplay() const { return second_->Name(); }

    std::optional<TSecondDisplay> second_;

private:
    static inline QTemporaryDir* base_ = nullptr;
    static inline bool installed_ = false;
    static inline std::string installOutput_;
};

TEST_F(TwoAccountsOnScreen, OneReadsTheOthersProjectWhichStaysTheOwnersToOpenAndSave)
{
    const QString folder = CaseFolder("reading");
    TAccount owner(folder + "/owner", kUser);
    TAccount reader(folder + "/reader", kSecondUser);
    // The owner's project in the owner's home, which others may read, as homes are on Debian.
    SetMode(owner.Home(), 0755);
    const QString project = owner.Home() + QString::fromUtf8("/Projekt Men\u00fc \u65e5\u672c");
    WriteTwoPageProject(project);
    GiveToUser(project, kUser);
    owner.StartOn(project);
    reader.StartOn(project);
    const auto before = FilesUnder(project);
    const std::string projectPath = QFile::encodeName(project).toStdString();

    reader.Start(StartCommand(), OwnDisplay());
    ASSERT_TRUE(reader.AwaitOpened(30000)) << "the reader's designer opened nothing: " << reader.Said();
    // The project shows, and then the word about it.
    EXPECT_TRUE(FindColourBox(kMagentaRgb, 30000)) << "the project never showed; on screen: "
                                                   << VisibleWindowTitles().toStdString();
    const QString note = AnswerBox("Information");
    EXPECT_TRUE(note.contains("The project in \"" + project + "\" is open for reading only")) << note.toStdString();
    EXPECT_TRUE(note.contains("so it cannot be saved there")) << note.toStdString();
    EXPECT_FALSE(platform::LockHolderOf(projectPath)) << "the reader holds the owner's project";
    EXPECT_TRUE(MessageBoxWindow("Information", 1000).isEmpty()) << "said more than once";

    // Its save refuses and names the folder; nothing of the folder changes.
    FocusWindow(TProgramRun::DesignerWindow());
    Keys({"ctrl+s"});
    const QString refusal = AnswerBox("Pelldrin");
    EXPECT_TRUE(refusal.contains("The project cannot be saved in \"" + project + "\"")) << refusal.toStdString();
    EXPECT_TRUE(refusal.contains("This folder cannot be written")) << refusal.toStdString();
    EXPECT_EQ(FilesUnder(project), before);

    // The owner starts on it at a display of its own: it opens without a word, held by the owner.
    owner.Start(StartCommand(), SecondDisplay());
    ASSERT_TRUE(owner.AwaitOpened(30000)) << "the owner's designer opened nothing: " << owner.Said();
    const QString projectFile = project + "/AutoRunSrc/autorun.bin";
    const QDateTime was = QFileInfo(projectFile).lastModified();
    {
        const TOnSecondDisplay there(*second_);
        ASSERT_FALSE(WindowId("Pelldrin", 30000).isEmpty()) << "no window at the owner's display";
        EXPECT_TRUE(MessageBoxWindow("Pelldrin", 2000).isEmpty()) << "the owner was refused: " << owner.Said();
        EXPECT_TRUE(MessageBoxWindow("Information", 200).isEmpty()) << "the owner was told something";
        const auto holder = platform::LockHolderOf(projectPath);
        ASSERT_TRUE(holder && holder->Facts) << "nobody holds the owner's project";
        EXPECT_EQ(holder->Facts->Owner, kUser);
        FocusWindow(TProgramRun::DesignerWindow());
        Keys({"ctrl+s"});
        // A designer built with sanitizers on two busy cores takes over 30 s to save and build the player.
        const bool built = WaitFor([&] { return QFileInfo::exists(project + "/autorun.exe"); }, 90000);
        ASSERT_TRUE(built) << "the owner's save built no player; on its screen: "
                           << VisibleWindowTitles().toStdString() << "; " << owner.Said();
    }
    EXPECT_NE(QFileInfo(projectFile).lastModified(), was) << "the project file was not saved";
    EXPECT_EQ(QFileInfo(project + "/autorun.exe").ownerId(), kUser);
    EXPECT_EQ(reader.Designer.state(), QProcess::Running) << reader.Said();

    // While the owner holds it, the reader opens it again, in a designer started anew (with other
    // folders of its own): the owner's hold keeps the reader out no more than the reader's kept the owner.
    reader.Designer.kill();
    reader.Designer.waitForFinished(10000);
    TAccount again(folder + "/reader again", kSecondUser);
    again.StartOn(project);
    again.Start(StartCommand(), OwnDisplay());
    ASSERT_TRUE(again.AwaitOpened(30000)) << "the reader's designer opened nothing: " << again.Said();
    const QString noteAgain = AnswerBox("Information");
    EXPECT_TRUE(noteAgain.contains("The project in \"" + project + "\" is open for reading only"))
        << noteAgain.toStdString();
    EXPECT_TRUE(MessageBoxWindow("Pelldrin", 500).isEmpty()) << "the reader was refused";
    const auto holder = platform::LockHolderOf(projectPath);
    EXPECT_TRUE(holder && holder->Pid == owner.Designer.processId()) << "the owner's designer let go of the project";
}

TEST_F(TwoAccountsOnScreen, BothOpenTheInstalledDefaultProjectAtOnce)
{
    const QString folder = CaseFolder("default project");
    TAccount first(folder + "/first", kUser);
    TAccount second(folder + "/second", kSecondUser);
    const QString shipped = ProgramFolder() + "/CDROM";
    const auto before = FilesUnder(shipped);

    first.Start(StartCommand(), SecondDisplay());
    ASSERT_TRUE(first.AwaitOpened(30000)) << "the first designer opened nothing: " << first.Said();
    second.Start(StartCommand(), OwnDisplay());
    ASSERT_TRUE(second.AwaitOpened(30000)) << "the second designer opened nothing: " << second.Said();
    EXPECT_FALSE(WindowId("Pelldrin", 30000).isEmpty()) << "no window of the second designer";
    const QString note = AnswerBox("Information");
    EXPECT_TRUE(note.contains("The project in \"" + shipped + "\" is open for reading only")) << note.toStdString();
    EXPECT_TRUE(MessageBoxWindow("Pelldrin", 500).isEmpty()) << "the second designer was refused";
    {
        const TOnSecondDisplay there(*second_);
        EXPECT_FALSE(WindowId("Pelldrin", 30000).isEmpty()) << "no window of the first designer";
        EXPECT_FALSE(MessageBoxWindow("Information", 30000).isEmpty()) << "the first designer said nothing";
        EXPECT_TRUE(MessageBoxWindow("Pelldrin", 200).isEmpty()) << "the first designer was refused";
    }
    EXPECT_FALSE(platform::LockHolderOf(QFile::encodeName(shipped).toStdString())) << "a designer holds it";
    for (TAccount* account : {&first, &second}) {
        EXPECT_EQ(account->Designer.state(), QProcess::Running) << account->Said();
        EXPECT_EQ(Inflated(account->WorkFolder() + "/Temp/MainPage"), Inflated(shipped + "/AutoRunSrc/MainPage"));
    }
    EXPECT_EQ(FilesUnder(shipped), before);
}

TEST_F(TwoAccountsOnScreen, OfTwoAccountsWritingAGroupFolderTheSecondIsToldWhoHoldsIt)
{
    const QString folder = CaseFolder("group");
    TAccount first(folder + "/first", kUser);
    TAccount second(folder + "/second", kSecondUser);
    // The group's folder: new files take its group, and the group may write everything in it.
    const QString shared = folder + QString::fromUtf8("/Gruppe Men\u00fc");
    const QString project = shared + QString::fromUtf8("/Projekt \u65e5\u672c");
    WriteTwoPageProject(project);
    GiveToUser(shared, kUser, kSharedGroup);
    for (const auto& entry : fs::recursive_directory_iterator(QFile::encodeName(shared).toStdString()))
        ::chmod(entry.path().c_str(), entry.is_directory() ? 02775 : 0664);
    SetMode(shared, 02775);
    first.StartOn(project);
    second.StartOn(project);
    const auto before = FilesUnder(project);

    first.Start(StartCommand(), SecondDisplay(), {kSharedGroup});
    ASSERT_TRUE(first.AwaitOpened(30000)) << "the first designer opened nothing: " << first.Said();
    const auto holder = platform::LockHolderOf(QFile::encodeName(project).toStdString());
    ASSERT_TRUE(holder) << "the first designer holds nothing";
    EXPECT_EQ(holder->Pid, first.Designer.processId());

    // The second learns whose designer has it: the account by its name, and the program by the
    // name it was started by, as another account's program file is not told.
    second.Start(StartCommand(), OwnDisplay(), {kSharedGroup});
    const QString refusal = AnswerBox("Pelldrin");
    ASSERT_FALSE(refusal.isEmpty()) << "the second designer said nothing; on screen: "
                                    << VisibleWindowTitles().toStdString() << "; " << second.Said();
    EXPECT_TRUE(refusal.contains("The project in \"" + project + "\" is open in another designer: \"" + StartCommand() +
                                 "\" of the account \"" + QString::fromStdString(platform::AccountName(kUser)) +
                                 "\" (process " + QString::number(first.Designer.processId()) + ")"))
        << refusal.toStdString();
    // As before, the wizard comes instead, and cancelled leaves the project alone.
    ASSERT_FALSE(WindowId("New Project Step by Step", 30000).isEmpty()) << VisibleWindowTitles().toStdString();
    EXPECT_TRUE(PressUntilGone("New Project Step by Step", "Escape"));
    EXPECT_EQ(second.Designer.state(), QProcess::Running) << second.Said();
    EXPECT_EQ(FilesUnder(project), before);
    const auto still = platform::LockHolderOf(QFile::encodeName(project).toStdString());
    EXPECT_TRUE(still && still->Pid == first.Designer.processId()) << "the first designer let go of the project";
}

TEST_F(TwoAccountsOnScreen, TheRefusalNamesEachFolderTriedWithItsOwnCause)
{
    const QString folder = CaseFolder("refused");
    TAccount account(folder + "/account", kSecondUser);
    // The state folder is root's, there is no runtime folder, and the account's own folder of the
    // shared temporary folder was made first by another account, with a folder of its own in it.
    const QString state = CaseFolder("refused/state");
    const QString temp = CaseFolder("refused/tmp");
    SetMode(temp, 01777);
    const QString planted = temp + "/Pelldrin-" + QString::number(kSecondUser);
    QDir().mkpath(planted + "/Pelldrin");
    GiveToUser(planted, kUser);
    SetMode(planted, 0777);
    account.Env.insert("XDG_STATE_HOME", state);
    account.Env.remove("XDG_RUNTIME_DIR");
    account.Env.insert("TMPDIR", temp);

    account.Start(StartCommand(), OwnDisplay());
    const QString refusal = AnswerBox("Pelldrin");
    ASSERT_FALSE(refusal.isEmpty()) << "no refusal; on screen: " << VisibleWindowTitles().toStdString() << "; "
                                    << account.Said();
    const QString tag = QString::fromStdString(platform::FolderTag(QFile::encodeName(ProgramFolder()).toStdString()));
    for (const QString& line :
         {"\"" + ProgramFolder() + "\": another account's folder: Permission denied",
          "\"" + state + "/Pelldrin/" + tag + "\": cannot be made in \"" + state +
              "\", another account's folder: Permission denied",
          "\"" + planted + "\": made by another account"}) {
        EXPECT_TRUE(refusal.contains(line)) << "missing: " << line.toStdString() << "\nin: " << refusal.toStdString();
    }
    EXPECT_FALSE(refusal.contains("No such file or directory")) << refusal.toStdString();
    ASSERT_TRUE(account.Designer.waitForFinished(20000)) << "the designer did not end";
    EXPECT_EQ(account.Designer.exitCode(), 1);
    EXPECT_TRUE(QDir(planted).entryList(QDir::AllEntries | QDir::NoDotAndDotDot) == QStringList{"Pelldrin"})
        << "the other account's folder was changed";
}

// The outer test: the inner tests of `filter`, two of them, under xvfb-run.
void RunAsTwoAccounts(const QString& filter)
{
    if (Inner())
        GTEST_SKIP() << "the outer test";
    if (!CanStartAsUser())
        GTEST_SKIP() << "installing as root and starting the designer as two other accounts needs root and setpriv";
    TestApp();
    RunInnerTests(filter, 2);
}

TEST(TwoAccountsEndToEnd, ReadingAnotherAccountsProjectAndTheInstalledOne)
{
    RunAsTwoAccounts("TwoAccountsOnScreen.OneReads*:TwoAccountsOnScreen.BothOpen*");
}

TEST(TwoAccountsEndToEnd, AGroupFolderAndTheRefusalsCauses)
{
    RunAsTwoAccounts("TwoAccountsOnScreen.OfTwo*:TwoAccountsOnScreen.TheRefusal*");
}

}  // namespace
}  // namespace two_accounts_e2e
