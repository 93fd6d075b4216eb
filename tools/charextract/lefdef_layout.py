# A placed LEF/DEF design as a GDSII or OASIS layout, for the extractor's
# format test and its million-cell harness: KLayout reads the design; the
# layer's pins and obstructions (power and ground pins included) go onto
# 100/0, the cell outlines and the die area onto 101/0, nothing else stays;
# with n > 1 the whole design is arrayed n x n under a new top cell CHIP.
#   klayout -b -r lefdef_layout.py -rd tech=T.lef -rd cells=C.lef -rd design=D.def
#       -rd layer=li1 -rd dbu=0.001 -rd out=a.gds[,a.oas] [-rd n=7]
import pya

g = globals()
options = pya.LoadLayoutOptions()
config = options.lefdef_config
config.lef_files = [tech, cells]  # noqa: F821 (the -rd variables)
config.read_lef_with_def = False
config.dbu = float(dbu)  # noqa: F821
config.macro_resolution_mode = 1
for attribute in ("produce_routing", "produce_special_routing", "produce_via_geometry", "produce_pins",
                  "produce_labels", "produce_lef_labels"):
    setattr(config, attribute, False)
layout = pya.Layout()
layout.read(design, options)  # noqa: F821
pattern, outline = layout.layer(100, 0), layout.layer(101, 0)
for index in layout.layer_indexes():
    name = layout.get_info(index).name
    target = pattern if name.split(".")[0] == layer else outline if name == "OUTLINE" else None  # noqa: F821
    if target is not None:
        for cell in layout.each_cell():
            cell.shapes(target).insert(cell.shapes(index))
for index in list(layout.layer_indexes()):
    if index not in (pattern, outline):
        layout.delete_layer(index)
count = int(g.get("n", 1))
if count > 1:
    block = layout.top_cells()[0]
    die = pya.Region(block.shapes(outline)).bbox()
    chip = layout.create_cell("CHIP")
    chip.insert(pya.CellInstArray(block.cell_index(), pya.Trans(), pya.Vector(die.width(), 0),
                                  pya.Vector(0, die.height()), count, count))
    chip.shapes(outline).insert(pya.Box(0, 0, die.width() * count, die.height() * count))
    print("cells placed:", count * count * block.child_instances())
for path in out.split(","):  # noqa: F821
    layout.write(path)
