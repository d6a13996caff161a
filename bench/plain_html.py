#!/usr/bin/env python3
"""The ledger of scripts/bench as a plain HTML table, written row by row as the rows come.
usage: plain_html.py DATABASE OUTPUT"""
import html
import sqlite3
import sys


def amount(value):
    return f"{value:,.2f}".replace(",", "\u00a0").replace(".", ",")


def main(database, output):
    rows = sqlite3.connect(database).execute(
        "SELECT Ucet, strftime('%d.%m.%Y', Datum), Doklad, SText, Kc FROM Denik ORDER BY Ucet, ID")
    with open(output, "w", encoding="utf-8") as out:
        out.write('<!DOCTYPE html>\n<html lang="cs">\n<head>\n<meta charset="utf-8">\n<title>Hlavní kniha</title>\n'
                  "<style>td { font: 9pt sans-serif; white-space: nowrap; } .r { text-align: right; }"
                  " .b { font-weight: bold; }</style>\n</head>\n<body>\n<table>\n"
                  '<tr><td colspan="4" class="b">Hlavní kniha</td></tr>\n')
        account, total, sum_ = None, 0.0, 0.0

        def close_group():
            out.write(f'<tr><td></td><td></td><td class="b">Obrat</td><td class="r b">{amount(sum_)}</td></tr>\n')

        for row in rows:
            if row[0] != account:
                if account is not None:
                    close_group()
                account, sum_ = row[0], 0.0
                out.write(f'<tr><td colspan="4" class="b">{html.escape(account)}</td></tr>\n')
            out.write(f"<tr><td>{row[1]}</td><td>{html.escape(row[2])}</td><td>{html.escape(row[3])}</td>"
                      f'<td class="r">{amount(row[4])}</td></tr>\n')
            sum_ += row[4]
            total += row[4]
        if account is not None:
            close_group()
        out.write(f'<tr><td></td><td></td><td class="b">Celkem</td><td class="r b">{amount(total)}</td></tr>\n'
                  "</table>\n</body>\n</html>\n")


main(*sys.argv[1:])
