#include "designer/DesignerDialogs.h"

#include "classlib/Menus.h"
#include "classlib/StdImage.h"
#include "designer/AboutForm.h"
#include "designer/ColorForm.h"
#include "designer/CopyControlForm.h"
#include "designer/CopyFileForm.h"
#include "designer/DesignerSession.h"
#include "designer/ExeFileForm.h"
#include "designer/FileForm.h"
#include "designer/ImageEditorForm.h"
#include "designer/InfoNewForm.h"
#include "designer/InspectorView.h"
#include "designer/MainForm.h"
#include "designer/ObjectSettingForm.h"
#include "designer/ObjectSizeForm.h"
#include "designer/SaveChangeForm.h"
#include "designer/SavingForm.h"
#include "designer/SelectObjectForm.h"
#include "designer/SplashForm.h"
#include "designer/StartAction.h"
#include "designer/TextForm.h"
#include "objects/ObjectKinds.h"
#include "project/PageRecord.h"

TDesignerDialogs::TDesignerDialogs(designer::TMainForm& window)
    : QObject(&window), window_(window), session_(window.Session())
{
    SplashForm = new TSplashForm(&window);
    AboutForm = new TAboutForm(&window);
    InfoNewForm = new TInfoNewForm(&window);
    SavingForm = new TSavingForm(&window);
    SaveChangeForm = new TSaveChangeForm(&window);
    CopyControlForm = new TCopyControlForm(&window);
    ExeFileForm = new TExeFileForm(&window);
    CopyFileForm = new TCopyFileForm(&window);
    FileForm = new TFileForm(&window, *this, *CopyFileForm);
    SelectObjectForm = new TSelectObjectForm(&window, *this, *CopyFileForm);
    ObjectSettingForm = new TObjectSettingForm(&window, *SelectObjectForm);
    StartAction = new TStartAction(&window, *this, *CopyFileForm, *FileForm, *ObjectSettingForm);
    ColorForm = new TColorForm(&window);
    ImageEditorForm = new TImageEditorForm(&window);
    TextForm = new TTextForm(&window);
    ObjectSizeForm = new TObjectSizeForm(&window, *this);
    PlugStartUp();
    PlugSaving();
    PlugMenus();
}

void TDesignerDialogs::PlugStartUp()
{
    window_.OnSplash = [this] {
        SplashForm->SetAlphaBlendValue(1);
        SplashForm->Timer1->SetEnabled(true);
        SplashForm->ShowModal();
    };
    InfoNewForm->SaveShowOnStart = [this](bool showOnStart) {
        session_.Options().OptionShowWhatsNew = showOnStart;
        session_.SaveSettings();
    };
    window_.OnWhatsNew = [this] {
        if (!session_.Options().OptionShowWhatsNew)
            return;
        InfoNewForm->CheckBox1->SetChecked(true);
        if (InfoNewForm->LoadInfo(session_.AppFolder() + "\\Info.rtf"))
            InfoNewForm->Show();
    };
}

void TDesignerDialogs::PlugSaving()
{
    session_.ShowProgressHook = [this](TProgressPicture picture) {
        if (picture == TProgressPicture::Saving)
            SavingForm->ShowSaving();
        else
            SavingForm->ShowOpening();
    };
    session_.ProgressHook = [this]() -> IProgress& { return *SavingForm; };
    session_.CloseProgressHook = [this] { SavingForm->Close(); };
    session_.SaveChangeHook = [this] { return SaveChangeForm->Execute(); };
    // The CD icon: the picture editor on icons only; the result replaces the picture.
    session_.ImageEditorHook = [this](TPicture& picture) {
        if (!ImageEditorForm->Execute(picture.Graphic(), 0))
            return false;
        picture.SetGraphic(ImageEditorForm->Graphic());
        return true;
    };
    session_.ExeFileFormHook = [this](TExeFileFields& fields, TIcon& icon) {
        if (!ExeFileForm->Execute(fields))
            return false;
        if (const auto* shown = dynamic_cast<const TIcon*>(ExeFileForm->Image1->Picture().Graphic()))
            icon.Assign(*shown);
        return true;
    };
}

void TDesignerDialogs::PlugMenus()
{
    auto onClick = [this](const char* name, std::function<void()> handler) {
        if (TMenuItem* item = window_.FindMenuItem(name))
            item->OnClick = [handler](TComponent*) { handler(); };
    };
    for (const char* name : {"StartAction1", "StartAction2"})
        onClick(name, [this] { EditPageStartAction(*StartAction, *this); });
    for (const char* name : {"ClickAction1", "ClickAction2"})
        onClick(name, [this] { EditObjectClickAction(*StartAction, *this); });
    onClick("About1", [this] { AboutForm->ShowModal(); });
    onClick("Whatsnew1", [this] {
        if (InfoNewForm->LoadInfo(session_.AppFolder() + "\\Info.rtf"))
            InfoNewForm->Show();
    });
}

AnsiString TDesignerDialogs::ProjectFolder() const { return session_.ProjectFolder(); }

A_CForm* TDesignerDialogs::CurrentPage() { return session_.CurrentPage(); }

TControl* TDesignerDialogs::CurrentObject()
{
    // The one selected object is the one the inspector shows.
    auto* object = dynamic_cast<TControl*>(session_.InspectedItem.data());
    return object && ObjectKindOf(object) != okNone ? object : nullptr;
}

std::optional<QSize> TDesignerDialogs::CurrentHandleSize()
{
    if (TControl* object = CurrentObject())
        return QSize(object->Width(), object->Height());
    return std::nullopt;
}

const TStrings& TDesignerDialogs::SubPageNames() { return session_.SubPageNames(); }

const TStrings& TDesignerDialogs::LinkPageNames() { return session_.LinkPageNames(); }

int TDesignerDialogs::DesignGridX() const { return session_.GridX(); }

int TDesignerDialogs::DesignGridY() const { return session_.GridY(); }

void TDesignerDialogs::SetProjectModified(bool modified) { session_.SetProjectModified(modified); }

void TDesignerDialogs::ShowPageProperties()
{
    if (IInspectorView* inspector = window_.Inspector(); inspector && session_.CurrentPage())
        inspector->ShowPageRows(*session_.CurrentPage());
}

void TDesignerDialogs::ShowObjectProperties()
{
    if (IInspectorView* inspector = window_.Inspector())
        if (TControl* object = CurrentObject())
            inspector->ShowObjectRows(*object);
}

TDesignerDialogs& PlugDesignerDialogs(designer::TMainForm& window) { return *new TDesignerDialogs(window); }
