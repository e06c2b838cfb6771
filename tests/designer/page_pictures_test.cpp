// The page's own pictures (back, shape and icon) live on hidden holders of the design form. They
// must come back after the page is left and shown again, and after the project is saved and
// opened again in a new designer window.
#include <gtest/gtest.h>

#include <QImage>

#include "DesignerTestKit.h"
#include "classlib/PageControl.h"
#include "designer/EditForm.h"
#include "objects/MyImageG.h"

namespace {

const std::vector<TestPage> kTwoPages = {
    {"MainPage", "Home", WithLabel("Welcome", {16, 16})},
    {"SubPage0", "Products", nullptr},
};

// A picture of its own size and colour, so that a mix-up of two pictures shows.
void SetPicture(TMyImageG& holder, int width, QRgb colour, const AnsiString& folder)
{
    QImage image(width, 12, QImage::Format_RGB32);
    image.fill(colour);
    const AnsiString file = folder + "\\picture" + std::to_string(width) + ".bmp";
    ASSERT_TRUE(image.save(QString::fromStdString(platform::HostPath(file)), "BMP"));
    holder.Picture().LoadFromFile(file);
}

void ExpectPicture(const TMyImageG& holder, int width, QRgb colour, const char* what)
{
    const TGraphic* graphic = holder.Picture().Graphic();
    ASSERT_TRUE(graphic && !graphic->Empty()) << what;
    EXPECT_EQ(graphic->Width(), width) << what;
    EXPECT_EQ(graphic->Image().pixel(0, 0) & 0xFFFFFF, colour & 0xFFFFFF) << what;
}

TEST(PagePictures, SurviveLeavingThePageSavingAndOpeningAgain)
{
    struct Holder {
        const char* name;
        TMyImageG* TEditForm::*member;
        int width;
        QRgb colour;
    };
    const Holder holders[] = {
        {"BackImage", &TEditForm::BackImage, 30, qRgb(200, 10, 10)},
        {"ShapeImage", &TEditForm::ShapeImage, 20, qRgb(10, 200, 10)},
        {"PageIconImage", &TEditForm::PageIconImage, 16, qRgb(10, 10, 200)},
    };
    DesignerFixture d;
    designer::TMainForm& form = d.Open(kTwoPages);
    auto designForm = [&](DesignerFixture& fixture) {
        auto* edit = dynamic_cast<TEditForm*>(fixture.Page("MainPage").Form.data());
        EXPECT_NE(edit, nullptr);
        return edit;
    };
    TEditForm* home = designForm(d);
    ASSERT_NE(home, nullptr);
    for (const Holder& h : holders)
        SetPicture(*(home->*h.member), h.width, h.colour, d.App);

    // Away and back: the page is rebuilt from its working copy.
    form.PageControl1->SelectPageByUser(form.PageControl1->Pages(1));
    ASSERT_FALSE(d.Page("MainPage").Form);
    form.PageControl1->SelectPageByUser(form.PageControl1->Pages(0));
    home = designForm(d);
    ASSERT_NE(home, nullptr);
    for (const Holder& h : holders)
        ExpectPicture(*(home->*h.member), h.width, h.colour, h.name);

    // Saved while another page is current, then opened by a new designer window.
    form.PageControl1->SelectPageByUser(form.PageControl1->Pages(1));
    SaveProjectFile(d.Session());
    designer::TMainForm reopened(nullptr, std::make_unique<TDesignerSession>(d.App + "2"));
    reopened.Session().SetProjectFolder(d.Project);
    reopened.SetBounds(0, 0, 1000, 700);
    LoadProjectFile(reopened.Session(), d.Project + "\\AutoRunSrc\\autorun.bin");
    A_CForm* main = nullptr;
    for (auto& page : reopened.Session().PageList())
        if (page->TabName == "MainPage")
            main = page.get();
    ASSERT_NE(main, nullptr);
    auto* opened = dynamic_cast<TEditForm*>(main->Form.data());
    ASSERT_NE(opened, nullptr) << "the main page is shown first";
    for (const Holder& h : holders)
        ExpectPicture(*(opened->*h.member), h.width, h.colour, h.name);
}

}  // namespace
