#!/usr/bin/env python3
"""The comparison of the Linux and the Windows data folders: dates and times
are left out, every other byte counts, and the export renamed by the Windows
save dialog is paired with the Linux one.

  python3 scripts/tests/test_compare_detective_files.py
"""
import contextlib
import importlib.util
import io
import os
import struct
import tempfile
import unittest

here = os.path.dirname(os.path.abspath(__file__))
script = importlib.util.spec_from_file_location("compare", os.path.join(here, "..", "compare-detective-files.py"))
compare = importlib.util.module_from_spec(script)
script.loader.exec_module(compare)


def word_record(start, hits):
    # version, start time, then counters
    return struct.pack("<Hd", 2, start) + bytes([hits]) * 16


class Folders(unittest.TestCase):
    def run_on(self, linux_files, windows_files):
        with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
            for folder, files in ((a, linux_files), (b, windows_files)):
                for name, data in files.items():
                    with open(os.path.join(folder, name), "wb") as f:
                        f.write(data)
            out = io.StringIO()
            with contextlib.redirect_stdout(out):
                rc = compare.main(a, b)
            return rc, out.getvalue()

    def test_cases(self):
        exp_lin = b"TYP\tDatum\tZeit\r\nWORT\t12/16/2026\t4:58:01 PM\t0.00\t100.00\t\t\t\r\n"
        exp_win = b"TYP\tDatum\tZeit\r\nWORT\t16.12.2026\t16:58:02\t0.00\t100.00\t\t\t\r\n"
        exp_other = b"TYP\tDatum\tZeit\r\nWORT\t16.12.2026\t16:58:02\t0.00\t50.00\t\t\t\r\n"
        summary = b"\x01" * 8 + b"\x05" * 16
        cases = [
            ("records differing only in their start times",
             {"AnnaWS_26_12.dat": word_record(46000.5, 1) + word_record(46000.6, 2)},
             {"AnnaWS_26_12.dat": word_record(46001.5, 1) + word_record(46001.7, 2)}, 0),
            ("a counter differs", {"AnnaWS_26_12.dat": word_record(46000.5, 1)},
             {"AnnaWS_26_12.dat": word_record(46000.5, 2)}, 1),
            ("summary differing only in its date", {"AnnaWS.dat": summary},
             {"AnnaWS.dat": b"\x02" * 8 + b"\x05" * 16}, 0),
            ("summary value differs", {"AnnaWS.dat": summary}, {"AnnaWS.dat": b"\x01" * 8 + b"\x06" * 16}, 1),
            ("a file only on one side", {"Anna.mnu": b"x" * 10}, {"Anna.mnu": b"y" * 10, "AnnaBK.dat": b""}, 1),
            ("export renamed by the save dialog, dates in other formats", {"Anna.exp": exp_lin},
             {"Anna.exp.DAT": exp_win}, 0),
            ("export with another value", {"Anna.exp": exp_lin}, {"Anna.exp.DAT": exp_other}, 1),
            ("export under a name that is not the dialog's", {"Anna.exp": exp_lin}, {"Anna.txt": exp_win}, 1),
        ]
        for what, linux, windows, want in cases:
            with self.subTest(what):
                rc, out = self.run_on(linux, windows)
                self.assertEqual(rc, want, out)

    def test_the_renamed_export_is_reported(self):
        rc, out = self.run_on({"Anna.exp": b"TYP\r\n"}, {"Anna.exp.DAT": b"TYP\r\n"})
        self.assertEqual(rc, 0)
        self.assertIn("Anna.exp.DAT", out)


if __name__ == "__main__":
    unittest.main()
