#pragma once
// Forms: top-level windows with the class library's window semantics on Qt.
//
// - Visible is our own flag. Showing sets it, runs OnShow while the window is still hidden, places
//   the window by Position and then shows it; showing a visible form does nothing.
// - ShowModal goes through the modal-form service (ModalForms.h), which makes the form
//   application-modal and runs an event loop until a ModalResult is set and the close query that
//   follows (queued, in the loop) accepts. While it is up, a top-level modal form is a dialog
//   transient for the window it came from (OpeningWindow.h), so that every window manager keeps it
//   above that window.
// - Every close (the close box, Qt's close(), Close) goes through requestClose(); closeEvent never
//   lets Qt close the window by itself.
// - Width and Height are the outer size of the window as the class library defines it; Qt sizes
//   the client, which is the outer size less the frame of the border style (BorderStyle.h).
//   A form placed on a parent control keeps these rules: its client area sits inside its outer
//   rectangle where the frame would put it, and the parent draws the frame if it wants one.
#include <QPointer>
#include <functional>
#include <memory>

#include "classlib/BorderStyle.h"
#include "classlib/Controls.h"
#include "classlib/Dialogs.h"  // the mr modal results

class QEventLoop;
class TPictureBudget;

enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TPosition {
    poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter, poMainFormCenter,
    poOwnerFormCenter
};

using TCloseEvent = std::function<void(TComponent* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TComponent* Sender, bool& CanClose)>;

class TCustomForm : public TWinControl {
    DECLARE_PERSISTENT(TCustomForm, TWinControl)
public:
    explicit TCustomForm(TComponent* owner);
    ~TCustomForm() override;

    // ---- showing and closing
    void Show() override;  // Visible := True and to the front
    // Raises EInvalidOperation "Cannot make a visible window modal" for a visible, disabled or
    // modal form. Once the application is terminated it returns mrCancel without showing.
    // Otherwise the modal-form service shows it and returns its modal result.
    int ShowModal();
    // The modal loop itself, for the modal-form service: shows the form application-modal and
    // serves events until it closes; returns its modal result.
    int RunModalLoop();
    // A modal form only sets ModalResult to mrCancel. Otherwise, when CloseQuery accepts, OnClose
    // chooses: hide (the default), free (Release), minimise or nothing; closing the main form
    // terminates the application.
    void Close();
    // The one way a window closes from outside (close box, Alt+F4, Qt's close()).
    void requestClose() { Close(); }
    // Hides the form and frees it once control is back in the event loop.
    void Release();
    virtual bool CloseQuery();  // OnCloseQuery's answer, True without a handler
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result);  // on a modal form a result other than mrNone closes it
    bool Modal() const { return modalState_ != nullptr; }
    void SetVisible(bool value) override;  // raises EInvalidOperation inside OnShow and OnHide

    // ---- window
    int ClientWidth() const override;
    int ClientHeight() const override;
    void SetClientWidth(int width);
    void SetClientHeight(int height);
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle style);  // keeps the outer size
    TBorderIcons BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(TBorderIcons icons);
    TFormStyle FormStyle() const { return formStyle_; }
    void SetFormStyle(TFormStyle style);  // fsStayOnTop keeps the window above the others
    TPosition Position() const { return position_; }
    void SetPosition(TPosition position) { position_ = position; }  // applied each time it is shown
    // With KeyPreview the form's OnKeyDown sees keys before the focused control; a handler that
    // sets the key to 0 keeps it from the control.
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool value);
    // The window's opacity is AlphaBlendValue / 255 while AlphaBlend is set; both values are kept
    // as given, since a compositor may not show the effect.
    bool AlphaBlend() const { return alphaBlend_; }
    void SetAlphaBlend(bool value);
    int AlphaBlendValue() const { return alphaBlendValue_; }
    void SetAlphaBlendValue(int value);  // 0..255
    // Colour keying is drawn by the page window; the form keeps the setting.
    bool TransparentColor() const { return transparentColor_; }
    void SetTransparentColor(bool value) { transparentColor_ = value; }
    TColor TransparentColorValue() const { return transparentColorValue_; }
    void SetTransparentColorValue(TColor color) { transparentColorValue_ = color; }
    // A window whose shape must take in its frame draws the frame and title bar of its border style
    // itself, inside its outer rectangle, and the window system adds none (no window manager lets
    // its own frame be cut). The client area keeps its place inside that frame; a press on the title
    // bar moves the window and one on the close box closes it. A form on a parent draws no frame.
    bool DrawsOwnFrame() const { return drawsOwnFrame_; }
    void SetDrawsOwnFrame(bool value);
    QPoint ClientOffset() const override;

    // The pixels the picture controls on the form hold together (PictureBudget.h); made at the
    // first call, shared with the controls, which may outlive the form's members.
    std::shared_ptr<TPictureBudget> PictureBudget();

    // ---- events
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TCloseQueryEvent OnCloseQuery;
    TCloseEvent OnClose;

protected:
    virtual void DoShow();
    virtual void DoHide();
    virtual void DoClose(TCloseAction& action);
    virtual void Paint(QPainter& canvas);

    void VisibleChanged() override;
    void TextChanged() override;
    void ApplyBounds() override;
    void BoundsFromQt() override;
    void ParentChanged() override;
    // A top-level window is never smaller than its border style allows.
    QSize MinimumSize() const override;
    void Loaded() override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct ModalState;
    class KeyPreviewFilter;

    void CloseModal();
    // Makes the window transient for `opener` (none: a window of its own), before it shows.
    void SetOpener(QWidget* opener);
    void ApplyWindowFlags();
    void ApplyPosition();
    void ApplyOpacity();
    // The frame that this window draws itself now: its own, placed at the top level, of a style
    // that has one.
    bool OwnFrameShown() const;
    // The frame that lies outside the widget, drawn by the window system: none while the window
    // draws its own.
    TFrameMetrics OutsideFrame() const;

    TFormBorderStyle borderStyle_ = bsSizeable;
    TBorderIcons borderIcons_ = BorderIconBit(biSystemMenu) | BorderIconBit(biMinimize) | BorderIconBit(biMaximize);
    TFormStyle formStyle_ = fsNormal;
    TPosition position_ = poDesigned;
    bool keyPreview_ = false;
    KeyPreviewFilter* keyFilter_ = nullptr;
    bool alphaBlend_ = false;
    int alphaBlendValue_ = 255;
    bool transparentColor_ = false;
    bool drawsOwnFrame_ = false;
    TColor transparentColorValue_ = clBlack;
    int modalResult_ = mrNone;
    ModalState* modalState_ = nullptr;
    QPointer<QWidget> opener_;
    bool closeCheckQueued_ = false;
    bool inShowHide_ = false;
    std::shared_ptr<TPictureBudget> pictureBudget_;
};

class TForm : public TCustomForm {
    DECLARE_PERSISTENT(TForm, TCustomForm)
public:
    explicit TForm(TComponent* owner) : TCustomForm(owner) {}
};
