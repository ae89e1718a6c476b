#pragma once
// The cells of one level layer: H rows by W columns, row 0 at the top. A position that no row text
// of the level file reached holds no cell at all (At gives nullptr), which differs from an empty
// cell (a CellItem with tileset id and cell id 0).
//
// Rows are stored one after the other in a single block, each as long as its row text, so memory
// follows the file and not the declared map size.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/CellItem.h"

namespace murkhold {

class CellGrid {
public:
    CellGrid() = default;
    CellGrid(std::int32_t rows, std::int32_t columns) : mRows(rows), mColumns(columns) {}

    std::int32_t Rows() const { return mRows; }
    std::int32_t Columns() const { return mColumns; }
    bool Inside(std::int32_t row, std::int32_t column) const {
        return row >= 0 && row < mRows && column >= 0 && column < mColumns;
    }

    // The cell at (row, column), or nullptr when that position holds no cell or lies outside.
    CellItem* At(std::int32_t row, std::int32_t column) {
        return const_cast<CellItem*>(static_cast<const CellGrid&>(*this).At(row, column));
    }
    const CellItem* At(std::int32_t row, std::int32_t column) const {
        if (row < 0 || column < 0 || static_cast<std::size_t>(row) + 1 >= mRowStart.size()) return nullptr;
        std::size_t begin = mRowStart[static_cast<std::size_t>(row)];
        std::size_t end = mRowStart[static_cast<std::size_t>(row) + 1];
        if (static_cast<std::size_t>(column) >= end - begin) return nullptr;
        return &mCells[begin + static_cast<std::size_t>(column)];
    }
    // The number of cells held.
    std::size_t CellCount() const { return mCells.size(); }
    // Rows reached by row texts.
    std::int32_t FilledRows() const {
        return mRowStart.empty() ? 0 : static_cast<std::int32_t>(mRowStart.size() - 1);
    }

    // The length of the longest row held.
    std::int32_t WidestRow() const {
        std::size_t widest = 0;
        for (std::size_t r = 0; r + 1 < mRowStart.size(); ++r)
            widest = std::max(widest, mRowStart[r + 1] - mRowStart[r]);
        return static_cast<std::int32_t>(widest);
    }

    // Every held cell, row by row, left to right: fn(row, column, cell).
    template <class F>
    void ForEach(F&& fn) {
        for (std::size_t r = 0; r + 1 < mRowStart.size(); ++r)
            for (std::size_t i = mRowStart[r]; i < mRowStart[r + 1]; ++i)
                fn(static_cast<std::int32_t>(r), static_cast<std::int32_t>(i - mRowStart[r]), mCells[i]);
    }

    // Filling, for the level reader: reserve, then per row BeginRow and its cells in column order.
    void Reserve(std::size_t rows, std::size_t cells) {
        mRowStart.reserve(rows + 1);
        mCells.reserve(cells);
    }
    void BeginRow() {
        if (mRowStart.empty()) mRowStart.push_back(0);
        mRowStart.push_back(mCells.size());
    }
    void Append(std::int32_t tilesetid, std::int32_t cellid) {
        mCells.emplace_back(tilesetid, cellid);
        ++mRowStart.back();
    }

private:
    std::int32_t mRows = 0;
    std::int32_t mColumns = 0;
    std::vector<std::size_t> mRowStart; // row r holds mCells[mRowStart[r], mRowStart[r + 1])
    std::vector<CellItem> mCells;
};

} // namespace murkhold
