// Multi-line texts: alignment labels, wrapping, row pitch, and the scrolling text's steps, passes,
// pauses and timer.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <cmath>

#include "packs/AAScrollText.h"
#include "packs/AAText.h"
#include "packs/AATextLayout.h"
#include "tests/support/TestApp.h"

namespace {

// Fixture shared by the text tests and, through the subclass below, by the scrolling text tests;
// TestApp runs before each test, ahead of any widget being built.
class AAText : public ::testing::Test {
protected:
    void SetUp() override { TestApp(); }

    // Builds a TStrings with one entry per literal, in the given order, to feed both
    // LayoutTextLines and the Lines of the parameter structs.
    static TStrings Lines(std::initializer_list<const char*> lines)
    {
        TStrings s;
        for (const char* l : lines)
            s.Add(l);
        return s;
    }
};

TEST_F(AAText, AlignmentLabelsReachOneLineOrUntilTheNext)
{
    // The six lines cover a line without a label, a labelled line with text after it, a plain
    // line, an all-capitals label (so matching ignores case), a label with nothing after it, and a
    // tag that is not an alignment.
    const TStrings text = Lines({"plain", "<Center>title", "after", "<RIGHT>r", "<left>", "<Top>kept"});
    struct Case {
        TLabelEffect effect;
        // One expected alignment per row: with leOnlyALine, "after" falls back to left, while with
        // leUntilNextLabel it keeps the centre from the line before, until the next label.
        std::vector<TAlignment> expected;
    } cases[] = {
        {leOnlyALine, {taLeftJustify, taCenter, taLeftJustify, taRightJustify, taLeftJustify, taLeftJustify}},
        {leUntilNextLabel, {taLeftJustify, taCenter, taCenter, taRightJustify, taLeftJustify, taLeftJustify}},
    };
    for (const auto& c : cases) {
        // Here a width of 0 yields exactly one row per line, and taLeftJustify is the alignment of
        // rows before any label.
        const auto rows = LayoutTextLines(text, QFont(), 0, taLeftJustify, c.effect);
        ASSERT_EQ(rows.size(), 6u);
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i].Alignment, c.expected[i]) << i;
        // The label is stripped from the row's text; a line that is only a label becomes an empty
        // row, not a dropped one.
        EXPECT_EQ(rows[1].Text, QStringLiteral("title"));
        EXPECT_EQ(rows[4].Text, QString());
        EXPECT_EQ(rows[5].Text, QStringLiteral("<Top>kept")) << "only alignment labels are labels";
    }
}

TEST_F(AAText, WrappingBreaksBetweenWordsAndInsideLongWords)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    const QFontMetricsF fm(font);
    // The width is the wider of the two word pairs, rounded up, so each pair fits on one row and
    // the test expects the layout to break after every second word.
    const int width = int(std::ceil(
        std::max(fm.horizontalAdvance(QStringLiteral("alpha beta")), fm.horizontalAdvance(QStringLiteral("gamma delta")))));
    // The alphabet has no space, so it must be broken inside the word; the empty third line checks
    // that blank input lines survive wrapping.
    const auto rows = LayoutTextLines(Lines({"alpha beta gamma delta", "abcdefghijklmnopqrstuvwxyz", ""}), font, width,
                                      taCenter, leOnlyALine);
    std::vector<QString> texts;
    for (const auto& r : rows) {
        texts.push_back(r.Text);
        EXPECT_LE(fm.horizontalAdvance(r.Text), width) << r.Text.toStdString();
        EXPECT_EQ(r.Alignment, taCenter);
    }
    // At least two rows for the words, two or more for the alphabet, and one for the empty line.
    ASSERT_GE(texts.size(), 5u);
    EXPECT_EQ(texts[0], QStringLiteral("alpha beta"));
    EXPECT_EQ(texts[1], QStringLiteral("gamma delta"));
    QString joined;
    // Rows from index 2 up to, but not including, the last are the alphabet's pieces; joined, they
    // must give the word back with no character lost, repeated or added.
    for (size_t i = 2; i + 1 < texts.size(); ++i)
        joined += texts[i];
    EXPECT_EQ(joined, QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
    EXPECT_EQ(texts.back(), QString()) << "an empty line stays a row";

    // A width narrower than one character still makes progress, one character per row.
    EXPECT_EQ(LayoutTextLines(Lines({"abc"}), font, 1, taLeftJustify, leOnlyALine).size(), 3u);
}

TEST_F(AAText, RowPitchSpacesTheRowsAndAutoSizeFollows)
{
    TAAText text(nullptr);
    // Default size of a text built with no settings.
    EXPECT_EQ(QSize(text.Width(), text.Height()), QSize(46, 12));
    TAATextParam settings;
    settings.Lines = Lines({"one", "two", "three"});
    // Three rows give two gaps, so raising RowPitch from 0 to 100 should add about two line
    // heights in total, within 2 pixels for rounding.
    settings.RowPitch = 0;
    text.SetText(settings);
    const int tight = text.Height();
    settings.RowPitch = 100;
    text.SetText(settings);
    const double lineHeight = QFontMetricsF(text.Font().ToQFont()).height();
    EXPECT_NEAR(text.Height() - tight, 2 * lineHeight, 2);

    // With auto size off, SetBounds fixes the height and a later SetText must not change it, which
    // the last check confirms.
    text.SetAutoSize(false);
    text.SetBounds(0, 0, 150, 120);
    settings.Transparent = false;
    settings.BackColor = clWhite;
    text.SetText(settings);
    // An opaque white background makes any pixel darker than mid-grey ink; more than 20 such
    // pixels show the three rows were drawn.
    const QImage shot = text.grab().toImage();
    int inked = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            inked += qGray(shot.pixel(x, y)) < 128;
    EXPECT_GT(inked, 20);
    EXPECT_EQ(text.Height(), 120);
}

// Reuses the AAText SetUp and the Lines helper.
class AAScrollText : public AAText {};

TEST_F(AAScrollText, EachTickMovesByTheStep)
{
    TAAScrollText scroll(nullptr);
    scroll.SetBounds(0, 0, 100, 50);
    TAAScrollTextParam text;
    text.Lines = Lines({"up"});
    scroll.SetText(text);
    EXPECT_TRUE(scroll.Running());
    struct Case {
        int step;
        int64_t after3;
    } cases[] = {{1, 3}, {4, 12}, {0, 0}, {-2, 0}};
    for (const auto& c : cases) {
        // Restart puts the position back to 0, so every case counts its three ticks from the
        // start.
        scroll.Restart();
        scroll.SetScrollStep(c.step);
        for (int i = 0; i < 3; ++i)
            scroll.Tick();
        EXPECT_EQ(scroll.Position(), c.after3) << c.step;
    }
}

TEST_F(AAScrollText, PassesRepeatWithPausesAndEnd)
{
    TAAScrollText scroll(nullptr);
    scroll.SetBounds(0, 0, 80, 40);
    TAAScrollTextParam text;
    text.Lines = Lines({"a"});
    text.HeadSpace = 5;
    text.TailSpace = 5;
    scroll.SetText(text);
    // The step is far larger than the 40-pixel view plus the 5-pixel head and tail spaces.
    scroll.SetScrollStep(1000);  // one step covers a whole pass
    scroll.SetRepeatCount(2);
    scroll.SetRepeatDelay(300);

    // The first tick runs past the end of the pass, counts it and moves the text back below the
    // bottom edge.
    scroll.Tick();
    EXPECT_EQ(scroll.Passes(), 1);
    EXPECT_EQ(scroll.Position(), 0) << "the next pass starts below the bottom edge";
    scroll.Tick();  // the pause between passes
    EXPECT_EQ(scroll.Passes(), 1);
    scroll.Tick();
    EXPECT_EQ(scroll.Passes(), 2);
    // After RepeatCount passes the scroll is finished and stopped, and further ticks count no more
    // passes.
    EXPECT_TRUE(scroll.Finished());
    EXPECT_FALSE(scroll.Running());
    scroll.Tick();
    EXPECT_EQ(scroll.Passes(), 2);

    scroll.Restart();
    EXPECT_TRUE(scroll.Running());
    EXPECT_FALSE(scroll.Finished());
}

TEST_F(AAScrollText, TimerRunsOnlyWhenActiveWithADelay)
{
    TAAScrollText scroll(nullptr);
    // A new scroll text runs with a 50 ms delay.
    EXPECT_EQ(scroll.ScrollDelay(), 50);
    EXPECT_TRUE(scroll.Running());
    // Running follows Active, and also needs a delay above 0, as the next checks show.
    scroll.SetActive(false);
    EXPECT_FALSE(scroll.Running());
    scroll.SetActive(true);
    scroll.SetScrollDelay(0);  // a timer without an interval never fires
    EXPECT_FALSE(scroll.Running());
    scroll.SetScrollDelay(-5);
    EXPECT_FALSE(scroll.Running());
}

TEST_F(AAScrollText, TextRisesFromTheBottomAndFadesAtTheEdges)
{
    TAAScrollText scroll(nullptr);
    // The timer is stopped, so only the explicit Tick calls move the text and each screenshot
    // shows a known position.
    scroll.SetActive(false);
    scroll.SetBounds(0, 0, 120, 100);
    TAAScrollTextParam text;
    text.Lines = Lines({"MMMMMMMM"});
    text.Font.Name = "DejaVu Sans";
    text.Font.Height = -20;
    text.Font.Color = clBlack;
    text.BackColor = clWhite;
    text.FadeHeight = 30;
    scroll.SetText(text);

    // For each screen row, the darkest grey in it; 255 means the row is all white.
    auto inkRows = [&] {
        const QImage shot = scroll.grab().toImage();
        std::vector<int> rows;
        for (int y = 0; y < shot.height(); ++y) {
            int darkest = 255;
            for (int x = 0; x < shot.width(); ++x)
                darkest = std::min(darkest, qGray(shot.pixel(x, y)));
            rows.push_back(darkest);
        }
        return rows;
    };
    auto darkest = [](const std::vector<int>& rows) { return *std::min_element(rows.begin(), rows.end()); };
    EXPECT_EQ(darkest(inkRows()), 255) << "a new pass starts with the text below the bottom edge";

    scroll.SetScrollStep(10);
    for (int i = 0; i < 6; ++i)
        scroll.Tick();  // the text's top is now 60 pixels up: in the middle
    const int middle = darkest(inkRows());
    // A minimum below 60 means solid black glyphs at full strength in the middle of the view.
    EXPECT_LT(middle, 60);

    for (int i = 0; i < 4; ++i)
        scroll.Tick();  // 100 up: at the top edge, inside the fade
    // After ten ticks of 10 the text's top has risen the full 100-pixel height and lies inside the
    // 30-pixel fade band, so its darkest pixel must be over 40 levels lighter than in the middle.
    const std::vector<int> top = inkRows();
    EXPECT_GT(darkest(top), middle + 40) << "faded near the edge";
}

}  // namespace
