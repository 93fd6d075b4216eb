// torvel's benchmark readers and what is built from an accepted benchmark:
// the design, strategy 5 (in-process, no files), the plan file, the picture
// and the layout. Input: blocks file, form feed, times file.
#include <string>

#include "FuzzInput.h"
#include "common/Failure.h"
#include "driver/StencilGds.h"
#include "driver/StencilPlan.h"
#include "driver/StencilSvg.h"
#include "model/BenchmarkReader.h"
#include "rows/Design1D.h"
#include "twod/Design2D.h"

namespace {

template <typename PlanningDesign>
void planAndDraw() {
    PlanningDesign design("b");
    PlanSettings settings = design.settings();
    settings.algo = 5;
    design.setSettings(settings);
    design.solve();
    const StencilPlan plan = collectPlan(design, "b", 5);
    (void)planText(plan);
    (void)stencilSvg(plan);
    (void)stencilGds(plan, LayoutOptions{});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::enterScratchDirectory();
    const std::vector<std::string> parts = fuzz::split(data, size, 2);
    fuzz::writeFile("b.blocks", parts[0]);
    fuzz::writeFile("b.times", parts[1]);
    try {
        if (benchmarkForm("b") == BenchmarkForm::twoD)
            planAndDraw<Design2D>();
        else
            planAndDraw<Design1D>();
    } catch (const common::Failure&) {
        // A refused benchmark is the reader's answer.
    }
    return 0;
}
