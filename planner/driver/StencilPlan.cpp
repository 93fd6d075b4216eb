/*
 * Gathers a solved row (1D) or 2D design into a StencilPlan and renders that plan as the plan file
 * text. collectCommon fills what both forms share and finds the busiest region; each collectPlan
 * then adds its form's stencil shape and on-stencil characters, and sortAndCollectOffStencil runs
 * last to order them by id and list every other candidate. Savings are measured in the busiest
 * region, so busiestRegion is set before any character is planned.
 */
#include "driver/StencilPlan.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "common/AtomicFile.h"
#include "rows/Design1D.h"
#include "twod/Design2D.h"

namespace {

// What the system gains from a character on the stencil: its repetitions in
// the busiest region times the shots each saves.
long long savedShots(const Cell& c, int region) {
    // A region past the end of the character's repetition counts adds nothing: 7 repetitions there
    // at a profit of 3 give 21, an empty count list gives 0.
    const long long repetitions = region < static_cast<int>(c.times().size()) ? c.times()[region] : 0;
    return repetitions * c.GetProfit();
}

// What a character costs in each region written by variable-shaped beam.
std::vector<long long> vsbShots(const Cell& c) {
    std::vector<long long> shots;
    // One entry per region: 5 repetitions at 4 shots each cost 20 there.
    for (int times : c.times()) shots.push_back(static_cast<long long>(times) * c.vsbShots());
    return shots;
}

// Rows characters keep their row and left/right blanks; 2D characters get row -1 and their
// horizontal/vertical blanks in the same two slots.
PlannedCharacter planned(const Cell& c, bool rows, int busiestRegion) {
    return {c.id(),
            rows ? c.row() : -1,
            c.x(),
            c.y(),
            c.length(),
            c.width(),
            rows ? c.lblank() : c.hblank(),
            rows ? c.rblank() : c.vblank(),
            savedShots(c, busiestRegion)};
}

// The characters on the stencil by id, and every other candidate off it,
// those the design dropped before planning too.
void sortAndCollectOffStencil(const Design& design, StencilPlan& plan) {
    const auto byId = [](const auto& a, const auto& b) { return a.id < b.id; };
    std::sort(plan.characters.begin(), plan.characters.end(), byId);
    // One flag per candidate id; a negative count gives an empty table, and any cell whose id
    // falls outside it is listed off the stencil.
    std::vector<bool> on(static_cast<size_t>(std::max(design.candidateCount(), 0)), false);
    for (const PlannedCharacter& c : plan.characters)
        if (c.id >= 0 && c.id < static_cast<int>(on.size())) on[c.id] = true;
    for (const Cell* c : design.cells())
        if (c->id() < 0 || c->id() >= static_cast<int>(on.size()) || !on[c->id()])
            plan.offStencil.push_back({c->id(), vsbShots(*c)});
    // Characters the design removed before planning keep the region shots the design recorded for
    // them.
    for (const auto& [id, shots] : design.removedCharacters()) plan.offStencil.push_back({id, shots});
    std::sort(plan.offStencil.begin(), plan.offStencil.end(), byId);
}

// The plan file lists rows row by row, each in its order along x: at one x
// (characters whose blanks fill their length) only that order tells which
// blank faces which. 2D characters go by id.
std::vector<PlannedCharacter> fileOrder(const StencilPlan& plan) {
    std::vector<PlannedCharacter> lines = plan.characters;
    if (plan.type == 1)
        std::sort(lines.begin(), lines.end(), [](const PlannedCharacter& a, const PlannedCharacter& b) {
            return a.row != b.row ? a.row < b.row : a.order < b.order;
        });
    return lines;
}

StencilPlan collectCommon(const Design& design, const std::string& bench, int algo, int type) {
    StencilPlan plan;
    plan.type = type;
    plan.bench = bench;
    plan.algo = algo;
    plan.candidates = design.candidateCount();
    for (int r = 0; r < design.regionCount(); ++r) plan.regionShots.push_back(design.GetRegionShotNum(r));
    plan.systemShots = design.SystemShotNum();
    const auto busiest = std::max_element(plan.regionShots.begin(), plan.regionShots.end());
    // The first region with the most shots wins ties; with no regions the busiest is region 0.
    plan.busiestRegion = busiest == plan.regionShots.end() ? 0 : static_cast<int>(busiest - plan.regionShots.begin());
    return plan;
}

}  // namespace

StencilPlan collectPlan(const Design1D& design, const std::string& bench, int algo) {
    StencilPlan plan = collectCommon(design, bench, algo, 1);
    plan.rows = design.rowCount();
    plan.capacity = design.capacity();
    // Without rows the character width serves as row height.
    plan.rowHeight = design.rows().empty() ? design.characterWidth() : design.rows().front().height();
    for (const Column& row : design.rows()) {
        // The counter restarts for each row, so order is the place within its own row.
        int order = 0;
        for (const Cell* c : row.cells()) {
            PlannedCharacter p = planned(*c, true, plan.busiestRegion);
            // The reader keeps rows x row height within 32 bits.
            p.y = row.id() * plan.rowHeight;
            p.order = order++;
            plan.characters.push_back(p);
        }
    }
    sortAndCollectOffStencil(design, plan);
    return plan;
}

StencilPlan collectPlan(const Design2D& design, const std::string& bench, int algo) {
    StencilPlan plan = collectCommon(design, bench, algo, 2);
    plan.capacity = design.capacity();
    for (const Cell* c : design.cells())
        if (c->onStencil()) plan.characters.push_back(planned(*c, false, plan.busiestRegion));
    sortAndCollectOffStencil(design, plan);
    return plan;
}

CharacterCore characterCore(const PlannedCharacter& c, bool rows) {
    // Rows keep blanks at both x ends only (y0 = 0, y1 = width); 2D uses blank1 on both x sides
    // and blank2 on both y sides: length 40, width 30, blanks 5 and 3 give the core (5, 3) to (35,
    // 27).
    const int right = rows ? c.blank2 : c.blank1;
    const int vertical = rows ? 0 : c.blank2;
    return {c.blank1, vertical, c.length - right, c.width - vertical};
}

std::string planText(const StencilPlan& plan) {
    std::ostringstream out;
    out << "# torvel stencil plan\n";
    out << "type " << plan.type << "\n";
    out << "benchmark " << plan.bench << "\n";
    out << "strategy " << plan.algo << "\n";
    if (plan.type == 1) {
        out << "rows " << plan.rows << "\n";
        out << "capacity " << plan.capacity << "\n";
    } else {
        out << "side " << plan.capacity << "\n";
    }
    out << "regions " << plan.regionShots.size() << "\n";
    out << "region_shots";
    for (long long shots : plan.regionShots) out << " " << shots;
    out << "\n";
    out << "system_shots " << plan.systemShots << "\n";
    out << "characters " << plan.characters.size() << "\n";
    out << "# id row x y length width blank1 blank2\n";
    // Rows form: by row, then place along x; 2D: id order as collected.
    for (const PlannedCharacter& c : fileOrder(plan))
        out << c.id << " " << c.row << " " << c.x << " " << c.y << " " << c.length << " " << c.width << " " << c.blank1
            << " " << c.blank2 << "\n";
    return out.str();
}

bool writeFileAtomically(const std::string& fileName, const std::string& content) {
    // Adds only the error line; the write itself is the common helper's.
    if (common::writeFileAtomically(fileName, content)) return true;
    std::printf("ERROR| can NOT write file: %s\n", fileName.c_str());
    return false;
}
