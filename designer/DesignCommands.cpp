/*
 * Implements the design-time edit commands on the selection handles (movers) that the host's
 * current resizer holds for the current page. Copy clones the selected objects onto the parking
 * form and lists those parked copies in the shared clipboard of QPointers. Paste clones whatever
 * the clipboard names onto the page form, gives each copy a mover and entries in the page's name
 * lists, and then makes the clipboard name the pasted copies. ClipboardControls filters out
 * entries whose objects were destroyed, because a QPointer becomes null then. Most commands finish
 * by marking the project modified and bringing the host's selector, inspector or status bar up to
 * date. FormKeyDown maps keys onto these commands.
 */
#include "designer/DesignCommands.h"

#include <algorithm>
#include <unordered_set>

#include "classlib/Input.h"
#include "classlib/TextForm.h"
#include "designer/CopyControlForm.h"
#include "designer/DesignOverlay.h"
#include "designer/EditForm.h"
#include "designer/EditFormHost.h"
#include "designer/Mover.h"
#include "designer/Resizer.h"
#include "objects/MyImageG.h"
#include "objects/ObjectBehaviour.h"
#include "objects/ObjectClones.h"
#include "objects/ObjectKinds.h"
#include "objects/ObjectNames.h"
#include "project/PageRecord.h"

namespace {

// Objects with behaviour are shown by their comment name; any other control is shown by its
// component name.
AnsiString DisplayNameOf(const TControl& object)
{
    const auto* behaviour = dynamic_cast<const TObjectBehaviour*>(&object);
    return behaviour ? behaviour->CommentName : object.Name();
}

// Removes the last entry equal to `name`.
void RemoveLast(std::unique_ptr<TStrings>& list, const AnsiString& name)
{
    // A list that was never created has nothing to remove.
    if (!list)
        return;
    // Searching from the end removes only the newest entry when two objects share a name. For
    // example, removing "A" from ["A","B","A"] leaves ["A","B"].
    for (int i = list->Count() - 1; i >= 0; --i)
        if ((*list)[i] == name) {
            list->Delete(i);
            return;
        }
}

void AddName(std::unique_ptr<TStrings>& list, const AnsiString& name)
{
    // A name list is created on first use, so a page without such objects keeps its list null.
    if (!list)
        list = std::make_unique<TStrings>();
    list->Add(name);
}

// The kinds whose pasted copy's handle plays the designer's sound, and those that stay silent
// but are still named by their comment name.
bool SoundingKind(TObjectKind kind)
{
    switch (kind) {
    case okLabel: case okALabel: case okALinkLabel: case okText: case okScrollText: case okMemo: case okImage:
    case okRichText: case okMediaPlayer: case okSlideShow: case okButton: case okImageButton: case okEdit:
    case okCheckBox: case okRadioButton: case okBevel: case okListBox: case okDropDownList:
        return true;
    default:
        return false;
    }
}

bool SilentNamedKind(TObjectKind kind) { return kind == okAvi || kind == okFlash || kind == okBrowser; }

bool AutoSizeOf(const TControl& object)
{
    // The kinds with an AutoSize of their own publish it; read it through the property table.
    const TPropInfo* autoSize = object.Props().Find("AutoSize");
    // A kind without an AutoSize property, or whose property has no getter, counts as not
    // auto-sized.
    return autoSize && autoSize->Get && autoSize->Get(object) == TextValue::Boolean(true);
}

}  // namespace

TDesignCommands::TDesignCommands(TEditFormHost& host, std::vector<QPointer<TControl>>& clipboard,
                                 TCopyControlForm& parking)
    : host_(host), clipboard_(clipboard), parking_(parking)
{
}

std::vector<TMover*> TDesignCommands::SelectedMovers() const
{
    std::vector<TMover*> selected;
    // Without a current resizer the selection is empty, so every command built on this method does
    // nothing.
    if (TResizer* resizer = host_.CurrentResizer())
        for (TMover* mover : resizer->Movers())
            if (mover->Selected)
                selected.push_back(mover);
    return selected;
}

std::vector<TControl*> TDesignCommands::ClipboardControls() const
{
    std::vector<TControl*> live;
    // Destroyed objects leave null QPointers, which are skipped, so the result can be shorter than
    // the clipboard.
    for (const QPointer<TControl>& object : clipboard_)
        if (object)
            live.push_back(object.data());
    return live;
}

std::optional<TEditCommandState> TDesignCommands::UpdateEditCommands()
{
    TResizer* resizer = host_.CurrentResizer();
    if (!host_.CurrentPage() || !resizer)
        return std::nullopt;
    // The returned selection count, together with the lock state and the clipboard, decides which
    // commands are enabled.
    const int count = resizer->UpdateSelectionTypes();
    bool anyLocked = false;
    // One locked object anywhere in the selection is enough to set anyLocked.
    for (TMover* mover : SelectedMovers())
        anyLocked = anyLocked || mover->Locked;
    // The last argument is true when no clipboard object survives.
    return EditCommandState(count, anyLocked, ClipboardControls().empty());
}

void TDesignCommands::CopySelection()
{
    std::vector<TControl*> sources;
    for (TMover* mover : SelectedMovers())
        if (mover->Control())
            sources.push_back(mover->Control());
    // The old entries are dropped before the previous parked copies are freed. The clipboard is
    // then refilled from everything parked, which is now just the fresh clones.
    clipboard_.clear();
    parking_.FreeParkedControls();
    CloneObjectsKeepingNames(sources, parking_);
    for (TControl* parked : parking_.ParkedControls())
        clipboard_.emplace_back(parked);
}

void TDesignCommands::ParkClipboard()
{
    std::vector<TControl*> onPages;
    // Objects already on the parking form outlive the design form, so only objects living on pages
    // need copying.
    for (TControl* object : ClipboardControls())
        if (object->Parent() != &parking_)
            onPages.push_back(object);
    // When nothing lives on a page, the parked copies and the list stay as they are.
    if (onPages.empty())
        return;
    // The old parked copies are no longer listed: the pasted objects take their place.
    parking_.FreeParkedControls();
    clipboard_.clear();
    for (TControl* copy : CloneObjectsKeepingNames(onPages, parking_))
        clipboard_.emplace_back(copy);
}

std::vector<TControl*> TDesignCommands::PlaceCopies(TResizer& resizer, A_CForm& page, TWinControl& form)
{
    const int gridX = host_.DesignGridX(), gridY = host_.DesignGridY();
    std::vector<TControl*> copies;
    // The page's names are gathered once for the whole paste; the selector takes the new entries
    // in one step, also when a copy fails half way.
    TObjectNamer namer(host_.DesignSite());
    std::unordered_set<AnsiString> names = ComponentNamesOf(form);
    // This guard's destructor calls AppendEntries on every way out of the function, after the loop
    // or while unwinding from a failed clone.
    struct AppendAtEnd {
        TObjectNamer& Namer;
        TDesignSite& Site;
        ~AppendAtEnd() { Namer.AppendEntries(Site); }
    } appendAtEnd{namer, host_.DesignSite()};
    for (TControl* source : ClipboardControls()) {
        const TObjectKind kind = ObjectKindOf(source);
        TControl* copy = CloneObjectOfKind(namer, PasteCoordinate(source->Left(), gridX),
                                           PasteCoordinate(source->Top(), gridY), source, form, kind, names);
        // A failed clone is skipped. It gets no mover, no name-list entry and is not returned, so
        // it is not selected after the paste.
        if (!copy)
            continue;
        auto* behaviour = dynamic_cast<TObjectBehaviour*>(copy);
        const AnsiString name = DisplayNameOf(*copy);
        // Sounding kinds take the designer's sound option and the behaviour's own sound settings;
        // a copy without behaviour gets no sound and "None". Other kinds get no sound, and among
        // them only Avi, Flash and Browser copies are named by their comment name.
        if (SoundingKind(kind))
            resizer.AddMover(copy, host_.OptionDesignSound(), behaviour && behaviour->Sound,
                             behaviour ? behaviour->SoundType : AnsiString("None"), name);
        else
            resizer.AddMover(copy, false, false, "None", SilentNamedKind(kind) ? name : copy->Name());
        // A kind can belong to several name lists at once, and each flag adds the display name to
        // one list.
        if (const TObjectKindInfo* info = KindInfo(kind)) {
            if (info->NameLists & nlTextViewer)
                AddName(page.TextViewerNames, name);
            if (info->NameLists & nlPicture)
                AddName(page.PictureNames, name);
            if (info->NameLists & nlMedia)
                AddName(page.MediaNames, name);
            if (info->NameLists & nlLoadTarget)
                AddName(page.LoadTargetNames, name);
        }
        copies.push_back(copy);
    }
    return copies;
}

void TDesignCommands::PasteSelection()
{
    TResizer* resizer = host_.CurrentResizer();
    A_CForm* page = host_.CurrentPage();
    // This is null when there is no current page or the page's form is gone.
    TWinControl* form = page && page->Form ? page->Form.data() : nullptr;
    // A page beyond the object limit could not be opened again: the paste is refused whole.
    if (!resizer || !form || !PageHasRoomFor(*resizer, ClipboardControls().size()))
        return;
    // The copies' selector entries are in place before the selection is published, so that a
    // single copy is shown as a placed object is: its entry chosen, its number among the objects.
    const std::vector<TControl*> copies = PlaceCopies(*resizer, *page, *form);
    // From now on the clipboard names the pasted copies rather than their sources, so a second
    // Paste copies the latest copies.
    clipboard_.clear();
    for (TControl* copy : copies)
        clipboard_.emplace_back(copy);
    // The set gives a quick lookup per mover. The selection becomes exactly the pasted copies, and
    // every other mover is deselected.
    const std::unordered_set<const TControl*> pasted(copies.begin(), copies.end());
    for (TMover* mover : resizer->Movers()) {
        mover->Selected = pasted.count(mover->Control()) != 0;
        if (mover->Selected)
            mover->SetShowHint(host_.OptionDesignHint());
    }
    if (resizer->OnMoved)
        resizer->OnMoved(nullptr);
    host_.SetProjectModified(true);
}

void TDesignCommands::CloneSelection()
{
    // Copy replaces the clipboard, so after Clone the clipboard names the new copies and whatever
    // it held before is dropped.
    CopySelection();
    PasteSelection();
}

void TDesignCommands::RemoveFromNameLists(TControl& object)
{
    A_CForm* page = host_.CurrentPage();
    const TObjectKindInfo* info = KindInfo(ObjectKindOf(&object));
    // With no page open, or an object of unknown kind, there is no list to remove from.
    if (!page || !info)
        return;
    // This must be the same display name PasteCopies added, or the entry would not be found.
    const AnsiString name = DisplayNameOf(object);
    if (info->NameLists & nlTextViewer)
        RemoveLast(page->TextViewerNames, name);
    if (info->NameLists & nlPicture)
        RemoveLast(page->PictureNames, name);
    if (info->NameLists & nlMedia)
        RemoveLast(page->MediaNames, name);
    if (info->NameLists & nlLoadTarget)
        RemoveLast(page->LoadTargetNames, name);
}

void TDesignCommands::DeleteSelection()
{
    TResizer* resizer = host_.CurrentResizer();
    if (!resizer)
        return;
    const std::vector<TMover*> selected = SelectedMovers();
    // Each object's name-list entries are removed while the object still exists, before
    // FreeMoverAndControl is called for its mover.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        if (TControl* object = (*it)->Control())
            RemoveFromNameLists(*object);
        resizer->FreeMoverAndControl(*it);
    }
    host_.SetCurrentMover(nullptr);
    // The clipboard is emptied even when its entries are parked copies that the delete did not
    // touch.
    clipboard_.clear();
    if (FillObjectCombo)
        FillObjectCombo();
    // The selector goes back to index 0 and its click handling runs, as it does after Clear.
    host_.SetSelectorIndex(0);
    host_.SelectorClick();
    // Objects deleted are a change like any other: closing or opening asks before it drops them.
    if (!selected.empty())
        host_.SetProjectModified(true);
}

void TDesignCommands::ClearPage()
{
    TResizer* resizer = host_.CurrentResizer();
    if (!resizer)
        return;
    // The loop runs over this local copy of the mover list while the resizer frees its movers.
    const std::vector<TMover*> all = resizer->Movers();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        resizer->FreeMoverAndControl(*it);
    if (A_CForm* page = host_.CurrentPage()) {
        // Lists that were never created stay null; existing ones are emptied in place.
        for (auto* list : {&page->TextViewerNames, &page->PictureNames, &page->MediaNames, &page->LoadTargetNames})
            if (*list)
                (*list)->Clear();
        page->ObjectLoadFile.Clear();
    }
    host_.SetCurrentMover(nullptr);
    clipboard_.clear();
    if (FillObjectCombo)
        FillObjectCombo();
    host_.SetSelectorIndex(0);
    host_.SelectorClick();
    // Unlike Delete, Clear marks the project modified even when the page had no objects.
    host_.SetProjectModified(true);
}

void TDesignCommands::ToggleLock()
{
    const std::vector<TMover*> selected = SelectedMovers();
    if (selected.empty())
        return;
    // The new state is the opposite of the last selected mover's, so a mixed selection becomes
    // uniform. For example, if the last mover is unlocked, every selected mover becomes locked.
    const bool locked = !selected.back()->Locked;
    for (TMover* mover : selected)
        mover->Locked = locked;
}

void TDesignCommands::SelectAllObjects()
{
    // Only the selection flags change here. SelectAll adds the selection look, inspector and
    // status bar on top of this.
    if (TResizer* resizer = host_.CurrentResizer())
        for (TMover* mover : resizer->Movers())
            mover->Selected = true;
}

void TDesignCommands::SelectAll()
{
    TResizer* resizer = host_.CurrentResizer();
    if (!resizer)
        return;
    SelectAllObjects();
    const int count = resizer->UpdateSelectionTypes();
    if (count == 1) {
        host_.SetInspectorVisible(true);
        TMover* mover = resizer->GetSelectedMover();
        host_.SetCurrentMover(mover);
        if (resizer->OnMoved)
            resizer->OnMoved(mover);
        // The status text is built from the selector index and the mover count, for example
        // "Objects 3/5 Properties".
        host_.SetStatusText("Objects " + std::to_string(host_.SelectorIndex()) + "/" +
                            std::to_string(resizer->MoverCount()) + " Properties");
    } else if (count == 0) {
        host_.SetCurrentMover(nullptr);
        A_CForm* page = host_.CurrentPage();
        TComponent* window = page && page->Form ? page->Form->Owner() : nullptr;
        // The page's properties are loaded only when the inspector shows something other than the
        // page's window, with the changing-selection flag set around the load.
        if (host_.InspectedItem() != window) {
            host_.SetInspectedItem(window);
            if (page) {
                host_.SetChangingSelection(true);
                host_.ShowPageProperties(*page);
                host_.SetChangingSelection(false);
            }
        }
        host_.SetSelectorIndex(0);
        host_.SetInspectorVisible(true);
        host_.SetStatusText((page ? page->PageName : AnsiString()) + " Properties");
    } else {
        // With several objects selected the inspector is hidden and the selector index is -1.
        host_.SetInspectorVisible(false);
        host_.SetSelectorIndex(-1);
        host_.SetCurrentMover(nullptr);
        host_.SetStatusText("All Properties");
    }
    host_.RefreshDesignState();
}

void TDesignCommands::ApplyBounds(TMover& mover, const QRect& bounds)
{
    // A mover without a control is only repainted. Otherwise the control takes the bounds first
    // and the mover then aligns to it.
    if (TControl* object = mover.Control()) {
        object->SetBounds(bounds.left(), bounds.top(), bounds.width(), bounds.height());
        mover.AlignToControl();
        object->update();
    }
    mover.update();
}

void TDesignCommands::NudgeSelection(int code)
{
    // The project is marked modified before anything is checked, so a nudge that moves nothing
    // still counts as a change.
    host_.SetProjectModified(true);
    A_CForm* page = host_.CurrentPage();
    // Without a page form the client size is an empty QSize, and NudgedBounds receives it as is.
    const QSize client = page && page->Form ? QSize(page->Form->ClientWidth(), page->Form->ClientHeight()) : QSize();
    for (TMover* mover : SelectedMovers()) {
        if (mover->Locked || !mover->Control())
            continue;
        const TObjectKind kind = ObjectKindOf(mover->Control());
        const bool autoSized = AutoSizeOf(*mover->Control());
        // Image, the label kinds, Text and Avi that size themselves, as well as auto-sized Edits,
        // are passed on as flags so NudgeSkipsAutoSize can skip this code for them.
        const bool fixedKind = kind == okImage || kind == okLabel || kind == okALabel || kind == okALinkLabel ||
                               kind == okText || kind == okAvi;
        if (NudgeSkipsAutoSize(code, fixedKind && autoSized, kind == okEdit && autoSized))
            continue;
        const QRect bounds(mover->Left(), mover->Top(), mover->Width(), mover->Height());
        // When NudgedBounds yields nothing, the mover is left alone. Here only the mover is given
        // the bounds; ApplyBounds is not called.
        if (const auto nudged = NudgedBounds(code, bounds, client, host_.DesignGridX(), host_.DesignGridY())) {
            mover->SetBounds(nudged->left(), nudged->top(), nudged->width(), nudged->height());
            mover->update();
        }
    }
    host_.ShowSelectionBounds();
}

void TDesignCommands::RelocateMovable(const std::function<QRect(const TControl&)>& boundsOf)
{
    // Locked movers and movers without a control are skipped.
    for (TMover* mover : SelectedMovers())
        if (!mover->Locked && mover->Control())
            ApplyBounds(*mover, boundsOf(*mover->Control()));
}

void TDesignCommands::AlignSelectionToGrid()
{
    RelocateMovable([this](const TControl& object) {
        // Left and top go through GridCoordinate with their own axis's grid step, and the size is
        // kept.
        return QRect(GridCoordinate(object.Left(), host_.DesignGridX()),
                     GridCoordinate(object.Top(), host_.DesignGridY()), object.Width(), object.Height());
    });
    // After the moves, the movers are restacked to follow the form's controls.
    RestackHandles();
    host_.SetProjectModified(true);
    host_.ShowSelectionBounds();
}

void TDesignCommands::AlignSelection(TAlignCommand command)
{
    const std::vector<TMover*> selected = SelectedMovers();
    std::vector<TSelectedHandle> handles;
    // Locked handles are passed in with their flag so AlignedBounds can take them into account,
    // but only unlocked ones are moved.
    for (TMover* mover : selected)
        handles.push_back({QRect(mover->Left(), mover->Top(), mover->Width(), mover->Height()), mover->Locked});
    const std::vector<QRect> bounds = AlignedBounds(command, handles);
    // The bounds are read by index, one per handle and in the same order as the selection.
    for (size_t i = 0; i < selected.size(); ++i)
        if (!selected[i]->Locked)
            ApplyBounds(*selected[i], bounds[i]);
    host_.SetProjectModified(true);
    host_.ShowSelectionBounds();
}

void TDesignCommands::SizeSelectionTo(bool width, int value)
{
    RelocateMovable([width, value](const TControl& object) {
        // For example, with width true and value 80, a 50x20 object becomes 80x20 at the same
        // place.
        return QRect(object.Left(), object.Top(), width ? value : object.Width(), width ? object.Height() : value);
    });
    host_.SetProjectModified(true);
    host_.ShowSelectionBounds();
}

void TDesignCommands::RestackHandles()
{
    TResizer* resizer = host_.CurrentResizer();
    A_CForm* page = host_.CurrentPage();
    if (!resizer || !page || !page->Form)
        return;
    std::vector<TControl*> order;
    // Each raise puts a mover above the ones raised before it, so the movers end up stacked in the
    // form's control order.
    for (int i = 0; i < page->Form->ControlCount(); ++i)
        order.push_back(page->Form->Controls(i));
    for (TControl* child : order)
        if (TMover* mover = resizer->FindMover(child))
            mover->BringToFront();
    if (resizer->Overlay())
        resizer->Overlay()->Cover();
}

void TDesignCommands::BringToFront()
{
    TMover* mover = host_.CurrentMover();
    if (!mover || !mover->Control())
        return;
    mover->Control()->BringToFront();
    // Only this object went up: its mover and handles go above it again. Every other mover stays
    // above every other object, so the stack of movers still follows the stack of objects.
    RaiseHandlesOf(*mover);
    // The page file keeps its objects in their stacking order.
    host_.SetProjectModified(true);
}

void TDesignCommands::RaiseHandlesOf(TMover& mover)
{
    mover.BringToFront();
    // Beneath the overlay still, which shows the handles: raising the whole page's overlay would
    // repaint the page.
    TResizer* resizer = host_.CurrentResizer();
    QWidget* overlay = resizer ? resizer->Overlay() : nullptr;
    // A mover can be stacked under the overlay only when both share a parent; otherwise the
    // BringToFront above stands.
    if (!overlay || overlay->parentWidget() != mover.parentWidget())
        return;
    // A windowed object on the same parent goes under the overlay first, then the mover, which
    // leaves the order object, mover, overlay from bottom to top.
    if (TControl* object = mover.Control(); object && object->IsWindowed() && object->parentWidget() == overlay->parentWidget())
        object->stackUnder(overlay);
    mover.stackUnder(overlay);
}

void TDesignCommands::LowerUnderOtherMovers(TMover& mover)
{
    QWidget* page = mover.parentWidget();
    if (!page)
        return;
    // For widgets, the order of children() follows stacking from the bottom, so the first mover
    // met is the lowest. Meeting this mover itself first means it is already the lowest.
    for (QObject* child : page->children())
        if (auto* other = dynamic_cast<TMover*>(child); other && other != &mover) {
            if (child != &mover)
                mover.stackUnder(other);
            return;
        } else if (child == &mover) {
            return;  // already the lowest mover
        }
}

void TDesignCommands::SendToBack()
{
    TMover* mover = host_.CurrentMover();
    if (!mover || !mover->Control())
        return;
    mover->Control()->SendToBack();
    // Its mover goes beneath every other mover (still above every object), so that where objects
    // overlap the one in front takes the click, as it did.
    LowerUnderOtherMovers(*mover);
    if (TResizer* resizer = host_.CurrentResizer()) {
        // The resizer's BlackG and BlackImage are sent back after the object, so they end up
        // beneath it.
        if (resizer->BlackG)
            resizer->BlackG->SendToBack();
        if (resizer->BlackImage)
            resizer->BlackImage->SendToBack();
    }
    host_.SetProjectModified(true);
}

bool TDesignCommands::FormKeyDown(uint16_t key, TShiftState shift, bool inspectorHasFocus)
{
    // While the inspector has focus no key is taken, so its editors receive them.
    if (inspectorHasFocus)
        return false;
    // The state is recomputed on every key. With no page or resizer it is absent, and every Ctrl
    // letter command is refused.
    const std::optional<TEditCommandState> state = UpdateEditCommands();
    const bool ctrl = shift & ShiftBit(ssCtrl);
    // With Shift also held, the letters fall through to the arrow and Delete checks and are not
    // handled.
    if (ctrl && !(shift & ShiftBit(ssShift))) {
        switch (key) {
        case 'C':
            if (state && state->CopyDeleteClone) {
                CopySelection();
                host_.RefreshDesignState();
                return true;
            }
            return false;
        case 'L':
            if (state && state->Lock) {
                ToggleLock();
                host_.RefreshDesignState();
                return true;
            }
            return false;
        case 'N':
            if (state && state->CopyDeleteClone) {
                CloneSelection();
                if (FillObjectCombo)
                    FillObjectCombo();
                host_.RefreshDesignState();
                return true;
            }
            return false;
        case 'V':
            if (state && state->Paste) {
                PasteSelection();
                if (FillObjectCombo)
                    FillObjectCombo();
                host_.RefreshDesignState();
                return true;
            }
            return false;
        default:
            break;
        }
    }
    // Ctrl with Left, Right, Down or Up gives codes 1 to 4, and Shift gives 5 to 8; for example,
    // Shift+Down is 7. Ctrl wins when both are held.
    static const uint16_t arrows[] = {VK_LEFT, VK_RIGHT, VK_DOWN, VK_UP};
    for (int i = 0; i < 4; ++i) {
        if (key != arrows[i])
            continue;
        if (ctrl) {
            NudgeSelection(1 + i);
            return true;
        }
        if (shift & ShiftBit(ssShift)) {
            NudgeSelection(5 + i);
            return true;
        }
    }
    // Delete is taken even with nothing selected, and Shift+Delete counts as well.
    if (!ctrl && key == VK_DELETE) {
        DeleteSelection();
        host_.RefreshDesignState();
        return true;
    }
    return false;
}
