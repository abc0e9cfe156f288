#include "common/gridCellEditor.h"

#include "common/modMain.h"
#include "platform/forms/controls.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/form.h"

namespace gridcell {

using namespace platform::forms;

GridCellEditor::GridCellEditor(FlexGrid &grid, TextBox &text, ComboBox &list, CellEditorRules rules)
    : grid_(grid), text_(text), list_(list), rules_(std::move(rules))
{
}

std::function<void()> &GridCellEditor::beepHook()
{
    static std::function<void()> hook;
    return hook;
}

void GridCellEditor::beep()
{
    if (beepHook())
        beepHook()();
    else
        modMain::SoundBeep(400, 150);
}

void GridCellEditor::setMultiLine(TextBox &text) { multi_ = &text; }

void GridCellEditor::setButton(CommandButton &button) { button_ = &button; }

void GridCellEditor::setEditableList(ComboBox &list) { editable_ = &list; }

void GridCellEditor::bind()
{
    grid_.KeyPress = [this](int &keyAscii) { StartEdit(keyAscii); };
    grid_.DblClick = [this]() { StartEdit(32, true); };
    text_.KeyDown = [this](int &keyCode, int shift) { EditKeyCode(text_, keyCode, shift); };
    list_.KeyDown = [this](int &keyCode, int shift) { EditKeyCode(list_, keyCode, shift); };
    text_.KeyPress = [](int &keyAscii) {
        if (keyAscii == vbKeyReturn)
            keyAscii = 0;
    };
    text_.LostFocus = [this]() {
        if (!rules_.commitOnFocusLoss || rules_.commitOnFocusLoss(grid_.Col()))
            CommitCellEdit();
    };
    list_.LostFocus = [this]() { CommitCellEdit(); };
    if (multi_) {
        multi_->KeyDown = [this](int &keyCode, int shift) { EditKeyCode(*multi_, keyCode, shift); };
        multi_->LostFocus = text_.LostFocus;
    }
    if (editable_) {
        editable_->KeyDown = [this](int &keyCode, int shift) { EditKeyCode(*editable_, keyCode, shift); };
        editable_->LostFocus = [this]() { CommitCellEdit(); };
    }
    bindTab();
    grid_.GotFocus = [this]() { CommitCellEdit(); };
    grid_.LeaveCell = [this]() { CommitCellEdit(); };
    grid_.Scroll = [this]() { CommitCellEdit(); };
    if (rules_.mouseUp)
        grid_.MouseUp = [this](int button, int shift, double x, double y) { GridMouseUp(button, shift, x, y); };
}

void GridCellEditor::bindTab()
{
    // Tab moves on cell by cell, as a click does: the next cell takes what is typed.
    grid_.setTabBehavior(flexTabCells);
    for (Control *editor : std::initializer_list<Control *>{&text_, &list_, multi_, editable_})
        if (editor)
            editor->TabKey = [this](bool back) { return TabFromEditor(back); };
}

bool GridCellEditor::isEditing() const
{
    return text_.Visible() || list_.Visible() || (multi_ && multi_->Visible()) || (editable_ && editable_->Visible());
}

void GridCellEditor::hide()
{
    text_.setVisible(false);
    list_.setVisible(false);
    if (multi_)
        multi_->setVisible(false);
    if (editable_)
        editable_->setVisible(false);
    if (button_)
        button_->setVisible(false);
}

void GridCellEditor::fillList(const std::vector<CellChoice> &items)
{
    items_ = items;
    list_.Clear();
    for (const CellChoice &c : items_)
        list_.AddItem(c.shown);
}

void GridCellEditor::StartEdit(int keyAscii, bool doubleClick)
{
    const int row = grid_.Row();
    const int col = grid_.Col();
    if (row < grid_.FixedRows() || grid_.RowHeight(row) == 0)
        return;
    if (doubleClick && grid_.MouseRow() < grid_.FixedRows())
        return;
    if (rules_.refuse && rules_.refuse(row, col))
        return;
    std::vector<CellChoice> items;
    if (rules_.choices)
        items = rules_.choices(row, col);
    if (!items.empty() && editable_ && rules_.editableList && rules_.editableList(row, col)) {
        editable_->Clear();
        for (const CellChoice &c : items)
            editable_->AddItem(c.shown);
        Edit(*editable_, keyAscii);
    } else if (!items.empty()) {
        fillList(items);
        Edit(list_, keyAscii);
    } else {
        Edit(multi_ && rules_.multiLine && rules_.multiLine(row, col) ? *multi_ : text_, keyAscii);
    }
    if (keyAscii == vbKeyEscape && !doubleClick && rules_.escapeOnGrid)
        rules_.escapeOnGrid();
}

void GridCellEditor::Edit(Control &editor, int keyAscii)
{
    const int row = grid_.Row();
    const int col = grid_.Col();
    // A hidden column is not edited: no editor has room over it.
    if (grid_.ColWidth(col) == 0)
        return;
    if (rules_.mayOpen && !rules_.mayOpen(row, col))
        return;
    text_.setMaxLength(rules_.maxLength ? rules_.maxLength(col) : 0);
    const double left = grid_.Left() + grid_.CellLeft();
    const double top = grid_.Top() + grid_.CellTop();
    const double width = grid_.CellWidth();
    const double height = grid_.CellHeight();
    const QString cell = grid_.TextMatrix(row, col);
    const bool withButton = button_ && rules_.button && rules_.button(row, col);
    if (withButton) {
        button_->Move(left + width - rules_.buttonWidth, top - 5, rules_.buttonWidth, height);
        button_->setVisible(true);
    }
    const bool editable = editable_ && &editor == editable_;
    auto *box = &editor == &list_ || editable ? nullptr : static_cast<TextBox *>(&editor);
    if (editable) {
        editable_->setText(rules_.startText ? rules_.startText(row, col, keyAscii)
                           : keyAscii < 0 || keyAscii > 32 ? QString(QChar(keyAscii))
                                                           : cell);
        if (!rules_.place)
            editable_->Move(left + rules_.listLeft, top + rules_.listTop, width + rules_.listWidth, editable_->Height());
    } else if (!box) {
        int chosen = -1;
        for (size_t i = 0; i < items_.size(); ++i) {
            if (items_[i].stored == cell.trimmed()) {
                chosen = int(i);
                break;
            }
        }
        list_.setListIndex(chosen);
        if (!rules_.place)
            list_.Move(left + rules_.listLeft, top + rules_.listTop, width + rules_.listWidth, list_.Height());
    } else {
        // A printable key replaces the text; control keys and the space of a double
        // click open the cell's text.
        box->setText(rules_.startText ? rules_.startText(row, col, keyAscii)
                     : keyAscii < 0 || keyAscii > 32 ? QString(QChar(keyAscii))
                                                     : cell);
        if (!rules_.place)
            box->Move(left + rules_.textLeft, top + rules_.textTop, width + rules_.textWidth, height + rules_.textHeight);
    }
    if (rules_.place)
        rules_.place(editor, left, top, width, height, withButton);
    editor.setVisible(true);
    editor.ZOrder(0);
    if (withButton)
        button_->ZOrder(0);
    editor.SetFocus();
    if (box && keyAscii >= 0 && keyAscii <= 32 && rules_.selectOpenedText && rules_.selectOpenedText(col)) {
        box->setSelStart(0);
        box->setSelLength(int(box->Text().size()));
    } else if (box) {
        box->setSelStart(int(box->Text().size()));
        box->setSelLength(0);
    } else if (editable) {
        editable_->setSelStart(int(editable_->Text().size()));
        editable_->setSelLength(0);
    }
}

void GridCellEditor::commitToGrid()
{
    grid_.SetFocus();
    DoEvents();
    CommitCellEdit();  // also when the focus did not move (a window not shown)
}

bool GridCellEditor::TabFromEditor(bool back)
{
    commitToGrid();
    // The window's check kept an editor open: it stays there.
    if (isEditing())
        return true;
    // From the grid's last cell the focus moves on from the grid.
    if (!grid_.TabToCell(back))
        SendKey(vbKeyTab, back ? vbShiftMask : 0);
    return true;
}

void GridCellEditor::EditKeyCode(Control &editor, int keyCode, int shift)
{
    Q_UNUSED(shift);
    auto commit = [this]() { commitToGrid(); };
    switch (keyCode) {
    case vbKeyReturn: {
        commit();
        if (rules_.enterStays)
            break;
        if (rules_.firstEnterHolds && !enterHeld_) {
            enterHeld_ = true;
            break;
        }
        if (rules_.enterMoves && !rules_.enterMoves())
            break;
        const int col = grid_.Col();
        const int nextCol = rules_.nextRowColumn ? rules_.nextRowColumn()
                            : rules_.nextRowCol >= 0 ? rules_.nextRowCol
                                                     : grid_.FixedCols();
        if (rules_.skipHidden) {
            for (int c = col + 1; c < grid_.Cols(); ++c) {
                if (grid_.ColWidth(c) > 0) {
                    grid_.setCol(c);
                    return;
                }
            }
            for (int r = grid_.Row() + 1; r < grid_.Rows(); ++r) {
                if (grid_.RowHeight(r) > 0) {
                    grid_.setRow(r);
                    grid_.setCol(nextCol);
                    return;
                }
            }
        } else if (const int next = rules_.enterNextCol ? rules_.enterNextCol(col) : col + 1;
                   next < grid_.Cols() && grid_.ColWidth(next) != 0) {
            grid_.setCol(next);
        } else if (grid_.Row() + 1 < grid_.Rows()) {
            grid_.setRow(grid_.Row() + 1);
            grid_.setCol(nextCol);
        }
        break;
    }
    case vbKeyEscape:
        editor.setVisible(false);
        if (button_)
            button_->setVisible(false);
        grid_.SetFocus();
        break;
    case vbKeyUp:
    case vbKeyDown:
        // The lines of the multi-line box are its own.
        if (&editor == multi_)
            break;
        commit();
        if (keyCode == vbKeyUp && grid_.Row() > grid_.FixedRows())
            grid_.setRow(grid_.Row() - 1);
        else if (keyCode == vbKeyDown && grid_.Row() < grid_.Rows() - 1)
            grid_.setRow(grid_.Row() + 1);
        break;
    default:
        break;
    }
}

void GridCellEditor::CommitCellEdit()
{
    if (committing_ || !isEditing())
        return;
    const int row = grid_.Row();
    const int col = grid_.Col();
    if (row < grid_.FixedRows())
        return;
    committing_ = true;
    TextBox *box = multi_ && multi_->Visible() ? multi_ : text_.Visible() ? &text_ : nullptr;
    const bool editable = editable_ && editable_->Visible() && !box;
    if (rules_.commit && (box || editable)) {
        const QString typed = box ? box->Text() : editable_->Text();
        hide();
        const std::optional<QString> accepted = rules_.commit(row, col, typed);
        if (accepted)
            grid_.setTextMatrix(row, col, *accepted);
        committing_ = false;
        if (accepted && rules_.committed)
            rules_.committed(row, col);
        if (rules_.changed)
            rules_.changed();
        return;
    }
    QString value;
    if (list_.Visible()) {
        const int chosen = list_.ListIndex();
        // Leaving the list without a choice keeps what the cell holds.
        value = chosen >= 0 && chosen < int(items_.size()) ? items_[size_t(chosen)].stored : grid_.TextMatrix(row, col);
    } else {
        const QString typed = box ? box->Text() : editable_->Text();
        value = rules_.convertText ? rules_.convertText(row, col, typed) : typed;
    }
    hide();
    grid_.setTextMatrix(row, col, value);
    if (rules_.stateCol >= 0 && grid_.TextMatrix(row, rules_.stateCol) != QLatin1String("N"))
        grid_.setTextMatrix(row, rules_.stateCol, QStringLiteral("U"));
    committing_ = false;
    if (rules_.committed)
        rules_.committed(row, col);
    if (rules_.changed)
        rules_.changed();
}

void GridCellEditor::GridMouseUp(int button, int shift, double x, double y)
{
    Q_UNUSED(shift);
    Q_UNUSED(x);
    Q_UNUSED(y);
    grid_.setRowSel(grid_.Row());
    grid_.setColSel(grid_.Col());
    if (grid_.Rows() > grid_.FixedRows() && button == vbLeftButton) {
        if (grid_.MouseRow() < grid_.FixedRows())
            grid_.setRow(grid_.FixedRows());
        if (grid_.MouseCol() < grid_.FixedCols())
            grid_.setCol(grid_.FixedCols());
        grid_.setRowSel(grid_.Row());
        grid_.setColSel(grid_.Col());
    }
}

} // namespace gridcell
