#pragma once
// TImage: the class library's picture control. It draws its picture at the picture's own size in
// the top-left corner, or stretched to the control (Stretch), shrunk or stretched keeping the
// picture's proportions (Proportional), centred (Center), with a bitmap's transparent colour left
// out (Transparent). With AutoSize the control takes the picture's size whenever the picture changes.
#include <QRect>
#include <memory>

#include "classlib/Controls.h"
#include "classlib/Graphics.h"

class TPictureBudget;

class TImage : public TGraphicControl {
    DECLARE_PERSISTENT(TImage, TGraphicControl)
public:
    explicit TImage(TComponent* owner);  // 105 x 105
    ~TImage() override;

    TPicture& Picture() { return picture_; }
    const TPicture& Picture() const { return picture_; }
    void SetPicture(const TPicture& picture) { picture_.Assign(picture); }  // a copy of its graphic

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);
    bool Center() const { return center_; }
    void SetCenter(bool value);
    bool Proportional() const { return proportional_; }
    void SetProportional(bool value);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool value);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);

    // The rectangle the picture is drawn into, in the control's coordinates.
    QRect DestRect() const;

    // Entries of the published properties, for the classes that publish them.
    static TPropInfo PropAutoSize();
    static TPropInfo PropCenter();
    static TPropInfo PropPicture();
    static TPropInfo PropProportional();
    static TPropInfo PropStretch();
    static TPropInfo PropTransparent();

protected:
    // A picture whose data cannot be decoded draws nothing, and so does one beyond what is left of
    // the pixels of the control's form (PictureBudget.h); the form says once which it is.
    void Paint(QPainter& canvas) override;
    // Windowed controls over a picture cut holes in the region it paints. Through such a region Qt
    // blends a picture span by span, with a pool of threads that its first use starts while the
    // first paint of a page waits; one rectangle of the region at a time, the picture is copied.
    void paintEvent(QPaintEvent* event) override;
    // Runs on every change of the picture or its graphic (a new GIF frame included).
    virtual void PictureChanged();

private:
    void FitToPicture();
    // Takes the picture into the budget of the form the control is on; false when it is refused.
    bool PictureWithinBudget();

    TPicture picture_;
    bool autoSize_ = false;
    bool center_ = false;
    bool proportional_ = false;
    bool stretch_ = false;
    bool transparent_ = false;
    std::shared_ptr<TPictureBudget> budget_;  // of the form the picture was last drawn on
};

// Says, once the event loop runs again (not inside a paint or while a page is being made), that the
// picture of the object named `name` is not shown, and why.
void SayPictureNotShown(const AnsiString& name, const AnsiString& reason);
