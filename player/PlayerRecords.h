#pragma once
// The player's records of a project: one page record (A_CForm, player layout) per page block, the
// kept page data (mt_AutoList) and the kept archive entries (mt_Exe). The page record is the
// stored page settings plus what only the player keeps: its window and the state of the special
// pages.
#include <QPointer>
#include <memory>
#include <optional>
#include <vector>

#include "classlib/Streams.h"
#include "project/Archive.h"
#include "project/PageSettings.h"

class TAutoRunForm;

namespace player {

struct A_CForm : TPageSettings {
    A_CForm() = default;
    explicit A_CForm(TPageSettings settings) : TPageSettings(std::move(settings)) {}

    // The page's window while it exists; the main page's record points to the main window.
    QPointer<TAutoRunForm> Form;

    // The state of the special pages.
    bool Refused = false;  // an agreement or security page closed unaccepted
    bool SecurityAccepted = false;
    bool AgreementAccepted = false;
    bool ExitAccepted = false;
};

// Copies Form and every stored setting; the four state flags of the target keep their values.
void LoadPageRecord(A_CForm& target, const A_CForm& source);
// The same without Form, PageName and TabName.
void LoadPageSettings(A_CForm& target, const A_CForm& source);

// One page's objects as the project gives them: the page object file, still compressed. A page of
// the player's own archive is read from it when the page is first built.
struct mt_AutoList {
    A_CForm* Page = nullptr;  // the page's record, which lives as long as the loader
    TMemoryStream ObjectData;
    std::optional<TArchiveEntry> Stored;  // still to be read from the archive
    bool FileUnread = false;              // still to be read from FileName, a page file
    AnsiString FileName;  // the file the objects come from, named by their errors
};

// One archive entry kept for the pages: where its bytes lie in the player's file.
struct mt_Exe {
    TArchiveEntry Entry;
};

using TPageList = std::vector<std::unique_ptr<A_CForm>>;
using TPageDataList = std::vector<std::unique_ptr<mt_AutoList>>;
using TArchiveEntries = std::vector<std::unique_ptr<mt_Exe>>;

}  // namespace player
