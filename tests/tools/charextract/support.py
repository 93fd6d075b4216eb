"""Shared pieces of the extractor's tests: paths, a private working
directory per test, the real programs, and a small LEF/DEF fixture."""

import os
import shutil
import subprocess
import tempfile
import unittest

WORKDIR = os.environ.get("TORVEL_WORKDIR", "")
SOURCE = os.environ.get("TORVEL_SOURCE_DIR", os.path.abspath(os.path.join(os.path.dirname(__file__), "../../..")))
CHAREXTRACT = os.path.join(WORKDIR, "bin", "charextract")
DESIGNS = os.path.join(SOURCE, "benchmark", "designs")


class WorkDirTest(unittest.TestCase):
    """Each test runs in its own temporary directory, removed afterwards."""

    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="charextract-test-")
        self.addCleanup(shutil.rmtree, self.dir, True)

    def path(self, name):
        return os.path.join(self.dir, name)

    def write(self, name, text):
        with open(self.path(name), "w") as f:
            f.write(text)
        return self.path(name)

    def read(self, name):
        with open(self.path(name)) as f:
            return f.read()

    def run_program(self, args):
        return subprocess.run(args, cwd=self.dir, capture_output=True, text=True)

    def extract(self, *args):
        return self.run_program([CHAREXTRACT] + list(args))

    def klayout(self, script, **variables):
        """Runs a KLayout batch script; its variables go over by -rd."""
        command = ["klayout", "-b", "-r", self.write("script.py", script)]
        for name, value in variables.items():
            command += ["-rd", f"{name}={value}"]
        run = self.run_program(command)
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        return run.stdout


TECH_LEF = """VERSION 5.8 ;
UNITS
  DATABASE MICRONS 1000 ;
END UNITS
LAYER m1
  TYPE ROUTING ;
  DIRECTION HORIZONTAL ;
  WIDTH 0.1 ;
END m1
LAYER m2
  TYPE ROUTING ;
  DIRECTION VERTICAL ;
  WIDTH 0.1 ;
END m2
END LIBRARY
"""

# A: two separate shapes and a power rail; L: one L-shaped pattern made of two
# overlapping rectangles; LONG: one long bar; EMPTY: only its ground rail;
# ONLYM2: a pattern on m2 alone.
CELLS_LEF = """VERSION 5.8 ;
MACRO A
  CLASS CORE ;
  ORIGIN 0 0 ;
  SIZE 1 BY 2 ;
  PIN Y
    DIRECTION OUTPUT ;
    USE SIGNAL ;
    PORT
      LAYER m1 ;
        RECT 0.2 0.3 0.5 1.5 ;
    END
  END Y
  PIN VDD
    DIRECTION INOUT ;
    USE POWER ;
    PORT
      LAYER m1 ;
        RECT 0 1.9 1 2.1 ;
    END
  END VDD
  OBS
    LAYER m1 ;
      RECT 0.6 0.3 0.8 0.6 ;
  END
END A
MACRO L
  CLASS CORE ;
  SIZE 1 BY 2 ;
  OBS
    LAYER m1 ;
      RECT 0.1 0.1 0.3 1.0 ;
      RECT 0.1 0.1 0.9 0.3 ;
  END
END L
MACRO LONG
  CLASS CORE ;
  SIZE 0.4 BY 2 ;
  OBS
    LAYER m1 ;
      RECT 0.1 0.1 0.2 1.9 ;
  END
END LONG
MACRO EMPTY
  CLASS CORE ;
  SIZE 0.5 BY 2 ;
  PIN VSS
    DIRECTION INOUT ;
    USE GROUND ;
    PORT
      LAYER m1 ;
        RECT 0 -0.1 0.5 0.1 ;
    END
  END VSS
END EMPTY
MACRO ONLYM2
  CLASS CORE ;
  SIZE 0.5 BY 2 ;
  OBS
    LAYER m2 ;
      RECT 0.1 0.1 0.2 0.2 ;
  END
END ONLYM2
END LIBRARY
"""


def def_text(components, declared=None, die=(0, 0, 10000, 4000)):
    """A DEF of units 1000 per micrometre; components as (name, macro, placement)
    with placement (x, y, orientation) or None for an unplaced one."""
    lines = ["VERSION 5.8 ;", "DESIGN fixture ;", "UNITS DISTANCE MICRONS 1000 ;",
             "DIEAREA ( %d %d ) ( %d %d ) ;" % die,
             "COMPONENTS %d ;" % (len(components) if declared is None else declared)]
    for name, macro, place in components:
        if place is None:
            lines.append(f"- {name} {macro} + UNPLACED ;")
        else:
            lines.append(f"- {name} {macro} + PLACED ( {place[0]} {place[1]} ) {place[2]} ;")
    lines += ["END COMPONENTS", "END DESIGN", ""]
    return "\n".join(lines)


FIXTURE_COMPONENTS = [
    ("a1", "A", (1000, 0, "N")),  # centre x 1500: region 0
    ("a2", "A", (6000, 0, "FS")),  # centre x 6500: region 1
    ("a3", "A", (4500, 2000, "N")),  # centre x 5000, on the edge between: region 1
    ("l1", "L", (0, 0, "N")),
    ("long1", "LONG", (9000, 0, "N")),
    ("e1", "EMPTY", (3000, 0, "N")),
    ("e2", "EMPTY", (3500, 0, "N")),
]
