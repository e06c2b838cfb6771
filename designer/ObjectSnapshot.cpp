/*
 * Builds gallery thumbnails of design objects. BuildObjectSnapshot empties the hidden form's
 * panel, sizes it to the object and places a fresh copy of the object there. MakeObjectThumbnail
 * calls it first, then renders that panel onto a white image and shrinks the result to icon size.
 * Because the build happens inside MakeObjectThumbnail, the panel always shows the object being
 * painted.
 */
#include "designer/ObjectSnapshot.h"

#include <QPainter>

#include "classlib/Panel.h"
#include "classlib/StdImage.h"
#include "objects/ObjectKinds.h"
#include "project/PageTemplate.h"
#include "project/TemplateIcon.h"

namespace designer {

namespace {

// The largest picture an object's snapshot is painted at.
constexpr QSize kMaxSnapshotSize{4096, 4096};

}  // namespace

const TPropTable& TTempForm::StaticProps() { return TForm::StaticProps(); }

TTempForm::TTempForm(TComponent* owner) : TForm(owner)
{
    SetName("TempForm");
    SetCaption("TempForm");
    SetColor(clWhite);
    SetVisible(false);
    SetClientWidth(234);
    SetClientHeight(188);
    Panel1 = new TPanel(this);
    Panel1->SetName("Panel1");
    Panel1->SetCaption("");
    Panel1->SetBevelOuter(bvNone);
    Panel1->SetColor(clWhite);
    Panel1->SetBounds(73, 49, 7, 7);
    Panel1->SetParent(this);
}

void TTempForm::BuildObjectSnapshot(const TControl& object)
{
    // Deletes children from the last one down until the panel has none, so only the new copy will
    // be shown.
    while (Panel1->ControlCount() > 0)
        delete Panel1->Controls(Panel1->ControlCount() - 1);
    Panel1->SetBounds(Panel1->Left(), Panel1->Top(), object.Width(), object.Height());
    Panel1->SetColor(clWhite);
    const TObjectKind kind = ObjectKindOf(&object);
    const TObjectKindInfo* info = KindInfo(kind);
    TControl* copy = nullptr;
    if (kind == okPageImage)
        copy = NewPlainPicture(dynamic_cast<const TImage&>(object), Panel1);
    else if (info && info->Clone)
        copy = info->Clone(0, 0, object, *Panel1);
    if (!copy)
        return;
    copy->SetParent(Panel1);
    copy->SetBounds(0, 0, object.Width(), object.Height());
    if (kind == okBrowser || kind == okFlash)
        copy->SetCaption("");
    copy->SetVisible(true);
}

QImage MakeObjectThumbnail(TTempForm& tempForm, const TControl& object)
{
    tempForm.BuildObjectSnapshot(object);
    // Zero or negative sizes are clamped to 1, so the scale factors below never divide by zero.
    const QSize size(std::max(object.Width(), 1), std::max(object.Height(), 1));
    // A huge object (its size comes from a project file) is painted at a bounded size with its
    // proportions kept; the thumbnail comes out the same.
    const QSize painted = ThumbnailRect(size, kMaxSnapshotSize).size().expandedTo(QSize(1, 1));
    QImage snapshot(painted, QImage::Format_RGB32);
    snapshot.fill(Qt::white);
    {
        QPainter painter(&snapshot);
        // For example, an 8000 x 2000 object painted at 4096 x 1024 scales by 0.512 on both axes.
        painter.scale(double(painted.width()) / size.width(), double(painted.height()) / size.height());
        // Only the children are drawn, without the panel's own background, so the white fill shows
        // wherever the copy does not paint.
        tempForm.Panel1->render(&painter, QPoint(), QRegion(QRect(QPoint(), size)), QWidget::DrawChildren);
    }
    return MakeThumbnail(snapshot, kObjectIconSize);
}

}  // namespace designer
