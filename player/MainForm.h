#pragma once
// The player's hidden loader window: it reads the project (from the "AutoRunSrc" folder beside the
// player or from the archive appended to the player itself), keeps the page records and the still
// compressed page data, configures the main window from the "MainPage" block and builds the other
// page windows when they are first needed. It is also a parking place for objects on their way
// back to their page.
#include <functional>

#include "classlib/Forms.h"
#include "player/PageObjects.h"
#include "player/PlayerRecords.h"
#include "player/Session.h"
#include "project/ProjectText.h"

class TAutoRunForm;
class TCustomHintLabel;
class TCustomhint;

namespace player {

class TMainForm : public TForm {
    DECLARE_PERSISTENT(TMainForm, TForm)
public:
    // FormCreate: the project settings holder and the empty lists.
    TMainForm(TComponent* owner, TPlayerSession& session);

    TPageList PageList;
    TPageDataList PageDataList;
    TArchiveEntries ArchiveEntries;
    AnsiString ArchiveFile;  // the file ArchiveEntries lie in
    TCustomHintLabel* ProjectSettings;
    // The balloon-hint style, made when the project uses balloon hints.
    TCustomhint* HintStyle = nullptr;  // owned by the main window

    // True when a project was read: something stands under the project file's name (what is no
    // regular file is refused, naming it), or the file carries an appended archive. Both raise the
    // errors of the data they read (a damaged file or archive, a file too large to be a project, a
    // value that is no number or colour, an object block that cannot be read), naming the file,
    // and the page where one is at fault.
    bool LoadProjectFromFolder(const AnsiString& projectFile, const AnsiString& folder);
    bool LoadProjectFromExe(const AnsiString& exePath, const AnsiString& folder);
    // False for a file without the archive trailer; true with nothing read when it does not exist.
    // A damaged archive (entries outside the file or sharing bytes among them) raises
    // EArchiveError before any of its bytes is used. Only the project text is read here; the
    // kept entries are read when their page is first built.
    bool ReadAppendedArchive(const AnsiString& exePath, TProjectText& project);

    // Builds the window of the page with exactly this PageName and TabName; nothing when the
    // record or its data is missing. A page whose objects cannot be read gets no window and the
    // error, naming the page and the file, is raised.
    void BuildPageForm(const AnsiString& pageName, const AnsiString& tabName);

    // The first record whose PageName equals `name`, letter case ignored.
    A_CForm* FindPageByName(const AnsiString& name);
    // The first record whose TabName equals `kind`, letter case ignored.
    A_CForm* FindPageByKind(const AnsiString& kind);

private:
    // The part both loaders share: application block, page blocks, main page objects.
    // `objectData` fills a page entry's data from its TabName.
    void LoadProject(const TProjectText& text, const std::function<void(mt_AutoList&)>& objectData);
    void ReadApplicationSettings(const TProjectText& text);
    void ApplyMainPageSettings(const A_CForm& page);
    void BuildMainPageObjects();
    // Builds the objects of a page's data onto its window; errors name the page and the file.
    void BuildObjectsOf(mt_AutoList& entry, TAutoRunForm& window, bool mainPage);

    TPlayerSession& session_;
};

}  // namespace player
