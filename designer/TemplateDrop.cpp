// The drop of gallery items on the current page's design form.
#include "designer/TemplateDrop.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

#include "classlib/Application.h"
#include "classlib/ComponentText.h"
#include "classlib/StdImage.h"
#include "classlib/SysUtils.h"
#include "designer/DesignSettings.h"
#include "designer/EditForm.h"
#include "designer/MainForm.h"
#include "designer/Mover.h"
#include "designer/Resizer.h"
#include "objects/MyFlash.h"
#include "objects/MyHtml.h"
#include "objects/MyImageG.h"
#include "objects/ObjectBehaviour.h"
#include "objects/ObjectKinds.h"
#include "objects/ObjectNames.h"
#include "platform/CodePage.h"
#include "project/FileHelpers.h"
#include "project/TemplateFiles.h"

QMimeData* NewTemplateItemsMime(const std::vector<AnsiString>& itemFiles)
{
    // Item files go one per line through TStrings::Text. The returned QMimeData is newly allocated
    // and belongs to whoever takes it, such as a QDrag.
    TStrings lines;
    lines.Lines = itemFiles;
    auto* mime = new QMimeData();
    const AnsiString text = lines.Text();
    mime->setData(kTemplateItemsMime, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    return mime;
}

std::vector<AnsiString> TemplateItemsOf(const QMimeData& mime)
{
    // Any other drag data gives an empty list.
    if (!mime.hasFormat(kTemplateItemsMime))
        return {};
    const QByteArray data = mime.data(kTemplateItemsMime);
    TStrings lines;
    lines.SetText(AnsiString(data.constData(), static_cast<size_t>(data.size())));
    std::vector<AnsiString> items;
    // Blank lines, such as a trailing line break leaves, are dropped, so only non-empty file names
    // come back.
    for (const AnsiString& line : lines.Lines)
        if (!line.empty())
            items.push_back(line);
    return items;
}

QPoint TemplateDropPosition(QPoint point, int gridX, int gridY)
{
    // Steps are held to 2..99, and integer division truncates toward zero. For example, point (37,
    // 22) with grids 8 and 5 gives (32, 20), and x = -5 with step 8 gives 0.
    const int x = HeldGridStep(gridX), y = HeldGridStep(gridY);
    return {point.x() / x * x, point.y() / y * y};
}

namespace designer {

namespace {

AnsiString ItemClassName(const TStrings& lines)
{
    // The class comes from the first line only: the text after its first colon, trimmed and
    // upper-cased. For example, "object Image1: TImage" gives "TIMAGE". No lines, or no colon,
    // gives an empty name, which matches none of the special cases in DropTemplateItems.
    if (lines.Count() == 0)
        return {};
    AnsiString header;
    StripLineBreaks(lines[0], header);
    const size_t colon = header.find(':');
    return UpperCase(Trim(colon == AnsiString::npos ? AnsiString() : header.substr(colon + 1)));
}

// Hands the design picture's drags of gallery items to the main window.
class TTemplateDropTarget : public QObject {
public:
    TTemplateDropTarget(QWidget& picture, TMainForm& window, TEditForm& form)
        : QObject(&picture), window_(window), form_(form)
    {
        // The filter is a child of the picture, so it is deleted with the picture. Installing it
        // routes the picture's drag events here before the widget sees them.
        picture.setAcceptDrops(true);
        picture.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // Drag-enter and drag-move events both derive from QDropEvent, so this cast holds.
            // Returning true keeps the picture from handling them itself.
            auto* drag = static_cast<QDropEvent*>(event);
            if (Accepts(*drag))
                drag->acceptProposedAction();
            else
                drag->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            if (!Accepts(*drop)) {
                drop->ignore();
                return true;
            }
            drop->acceptProposedAction();
            // The items and the point, in the picture's coordinates, are read before the window is
            // called.
            const std::vector<AnsiString> items = TemplateItemsOf(*drop->mimeData());
            const QPoint at = drop->position().toPoint();
            // The drop runs inside CallGuarded rather than letting an error leave the event
            // filter.
            CallGuarded([&] { window_.DropTemplateItems(form_, items, at); });
            return true;
        }
        default: return QObject::eventFilter(watched, event);
        }
    }

private:
    // Only the gallery's own drag: its type, from this program.
    static bool Accepts(const QDropEvent& drop) { return drop.source() && drop.mimeData()->hasFormat(kTemplateItemsMime); }

    TMainForm& window_;
    TEditForm& form_;
};

}  // namespace

// The drop target is parented to the design picture, which then owns it.
void TMainForm::AcceptTemplateDrops(TEditForm& form) { new TTemplateDropTarget(*form.ImageDesign, *this, form); }

void TMainForm::DropTemplateItems(TEditForm& form, const std::vector<AnsiString>& itemFiles, QPoint point)
{
    A_CForm* page = nullptr;
    // Finds the page record whose form is this one. Without such a page, nothing is dropped.
    for (const auto& record : session_->PageList())
        if (record->Form.data() == &form)
            page = record.get();
    // RoomForObjects is asked about the whole count at once, so a drop that does not fit is
    // refused whole, before any item is read.
    if (!page || !form.RoomForObjects(itemFiles.size()))
        return;
    // Every item of one drop is placed at the same snapped point.
    const QPoint at = TemplateDropPosition(point, session_->GridX(), session_->GridY());
    for (const AnsiString& itemFile : itemFiles) {
        // Its size is checked before it is opened, and it is inflated straight from the file,
        // bounded: a huge item is refused by name at once.
        TStrings lines = LoadCompressedText(itemFile);
        // An item file that yields no lines is skipped, and the rest still drop.
        if (lines.Count() == 0)
            continue;
        const AnsiString className = ItemClassName(lines);
        TControl* object = nullptr;
        // Flash and HTML records are read by their own readers, straight at the drop point. They
        // get a fresh name, which is copied into CommentName as well.
        if (className == "TMPFLASH" || className == "TMPHTML") {
            if (className == "TMPFLASH")
                object = ReadFlashRecordAt(lines, form, at.x(), at.y());
            else
                object = ReadHtmlRecordAt(lines, form, at.x(), at.y());
            const AnsiString name = MakeObjectName(*this, ObjectKindOf(object));
            object->SetName(name);
            dynamic_cast<TObjectBehaviour&>(*object).CommentName = name;
        } else {
            // Other items are read as component text. read owns the result until it is inserted,
            // so an image or a non-control is freed when read goes out of scope.
            std::unique_ptr<TComponent> read(TextToComponent(lines.Text()));
            if (className == "TIMAGE") {
                // A background picture: the page's back image, and nothing after it is dropped.
                if (auto* picture = dynamic_cast<TImage*>(read.get()))
                    form.BackImage->Picture().Assign(picture->Picture());
                // The read image component itself is freed on this return; only its picture stays,
                // assigned to BackImage.
                form.LastWidth = -1;
                PageControl1Change();
                session_->SetProjectModified(true);
                return;
            }
            object = dynamic_cast<TControl*>(read.get());
            if (!object)
                continue;  // no control: nothing to place
            // Ownership is released only after the cast found a control, and the form then takes
            // it as one of its components.
            read.release();
            form.InsertComponent(object);
            object->SetName(MakeObjectName(*this, ObjectKindOf(object)));
        }
        // The object keeps the size read from its file and only moves to the drop point.
        object->SetBounds(at.x(), at.y(), object->Width(), object->Height());
        object->SetParent(&form);
        object->SetVisible(true);

        const TObjectKind kind = ObjectKindOf(object);
        auto* behaviour = dynamic_cast<TObjectBehaviour*>(object);
        TMover* mover = nullptr;
        // Flash, browser and objects without TObjectBehaviour get a mover with no sound, under
        // their component name.
        if (kind == okFlash || kind == okBrowser || !behaviour) {
            mover = form.Resizer1->AddMover(object, false, false, "None", object->Name());
        } else {
            // The dropped object starts with its comment name equal to its new name and with no
            // comment viewers.
            behaviour->CommentName = object->Name();
            behaviour->CommentViewer.clear();
            behaviour->GraphicCommentViewer.clear();
            if (kind == okAvi) {
                mover = form.Resizer1->AddMover(object, false, false, "None", behaviour->CommentName);
            } else {
                // Sound is shown on the mover only when OptionDesignSound is on; AVI objects above
                // never get it.
                mover = form.Resizer1->AddMover(object, OptionDesignSound(), behaviour->Sound, behaviour->SoundType,
                                                behaviour->CommentName);
            }
            const TObjectKindInfo* info = KindInfo(kind);
            // A kind with no info is on no name list. Each list is filled only when the page has
            // that list.
            const unsigned lists = info ? info->NameLists : 0;
            if ((lists & nlTextViewer) && page->TextViewerNames)
                page->TextViewerNames->Add(behaviour->CommentName);
            if ((lists & nlPicture) && page->PictureNames)
                page->PictureNames->Add(behaviour->CommentName);
            if ((lists & nlMedia) && page->MediaNames)
                page->MediaNames->Add(behaviour->CommentName);
        }
        // Only the new mover is selected, so after the loop the last dropped item is the
        // selection.
        for (TMover* other : form.Resizer1->Movers())
            other->Selected = other == mover;
        mover->SetShowHint(OptionDesignHint());
        // OnMoved is called as though the mover had moved, so its listeners see the new object.
        if (form.Resizer1->OnMoved)
            form.Resizer1->OnMoved(mover);
        session_->SetProjectModified(true);
    }
}

}  // namespace designer
