#!/usr/bin/env python3
"""arvo-dict convert end to end: archived parameter entries of objects the simulator models (written
with the entry encoder of check_arvo_dict_entry.py) become an object dictionary whose XML matches
the expected document canonically; arvo-dict od then reads each of its objects from the simulator
over a pseudo-terminal."""
import os
import re
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_arvo_dict_entry import BARE, Writer, plain_value, put_entry, put_labels  # noqa: E402

USINT = (5, 5, 2, 1)
UINT = (6, 6, 2, 2)
UDINT = (7, 7, 2, 4)


def entry(uid, index, sub, name, type_, access, default=None, fmt=2):
    size = type_[3]
    e = dict(BARE, id=uid, index=index, subIndex=sub, labels=("en", {"en": name}, {}), type=type_, access=access,
             value=plain_value(bytes(size), type_=type_, fmt=fmt))
    if default is not None:
        e["defaults"] = [plain_value(struct.pack("<Q", default)[:size], str(default), type_=type_, fmt=fmt)]
    return e


PLAIN = [
    entry("DeviceType", 0x1000, 0, "Device type", UDINT, 2, fmt=3),
    entry("Controlword", 0x6040, 0, "Controlword", UINT, 4, default=6),
]
IDENTITY = ("Identity", 0x1018, [
    entry("Identity.0", 0x1018, 0, "Highest sub-index supported", USINT, 2, default=4),
    entry("Vendor", 0x1018, 1, "Vendor ID", UDINT, 2),
    entry("Product", 0x1018, 2, "Product code", UDINT, 2),
])

EXPECTED = """<ObjectDictionary>
<ObjectEntry Index="0x1000" SubIndex="0x00" ParameterName="Device type" ObjectType="7" DataType="UInt32"
 AccessType="RO" Unit="" Multiplier="1.000" UserLevels="" PDOMapping="0"/>
<StructuredObjectEntry Index="0x1018" ParameterName="" ObjectType="8">
<ObjectEntry Index="0x1018" SubIndex="0x00" ParameterName="Highest sub-index supported" ObjectType="7"
 DataType="UInt8" AccessType="RO" Unit="" Multiplier="1.000" UserLevels="" DefaultValue="4" PDOMapping="0"/>
<ObjectEntry Index="0x1018" SubIndex="0x01" ParameterName="Vendor ID" ObjectType="7" DataType="UInt32"
 AccessType="RO" Unit="" Multiplier="1.000" UserLevels="" PDOMapping="0"/>
<ObjectEntry Index="0x1018" SubIndex="0x02" ParameterName="Product code" ObjectType="7" DataType="UInt32"
 AccessType="RO" Unit="" Multiplier="1.000" UserLevels="" PDOMapping="0"/>
</StructuredObjectEntry>
<ObjectEntry Index="0x6040" SubIndex="0x00" ParameterName="Controlword" ObjectType="7" DataType="UInt16"
 AccessType="RW" Unit="" Multiplier="1.000" UserLevels="" DefaultValue="6" PDOMapping="0"/>
</ObjectDictionary>
"""


def encode(plain, record):
    w = Writer()
    w.put("i", len(plain) + 1)
    for e in plain[:1]:
        w.string("CParameterEntry")
        put_entry(w, e)
    uid, index, members = record
    w.string("CStructuredParameterEntry")
    w.string(uid)
    w.put("H", index)
    put_labels(w, ("", {}, {}))
    w.put("i", len(members))
    for member in members:
        w.string("CParameterEntry")
        put_entry(w, member)
    for e in plain[1:]:
        w.string("CParameterEntry")
        put_entry(w, e)
    return bytes(w.data)


def canonical(path):
    # Whitespace between elements is no part of the document's content.
    text = subprocess.run(["xmllint", "--noblanks", "--c14n", path], capture_output=True, text=True,
                          check=True).stdout
    return re.sub(r">\s+<", "><", text)


def main():
    arvo_dict, arvo_sim = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as folder:
        os.environ["ARVO_REGISTRY_DIR"] = folder
        source = os.path.join(folder, "parameters.bin")
        with open(source, "wb") as f:
            f.write(encode(PLAIN, IDENTITY))
        converted = os.path.join(folder, "od.xml")
        run = subprocess.run([arvo_dict, "convert", source, "--write", converted], capture_output=True, text=True,
                             timeout=60)
        assert run.returncode == 0, run.stderr
        expected = os.path.join(folder, "expected.xml")
        with open(expected, "w") as f:
            f.write(EXPECTED)
        got, want = canonical(converted), canonical(expected)
        assert got == want, "\n%s\n%s" % (got, want)

        # An entry without access stops the conversion; what came before it is still written.
        bad = [PLAIN[0], dict(PLAIN[1], access=0)]
        with open(source, "wb") as f:
            f.write(encode(bad, IDENTITY))
        run = subprocess.run([arvo_dict, "convert", source], capture_output=True, text=True, timeout=60)
        assert run.returncode == 1 and "no access" in run.stderr, (run.returncode, run.stderr)
        assert run.stdout.count("<ObjectEntry") == 4, run.stdout

        sim = subprocess.Popen([arvo_sim, "--pty"], stdout=subprocess.PIPE, text=True)
        try:
            pty = sim.stdout.readline().strip()
            listing = subprocess.run([arvo_dict, "od", converted, "--device", "ARVO4", "DRAVO SERIAL V2", "RS232",
                                      pty], capture_output=True, text=True, timeout=120)
        finally:
            sim.terminate()
            sim.wait(timeout=20)
        assert listing.returncode == 0, listing.stderr
        values = {}
        for line in listing.stdout.splitlines():
            match = re.match(r"(0x[0-9A-F]{4}) (0x[0-9A-F]{2}) .* = (.*)$", line)
            assert match, line
            values[(match.group(1), match.group(2))] = match.group(3)
        # Objects without a decimal default show their values in hexadecimal.
        want_values = {("0x1000", "0x00"): "0x%08X" % 131474, ("0x1018", "0x00"): "4",
                       ("0x1018", "0x01"): "0x00005A17", ("0x1018", "0x02"): "0x66000001", ("0x6040", "0x00"): "0"}
        assert values == want_values, values
    print("ok")


if __name__ == "__main__":
    main()
