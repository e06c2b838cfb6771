#include "designer/ObjectSnapshot.h"

#include <QPainter>

#include "classlib/Panel.h"
#include "objects/ObjectKinds.h"

namespace designer {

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
    while (Panel1->ControlCount() > 0)
        delete Panel1->Controls(Panel1->ControlCount() - 1);
    Panel1->SetBounds(Panel1->Left(), Panel1->Top(), object.Width(), object.Height());
    Panel1->SetColor(clWhite);
    const TObjectKind kind = ObjectKindOf(&object);
    const TObjectKindInfo* info = KindInfo(kind);
    if (!info || !info->Clone)
        return;
    TControl* copy = info->Clone(0, 0, object, *Panel1);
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
    const int w = std::max(object.Width(), 1), h = std::max(object.Height(), 1);
    QImage snapshot(w, h, QImage::Format_RGB32);
    snapshot.fill(Qt::white);
    tempForm.Panel1->render(&snapshot, QPoint(), QRegion(0, 0, w, h), QWidget::DrawChildren);
    QImage thumbnail(64, 48, QImage::Format_RGB32);
    thumbnail.fill(Qt::white);
    QPainter painter(&thumbnail);
    if (w <= 64 && h <= 48) {
        painter.drawImage(0, 0, snapshot);
    } else {
        const QImage scaled = snapshot.scaled(64, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        painter.drawImage(0, 0, scaled);
    }
    return thumbnail;
}

}  // namespace designer
