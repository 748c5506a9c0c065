#pragma once
// A ragged grid of object references, addressed by (row, column). It grows on
// demand when written and answers reads outside its extent with nullptr / -1.
// The grid owns its rows, never its items.
#include <vector>

class TLIST2D {
public:
    void SetItem(int row, int column, void *item);
    void *GetItem(int row, int column) const;
    template <class T> T *Get(int row, int column) const { return static_cast<T *>(GetItem(row, column)); }
    int RowLength(int row) const;
    int RowCount() const { return static_cast<int>(Rows.size()); }
    void Clear() { Rows.clear(); }

    std::vector<std::vector<void *>> Rows;
};
