// The file and object pickers and the copy-in rule: references relative to the project folder,
// copies made only with the user's consent into a folder of the project, the folder tree that
// never offers "AutoRunSrc", and the dialogs that edit a file, an object's file and a load list.
#include <QStandardItem>
#include <filesystem>
#include <QTemporaryDir>
#include <QTreeView>
#include <QTreeWidget>
#include <algorithm>

#include "classlib/ShellTreeView.h"
#include "designer/CopyFileForm.h"
#include "designer/CopyIn.h"
#include "designer/FileForm.h"
#include "designer/ObjectSettingForm.h"
#include "designer/ReportList.h"
#include "designer/SelectObjectForm.h"
#include "platform/Files.h"
#include "tests/designer/DialogTestKit.h"
#include "tests/designer/EditorHostFake.h"
#include "tests/designer/HostNameSamples.h"

namespace {

class PickersTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        root_ = dir_.path().toStdString();
        for (const char* folder : {"Disc/Media", "Disc/AutoRunSrc", "Disc/Media/autorunsrc/deep", "Disc/Media/Sub",
                                   "Disc2", "Outside"})
            platform::ForceDirectories(root_ + "/" + folder);
        host.Folder = root_ + "/Disc";
        platform::WriteFileBytes(root_ + "/Outside/a b.wav", "RIFF");
        platform::WriteFileBytes(root_ + "/Disc2/in sibling.wav", "RIFF2");
        platform::WriteFileBytes(root_ + "/Disc/Media/inside.wav", "RIFF3");
    }
    // Chooses the folder of that path in the shown folder picker and presses OK.
    static std::function<void(QWidget&)> PickFolder(TCopyFileForm& picker, std::string path)
    {
        return [&picker, path](QWidget& w) {
            QStandardItem* node = picker.MyShellTreeView1->FindNode(path);
            ASSERT_NE(node, nullptr) << path;
            picker.MyShellTreeView1->Select(node);
            PressButton(w, "OK");
        };
    }

    QTemporaryDir dir_;
    std::string root_;
    FakeEditorHost host;
    TCopyFileForm picker{nullptr};
};

TEST(ProjectReferences, AreThePathBehindTheProjectFolderWithBackslashes)
{
    EXPECT_EQ(ProjectReference("/p/Disc/Media/a.wav", "/p/Disc"), "\\Media\\a.wav");
    EXPECT_EQ(ProjectReference("/p/Disc", "/p/Disc"), "");
    EXPECT_EQ(ProjectReference("C:\\Disc\\x.txt", "C:\\Disc"), "\\x.txt");
}

TEST_F(PickersTest, CopyInKeepsInsideFilesAndCopiesOutsideOnesOnlyWithConsent)
{
    const std::string outside = root_ + "/Outside/a b.wav";
    const std::string copied = root_ + "/Disc/Media/a b.wav";
    struct Case {
        const char* name;
        std::string chosen;
        std::deque<int> answers;             // to "File not In CdRom Directory, copy it?"
        std::vector<std::string> pickFolder;  // empty: the picker is cancelled; "": OK with nothing selected
        std::optional<AnsiString> reference;
        bool asked;
    } cases[] = {
        {"inside", root_ + "/Disc/Media/inside.wav", {}, {}, AnsiString("\\Media\\inside.wav"), false},
        {"inside, other letter case", root_ + "/disc/MEDIA/inside.wav", {}, {}, AnsiString("\\MEDIA\\inside.wav"), false},
        {"outside, copy refused", outside, {IDCANCEL}, {}, std::nullopt, true},
        {"outside, folder cancelled", outside, {IDOK}, {}, std::nullopt, true},
        {"outside, OK with nothing selected, then cancelled", outside, {IDOK}, {""}, std::nullopt, true},
        {"sibling named like the project", root_ + "/Disc2/in sibling.wav", {IDCANCEL}, {}, std::nullopt, true},
        {"outside, copied", outside, {IDOK}, {root_ + "/Disc/Media"}, AnsiString("\\Media\\a b.wav"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Messages().Prompts.clear();
        Messages().Answers = c.answers;
        bool nothingSelected = false;
        for (const std::string& folder : c.pickFolder) {
            // OK with nothing selected says so and keeps the picker open.
            if (folder.empty()) {
                nothingSelected = true;
                Script().Steps.push_back([this](QWidget& w) {
                    picker.MyShellTreeView1->Select(nullptr);  // the offered folder given up
                    PressButton(w, "OK");
                    PressButton(w, "Cancel");
                });
            } else {
                Script().Steps.push_back(PickFolder(picker, folder));
            }
        }
        if (!c.answers.empty() && c.answers.front() == IDOK && c.pickFolder.empty())
            Script().Steps.push_back([](QWidget& w) { PressButton(w, "Cancel"); });
        const bool existedBefore = platform::FileExists(copied);
        EXPECT_EQ(CopyIntoProject(c.chosen, host.Folder, picker), c.reference);
        ASSERT_EQ(Messages().Prompts.size(), (c.asked ? 1u : 0u) + (nothingSelected ? 1u : 0u));
        if (c.asked) {
            EXPECT_EQ(Messages().Prompts[0].Text, "File not In CdRom Directory, copy it?");
            EXPECT_EQ(Messages().Prompts[0].Caption, "Information");
            EXPECT_EQ(Messages().Prompts[0].Flags, MB_OKCANCEL | MB_ICONINFORMATION);
        }
        if (nothingSelected) {
            EXPECT_EQ(Messages().Prompts[1].Text, "Please select a folder.");
            EXPECT_EQ(Messages().Prompts[1].Caption, "Information");
        }
        EXPECT_EQ(platform::FileExists(copied), existedBefore || c.reference == AnsiString("\\Media\\a b.wav"));
    }
    EXPECT_EQ(platform::ReadFileBytes(copied), "RIFF");
    // Nothing landed at the file-system root or in the project folder itself.
    EXPECT_FALSE(platform::FileExists(root_ + "/Disc/a b.wav"));
    EXPECT_FALSE(platform::FileExists("/a b.wav"));
}

// The project already holds a file of the chosen file's name: the same bytes are used as they are,
// other bytes are replaced only when the user says Yes, No copies under a free name, Cancel copies
// nothing.
TEST_F(PickersTest, CopyInAsksBeforeReplacingADifferentFileOfTheSameName)
{
    const std::string outside = root_ + "/Outside/readme.txt", own = root_ + "/Disc/Media/readme.txt";
    const std::string other = root_ + "/Disc/Media/readme (2).txt";
    struct Case {
        const char* name;
        std::string outsideBytes;
        std::deque<int> answers;  // to the copy question, then to the one about the project's file
        std::optional<AnsiString> reference;
        std::string ownAfter;      // the project's readme.txt afterwards
        bool otherMade;            // "readme (2).txt" holds the chosen file
    } cases[] = {
        {"the same file", "project's own", {IDOK}, AnsiString("\\Media\\readme.txt"), "project's own", false},
        {"a different file, cancelled", "chosen", {IDOK, IDCANCEL}, std::nullopt, "project's own", false},
        {"a different file, another name", "chosen", {IDOK, IDNO}, AnsiString("\\Media\\readme (2).txt"),
         "project's own", true},
        {"a different file, replaced", "chosen", {IDOK, IDYES}, AnsiString("\\Media\\readme.txt"), "chosen", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::WriteFileBytes(own, "project's own");
        platform::DeleteFile(other);
        platform::WriteFileBytes(outside, c.outsideBytes);
        Messages().Prompts.clear();
        Messages().Answers = c.answers;
        Script().Steps.push_back(PickFolder(picker, root_ + "/Disc/Media"));
        EXPECT_EQ(CopyIntoProject(outside, host.Folder, picker), c.reference);
        ASSERT_EQ(Messages().Prompts.size(), c.answers.size());
        if (c.answers.size() == 2) {
            const ScriptedMessages::Prompt& asked = Messages().Prompts[1];
            EXPECT_EQ(asked.Flags, MB_YESNOCANCEL | MB_ICONQUESTION);
            EXPECT_NE(asked.Text.find(own), AnsiString::npos) << asked.Text;
            EXPECT_NE(asked.Text.find("\"readme (2).txt\""), AnsiString::npos) << asked.Text;
        }
        EXPECT_EQ(platform::ReadFileBytes(own), c.ownAfter);
        EXPECT_EQ(platform::FileExists(other), c.otherMade);
        if (c.otherMade) {
            EXPECT_EQ(platform::ReadFileBytes(other), "chosen");
        }
    }
}

TEST_F(PickersTest, AFailedCopyShowsTheErrorAndGivesNoReference)
{
    Messages().Answers = {IDOK};
    Script().Steps.push_back(PickFolder(picker, root_ + "/Disc/Media"));
    EXPECT_EQ(CopyIntoProject(root_ + "/Outside/missing.wav", host.Folder, picker), std::nullopt);
    ASSERT_EQ(Messages().Prompts.size(), 2u);  // the question, then the error box
    EXPECT_NE(Messages().Prompts[1].Text.find("missing.wav"), AnsiString::npos);
}

// A slide show's folder chosen outside the project is copied in whole, with consent, under its own
// name; links in it are not followed, and a folder holding the project is refused.
TEST_F(PickersTest, FolderCopyInTakesTheWholeFolderOnlyWithConsent)
{
    const std::string pictures = root_ + "/Outside/Holiday";
    platform::ForceDirectories(pictures + "/Beach");
    platform::WriteFileBytes(pictures + "/a.bmp", "BM-a");
    platform::WriteFileBytes(pictures + "/Beach/b.jpg", "JPEG-b");
    std::filesystem::create_symlink(root_ + "/Disc2", pictures + "/elsewhere");
    const std::string copy = root_ + "/Disc/Media/Holiday";
    const AnsiString copied = root_ + "/Disc/Media\\Holiday";  // as the picker's folder and the name join
    struct Case {
        const char* name;
        std::string chosen;
        std::deque<int> answers;  // to "Folder not In CdRom Directory, copy it?"
        bool pick;                // the Media folder is chosen in the picker (else it is cancelled)
        std::optional<AnsiString> result;
        const char* message;      // the first message shown; empty: none
    } cases[] = {
        {"inside", root_ + "/Disc/Media", {}, false, AnsiString(root_ + "/Disc/Media"), ""},
        {"outside, refused", pictures, {IDCANCEL}, false, std::nullopt, "Folder not In CdRom Directory, copy it?"},
        {"outside, picker cancelled", pictures, {IDOK}, false, std::nullopt, "Folder not In CdRom Directory, copy it?"},
        {"holding the project", root_, {}, false, std::nullopt, "holds the CD-ROM base folder"},
        {"outside, copied", pictures, {IDOK}, true, copied, "Folder not In CdRom Directory, copy it?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Messages().Prompts.clear();
        Messages().Answers = c.answers;
        if (!c.answers.empty() && c.answers.front() == IDOK)
            Script().Steps.push_back(c.pick ? PickFolder(picker, root_ + "/Disc/Media")
                                            : [](QWidget& w) { PressButton(w, "Cancel"); });
        EXPECT_EQ(CopyFolderIntoProject(c.chosen, host.Folder, picker), c.result);
        ASSERT_EQ(Messages().Prompts.empty(), *c.message == 0);
        if (*c.message) {
            EXPECT_NE(Messages().Prompts[0].Text.find(c.message), AnsiString::npos) << Messages().Prompts[0].Text;
        }
        EXPECT_EQ(platform::DirectoryExists(copy), c.result == copied);
    }
    EXPECT_EQ(platform::ReadFileBytes(copy + "/a.bmp"), "BM-a");
    EXPECT_EQ(platform::ReadFileBytes(copy + "/Beach/b.jpg"), "JPEG-b");
    EXPECT_FALSE(platform::PathExists(copy + "/elsewhere"));
    EXPECT_FALSE(platform::PathExists(root_ + "/Disc/Media/" + dir_.path().section('/', -1).toStdString()));

    // A copy that cannot be made shows the error and leaves nothing: a file stands where the
    // folder's copy would go.
    platform::WriteFileBytes(root_ + "/Disc/Sub", "a file");
    Messages().Prompts.clear();
    Messages().Answers = {IDOK};
    Script().Steps.push_back(PickFolder(picker, root_ + "/Disc"));
    platform::ForceDirectories(root_ + "/Outside/Sub");
    EXPECT_EQ(CopyFolderIntoProject(root_ + "/Outside/Sub", host.Folder, picker), std::nullopt);
    ASSERT_EQ(Messages().Prompts.size(), 2u);
    EXPECT_NE(Messages().Prompts[1].Text.find("Sub"), AnsiString::npos);
    EXPECT_EQ(platform::ReadFileBytes(root_ + "/Disc/Sub"), "a file");
}

// A slide show's folder copied in where the project already has a folder of its name: files of
// the same bytes stay, files of other bytes are replaced only when the user says Yes, No copies
// the folder under a free name, Cancel copies nothing.
TEST_F(PickersTest, FolderCopyInAsksBeforeReplacingFilesOfAnExistingFolder)
{
    const std::string pictures = root_ + "/Outside/Holiday", copy = root_ + "/Disc/Media/Holiday";
    const std::string other = root_ + "/Disc/Media/Holiday (2)";
    platform::ForceDirectories(pictures + "/Beach");
    platform::WriteFileBytes(pictures + "/same.bmp", "same");
    platform::WriteFileBytes(pictures + "/Beach/b.jpg", "chosen b");
    platform::WriteFileBytes(pictures + "/new.bmp", "new");
    struct Case {
        const char* name;
        std::string projectB;     // the project's Holiday/Beach/b.jpg before the copy
        std::deque<int> answers;  // to the copy question, then to the one about the project's files
        std::optional<AnsiString> result;
        std::string bAfter;       // the project's Holiday/Beach/b.jpg afterwards
        bool newCopied;           // Holiday/new.bmp was added
    } cases[] = {
        {"only the same files", "chosen b", {IDOK}, AnsiString(root_ + "/Disc/Media\\Holiday"), "chosen b", true},
        {"a different file, cancelled", "project's b", {IDOK, IDCANCEL}, std::nullopt, "project's b", false},
        {"a different file, another name", "project's b", {IDOK, IDNO}, AnsiString(root_ + "/Disc/Media\\Holiday (2)"),
         "project's b", false},
        {"a different file, replaced", "project's b", {IDOK, IDYES}, AnsiString(root_ + "/Disc/Media\\Holiday"),
         "chosen b", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::RemoveTree(copy);
        platform::RemoveTree(other);
        platform::ForceDirectories(copy + "/Beach");
        platform::WriteFileBytes(copy + "/same.bmp", "same");
        platform::WriteFileBytes(copy + "/Beach/b.jpg", c.projectB);
        Messages().Prompts.clear();
        Messages().Answers = c.answers;
        Script().Steps.push_back(PickFolder(picker, root_ + "/Disc/Media"));
        EXPECT_EQ(CopyFolderIntoProject(pictures, host.Folder, picker), c.result);
        ASSERT_EQ(Messages().Prompts.size(), c.answers.size());
        if (c.answers.size() == 2) {
            const ScriptedMessages::Prompt& asked = Messages().Prompts[1];
            EXPECT_EQ(asked.Flags, MB_YESNOCANCEL | MB_ICONQUESTION);
            EXPECT_NE(asked.Text.find(copy + "/Beach/b.jpg"), AnsiString::npos) << asked.Text;
            EXPECT_NE(asked.Text.find("\"Holiday (2)\""), AnsiString::npos) << asked.Text;
        }
        EXPECT_EQ(platform::ReadFileBytes(copy + "/Beach/b.jpg"), c.bAfter);
        EXPECT_EQ(platform::ReadFileBytes(copy + "/same.bmp"), "same");
        EXPECT_EQ(platform::FileExists(copy + "/new.bmp"), c.newCopied);
        EXPECT_EQ(platform::DirectoryExists(other), c.answers.size() == 2 && c.answers.back() == IDNO);
        if (platform::DirectoryExists(other)) {
            EXPECT_EQ(platform::ReadFileBytes(other + "/Beach/b.jpg"), "chosen b");
            EXPECT_EQ(platform::ReadFileBytes(other + "/new.bmp"), "new");
        }
    }
}

TEST_F(PickersTest, FolderTreeNeverOffersTheStorageFolderAtAnyDepth)
{
    EXPECT_EQ(picker.Caption(), "Select Folder");
    EXPECT_EQ(picker.ClientWidth(), 536);
    EXPECT_EQ(picker.ClientHeight(), 348);
    std::vector<QString> seen;
    Script().Steps.push_back([&](QWidget&) {
        TShellTreeView& tree = *picker.MyShellTreeView1;
        QStandardItem* root = tree.RootNode();
        seen.push_back(root->text());
        for (int i = 0; i < root->rowCount(); ++i)
            seen.push_back(root->child(i)->text());
        QStandardItem* media = tree.FindNode(root_ + "/Disc/Media");
        tree.TreeWidget()->expand(media->index());  // as the user opens it
        for (int i = 0; i < media->rowCount(); ++i)
            seen.push_back(media->child(i)->text());
    });
    EXPECT_FALSE(picker.Execute(host.Folder, "1"));
    EXPECT_EQ(picker.Label1->Caption(), "Copy file to CD-ROM base Folder");
    EXPECT_EQ(seen, (std::vector<QString>{QString::fromStdString("CD-ROM base Folder [" + host.Folder + "]"), "Media",
                                          "Sub"}));
}

TEST_F(PickersTest, FolderPickerOpensWithTheProjectFolderCurrentSoOkTakesIt)
{
    // Each opening offers the project folder afresh, also after another folder was chosen.
    for (const std::string& chosenBefore : {std::string(), root_ + "/Disc/Media"}) {
        SCOPED_TRACE(chosenBefore);
        if (!chosenBefore.empty()) {
            Script().Steps.push_back(PickFolder(picker, chosenBefore));
            ASSERT_TRUE(picker.Execute(host.Folder, "1"));
        }
        Messages().Prompts.clear();
        QString current, selected;
        Script().Steps.push_back([&](QWidget& w) {
            TShellTreeView& tree = *picker.MyShellTreeView1;
            current = tree.TreeWidget()->currentIndex().data().toString();
            selected = tree.Selected() ? tree.Selected()->text() : QString("(nothing)");
            PressButton(w, "OK");
        });
        const QString offered = QString::fromStdString("CD-ROM base Folder [" + host.Folder + "]");
        EXPECT_TRUE(picker.Execute(host.Folder, "1"));
        EXPECT_EQ(current, offered);
        EXPECT_EQ(selected, offered);
        EXPECT_TRUE(Messages().Prompts.empty()) << Messages().Prompts.front().Text;
        EXPECT_EQ(picker.SelectedFolder, host.Folder);
    }
}

TEST_F(PickersTest, FileFormTrimsOnOkAndEnterCancels)
{
    TFileForm form(nullptr, host, picker);
    EXPECT_EQ(form.Caption(), "File");
    Script().Steps.push_back([&](QWidget& w) {
        TypeText(*form.Edit1, " \\setup.exe ");
        TypeText(*form.Edit2, " /q ");
        PressButton(w, "OK");
    });
    ASSERT_TRUE(form.Execute("\\old.exe", ""));
    EXPECT_EQ(form.FileName, "\\setup.exe");
    EXPECT_EQ(form.Parameter, "/q");
    Script().Steps.push_back([&](QWidget& w) { PressKey(w, Qt::Key_Return); });
    EXPECT_FALSE(form.Execute("\\setup.exe", "/q"));
    // "..." puts a chosen file's reference into the box.
    Dialogs().FileAnswers.push_back(ScriptedDialogs::FileAnswer{root_ + "/Disc/Media/inside.wav"});
    Script().Steps.push_back([&](QWidget& w) {
        PressButton(w, "...");
        PressButton(w, "OK");
    });
    ASSERT_TRUE(form.Execute("", ""));
    EXPECT_EQ(form.FileName, "\\Media\\inside.wav");
}

TEST_F(PickersTest, SelectObjectNeedsAnObjectAndAFile)
{
    host.Page.LoadTargetNames->Lines = {"Image1", "Text1"};
    TSelectObjectForm form(nullptr, host, picker);
    EXPECT_EQ(form.Caption(), "Select Object to Setting");
    Script().Steps.push_back([&](QWidget& w) {
        EXPECT_EQ(form.ComboBox1->ItemIndex(), 1);
        TypeText(*form.Edit1, "   ");
        PressButton(w, "Ok");  // a blank file: refused, the dialog stays
        EXPECT_TRUE(form.Visible());
        // "Select Folder" with the project folder itself gives an empty text, which OK refuses too.
        Script().Steps.push_front([&](QWidget& p) {
            picker.MyShellTreeView1->Select(picker.MyShellTreeView1->RootNode());
            PressButton(p, "OK");
        });
        PressButton(w, "Select Folder");
        EXPECT_EQ(form.Edit1->Text(), "");
        PressButton(w, "Ok");
        EXPECT_TRUE(form.Visible());
        TypeText(*form.Edit1, " \\c,d.txt ");
        PressButton(w, "Ok");
    });
    ASSERT_TRUE(form.Execute("Text1", ""));
    EXPECT_EQ(form.ObjectName, "Text1");
    EXPECT_EQ(form.FileName, "\\c,d.txt");
    // An object name the page does not have selects nothing, and OK then does nothing.
    Script().Steps.push_back([&](QWidget& w) {
        EXPECT_EQ(form.ComboBox1->ItemIndex(), -1);
        PressButton(w, "Ok");
        EXPECT_TRUE(form.Visible());
    });
    EXPECT_FALSE(form.Execute("Gone", "\\x.txt"));
}

TEST_F(PickersTest, LoadListKeepsPairsWholeInOrderAndRefusesDuplicates)
{
    host.Page.LoadTargetNames->Lines = {"Image1", "Text1", "Memo1"};
    TSelectObjectForm select(nullptr, host, picker);
    TObjectSettingForm form(nullptr, select);
    EXPECT_EQ(form.Caption(), "Object Setting");
    TStrings pairs;
    pairs.Lines = {"Image1=\\a b.jpg", "Text1=\\c,d.txt"};
    auto chooseInSelect = [&](const char* object, const char* file) {
        return [&select, object, file](QWidget& w) {
            ChooseItem(*select.ComboBox1, object);
            TypeText(*select.Edit1, file);
            PressButton(w, "Ok");
        };
    };
    Script().Steps.push_back([&](QWidget& w) {
        EXPECT_EQ(form.ListView1->RowCount(), 2);
        EXPECT_EQ(form.ListView1->Cell(0, 1), "\\a b.jpg");
        // Add: a duplicate is refused with the message; a new object is appended.
        Script().Steps.push_front(chooseInSelect("Text1", "\\other.txt"));
        PressButton(w, "Add");
        Script().Steps.push_front(chooseInSelect("Memo1", "\\m.txt"));
        PressButton(w, "Add");
        // Edit keeps the row's place; editing a row into another row's object is refused.
        form.ListView1->Select(0);
        Script().Steps.push_front(chooseInSelect("Image1", "\\pics\\b.jpg"));
        PressButton(w, "Edit");
        form.ListView1->Select(2);
        Script().Steps.push_front(chooseInSelect("Text1", "\\x.txt"));
        PressButton(w, "Edit");
        PressButton(w, "Ok");
    });
    ASSERT_TRUE(form.Execute(pairs));
    EXPECT_EQ(form.Settings.Lines, (std::vector<AnsiString>{"Image1=\\pics\\b.jpg", "Text1=\\c,d.txt", "Memo1=\\m.txt"}));
    ASSERT_EQ(Messages().Prompts.size(), 2u);
    EXPECT_EQ(Messages().Prompts[0].Text, "The object \" Text1\" exists, please select the other object.");
    EXPECT_EQ(Messages().Prompts[0].Caption, "Information");

    // Delete removes the selected row without asking; Cancel returns false.
    Script().Steps.push_back([&](QWidget& w) {
        form.ListView1->Select(0);
        PressButton(w, "Delete");
        EXPECT_EQ(form.ListView1->RowCount(), 1);
        PressButton(w, "Cancel");
    });
    EXPECT_FALSE(form.Execute(pairs));
}

// Every field and list of the pickers that names a file or folder shows it as the host names it;
// OK keeps the stored bytes of what was not changed, and stores a typed name in the host's form.
TEST_F(PickersTest, FileFieldsShowHostNamesAndKeepTheirBytes)
{
    using namespace host_names;
    TFileForm file(nullptr, host, picker);
    Script().Steps.push_back([&](QWidget& w) {
        EXPECT_EQ(FieldText(*file.Edit1), kPickedHereShown);
        PressButton(w, "OK");
    });
    ASSERT_TRUE(file.Execute(kPickedHere, ""));
    EXPECT_EQ(file.FileName, kPickedHere);
    Script().Steps.push_back([&](QWidget& w) {
        EXPECT_EQ(FieldText(*file.Edit1), kMadeOnWindowsShown);
        PressButton(w, "OK");
    });
    ASSERT_TRUE(file.Execute(kMadeOnWindows, ""));
    EXPECT_EQ(file.FileName, kMadeOnWindows);
    Script().Steps.push_back([&](QWidget& w) {
        TypeText(*file.Edit1, QStringLiteral("\\Töne 日本.exe"));
        PressButton(w, "OK");
    });
    ASSERT_TRUE(file.Execute("", ""));
    EXPECT_EQ(file.FileName, "\\T\xC3\xB6ne \xE6\x97\xA5\xE6\x9C\xAC.exe");

    host.Page.LoadTargetNames->Lines = {"Image1", "Text1"};
    TSelectObjectForm select(nullptr, host, picker);
    TObjectSettingForm list(nullptr, select);
    TStrings pairs;
    pairs.Lines = {"Image1=" + kPickedHere, "Text1=" + kMadeOnWindows};
    Script().Steps.push_back([&](QWidget& w) {
        QTreeWidget* rows = list.ListView1->TreeWidget();
        EXPECT_EQ(rows->topLevelItem(0)->text(1), kPickedHereShown);
        EXPECT_EQ(rows->topLevelItem(1)->text(1), kMadeOnWindowsShown);
        // Edit shows the reference as the list does, and OK there keeps its bytes.
        list.ListView1->Select(1);
        Script().Steps.push_front([&](QWidget& s) {
            EXPECT_EQ(FieldText(*select.Edit1), kMadeOnWindowsShown);
            PressButton(s, "Ok");
        });
        PressButton(w, "Edit");
        // A name typed there is the host's.
        list.ListView1->Select(0);
        Script().Steps.push_front([&](QWidget& s) {
            TypeText(*select.Edit1, QStringLiteral("\\Bilder 日本"));
            PressButton(s, "Ok");
        });
        PressButton(w, "Edit");
        EXPECT_EQ(rows->topLevelItem(0)->text(1), QStringLiteral("\\Bilder 日本"));
        PressButton(w, "Ok");
    });
    ASSERT_TRUE(list.Execute(pairs));
    EXPECT_EQ(list.Settings.Lines, (std::vector<AnsiString>{"Image1=\\Bilder \xE6\x97\xA5\xE6\x9C\xAC",
                                                            "Text1=" + kMadeOnWindows}));
}

// The folder picker names folders as the host does, the project folder in its caption too, and a
// folder whose name is no UTF-8 (made with another code page) is still the folder chosen.
TEST_F(PickersTest, FolderTreeNamesFoldersAsTheHostDoes)
{
    const std::string project = root_ + "/Projekt Men\xC3\xBC \xE6\x97\xA5\xE6\x9C\xAC";
    const std::string latin1 = project + "/Kl\xE4nge";
    platform::ForceDirectories(latin1);
    platform::ForceDirectories(project + "/Bilder \xE6\x97\xA5\xE6\x9C\xAC");
    std::vector<QString> seen;
    Script().Steps.push_back([&](QWidget& w) {
        QStandardItem* root = picker.MyShellTreeView1->RootNode();
        seen.push_back(root->text());
        for (int i = 0; i < root->rowCount(); ++i)
            seen.push_back(root->child(i)->text());
        QStandardItem* node = picker.MyShellTreeView1->FindNode(latin1);
        ASSERT_NE(node, nullptr);
        picker.MyShellTreeView1->Select(node);
        PressButton(w, "OK");
    });
    ASSERT_TRUE(picker.Execute(project, "1"));
    std::sort(seen.begin() + 1, seen.end());
    EXPECT_EQ(seen, (std::vector<QString>{QString::fromStdString("CD-ROM base Folder [" + project + "]"),
                                          QStringLiteral("Bilder 日本"), QStringLiteral("Klänge")}));
    EXPECT_EQ(picker.SelectedFolder, latin1);
}

}  // namespace
