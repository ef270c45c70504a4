#!/usr/bin/env python3
"""Writes the fuzz seeds too large to keep in the repository: the reproducers of the framework
parser's faults that need size (quadratic time, stack overflow) and the largest documents the
limits admit. Usage: make_large_seeds.py OUTPUT_FOLDER (one sub-folder per fuzz target)."""

import os
import struct
import sys

MEBIBYTE = 1024 * 1024


def state_block(text):
    data = text.encode("utf-8")
    return b"VC2!" + struct.pack("<I", len(data)) + data + b"\0"


def preset_document(inner):
    return ('<?xml version="1.0" encoding="UTF-8"?>\r\n\r\n<SinewhorlPresets version="1.0">'
            + inner + "</SinewhorlPresets>\r\n")


def seeds():
    million_references = preset_document(
        '<Algorithm id="1"><Preset id="1" description="' + "&lt;" * 1000000 + '"/></Algorithm>')
    deep_state = state_block('<?xml version="1.0" encoding="UTF-8"?> <PARAMETERS>'
                             + "<PARAM>" * 30000 + "</PARAM>" * 30000 + "</PARAMETERS>")
    deep_state_within_limit = state_block('<?xml version="1.0" encoding="UTF-8"?> <PARAMETERS>'
                                          + "<P>" * 4000 + "</P>" * 4000 + "</PARAMETERS>")
    most_elements = "<r>" + "<a/>" * ((MEBIBYTE - 8) // 4) + "</r>"
    most_text_references = "<r>" + "&lt;" * ((MEBIBYTE - 8) // 4) + "</r>"
    spread_references = "<r>" + ('<a b="' + "&lt;" * 64 + '"/>') * (MEBIBYTE // 270) + "</r>"
    deep_settings = "<PROPERTIES>" + "<a>" * 200000 + "</a>" * 200000 + "</PROPERTIES>"
    nested_value = ('<PROPERTIES><VALUE name="x" val="' + "&lt;a&gt;" * 100000 + '"/></PROPERTIES>')
    return {
        "preset/million-references.xml": million_references,
        "preset/most-elements.xml": most_elements,
        "state/deep-nesting.bin": deep_state,
        "state/deep-nesting-within-limit.bin": deep_state_within_limit,
        "settings/deep-nesting.xml": deep_settings,
        "settings/nested-value.xml": nested_value,
        "settings/most-text-references.xml": "<PROPERTIES>" + most_text_references + "</PROPERTIES>",
        "admission/million-references.xml": million_references,
        "admission/most-elements.xml": most_elements,
        "admission/most-text-references.xml": most_text_references,
        "admission/spread-references.xml": spread_references,
    }


def main():
    output = sys.argv[1]
    for name, content in seeds().items():
        path = os.path.join(output, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as file:
            file.write(content if isinstance(content, bytes) else content.encode("utf-8"))


if __name__ == "__main__":
    main()
