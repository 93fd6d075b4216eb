"""The real benchmarks of benchmark/README.md: its charextract commands
still write the shipped files byte for byte."""

import os
import shlex

from support import CHAREXTRACT, SOURCE, WorkDirTest


def documented_commands():
    with open(os.path.join(SOURCE, "benchmark", "README.md")) as readme:
        return [shlex.split(line)[1:] for line in readme if line.startswith("charextract ")]


class Shipped(WorkDirTest):
    def test_documented_commands_reproduce_the_shipped_files(self):
        commands = documented_commands()
        self.assertEqual(len(commands), 4)
        # The commands run from a copy of the repository root: the designs
        # linked, the outputs written here.
        os.mkdir(self.path("benchmark"))
        os.symlink(os.path.join(SOURCE, "benchmark", "designs"), self.path("benchmark/designs"))
        for args in commands:
            name = args[args.index("--out") + 1]
            with self.subTest(name=name):
                run = self.run_program([CHAREXTRACT] + args)
                self.assertEqual(run.returncode, 0, run.stderr)
                for extension in (".blocks", ".times", ".chars"):
                    with open(os.path.join(SOURCE, name + extension)) as shipped:
                        self.assertTrue(self.read(name + extension) == shipped.read(), name + extension + " differs")
