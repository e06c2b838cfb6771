#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include "classlib/Forms.h"
#include "inspector/ObjectInspector.h"
#include "inspector/RowValues.h"
#include "objects/MyMediaPlayer.h"
#include "classlib/PropBuilders.h"
#include "objects/ObjectBehaviour.h"
#include "tests/inspector/FakeInspectorHost.h"
#include "tests/support/RecordingSound.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestApp.h"

namespace {

// The inspector panel on a fake designer, with an object or the page shown, driven through its
// real cell editors.
class ObjectInspectorTest : public ::testing::Test {
protected:
    ObjectInspectorTest()
    {
        auto m = std::make_unique<ScriptedMessages>();
        messages_ = m.get();
        messageScope_ = std::make_unique<ScopedMessages>(std::move(m));
        auto s = std::make_unique<platform::RecordingSound>();
        sound_ = s.get();
        soundScope_ = std::make_unique<platform::ScopedSound>(std::move(s));
        host_.AddPage("Main", "MainPage");
        inspector_.resize(300, 600);
        inspector_.show();
    }

    TControl& Show(const AnsiString& className)
    {
        auto* object = static_cast<TControl*>(FindClass(className)->Create(&form_));
        host_.Select(object);
        inspector_.ShowObjectRows(*object);
        return *object;
    }
    QModelIndex Cell(const AnsiString& key)
    {
        const int row = inspector_.Rows().IndexOfKey(key);
        EXPECT_GT(row, 0) << key;
        return inspector_.ValueEdit().model()->index(row - 1, 1);
    }
    // Opens the value cell's editor, as a click on it would.
    QWidget* Edit(const AnsiString& key)
    {
        QTableView& view = inspector_.ValueEdit();
        const QModelIndex cell = Cell(key);
        view.setCurrentIndex(cell);
        QApplication::processEvents();  // earlier editors go
        view.edit(cell);
        // The open editor is the viewport's newest child.
        const QList<QWidget*> editors = view.viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        return editors.isEmpty() ? nullptr : editors.back();
    }
    QLineEdit* LineEdit(const AnsiString& key)
    {
        QWidget* w = Edit(key);
        auto* edit = qobject_cast<QLineEdit*>(w);
        if (!edit && w)
            edit = w->findChild<QLineEdit*>();
        EXPECT_NE(edit, nullptr) << key;
        return edit;
    }
    // Enter commits the cell; the view takes the committed text on its next turn of the event loop.
    void Commit(QWidget* editor)
    {
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }
    AnsiString Value(const AnsiString& key) { return inspector_.Rows().Find(key)->Value; }
    int Beeps() const { return static_cast<int>(std::count(sound_->Calls.begin(), sound_->Calls.end(), "beep")); }

    QApplication& app_ = TestAppWithObjects();
    TForm form_{nullptr};
    FakeInspectorHost host_;
    TObjectInspector inspector_{host_};
    ScriptedMessages* messages_ = nullptr;
    std::unique_ptr<ScopedMessages> messageScope_;
    platform::RecordingSound* sound_ = nullptr;
    std::unique_ptr<platform::ScopedSound> soundScope_;
};

TEST_F(ObjectInspectorTest, DigitRowsSwallowLettersWithABeepAndApplyOnlyWhenCommitted)
{
    TControl& label = Show("TMLabel");
    label.SetBounds(10, 10, 50, 20);
    inspector_.ShowObjectRows(label);
    QLineEdit* edit = LineEdit("Left");
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, "a-4");
    EXPECT_EQ(edit->text(), "-4");
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(label.Left(), 10);  // nothing applied while typing
    Commit(edit);
    EXPECT_EQ(label.Left(), -4);
    EXPECT_TRUE(host_.Modified);

    // On a text row every character passes, and the page name is not re-tested mid-word.
    QLineEdit* caption = LineEdit("Caption");
    ASSERT_NE(caption, nullptr);
    caption->selectAll();
    QTest::keyClicks(caption, "a b+");
    EXPECT_EQ(Beeps(), 1);
    Commit(caption);
    EXPECT_EQ(label.Caption(), "a b+");
}

TEST_F(ObjectInspectorTest, AListPickIsAppliedAtOnceAndReshapesTheActionRows)
{
    TControl& button = Show("TMButton");
    auto& behaviour = dynamic_cast<TObjectBehaviour&>(button);
    behaviour.ClickAction = "Open File/Run Program";
    behaviour.Files = "\\setup.exe";
    behaviour.Parameter = "-q";
    host_.Page->Files = "\\page.exe";
    inspector_.ShowObjectRows(button);
    auto* combo = qobject_cast<QComboBox*>(Edit("Click Action"));
    ASSERT_NE(combo, nullptr);
    const int website = combo->findText("Visit Website");
    ASSERT_GE(website, 0);
    combo->setCurrentIndex(website);
    emit combo->activated(website);
    EXPECT_EQ(behaviour.ClickAction, "Visit Website");
    EXPECT_EQ(behaviour.Files, "");
    EXPECT_EQ(behaviour.Parameter, "");
    EXPECT_EQ(host_.Page->Files, "\\page.exe");
    const int row = inspector_.Rows().IndexOfKey("Click Action");
    EXPECT_EQ(inspector_.Rows().Rows()[row].Key, "Website");
    EXPECT_FALSE(inspector_.Rows().Rows()[row].ReadOnly);
}

// Warnings Qt logs while a test runs.
class QtWarnings {
public:
    QtWarnings() { previous_ = qInstallMessageHandler(&QtWarnings::Record); }
    ~QtWarnings() { qInstallMessageHandler(previous_); }
    static QStringList& Seen()
    {
        static QStringList seen;
        return seen;
    }

private:
    static void Record(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type == QtWarningMsg)
            Seen() << text;
    }
    QtMessageHandler previous_;
};

// A new border style builds the page's form again, and the designer fills the grid anew under the
// open drop-down list: the list's editor goes with the old rows, once, and the view is left ready.
TEST_F(ObjectInspectorTest, APickThatRefillsTheGridClosesItsEditorOnce)
{
    host_.Select(nullptr);
    host_.Page->BorderStyle = "Sizeable";
    host_.OnRebuild = [this] {
        inspector_.Forget();
        inspector_.ShowPageRows(*host_.Page);
    };
    inspector_.ShowPageRows(*host_.Page);
    auto* combo = qobject_cast<QComboBox*>(Edit("BorderStyle"));
    ASSERT_NE(combo, nullptr);
    const int single = combo->findText("Single");
    ASSERT_GE(single, 0);
    QtWarnings::Seen().clear();
    {
        const QtWarnings warnings;
        combo->setCurrentIndex(single);
        emit combo->activated(single);
        QApplication::processEvents();
    }
    EXPECT_GE(host_.Rebuilds, 1);
    EXPECT_EQ(host_.Page->BorderStyle, "Single");
    EXPECT_EQ(Value("BorderStyle"), "Single");
    EXPECT_TRUE(QtWarnings::Seen().isEmpty()) << QtWarnings::Seen().join("\n").toStdString();
    EXPECT_EQ(inspector_.ValueEdit().indexWidget(Cell("BorderStyle")), nullptr) << "an editor stays open";
    // The grid edits on as before.
    QLineEdit* hint = LineEdit("Hint");
    ASSERT_NE(hint, nullptr);
    hint->setText("Tip");
    Commit(hint);
    EXPECT_EQ(host_.Page->CursorHint, "Tip");
}

// A cell's drop-down list opens at least as wide as its widest entry, however narrow the value
// column, and each entry's row is taller than the font's line, so no entry is cut or squeezed.
TEST_F(ObjectInspectorTest, ACellsDropDownListShowsItsEntriesWhole)
{
    TControl& button = Show("TMButton");
    dynamic_cast<TObjectBehaviour&>(button).ClickAction = "None";
    inspector_.ShowObjectRows(button);
    inspector_.ValueEdit().horizontalHeader()->resizeSection(0, 200);
    auto* combo = qobject_cast<QComboBox*>(Edit("Click Action"));
    ASSERT_NE(combo, nullptr);
    ASSERT_LT(combo->width(), 150);
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(list->isVisible());
    const QFontMetrics metrics(list->font());
    for (const char* action : {"Open File/Run Program", "Load File For Objects", "Play Sound", "Stop Sound"}) {
        const QModelIndex entry = list->model()->index(combo->findText(action), 0);
        const QRect row = list->visualRect(entry);
        EXPECT_GE(row.width(), metrics.horizontalAdvance(action) + 4) << action;
        EXPECT_GE(row.height(), metrics.height() + 2) << action;
        EXPECT_LE(row.right(), list->viewport()->width()) << action << " lies beyond the list's edge";
    }
    // Not every action fits: the list scrolls, and its scroll bar shows beside whole entries.
    ASSERT_GT(combo->count(), combo->maxVisibleItems());
    EXPECT_TRUE(list->verticalScrollBar()->isVisible());
    combo->hidePopup();
}

TEST_F(ObjectInspectorTest, ThePasswordCharacterRowKeepsOneCharacter)
{
    Show("TMEdit");
    QLineEdit* edit = LineEdit("PasswordChar");
    ASSERT_NE(edit, nullptr);
    edit->setText("ab");
    QTest::keyClick(edit, Qt::Key_C);
    EXPECT_EQ(edit->text().left(1), "a");
    EXPECT_LE(edit->text().size(), 2);
    EXPECT_GE(Beeps(), 1);
}

TEST_F(ObjectInspectorTest, EnterAppliesTheListSizeRowsAndALockedObjectIsRefusedOnEntry)
{
    TControl& list = Show("TMListBox");
    QLineEdit* edit = LineEdit("ImageWidth");
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, "40");
    Commit(edit);
    const TPropertyAt at = PropertyAtPath(list, "ImageWidth");
    EXPECT_EQ(props::AsInt(at.Info->Get(*at.Holder)), 40);

    host_.Locked = true;
    const int focusBefore = host_.OffscreenFocus;
    inspector_.ValueEditEnter();
    ASSERT_EQ(messages_->Prompts.size(), 1u);
    EXPECT_EQ(messages_->Prompts[0].Text, "The object is Locked, that can not change any propertys.");
    EXPECT_EQ(host_.OffscreenFocus, focusBefore + 1);
}

TEST_F(ObjectInspectorTest, ALockedObjectOpensNoCellEditorAndTakesNoEdit)
{
    TControl& label = Show("TMLabel");
    label.SetCaption("Kept");
    inspector_.ShowObjectRows(label);
    host_.Locked = true;
    EXPECT_EQ(Edit("Caption"), nullptr);
    EXPECT_EQ(Edit("Left"), nullptr);
    // An edit that reaches the grid anyway (an editor opened before the lock) is not applied.
    inspector_.CommitCell(inspector_.Rows().IndexOfKey("Caption"), "ZZ");
    EXPECT_EQ(label.Caption(), "Kept");
    EXPECT_EQ(Value("Caption"), "Kept");
    EXPECT_FALSE(host_.Modified);

    // Unlocked, the same cell edits again.
    host_.Locked = false;
    QLineEdit* caption = LineEdit("Caption");
    ASSERT_NE(caption, nullptr);
    caption->setText("Edited");
    Commit(caption);
    EXPECT_EQ(label.Caption(), "Edited");
}

TEST_F(ObjectInspectorTest, CtrlEnterPressesTheCellsEditButton)
{
    Show("TMLabel");
    std::vector<int> pressed;
    inspector_.OnEditButton = [&](int gridRow) { pressed.push_back(gridRow); };
    QLineEdit* font = LineEdit("Font");
    ASSERT_NE(font, nullptr);
    QTest::keyClick(font, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(pressed, std::vector<int>{inspector_.Rows().IndexOfKey("Font")});
    // A cell without the button takes Ctrl+Enter as any Enter.
    QLineEdit* caption = LineEdit("Caption");
    ASSERT_NE(caption, nullptr);
    QTest::keyClick(caption, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(pressed.size(), 1u);
}

TEST_F(ObjectInspectorTest, AFillKeepsTheUsersRowSelectedInTheVisibleGrid)
{
    QTableView& view = inspector_.ValueEdit();
    TControl& avi = Show("TMAvi");
    // The user selects row 10 of the AVI object's 12 rows; the longer link label keeps it.
    view.setCurrentIndex(view.model()->index(9, 1));
    EXPECT_EQ(inspector_.InspectorRow(), 10);
    TControl& link = Show("TMALinkLabel");
    EXPECT_EQ(view.currentIndex().row(), 9);
    EXPECT_TRUE(view.selectionModel()->isSelected(view.model()->index(9, 1)));
    // Row 60 of the link label is beyond the AVI object's rows: the grid keeps its last two rows,
    // of which only the last, the current one, shows as picked, and the user's row stays the
    // remembered one.
    view.setCurrentIndex(view.model()->index(59, 1));
    inspector_.ShowObjectRows(avi);
    host_.Select(&avi);
    EXPECT_EQ(view.currentIndex().row(), 11);
    EXPECT_FALSE(view.selectionModel()->isSelected(view.model()->index(10, 1)));
    EXPECT_TRUE(view.selectionModel()->isSelected(view.model()->index(11, 1)));
    EXPECT_EQ(view.selectionModel()->selectedIndexes().size(), 1);
    EXPECT_EQ(inspector_.InspectorRow(), 60);
    (void)link;
}

// At its preferred width the grid shows the longest key and the widest action name whole; a
// narrower grid keeps the values' room and gives up key room instead; neither ever scrolls sideways.
TEST_F(ObjectInspectorTest, TheKeyColumnHoldsTheLongestKeyBesideReadableValues)
{
    QTableView& view = inspector_.ValueEdit();
    const QFontMetrics metrics(view.font());
    // Key texts start 10 pixels plus an icon's width into the cell; values 2 pixels.
    const int longestKey = 10 + 16 + metrics.horizontalAdvance("MouseDownFontBackColor");
    const int widestAction = 2 + metrics.horizontalAdvance("Open File/Run Program");
    struct Case {
        const char* name;
        int width;
        bool keysWhole;
    } cases[] = {
        {"preferred width", inspector_.PreferredWidth(), true},
        {"wider", inspector_.PreferredWidth() + 100, true},
        {"narrower", inspector_.PreferredWidth() - 40, false},
    };
    for (const Case& c : cases) {
        inspector_.resize(c.width, 300);
        view.horizontalHeader()->resizeSection(0, 40);
        Show("TMLabel");  // a label's rows are longer than the grid: the vertical scroll bar shows
        QApplication::processEvents();
        const int keys = view.horizontalHeader()->sectionSize(0);
        const int values = view.horizontalHeader()->sectionSize(1);
        if (c.keysWhole) {
            EXPECT_GE(keys, longestKey) << c.name;
        } else {
            EXPECT_LT(keys, longestKey) << c.name;
        }
        EXPECT_GE(values, widestAction) << c.name;
        EXPECT_LE(keys + values, view.viewport()->width()) << c.name << ": the grid scrolls sideways";
        EXPECT_FALSE(view.horizontalScrollBar()->isVisible()) << c.name;
        EXPECT_GT(view.verticalScrollBar()->maximum(), 0) << c.name << ": " << inspector_.Rows().Count() << " rows";
    }
}

TEST_F(ObjectInspectorTest, AnErrorWhileApplyingShowsTheErrorBoxAndLeavesNoFlagSet)
{
    Show("TMAvi");
    QLineEdit* edit = LineEdit("Avi File");
    ASSERT_NE(edit, nullptr);
    edit->setText("\\missing.avi");
    Commit(edit);
    ASSERT_FALSE(messages_->Prompts.empty());
    EXPECT_EQ(messages_->Prompts.back().Caption, "Error");
    EXPECT_FALSE(inspector_.IsFillingInspector());

    // Later edits still apply.
    TControl& label = Show("TMLabel");
    QLineEdit* caption = LineEdit("Caption");
    ASSERT_NE(caption, nullptr);
    caption->setText("Still");
    Commit(caption);
    EXPECT_EQ(label.Caption(), "Still");
}

TEST_F(ObjectInspectorTest, ColourRowsShowASwatchAndUnusedRowsAreDrawnDisabled)
{
    TControl& label = Show("TMLabel");
    dynamic_cast<TObjectBehaviour&>(label).ClickAction = "Minimize";
    inspector_.ShowObjectRows(label);
    QTableView& view = inspector_.ValueEdit();
    view.resize(300, 900);
    view.horizontalHeader()->resizeSection(0, 150);
    const QModelIndex colour = Cell("FontBackColor");
    view.scrollTo(colour);
    QImage shot = view.viewport()->grab().toImage();
    const QRect swatch = view.visualRect(colour);
    // The label's normal text colour is clWindowText, black by default: the swatch is black inside.
    EXPECT_EQ(QColor(shot.pixel(swatch.left() + 8, swatch.center().y())), QColor(Qt::black));

    const QModelIndex file = Cell("File");
    view.scrollTo(file);
    shot = view.viewport()->grab().toImage();
    const QRect disabled = view.visualRect(file);
    EXPECT_EQ(QColor(shot.pixel(disabled.right() - 3, disabled.top() + 2)), ToQColor(clBtnFace));
}

// A file row names a host path: it reads as the host names the file, whether the reference holds
// the host's UTF-8 name or a menu made on Windows stored it in the code page; looking at it keeps
// the stored bytes, and a name typed there is kept in the host's form. Text rows stay the
// project's code page text.
TEST_F(ObjectInspectorTest, FileRowsShowHostNamesAndKeepTheirBytes)
{
    auto& media = dynamic_cast<TMyMediaPlayer&>(Show("TMMediaPlayer"));
    const struct {
        const char* Case;
        AnsiString Stored;
        QString Shown;
    } references[] = {
        {"picked on this machine", "\\media\\Men\xC3\xBC \xE6\x97\xA5\xE6\x9C\xAC.mp4", QStringLiteral("\\media\\Menü 日本.mp4")},
        {"made on Windows", "\\media\\Men\xFC.mp4", QStringLiteral("\\media\\Menü.mp4")},
        {"Greek", "\\\xCE\xB2\xCE\xAF\xCE\xBD\xCF\x84\xCE\xB5\xCE\xBF.mp4", QStringLiteral("\\βίντεο.mp4")},
    };
    for (const auto& r : references) {
        SCOPED_TRACE(r.Case);
        media.SetFiles(r.Stored);
        inspector_.ShowObjectRows(media);
        EXPECT_EQ(Cell("FileName").data().toString(), r.Shown);
        QLineEdit* edit = LineEdit("FileName");
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), r.Shown);
        Commit(edit);
        EXPECT_EQ(Value("FileName"), r.Stored);
    }
    QLineEdit* edit = LineEdit("FileName");
    ASSERT_NE(edit, nullptr);
    edit->setText(QStringLiteral("\\Einführung 日本.mp4"));
    Commit(edit);
    EXPECT_EQ(Value("FileName"), "\\Einf\xC3\xBChrung \xE6\x97\xA5\xE6\x9C\xAC.mp4");

    TControl& label = Show("TMLabel");
    QLineEdit* caption = LineEdit("Caption");
    ASSERT_NE(caption, nullptr);
    caption->setText(QStringLiteral("Grüße"));
    Commit(caption);
    EXPECT_EQ(label.Caption(), "Gr\xFC\xDF" "e");
}

}  // namespace
