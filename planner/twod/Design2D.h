#pragma once

#include <string>
#include <vector>

#include "model/Design.h"
#include "twod/Quadruple.h"

// The two-dimensional design: characters packed anywhere on a square stencil.
class Design2D : public Design {
public:
    // Reads "<bench>.blocks" and "<bench>.times" (common::Failure when they
    // cannot be read or are the packer's exchange files).
    explicit Design2D(const std::string& bench);
    explicit Design2D(const Benchmark2D& benchmark);
    ~Design2D();

    int getStencilHeight() override;
    void solve();
    void PreRemoval();
    // The ids pre-removal drops from candidates ranked by profit per unit length.
    std::vector<int> preRemovedIds(const std::vector<Cell*>& sorted) const;
    void CopyCellsCluster();

    // The character with this id, or nullptr when pre-removal dropped it or
    // the id was never read.
    Cell* cellById(int id) const;

    // Strategy 1: clustering of similar characters into boxes.
    void clustering();
    void initKDTree(BoxTree& tree) const;
    bool findAndMerge(quadruple& q, const std::vector<quadruple>& candidates);
    void updateCells(const BoxTree& tree);

    // Strategy 2: the exact program.
    void SolveILP();
    void initParseData();
    void WriteFloorplanILP(const std::string& fileName) const;
    void parseFileSolutionGurobi();

    // Strategies 1, 3, 4: the packer hand-off.
    void outputGSRC() const;
    void outputBlocks(const std::string& fileName) const;
    void outputBlanks(const std::string& fileName) const;
    void solveTarselSP();
    void parseFPFile(const std::string& fileName);

    std::vector<int> cellStatus_;
    std::vector<double> ilpA_;
    std::vector<double> ilpX_;
    std::vector<double> ilpY_;
    std::vector<Cell*> clusterCells_;
    std::vector<bool> mergedFlag_;
    std::vector<int> belongID_;
    std::vector<int> subX_;
    std::vector<int> subY_;

private:
    // The root of a character's box and the character's offset inside it.
    struct BoxPath {
        int root;
        long long dx;
        long long dy;
    };

    void indexCellsById();
    bool clusteringPass(BoxTree& tree);
    BoxPath pathToRoot(int id) const;
    Cell* placeBlock(const std::string& name, const std::string& xWord, const std::string& yWord);
    void placeMembers();
    void acceptPlacedCells(const std::vector<Cell*>& blocks);

    std::vector<Cell*> byId_;            // id -> character, nullptr once removed
    std::vector<Cell*> clusterRecords_;  // cluster records owned by the design
};

// The settings the 2D design plans with: ratios of its own whatever was
// given (no pre-selection below five regions) and, from five regions, at
// most 600 boxes of clustering, overriding "-clusternum".
PlanSettings tuned2DSettings(PlanSettings given, int regions);

// The integer part of a coordinate, held within the 32-bit range.
int truncateToInt(double value);

// Refuses (common::Failure) a benchmark whose files are the packer's
// exchange files in the working directory.
void refuseExchangeNames(const std::string& bench);
