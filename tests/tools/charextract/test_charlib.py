"""The extractor's arithmetic and file texts, apart from any layout."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "../../../tools/charextract"))
import charlib  # noqa: E402
from charlib import Character, InputError  # noqa: E402


class Rounding(unittest.TestCase):
    def test_sizes_round_up_and_blanks_stay_strictly_below_the_distance(self):
        # (value in dbu, dbu per unit, size in units, blank in units)
        for value, unit, size, blank in [(460, 1, 460, 459), (460, 5, 92, 91), (461, 5, 93, 92), (1, 5, 1, 0),
                                         (0, 5, 0, 0), (5, 5, 1, 0), (6, 5, 2, 1), (2720, 10, 272, 271)]:
            with self.subTest(value=value, unit=unit):
                self.assertEqual(charlib.size_units(value, unit), size)
                self.assertEqual(charlib.blank_units(value, unit), blank)
                # a pattern at the blank's edge still keeps its distance
                self.assertTrue(blank * unit < value or value == 0)

    def test_unit_must_be_a_whole_multiple_of_the_database_unit(self):
        self.assertEqual(charlib.unit_in_dbu(None, 0.0005), 1)
        self.assertEqual(charlib.unit_in_dbu(5, 0.0005), 10)
        self.assertEqual(charlib.unit_in_dbu(5, 0.001), 5)
        for unit, dbu in [(0.7, 0.001), (0.25, 0.0005), (1.5, 0.001)]:
            with self.subTest(unit=unit), self.assertRaises(InputError):
                charlib.unit_in_dbu(unit, dbu)

    def test_shots_cut_every_piece_to_the_largest_shot(self):
        for width, height, largest, shots in [(100, 100, 2000, 1), (2000, 2000, 2000, 1), (2001, 100, 2000, 2),
                                              (4500, 4500, 2000, 9), (100, 1800, 500, 4)]:
            with self.subTest(width=width, height=height):
                self.assertEqual(charlib.shots_of_piece(width, height, largest), shots)


class Regions(unittest.TestCase):
    def test_centres_bin_left_to_right_then_bottom_to_top_and_edges_go_to_the_nearest(self):
        die = (0, 0, 1000, 400)
        for centre, grid, region in [((100, 100), (1, 1), 0), ((499, 0), (2, 1), 0), ((500, 0), (2, 1), 1),
                                     ((999, 399), (2, 2), 3), ((1000, 400), (2, 2), 3), ((-50, 500), (2, 2), 2),
                                     ((750, 100), (4, 2), 3), ((750, 300), (4, 2), 7)]:
            with self.subTest(centre=centre, grid=grid):
                doubled = (2 * centre[0], 2 * centre[1])
                self.assertEqual(charlib.region_of(doubled, die, grid), region)

    def test_grid_text(self):
        self.assertEqual(charlib.parse_regions("4x2"), (4, 2))
        self.assertEqual(charlib.parse_regions("1X1"), (1, 1))
        for bad in ["0x2", "4", "4x", "x2", "-1x2", "4x2x1", "a b"]:
            with self.subTest(bad=bad), self.assertRaises(InputError):
                charlib.parse_regions(bad)

    def test_transformations_follow_the_rotation_and_mirror_codes(self):
        # the point (3, 5) under r0 r90 r180 r270 m0 m45 m90 m135, then moved by (7, 9)
        images = [(3, 5), (-5, 3), (-3, -5), (5, -3), (3, -5), (5, 3), (-3, 5), (-5, -3)]
        for code, (x, y) in enumerate(images):
            with self.subTest(code=code):
                self.assertEqual(charlib.transform2(code, 7, 9, 6, 10), (2 * x + 14, 2 * y + 18))


class Texts(unittest.TestCase):
    CHARS = [Character("A", (1000, 2000), (200, 300, 800, 1500), 2, [[(200, 300), (200, 1500), (500, 1500)]],
                       [3, 1]),
             Character("B", (401, 1000), (100, 0, 300, 900), 5, [], [0, 7])]

    def test_rows_records_share_the_tallest_height_and_keep_both_side_blanks(self):
        self.assertEqual(charlib.blocks_text("rows", self.CHARS, 5, 4, 2000),
                         "NUM_CELLS : 2\nNUM_ROW : 4\nNUM_CAPACITY : 2000\n200 400 39 39 1 2\n81 400 19 20 1 5\n")

    def test_2d_records_take_the_smaller_blank_of_each_axis(self):
        # B: 81 x 200 units; left 19, right (405-300-1)//5 = 20; bottom 0, top (1000-900-1)//5 = 19
        self.assertEqual(charlib.blocks_text("2d", self.CHARS, 5, 0, 900),
                         "NUM_CELLS : 2\nNUM_CAPACITY : 900\n400 200 39 59 2 1\n200 81 19 0 5 1\n")

    def test_times_list_every_region(self):
        self.assertEqual(charlib.times_text(self.CHARS, 2), "NUM_CELLS : 2\nNUM_CP : 2\n3 1\n0 7\n")

    def test_chars_carry_cell_box_shots_and_polygons(self):
        text = charlib.chars_text(self.CHARS, 5, 0.001, ["t.lef", "d.def"], "m1")
        lines = text.splitlines()
        self.assertIn("source t.lef d.def", lines)
        self.assertIn("dbu 0.001", lines)
        self.assertIn("unit 5", lines)
        self.assertIn("characters 2", lines)
        self.assertIn("character 0 A 1000 2000 200 300 800 1500 2 1", lines)
        self.assertEqual(lines[lines.index("character 0 A 1000 2000 200 300 800 1500 2 1") + 1],
                         "3 200 300 200 1500 500 1500")
        self.assertEqual(lines[-1], "character 1 B 401 1000 100 0 300 900 5 0")


class Sources(unittest.TestCase):
    def test_supply_pins_are_those_of_use_power_or_ground(self):
        lef = """MACRO X
  PIN A
    USE SIGNAL ;
  END A
  PIN VDD
    USE POWER ;
  END VDD
  PIN G
    USE GROUND ;
  END G
END X
MACRO Y
  PIN VPWR
    DIRECTION INOUT ;
    USE power ;
  END VPWR
END Y
MACRO Z
END Z
"""
        self.assertEqual(charlib.lef_supply_pins(lef), {"X": {"VDD", "G"}, "Y": {"VPWR"}})

    def test_def_components_count_entries_and_unplaced_ones(self):
        text = """UNITS DISTANCE MICRONS 2000 ;
COMPONENTS 4 ;
- u1 INV + PLACED ( 0 0 ) N ;
- u2 NAND
  + FIXED ( 10 0 ) FS ;
- u3 INV + UNPLACED ;
END COMPONENTS
"""
        found = charlib.def_components(text)
        self.assertEqual((found.units, found.declared, found.entries, found.unplaced, found.macros),
                         (2000, 4, 3, {"INV": 1}, {"INV", "NAND"}))
        with self.assertRaises(InputError):
            charlib.def_components("MACRO X\nEND X\n")


class Writing(unittest.TestCase):
    def test_all_or_nothing(self):
        import tempfile
        with tempfile.TemporaryDirectory() as folder:
            good = os.path.join(folder, "a.blocks")
            with self.assertRaises(InputError):
                charlib.write_all({good: "x", os.path.join(folder, "missing", "a.times"): "y"})
            self.assertEqual(os.listdir(folder), [])
            charlib.write_all({good: "x"})
            self.assertEqual(os.listdir(folder), ["a.blocks"])


if __name__ == "__main__":
    unittest.main()
