#pragma once
// A read-only list of rows in columns with whole-row selection, as the class library's list view
// shows its report style: what the load-list dialog needs of it.
#include <functional>
#include <vector>

#include "classlib/Controls.h"

class QTreeWidget;

struct TReportColumn {
    AnsiString Caption;
    int Width;  // pixels
    // Its cells name files or folders: they show as the host names them (platform/ShownPath.h).
    bool NamesHostPaths = false;
};

class TReportList : public TWinControl {
    DECLARE_PERSISTENT(TReportList, TWinControl)
public:
    explicit TReportList(TComponent* owner);
    ~TReportList() override;

    void SetColumns(const std::vector<TReportColumn>& columns);
    int RowCount() const;
    // The cell's text as it was given, byte for byte.
    AnsiString Cell(int row, int column) const;
    void SetCell(int row, int column, const AnsiString& text);
    void AddRow(const std::vector<AnsiString>& cells);
    void DeleteRow(int row);
    void Clear();
    int Selected() const;  // -1 for none
    void Select(int row);

    TNotifyEvent OnRowDblClick;

    QTreeWidget* TreeWidget() const { return tree_; }

protected:
    QWidget* FocusWidget() override;
    void ApplyBounds() override;

private:
    QString ShownCell(int column, const AnsiString& text) const;

    QTreeWidget* tree_;
    std::vector<bool> namesHostPaths_;  // per column
};
