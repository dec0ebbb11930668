// The measurement table: `cols` x `rows` cells (the program's 4 x 11) whose texts the program
// sets; the fixed row and column are the headings. A range of the other cells is selected by
// mouse (drag, or Shift and click) or by the arrow keys (with Shift to extend it); the
// selection is what Ctrl+C copies.
export function createGrid(grid, rowGroup, { cols: kCols, rows: kRows }) {
    const cells = [];
    for (let row = 0; row < kRows; ++row) {
        const line = document.createElement('div');
        line.setAttribute('role', 'row');
        const cellsOfRow = [];
        for (let col = 0; col < kCols; ++col) {
            const cell = document.createElement('div');
            cell.id = `cell-${col}-${row}`;
            cell.className = `cell col${col}`;
            cell.dataset.col = String(col);
            cell.dataset.row = String(row);
            if (row === 0) {
                cell.setAttribute('role', 'columnheader');
                cell.classList.add('fixed');
            } else if (col === 0) {
                cell.setAttribute('role', 'rowheader');
                cell.classList.add('fixed');
            } else {
                cell.setAttribute('role', 'gridcell');
                cell.setAttribute('aria-selected', 'false');
            }
            line.append(cell);
            cellsOfRow.push(cell);
        }
        rowGroup.append(line);
        cells.push(cellsOfRow);
    }

    let anchor = null;
    let current = { col: 1, row: 1 };
    let dragging = false;

    // The selected range, clipped to the cells that can be selected; null when empty.
    const selection = () => {
        if (anchor === null) return null;
        const left = Math.max(1, Math.min(anchor.col, current.col));
        const right = Math.max(anchor.col, current.col);
        const top = Math.max(1, Math.min(anchor.row, current.row));
        const bottom = Math.max(anchor.row, current.row);
        return left <= right && top <= bottom ? { left, top, right, bottom } : null;
    };
    const show = () => {
        const range = selection();
        for (let row = 0; row < kRows; ++row) {
            for (let col = 0; col < kCols; ++col) {
                const cell = cells[row][col];
                cell.classList.toggle('current', col === current.col && row === current.row);
                if (row === 0 || col === 0) continue;
                const selected = range !== null && col >= range.left && col <= range.right
                    && row >= range.top && row <= range.bottom;
                cell.classList.toggle('selected', selected);
                cell.setAttribute('aria-selected', String(selected));
            }
        }
        grid.setAttribute('aria-activedescendant', cells[current.row][current.col].id);
    };
    const moveTo = (to, extend) => {
        current = to;
        if (!extend || anchor === null) anchor = to;
        show();
    };
    const cellAt = (event) => {
        const cell = event.target.closest?.('.cell');
        return cell && grid.contains(cell)
            ? { col: Number(cell.dataset.col), row: Number(cell.dataset.row) } : null;
    };

    grid.addEventListener('pointerdown', (event) => {
        if (event.button !== 0) return;
        const at = cellAt(event);
        if (at === null) return;
        grid.focus();
        moveTo(at, event.shiftKey);
        dragging = true;
        grid.setPointerCapture(event.pointerId);
        event.preventDefault();
    });
    grid.addEventListener('pointermove', (event) => {
        if (!dragging) return;
        const target = document.elementFromPoint(event.clientX, event.clientY);
        const cell = target?.closest?.('.cell');
        if (!cell || !grid.contains(cell)) return;
        const at = { col: Number(cell.dataset.col), row: Number(cell.dataset.row) };
        if (at.col !== current.col || at.row !== current.row) {
            current = at;
            show();
        }
    });
    const endDrag = () => {
        dragging = false;
    };
    grid.addEventListener('pointerup', endDrag);
    grid.addEventListener('pointercancel', endDrag);
    grid.addEventListener('keydown', (event) => {
        const moves = {
            ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1],
            Home: [-kCols, 0], End: [kCols, 0], PageUp: [0, -kRows], PageDown: [0, kRows],
        };
        const move = moves[event.key];
        if (!move || event.altKey || event.ctrlKey || event.metaKey) return;
        event.preventDefault();
        moveTo({
            col: Math.min(kCols - 1, Math.max(1, current.col + move[0])),
            row: Math.min(kRows - 1, Math.max(1, current.row + move[1])),
        }, event.shiftKey);
    });
    show();

    return {
        setTexts(rows) {
            for (let row = 0; row < kRows; ++row) {
                for (let col = 0; col < kCols; ++col) {
                    const text = rows[row][col];
                    if (cells[row][col].textContent !== text) cells[row][col].textContent = text;
                }
            }
        },
        selection,
    };
}
