"""Writes the probe's icon: one 32 x 32 image stored as a 32-bit bitmap whose alpha is 0 in
every pixel, so that its transparency comes from the AND mask alone (left half transparent,
right half opaque). The colour of pixel (x, y) is blue = x * 8, green = y * 8, red = 0x80."""

import struct
import sys

SIDE = 32


def icon_bytes() -> bytes:
    header = struct.pack("<IiiHHIIiiII", 40, SIDE, SIDE * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = []
    for y in reversed(range(SIDE)):  # bitmaps are stored bottom-up
        rows.append(b"".join(bytes([x * 8, y * 8, 0x80, 0]) for x in range(SIDE)))
    colour = b"".join(rows)
    # AND mask, 1 bit per pixel, rows padded to 32 bits: 1 (transparent) for x < 16.
    mask_row = bytes([0xFF, 0xFF, 0x00, 0x00])
    mask = mask_row * SIDE
    image = header + colour + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIDE, SIDE, 0, 0, 1, 32, len(image), 6 + 16)
    return directory + entry + image


if __name__ == "__main__":
    with open(sys.argv[1], "wb") as out:
        out.write(icon_bytes())
