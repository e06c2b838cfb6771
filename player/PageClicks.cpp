// Click dispatch: a click on an object, a list entry or the page background becomes one call of
// the action executor, with the clicked object's action, target and load lines.
#include <optional>

#include <QPointer>
#include <QTimer>

#include "classlib/Application.h"
#include "classlib/SysUtils.h"
#include "objects/MyButton.h"
#include "objects/MyDropDownList.h"
#include "objects/MyHtml.h"
#include "objects/MyImageButton.h"
#include "objects/MyListBox.h"
#include "objects/MyMediaPlayer.h"
#include "objects/ObjectBehaviour.h"
#include "objects/ObjectKinds.h"
#include "platform/Files.h"
#include "player/AutoRunForm.h"
#include "player/OrderLinks.h"

namespace {

// What a click hands to the executor.
struct TClickCall {
    const AnsiString& Action;
    const AnsiString& Files;
    const AnsiString& Parameter;
    bool Close;
    AnsiString Kind;
    const TStrings& ObjectLoadList;
};

// The action of the list entry at ItemIndex; none without a selection or beyond the items.
template <class List>
std::optional<TClickCall> ListEntryCall(TComponent* sender)
{
    auto* list = dynamic_cast<List*>(sender);
    auto* item = list ? list->SelectedImageItem() : nullptr;
    if (!item)
        return std::nullopt;
    return TClickCall{item->ClickAction, item->Files, item->Parameter, item->Close, "Normal", item->ObjectLoadFile};
}

// The call of a clicked object of the page, by its kind; none for kinds that run nothing.
std::optional<TClickCall> ObjectCall(TComponent* sender)
{
    auto* object = dynamic_cast<TObjectBehaviour*>(sender);
    if (!object)
        return std::nullopt;
    const TObjectBehaviour& o = *object;
    switch (ObjectKindOf(sender)) {
    case okLabel:
    case okALabel:
    case okALinkLabel:
    case okImage:
    case okText:
    case okScrollText:
    case okMemo:
    case okRichText:
    case okEdit:
    case okCheckBox:
    case okRadioButton:
        return TClickCall{o.ClickAction, o.Files, o.Parameter, o.Close, "Normal", o.ObjectLoadFile};
    case okButton:
        return TClickCall{o.ClickAction, o.Files, o.Parameter, o.Close, static_cast<TMyButton*>(sender)->ButtomType,
                          o.ObjectLoadFile};
    case okImageButton:
        return TClickCall{o.ClickAction, o.Files, o.Parameter, o.Close,
                          static_cast<TMyImageButton*>(sender)->ButtomType, o.ObjectLoadFile};
    case okBevel:
    case okMediaPlayer:
    case okSlideShow:
        return TClickCall{o.ClickAction, o.ClickFiles, o.Parameter, o.Close, "Normal", o.ObjectLoadFile};
    case okListBox: return ListEntryCall<TMyListBox>(sender);
    case okDropDownList: return ListEntryCall<TMyDropDownList>(sender);
    default: return std::nullopt;
    }
}

}  // namespace

void TAutoRunForm::ClickClick(TComponent* sender)
{
    auto run = [this](const TClickCall& c) {
        RunAction(c.Action, c.Files, c.Parameter, c.Close, c.Kind, Auto1, false, c.ObjectLoadList);
    };
    auto* control = dynamic_cast<TControl*>(sender);
    if (auto* player = control ? dynamic_cast<TMyMediaPlayer*>(control->Parent()) : nullptr) {
        // The video panel of a media player: the player's own action.
        run({player->ClickAction, player->ClickFiles, player->Parameter, player->Close, "Normal", player->ObjectLoadFile});
        return;
    }
    // Only the objects placed on this window answer; a click from anywhere else runs nothing.
    for (int i = 0; i < ControlCount(); ++i)
        if (Controls(i) == control) {
            if (const std::optional<TClickCall> call = ObjectCall(sender))
                run(*call);
            return;
        }
}

void TAutoRunForm::ImageClick(TComponent*)
{
    // The designer's preview window closes at a click on its background.
    if (session_.Mode == TPageWindowMode::DesignerPreview && UpperCase(session_.ExeFileName) == "PELLDRIN.EXE" &&
        !Parent()) {
        Timer1->SetEnabled(false);
        Close();
        return;
    }
    // Here the page kinds compare with their letter case.
    if ((PageRecord.TabName == "SplashPage" || PageRecord.TabName == "ExitPage") && PageRecord.ClickContinue) {
        Timer1->SetEnabled(false);
        Close();
    }
}

AnsiString TAutoRunForm::ExtractLastPathPart(const AnsiString& path)
{
    const size_t slash = path.rfind('\\');
    return slash == AnsiString::npos ? path : path.substr(slash + 1);
}

void TAutoRunForm::HookObjectEvents(TControl& object)
{
    if (auto* web = dynamic_cast<TMyHtmlG*>(&object)) {
        web->OnNavigationRequest = [this](TComponent* sender, const AnsiString& url, bool mainFrame) {
            bool cancel = false;
            WebViewBeforeNavigate(sender, url, mainFrame, cancel);
            return cancel;
        };
        return;
    }
    switch (ObjectKindOf(&object)) {
    case okNone:
    case okPageImage:
    case okAvi:
        return;
    default: break;
    }
    // Media players and slide shows through their own events too: their video and picture parts
    // pass clicks on to them.
    object.OnClick = [this](TComponent* sender) { ClickClick(sender); };
    object.OnMouseEnter = [this](TComponent* sender) { MouseEnter(sender); };
    object.OnMouseLeave = [this](TComponent* sender) { MouseLeave(sender); };
    object.OnMouseDown = [this](TComponent* sender, TMouseButton button, TShiftState shift, int x, int y) {
        MouseDown(sender, button, shift, x, y);
    };
    object.OnMouseUp = [this](TComponent* sender, TMouseButton button, TShiftState shift, int x, int y) {
        MouseUp(sender, button, shift, x, y);
    };
}

void TAutoRunForm::WebViewBeforeNavigate(TComponent* sender, const AnsiString& url, bool mainFrame, bool& cancel)
{
    auto* web = dynamic_cast<TMyHtmlG*>(sender);
    if (!web || !player::IsOrderLink(url, web->Style))
        return;
    // An order link is never loaded: its target names no page. Only a page of the disc orders.
    cancel = true;
    const AnsiString base = GetBaseFolder();
    if (!player::OrderLinkAllowed(web->LocationURL(), url, mainFrame, base))
        return;
    std::vector<player::TOrderStep> steps = player::PlanOrderLink(
        ExtractLastPathPart(url), base, session_.Mode == TPageWindowMode::DesignerPreview);
    // The order runs once the web engine's call has returned. Its action may close this window and
    // free it with its web view; the returns to the view's page are made only while both live.
    QPointer<TAutoRunForm> self(this);
    QPointer<TMyHtmlG> view(web);
    QTimer::singleShot(0, this, [self, view, base, steps = std::move(steps)] {
        CallGuarded([&] {
            if (view)
                view->Stop();
            for (const player::TOrderStep& step : steps) {
                if (!self)
                    return;
                if (step.Kind == player::TOrderStep::Run) {
                    self->RunAction(step.Action, step.Files, "", false, "Normal", self->Auto1, false, TStrings());
                } else if (view) {
                    if (const AnsiString page = platform::JoinInside(base, view->Files); !page.empty())
                        view->Navigate(page);
                }
            }
        });
    });
}
