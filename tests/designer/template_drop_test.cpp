// Gallery items dropped on the current page, and the snapshots that make the gallery's pictures.
#include <gtest/gtest.h>

#include <QMimeData>

#include "DesignerTestKit.h"
#include "classlib/ComponentText.h"
#include "classlib/Panel.h"
#include "classlib/StdLabel.h"
#include "classlib/StdImage.h"
#include "designer/EditForm.h"
#include "designer/Mover.h"
#include "designer/ObjectSnapshot.h"
#include "designer/Resizer.h"
#include "designer/TemplateDrop.h"
#include "objects/MyHtml.h"
#include "objects/MyImageG.h"
#include "objects/ObjectBehaviour.h"
#include "project/FileHelpers.h"

namespace {

TEST(TemplateDropPosition, TruncatesTowardZeroOntoTheGrid)
{
    struct Case {
        QPoint Point;
        int GridX, GridY;
        QPoint Expected;
    };
    // Each coordinate is divided by its step, truncated toward zero and multiplied back: (13, 21)
    // on 8 gives (1·8, 2·8) = (8, 16), and (-13, -3) gives (-8, 0). Steps below 2 count as 2 and
    // above 99 as 99, so 0 and -5 give (12, 20), and 500 and 100 give 250/99 = 2, so (198, 198).
    const std::vector<Case> cases = {
        {{13, 21}, 8, 8, {8, 16}},  // the insert tool would round to (16, 24)
        {{7, 7}, 8, 8, {0, 0}},
        {{16, 24}, 8, 8, {16, 24}},
        {{-13, -3}, 8, 8, {-8, 0}},
        {{13, 21}, 0, -5, {12, 20}},  // steps held to 2
        {{250, 250}, 500, 100, {198, 198}},  // steps held to 99
    };
    for (const Case& c : cases)
        EXPECT_EQ(TemplateDropPosition(c.Point, c.GridX, c.GridY), c.Expected) << c.Point.x() << "," << c.Point.y();
}

TEST(TemplateItemsMime, OnlyTheGalleryTypeCarriesItems)
{
    // A mime made from gallery paths gives the same paths back in order.
    std::unique_ptr<QMimeData> mime(NewTemplateItemsMime({"C:\\a\\one", "C:\\a\\two"}));
    EXPECT_EQ(TemplateItemsOf(*mime), (std::vector<AnsiString>{"C:\\a\\one", "C:\\a\\two"}));
    // Object text and a local file URL are not in the gallery's format, so no item is read from
    // them.
    QMimeData foreign;
    foreign.setText("object Label1: TMLabel\r\nend\r\n");
    foreign.setUrls({QUrl::fromLocalFile("/etc/passwd")});
    EXPECT_TRUE(TemplateItemsOf(foreign).empty());
}

class TemplateDropTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The page starts with one label, Label1, so dropped objects come after it and take the
        // next free names.
        form_ = &d_.Open({{"MainPage", "Home", WithLabel("On the page", {0, 0})}});
        page_ = &dynamic_cast<TEditForm&>(*d_.Page("MainPage").Form);
    }
    // An item file holding the object a scratch page gives, its display name and viewer set.
    AnsiString Item(const AnsiString& name, TObjectKind kind)
    {
        TestAppWithObjects();
        TForm scratch(nullptr);
        FakeDesignSite site;
        site.Pages = {{true, &scratch}};
        site.PageName = "x";
        // Made on a scratch form through a fake site, away from the open project's page.
        TControl* object = CreateObjectOfKind(site, kind, {0, 0}, scratch);
        auto& behaviour = dynamic_cast<TObjectBehaviour&>(*object);
        // A comment name and viewer are set so the drop tests can see them reset on the new
        // object.
        behaviour.CommentName = "Fancy";
        behaviour.CommentViewer = "SomeLabel";
        const AnsiString path = d_.App + "\\Option\\Objects\\Group\\" + name;
        platform::ForceDirectories(d_.App + "\\Option\\Objects\\Group");
        platform::WriteFileBytes(path, Compressed(PageObjectEntry(*object, "")));
        return path;
    }
    TMover* Selected()
    {
        // Returns the one selected mover, or null when none; a second selected mover records a
        // failure and the last one found is returned.
        TMover* selected = nullptr;
        for (TMover* mover : page_->Resizer1->Movers())
            if (mover->Selected) {
                EXPECT_EQ(selected, nullptr) << "one selected";
                selected = mover;
            }
        return selected;
    }

    DesignerFixture d_;
    designer::TMainForm* form_ = nullptr;
    TEditForm* page_ = nullptr;
};

TEST_F(TemplateDropTest, ATemplateBecomesANewObjectOnTheGrid)
{
    // (13, 21) lands on (8, 16), the grid-8 truncation above rather than rounding; the label is
    // renamed Label2 beside Label1, its comment name follows the new name, its viewer is cleared
    // and it becomes the current mover.
    form_->DropTemplateItems(*page_, {Item("label", okLabel)}, {13, 21});
    ASSERT_EQ(page_->Resizer1->MoverCount(), 2);
    TMover* mover = Selected();
    ASSERT_NE(mover, nullptr);
    TControl* object = mover->Control();
    EXPECT_EQ(object->Name(), "Label2");
    EXPECT_EQ(object->Left(), 8);
    EXPECT_EQ(object->Top(), 16);
    EXPECT_EQ(object->Parent(), page_);
    auto& behaviour = dynamic_cast<TObjectBehaviour&>(*object);
    EXPECT_EQ(behaviour.CommentName, "Label2");
    EXPECT_EQ(behaviour.CommentViewer, "");
    EXPECT_EQ(mover->DisplayName(), "Label2");
    EXPECT_EQ(d_.Page("MainPage").TextViewerNames->Lines, (std::vector<AnsiString>{"Label1", "Label2"}));
    EXPECT_TRUE(d_.Session().ProjectModified());
    EXPECT_EQ(d_.Session().CurrentMover.data(), mover);
}

TEST_F(TemplateDropTest, TwoItemsLandOnOnePointAndTheSecondIsSelected)
{
    // Both items land on (40, 40), already on the 8 grid, with no offset; the button keeps index 1
    // after Label1 and the bevel dropped last is selected.
    form_->DropTemplateItems(*page_, {Item("a", okButton), Item("b", okBevel)}, {40, 40});
    ASSERT_EQ(page_->Resizer1->MoverCount(), 3);
    TMover* mover = Selected();
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover->ControlName(), "Bevel1");
    EXPECT_EQ(page_->Resizer1->Movers()[1]->Control()->Left(), 40);
    EXPECT_EQ(mover->Control()->Left(), 40);
}

TEST_F(TemplateDropTest, ABackgroundTemplateReplacesTheBackImageAndEndsTheDrop)
{
    TestAppWithObjects();
    // A TImage named Back, written as plain component text rather than a page object entry;
    // dropping it sets the page's back image.
    TImage picture(nullptr);
    picture.SetName("Back");
    QImage pixels(4, 4, QImage::Format_RGB32);
    pixels.fill(Qt::green);
    TBitmap bitmap;
    bitmap.SetImage(pixels);
    picture.Picture().SetGraphic(&bitmap);
    const AnsiString back = d_.App + "\\back";
    platform::WriteFileBytes(back, Compressed(ComponentToText(picture)));
    // The label listed after the background is not dropped: the drop ends at the background.
    form_->DropTemplateItems(*page_, {back, Item("label", okLabel)}, {0, 0});
    // page_ is fetched again from the page record before its back image is checked.
    page_ = &dynamic_cast<TEditForm&>(*d_.Page("MainPage").Form);
    EXPECT_EQ(page_->Resizer1->MoverCount(), 1) << "no object, and nothing after it";
    ASSERT_NE(page_->BackImage->Picture().Graphic(), nullptr);
    EXPECT_EQ(page_->BackImage->Picture().Graphic()->Width(), 4);
    EXPECT_TRUE(d_.Session().ProjectModified());
}

TEST_F(TemplateDropTest, ADamagedItemIsReportedAndEarlierDropsStay)
{
    const AnsiString damaged = d_.App + "\\damaged";
    // Bytes that are not zlib data make the item damaged.
    platform::WriteFileBytes(damaged, "no zlib here");
    const AnsiString good = Item("label", okLabel);
    try {
        // The good label is dropped before the damaged item throws, and the button after it is
        // never reached, leaving two movers.
        form_->DropTemplateItems(*page_, {good, damaged, Item("after", okButton)}, {0, 0});
        FAIL() << "the damaged item is reported";
    } catch (const Exception& e) {
        EXPECT_NE(e.Message.find("damaged"), AnsiString::npos) << e.Message;
    }
    ASSERT_EQ(page_->Resizer1->MoverCount(), 2);
    EXPECT_EQ(page_->Resizer1->Movers()[1]->ControlName(), "Label2");
    // A path that does not exist raises no exception and adds nothing.
    form_->DropTemplateItems(*page_, {d_.App + "\\missing"}, {0, 0});
    EXPECT_EQ(page_->Resizer1->MoverCount(), 2);
}

// A huge item (a sparse 3 GB file) is refused by name and size before it is read: it once took 3 GB
// and over half a minute, and was then called damaged. The objects dropped before it stay.
TEST_F(TemplateDropTest, AnItemTooLargeIsRefusedByNameBeforeItIsRead)
{
    const AnsiString good = Item("label", okLabel);
    const AnsiString huge = d_.App + "\\Option\\Objects\\Group\\Button001";
    platform::WriteFileBytes(huge, "");
    // 3 << 30 is 3 × 1073741824 = 3221225472 bytes, the length the message must give; resize_file
    // extends the empty file without writing its bytes.
    std::filesystem::resize_file(platform::HostPath(huge), uintmax_t(3) << 30);
    try {
        form_->DropTemplateItems(*page_, {good, huge, Item("after", okButton)}, {0, 0});
        FAIL() << "the huge item is taken";
    } catch (const Exception& e) {
        // The message quotes the host form of the path and gives its size in bytes.
        EXPECT_NE(e.Message.find("\"" + platform::HostPath(huge) + "\" is 3221225472 bytes long"), AnsiString::npos)
            << e.Message;
    }
    // The label dropped before the refused item stays; the button after it is not dropped.
    ASSERT_EQ(page_->Resizer1->MoverCount(), 2);
    EXPECT_EQ(page_->Resizer1->Movers()[1]->ControlName(), "Label2");
}

TEST(ObjectSnapshot, OneCopyOfWhatShowsAtTheObjectsSize)
{
    TestAppWithObjects();
    TForm scratch(nullptr);
    FakeDesignSite site;
    site.Pages = {{true, &scratch}};
    TControl* label = CreateObjectOfKind(site, okLabel, {0, 0}, scratch);
    label->SetBounds(0, 0, 300, 40);
    label->SetCaption("Snapshot");
    label->SetColor(clYellow);
    TControl* html = CreateObjectOfKind(site, okBrowser, {0, 0}, scratch);
    html->SetCaption("http://example.com");

    designer::TTempForm temp(nullptr);
    // Panel1 takes the object's 300 × 40 size and holds one copy, a separate control carrying the
    // label's caption and colour.
    temp.BuildObjectSnapshot(*label);
    EXPECT_EQ(temp.Panel1->Width(), 300);
    EXPECT_EQ(temp.Panel1->Height(), 40);
    ASSERT_EQ(temp.Panel1->ControlCount(), 1);
    TControl* copy = temp.Panel1->Controls(0);
    EXPECT_NE(copy, label);
    EXPECT_EQ(copy->Caption(), "Snapshot");
    EXPECT_EQ(copy->Color(), clYellow);
    EXPECT_EQ(copy->Width(), 300);

    // A second build replaces the first copy; the browser's copy shows an empty caption, not the
    // address set on it.
    temp.BuildObjectSnapshot(*html);
    ASSERT_EQ(temp.Panel1->ControlCount(), 1) << "the previous copy went";
    EXPECT_EQ(temp.Panel1->Controls(0)->Caption(), "");
    EXPECT_EQ(temp.Panel1->Width(), html->Width());

    TPanel plain(nullptr);
    plain.SetBounds(0, 0, 20, 10);
    // A plain TPanel adds no copy, yet Panel1 still takes its width of 20.
    temp.BuildObjectSnapshot(plain);
    EXPECT_EQ(temp.Panel1->ControlCount(), 0);
    EXPECT_EQ(temp.Panel1->Width(), 20);
}

TEST(ObjectSnapshot, ThumbnailsAre64By48AndKeepProportions)
{
    TestAppWithObjects();
    TForm scratch(nullptr);
    FakeDesignSite site;
    site.Pages = {{true, &scratch}};
    TControl* label = CreateObjectOfKind(site, okLabel, {0, 0}, scratch);
    label->SetCaption("");
    label->SetBounds(0, 0, 256, 96);  // 4 times wider than the thumbnail: 64 x 24 when scaled
    label->SetColor(clRed);
    // Opaque, so the red fill covers the whole scaled area; with an empty caption no text falls on
    // the sampled column.
    dynamic_cast<TLabel&>(*label).SetTransparent(false);
    designer::TTempForm temp(nullptr);
    // The width limits the scale to 64/256 = 1/4, and centring the 24 rows in 48 leaves (48 − 24)
    // / 2 = 12 white rows above.
    const QImage thumb = designer::MakeObjectThumbnail(temp, *label);
    EXPECT_EQ(thumb.size(), QSize(64, 48));
    // 64 x 24 centred: rows 12 to 35.
    EXPECT_EQ(thumb.pixelColor(32, 12), QColor(Qt::red));
    EXPECT_EQ(thumb.pixelColor(32, 35), QColor(Qt::red));
    EXPECT_EQ(thumb.pixelColor(32, 10), QColor(Qt::white)) << "above the scaled picture";
    EXPECT_EQ(thumb.pixelColor(32, 40), QColor(Qt::white)) << "below the scaled picture";
}

}  // namespace
