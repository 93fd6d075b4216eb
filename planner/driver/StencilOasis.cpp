/*
 * Turns a GDSII stream into an OASIS file by handing it to KLayout in batch mode. The stream and a
 * small Python script go into side files, KLayout reads the stream, names its layers and writes
 * OASIS to the target, and the side files are removed whatever the outcome. The target is a
 * pending file, so the named file appears only once both the conversion and the commit succeed.
 */
#include "driver/StencilOasis.h"

#include <cstdio>
#include <fstream>
#include <vector>

#include "common/AtomicFile.h"
#include "solver/Helpers.h"
#include "solver/Shell.h"

namespace {

// Reads the stream named by `source`, names its layers by `names`
// ("layer/datatype=name" joined by ";") and writes it as OASIS to `target`.
const char* const kConvertScript =
    "import pya\n"
    "layout = pya.Layout()\n"
    "layout.read(source)\n"
    "for entry in names.split(';'):\n"
    "    key, name = entry.split('=', 1)\n"
    "    layer, datatype = [int(n) for n in key.split('/')]\n"
    "    index = layout.find_layer(layer, datatype)\n"
    "    if index is not None:\n"
    "        layout.set_info(index, pya.LayerInfo(layer, datatype, name))\n"
    "options = pya.SaveLayoutOptions()\n"
    "options.format = \"OASIS\"\n"
    "layout.write(target, options)\n";

bool writePlain(const std::string& fileName, const std::string& content) {
    // Binary and truncating, so the stream's bytes land unchanged and a leftover side file is
    // overwritten.
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    return out && (out << content) && out.flush();
}

std::string namesArgument(const LayoutOptions& options) {
    std::string names;
    // Layers 1/0 named A and 2/0 named B give "1/0=A;2/0=B"; the script splits on ';' and then on
    // the first '=', so a ';' inside a name would split its entry.
    for (const LayerName& l : layerNames(options))
        names += (names.empty() ? "" : ";") + std::to_string(l.layer) + "/" + std::to_string(l.datatype) + "=" + l.name;
    return names;
}

// Converts the stream `gds` to OASIS in the file `target`, through side files
// named after it.
bool convertToOasis(const std::string& gds, const std::string& target, const LayoutOptions& options) {
    const std::string source = target + ".gds";
    const std::string script = target + ".py";
    // Short-circuiting skips KLayout when either side file cannot be written; only a zero result
    // from the run counts as converted.
    const bool converted = writePlain(source, gds) && writePlain(script, kConvertScript) &&
                           runQuietly({"klayout", "-b", "-r", script, "-rd", "source=" + source, "-rd",
                                       "target=" + target, "-rd", "names=" + namesArgument(options)}) == 0;
    std::remove(source.c_str());
    std::remove(script.c_str());
    return converted;
}

}  // namespace

bool writeOasisAtomically(const std::string& fileName, const std::string& gds, const LayoutOptions& options) {
    // Checked before the pending file is created, so a missing KLayout leaves nothing behind.
    if (!onPath("klayout")) {
        std::printf("ERROR| can NOT write file: %s (klayout, which converts the layout to OASIS, is not on the PATH)\n",
                    fileName.c_str());
        return false;
    }
    common::PendingFile file(fileName);
    if (file.created() && convertToOasis(gds, file.path(), options) && file.commit()) return true;
    std::printf("ERROR| can NOT write file: %s\n", fileName.c_str());
    return false;
}
