# Prints what KLayout reads from a stencil layout, one fact per line:
#   dbu <micrometres>
#   top <cell>
#   inst <cell> <x> <y> <rotation> <mirrored> <magnification>     (top cell)
#   box <cell> <layer>/<datatype> <x0> <y0> <x1> <y1>            (top cell)
#   layer <cell> <layer>/<datatype> <x0> <y0> <x1> <y1> <area>   (other cells, merged)
#   overlap <cell> <area>                                        (area shared by two layers)
#   text <cell> <layer>/<datatype> <string> <x> <y>
#   klayout -b -r layout_dump.py -rd sources=<file>[,<file>...]
# Each file's facts follow a line "file <name>".
import pya


def name(layout, index):
    info = layout.get_info(index)
    return "%d/%d" % (info.layer, info.datatype)


def dump(layout):
    print("dbu %.9g" % layout.dbu)
    tops = layout.top_cells()
    for top in tops:
        print("top", top.name)
        for inst in top.each_inst():
            t = inst.cplx_trans
            print("inst", inst.cell.name, t.disp.x, t.disp.y, t.angle, t.is_mirror(), t.mag)

    for cell in layout.each_cell():
        regions = []
        for index in layout.layer_indexes():
            for shape in cell.shapes(index).each():
                if shape.is_text():
                    print("text", cell.name, name(layout, index), shape.text_string, shape.text_pos.x, shape.text_pos.y)
                elif cell in tops:
                    b = shape.bbox()
                    print("box", cell.name, name(layout, index), b.left, b.bottom, b.right, b.top)
            region = pya.Region(cell.shapes(index)).merged()
            if cell in tops or region.is_empty():
                continue
            b = region.bbox()
            print("layer", cell.name, name(layout, index), b.left, b.bottom, b.right, b.top, region.area())
            regions.append(region)
        if len(regions) > 1:
            shared = sum((regions[i] & regions[j]).area() for i in range(len(regions)) for j in range(i))
            print("overlap", cell.name, shared)


for source in sources.split(","):
    print("file", source)
    layout = pya.Layout()
    layout.read(source)
    dump(layout)
