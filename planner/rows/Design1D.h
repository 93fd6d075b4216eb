#pragma once

#include <string>
#include <vector>

#include "model/Design.h"
#include "rows/Column.h"

// The row-based (1D) design: characters of one height in stencil rows. Its
// strategies are the steps of rows/RowSteps.h.
class Design1D : public Design {
public:
    // Reads "<bench>.blocks" and "<bench>.times" (common::Failure when they
    // cannot be read).
    explicit Design1D(const std::string& bench);
    explicit Design1D(const RowBenchmark& benchmark);

    int getStencilHeight() override;
    // Plans with the strategy of the settings.
    void solve();

    int rowCount() const { return static_cast<int>(rows_.size()); }
    const std::vector<Column>& rows() const { return rows_; }
    Column& row(int r) { return rows_[static_cast<size_t>(r)]; }
    // Rows are as high as the first character; a taller one cannot stand in
    // any row and is left off the stencil by every strategy.
    bool fitsRows(const Cell* c) const { return rows_.empty() || rows_.front().FitsHeight(c); }

private:
    void warnTallCharacters() const;

    std::vector<Column> rows_;
};
