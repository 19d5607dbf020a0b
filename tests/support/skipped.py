#!/usr/bin/env python3
"""Names every test that skipped, with its reason, from the JUnit report ctest writes
(ctest --output-junit FILE): whole tests that ended with their skip status, and the test
functions a Qt test program skipped inside a run that passed (its "SKIP   :" lines).
ctest itself only counts them, and keeps the reasons in its log. Exits 1 when anything
skipped, or when there is no report to read; 0 when every test ran all of its cases.
Usage: skipped.py junit.xml [where]"""
import re
import sys
import xml.etree.ElementTree as ElementTree

QT_SKIP = re.compile(r"^SKIP\s+:\s+(.*)$")


def reason_of(output, fallback):
    """The lines a test gave as its reason to skip, else the last it said."""
    lines = [line.rstrip() for line in output.splitlines() if line.strip()]
    said = [line for line in lines if line.startswith("SKIP")]
    if said:
        return said
    return lines[-5:] + ([fallback] if fallback else [])


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    where = sys.argv[2] if len(sys.argv) > 2 else "the suite"
    try:
        suite = ElementTree.parse(sys.argv[1]).getroot()
    except (OSError, ElementTree.ParseError) as error:
        print(f"FAIL: no report of {where} to read ({error})")
        return 1
    found = []
    for case in suite.iter("testcase"):
        name = case.get("name")
        output = case.findtext("system-out") or ""
        skipped = case.find("skipped")
        if skipped is not None:
            found.append((name, reason_of(output, skipped.get("message", ""))))
            continue
        for line in output.splitlines():
            match = QT_SKIP.match(line)
            if match:
                # The function, its data tag and the reason, as Qt wrote them.
                found.append((name, [match.group(1)]))
    total = int(suite.get("tests", "0"))
    if not found:
        print(f"{where}: all {total} tests ran, none skipped")
        return 0
    print()
    print("!" * 78)
    print(f"!!! {where}: {len(found)} SKIPPED, which is not passed:")
    for name, reason in found:
        print(f"!!!   {name}")
        for line in reason:
            print(f"!!!       {line}")
    print("!" * 78)
    return 1


if __name__ == "__main__":
    sys.exit(main())
