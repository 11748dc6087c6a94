#!/usr/bin/env python3
"""Writes resources/month2rows.json: the week rows of every month 1901-01 ... 2099-12.

A month's grid starts on Monday, so its rows are (leading blanks + days + 6) // 7.
The application computes the same numbers when the file is missing; shipping them
only saves that work at start-up. The source is the Gregorian calendar itself.

Usage (from the repository root):
    python3 tools/generate_month_rows.py resources/month2rows.json
"""
import calendar
import json
import sys

FIRST_YEAR, LAST_YEAR = 1901, 2099


def week_rows(year, month):
    leading, days = calendar.monthrange(year, month)  # weekday of day 1: Monday = 0
    return (leading + days + 6) // 7


def main():
    rows = {
        f"{year:04d}-{month:02d}": week_rows(year, month)
        for year in range(FIRST_YEAR, LAST_YEAR + 1)
        for month in range(1, 13)
    }
    with open(sys.argv[1], "w", encoding="utf-8") as out:
        json.dump(rows, out, indent=0)
        out.write("\n")


if __name__ == "__main__":
    main()
