#!/usr/bin/env python3
"""Prints the CRC table of DravoSerialV2FrameTest.cpp: random frame bodies (opcode, word count,
data) and their serial CRC, computed independently as CRC-16/XMODEM (binascii.crc_hqx) over the
body with the two bytes of every 16-bit word swapped. Run it again to make a new table."""
import binascii
import random

rng = random.Random(19)


def serial_crc(body: bytes) -> int:
    swapped = bytearray()
    for i in range(0, len(body) // 2 * 2, 2):
        swapped += bytes([body[i + 1], body[i]])
    return binascii.crc_hqx(bytes(swapped), 0)


for words in [0, 1, 2, 3, 7, 16, 64, 255]:
    data = bytes(rng.randrange(256) for _ in range(2 * words))
    body = bytes([rng.randrange(256), words]) + data
    text = body.hex()
    pieces = [text[i:i + 96] for i in range(0, len(text), 96)]
    print('    {0x%04X, "%s"},' % (serial_crc(body), '"\n             "'.join(pieces)))
