#include "player/MainForm.h"

#include <algorithm>

#include "classlib/Application.h"
#include "classlib/ComponentText.h"
#include "classlib/Screen.h"
#include "classlib/SysUtils.h"
#include "objects/Converters.h"
#include "objects/CustomHintLabel.h"
#include "objects/Customhint.h"
#include "platform/Files.h"
#include "player/AutoRunForm.h"
#include "player/PageObjects.h"
#include "project/Archive.h"
#include "project/ProjectFile.h"

namespace player {

const TPropTable& TMainForm::StaticProps() { return TForm::StaticProps(); }

TMainForm::TMainForm(TComponent* owner, TPlayerSession& session) : TForm(owner), session_(session)
{
    SetName("MainForm");
    SetKeyPreview(true);
    ProjectSettings = new TCustomHintLabel(this);
}

A_CForm* TMainForm::FindPageByName(const AnsiString& name)
{
    for (auto& page : PageList)
        if (SameText(page->PageName, name))
            return page.get();
    return nullptr;
}

A_CForm* TMainForm::FindPageByKind(const AnsiString& kind)
{
    for (auto& page : PageList)
        if (SameText(page->TabName, kind))
            return page.get();
    return nullptr;
}

// ---------------------------------------------------------------- loading

bool TMainForm::LoadProjectFromFolder(const AnsiString& projectFile, const AnsiString& folder)
{
    if (!platform::FileExists(projectFile))
        return false;
    const TStrings lines = ReadProjectLines(platform::ReadFileBytes(projectFile), projectFile);
    LoadProjectLines(lines, projectFile, [&](mt_AutoList& entry) {
        const AnsiString path = platform::JoinInside(folder, "\\AutoRunSrc\\" + entry.TabName);
        if (!path.empty() && platform::FileExists(path))
            entry.ObjectData.Bytes() = platform::ReadFileBytes(path);
    });
    return true;
}

bool TMainForm::LoadProjectFromExe(const AnsiString& exePath, const AnsiString&)
{
    if (!platform::FileExists(exePath))
        return false;
    ArchiveEntries.clear();
    TStrings lines;
    if (!ReadAppendedArchive(exePath, lines))
        return false;
    LoadProjectLines(lines, exePath, [&](mt_AutoList& entry) {
        // Each archive entry serves the first page of its name only.
        for (size_t i = ArchiveEntries.size(); i-- > 0;)
            if (ArchiveEntries[i]->Name == entry.TabName) {
                entry.ObjectData.Bytes() = ArchiveEntries[i]->Data.Bytes();
                ArchiveEntries.erase(ArchiveEntries.begin() + std::ptrdiff_t(i));
            }
    });
    return true;
}

bool TMainForm::ReadAppendedArchive(const AnsiString& exePath, TStrings& projectLines)
{
    if (!platform::FileExists(exePath))
        return true;
    TFileStream file(exePath, TFileStream::fmOpenRead);
    if (!HasArchiveTrailer(file))
        return false;
    // Every entry is checked against the file before any byte of the archive is used.
    const std::vector<TArchiveEntry> entries = ReadArchiveEntries(file, exePath);
    for (const TArchiveEntry& entry : entries) {
        const AnsiString name = UpperCase(entry.Name);
        if (name == "AUTORUN.PRO" || name == "AUTORUN.EXE")
            continue;
        AnsiString bytes = ReadArchiveEntry(file, entry);
        if (name == "AUTORUN.BIN") {
            const TStrings text = ReadProjectLines(bytes, exePath + " (autorun.bin)");
            projectLines.Lines.insert(projectLines.Lines.end(), text.Lines.begin(), text.Lines.end());
        } else {
            auto kept = std::make_unique<mt_Exe>();
            kept->Data.Bytes() = std::move(bytes);
            kept->Name = entry.Name;
            ArchiveEntries.push_back(std::move(kept));
        }
    }
    return true;
}

void TMainForm::LoadProjectLines(const TStrings& lines, const AnsiString& fileName,
                                 const std::function<void(mt_AutoList&)>& objectData)
{
    ReadApplicationSettings(lines, fileName);
    ReadPageBlocks(lines, TPageDefaults::SingleExe, fileName, [&](std::unique_ptr<::A_CForm> read) {
        auto page = std::make_unique<A_CForm>(FromProjectRecord(*read));
        auto entry = std::make_unique<mt_AutoList>();
        entry->PageName = page->PageName;
        entry->TabName = page->TabName;
        entry->Caption = page->Caption;
        // A page larger than the screen is made to fit it; smaller sizes pass as they are.
        entry->Width = std::min(read->Width, Screen().Width());
        entry->Height = std::min(read->Height, Screen().Height());
        objectData(*entry);
        if (page->TabName == "MainPage" && session_.MainWindow) {
            page->Form = session_.MainWindow;
            ApplyMainPageSettings(*page, *entry);
        }
        PageList.push_back(std::move(page));
        PageDataList.push_back(std::move(entry));
    });
    BuildMainPageObjects();
}

void TMainForm::ReadApplicationSettings(const TStrings& lines, const AnsiString& fileName)
{
    int open = -1, close = -1;
    for (int i = 0; i < lines.Count() && !(open >= 0 && close > 0 && open < close); ++i) {
        if (lines.Lines[size_t(i)] == kApplicationBlockStart)
            open = i;
        else if (lines.Lines[size_t(i)] == kApplicationBlockEnd)
            close = i;
    }
    if (open < 0 || close <= 0 || open >= close)
        return;
    TStrings block;
    block.Lines.assign(lines.Lines.begin() + open + 1, lines.Lines.begin() + close);
    RemoveEventLines(block);
    std::unique_ptr<TComponent> component;
    try {
        component.reset(TextToComponent(block.Text()));
    } catch (Exception& e) {
        e.Message += Format(" in \"%s\"", {fileName});
        throw;
    }
    const auto* read = dynamic_cast<const TCustomHintLabel*>(component.get());
    if (!read)
        return;
    TCustomHintLabel& s = *ProjectSettings;
    s.SetEnabled(read->Enabled());
    s.SetCaption(read->Caption());
    s.SetHintDirection(read->HintDirection());
    s.SetHintColor(read->HintColor());
    s.SetHintBorderColor(read->HintBorderColor());
    s.SetHintShadowColor(read->HintShadowColor());
    s.SetHintFont(read->HintFont());
    s.SetHintPauseTime(read->HintPauseTime());
    s.SetHintHidePauseTime(read->HintHidePauseTime());
    s.SetHintShortPauseTime(read->HintShortPauseTime());
    Application().SetTitle(s.Caption());
    if (!s.Enabled() || !session_.MainWindow)
        return;
    auto* hint = new TCustomhint(session_.MainWindow);
    hint->SetHintDirection(s.HintDirection());
    hint->SetHintColor(s.HintColor());
    hint->SetHintBorderColor(s.HintBorderColor());
    hint->SetHintShadowColor(s.HintShadowColor());
    hint->SetHintFont(s.HintFont());
    hint->SetHintPauseTime(s.HintPauseTime());
    hint->SetHintHidePauseTime(s.HintHidePauseTime());
    hint->SetHintShortPauseTime(s.HintShortPauseTime());
    hint->Loaded();
    HintStyle = hint;
}

void TMainForm::ApplyMainPageSettings(const A_CForm& page, const mt_AutoList& entry)
{
    TAutoRunForm& main = *session_.MainWindow;
    LoadPageRecord(main.PageRecord, page);
    main.SetCaption(page.Caption);
    main.SetName("AutoRunForm");
    main.SetBorderStyle(TextToBorderStyle(page.BorderStyle));
    main.SetBorderIcons(TextToBorderIcons(page.BorderStyle));
    main.SetColor(page.BackColor);
    main.SetTransparentColor(page.TransparentColor);
    main.SetTransparentColorValue(page.TransparentColorValue);
    main.SetHint(page.CursorHint);
    main.SetShowHint(page.CursorShowHint);
    main.SetBounds(main.Left(), main.Top(), entry.Width, entry.Height);
    LoadPageRecord(main.SavedRecord, main.PageRecord);
}

void TMainForm::BuildMainPageObjects()
{
    for (size_t i = PageDataList.size(); i-- > 0;) {
        if (PageDataList[i]->TabName != "MainPage")
            continue;
        if (session_.MainWindow)
            BuildPageObjects(*session_.MainWindow, InflatePageData(PageDataList[i]->ObjectData, PageDataList[i]->PageName),
                             true);
        PageDataList.erase(PageDataList.begin() + std::ptrdiff_t(i));
    }
}

// ---------------------------------------------------------------- page windows

void TMainForm::BuildPageForm(const AnsiString& pageName, const AnsiString& tabName)
{
    A_CForm* page = nullptr;
    for (auto& p : PageList)
        if (p->TabName == tabName && p->PageName == pageName) {
            page = p.get();
            break;
        }
    mt_AutoList* entry = nullptr;
    for (size_t i = PageDataList.size(); i-- > 0;)
        if (PageDataList[i]->TabName == tabName && PageDataList[i]->PageName == pageName) {
            entry = PageDataList[i].get();
            break;
        }
    if (!page || !entry)
        return;

    auto* window = new TAutoRunForm(&Application(), session_);
    page->Form = window;
    LoadPageRecord(window->PageRecord, *page);
    window->SetName(page->TabName);
    window->SetCaption(entry->Caption);
    window->SetTransparentColor(page->TransparentColor);
    window->SetTransparentColorValue(page->TransparentColorValue);
    window->SetColor(page->BackColor);
    window->SetHint(page->CursorHint);
    window->SetShowHint(page->CursorShowHint);
    window->SetBorderStyle(TextToBorderStyle(page->BorderStyle));
    window->SetBorderIcons(TextToBorderIcons(page->BorderStyle));
    // The size is set without painting: the window paints when it is shown.
    window->LastWidth = entry->Width;
    window->LastHeight = window->Height();
    window->SetWidth(entry->Width);
    window->LastHeight = entry->Height;
    window->LastWidth = window->Width();
    window->SetHeight(entry->Height);
    try {
        BuildPageObjects(*window, InflatePageData(entry->ObjectData, pageName), false);
    } catch (...) {
        page->Form = nullptr;
        window->deleteLater();
        throw;
    }
    LoadPageRecord(window->SavedRecord, window->PageRecord);
}

}  // namespace player
