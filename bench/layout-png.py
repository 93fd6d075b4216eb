# Renders a stencil layout (GDSII or OASIS written by torvel) to a PNG picture.
#   klayout -b -r bench/layout-png.py -rd source=stencil.gds -rd target=stencil.png
#       [-rd width=1000] [-rd char=1 -rd blank=2 -rd outline=10]
# Characters solid, their blank margins light, the outline and rows as frames,
# every character's id as its label; white background, no grid.
import pya

g = globals()
width = int(g.get("width", 1000))
char, blank, outline = (int(g.get(n, d)) for n, d in (("char", 1), ("blank", 2), ("outline", 10)))
# (layer, datatype, colour, dither pattern: 0 solid, 1 hollow)
styles = [(char, 0, "#3b528b", 0), (blank, 0, "#c8d3ea", 0), (outline, 1, "#888888", 1), (outline, 0, "#222222", 1)]

view = pya.LayoutView()
view.set_config("background-color", "#ffffff")
view.set_config("grid-visible", "false")
view.set_config("text-color", "#ffffff")
view.set_config("default-text-size", "0.5")
view.load_layout(source, True)
view.max_hier()

view.clear_layers()
for layer, datatype, colour, pattern in styles:
    props = pya.LayerProperties()
    props.source = "%d/%d" % (layer, datatype)
    props.fill_color = props.frame_color = 0xff000000 | int(colour[1:], 16)
    props.dither_pattern = pattern
    view.insert_layer(view.end_layers(), props)

box = view.active_cellview().layout().top_cell().dbbox()
height = max(200, int(width * box.height() / max(box.width(), 1e-9)))
view.zoom_box(box.enlarged(box.width() * 0.02, box.width() * 0.02))
view.update_content()
view.save_image(target, width, height + int(width * 0.04))
