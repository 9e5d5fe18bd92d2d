#!/usr/bin/env python3
"""Which lines of a program's log fail an autoplay or walker run (scripts/autoplay's failing_lines): a panic
that play goes on from passes with its whole report, stack walk included; any other panic, an assertion or a
leak report fails."""
import importlib.machinery
import importlib.util
import os
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "autoplay")
_loader = importlib.machinery.SourceFileLoader("autoplay", SCRIPT)
_spec = importlib.util.spec_from_loader("autoplay", _loader)
AUTOPLAY = importlib.util.module_from_spec(_spec)
_loader.exec_module(AUTOPLAY)

RULE = "-" * 49


def panic_block(message):
    """A panic report as the program writes it, with the stack walk's frames."""
    return ["", RULE, "Panic", RULE, message, RULE, "../game/entities/fruit_challenge.cpp(340) :  error : ",
            "(Line Not Found!):\tFailed to find symbol for address: 0x000055E0E296504E (error: 0x0)", "",
            "(Line Not Found!):\tVellum::Report::Panic(char const*, char const*, int, std::atomic<bool>&)"
            "( --Params Not Available-- )", "", "(Line Not Found!):\tmain( --Params Not Available-- )", "", RULE]


class FailingLinesTests(unittest.TestCase):
    def test_each_log_fails_by_the_lines_it_should(self):
        allowed = panic_block("Couldnt find a old fruit!")
        other = panic_block("The wave has no fruit left")
        cases = [
            ("an allowed panic with its frames", ["SlashEntity> cut peach"] + allowed + ["SFXPlay: Throw-fruit"], []),
            ("two allowed panics in a row", allowed + allowed, []),
            ("another panic", other, ["Panic", other[9]]),
            ("an allowed panic, then another", allowed + other, ["Panic", other[9]]),
            ("an assertion after an allowed panic", allowed + ["Assertion failure: x"], ["Assertion failure: x"]),
            ("a leak report", ["Leaks detected: 2 blocks"], ["Leaks detected: 2 blocks"]),
        ]
        for name, lines, expected in cases:
            with self.subTest(name):
                self.assertEqual(AUTOPLAY.failing_lines(lines), expected)


if __name__ == "__main__":
    unittest.main()
