// What a save flushes to disc: the files it writes, and each working copy it gives its new folder
// that no earlier save flushed as it is now. A page left as it was keeps its working copy's file
// when it is written again, and costs no second flush.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <chrono>
#include <filesystem>
#include <functional>

#include "SessionFake.h"
#include "classlib/Dialogs.h"
#include "classlib/Forms.h"
#include "objects/MyLabel.h"
#include "platform/DiscSync.h"
#include "platform/Files.h"
#include "project/ProjectFile.h"
#include "project/SaveProject.h"
#include "tests/support/Compressed.h"
#include "tests/support/FileLinks.h"
#include "tests/support/ScriptedMessages.h"

namespace fs = std::filesystem;

namespace {

using Names = std::vector<std::string>;

// The names each save asked to flush in its new folder.
struct FlushedNamesSync : platform::IDiscSync {
    std::vector<Names>* Saves = nullptr;
    bool Refuse = false;
    bool SyncFilesIn(const std::string&, const Names& names) override
    {
        Saves->push_back(names);
        return !Refuse;
    }
    bool SyncWritten(const std::string&) override { return true; }
    bool SyncFolder(const std::string&) override { return true; }
};

const Names kEveryFile = {"autorun.bin", "MainPage", "SubPage1", "SubPage2"};
const Names kProjectFile = {"autorun.bin"};

struct FlushFixture : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        session.App = dir.filePath("app").toStdString();
        session.Project = dir.filePath("project").toStdString();
        for (const char* tab : {"MainPage", "SubPage1", "SubPage2"}) {
            auto page = NewPageRecord(TPageDefaults::Folder);
            page->TabName = tab;
            page->PageName = tab;
            session.Pages.push_back(std::move(page));
            WriteWorkingCopy(Temp() / tab, Compressed(std::string(tab) + " objects"));
            ChangedAt(tab, LongAgo());
        }
    }
    fs::path Temp() const { return fs::path(session.App) / "Temp"; }
    // As a page left well before the save: its working copy's content last changed an hour ago.
    static fs::file_time_type LongAgo() { return fs::file_time_type::clock::now() - std::chrono::hours(1); }
    void ChangedAt(const std::string& tab, fs::file_time_type time) { fs::last_write_time(Temp() / tab, time); }
    // The names the save asked to flush.
    Names Save(bool refuse = false)
    {
        std::vector<Names> saves;
        auto* sync = new FlushedNamesSync;
        sync->Saves = &saves;
        sync->Refuse = refuse;
        platform::ScopedDiscSync scope{std::unique_ptr<platform::IDiscSync>(sync)};
        SaveProjectFile(session);
        EXPECT_EQ(saves.size(), 1u);
        return saves.empty() ? Names() : saves.back();
    }

    QTemporaryDir dir;
    FakeSession session;
    ScriptedMessages* messages = new ScriptedMessages;
    ScopedMessages messageScope{std::unique_ptr<IMessageService>(messages)};
};

// A working copy is the same file in every save's folder while its page is unchanged: its new
// names change its time of status at each save, never its identity, size or time of content.
TEST_F(FlushFixture, ASaveFlushesWhatItWroteAndNoWorkingCopyAnEarlierSaveFlushedAsItIsNow)
{
    const struct {
        const char* what;
        std::function<void()> before;
        Names flushed;
    } saves[] = {
        {"the first save", nullptr, kEveryFile},
        {"nothing changed since", nullptr, kProjectFile},
        {"a page edited, so a new working copy",
         [&] {
             WriteWorkingCopy(Temp() / "MainPage", Compressed("edited objects"));
             ChangedAt("MainPage", LongAgo());
         },
         {"autorun.bin", "MainPage"}},
        {"nothing changed since the edit", nullptr, kProjectFile},
        // A sync tool or an editor that keeps the file: the same file, its saved page file too, so
        // the save asks first.
        {"a working copy written in place by another program, to the same size",
         [&] {
             std::string theirs = ReadBytes(Temp() / "SubPage1");
             theirs.back() ^= 1;
             WriteBytes(Temp() / "SubPage1", theirs);
             ChangedAt("SubPage1", LongAgo() + std::chrono::minutes(30));
             messages->Answers = {IDYES};
         },
         {"autorun.bin", "SubPage1"}},
        {"nothing changed since that write", nullptr, kProjectFile},
    };
    for (const auto& save : saves) {
        SCOPED_TRACE(save.what);
        if (save.before)
            save.before();
        EXPECT_EQ(Save(), save.flushed);
    }
    EXPECT_EQ(ReadBytes(fs::path(session.Project) / "AutoRunSrc" / "MainPage"), Compressed("edited objects"));
}

// A page copied into the new folder (where no second name can be made) is a file the save wrote; a
// flush that fails remembers nothing; a working copy whose time of content a write right after the
// save looked at it could give again is flushed at every save.
TEST_F(FlushFixture, CopiesFailedFlushesAndUnsettledTimesAreFlushedAgain)
{
    {
        platform::ScopedFileLinker refusing{std::make_unique<RefusingFileLinker>()};
        EXPECT_EQ(Save(), kEveryFile) << "copied";
        EXPECT_EQ(Save(), kEveryFile) << "copied again";
    }
    EXPECT_EQ(Save(), kEveryFile) << "given as second names: the copies were other files";
    EXPECT_EQ(Save(), kProjectFile);

    WriteWorkingCopy(Temp() / "SubPage2", Compressed("edited objects"));
    ChangedAt("SubPage2", LongAgo());
    EXPECT_THROW(Save(true), EFCreateError);
    EXPECT_EQ(Save(), (Names{"autorun.bin", "SubPage2"})) << "after a flush that failed";

    const struct {
        const char* what;
        fs::file_time_type time;
    } unsettled[] = {
        {"ahead of the clock, as after the clock was set back", fs::file_time_type::clock::now() + std::chrono::hours(1)},
        {"of whole seconds, as file systems with coarse times keep them", std::chrono::floor<std::chrono::seconds>(LongAgo())},
    };
    for (const auto& time : unsettled) {
        SCOPED_TRACE(time.what);
        WriteWorkingCopy(Temp() / "MainPage", Compressed(std::string(time.what)));
        ChangedAt("MainPage", time.time);
        EXPECT_EQ(Save(), (Names{"autorun.bin", "MainPage"}));
        EXPECT_EQ(Save(), (Names{"autorun.bin", "MainPage"})) << "saved again";
    }
}

// A page written again as it was keeps its working copy's file, and with it the file its last save
// flushed; a changed page, and a link under the page's name, get a new file.
TEST_F(FlushFixture, AnUnchangedPageKeepsItsWorkingCopysFile)
{
    A_CForm& page = *session.Pages[0];
    auto form = std::make_unique<TForm>(nullptr);
    page.Form = form.get();
    auto* label = new TMLabel(form.get());
    label->SetName("Label1");
    label->SetCaption("As saved");
    label->SetParent(form.get());
    const fs::path copy = Temp() / "MainPage";
    WritePageObjects(session, page);
    ChangedAt("MainPage", LongAgo());
    EXPECT_EQ(Save(), kEveryFile);
    const auto saved = platform::IdentityOf(copy.string());

    WritePageObjects(session, page);
    EXPECT_EQ(platform::IdentityOf(copy.string()), saved);
    EXPECT_EQ(Save(), kProjectFile);

    label->SetCaption("Changed");
    WritePageObjects(session, page);
    EXPECT_NE(platform::IdentityOf(copy.string()), saved);
    const std::string changed = ReadBytes(copy);

    // A link under the page's name, to a file of the very bytes, is replaced; that file stays.
    const fs::path elsewhere = fs::path(dir.path().toStdString()) / "elsewhere";
    fs::rename(copy, elsewhere);
    fs::create_symlink(elsewhere, copy);
    WritePageObjects(session, page);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(copy)));
    EXPECT_EQ(ReadBytes(copy), changed);
    EXPECT_EQ(ReadBytes(elsewhere), changed);
}

}  // namespace
