"""bin/charextract end to end: the real program on a small LEF/DEF fixture
and on a real design, each test in its own working directory."""

import os
import unittest

from support import CELLS_LEF, DESIGNS, FIXTURE_COMPONENTS, SOURCE, TECH_LEF, WorkDirTest, def_text

OUTPUTS = ("out.blocks", "out.times", "out.chars")


class FixtureTest(WorkDirTest):
    def setUp(self):
        super().setUp()
        self.tech = self.write("tech.lef", TECH_LEF)
        self.cells = self.write("cells.lef", CELLS_LEF)
        self.write("design.def", def_text(FIXTURE_COMPONENTS))

    def run_fixture(self, *options, design="design.def"):
        return self.extract("--lef", "tech.lef", "--lef", "cells.lef", "--def", design, "--layer", "m1",
                            "--max-shot", "0.5", "--out", "out", *options)


class Extraction(FixtureTest):
    ROWS = ["--form", "rows", "--rows", "2", "--row-length", "3", "--regions", "2x1"]

    def test_rows_benchmark_of_the_fixture(self):
        run = self.run_fixture(*self.ROWS, "--exclude", "^LONG$")
        self.assertEqual(run.returncode, 0, run.stderr)
        # A: Y 300x1200 (3 shots of 0.5 um) and the obstruction (1), the VDD rail left out;
        # L: one L-shaped polygon, two pieces of 2 shots; EMPTY has only its rail.
        self.assertEqual(self.read("out.blocks"),
                         "NUM_CELLS : 2\nNUM_ROW : 2\nNUM_CAPACITY : 3000\n"
                         "1000 2000 199 199 1 4\n1000 2000 99 99 1 4\n")
        # a1 left, a2 (flipped) right, a3 centred on the border: right
        self.assertEqual(self.read("out.times"), "NUM_CELLS : 2\nNUM_CP : 2\n1 2\n1 0\n")
        self.assertIn("2 characters, 4 placed instances in 2 regions", run.stdout)
        self.assertIn("1 cells without a pattern on m1 (2 instances), 1 excluded cells (1 instances)", run.stdout)
        chars = self.read("out.chars").splitlines()
        self.assertIn("character 0 A 1000 2000 200 300 800 1500 4 2", chars)
        self.assertIn("character 1 L 1000 2000 100 100 900 1000 4 1", chars)
        self.assertIn("layer m1", chars)

    def test_2d_units_and_kept_rails(self):
        run = self.run_fixture("--form", "2d", "--stencil", "4", "--unit", "10", "--keep-rails")
        self.assertEqual(run.returncode, 0, run.stderr)
        # With rails: A reaches both ends and beyond its top (blanks 0); EMPTY is
        # a character; the smaller blank of each axis; sizes in 10 nm units.
        self.assertEqual(self.read("out.blocks"),
                         "NUM_CELLS : 4\nNUM_CAPACITY : 400\n"
                         "200 100 0 0 6 1\n200 50 0 0 1 1\n200 100 9 9 4 1\n200 40 9 9 4 1\n")
        self.assertEqual(self.read("out.times"), "NUM_CELLS : 4\nNUM_CP : 1\n3\n2\n1\n1\n")

    def test_unplaced_instances_count_in_one_region_only(self):
        self.write("unplaced.def", def_text(FIXTURE_COMPONENTS + [("a4", "A", None), ("a5", "A", None)]))
        run = self.run_fixture(*self.ROWS, design="unplaced.def")
        self.assertNotEqual(run.returncode, 0)
        self.assertIn("2 unplaced instances", run.stderr)
        run = self.run_fixture("--form", "rows", "--rows", "2", "--row-length", "3", design="unplaced.def")
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(self.read("out.times").splitlines()[2], "5")

    def test_a_components_count_that_disagrees_is_a_warning(self):
        self.write("count.def", def_text(FIXTURE_COMPONENTS, declared=9))
        run = self.run_fixture(*self.ROWS, design="count.def")
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertIn("charextract: warning: COMPONENTS 9 in count.def but 7 entries: using the entries", run.stderr)

    def test_help_and_version(self):
        for option in ("--help", "--version"):
            with self.subTest(option=option):
                run = self.extract(option)
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertIn("charextract", run.stdout)


class BadInput(FixtureTest):
    def test_each_bad_input_is_one_error_line_and_no_output(self):
        self.write("missing.def", def_text(FIXTURE_COMPONENTS + [("x1", "NOPE", (0, 0, "N"))]))
        self.write("flat.def", def_text(FIXTURE_COMPONENTS, die=(0, 0, 0, 4000)))
        self.write("notgds.gds", "this is not a layout\n")
        rows = ["--form", "rows", "--rows", "2", "--row-length", "3"]
        fixture = ["--lef", "tech.lef", "--lef", "cells.lef", "--def", "design.def", "--out", "out"]
        # (arguments, what the error line says)
        cases = [
            (["--lef", "tech.lef", "--lef", "cells.lef", "--def", "missing.def", "--layer", "m1", "--out", "out"]
             + rows, "cell NOPE placed in the DEF is missing from every LEF"),
            (fixture + ["--layer", "m9"] + rows, "unknown layer m9"),
            (fixture + ["--layer", "m2"] + rows, "layer m2 has no shapes in any placed cell"),
            (["--lef", "tech.lef", "--lef", "cells.lef", "--def", "flat.def", "--layer", "m1", "--out", "out"]
             + rows, "the die area is of zero size"),
            (["--lef", "tech.lef", "--lef", "cells.lef", "--def", "cells.lef", "--layer", "m1", "--out", "out"]
             + rows, "not a DEF file"),
            (["--lef", "design.def", "--def", "design.def", "--layer", "m1", "--out", "out"] + rows,
             "design.def is not a LEF file"),
            (["--layout", "notgds.gds", "--layer", "1/0", "--out", "out"] + rows,
             "notgds.gds is not a readable GDSII or OASIS layout"),
            (["--layout", "absent.gds", "--layer", "1/0", "--out", "out"] + rows, "no such file"),
            (fixture + ["--layer", "m1", "--unit", "0.7"] + rows, "not a whole multiple of the layout's database"),
            (fixture + ["--layer", "m1", "--regions", "2by2"] + rows, "--regions 2by2"),
            (fixture + ["--layer", "m1", "--exclude", "("] + rows, "--exclude ("),
            (fixture + ["--layer", "m1", "--form", "2d", "--stencil", "0"], "--stencil must be positive"),
            (fixture + ["--layer", "m1", "--form", "2d"], "--form 2d takes --stencil UM"),
            (fixture + ["--layer", "m1", "--form", "rows", "--rows", "2"], "--form rows takes --rows N and"),
            (["--lef", "tech.lef", "--layer", "m1", "--out", "out"] + rows, "give --lef FILE ... --def FILE"),
            (fixture + ["--layer", "m1"] + rows[:4] + ["--row-length", "x"], "invalid float value: 'x'"),
        ]
        for args, message in cases:
            with self.subTest(args=" ".join(args)):
                run = self.extract(*args)
                self.assertNotEqual(run.returncode, 0)
                errors = [line for line in run.stderr.splitlines() if "charextract: error:" in line]
                self.assertEqual(len(errors), 1, run.stderr)
                self.assertIn(message, errors[0])
                written = [name for name in os.listdir(self.dir) if name.startswith("out")]
                for name in written:  # so that one fault does not hide behind another
                    os.remove(self.path(name))
                self.assertFalse(written)


class Formats(WorkDirTest):
    def test_lefdef_gdsii_and_oasis_give_the_same_benchmark(self):
        folder = os.path.join(DESIGNS, "sky130hd")
        tech = os.path.join(folder, "sky130_fd_sc_hd__nom.tlef")
        cells = os.path.join(folder, "sky130_fd_sc_hd_merged.lef")
        design = os.path.join(folder, "uart_i2c_usb_top.def")
        # KLayout converts it: li1 with its rails onto 100/0, outlines and die area onto 101/0.
        run = self.run_program(["klayout", "-b", "-r", os.path.join(SOURCE, "tools/charextract/lefdef_layout.py"),
                                "-rd", f"tech={tech}", "-rd", f"cells={cells}", "-rd", f"design={design}",
                                "-rd", "layer=li1", "-rd", "dbu=0.001", "-rd", "out=design.gds,design.oas"])
        self.assertEqual(run.returncode, 0, run.stdout)
        common = ["--form", "2d", "--stencil", "50", "--regions", "3x2", "--unit", "5", "--exclude", "fill"]
        results = {}
        for name, source in [("lefdef", ["--lef", tech, "--lef", cells, "--def", design, "--layer", "li1",
                                         "--keep-rails"]),
                             ("gds", ["--layout", "design.gds", "--layer", "100/0", "--boundary-layer", "101/0"]),
                             ("oas", ["--layout", "design.oas", "--layer", "100/0", "--boundary-layer", "101/0"])]:
            run = self.extract(*source, *common, "--out", name)
            self.assertEqual(run.returncode, 0, run.stderr)
            chars = [line for line in self.read(name + ".chars").splitlines()
                     if not line.startswith(("source ", "layer "))]
            results[name] = (self.read(name + ".blocks"), self.read(name + ".times"), chars)
        self.assertGreater(len(results["lefdef"][0].splitlines()), 100)
        self.assertEqual(results["gds"], results["lefdef"])
        self.assertEqual(results["oas"], results["lefdef"])


if __name__ == "__main__":
    unittest.main()
