// The page tabs: the page switch, the design form of the current page built from its working copy
// and torn down again, and the window steps of opening and closing a project.
#include <algorithm>

#include "classlib/Application.h"
#include "classlib/CaptionLimit.h"
#include "classlib/ComponentText.h"
#include "classlib/PageControl.h"
#include "classlib/ScrollBox.h"
#include "classlib/StatusBar.h"
#include "classlib/StdImage.h"
#include "classlib/StdLists.h"
#include "classlib/SysUtils.h"
#include "designer/InspectorView.h"
#include "designer/DesignPrepare.h"
#include "designer/EditForm.h"
#include "designer/MainForm.h"
#include "designer/Mover.h"
#include "designer/Resizer.h"
#include "designer/PageRules.h"
#include "objects/Converters.h"
#include "objects/MyFlash.h"
#include "objects/MyHtml.h"
#include "objects/MyImageG.h"
#include "objects/ObjectBehaviour.h"
#include "objects/ObjectKinds.h"
#include "objects/ObjectNames.h"
#include "platform/Files.h"
#include "platform/ShownPath.h"
#include "player/PageObjects.h"
#include "player/PagePictures.h"
#include "project/BoundedInflate.h"
#include "project/PageLimits.h"
#include "project/SaveProject.h"
#include "project/WorkingCopies.h"

namespace designer {

// ---------------------------------------------------------------- TDesignSite

std::vector<TDesignPageView> TMainForm::DesignPages() const
{
    std::vector<TDesignPageView> pages;
    for (const auto& page : session_->PageList())
        pages.push_back({page->Selected, page->Form.data()});
    return pages;
}

std::optional<AnsiString> TMainForm::CurrentPageName() const
{
    if (const A_CForm* page = session_->CurrentPage())
        return page->PageName;
    return std::nullopt;
}

void TMainForm::SetSelectorItems(const std::vector<AnsiString>& items)
{
    TStrings lines;
    lines.Lines = items;
    ComboBox1->SetItems(lines);
}

void TMainForm::AppendSelectorItems(const std::vector<AnsiString>& items)
{
    const int index = ComboBox1->ItemIndex();
    TStrings lines = ComboBox1->Items();
    lines.Lines.insert(lines.Lines.end(), items.begin(), items.end());
    ComboBox1->SetItems(lines);
    ComboBox1->SetItemIndex(index);
}

// ---------------------------------------------------------------- tabs

TTabSheet* TMainForm::TabSheetOf(const A_CForm& page) const { return dynamic_cast<TTabSheet*>(page.TabSheet.data()); }

void TMainForm::AddTabSheet(A_CForm& page)
{
    auto* sheet = new TTabSheet(this);
    sheet->SetName(page.TabName);
    sheet->SetCaption(page.PageName);
    sheet->SetPageControl(PageControl1);
    page.TabSheet = sheet;
}

void TMainForm::AddTabSheetsAtOnce(const std::function<void()>& addThem)
{
    TPageControl::TAddingPages adding(*PageControl1);
    addThem();
}

void TMainForm::ShowFirstPage()
{
    PageControl1->SetActivePageIndex(0);
    PageControl1Change();
}

// ---------------------------------------------------------------- design forms

void TMainForm::ReleaseDesignForm(A_CForm& page)
{
    if (&page == session_->CurrentPage())
        session_->ForgetPageObjects();
    if (QPointer<TForm> form = page.Form.data()) {
        page.Form = nullptr;
        if (auto* edit = dynamic_cast<TEditForm*>(form.data()))
            edit->AllowClose = true;
        // The form's close handler frees its handles and objects and clears the state's
        // references to them; the form itself goes at once, not when control is back in the loop.
        form->Close();
        delete form.data();
    }
    page.TextViewerNames.reset();
    page.PictureNames.reset();
    page.MediaNames.reset();
    page.LoadTargetNames.reset();
    page.ChangesWhenShown.reset();
}

TEditForm* TMainForm::NewDesignForm(A_CForm& page)
{
    auto* form = new TEditForm(&Application(), *this);
    form->setWindowIcon(windowIcon());
    form->SetCaption(page.Caption);
    form->LastWidth = -1;
    form->LastHeight = -1;
    form->SetColor(page.BackColor);
    form->SetBorderStyle(TextToBorderStyle(page.BorderStyle));
    form->SetBorderIcons(TextToBorderIcons(page.BorderStyle));
    form->SetTransparentColor(page.TransparentColor);
    form->SetTransparentColorValue(page.TransparentColorValue);
    form->SetParent(ScrollBox1);
    // Sized once inside the design area: a top-level window is held to the window system's least
    // size, so a 3 x 1 page sized before would come out larger.
    form->SetBounds(0, 0, page.Width, page.Height);
    AcceptTemplateDrops(*form);
    page.Form = form;
    page.TextViewerNames = std::make_unique<TStrings>();
    page.PictureNames = std::make_unique<TStrings>();
    page.MediaNames = std::make_unique<TStrings>();
    page.LoadTargetNames = std::make_unique<TStrings>();
    PlaceDesignForm(*form);
    return form;
}

void TMainForm::PlaceDesignForm(TForm& form)
{
    const QPoint at = DesignFormPlace(QSize(ScrollBox1->ClientWidth(), ScrollBox1->ClientHeight()),
                                      QSize(form.Width(), form.Height()));
    form.SetBounds(at.x(), at.y(), form.Width(), form.Height());
}

void TMainForm::AddObjectMover(TEditForm& form, TControl& object)
{
    const TObjectKind kind = ObjectKindOf(&object);
    auto* behaviour = dynamic_cast<TObjectBehaviour*>(&object);
    // Web views, Flash movies and AVI animations never sound; controls of no kind are named by
    // their component name.
    const bool silentKind = kind == okAvi || kind == okFlash || kind == okBrowser;
    if (!KindInfo(kind) || !behaviour) {
        form.Resizer1->AddMover(&object, false, false, "None", object.Name());
        return;
    }
    if (silentKind) {
        form.Resizer1->AddMover(&object, false, false, "None", behaviour->CommentName);
        return;
    }
    form.Resizer1->AddMover(&object, OptionDesignSound(), behaviour->Sound, behaviour->SoundType,
                            behaviour->CommentName);
}

void TMainForm::AddToNameLists(A_CForm& page, TControl& object)
{
    const TObjectKindInfo* info = KindInfo(ObjectKindOf(&object));
    if (!info)
        return;
    const AnsiString name = CommentNameOf(object);
    if (info->NameLists & nlTextViewer)
        page.TextViewerNames->Add(name);
    if (info->NameLists & nlPicture)
        page.PictureNames->Add(name);
    if (info->NameLists & nlMedia)
        page.MediaNames->Add(name);
    if (info->NameLists & nlLoadTarget)
        page.LoadTargetNames->Add(name);
}

TControl* TMainForm::PlaceReadBlock(A_CForm& page, TEditForm& form, std::string_view block)
{
    const AnsiString text = ReadableBlockText(block);
    if (text.empty())
        return nullptr;
    const AnsiString header = text.substr(0, text.find("\r\n"));
    const size_t colon = header.find(':');
    const AnsiString className = colon == AnsiString::npos ? AnsiString() : Trim(header.substr(colon + 1));
    const auto lines = [&] {
        TStrings list;
        list.SetText(text);
        return list;
    };
    TControl* object = nullptr;
    if (className == "TMPFlash") {
        object = ReadFlashRecord(lines(), form, false, session_->ProjectFolder());
    } else if (className == "TMPHtml") {
        object = ReadHtmlRecord(lines(), form, false);
    } else if (className == "TMHtml") {
        return nullptr;
    } else {
        std::unique_ptr<TComponent> read(TextToComponent(text));
        const AnsiString name = read->Name();
        auto* picture = dynamic_cast<TMyImageG*>(read.get());
        if (picture && (SameText(read->ClassName(), "TImage") || SameText(read->ClassName(), "TMyImageG"))) {
            if (SameText(name, "ShapeImageBmp"))
                return nullptr;
            const bool icon = name == "PageIconImage";
            if (SameText(name, "BackImage") || icon || SameText(name, "ShapeImage")) {
                auto* target = dynamic_cast<TMyImageG*>(form.FindComponent(name));
                if (target)
                    CopyPagePicture(*target, *picture);
                if (icon) {
                    const TGraphic* graphic = picture->Picture().Graphic();
                    try {
                        form.setWindowIcon(graphic && !graphic->Empty() ? QIcon(QPixmap::fromImage(graphic->Image()))
                                                                         : windowIcon());
                    } catch (const Exception&) {
                        form.setWindowIcon(windowIcon());  // an icon that cannot be decoded
                    }
                }
                return nullptr;
            }
        }
        object = dynamic_cast<TControl*>(read.get());
        if (!object)
            return nullptr;  // a component that is no control has no place on a page
        read.release();
        form.InsertComponent(object);
        object->SetParent(&form);
        PrepareKindForDesign(*object);
    }
    object->SetVisible(true);
    AddToNameLists(page, *object);
    return object;
}

void TMainForm::LoadDesignPage(const AnsiString& pageName, const AnsiString& tabName)
{
    TPageList& pages = session_->PageList();
    auto it = std::find_if(pages.begin(), pages.end(),
                           [&](const auto& p) { return p->TabName == tabName && p->PageName == pageName; });
    if (it == pages.end())
        return;
    A_CForm& page = **it;
    page.ChangesWhenShown.reset();
    // A working copy taken away since it was written (the working folder tidied away) comes back
    // from the saved project where that holds just what it held.
    RestoreWorkingCopy(*session_, page);
    const AnsiString copy = session_->WorkingCopy(page);
    AnsiString text;
    bool read = false;
    try {
        if (const auto file = platform::ReadRegularFile(copy)) {
            text = InflateBounded(file->Bytes, kMaxPageTextSize);
            read = true;
        }
    } catch (Exception& e) {
        e.Message += Format(" in the working copy of the page \"%s\"", {page.PageName});
        NewDesignForm(page);
        throw;
    }
    // A page whose file was missing at the open gets an empty design form: there is nothing of it
    // to lose, and a save leaves it out while it holds nothing. Every other page's working copy was
    // written when the page was opened, made or last shown, so one that is no file went while the
    // designer ran (its working folder tidied away, a folder put in its place) holding what the
    // saved project does not (changes since the last save, a page not saved yet). Shown empty, the
    // page would be saved empty; it gets no design form, so nothing of it is written back, and a
    // save asks to keep it as last saved, or says it is gone.
    if (!read && page.MissingPageFile.empty())
        throw EFOpenError(Format("The working copy of the page \"%s\" is gone (\"%s\"), and the saved project does "
                                 "not hold what it held: the page is not shown, so that it is never saved empty",
                                 {page.PageName, platform::ShownPath(copy)}));
    // A page of more objects than a page may hold is refused before anything of it is built: it
    // gets no design form, so nothing of it is written back and a save keeps its file as it is.
    CheckPageObjectCount(text, page.PageName, session_->ProjectPageFile(page));
    TEditForm& form = *NewDesignForm(page);
    // The movers come once every object is placed, also those placed before a failing block: an
    // object placed among movers is stacked beneath them, which looks through them all.
    std::vector<QPointer<TControl>> placed;
    const auto addMovers = [&] {
        TResizer::TAddingMany adding(*form.Resizer1);
        for (const QPointer<TControl>& object : placed)
            if (object)
                AddObjectMover(form, *object);
        form.update();
    };
    try {
        for (std::string_view block : ObjectBlocks(text))
            if (TControl* object = PlaceReadBlock(page, form, block))
                placed.emplace_back(object);
    } catch (ECaptionTooLarge& e) {
        // Refused whole, as a page of too many objects: nothing of it is written back.
        ReleaseDesignForm(page);
        e.Message += Format(" (page \"%s\" in \"%s\")",
                            {page.PageName, platform::ShownPath(session_->ProjectPageFile(page))});
        throw;
    } catch (...) {
        addMovers();
        throw;
    }
    addMovers();
    page.ChangesWhenShown = session_->Changes();
}

// ---------------------------------------------------------------- the page switch

void TMainForm::PageControl1Change()
{
    TDesignerSession& s = *session_;
    if (s.CurrentPage() && s.CurrentResizer)
        for (TMover* mover : s.CurrentResizer->Movers())
            mover->Selected = false;
    s.SetCurrentPage(nullptr);
    TPageList& pages = s.PageList();
    A_CForm* target = nullptr;
    if (PageControl1->PageCount() == 1) {
        for (auto& page : pages)
            if (SameText(page->TabName, "MainPage")) {
                target = page.get();
                break;
            }
    } else if (TTabSheet* active = PageControl1->ActivePage()) {
        for (auto& page : pages)
            if (UpperCase(page->TabName) == UpperCase(active->Name())) {
                target = page.get();
                break;
            }
    }
    for (auto& page : pages) {
        if (page.get() == target)
            continue;
        page->Selected = false;
        if (page->Form) {
            page->Width = page->Form->Width();
            page->Height = page->Form->Height();
            session_->ForgetPageObjects();
            const std::vector<AnsiString> before = page->WorkingCopyDigests;
            StorePageObjects(s, *page);
            // Left unedited, the page is written as it was read, in the bytes its form writes.
            if (page->ChangesWhenShown == s.Changes())
                NoteSamePage(*page, before);
            ReleaseDesignForm(*page);
        }
    }
    if (!target)
        return;
    // Hidden on the window, as before the first page of a project shows, the design area has no
    // size to centre a new form in.
    const bool placeAgain = !target->Form && !ScrollBox1->Visible();
    if (!target->Form) {
        try {
            LoadDesignPage(target->PageName, target->TabName);
        } catch (const std::exception& e) {
            // A damaged working copy: the page shows what could be read, and the error says why.
            Application_HandleException(e);
        }
    }
    target->Selected = true;
    s.SetCurrentPage(target);

    BuildPagePickLists(pages, target, s.SubPageNames(), s.LinkPageNames());

    if (TTabSheet* sheet = TabSheetOf(*target)) {
        ScrollBox1->SetParent(sheet);
        ScrollBox1->SetAlign(alClient);
    }
    ScrollBox1->SetVisible(true);
    if (placeAgain && target->Form)
        PlaceDesignForm(*target->Form);
    PresentDesignPage(*target);
}

void TMainForm::PresentDesignPage(A_CForm& page)
{
    TDesignerSession& s = *session_;
    if (auto* form = dynamic_cast<TEditForm*>(page.Form.data())) {
        // One repaint of the page at its size: the resize handling runs when the size changed.
        form->RepaintAtItsSize();
        form->AllowClose = false;
        form->Show();
        ScrollBox1->UpdateScrollRange();
    }
    if (!s.CurrentResizer)
        return;
    FillObjectCombo(*this);
    // A web view placeholder without a file or address shows its own component name.
    for (TMover* mover : s.CurrentResizer->Movers())
        if (auto* html = dynamic_cast<TMPHtml*>(mover->Control()); html && Trim(html->Files).empty())
            html->SetCaption(html->Name());
    ComboBox1->SetItemIndex(0);
    SelectorClick();
    s.InspectedItem = page.Form.data();
    SetDesignSound(OptionDesignSound());
    RefreshDesignState();
    StatusBar1->SetPanelText(0, page.PageName + " Properties");
}

// ---------------------------------------------------------------- closing

void TMainForm::ClearDesignArea()
{
    session_->ForgetPageObjects();
    ScrollBox1->SetVisible(false);
    PageControl1->SetEnabled(false);
}

void TMainForm::ReleasePageWindows(A_CForm& page)
{
    if (ScrollBox1->Parent() == TabSheetOf(page)) {
        ScrollBox1->SetVisible(false);
        ScrollBox1->SetParent(this);
    }
    ReleaseDesignForm(page);
    delete page.TabSheet.data();
}

void TMainForm::EndClosePages()
{
    if (ScrollBox1->Parent() != this) {
        ScrollBox1->SetVisible(false);
        ScrollBox1->SetParent(this);
    }
    while (PageControl1->PageCount() > 0)
        delete PageControl1->Pages(PageControl1->PageCount() - 1);
    session_->ClipboardObjects.clear();
    PageControl1->SetEnabled(true);
}

}  // namespace designer
