// The content editors: the colour palette and its markers, the picture editor's fit rule and
// picture handling, the text editor's result, and the size prompt.
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QTemporaryDir>

#include "classlib/Panel.h"
#include "classlib/SpinEdit.h"
#include "classlib/StdImage.h"
#include "classlib/StdMemo.h"
#include "designer/ColorForm.h"
#include "designer/ImageEditorForm.h"
#include "designer/ObjectSizeForm.h"
#include "designer/TextForm.h"
#include "platform/Files.h"
#include "tests/designer/DialogTestKit.h"
#include "tests/designer/EditorHostFake.h"

namespace {

using ContentEditorsTest = DialogTest;

TEST(PictureFit, ScalesLargePicturesKeepingProportionsAndCentresSmallOnes)
{
    const QSize backdrop(332, 217);  // a view of 312 x 197
    struct Case {
        QSize picture;
        TPictureFit fit;
    } cases[] = {
        {{624, 100}, {QRect(10, 83, 312, 50), true}},
        {{400, 300}, {QRect(34, 10, 263, 197), true}},
        {{312, 197}, {QRect(10, 10, 312, 197), false}},  // exactly the view: own size, centred
        {{313, 197}, {QRect(10, 10, 312, 196), true}},   // one pixel wider: scaled to the view's width
        {{40, 30}, {QRect(10, 10, 312, 197), false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture.width());
        EXPECT_EQ(FitPicture(c.picture, backdrop), c.fit);
    }
}

TEST(ColorPalette, MarkersFollowWhereTheColourFirstLies)
{
    const QImage palette = MakeColorPalette();
    ASSERT_EQ(palette.size(), QSize(209, 187));
    // White lies first in the honeycomb's middle cell, so both its markers show.
    const auto white = FindPaletteColor(palette, clWhite);
    ASSERT_TRUE(white.has_value());
    EXPECT_LT(white->y(), 153);
    TColorMarkers m = ColorMarkersFor(white, clWhite);
    EXPECT_TRUE(m.White);
    EXPECT_TRUE(m.Cell.has_value());
    // Black lies first in the large black cell at row 153, not one past the end of row 0.
    const auto black = FindPaletteColor(palette, clBlack);
    ASSERT_TRUE(black.has_value());
    EXPECT_EQ(black->y(), 153);
    EXPECT_EQ(ColorMarkersFor(black, clBlack), (TColorMarkers{std::nullopt, std::nullopt, false, true}));
    // A grey of the row gets the grey marker only.
    const TColor grey = TColor(0x5A5A5A);  // level 90
    const auto greyAt = FindPaletteColor(palette, grey);
    ASSERT_TRUE(greyAt.has_value());
    EXPECT_GE(greyAt->x(), 35);
    EXPECT_LE(greyAt->x(), 174);
    EXPECT_EQ(greyAt->y(), 154);
    EXPECT_EQ(ColorMarkersFor(greyAt, grey), (TColorMarkers{std::nullopt, QPoint(greyAt->x() - 8, 153), false, false}));
    // Colours that are no palette pixel hide every marker.
    for (TColor none : {clBtnFace, clNone, TColor(0x123456)}) {
        SCOPED_TRACE(static_cast<int>(none));
        EXPECT_EQ(ColorMarkersFor(FindPaletteColor(palette, none), none), TColorMarkers{});
    }
    // A colour found only in the last column is found there.
    QImage edge(10, 2, QImage::Format_RGB32);
    edge.fill(Qt::white);
    edge.setPixel(9, 1, qRgb(1, 2, 3));
    EXPECT_EQ(FindPaletteColor(edge, TColor(0x030201)), QPoint(9, 1));
    EXPECT_EQ(ColorHexText(clBtnFace), "FF00000F");
}

TEST_F(ContentEditorsTest, ColorEditorTakesPaletteBoxAndCustomColours)
{
    TColorForm form(nullptr);
    EXPECT_EQ(form.Caption(), "Color Editor");
    EXPECT_EQ(form.ClientWidth(), 434);
    EXPECT_EQ(form.ClientHeight(), 318);
    Dialogs().ColorAnswers.push_back(TColor(0x112233));
    Script().Steps.push_back([&](QWidget& w) {
        EXPECT_EQ(form.Panel2->Color(), clRed);
        EXPECT_EQ(form.Label2->Caption(), "000000FF");
        form.PaletteClick(0, 0);  // the background: nothing changes
        EXPECT_EQ(form.Panel1->Color(), clRed);
        EXPECT_EQ(form.ColorBox1->Selected(), clRed);
        EXPECT_EQ(form.ColorBox1->ComboWidget()->currentText(), "Red");
        ChooseItem(*form.ColorBox1, "BtnFace");
        EXPECT_EQ(form.Panel1->Color(), clBtnFace);
        EXPECT_FALSE(form.Image2->Visible() || form.Image3->Visible() || form.Image4->Visible() ||
                     form.Image5->Visible());
        PressButton(w, "Custom...");
        EXPECT_EQ(form.Label2->Caption(), "00112233");
        // A colour without a name shows as the box's custom entry.
        EXPECT_EQ(form.ColorBox1->ItemIndex(), 0);
        EXPECT_EQ(form.ColorBox1->Selected(), TColor(0x112233));
        PressButton(w, "OK");
    });
    ASSERT_TRUE(form.Execute(clRed));
    EXPECT_EQ(form.NewColor, TColor(0x112233));
    Script().Steps.push_back([](QWidget& w) { PressButton(w, "Cancel"); });
    EXPECT_FALSE(form.Execute(clRed));
}

TEST_F(ContentEditorsTest, PictureEditorDescribesLoadsClearsAndKeepsItsPictureOnBadFiles)
{
    QTemporaryDir dir;
    TImageEditorForm form(nullptr);
    EXPECT_EQ(form.Caption(), "Image Editor");
    TBitmap small;
    QImage pixels(40, 30, QImage::Format_RGB32);
    pixels.fill(Qt::red);
    small.SetImage(pixels);
    const std::string bad = dir.filePath("broken.png").toStdString();
    platform::WriteFileBytes(bad, "\x89PNG\r\n\x1a\n but not really");
    const std::string good = dir.filePath("wide.bmp").toStdString();
    QImage wide(624, 100, QImage::Format_RGB32);
    wide.fill(Qt::blue);
    TBitmap wideBitmap;
    wideBitmap.SetImage(wide);
    wideBitmap.SaveToFile(good);
    Dialogs().FileAnswers = {ScriptedDialogs::FileAnswer{bad}, ScriptedDialogs::FileAnswer{good}};
    Script().Steps.push_back([&](QWidget& w) {
        EXPECT_EQ(form.Label1->Caption(), "[TBitmap] 40x30");
        EXPECT_TRUE(form.Button2->Enabled());
        PressButton(w, "Load...");  // damaged: the error box, the picture stays
        EXPECT_EQ(form.Label1->Caption(), "[TBitmap] 40x30");
        PressButton(w, "Load...");
        EXPECT_EQ(form.Label1->Caption(), "[TBitmap] 624x100");
        EXPECT_EQ(QRect(form.Image1->Left(), form.Image1->Top(), form.Image1->Width(), form.Image1->Height()),
                  QRect(10, 83, 312, 50));
        PressButton(w, "OK");
    });
    ASSERT_TRUE(form.Execute(&small, 1));
    EXPECT_EQ(Messages().Prompts.size(), 1u);
    ASSERT_NE(form.Graphic(), nullptr);
    EXPECT_EQ(form.Graphic()->Width(), 624);

    Script().Steps.push_back([&](QWidget& w) {
        PressButton(w, "Clear");
        EXPECT_EQ(form.Label1->Caption(), "[None]");
        EXPECT_FALSE(form.Button2->Enabled());
        EXPECT_FALSE(form.Button3->Enabled());
        PressButton(w, "OK");
    });
    ASSERT_TRUE(form.Execute(&small, 0));
    EXPECT_EQ(form.Graphic(), nullptr);
}

TEST_F(ContentEditorsTest, TextEditorEndsEveryLineWithABreakAndKeepsLinesOnAFailedLoad)
{
    TTextForm form(nullptr);
    EXPECT_EQ(form.Caption(), "Text Editor");
    Dialogs().FileAnswers.push_back(ScriptedDialogs::FileAnswer{"/nonexistent/dir/none.txt"});
    Script().Steps.push_back([&](QWidget& w) {
        PressButton(w, "Load...");
        EXPECT_EQ(form.Memo1->Lines().Lines, (std::vector<AnsiString>{"one", "two"}));
        PressButton(w, "OK");
    });
    ASSERT_TRUE(form.EditText("one\r\ntwo"));
    EXPECT_EQ(form.ResultText, "one\r\ntwo\r\n");
    EXPECT_EQ(form.ResultLines.Count(), 2);
    EXPECT_EQ(Messages().Prompts.size(), 1u);
    Script().Steps.push_back([&](QWidget& w) {
        PressButton(w, "Clear");
        PressButton(w, "OK");
    });
    ASSERT_TRUE(form.EditLines(form.ResultLines));
    EXPECT_EQ(form.ResultText, "");
}

TEST_F(ContentEditorsTest, SizePromptStartsFromTheHandleOrTheGridAndHoldsItsRange)
{
    EXPECT_EQ(SpinEditValue("abc", 8, 1024), 8);
    EXPECT_EQ(SpinEditValue("", 8, 1024), 8);
    EXPECT_EQ(SpinEditValue(" 2000 ", 8, 1024), 1024);
    EXPECT_EQ(SpinEditValue("3", 8, 1024), 8);
    EXPECT_EQ(SpinEditValue("120", 8, 1024), 120);
    FakeEditorHost host;
    host.GridX = 8;
    host.GridY = 6;
    TObjectSizeForm form(nullptr, host);
    EXPECT_EQ(form.Caption(), "Object Size");
    Script().Steps.push_back([&](QWidget& w) {
        EXPECT_EQ(form.Label1->Caption(), "Height");
        EXPECT_EQ(form.SpinEdit1->Value(), 6);
        EXPECT_EQ(form.SpinEdit1->SpinWidget()->text(), "6");
        TypeText(*form.SpinEdit1, "77");
        PressButton(w, "OK");
    });
    ASSERT_TRUE(form.Execute("Height"));
    EXPECT_EQ(form.Value, 77);
    // Typed text below the grid step reads as the step.
    Script().Steps.push_back([&](QWidget& w) {
        TypeText(*form.SpinEdit1, "3");
        PressButton(w, "OK");
    });
    ASSERT_TRUE(form.Execute("Height"));
    EXPECT_EQ(form.Value, 6);
    host.HandleSize = QSize(120, 40);
    Script().Steps.push_back([&](QWidget& w) {
        EXPECT_EQ(form.SpinEdit1->SpinWidget()->text(), "120");
        PressButton(w, "Cancel");
    });
    EXPECT_FALSE(form.Execute("Width"));
}

// Typed key by key, every text stays in the box as typed and OK reads it: a number above 1024 as
// 1024, one below the grid step and text that is no number as the step, on leaving as on OK.
TEST_F(ContentEditorsTest, TheSizePromptReadsWhateverIsTyped)
{
    FakeEditorHost host;
    host.GridX = 8;
    host.HandleSize = QSize(200, 40);
    TObjectSizeForm form(nullptr, host);
    const struct {
        const char* Typed;
        int Value;
    } cases[] = {{"2000", 1024}, {"7", 8}, {"abc", 8}, {"96", 96}, {"", 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        Script().Steps.push_back([&](QWidget& w) {
            QLineEdit* line = form.SpinEdit1->SpinWidget()->findChild<QLineEdit*>();
            line->selectAll();
            QTest::keyClick(line, Qt::Key_Delete);
            QTest::keyClicks(line, c.Typed);
            EXPECT_EQ(line->text(), c.Typed);
            EXPECT_EQ(form.SpinEdit1->Value(), c.Value);
            // Leaving the box shows the number the text stands for.
            form.SpinEdit1->SpinWidget()->clearFocus();
            QFocusEvent out(QEvent::FocusOut);
            QApplication::sendEvent(form.SpinEdit1->SpinWidget(), &out);
            EXPECT_EQ(line->text(), QString::number(c.Value));
            PressButton(w, "OK");
        });
        ASSERT_TRUE(form.Execute("Width"));
        EXPECT_EQ(form.Value, c.Value);
    }
}

}  // namespace
