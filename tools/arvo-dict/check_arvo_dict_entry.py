#!/usr/bin/env python3
"""Writes archived parameter entries with a struct encoder written from the entry's field table,
has arvo-dict entry print them and store them back, and decodes what it stored with the matching
struct decoder: both directions of the archive form are checked against this file's reading of it."""
import os
import struct
import subprocess
import sys
import tempfile


class Writer:
    def __init__(self):
        self.data = bytearray()

    def put(self, fmt, *values):
        self.data += struct.pack("<" + fmt, *values)

    def string(self, text):
        raw = text.encode("latin-1")
        if len(raw) < 0xFF:
            self.put("B", len(raw))
        elif len(raw) < 0xFFFE:
            self.put("BH", 0xFF, len(raw))
        else:
            self.put("BHI", 0xFF, 0xFFFF, len(raw))
        self.data += raw

    def texts(self, items):
        self.put("i", len(items))
        for item in items:
            self.string(item)


class Reader:
    def __init__(self, data):
        self.data, self.pos = data, 0

    def take(self, fmt):
        values = struct.unpack_from("<" + fmt, self.data, self.pos)
        self.pos += struct.calcsize("<" + fmt)
        return values if len(values) > 1 else values[0]

    def string(self):
        length = self.take("B")
        if length == 0xFF:
            length = self.take("H")
            if length == 0xFFFF:
                length = self.take("I")
        text = self.data[self.pos:self.pos + length].decode("latin-1")
        self.pos += length
        return text

    def texts(self):
        return [self.string() for _ in range(self.take("i"))]


# --- the parts an entry holds ---------------------------------------------------------------

def put_labels(w, labels):
    language, names, descriptions = labels
    w.string(language)
    for table in (names, descriptions):
        w.put("i", len(table))
        for key in sorted(table):
            w.string(key)
            w.string(table[key])


def get_labels(r):
    language = r.string()
    tables = []
    for _ in range(2):
        tables.append({r.string(): r.string() for _ in range(r.take("i"))})
    return (language, tables[0], tables[1])


def put_value(w, v):
    # A value with an optional simple type (kind code, type code, size unit, size count).
    w.put("i", 1 if v["type"] else 0)
    if v["type"]:
        w.put("iiii", *v["type"])
    w.put("i", len(v["data"]))
    w.data += v["data"]
    w.put("i", 0)  # no reference
    w.put("i", 0)  # no math function
    w.put("ddi", v["multiplier"], v["offset"], v["places"])
    w.put("i", 0)  # no user message
    w.string(v["text"])
    w.string(v["encoding"])
    w.string(v["enumEntry"])
    w.put("i", v["format"])
    w.put("i", 0)  # no conditional support
    w.string("")


def get_value(r):
    v = {"type": r.take("iiii") if r.take("i") else None}
    length = r.take("i")
    v["data"] = bytes(r.data[r.pos:r.pos + length])
    r.pos += length
    assert r.take("i") == 0 and r.take("i") == 0, "reference or math function in a plain value"
    v["multiplier"], v["offset"], v["places"] = r.take("ddi")
    assert r.take("i") == 0
    v["text"], v["encoding"], v["enumEntry"] = r.string(), r.string(), r.string()
    v["format"] = r.take("i")
    assert r.take("i") == 0 and r.string() == ""
    return v


def put_support(w, s):
    # uniqueID, active, cases (none here), communication error (uniqueID, code, labels), its IDRef.
    w.string(s["id"])
    w.put("i", s["active"])
    w.put("i", 0)
    w.put("i", 1 if s["error"] else 0)
    if s["error"]:
        w.string(s["error"][0])
        w.put("I", s["error"][1])
        put_labels(w, s["error"][2])
    w.string(s["errorRef"])


def get_support(r):
    s = {"id": r.string(), "active": r.take("i")}
    assert r.take("i") == 0, "cases"
    s["error"] = (r.string(), r.take("I"), get_labels(r)) if r.take("i") else None
    s["errorRef"] = r.string()
    return s


def put_restrictions(w, items):
    w.put("Q", len(items))  # these two lists are counted with 64 bits
    for flag, name in items:
        w.put("i", flag)
        w.string(name)


def get_restrictions(r):
    return [(r.take("i"), r.string()) for _ in range(r.take("Q"))]


# --- the 23 steps --------------------------------------------------------------------------

def put_entry(w, e):
    w.string(e["id"])
    w.put("H", e["index"])
    put_labels(w, e["labels"])
    w.put("iiii", e["persistent"], e["cto"], e["set"], e["debugOnly"])
    w.put("B", e["subIndex"])
    w.put("i", 1 if e["type"] else 0)
    if e["type"]:
        w.put("iiii", *e["type"])
    w.string(e["typeRef"])
    w.put("i", e["access"])
    put_value(w, e["value"])
    w.string(e["flagsRef"])
    w.put("i", e["pdo"])
    w.string(e["fieldbus"])
    put_restrictions(w, e["fieldbusRestrictions"])
    w.string(e["controller"])
    put_restrictions(w, e["controllerRestrictions"])
    w.put("i", 0)  # units
    w.texts(e["unitRefs"])
    w.texts(e["quantityRefs"])
    w.put("i", e["unitsEvaluated"])
    w.put("i", 0)  # allowed values
    w.texts(e["allowedRefs"])
    w.put("i", len(e["defaults"]))
    for value in e["defaults"]:
        put_value(w, value)
    w.texts(e["userLevels"])
    w.put("i", 1 if e["spinner"] else 0)
    if e["spinner"]:
        w.put("idII", *e["spinner"])
    w.put("i", 1 if e["support"] else 0)
    if e["support"]:
        put_support(w, e["support"])
    w.string(e["supportRef"])


def get_entry(r):
    e = {"id": r.string(), "index": r.take("H"), "labels": get_labels(r)}
    e["persistent"], e["cto"], e["set"], e["debugOnly"] = r.take("iiii")
    e["subIndex"] = r.take("B")
    e["type"] = r.take("iiii") if r.take("i") else None
    e["typeRef"] = r.string()
    e["access"] = r.take("i")
    e["value"] = get_value(r)
    e["flagsRef"] = r.string()
    e["pdo"] = r.take("i")
    e["fieldbus"] = r.string()
    e["fieldbusRestrictions"] = get_restrictions(r)
    e["controller"] = r.string()
    e["controllerRestrictions"] = get_restrictions(r)
    assert r.take("i") == 0, "units"
    e["unitRefs"], e["quantityRefs"] = r.texts(), r.texts()
    e["unitsEvaluated"] = r.take("i")
    assert r.take("i") == 0, "allowed values"
    e["allowedRefs"] = r.texts()
    e["defaults"] = [get_value(r) for _ in range(r.take("i"))]
    e["userLevels"] = r.texts()
    e["spinner"] = r.take("idII") if r.take("i") else None
    e["support"] = get_support(r) if r.take("i") else None
    e["supportRef"] = r.string()
    return e


def encode_file(entries):
    w = Writer()
    w.put("i", len(entries))
    for entry in entries:
        w.string("CParameterEntry")
        put_entry(w, entry)
    return bytes(w.data)


def decode_file(data):
    r = Reader(data)
    entries = []
    for _ in range(r.take("i")):
        assert r.string() == "CParameterEntry"
        entries.append(get_entry(r))
    assert r.pos == len(data), "%d bytes left" % (len(data) - r.pos)
    return entries


UINT = (6, 6, 2, 2)  # kind, type code, size in bytes (unit 2) of 2


def plain_value(data, text="", type_=UINT, fmt=2):
    return {"type": type_, "data": data, "multiplier": 1.0, "offset": 0.0, "places": 0, "text": text,
            "encoding": "", "enumEntry": "", "format": fmt}


FULL = {
    "id": "Speed", "index": 0x2010, "labels": ("en", {"en": "Speed"}, {"en": "Set speed"}),
    "persistent": 1, "cto": 1, "set": 0, "debugOnly": 1, "subIndex": 3, "type": UINT, "typeRef": "UINT",
    "access": 4, "value": plain_value(struct.pack("<H", 1500), "1500"), "flagsRef": "Flags_RXPDO", "pdo": 2,
    "fieldbus": "EtherCAT", "fieldbusRestrictions": [(1, "CANopen"), (0, "EtherCAT")],
    "controller": "", "controllerRestrictions": [(1, "Small")],
    "unitRefs": ["rpm"], "quantityRefs": ["velocity", "angle"], "unitsEvaluated": 1, "allowedRefs": ["AV"],
    "defaults": [plain_value(struct.pack("<H", 1000), "1000")], "userLevels": ["Expert"],
    "spinner": (2, 0.25, 3, 4),
    "support": {"id": "CS", "active": 1, "error": ("Lost", 0x81100000, ("en", {"en": "Lost"}, {})),
                "errorRef": "Lost"},
    "supportRef": "CS",
}
BARE = {
    "id": "Bare", "index": 0x1000, "labels": ("", {}, {}), "persistent": 0, "cto": 0, "set": 0, "debugOnly": 0,
    "subIndex": 0, "type": None, "typeRef": "", "access": 0, "value": plain_value(b"", type_=None, fmt=0),
    "flagsRef": "", "pdo": 0, "fieldbus": "", "fieldbusRestrictions": [], "controller": "",
    "controllerRestrictions": [], "unitRefs": [], "quantityRefs": [], "unitsEvaluated": 0, "allowedRefs": [],
    "defaults": [], "userLevels": [], "spinner": None, "support": None, "supportRef": "",
}


def main():
    tool = sys.argv[1]
    failures = []

    def check(name, got, want):
        if got != want:
            failures.append("%s: got %r, want %r" % (name, got, want))

    with tempfile.TemporaryDirectory() as folder:
        source = os.path.join(folder, "entries.bin")
        stored = os.path.join(folder, "stored.bin")
        encoded = encode_file([FULL, BARE])
        with open(source, "wb") as f:
            f.write(encoded)
        run = subprocess.run([tool, "entry", source, "--store", stored], capture_output=True, text=True)
        check("exit", (run.returncode, run.stderr), (0, ""))
        lines = [line.strip() for line in run.stdout.splitlines()]
        check("printed", lines, [
            'entry: Speed 0x2010.3 "Speed"',
            "type: CParameterSimpleDataType code 6 bits 16",
            "access: 4",
            "value: dc05 1500",
            "range: 0 .. 65535",
            "values: -",
            "default: 1000",
            'entry: Bare 0x1000.0 ""',
            "type: -",
            "access: 0",
            "value:  -",
            "range: -",
            "values: -",
            "default: -",
        ])
        if run.returncode == 0:
            with open(stored, "rb") as f:
                back = f.read()
            check("stored entries", decode_file(back), [FULL, BARE])
            check("stored bytes", back.hex(), encoded.hex())

        # Counts beyond the data are refused before anything is made for them.
        bad = bytearray(encode_file([BARE]))
        restriction_count = bad.index(struct.pack("<Q", 0))
        bad[restriction_count:restriction_count + 8] = struct.pack("<Q", 1 << 60)
        for name, data in (("restriction count", bytes(bad)), ("entry count", struct.pack("<i", 1 << 30)),
                           ("cut", encoded[:-5])):
            with open(source, "wb") as f:
                f.write(data)
            run = subprocess.run([tool, "entry", source], capture_output=True, text=True)
            check(name + " exit", run.returncode, 1)
            check(name + " message", "archive" in run.stderr, True)

    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
