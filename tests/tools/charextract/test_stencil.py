"""The stencil with its real patterns: torvel plans a shipped real benchmark
and writes it with -gds/-oas; KLayout reads the result back and compares
every pattern with its source cell from the LEF."""

import os
import shutil
import unittest

from support import DESIGNS, SOURCE, WORKDIR, WorkDirTest

# Checks, for every character placed in STENCIL: its shapes on the character
# layer, moved back from their place, XOR the source macro's shapes on the
# layer without its power and ground pins is empty; and no two characters'
# patterns touch or overlap (merging with corner contact joins them).
CHECK = r"""
import re
import pya

stencil = pya.Layout()
stencil.read(result)
source_options = pya.LoadLayoutOptions()
source_options.lefdef_config.macro_resolution_mode = 1
source_options.lefdef_config.produce_pin_props = True
source_options.lefdef_config.pin_property_name = "PIN"
source_options.lefdef_config.dbu = stencil.dbu
source = pya.Layout()
source.read(lef, source_options)
text = open(lef).read()
supply = {}
for macro, body in re.findall(r"^MACRO (\S+)\n(.*?)^END \1", text, re.M | re.S):
    supply[macro] = set(re.findall(r"^  PIN (\S+)\n(?:(?!  END).*\n)*?\s*USE (?:POWER|GROUND) ;", body, re.M))
layers = [i for i in source.layer_indexes() if source.get_info(i).name.split(".")[0] == layer]

def source_pattern(name):
    region = pya.Region()
    for index in layers:
        for shape in source.cell(name).shapes(index).each():
            if shape.property("PIN") not in supply.get(name, ()) and shape.polygon is not None:
                region.insert(shape.polygon)
    return region.merged()

cells = {}
for line in open(chars):
    words = line.split()
    if words and words[0] == "character":
        cells[int(words[1])] = words[2]
top = stencil.cell("STENCIL")
character_layer = stencil.find_layer(1, 0)
placed, mismatched, separate = 0, [], 0
everything = pya.Region()
for instance in top.each_inst():
    cell = instance.cell
    pattern = pya.Region(cell.begin_shapes_rec(character_layer)).transformed(instance.cell_inst.trans)
    everything += pattern
    separate += pattern.merged(True, 0).count()
    back = pattern.moved(-instance.cell_inst.trans.disp.x, -instance.cell_inst.trans.disp.y)
    if not (back ^ source_pattern(cells[int(cell.name[1:])])).is_empty():
        mismatched.append(cell.name)
    placed += 1
print("placed", placed)
print("mismatched", " ".join(mismatched) or "none")
print("joined", separate - everything.merged(True, 0).count())
"""


class RealPatterns(WorkDirTest):
    BENCH = "aes_cipher_top_"

    def plan_and_check(self, form, option):
        bench = os.path.join(SOURCE, "benchmark", self.BENCH + form)
        for extension in (".blocks", ".times", ".chars"):
            shutil.copy(bench + extension, self.path("real" + extension))
        run = self.run_program([os.path.join(WORKDIR, "torvel"), "-type", "1" if form == "rows" else "2", "-algo",
                                "5", "-bench", "real", "-plan", "plan.txt", option, "stencil" + option[1:4]])
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        check = self.run_program([os.path.join(WORKDIR, "bin", "stencilcheck"), "--bench", "real", "--plan", "plan.txt"])
        self.assertEqual(check.returncode, 0, check.stdout)
        planned = int(next(line.split()[1] for line in self.read("plan.txt").splitlines()
                           if line.startswith("characters ")))
        self.assertGreater(planned, 5)
        lef = os.path.join(DESIGNS, "nangate45", "Nangate45_stdcell.lef")
        out = self.klayout(CHECK, result="stencil" + option[1:4], lef=lef, layer="metal1", chars="real.chars")
        self.assertIn(f"placed {planned}\n", out)
        self.assertIn("mismatched none\n", out)
        self.assertIn("joined 0\n", out)

    def test_rows_plan_in_gdsii(self):
        self.plan_and_check("rows", "-gds")

    def test_2d_plan_in_oasis(self):
        self.plan_and_check("2d", "-oas")

    def test_a_damaged_chars_file_stops_the_run(self):
        bench = os.path.join(SOURCE, "benchmark", self.BENCH + "rows")
        for extension in (".blocks", ".times"):
            shutil.copy(bench + extension, self.path("real" + extension))
        with open(bench + ".chars") as f:
            chars = f.read().splitlines()
        for name, lines, message in [
                ("count", [line if not line.startswith("characters ") else "characters 3" for line in chars],
                 "ERROR| in chars file, characters (3) != NUM_CELLS("),
                ("cut", chars[:len(chars) // 2], "ERROR| can NOT read record"),
                ("unit", [line if not line.startswith("unit ") else "unit 0" for line in chars],
                 "ERROR| can NOT read unit")]:
            with self.subTest(name=name):
                self.write("real.chars", "\n".join(lines) + "\n")
                run = self.run_program([os.path.join(WORKDIR, "torvel"), "-type", "1", "-algo", "4", "-bench",
                                        "real", "-gds", "s.gds"])
                self.assertEqual(run.returncode, 255)
                self.assertIn(message, run.stdout)
                self.assertFalse(os.path.exists(self.path("s.gds")))


if __name__ == "__main__":
    unittest.main()
