/*
 * Builds the run's result as one JSON document: the plan's stencil shape, its on-stencil
 * characters and every off-stencil candidate with its shot total, joined with the run's options,
 * bound and times, then rendered as text. ordered_json keeps keys in insertion order, so the
 * document's key order is the order written here. The rows form (type 1) adds row fields that the
 * 2D form leaves out.
 */
#include "driver/StencilJson.h"

#include <nlohmann/json.hpp>

#include "common/Version.h"

namespace {

nlohmann::ordered_json stencilShape(const StencilPlan& plan) {
    // The rows form describes the stencil by row count, row length and row height; any other type
    // gives only the square side, which capacity holds in 2D.
    if (plan.type == 1) return {{"rows", plan.rows}, {"capacity", plan.capacity}, {"row_height", plan.rowHeight}};
    return {{"side", plan.capacity}};
}

nlohmann::ordered_json onStencil(const StencilPlan& plan) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const PlannedCharacter& c : plan.characters) {
        nlohmann::ordered_json entry = {{"id", c.id}};
        if (plan.type == 1) entry["row"] = c.row;
        // The fixed key order gives every entry the same field sequence; row, when present, comes
        // right after id.
        for (const auto& [name, value] : {std::pair{"x", c.x},
                                          {"y", c.y},
                                          {"length", c.length},
                                          {"width", c.width},
                                          {"blank1", c.blank1},
                                          {"blank2", c.blank2}})
            entry[name] = value;
        list.push_back(entry);
    }
    return list;
}

nlohmann::ordered_json offStencil(const StencilPlan& plan) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const OffStencilCharacter& c : plan.offStencil) {
        long long total = 0;
        // The total is the sum over regions: region shots 4, 0 and 6 give shots 10.
        for (long long shots : c.regionShots) total += shots;
        list.push_back({{"id", c.id}, {"shots", total}, {"region_shots", c.regionShots}});
    }
    return list;
}

}  // namespace

std::string stencilJson(const StencilPlan& plan, const RunRecord& run) {
    // Copied into a vector of long long so the JSON array holds plain integers.
    std::vector<long long> regionShots(plan.regionShots.begin(), plan.regionShots.end());
    const nlohmann::ordered_json document = {
        {"program", common::versionLine("torvel")},
        {"benchmark", plan.bench},
        {"form", plan.type == 1 ? "rows" : "2d"},
        {"strategy", plan.algo},
        {"options",
         {{"preRemoveRatio", run.preRemoveRatio},
          {"preSelectRatio", run.preSelectRatio},
          {"clusterdist", run.clusterDistance},
          {"clusternum", run.clusterNumber}}},
        {"stencil", stencilShape(plan)},
        {"candidates", plan.candidates},
        {"region_shots", regionShots},
        {"system_shots", static_cast<long long>(plan.systemShots)},
        {"bound", run.bound ? nlohmann::ordered_json(*run.bound) : nlohmann::ordered_json(nullptr)},
        {"on_stencil", onStencil(plan)},
        {"off_stencil", offStencil(plan)},
        {"time", {{"wall_seconds", run.wallSeconds}, {"cpu_seconds", run.cpuSeconds}}},
    };
    // dump(1) indents one space per level; the trailing newline ends the file's last line.
    return document.dump(1) + "\n";
}
