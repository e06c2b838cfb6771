// Where templates are read from and written to: the program folder alone where the user can write
// it, else beside it the user's data folder, listed together as one library (a group in both places
// is one group, an item in both is the user's own), with links kept out of the user's folder as
// out of the program folder.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>

#include "platform/Files.h"
#include "project/TemplatePlaces.h"
#include "tests/support/BindMount.h"
#include "tests/support/ScopedEnvironment.h"

namespace template_places_test {
namespace {

namespace fs = std::filesystem;

TEST(TemplatePlaces, TheUsersTemplatesGoBesideTheSharedOnesOnlyWhereThoseCannotBeWritten)
{
    struct Case {
        bool SharedWritable;
        const char* DataFolder;
        const char* Own;
        bool Apart;
    } cases[] = {
        {true, "/home/u/.local/share", "/opt/p", false},
        {true, "", "/opt/p", false},
        {false, "/home/u/.local/share", "/home/u/.local/share\\Pelldrin", true},
        {false, "", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.DataFolder) + (c.SharedWritable ? " writable" : " read-only"));
        const TTemplatePlaces places = ChooseTemplatePlaces("/opt/p", c.SharedWritable, c.DataFolder);
        EXPECT_EQ(places.Shared, "/opt/p");
        EXPECT_EQ(places.Own, c.Own);
        EXPECT_EQ(places.Apart(), c.Apart);
    }
}

struct TemplatePlacesTest : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        fs::create_directories(app);
    }
    std::string Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)).toStdString(); }
    // A template file (and, when asked, its icon) of the group in the place.
    static void Item(const std::string& place, const AnsiString& kind, const std::string& group, const std::string& item,
                     bool icon = false)
    {
        const std::string folder = place + kind + group;
        platform::ForceDirectories(folder + "\\ICONS");
        platform::WriteFileBytes(folder + "\\" + item, "template " + item);
        if (icon)
            platform::WriteFileBytes(folder + "\\ICONS\\" + item, "icon");
    }
    // The records as "item" plus where they lie ("app", "own") and whether they are marked shared.
    std::vector<std::string> Listed(const TTemplatePlaces& places, const AnsiString& kind, const AnsiString& group) const
    {
        TTemplateList list;
        list.push_back(std::make_unique<TTemplateRecord>(TTemplateRecord{"Old", "x", "", false}));
        ListTemplateGroup(places, kind, list, group);
        std::vector<std::string> shown;
        for (const auto& record : list) {
            EXPECT_EQ(record->Group, group);
            const std::string where = record->Path.rfind(app, 0) == 0 ? "app" : record->Path.rfind(own, 0) == 0 ? "own" : "?";
            EXPECT_EQ(record->Path, (where == "app" ? app : own) + kind + group + "\\" + record->Item);
            shown.push_back(record->Item + " in " + where + (record->Shared ? " shared" : ""));
        }
        return shown;
    }

    QTemporaryDir dir;
    const std::string app = Path("Programm Men\u00fc");
    const std::string own = Path("Daten \u65e5\u672c/Pelldrin");
};

TEST_F(TemplatePlacesTest, TheProgramFolderIsProbedAndTheDataFolderTakenFromTheEnvironment)
{
    const std::string data = Path("Daten \u65e5\u672c");
    const std::string home = Path("home");
    // A program folder the user can write keeps the user's templates, whatever the data folder.
    {
        const ScopedEnvironment env({{"XDG_DATA_HOME", data}});
        const TTemplatePlaces places = FindTemplatePlaces(app);
        EXPECT_EQ(places.Own, app);
        EXPECT_FALSE(places.Apart());
    }
    const BindMount readOnly(app, true);
    if (!readOnly.Reason().empty())
        GTEST_SKIP() << readOnly.Reason();
    struct Case {
        std::optional<std::string> DataHome, Home;
        std::string Own;
    } cases[] = {
        {data, home, data + "\\Pelldrin"},
        {std::nullopt, home, home + "/.local/share\\Pelldrin"},
        {"relative/data", home, home + "/.local/share\\Pelldrin"},  // a relative one is ignored
        {std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.DataHome.value_or("(unset)") + ", HOME " + c.Home.value_or("(unset)"));
        const ScopedEnvironment env({{"XDG_DATA_HOME", c.DataHome}, {"HOME", c.Home}});
        const TTemplatePlaces places = FindTemplatePlaces(app);
        EXPECT_EQ(places.Shared, app);
        EXPECT_EQ(places.Own, c.Own);
        EXPECT_TRUE(places.Apart());
    }
}

TEST_F(TemplatePlacesTest, GroupsAndItemsOfBothPlacesListAsOneLibraryTheUsersOwnWinning)
{
    for (const char* item : {"Label001", "Label003"})
        Item(app, kObjectTemplateFolder, "Labels", item, true);
    Item(app, kObjectTemplateFolder, "Shapes", "Bevel001");
    Item(app, kPageTemplateFolder, "Main Page", "001");
    Item(app, kPageTemplateFolder, "Main Page", "002");
    // The user's own: one more label between the shared ones, one of the same name, a group of
    // their own, and a page template of the same name.
    Item(own, kObjectTemplateFolder, "Labels", "Label002");
    Item(own, kObjectTemplateFolder, "Labels", "Label003");
    Item(own, kObjectTemplateFolder, "mine", "Edit001");
    Item(own, kPageTemplateFolder, "Main Page", "002");
    Item(own, kPageTemplateFolder, "Main Page", "003");

    using Names = std::vector<std::string>;
    struct Case {
        const char* Name;
        TTemplatePlaces Places;
        Names Groups, Labels, Pages;
    } cases[] = {
        {"shared writable", {app, app}, {"Labels", "Shapes"}, {"Label001 in app", "Label003 in app"},
         {"001 in app", "002 in app"}},
        {"shared read-only, a user folder",
         {app, own},
         {"Labels", "mine", "Shapes"},
         {"Label001 in app shared", "Label002 in own", "Label003 in own"},
         {"001 in app shared", "002 in own", "003 in own"}},
        {"shared read-only, no user folder",
         {app, ""},
         {"Labels", "Shapes"},
         {"Label001 in app shared", "Label003 in app shared"},
         {"001 in app shared", "002 in app shared"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ListTemplateGroups(c.Places, kObjectTemplateFolder).Lines, c.Groups);
        EXPECT_EQ(Listed(c.Places, kObjectTemplateFolder, "Labels"), c.Labels);
        EXPECT_EQ(Listed(c.Places, kPageTemplateFolder, "Main Page"), c.Pages);
        EXPECT_EQ(Listed(c.Places, kObjectTemplateFolder, "Nowhere"), Names{});
    }

    // Each record's icon lies in the ICONS of its own place; the new project's pages take the
    // user's template of a name before the shared one.
    const TTemplatePlaces apart{app, own};
    TTemplateList labels;
    ListTemplateGroup(apart, kObjectTemplateFolder, labels, "Labels");
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(TemplateIconFile(apart, *labels[0]), app + kObjectTemplateFolder + "Labels\\ICONS\\Label001");
    EXPECT_EQ(TemplateIconFile(apart, *labels[1]), own + kObjectTemplateFolder + "Labels\\ICONS\\Label002");
    EXPECT_EQ(TemplateFileOf(apart, kPageTemplateFolder, "Main Page", "002"), own + kPageTemplateFolder + "Main Page\\002");
    EXPECT_EQ(TemplateFileOf(apart, kPageTemplateFolder, "Main Page", "001"), app + kPageTemplateFolder + "Main Page\\001");
    EXPECT_EQ(TemplateFileOf({app, app}, kPageTemplateFolder, "Main Page", "002"),
              app + kPageTemplateFolder + "Main Page\\002");
}

// Names the user gave beyond ASCII: the designer makes them in UTF-8, and those an earlier designer
// wrote in the code page's bytes still list with their letters and lead to their files.
TEST_F(TemplatePlacesTest, NamesBeyondAsciiListInEitherFormAndAreMadeInUtf8)
{
    const std::string legacy = "D\xE9mo", utf8 = "D\xC3\xA9mo";  // the group "Démo"
    Item(app, kObjectTemplateFolder, legacy, "Logo \xE9t\xE9", true);
    Item(app, kObjectTemplateFolder, legacy, "Gr\xC3\xBC\xC3\x9F", true);
    Item(own, kObjectTemplateFolder, utf8, "Neu");
    Item(app, kPageTemplateFolder, "Main Page", "D\xE9mo logo", true);
    const TTemplatePlaces places{app, own};

    EXPECT_EQ(ListTemplateGroups(places, kObjectTemplateFolder).Lines, std::vector<AnsiString>{"D\xE9mo"});
    TTemplateList items;
    ListTemplateGroup(places, kObjectTemplateFolder, items, "D\xE9mo");
    std::vector<std::pair<std::string, std::string>> listed;
    for (const auto& record : items)
        listed.emplace_back(record->Item, platform::HostPath(record->Path));
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Gr\xFC\xDF", app + "/Option/Objects/" + legacy + "/Gr\xC3\xBC\xC3\x9F"},
        {"Logo \xE9t\xE9", app + "/Option/Objects/" + legacy + "/Logo \xE9t\xE9"},
        {"Neu", own + "/Option/Objects/" + utf8 + "/Neu"},
    };
    EXPECT_EQ(listed, expected);
    ASSERT_EQ(items.size(), 3u);

    // Where a group or item is looked up or made by its name: a name there in either form is found,
    // a new one is made in UTF-8.
    const std::string pages = app + "/Option/Pages/Main Page/", objects = "/Option/Objects/";
    struct Case {
        const char* What;
        AnsiString Found;
        std::string OnDisc;
    } cases[] = {
        {"an item written in the code page", TemplateFileOf(places, kPageTemplateFolder, "Main Page", "D\xE9mo logo"),
         pages + "D\xE9mo logo"},
        {"an item not there", TemplateFileOf(places, kPageTemplateFolder, "Main Page", "Caf\xE9"), pages + "Caf\xC3\xA9"},
        {"the user's group there in UTF-8", OwnGroupFolder(places, kObjectTemplateFolder, "D\xE9mo"), own + objects + utf8},
        {"the shared group there in the code page", OwnGroupFolder({app, app}, kObjectTemplateFolder, "D\xE9mo"),
         app + objects + legacy},
        {"a new group", OwnGroupFolder(places, kObjectTemplateFolder, "Caf\xE9"), own + objects + "Caf\xC3\xA9"},
        {"an item's icon", *TemplateIconFile(places, *items[1]), app + objects + legacy + "/ICONS/Logo \xE9t\xE9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::HostPath(c.Found), c.OnDisc) << c.What;
}

// A group another program named with letters the code page lacks lists by its text, and that text
// leads back to its folder and items.
TEST_F(TemplatePlacesTest, AGroupNamedBeyondTheCodePageListsAndLeadsToItsItems)
{
    const std::string group = "Formen \xE6\x97\xA5";  // "Formen 日" in UTF-8
    Item(own, kObjectTemplateFolder, group, "Button001", true);
    const TTemplatePlaces places{app, own};

    const std::vector<AnsiString> groups = ListTemplateGroups(places, kObjectTemplateFolder).Lines;
    ASSERT_EQ(groups, std::vector<AnsiString>{"Formen ?"});
    TTemplateList items;
    ListTemplateGroup(places, kObjectTemplateFolder, items, groups[0]);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->Item, "Button001");
    EXPECT_EQ(platform::HostPath(items[0]->Path), own + "/Option/Objects/" + group + "/Button001");
    EXPECT_EQ(platform::HostPath(*TemplateIconFile(places, *items[0])), own + "/Option/Objects/" + group + "/ICONS/Button001");
}

TEST_F(TemplatePlacesTest, LinksInTheUsersFolderLeadNowhere)
{
    const std::string outside = Path("outside");
    Item(outside, kObjectTemplateFolder, "Elsewhere", "Label001", true);
    Item(app, kObjectTemplateFolder, "Labels", "Label001", true);
    Item(own, kObjectTemplateFolder, "Labels", "Label002");
    // A group folder of the user's that is a link, and an icon folder that is one.
    fs::create_directory_symlink(outside + "/Option/Objects/Elsewhere", own + "/Option/Objects/Linked");
    fs::remove_all(own + "/Option/Objects/Labels/ICONS");
    fs::create_directory_symlink(outside + "/Option/Objects/Elsewhere/ICONS", own + "/Option/Objects/Labels/ICONS");

    const TTemplatePlaces places{app, own};
    EXPECT_EQ(ListTemplateGroups(places, kObjectTemplateFolder).Lines, std::vector<AnsiString>{"Labels"});
    EXPECT_EQ(Listed(places, kObjectTemplateFolder, "Linked"), std::vector<std::string>{});
    TTemplateList labels;
    ListTemplateGroup(places, kObjectTemplateFolder, labels, "Labels");
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_TRUE(TemplateIconFile(places, *labels[0]).has_value()) << "the shared icon folder is no link";
    EXPECT_FALSE(TemplateIconFile(places, *labels[1]).has_value()) << "the user's icon folder is a link";

    // Nothing is made through a link on the way.
    const std::string through = own + kObjectTemplateFolder + "Linked\\ICONS";
    const AnsiString why = MakeOwnTemplateFolder(places, through);
    EXPECT_NE(why.find("link"), AnsiString::npos) << why;
    EXPECT_FALSE(fs::exists(outside + "/Option/Objects/Elsewhere/ICONS/ICONS"));
}

TEST_F(TemplatePlacesTest, TheUsersFolderIsMadeOrTheMessageSaysWhyNot)
{
    const std::string blocked = Path("blocked");
    platform::WriteFileBytes(blocked, "a file where the data folder would be");
    struct Case {
        const char* Name;
        TTemplatePlaces Places;
        std::string Folder;
        std::vector<std::string> Said;  // empty: the folder is made
    } cases[] = {
        {"the user's own place", {app, own}, own + "\\Option\\Objects\\Neu\\ICONS", {}},
        {"the program folder", {app, app}, app + "\\Option\\Pages\\Main Page\\ICONS", {}},
        {"no place of the user's",
         {app, ""},
         "",
         {"\"" + app + "\"", "belongs to the shared install", "XDG_DATA_HOME"}},
        {"a file in the way",
         {app, blocked + "\\Pelldrin"},
         blocked + "\\Pelldrin\\Option\\Objects\\Neu\\ICONS",
         {"\"" + blocked + "/Pelldrin/Option/Objects/Neu/ICONS\"", "could not be created: Not a directory"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const AnsiString why = MakeOwnTemplateFolder(c.Places, c.Folder);
        for (const std::string& part : c.Said)
            EXPECT_NE(why.find(part), AnsiString::npos) << why;
        if (c.Said.empty()) {
            EXPECT_EQ(why, "");
            EXPECT_TRUE(platform::DirectoryExists(c.Folder));
        }
    }
}

}  // namespace
}  // namespace template_places_test
