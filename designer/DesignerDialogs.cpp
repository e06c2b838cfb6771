/*
 * Builds the designer's editor forms once, each owned by the main window, and wires them and one
 * TDesignCommands into the window's menus, tool buttons, key handler and session callbacks.
 * Commands and enabling look a name up first among the window's named components, then among its
 * menu items. One name list therefore covers an Edit menu item, its pop-up twin and a tool button.
 * The object also serves as the editors' IEditorHost, forwarding each query to the session's
 * current page, mover, grid and page names. UpdateEditCommands applies the state the commands
 * compute to the same names.
 */
#include "designer/DesignerDialogs.h"

#include <QApplication>

#include "burner/PublishForm.h"
#include "classlib/Menus.h"
#include "classlib/Panel.h"
#include "classlib/StdLists.h"
#include "classlib/ToolBar.h"
#include "designer/ColorForm.h"
#include "designer/CopyControlForm.h"
#include "designer/CopyFileForm.h"
#include "designer/DesignCommands.h"
#include "designer/DesignerSession.h"
#include "designer/FileForm.h"
#include "designer/ImageEditorForm.h"
#include "designer/InspectorView.h"
#include "designer/ItemEditorForm.h"
#include "designer/MainForm.h"
#include "designer/Mover.h"
#include "designer/ObjectSettingForm.h"
#include "designer/ObjectSizeForm.h"
#include "designer/RichTextBoxForm.h"
#include "designer/SelectObjectForm.h"
#include "designer/StartAction.h"
#include "designer/TextForm.h"
#include "objects/ObjectNames.h"
#include "project/PageRecord.h"

// The forms are made in dependency order: each one taking another by reference comes after it, for
// example FileForm after CopyFileForm and ItemEditorForm after five others. Moving a line up would
// dereference a pointer not yet set.
TDesignerDialogs::TDesignerDialogs(designer::TMainForm& window)
    : QObject(&window), window_(window), session_(window.Session())
{
    CopyControlForm = new TCopyControlForm(&window);
    CopyFileForm = new TCopyFileForm(&window);
    FileForm = new TFileForm(&window, *this, *CopyFileForm);
    SelectObjectForm = new TSelectObjectForm(&window, *this, *CopyFileForm);
    ObjectSettingForm = new TObjectSettingForm(&window, *SelectObjectForm);
    StartAction = new TStartAction(&window, *this, *CopyFileForm, *FileForm, *ObjectSettingForm);
    ColorForm = new TColorForm(&window);
    ImageEditorForm = new TImageEditorForm(&window);
    TextForm = new TTextForm(&window);
    ObjectSizeForm = new TObjectSizeForm(&window, *this);
    ItemEditorForm = new TItemEditorForm(&window, *this, *CopyFileForm, *FileForm, *ObjectSettingForm, *ImageEditorForm);
    RichTextBoxForm = new TRichTextBoxForm(&window);
    PublishForm = new TPublishForm(&window);
    // The CD icon: the picture editor on icons only; the result replaces the picture.
    session_.ImageEditorHook = [this](TPicture& picture) {
        // A false return from Execute leaves the picture as it was. Only a confirmed edit copies
        // the editor's graphic back into it.
        if (!ImageEditorForm->Execute(picture.Graphic(), 0))
            return false;
        picture.SetGraphic(ImageEditorForm->Graphic());
        return true;
    };
    // Plugging comes last because the handlers dereference StartAction, PublishForm and
    // ObjectSizeForm.
    PlugMenus();
    PlugCommands();
}

// The window's state goes before the window's children, this among them: nothing of it is touched here.
TDesignerDialogs::~TDesignerDialogs() = default;

void TDesignerDialogs::PlugMenus()
{
    // A name FindMenuItem does not find is skipped, so a window without one of the two items still
    // gets the other.
    for (const char* name : {"StartAction1", "StartAction2"})
        if (TMenuItem* item = window_.FindMenuItem(name))
            item->OnClick = [this](TComponent*) { EditPageStartAction(*StartAction, *this); };
    for (const char* name : {"ClickAction1", "ClickAction2"})
        if (TMenuItem* item = window_.FindMenuItem(name))
            item->OnClick = [this](TComponent*) { EditObjectClickAction(*StartAction, *this); };
    // Publish saves the project, then burns its folder or writes it as an image.
    if (TMenuItem* item = window_.FindMenuItem("Publish1"))
        item->OnClick = [this](TComponent*) { PublishForm->Execute(session_); };
}

// A name found by neither lookup, or found as something other than a menu item or tool button, is
// ignored. Each handler holds its own copy of run.
void TDesignerDialogs::OnCommand(std::initializer_list<const char*> names, std::function<void()> run)
{
    for (const char* name : names) {
        TComponent* component = window_.FindNamed(name);
        if (!component)
            component = window_.FindMenuItem(name);
        if (auto* item = dynamic_cast<TMenuItem*>(component))
            item->OnClick = [run](TComponent*) { run(); };
        else if (auto* button = dynamic_cast<TToolButton*>(component))
            button->OnClick = [run](TComponent*) { run(); };
    }
}

// FillObjectCombo rebuilds the combo's list; the index read before is set back afterwards. When
// there is no combo, only the refill runs.
void TDesignerDialogs::FillObjectComboKeepingIndex()
{
    const int index = window_.ComboBox1 ? window_.ComboBox1->ItemIndex() : -1;
    FillObjectCombo(window_);
    if (window_.ComboBox1)
        window_.ComboBox1->SetItemIndex(index);
}

// QWidget::isAncestorOf counts the widget itself, so this is true when ValueEdit or any widget
// inside it has focus. It is false when nothing has focus or there is no ValueEdit.
bool TDesignerDialogs::InspectorHasFocus() const
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && window_.ValueEdit && window_.ValueEdit->isAncestorOf(focus);
}

void TDesignerDialogs::PlugCommands()
{
    // The commands exist before any hook below is assigned, since every hook calls through
    // commands_.
    commands_ = std::make_unique<TDesignCommands>(window_, session_.ClipboardObjects, *CopyControlForm);
    TDesignCommands& c = *commands_;
    c.FillObjectCombo = [this] { FillObjectComboKeepingIndex(); };
    window_.OnDeleteSelection = [this] { commands_->DeleteSelection(); };
    window_.OnRestackHandles = [this] { commands_->RestackHandles(); };
    window_.OnUpdateEditCommands = [this] { UpdateEditCommands(); };
    // The session's ForgetPageObjects calls this before it clears the current mover and resizer,
    // so the clipboard is parked while the page objects still exist.
    session_.OnPageObjectsGoing = [this] { commands_->ParkClipboard(); };

    auto refresh = [this] { window_.RefreshDesignState(); };
    // The handlers capture c by reference to the object commands_ owns; nothing here resets
    // commands_, so it lives as long as this object.
    OnCommand({"Copy1", "Copy2", "ToolButton_Copy"}, [&c, refresh] {
        c.CopySelection();
        refresh();
    });
    // Paste and Clone add objects, so the object combo is refilled (keeping its index) before the
    // design state is refreshed.
    OnCommand({"Paste1", "Paste2", "ToolButton_Paste"}, [this, &c, refresh] {
        c.PasteSelection();
        FillObjectComboKeepingIndex();
        refresh();
    });
    OnCommand({"Clone1", "Clone2"}, [this, &c, refresh] {
        c.CloneSelection();
        FillObjectComboKeepingIndex();
        refresh();
    });
    OnCommand({"Delete1", "Delete2", "ToolButton_Delete"}, [&c, refresh] {
        c.DeleteSelection();
        refresh();
    });
    OnCommand({"Clear1", "Clear2"}, [&c, refresh] {
        c.ClearPage();
        refresh();
    });
    OnCommand({"Lock1", "Lock2", "ToolButton_Lock"}, [&c, refresh] {
        c.ToggleLock();
        refresh();
    });
    // These four commands do not call refresh.
    OnCommand({"SelectAll1", "SelectAll2"}, [&c] { c.SelectAll(); });
    OnCommand({"BringtoFront1", "BringtoFront2"}, [&c] { c.BringToFront(); });
    OnCommand({"SendtoBack1", "SendtoBack2"}, [&c] { c.SendToBack(); });
    OnCommand({"AligntoGrid1", "AligntoGrid2", "AligntoGrid3"}, [&c] { c.AlignSelectionToGrid(); });
    using A = TAlignCommand;
    const std::pair<const char*, A> aligns[] = {
        {"AlignLeft", A::Left}, {"AlignCenter", A::Center}, {"AlignRight", A::Right},
        {"AlignTop", A::Top}, {"AlignMiddle", A::Middle}, {"AlignBottom", A::Bottom},
        {"WidthSizetoSmallest", A::WidthToSmallest}, {"WidthSizetoLargest", A::WidthToLargest},
        {"HeightSizetoSmallest", A::HeightToSmallest}, {"HeightSizetoLargest", A::HeightToLargest},
    };
    // The three names live until the end of the iteration, which covers the OnCommand call;
    // OnCommand keeps no name. The init-capture copies the bound command into the handler.
    for (const auto& [base, command] : aligns) {
        const AnsiString name = base;
        const std::string n1 = name + "1", n2 = name + "2", n3 = name + "3";
        OnCommand({n1.c_str(), n2.c_str(), n3.c_str()}, [&c, command = command] { c.AlignSelection(command); });
    }
    for (const bool width : {true, false}) {
        const std::string base = width ? "WidthSizetoValue" : "HeightSizetoValue";
        const std::string n1 = base + "1", n2 = base + "2", n3 = base + "3";
        // Only a confirmed dialog resizes, with the value it returns; cancelling changes nothing.
        OnCommand({n1.c_str(), n2.c_str(), n3.c_str()}, [this, &c, width] {
            if (ObjectSizeForm->Execute(width ? "Width" : "Height"))
                c.SizeSelectionTo(width, ObjectSizeForm->Value);
        });
    }
    const char* nudges[] = {"CtrlLeft", "CtrlRight", "CtrlDown", "CtrlUp", "ShiftLeft", "ShiftRight", "ShiftDown",
                            "ShiftUp"};
    // The code is the array position plus one: CtrlLeft is 1 and ShiftUp is 8, so ShiftDown gives
    // 7, one of the size codes 5 to 8.
    for (int code = 1; code <= 8; ++code)
        OnCommand({nudges[code - 1]}, [&c, code] { c.NudgeSelection(code); });
    // The main window previews every key: the design commands' keys run here.
    window_.OnKeyDown = [this](TComponent*, uint16_t& key, TShiftState shift) {
        if (commands_->FormKeyDown(key, shift, InspectorHasFocus()))
            key = 0;
    };
}

void TDesignerDialogs::UpdateEditCommands()
{
    // With no state from the commands, every item keeps its present enabling.
    const std::optional<TEditCommandState> state = commands_->UpdateEditCommands();
    if (!state)
        return;
    auto enable = [this](std::initializer_list<const char*> names, bool on) {
        for (const char* name : names) {
            TComponent* component = window_.FindNamed(name);
            if (!component)
                component = window_.FindMenuItem(name);
            if (auto* item = dynamic_cast<TMenuItem*>(component))
                item->SetEnabled(on);
            else if (auto* button = dynamic_cast<TToolButton*>(component))
                button->SetEnabled(on);
        }
    };
    const TEditCommandState& s = *state;
    enable({"StartAction1", "StartAction2"}, s.StartAction);
    enable({"ClickAction1", "ClickAction2"}, s.ClickAction);
    enable({"Align1", "Align2", "ToolButton_Align", "AligntoGrid1", "AligntoGrid2", "AligntoGrid3"}, s.Align);
    for (const char* base : {"AlignLeft", "AlignCenter", "AlignRight", "AlignTop", "AlignMiddle", "AlignBottom"}) {
        const std::string n1 = std::string(base) + "1", n2 = std::string(base) + "2", n3 = std::string(base) + "3";
        enable({n1.c_str(), n2.c_str(), n3.c_str()}, s.AlignAllItems);
    }
    enable({"Copy1", "Copy2", "ToolButton_Copy", "Delete1", "Delete2", "ToolButton_Delete", "Clone1", "Clone2"},
           s.CopyDeleteClone);
    enable({"Clear1", "Clear2", "SelectAll1", "SelectAll2"}, s.ClearSelectAll);
    enable({"BringtoFront1", "BringtoFront2", "SendtoBack1", "SendtoBack2"}, s.Stacking);
    enable({"Size1", "Size2", "ToolButton_Size", "WidthSizetoValue1", "WidthSizetoValue2", "WidthSizetoValue3",
            "HeightSizetoValue1", "HeightSizetoValue2", "HeightSizetoValue3"},
           s.Size);
    for (const char* base : {"WidthSizetoSmallest", "WidthSizetoLargest", "HeightSizetoSmallest", "HeightSizetoLargest"}) {
        const std::string n1 = std::string(base) + "1", n2 = std::string(base) + "2", n3 = std::string(base) + "3";
        enable({n1.c_str(), n2.c_str(), n3.c_str()}, s.SizeAllItems);
    }
    enable({"Lock1", "Lock2", "ToolButton_Lock"}, s.Lock);
    // The lock shows as a check on the menu items and as the down state of the tool button.
    for (const char* name : {"Lock1", "Lock2"})
        if (TMenuItem* item = window_.FindMenuItem(name))
            item->SetChecked(s.LockChecked);
    if (auto* lock = dynamic_cast<TToolButton*>(window_.FindNamed("ToolButton_Lock")))
        lock->SetDown(s.LockChecked);
    enable({"Paste1", "Paste2", "ToolButton_Paste"}, s.Paste);
    // Ctrl+N is Clone's while Clone is enabled, else "New Project..."'s: never both.
    if (TMenuItem* newProject = window_.FindMenuItem("New2"))
        newProject->SetShortCut(s.CopyDeleteClone ? "" : "Ctrl+N");
}

AnsiString TDesignerDialogs::ProjectFolder() const { return session_.ProjectFolder(); }

A_CForm* TDesignerDialogs::CurrentPage() { return session_.CurrentPage(); }

// Null when nothing is selected; otherwise the control the current handle wraps.
TControl* TDesignerDialogs::CurrentObject()
{
    TMover* mover = session_.CurrentMover.data();
    return mover ? mover->Control() : nullptr;
}

// The size comes from the handle itself, not its control; nothing is returned when there is no
// current handle.
std::optional<QSize> TDesignerDialogs::CurrentHandleSize()
{
    if (TMover* mover = session_.CurrentMover.data())
        return QSize(mover->Width(), mover->Height());
    return std::nullopt;
}

const TStrings& TDesignerDialogs::SubPageNames() { return session_.SubPageNames(); }

const TStrings& TDesignerDialogs::LinkPageNames() { return session_.LinkPageNames(); }

int TDesignerDialogs::DesignGridX() const { return session_.GridX(); }

int TDesignerDialogs::DesignGridY() const { return session_.GridY(); }

void TDesignerDialogs::SetProjectModified(bool modified) { session_.SetProjectModified(modified); }

void TDesignerDialogs::ShowPageProperties()
{
    if (A_CForm* page = session_.CurrentPage())
        window_.ShowPageProperties(*page);
}

void TDesignerDialogs::ShowObjectProperties()
{
    if (TMover* mover = session_.CurrentMover.data())
        window_.ShowObjectProperties(*mover);
}

// The object's QObject parent is the window, so the window's destruction deletes it; callers keep
// the reference and never delete it.
TDesignerDialogs& PlugDesignerDialogs(designer::TMainForm& window) { return *new TDesignerDialogs(window); }
