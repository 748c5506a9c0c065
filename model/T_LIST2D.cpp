/*
 * Keeps items in a vector of row vectors: SetItem grows the row list and the addressed row on
 * demand, filling new cells with nullptr, while GetItem and RowLength only read.
 */
#include "T_LIST2D.h"

void TLIST2D::SetItem(int row, int column, void *item)
{
    if (row < 0 || column < 0)
        return; // no caller passes negative indices
    if (static_cast<int>(Rows.size()) <= row)
        Rows.resize(row + 1);
    auto &r = Rows[row];
    if (static_cast<int>(r.size()) <= column)
        r.resize(column + 1, nullptr);
    r[column] = item;
}

void *TLIST2D::GetItem(int row, int column) const
{
    if (row < 0 || row >= RowCount() || column < 0)
        return nullptr;
    const auto &r = Rows[row];
    if (column >= static_cast<int>(r.size()))
        return nullptr;
    return r[column];
}

int TLIST2D::RowLength(int row) const
{
    if (row < 0 || row >= RowCount())
        return -1;
    return static_cast<int>(Rows[row].size());
}
