#pragma once

// The in-place editor of a grid's cells: a text box or a list-only combo laid over
// the current cell, opened by a typed key or a double click and written back into the
// cell when the user leaves it. Each window supplies its column rules; the editor does
// the rest the same way in every window.
//
// The grid, the text box and the combo sit on one container, so the grid's position
// plus the cell's position (both in twips) places the editor over the cell.

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace platform::forms {
class Control;
class ComboBox;
class CommandButton;
class FlexGrid;
class TextBox;
}

namespace gridcell {

// One item of a cell's choice list: the text the list shows and the text the cell keeps.
struct CellChoice {
    QString shown;
    QString stored;
};

struct CellEditorRules {
    // True when the cell may not be edited; the window sounds the tone or shows its
    // message itself. Rows of height 0 and the fixed rows never reach it.
    std::function<bool(int row, int col)> refuse;
    // A check of the public Edit itself (the window's message, no editor): false stops.
    std::function<bool(int row, int col)> mayOpen;
    // The choice list of a cell, an empty vector for the text box.
    std::function<std::vector<CellChoice>(int row, int col)> choices;
    // The text box's character limit for a column (0: none).
    std::function<int(int col)> maxLength;
    // The typed text as the cell keeps it; unchanged when not set.
    std::function<QString(int row, int col, const QString &text)> convertText;
    // Column of the row state ("N" new, "U" changed); -1 when the grid has none.
    int stateCol = -1;
    // The window's own check of the text box's value: the text the cell takes, or
    // nothing when the window refused the value (the cell keeps its text). The editor
    // is already hidden, so the window may show its message or a picker.
    std::function<std::optional<QString>(int row, int col, const QString &text)> commit;
    // Asked after Enter has committed: false keeps the current cell.
    std::function<bool()> enterMoves;
    // Called after every commit (the window's changed flag).
    std::function<void()> changed;
    // The text the text box opens with; when not set, a printable key replaces the
    // cell's text and any other code opens the cell's text.
    std::function<QString(int row, int col, int keyAscii)> startText;
    // Whether the text box, opened on the cell's text (a double click, Enter, a space),
    // holds it selected in a column, so that what is typed replaces it; when not set
    // the caret stands after it.
    std::function<bool(int col)> selectOpenedText;
    // Whether the text box commits when it loses the focus in a column; when not set
    // it always does. Elsewhere it keeps its text until the grid has the focus again,
    // leaves the cell or scrolls.
    std::function<bool(int col)> commitOnFocusLoss;
    // The column Enter moves on to from a column; when not set, the next one.
    std::function<int(int col)> enterNextCol;
    // The column where Enter continues on the next row; -1: the first scrolling column.
    int nextRowCol = -1;
    // The first Enter after the window opened commits without moving.
    bool firstEnterHolds = false;
    // Every Enter commits and the current cell stays where it is.
    bool enterStays = false;
    // Whether the grid's mouse-up collapses the selection to the current cell and a
    // click on the header row makes the first data row current; when off, the grid
    // has no mouse-up handling.
    bool mouseUp = true;
    // Escape typed on the grid (not in an open editor).
    std::function<void()> escapeOnGrid;
    // The cells that open the multi-line text box (see setMultiLine) instead of the single-line one.
    std::function<bool(int row, int col)> multiLine;
    // The cells whose choice list goes into the editable combo (see setEditableList):
    // typed text with suggestions.
    std::function<bool(int row, int col)> editableList;
    // The cells with the picker button (see setButton) at their right end.
    std::function<bool(int row, int col)> button;
    // The window places an opened editor itself: the cell's left, top, width and height
    // in twips and whether the picker button shares the cell.
    std::function<void(platform::forms::Control &editor, double left, double top, double width, double height,
                       bool withButton)>
        place;
    // Called after a value was written into the cell (not when the commit refused it).
    std::function<void(int row, int col)> committed;
    // Enter moves past hidden columns and removed rows (height 0).
    bool skipHidden = false;
    // The column where Enter continues on the next row when it follows the window's state.
    std::function<int()> nextRowColumn;
    int buttonWidth = 255;

    // Offsets of the editors from the cell, twips.
    int textLeft = 40, textTop = 40, textWidth = -40, textHeight = -45;
    int listLeft = -20, listTop = -20, listWidth = 20;
};

class GridCellEditor {
public:
    GridCellEditor(platform::forms::FlexGrid &grid, platform::forms::TextBox &text, platform::forms::ComboBox &list,
                   CellEditorRules rules);

    // The multi-line text box and the picker button of the window, when it has them.
    void setMultiLine(platform::forms::TextBox &text);
    void setButton(platform::forms::CommandButton &button);
    // The editable combo of the window, when it has one.
    void setEditableList(platform::forms::ComboBox &list);

    // Binds the grid's, the text box's and the combo's events to the editor.
    void bind();
    // Only Tab and Shift+Tab, on the grid and in every editor, for a grid whose other
    // events its window binds (bind() binds them too).
    void bindTab();

    // The typed key (KeyPress) or a double click (32) on the grid: applies the rules
    // and opens the fitting editor.
    void StartEdit(int keyAscii, bool doubleClick = false);
    // Opens the editor control on the current cell (the window's public Edit).
    void Edit(platform::forms::Control &editor, int keyAscii);
    // Keys of the open editor (the window's public EditKeyCode).
    void EditKeyCode(platform::forms::Control &editor, int keyCode, int shift);
    // Writes the open editor's value into the current cell.
    void CommitCellEdit();
    // A Tab in an open editor: commits and makes the next cell current (back: the one
    // before), with the focus on the grid.
    bool TabFromEditor(bool back);
    // Collapses the selection and handles a click on a header.
    void GridMouseUp(int button, int shift, double x, double y);

    bool isEditing() const;
    // Hides the editors and the picker button without writing anything.
    void hide();
    // Fills the combo with a choice list (kept for the commit).
    void fillList(const std::vector<CellChoice> &items);

    // The warning tone; tests replace it.
    static void beep();
    static std::function<void()> &beepHook();

private:
    // The focus back to the grid, which commits.
    void commitToGrid();

    platform::forms::FlexGrid &grid_;
    platform::forms::TextBox &text_;
    platform::forms::ComboBox &list_;
    platform::forms::TextBox *multi_ = nullptr;
    platform::forms::CommandButton *button_ = nullptr;
    platform::forms::ComboBox *editable_ = nullptr;
    CellEditorRules rules_;
    std::vector<CellChoice> items_;
    bool committing_ = false;
    bool enterHeld_ = false;
};

} // namespace gridcell
