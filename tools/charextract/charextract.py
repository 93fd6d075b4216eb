# Turns a placed layout (LEF/DEF, GDSII or OASIS) into a stencil benchmark.
# Runs inside KLayout's batch mode (bin/charextract starts it); KLayout's
# database does the reading and the geometry, charlib.py the arithmetic and
# the files.

import argparse
import os
import re
import sys
import time

import pya

sys.path.insert(0, libdir)  # noqa: F821 (handed over by bin/charextract)
import charlib  # noqa: E402
from charlib import Character, InputError  # noqa: E402

PIN_PROPERTY = "PIN"
OUTLINE_LAYER = "OUTLINE"
DEFAULT_MAX_SHOT_UM = 2.0


class Parser(argparse.ArgumentParser):
    def error(self, message):
        """One line, without the usage: --help shows that."""
        self.exit(2, f"charextract: error: {message} (see charextract --help)\n")


def command_line():
    parser = Parser(
        prog="charextract",
        description="Turns a placed layout into a stencil benchmark: PREFIX.blocks and PREFIX.times as torvel "
        "reads them, and PREFIX.chars with every character's source cell and merged pattern.")
    source = parser.add_argument_group("the layout (LEF/DEF, or GDSII/OASIS)")
    source.add_argument("--lef", action="append", default=[], metavar="FILE",
                        help="a LEF file, repeatable; the technology LEF first")
    source.add_argument("--def", dest="def_file", metavar="FILE", help="the placed design in DEF")
    source.add_argument("--layout", metavar="FILE", help="a GDSII or OASIS layout instead of LEF/DEF")
    source.add_argument("--top", metavar="CELL", help="GDSII/OASIS: the top cell (default: the single top cell)")
    source.add_argument("--depth", type=int, default=1, metavar="N",
                        help="GDSII/OASIS: characters are the cells placed N levels below the top (default 1)")
    source.add_argument("--boundary-layer", metavar="L/D",
                        help="GDSII/OASIS: the layer whose box is a cell's boundary and the die area "
                        "(default: their bounding boxes)")
    chars = parser.add_argument_group("the characters")
    chars.add_argument("--layer", required=True,
                       help="the pattern's layer: a LEF layer name (li1, metal1) or L/D for GDSII/OASIS")
    chars.add_argument("--keep-rails", action="store_true",
                       help="LEF: keep the shapes of power and ground pins (left out by default)")
    chars.add_argument("--exclude", metavar="REGEX", help="leave out cells whose name matches (re.search)")
    chars.add_argument("--max-shot", type=float, default=DEFAULT_MAX_SHOT_UM, metavar="UM",
                       help=f"largest VSB shot side in micrometres (default {DEFAULT_MAX_SHOT_UM:g})")
    chars.add_argument("--unit", type=float, metavar="NM",
                       help="one benchmark unit in nanometres, a whole multiple of the database unit "
                       "(default: the database unit)")
    chars.add_argument("--regions", default="1x1", metavar="GXxGY",
                       help="grid of regions over the die area (default 1x1)")
    stencil = parser.add_argument_group("the stencil")
    stencil.add_argument("--form", choices=("rows", "2d"), required=True)
    stencil.add_argument("--rows", type=int, metavar="N", help="rows: number of stencil rows")
    stencil.add_argument("--row-length", type=float, metavar="UM", help="rows: length of a row in micrometres")
    stencil.add_argument("--stencil", type=float, metavar="UM", help="2d: side of the square stencil in micrometres")
    parser.add_argument("--out", required=True, metavar="PREFIX",
                        help="writes PREFIX.blocks, PREFIX.times and PREFIX.chars")
    parser.add_argument("--version", action="version", version="charextract " + charlib.VERSION)
    args = parser.parse_args([globals()["arg%d" % i] for i in range(int(argc))])  # noqa: F821
    lefdef = bool(args.lef or args.def_file)
    if lefdef == bool(args.layout) or (lefdef and not (args.lef and args.def_file)):
        parser.error("give --lef FILE ... --def FILE, or --layout FILE")
    if args.form == "rows" and (args.rows is None or args.row_length is None or args.stencil is not None):
        parser.error("--form rows takes --rows N and --row-length UM")
    if args.form == "2d" and (args.stencil is None or args.rows is not None or args.row_length is not None):
        parser.error("--form 2d takes --stencil UM")
    for name, value in (("--rows", args.rows), ("--row-length", args.row_length), ("--stencil", args.stencil),
                        ("--max-shot", args.max_shot), ("--unit", args.unit), ("--depth", args.depth)):
        if value is not None and not value > 0:
            parser.error(f"{name} must be positive")
    return args


def read_text(path, what):
    try:
        with open(path, encoding="latin-1") as f:
            return f.read()
    except OSError as error:
        raise InputError(f"cannot read {what} {path}: {error.strerror}")


def layer_name(info):
    """LEF/DEF layers come as name.PURPOSE (li1.PIN, li1.OBS); routing as the name."""
    return info.name.split(".")[0]


class Source:
    """The layout read through KLayout, with what the characters need of it."""

    def __init__(self, args):
        self.supply_pins = {}  # LEF: per macro its power and ground pins
        self.unplaced = {}  # DEF: per macro its unplaced instances, which the database leaves out
        self.components = None  # DEF: the macros of its components (the top also places via cells)
        self.warnings = []
        self.layout = pya.Layout()
        if args.layout:
            self.read_layout(args)
        else:
            self.read_lefdef(args)
        if self.layout.dbu <= 0:
            raise InputError("the layout has no database unit")

    def read_lefdef(self, args):
        lef_texts = [read_text(path, "LEF") for path in args.lef]
        macros = set()
        for path, text in zip(args.lef, lef_texts):
            found = re.findall(r"^\s*MACRO\s+(\S+)", text, re.M)
            if re.search(r"^\s*DESIGN\s", text, re.M) or not (
                    found or re.search(r"^\s*(LAYER|SITE)\s", text, re.M)):
                raise InputError(f"{path} is not a LEF file (no MACRO, LAYER or SITE)")
            macros.update(found)
        self.lef_layers = {n for text in lef_texts for n in re.findall(r"^\s*LAYER\s+(\S+)", text, re.M)}
        # KLayout keeps a pin's name with its shapes but not its USE: that
        # one attribute comes from the LEF text.
        for text in lef_texts:
            self.supply_pins.update(charlib.lef_supply_pins(text))
        # The DEF's units, its COMPONENTS count and which entries are placed
        # are not in the database either.
        components = charlib.def_components(read_text(args.def_file, "DEF"))
        missing = sorted(components.macros - macros)
        if missing:
            raise InputError(f"cell {missing[0]} placed in the DEF is missing from every LEF"
                             + (f" (and {len(missing) - 1} more)" if len(missing) > 1 else ""))
        if components.declared != components.entries:
            self.warnings.append(f"COMPONENTS {components.declared} in {args.def_file} but "
                                 f"{components.entries} entries: using the entries")
        self.unplaced = components.unplaced
        self.components = components.macros
        options = pya.LoadLayoutOptions()
        config = options.lefdef_config
        config.lef_files = [os.path.abspath(path) for path in args.lef]
        config.read_lef_with_def = False
        config.dbu = 1.0 / components.units
        config.macro_resolution_mode = 1  # LEF geometry also for macros with FOREIGN
        config.produce_pin_props = True
        config.pin_property_name = PIN_PROPERTY
        config.produce_cell_outlines = True
        config.cell_outline_layer = OUTLINE_LAYER
        for attribute in ("produce_routing", "produce_special_routing", "produce_via_geometry", "produce_labels",
                          "produce_lef_labels", "produce_pins", "produce_blockages", "produce_fills",
                          "produce_regions", "produce_placement_blockages"):
            setattr(config, attribute, False)
        self.load(args.def_file, options, "DEF")
        self.top = self.single_top(None)
        self.depth = 1
        self.pattern_layers = [i for i in self.layout.layer_indexes()
                               if layer_name(self.layout.get_info(i)) == args.layer]
        if not self.pattern_layers and args.layer not in self.lef_layers:
            raise InputError(f"unknown layer {args.layer}: not a layer of the LEF files")
        outline = [i for i in self.layout.layer_indexes() if self.layout.get_info(i).name == OUTLINE_LAYER]
        self.boundary_layer = outline[0] if outline else None
        # DIEAREA: the top's own outline, not those of the cells it places.
        self.die = pya.Region(self.top.shapes(outline[0])).bbox() if outline else pya.Box()
        self.keep_rails = args.keep_rails

    def read_layout(self, args):
        self.load(args.layout, pya.LoadLayoutOptions(), "GDSII or OASIS layout")
        self.top = self.single_top(args.top)
        self.depth = args.depth
        self.keep_rails = True
        name, numbers = charlib.parse_layer(args.layer)
        if numbers is None:
            raise InputError(f"--layer {args.layer}: a GDSII or OASIS layer is given as L/D, e.g. 68/20")
        index = self.layout.find_layer(*numbers)
        if index is None:
            raise InputError(f"unknown layer {args.layer}: the layout has no such layer")
        self.pattern_layers = [index]
        self.boundary_layer = None
        if args.boundary_layer:
            name, numbers = charlib.parse_layer(args.boundary_layer)
            if numbers is None or self.layout.find_layer(*numbers) is None:
                raise InputError(f"unknown boundary layer {args.boundary_layer}: the layout has no such layer")
            self.boundary_layer = self.layout.find_layer(*numbers)
        own = pya.Region(self.top.shapes(self.boundary_layer)).bbox() if self.boundary_layer is not None else pya.Box()
        self.die = own if not own.empty() else self.top.bbox()

    def load(self, path, options, what):
        if not os.path.isfile(path):
            raise InputError(f"cannot read {what} {path}: no such file")
        try:
            self.layout.read(path, options)
        except RuntimeError as error:
            reason = str(error).split(" in Layout.read")[0]
            raise InputError(f"{path} is not a readable {what}: {reason}")

    def single_top(self, name):
        if name is not None:
            cell = self.layout.cell(name)
            if cell is None:
                raise InputError(f"--top {name}: no such cell in the layout")
            return cell
        tops = self.layout.top_cells()
        if len(tops) != 1:
            raise InputError(f"the layout has {len(tops)} top cells: name one with --top")
        return tops[0]

    def boundary(self, cell):
        if self.boundary_layer is not None:
            box = cell.bbox_per_layer(self.boundary_layer)
            if not box.empty():
                return box
        return cell.bbox()

    def pattern(self, cell):
        """The cell's shapes on the layer, through its hierarchy, merged; power
        and ground pins left out unless kept."""
        region = pya.Region()
        rails = set() if self.keep_rails else self.supply_pins.get(cell.name, set())
        for index in self.pattern_layers:
            if rails:
                for shape in cell.shapes(index).each():
                    if shape.property(PIN_PROPERTY) not in rails and shape.is_valid() and shape.polygon:
                        region.insert(shape.polygon)
            else:
                region.insert(cell.begin_shapes_rec(index))
        return region.merged()


def fracture_shots(pattern, max_shot):
    """Shots of the pattern's fracturing by KLayout, per polygon the smallest
    of its trapezoid decompositions, each piece cut to the largest shot."""
    modes = (pya.Polygon.TD_simple, pya.Polygon.TD_htrapezoids, pya.Polygon.TD_vtrapezoids)
    total = 0
    for polygon in pattern.each():
        total += min(sum(charlib.shots_of_piece(piece.bbox().width(), piece.bbox().height(), max_shot)
                         for piece in polygon.decompose_trapezoids(mode)) for mode in modes)
    return total


def placements(layout, cell, levels, memo):
    """(character cell index, doubled x, doubled y) of every character placed
    in `cell`, the character's own origin as its point; characters are the
    cells `levels` below, or leaf cells before that."""
    key = (cell.cell_index(), levels)
    if key in memo:
        return memo[key]
    found = []
    for instance in cell.each_inst():
        child = instance.cell
        if levels == 1 or child.child_cells() == 0:
            inner = [(child.cell_index(), 0, 0)]
        else:
            inner = placements(layout, child, levels - 1, memo)
        array = instance.cell_inst
        if array.is_complex():
            for trans in array.each_cplx_trans():
                for ci, x2, y2 in inner:
                    p = trans * pya.DPoint(x2 / 2.0, y2 / 2.0)
                    found.append((ci, round(2 * p.x), round(2 * p.y)))
        else:
            for trans in array.each_trans():
                rotation, dx, dy = trans.rot, trans.disp.x, trans.disp.y
                for ci, x2, y2 in inner:
                    found.append((ci,) + charlib.transform2(rotation, dx, dy, x2, y2))
    memo[key] = found
    return found


def extract(args):
    grid = charlib.parse_regions(args.regions)
    exclude = None
    if args.exclude:
        try:
            exclude = re.compile(args.exclude)
        except re.error as error:
            raise InputError(f"--exclude {args.exclude}: {error}")
    source = Source(args)
    layout = source.layout
    unit = charlib.unit_in_dbu(args.unit, layout.dbu)
    max_shot = max(1, round(args.max_shot / layout.dbu))
    die = source.die
    if die.empty() or die.width() == 0 or die.height() == 0:
        raise InputError("the die area is of zero size")
    unplaced = sum(source.unplaced.values())
    if unplaced and grid != (1, 1):
        raise InputError(f"{unplaced} unplaced instances: their region is unknown (place them, or use one region)")

    # Per character cell: its placements, by the cell's origin doubled.
    by_cell = {}
    for ci, x2, y2 in placements(layout, source.top, source.depth, {}):
        if source.components is None or layout.cell(ci).name in source.components:
            by_cell.setdefault(ci, []).append((x2, y2))
    for name in source.unplaced:  # with one region only; its cell exists unless the macro is used nowhere else
        if layout.cell(name) is not None:
            by_cell.setdefault(layout.cell(name).cell_index(), [])

    characters, no_pattern, excluded = [], [0, 0], [0, 0]
    any_shape = False
    for ci in sorted(by_cell, key=lambda c: layout.cell(c).name):
        cell, points = layout.cell(ci), by_cell[ci]
        instances = len(points) + source.unplaced.get(cell.name, 0)
        if exclude and exclude.search(cell.name):
            excluded[0] += 1
            excluded[1] += instances
            continue
        pattern = source.pattern(cell)
        if pattern.is_empty():
            no_pattern[0] += 1
            no_pattern[1] += instances
            continue
        any_shape = True
        boundary = source.boundary(cell)
        box = pattern.bbox()
        moved = pattern.moved(-boundary.left, -boundary.bottom)
        # In a fixed order, whatever order the layout's shapes came in.
        polygons = sorted([(p.x, p.y) for p in polygon.resolved_holes().each_point_hull()] for polygon in moved.each())
        counts = [0] * (grid[0] * grid[1])
        counts[0] = source.unplaced.get(cell.name, 0)
        cx2, cy2 = boundary.left + boundary.right, boundary.bottom + boundary.top
        die_box = (die.left, die.bottom, die.right, die.top)
        for x2, y2 in points:
            counts[charlib.region_of((x2 + cx2, y2 + cy2), die_box, grid)] += 1
        characters.append(Character(
            cell.name, (boundary.width(), boundary.height()),
            (box.left - boundary.left, box.bottom - boundary.bottom, box.right - boundary.left,
             box.top - boundary.bottom), fracture_shots(pattern, max_shot), polygons, counts))
    if not any_shape:
        raise InputError(f"layer {args.layer} has no shapes in any placed cell")
    return source, characters, unit, no_pattern, excluded


def main():
    """The exit status. KLayout loses a status raised inside any try block,
    so every exit goes through the one at the end of the script."""
    started = time.process_time()
    try:
        args = command_line()
        source, characters, unit, no_pattern, excluded = extract(args)
        unit_nm = unit * source.layout.dbu * 1000.0
        if args.form == "rows":
            rows, capacity = args.rows, int(args.row_length * 1000.0 / unit_nm + 1e-9)
        else:
            rows, capacity = 0, int(args.stencil * 1000.0 / unit_nm + 1e-9)
        regions = len(characters[0].counts)
        sources = [os.path.basename(p) for p in (args.lef + [args.def_file] if args.def_file else [args.layout])]
        charlib.write_all({
            args.out + ".blocks": charlib.blocks_text(args.form, characters, unit, rows, capacity),
            args.out + ".times": charlib.times_text(characters, regions),
            args.out + ".chars": charlib.chars_text(characters, unit, source.layout.dbu, sources, args.layer),
        })
    except SystemExit as done:  # --help, --version and argparse's errors
        return done.code
    except InputError as error:
        print(f"charextract: error: {error}", file=sys.stderr)
        return 1
    for warning in source.warnings:
        print(f"charextract: warning: {warning}", file=sys.stderr)
    instances = sum(sum(ch.counts) for ch in characters)
    print(f"charextract: {len(characters)} characters, {instances} placed instances in {regions} regions; "
          f"left out: {no_pattern[0]} cells without a pattern on {args.layer} ({no_pattern[1]} instances), "
          f"{excluded[0]} excluded cells ({excluded[1]} instances); "
          f"unit {unit_nm:g} nm; {time.process_time() - started:.2f} s CPU")
    return 0


status = main()
sys.stdout.flush()
sys.stderr.flush()
sys.exit(status)
