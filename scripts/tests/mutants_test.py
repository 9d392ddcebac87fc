#!/usr/bin/env python3
"""scripts/mutants on a small project of its own: what survives is listed, what is caught is
not, and the file is put back byte for byte after failed builds, refusals and stops."""

import os
import signal
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

MUTANTS = Path(__file__).resolve().parent.parent / "mutants"

CMAKE = """cmake_minimum_required(VERSION 3.16)
project(fixture CXX)
add_executable(rules_tests rules.cpp rules_tests.cpp)
"""

# Adult's bound is pinned by its tests, Senior's is not; the seat count's static_assert makes
# some changes fail to build. No newline at the end and one CRLF line: restoring must keep bytes.
RULES = (b'#include "rules.h"\n'
         b"\n"
         b"constexpr int kSeats = 4;\r\n"
         b"static_assert(kSeats == 4);\n"
         b"\n"
         b"bool Adult(int age) { return age >= 18; }\n"
         b"bool Senior(int age) { return age >= 65; }")

HEADER = "bool Adult(int age);\nbool Senior(int age);\n"

# With HOLD set, the second run (the first after a change) tells it holds and waits to be stopped.
TESTS = r"""#include "rules.h"
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

int main() {
  if (const char* hold = std::getenv("HOLD")) {
    std::string count = std::string(hold) + ".runs";
    int runs = 0;
    { std::ifstream in(count); in >> runs; }
    { std::ofstream out(count); out << runs + 1; }
    if (runs == 1) {
      { std::ofstream out(std::string(hold) + ".tmp"); out << getpid(); }
      std::rename((std::string(hold) + ".tmp").c_str(), hold);
      std::this_thread::sleep_for(std::chrono::seconds(120));
    }
  }
  bool ok = Adult(18) && !Adult(17) && Senior(80) && !Senior(10);
  return ok ? 0 : 1;
}
"""

WAIT = 120  # seconds: generous bounds for a loaded machine


def git(repo, *args):
    subprocess.run(["git", "-C", str(repo), "-c", "user.name=fixture", "-c", "user.email=fixture@localhost", *args],
                   check=True, capture_output=True)


class Mutants(unittest.TestCase):
    def setUp(self):
        self.temp = tempfile.TemporaryDirectory()
        self.repo = Path(self.temp.name) / "repo"
        self.repo.mkdir()
        (self.repo / "CMakeLists.txt").write_text(CMAKE)
        (self.repo / "rules.h").write_text(HEADER)
        (self.repo / "rules_tests.cpp").write_text(TESTS)
        self.rules = self.repo / "rules.cpp"
        self.rules.write_bytes(RULES)
        (self.repo / ".gitignore").write_text("build/\n")
        git(self.repo, "init", "-q")
        git(self.repo, "add", ".")
        git(self.repo, "commit", "-q", "-m", "fixture")
        self.build = self.repo / "build"
        subprocess.run(["cmake", "-G", "Ninja", "-S", str(self.repo), "-B", str(self.build)], check=True,
                       capture_output=True)

    def tearDown(self):
        self.temp.cleanup()

    def mutants(self, *more, **popen):
        return subprocess.Popen([sys.executable, str(MUTANTS), str(self.rules), "rules_tests", "--build-dir",
                                 str(self.build), *more], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                **popen)

    def test_what_survives_is_listed_what_is_caught_is_not_and_the_file_is_as_it_was(self):
        run = self.mutants()
        out, err = run.communicate(timeout=600)
        self.assertEqual(run.returncode, 0, err)
        listed = [line for line in out.splitlines() if line.startswith("rules.cpp:")]
        self.assertIn("rules.cpp:7: `bool Senior(int age) { return age >= 65; }` -> "
                      "`bool Senior(int age) { return age > 65; }`", listed)
        self.assertIn("rules.cpp:7: `bool Senior(int age) { return age >= 65; }` -> "
                      "`bool Senior(int age) { return age >= 66; }`", listed)
        self.assertFalse([line for line in listed if "Adult" in line], out)
        self.assertIn("rules.cpp:4: did not build: static_assert(kSeats != 4);", out)
        self.assertFalse([line for line in listed if "kSeats = " in line], "a change that did not build")
        self.assertEqual(self.rules.read_bytes(), RULES)

    def test_lines_keeps_the_changes_to_those_lines(self):
        run = self.mutants("--lines", "6-6")
        out, err = run.communicate(timeout=600)
        self.assertEqual(run.returncode, 0, err)
        changed = {line.split(":")[1] for line in out.splitlines() if line.startswith("  [")}
        self.assertEqual(changed, {"6"}, out)
        self.assertEqual(self.rules.read_bytes(), RULES)

    def test_a_file_with_uncommitted_changes_is_refused_and_left_alone(self):
        changed = RULES + b"\n// mine\n"
        self.rules.write_bytes(changed)
        run = self.mutants()
        out, err = run.communicate(timeout=WAIT)
        self.assertNotEqual(run.returncode, 0)
        self.assertIn("uncommitted changes", err)
        self.assertEqual(self.rules.read_bytes(), changed)

    def test_a_stop_during_a_run_puts_the_file_back_and_ends_the_tests(self):
        for signum in (signal.SIGTERM, signal.SIGINT):
            with self.subTest(signal=signal.Signals(signum).name):
                hold = Path(self.temp.name) / f"hold-{signum}"
                run = self.mutants(env={**os.environ, "HOLD": str(hold)})
                deadline = time.monotonic() + WAIT
                while not hold.exists() and run.poll() is None and time.monotonic() < deadline:
                    time.sleep(0.05)
                self.assertTrue(hold.exists(), "the changed tests never started")
                self.assertNotEqual(self.rules.read_bytes(), RULES, "held while a change is in place")
                held = int(hold.read_text())
                run.send_signal(signum)
                out, err = run.communicate(timeout=WAIT)
                self.assertEqual(run.returncode, 130, err)
                self.assertIn("stopped by", err)
                self.assertEqual(self.rules.read_bytes(), RULES)
                with self.assertRaises(ProcessLookupError, msg="the held test run is ended"):
                    os.kill(held, 0)


if __name__ == "__main__":
    unittest.main()
