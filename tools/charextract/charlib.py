"""The arithmetic and text of charextract, apart from any layout database.

Everything here works on plain integers in database units (dbu), so the
tests call it with the interpreter of their choice; charextract.py does the
reading and the geometry through KLayout and hands the numbers over.
"""

import os
import re
import tempfile
from dataclasses import dataclass, field
from typing import Dict, List, Optional, Set, Tuple

VERSION = "1.0"


class InputError(Exception):
    """A bad input, reported as one line and a non-zero status."""


@dataclass
class Character:
    """One character: a placed cell with a pattern on the layer."""
    name: str
    size: Tuple[int, int]  # the cell boundary, dbu
    box: Tuple[int, int, int, int]  # the pattern's box, relative to the boundary's lower-left corner
    shots: int  # VSB shots of the pattern
    polygons: List[List[Tuple[int, int]]] = field(default_factory=list)  # merged pattern, same origin
    counts: List[int] = field(default_factory=list)  # placed instances per region


def parse_regions(text: str) -> Tuple[int, int]:
    match = re.fullmatch(r"([1-9][0-9]{0,3})[xX]([1-9][0-9]{0,3})", text)
    if not match:
        raise InputError(f"--regions {text}: expected GXxGY with two whole numbers from 1 to 9999, e.g. 4x2")
    return int(match.group(1)), int(match.group(2))


def parse_layer(text: str) -> Tuple[Optional[str], Optional[Tuple[int, int]]]:
    """A LEF layer name, or L/D layer and datatype numbers of GDSII/OASIS."""
    match = re.fullmatch(r"([0-9]+)/([0-9]+)", text)
    if match:
        return None, (int(match.group(1)), int(match.group(2)))
    if not re.fullmatch(r"[A-Za-z_][A-Za-z0-9_.\-]*", text):
        raise InputError(f"--layer {text}: expected a layer name such as metal1 or numbers L/D such as 68/20")
    return text, None


def unit_in_dbu(unit_nm: Optional[float], dbu_um: float) -> int:
    """Database units per benchmark unit: a whole number, so that stencil
    coordinates in units are exact in the layout."""
    if unit_nm is None:
        return 1
    ratio = unit_nm / (dbu_um * 1000.0)
    whole = round(ratio)
    if whole < 1 or abs(ratio - whole) > 1e-9 * max(1.0, ratio):
        raise InputError(f"--unit {unit_nm:g}: not a whole multiple of the layout's database unit "
                         f"({dbu_um * 1000.0:g} nm)")
    return whole


def size_units(size: int, unit: int) -> int:
    """A size rounded up to whole units: the extent covers the whole cell."""
    return -(-size // unit)


def blank_units(distance: int, unit: int) -> int:
    """A blank rounded down to whole units, strictly below the distance from
    the pattern to the extent's edge: where neighbours share their blanks to
    the full, their patterns stay at least one database unit apart."""
    return max(0, (distance - 1) // unit)


def shots_of_piece(width: int, height: int, max_shot: int) -> int:
    """Shots that write one piece of the fracturing (its bounding box for a
    trapezoid): cut into at most max_shot on a side."""
    return size_units(width, max_shot) * size_units(height, max_shot)


def region_of(centre2: Tuple[int, int], die: Tuple[int, int, int, int], grid: Tuple[int, int]) -> int:
    """The region of an instance by its centre, given doubled (so whole)
    coordinates. Regions run left to right, then bottom to top; a centre on
    or beyond the die's edge belongs to the nearest region."""
    x0, y0, x1, y1 = die
    gx, gy = grid
    ix = (centre2[0] - 2 * x0) * gx // (2 * (x1 - x0))
    iy = (centre2[1] - 2 * y0) * gy // (2 * (y1 - y0))
    return min(max(iy, 0), gy - 1) * gx + min(max(ix, 0), gx - 1)


def extent(ch: Character, unit: int) -> Tuple[int, int]:
    """Length (x) and width (y) of the character in units."""
    return size_units(ch.size[0], unit), size_units(ch.size[1], unit)


def blanks(ch: Character, unit: int) -> Tuple[int, int, int, int]:
    """Left, bottom, right and top blank in units: from the pattern's box to
    the edges of the rounded-up extent."""
    length, width = extent(ch, unit)
    x0, y0, x1, y1 = ch.box
    return (blank_units(x0, unit), blank_units(y0, unit), blank_units(length * unit - x1, unit),
            blank_units(width * unit - y1, unit))


def blocks_text(form: str, chars: List[Character], unit: int, rows: int, capacity: int) -> str:
    """The benchmark's .blocks file as torvel reads it. Rows: every character
    is as tall as the tallest (the row height); 2D: one blank per axis, the
    smaller of its two sides."""
    lines = [f"NUM_CELLS : {len(chars)}"]
    if form == "rows":
        lines += [f"NUM_ROW : {rows}", f"NUM_CAPACITY : {capacity}"]
        height = max((extent(ch, unit)[1] for ch in chars), default=0)
        for ch in chars:
            left, _, right, _ = blanks(ch, unit)
            lines.append(f"{extent(ch, unit)[0]} {height} {left} {right} 1 {ch.shots}")
    else:
        lines.append(f"NUM_CAPACITY : {capacity}")
        for ch in chars:
            length, width = extent(ch, unit)
            left, bottom, right, top = blanks(ch, unit)
            lines.append(f"{width} {length} {min(left, right)} {min(bottom, top)} {ch.shots} 1")
    return "\n".join(lines) + "\n"


def times_text(chars: List[Character], regions: int) -> str:
    lines = [f"NUM_CELLS : {len(chars)}", f"NUM_CP : {regions}"]
    lines += [" ".join(str(n) for n in ch.counts) for ch in chars]
    return "\n".join(lines) + "\n"


def chars_text(chars: List[Character], unit: int, dbu_um: float, sources: List[str], layer: str) -> str:
    """Per character (id = its record in .blocks) the source cell, its size,
    the pattern's box and shots, then the merged pattern as polygons; all
    coordinates in database units from the lower-left corner of the cell
    boundary, which is also the corner of the character's extent."""
    lines = ["# charextract characters " + VERSION,
             "source " + " ".join(sources),
             "layer " + layer,
             f"dbu {dbu_um:.12g}",  # a database unit read from OASIS may carry a rounding error
             f"unit {unit}",
             f"characters {len(chars)}",
             "# character id cell width height box_x0 box_y0 box_x1 box_y1 shots polygons, then per polygon: "
             "points x y ..."]
    for i, ch in enumerate(chars):
        lines.append(f"character {i} {ch.name} {ch.size[0]} {ch.size[1]} "
                     f"{' '.join(str(v) for v in ch.box)} {ch.shots} {len(ch.polygons)}")
        for polygon in ch.polygons:
            lines.append(f"{len(polygon)} " + " ".join(f"{x} {y}" for x, y in polygon))
    return "\n".join(lines) + "\n"


def write_all(files: Dict[str, str]) -> None:
    """Writes every file under a temporary name first, then renames them all:
    a failure leaves none of them half-written."""
    written = []
    try:
        for path, text in files.items():
            handle, temporary = tempfile.mkstemp(prefix=os.path.basename(path) + ".",
                                                 dir=os.path.dirname(path) or ".")
            written.append((temporary, path))
            with os.fdopen(handle, "w") as out:
                out.write(text)
            os.chmod(temporary, 0o644)
    except OSError as error:
        for temporary, _ in written:
            os.unlink(temporary)
        raise InputError(f"cannot write {path}: {error.strerror}")
    for temporary, path in written:
        os.replace(temporary, path)


def lef_supply_pins(text: str) -> Dict[str, Set[str]]:
    """Per macro, its pins of USE POWER or USE GROUND."""
    pins: Dict[str, Set[str]] = {}
    macro = pin = None
    for line in text.splitlines():
        words = line.split()
        if len(words) < 2:
            continue
        key = words[0].upper()
        if key == "MACRO":
            macro, pin = words[1], None
        elif key == "PIN" and macro is not None:
            pin = words[1]
        elif key == "END" and pin is not None and words[1] == pin:
            pin = None
        elif key == "END" and words[1] == macro:
            macro = pin = None
        elif key == "USE" and pin is not None and words[1].upper() in ("POWER", "GROUND"):
            pins.setdefault(macro, set()).add(pin)
    return pins


@dataclass
class DefComponents:
    units: int  # database units per micrometre
    declared: int  # the count of the COMPONENTS line
    entries: int  # its entries
    unplaced: Dict[str, int]  # per macro, its entries without a placement
    macros: Set[str]


def def_components(text: str) -> DefComponents:
    """What the DEF says of its components: units, the declared count, and per
    entry its macro and whether it is placed."""
    units = re.search(r"^\s*UNITS\s+DISTANCE\s+MICRONS\s+([0-9]+)\s*;", text, re.M)
    section = re.search(r"^\s*COMPONENTS\s+([0-9]+)\s*;(.*?)^\s*END\s+COMPONENTS", text, re.M | re.S)
    if not units or not section:
        raise InputError("not a DEF file with UNITS DISTANCE MICRONS and a COMPONENTS section")
    entries = 0
    unplaced: Dict[str, int] = {}
    macros: Set[str] = set()
    for entry in section.group(2).split(";"):
        words = entry.split()
        if len(words) < 3 or words[0] != "-":
            continue
        entries += 1
        macros.add(words[2])
        if not re.search(r"\+\s*(PLACED|FIXED|COVER)\b", entry):
            unplaced[words[2]] = unplaced.get(words[2], 0) + 1
    return DefComponents(int(units.group(1)), int(section.group(1)), entries, unplaced, macros)


# Rotation codes 0 to 7 of a layout transformation (r0, r90, r180, r270, then
# mirrored at the x axis first: m0, m45, m90, m135) as the images of x and y.
_ROTATIONS = (((1, 0), (0, 1)), ((0, 1), (-1, 0)), ((-1, 0), (0, -1)), ((0, -1), (1, 0)),
              ((1, 0), (0, -1)), ((0, 1), (1, 0)), ((-1, 0), (0, 1)), ((0, -1), (-1, 0)))


def transform2(rotation: int, dx: int, dy: int, x2: int, y2: int) -> Tuple[int, int]:
    """A doubled point moved by a rotation/mirror code and a displacement."""
    (a, c), (b, d) = _ROTATIONS[rotation]
    return a * x2 + b * y2 + 2 * dx, c * x2 + d * y2 + 2 * dy
