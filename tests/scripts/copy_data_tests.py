#!/usr/bin/env python3
"""The build's data copy (scripts/copy-data.cmake): a second copy with nothing changed touches nothing, a changed
or new file is copied, and the copy keeps the folders' shape."""
import os
import subprocess
import sys
import tempfile
import time
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "copy-data.cmake")
CMAKE = os.environ.get("CMAKE_COMMAND", "cmake")


def copy(source, destination):
    return subprocess.run([CMAKE, f"-DSOURCE={source}", f"-DDESTINATION={destination}", "-P", SCRIPT],
                          capture_output=True, text=True)


class CopyDataTests(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.source = os.path.join(self.folder.name, "data")
        self.destination = os.path.join(self.folder.name, "build")
        for rel, text in {"shaders/a.vsh": "void main() {}\n", "xml/list.xml": "<list/>\n", "top.txt": "top\n"}.items():
            path = os.path.join(self.source, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        os.makedirs(os.path.join(self.source, "empty"))

    def tearDown(self):
        self.folder.cleanup()

    def read(self, rel):
        with open(os.path.join(self.destination, rel), encoding="utf-8") as f:
            return f.read()

    def test_a_second_copy_leaves_unchanged_files_alone_and_takes_changed_and_new_ones(self):
        self.assertEqual(copy(self.source, self.destination).returncode, 0)
        self.assertEqual(self.read("shaders/a.vsh"), "void main() {}\n")
        self.assertEqual(self.read("top.txt"), "top\n")
        self.assertTrue(os.path.isdir(os.path.join(self.destination, "empty")))
        # A copied file marked as touched by the build: an unchanged source must not overwrite it again.
        kept = os.path.join(self.destination, "xml/list.xml")
        inode = os.stat(kept).st_ino
        copied_at = os.stat(kept).st_mtime_ns
        time.sleep(0.01)
        # Changed within the same second as the first copy: the bytes decide, not the time stamps.
        changed = os.path.join(self.source, "top.txt")
        with open(changed, "w", encoding="utf-8") as f:
            f.write("changed\n")
        with open(os.path.join(self.source, "shaders/b.fsh"), "w", encoding="utf-8") as f:
            f.write("new\n")
        result = copy(self.source, self.destination)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(os.stat(kept).st_ino, inode)
        self.assertEqual(os.stat(kept).st_mtime_ns, copied_at)
        self.assertEqual(self.read("top.txt"), "changed\n")
        self.assertEqual(self.read("shaders/b.fsh"), "new\n")

    def test_without_its_folders_it_fails_with_its_usage(self):
        result = subprocess.run([CMAKE, "-P", SCRIPT], capture_output=True, text=True)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("-DSOURCE", result.stderr)


if __name__ == "__main__":
    sys.exit(unittest.main())
