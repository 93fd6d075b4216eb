#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "../model/Progress.h"
#include "../solver/Shell.h"
#include "Design1D.h"

namespace {
// Copies the lines of LKH's tour file that begin with a digit or a minus sign.
const char* const kTourFilterScript =
    "#!/usr/bin/perl\n"
    "\n"
    "open IN, \"result\" or  die;\n"
    "open OUT, \">resultout\" or die;\n"
    "while (<IN>) {\n"
    "  if (/^(\\d|-)/) {\n"
    "\t  print OUT $_;\n"
    "  }\n"
    "}\n";

const char* const kTourParameters =
    "PROBLEM_FILE= TSP.txt\n"
    "TOUR_FILE = result\n";
}  // namespace

void Design1D::solve() {
    if (algo_ == 5) {  // in-process only: no working files, no outside program
        RepetitionWeighted();
        return;
    }
    initFiles();
    switch (algo_) {
    case 1:
        SolveLP_Iter();
        break;
    case 2:
        SolveILP();
        break;
    case 3:
    case 4:
        DecreasingBestFit();
        break;
    default:
        std::printf("WORNING| wrong algo_ = %d\n", algo_);
        std::exit(255);
    }
    cleanFiles();
}

void Design1D::initFiles() {
    if (std::ifstream("checkintodigital.pl")) return;  // an existing filter is used as it is
    std::ofstream("checkintodigital.pl") << kTourFilterScript;
}

void Design1D::cleanFiles() {
    runShell("rm -rf problem.lp problem.sol gurobi.log ILP_iter.lp");
    runShell("rm -rf pr.par TSP.txt result resultout checkintodigital.pl");
}

void Design1D::DecreasingBestFit() {
    std::ofstream("pr.par") << kTourParameters;
    std::stable_sort(cells_.begin(), cells_.end(), SortByUnitProfit());
    BestFitInsert(cells_);
    if (algo_ == 4) return;
    int best = TotalProfit();
    if (best <= 0) return;
    Progress progress("row improvement");
    for (int pass = 1;; ++pass) {
        progress.update("pass " + std::to_string(pass) + ", profit " + std::to_string(best));
        for (Column* row : columns_) row->Compact(0);
        for (Column* row : columns_) row->WithInColumnSwap();
        BetweenColumnSwap();
        BestFitInsert(cells_);
        const int profit = TotalProfit();
        if (profit <= best) return;
        best = profit;
    }
}

void Design1D::BestFitInsert(const std::vector<Cell*>& order) {
    for (Cell* c : order) {
        if (c->m_inMask) continue;
        const int r = FindBestFitColumnID(c);
        if (r < 0) continue;
        columns_[r]->AddCell(c);
        c->SetRowID(r);
    }
}

int Design1D::FindBestFitColumnID(const Cell* c) const {
    int bestValue = 0;
    int bestRow = -1;
    for (const Column* row : columns_) {
        if (!row->CheckAddCell(c)) continue;
        const int value = row->GetRemainingOverlap(c);
        if (bestRow < 0 || value < bestValue) {
            bestValue = value;
            bestRow = row->m_columnid;
        }
    }
    return bestRow;
}

void Design1D::BetweenColumnSwap() {
    if (columns_.empty()) return;
    while (applyBestBetweenRowSwap()) {
    }
    for (Column* row : columns_) row->AdjustPos();
}

// One pass: finds the exchange of two characters of different rows that
// raises the shared blank most while both rows still fit, and applies it.
bool Design1D::applyBestBetweenRowSwap() {
    struct Exchange {
        Column* a;
        Column::Position i;
        Column* b;
        Column::Position j;
        long long changeA;  // change of the free length of each row
        long long changeB;
    };
    long long best = -1;
    Exchange chosen{};
    for (auto rowA = columns_.begin(); rowA != columns_.end(); ++rowA) {
        Column* a = *rowA;
        for (auto i = a->m_cells.begin(); i != a->m_cells.end(); ++i) {
            for (auto rowB = std::next(rowA); rowB != columns_.end(); ++rowB) {
                Column* b = *rowB;
                for (auto j = b->m_cells.begin(); j != b->m_cells.end(); ++j) {
                    long long oldA = 0, newA = 0, oldB = 0, newB = 0;
                    CalculateOverlap(i, a->LeftOf(i), a->RightOf(i), *j, oldA, newA);
                    CalculateOverlap(j, b->LeftOf(j), b->RightOf(j), *i, oldB, newB);
                    const long long lengthChange = static_cast<long long>((*i)->m_length) - (*j)->m_length;
                    const long long changeA = lengthChange + newA - oldA;
                    const long long changeB = -lengthChange + newB - oldB;
                    if (a->m_remaincapacity + changeA < 0 || b->m_remaincapacity + changeB < 0) continue;
                    const long long gain = (newA + newB) - (oldA + oldB);
                    if (gain > 0 && gain > best) {
                        best = gain;
                        chosen = {a, i, b, j, changeA, changeB};
                    }
                }
            }
        }
    }
    if (best == -1) return false;
    chosen.a->m_remaincapacity = clampToInt(chosen.a->m_remaincapacity + chosen.changeA);
    chosen.b->m_remaincapacity = clampToInt(chosen.b->m_remaincapacity + chosen.changeB);
    std::iter_swap(chosen.i, chosen.j);
    // Keep each character's row number naming the row that now holds it.
    (*chosen.i)->SetRowID(chosen.a->m_columnid);
    (*chosen.j)->SetRowID(chosen.b->m_columnid);
    return true;
}
