#pragma once
// The object inspector's panel: the property grid `ValueEdit` with its rows, the handlers of its
// events (selecting a cell, entering it, typing, Enter, committing, any change of the rows) and
// the drawing of its cells. The designer shows rows through IInspectorView; edits go back through
// the inspector host.
#include <QTableView>
#include <QWidget>
#include <functional>
#include <memory>

#include "designer/InspectorView.h"
#include "inspector/InspectorHost.h"
#include "inspector/InspectorRows.h"

class TValueListModel;

class TObjectInspector : public QWidget, public IInspectorView {
public:
    explicit TObjectInspector(IInspectorHost& host, QWidget* parent = nullptr);
    ~TObjectInspector() override;

    // ---- IInspectorView
    QWidget* Grid() override { return this; }
    int PreferredWidth() const override;
    void ShowObjectRows(TControl& object) override;
    void ShowObjectBounds(TControl& object) override;
    void ShowPageRows(A_CForm& page) override;
    void HideGrid() override;
    void Forget() override;

    TValueListRows& Rows() { return rows_; }
    QTableView& ValueEdit() { return *view_; }
    // The grid row the user selected last (1 is the first data row).
    int InspectorRow() const { return inspectorRow_; }
    bool IsFillingInspector() const { return filling_; }

    // ---- the grid's events
    void ValueEditSelectCell(int gridRow);
    void ValueEditEnter();
    // A typed character on the current row; false swallows it (with the default beep).
    bool ValueEditKeyPress(int ch, AnsiString& cellText);
    void ValueEditKeyUp(int key);
    void ValueEditValidate(int gridRow);
    void ValueEditStringsChange();
    // False while the selected object is locked: no cell editor opens and no edit is applied.
    bool AcceptsEdits() const;
    // A cell editor finished with `text` on grid row `gridRow`: the rows take it and it is applied.
    void CommitCell(int gridRow, const AnsiString& text);
    // The "..." button of the current row.
    std::function<void(int gridRow)> OnEditButton;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Sets a flag for a scope, so an exception can never leave it set.
    class TFlagGuard;
    void RowsChanged();
    // After a fill, and whenever the grid's width changes, the key column holds the longest key
    // as far as the values keep their room.
    void SizeKeyColumn();
    // After a fill the visible grid selects the rows the fill kept.
    void ShowKeptSelection();
    void Apply(bool fromValidate);
    void RepaintObject();

    IInspectorHost& host_;
    TValueListRows rows_;
    std::unique_ptr<TValueListModel> model_;
    QTableView* view_;
    int inspectorRow_ = 1;
    bool filling_ = false;
    bool showingKept_ = false;
    int shownCount_ = 0;
};
