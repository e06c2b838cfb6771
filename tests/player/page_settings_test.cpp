// Every stored page setting travels whole: from the project file into the designer's record, from
// there into the player's record, into a page window's running settings and its snapshot, and back
// out as the same key line.
#include <gtest/gtest.h>

#include <map>

#include "PlayerTestSupport.h"

namespace {

// A value other than the start value, in the form the writer gives it back, for every key.
const std::map<std::string_view, AnsiString> kOtherValues = {
    {"PageName", "Other Page"},
    {"TabName", "SubPage99"},
    {"Caption", "A caption"},
    {"Width", "321"},
    {"Height", "123"},
    {"BackImageStyle", "Tile"},
    {"BorderStyle", "Sizeable"},
    {"Staytime", "7"},
    {"ClickContinue", "True"},
    {"BackColor", "clRed"},
    {"GradualColor", "$00123456"},
    {"GradualStyle", "TopBottom"},
    {"TransparentColor", "True"},
    {"TransparentColorValue", "clFuchsia"},
    {"StartAction", "Open File"},
    {"Files", "\\docs\\a.txt"},
    {"Parameter", "a=b"},
    {"Closeb", "True"},
    {"HintC", "255"},
    {"HintP", "500"},
    {"Selected", "True"},
    {"Shadow", "True"},
    {"ShadowColor", "clBlue"},
    {"ShadowXoff", "10"},
    {"ShadowYoff", "-4"},
    {"ShadowAlpha", "40"},
    {"FadeIn", "True"},
    {"FadeInDelay", "20"},
    {"FadeInStep", "5"},
    {"FadeOut", "True"},
    {"FadeOutDelay", "30"},
    {"FadeOutStep", "10"},
    {"PageShape", "ShapeImageStretch"},
    {"CursorFile", "\\cursors\\hand.cur"},
    {"CursorHint", "Click me"},
    {"CursorShowHint", "True"},
    {"ObjectLoadFile", "\"Image 1=\\a b.jpg\",Memo1=\\t.txt"},
};

// The key line the record gives when written.
AnsiString KeyLine(const TPageSettings& page, const TPageKey& key)
{
    return " " + AnsiString(key.Name) + " = " + PageKeyText(page, key) + "\r\n";
}

TEST(PageSettings, EveryKeySurvivesFileDesignerPlayerWindowAndSnapshot)
{
    // One sub page per key: the start values but for that key (and a start action, so that a
    // page's Files, Parameter and Closeb are kept).
    TestProject project;
    project.AddPage("MainPage", "Main");
    std::vector<const TPageKey*> keys;
    for (const TPageKey& key : kPageKeyTable) {
        const auto other = kOtherValues.find(key.Name);
        if (other == kOtherValues.end()) {
            ADD_FAILURE() << "no other value for " << key.Name;
            continue;
        }
        auto page = std::make_unique<::A_CForm>();
        page->TabName = "SubPage" + std::to_string(keys.size());
        page->PageName = "Page " + std::to_string(keys.size());
        page->StartAction = "None";
        ASSERT_NE(PageKeyText(TPageSettings(), key), other->second) << key.Name << " starts with that value";
        SetPageKeyText(*page, key, other->second);
        ASSERT_EQ(PageKeyText(*page, key), other->second) << key.Name;
        project.Pages.push_back(std::move(page));
        keys.push_back(&key);
    }
    project.Write();
    const AnsiString file = project.Folder() + "\\AutoRunSrc\\autorun.bin";

    // File -> designer records.
    std::vector<std::unique_ptr<::A_CForm>> designer;
    ReadPageBlocks(ReadProjectFile(file), TPageDefaults::SingleExe,
                   [&](TPageSettings&& page) { designer.push_back(std::make_unique<::A_CForm>(std::move(page))); });
    ASSERT_EQ(designer.size(), keys.size() + 1);

    PlayerRun run;
    ASSERT_TRUE(run.Start(project.ExePath()));
    ASSERT_EQ(run.Loader().PageList.size(), keys.size() + 1);
    for (size_t i = 0; i < keys.size(); ++i) {
        const TPageKey& key = *keys[i];
        SCOPED_TRACE(std::string(key.Name));
        const AnsiString& expected = kOtherValues.at(key.Name);
        const ::A_CForm& read = *designer[i + 1];
        EXPECT_EQ(PageKeyText(read, key), expected) << "designer record";

        // The player's own reader gives the same record; then it starts over from the designer's.
        player::A_CForm& record = *run.Loader().PageList[i + 1];
        EXPECT_EQ(PageKeyText(record, key), expected) << "player record read from the file";
        static_cast<TPageSettings&>(record) = TPageSettings();
        CopyPageSettings(record, read);
        EXPECT_EQ(PageKeyText(record, key), expected) << "player record";

        run.Loader().BuildPageForm(record.PageName, record.TabName);
        TAutoRunForm* window = record.Form;
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(PageKeyText(window->PageRecord, key), expected) << "window";
        EXPECT_EQ(PageKeyText(window->SavedRecord, key), expected) << "snapshot";
        // Written back from the snapshot, every line is the line the file holds.
        EXPECT_EQ(PageBlockText(window->SavedRecord), PageBlockText(read));
        EXPECT_NE(PageBlockText(window->SavedRecord).find(KeyLine(read, key)), AnsiString::npos);
    }
}

TEST(PageSettings, ACopyOfTheSettingsAloneKeepsThePagesIdentity)
{
    player::A_CForm source;
    source.PageName = "Linked";
    source.TabName = "SubPage2";
    source.Caption = "Linked page";
    source.Width = 444;
    source.ObjectLoadFile.Lines = {"Pic=\\p.png"};
    player::A_CForm target;
    target.PageName = "Own";
    target.TabName = "SubPage1";
    target.ExitAccepted = true;
    LoadPageSettings(target, source);
    EXPECT_EQ(target.PageName, "Own");
    EXPECT_EQ(target.TabName, "SubPage1");
    EXPECT_EQ(target.Caption, "Linked page");
    EXPECT_EQ(target.Width, 444);
    EXPECT_EQ(target.ObjectLoadFile.Lines, source.ObjectLoadFile.Lines);
    EXPECT_TRUE(target.ExitAccepted);  // the state flags are the window's own
    LoadPageRecord(target, source);
    EXPECT_EQ(target.PageName, "Linked");
    EXPECT_EQ(target.TabName, "SubPage2");
    EXPECT_TRUE(target.ExitAccepted);
}

}  // namespace
