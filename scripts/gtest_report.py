"""gtest's own report of one run of a test program (its XML, --gtest_output=xml:<file> or
GTEST_OUTPUT), read: each test it selected and what became of it. Shared by scripts/test and
scripts/tsan, so that neither reads the printed text, which the GTEST_* settings change."""
import xml.etree.ElementTree as ET
from typing import NamedTuple


class Test(NamedTuple):
    name: str  # <suite>.<test>
    # passed, failed, skipped, disabled, or unstarted: selected but never begun, as every
    # test is when a global environment's SetUp skips (gtest then calls them completed).
    outcome: str
    reason: str  # a skip's message without its <file>:<line>, or ""


def read(path):
    """The tests of the report at path, in its order."""
    tests = []
    for suite in ET.parse(path).getroot().iter("testsuite"):
        for case in suite.iter("testcase"):
            name = f"{suite.get('name')}.{case.get('name')}"
            skipped = case.find("skipped")
            reason = ""
            if case.get("status") != "run":
                outcome = "disabled"
            elif case.find("failure") is not None:
                outcome = "failed"
            elif skipped is not None or case.get("result") == "skipped":
                outcome = "skipped"
                message = skipped.get("message", "") if skipped is not None else ""
                reason = " ".join(line for line in message.splitlines()[1:] if line.strip())
            # A test that began has the time it began; one that never did, the clock's zero
            # in local time, 1969 or 1970.
            elif case.get("timestamp", "")[:4] < "2000":
                outcome = "unstarted"
            else:
                outcome = "passed"
            tests.append(Test(name, outcome, reason))
    return tests


def ran(tests):
    """The names of the tests that ran to their end, passed or failed."""
    return [t.name for t in tests if t.outcome in ("passed", "failed")]
