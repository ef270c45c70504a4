#!/usr/bin/env python3
"""Compares two renders of the same input: same format and length, and no sample further apart
than the given limit. Prints the largest difference found."""
import struct
import sys


def float_samples(path):
    with open(path, "rb") as stream:
        data = stream.read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        sys.exit(f"{path}: not a WAV file")
    position, fmt, samples = 12, None, None
    while position + 8 <= len(data):
        chunk, size = data[position:position + 4], struct.unpack_from("<I", data, position + 4)[0]
        body = data[position + 8:position + 8 + size]
        if chunk == b"fmt ":
            fmt = struct.unpack_from("<HHIIHH", body)
        elif chunk == b"data":
            samples = body
        position += 8 + size + (size & 1)
    if fmt is None or samples is None:
        sys.exit(f"{path}: no format or data chunk")
    tag, channels, rate, _, _, bits = fmt
    if tag != 3 or bits != 32:
        sys.exit(f"{path}: not 32-bit float samples")
    return (channels, rate), struct.unpack(f"<{len(samples) // 4}f", samples)


def main():
    first, second, limit = sys.argv[1], sys.argv[2], float(sys.argv[3])
    format_a, a = float_samples(first)
    format_b, b = float_samples(second)
    if format_a != format_b or len(a) != len(b):
        sys.exit(f"different shapes: {format_a} x {len(a)} against {format_b} x {len(b)}")
    largest = max((abs(x - y) for x, y in zip(a, b)), default=0.0)
    print(f"largest difference {largest:.3g} over {len(a)} samples")
    if not largest <= limit:
        sys.exit(f"renders differ by {largest:.3g}, more than {limit:.3g}")


if __name__ == "__main__":
    main()
