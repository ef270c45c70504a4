#!/usr/bin/env python3
"""Writes factory-presets.expected.xml, the preset file expected from the factory set, from the
hand-kept table factory-presets.tsv. It does not use the plug-in's code: it follows the rules of
juce::XmlElement::writeTo with a default TextFormat (CR LF line ends, two-space indentation,
attributes wrapped once a line's attributes exceed 60 characters) on its own."""

import csv
import pathlib

HERE = pathlib.Path(__file__).parent
NEWLINE = "\r\n"
WRAP = 60

TYPE_NAMES = {1: "Classic", 2: "Log2", 3: "Linear", 4: "LinLog", 5: "LogLin", 6: "Analog", 7: "Chaos",
              15: "Black-Scholes"}
VALUE_COLUMNS = ["kappa", "gamma", "lambda", "theta", "feedback", "tilt", "ceiling", "attack", "release", "trim"]
LEGAL = set("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,;:-()_+=?!$#@[]/|*%~{}'\\")
ESCAPES = {"&": "&amp;", '"': "&quot;", ">": "&gt;", "<": "&lt;"}


def escape(text):
    return "".join(c if c in LEGAL else ESCAPES.get(c, "&#%d;" % ord(c)) for c in text)


def number(text):
    # The table's values are short decimals; whole numbers are written with one decimal.
    return text if "." in text else text + ".0"


def element(indent, tag, attributes, closing):
    out = " " * indent + "<" + tag
    line_length = 0
    for name, value in attributes:
        if line_length > WRAP:
            out += NEWLINE + " " * (indent + len(tag) + 1)
            line_length = 0
        attribute = ' %s="%s"' % (name, escape(value))
        out += attribute
        line_length += len(attribute)
    return out + closing


def main():
    with open(HERE / "factory-presets.tsv", newline="") as table:
        rows = list(csv.DictReader(table, delimiter="\t"))

    groups = {}
    for row in rows:
        groups.setdefault(int(row["algorithm"]), []).append(row)

    text = '<?xml version="1.0" encoding="UTF-8"?>' + NEWLINE + NEWLINE
    text += element(0, "SinewhorlPresets", [("version", "1.0")], ">")
    for algorithm in sorted(groups):
        text += NEWLINE + element(2, "Algorithm", [("type", TYPE_NAMES.get(algorithm, "")), ("id", str(algorithm))], ">")
        for row in groups[algorithm]:
            attributes = [("id", row["preset"]), ("description", row["description"])]
            attributes += [(name, number(row[name])) for name in VALUE_COLUMNS]
            text += NEWLINE + element(4, "Preset", attributes, "/>")
        text += NEWLINE + "  </Algorithm>"
    text += NEWLINE + "</SinewhorlPresets>" + NEWLINE

    (HERE / "factory-presets.expected.xml").write_bytes(text.encode("utf-8"))


if __name__ == "__main__":
    main()
