#!/usr/bin/env python3
"""arvo-dict od against the simulator: the simulator writes its objects as XML, arvo-dict lists them
with each readable value read over a pseudo-terminal, and stores the sorted dictionary back as XML
that xmllint reads with the attributes in their order."""
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree


def xpath(path, query):
    return subprocess.run(["xmllint", "--xpath", query, path], capture_output=True, text=True, check=True).stdout


def main():
    arvo_dict, arvo_sim = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as folder:
        os.environ["ARVO_REGISTRY_DIR"] = folder
        source = os.path.join(folder, "od.xml")
        subprocess.run([arvo_sim, "--write-object-dictionary", source], check=True, timeout=20)
        objects = ElementTree.parse(source).getroot().findall("ObjectEntry")
        assert objects, "simulator wrote no objects"

        sim = subprocess.Popen([arvo_sim, "--pty"], stdout=subprocess.PIPE, text=True)
        try:
            pty = sim.stdout.readline().strip()
            stored = os.path.join(folder, "stored.xml")
            listing = subprocess.run([arvo_dict, "od", source, "--device", "ARVO4", "DRAVO SERIAL V2", "RS232", pty,
                                      "--write", stored], capture_output=True, text=True, timeout=120)
        finally:
            sim.terminate()
            sim.wait(timeout=20)
        assert listing.returncode == 0, listing.stderr
        lines = listing.stdout.splitlines()
        assert len(lines) == len(objects), (len(lines), len(objects))
        values = {}
        for line in lines:
            match = re.match(r"(0x[0-9A-F]{4}) (0x[0-9A-F]{2}) (\S+) (\S+) .* = (.*)$", line)
            assert match, line
            values[(match.group(1), match.group(2))] = match.group(5)
        assert values[("0x1000", "0x00")] == "131474", values[("0x1000", "0x00")]
        assert values[("0x1008", "0x00")] == "ARVO4", values[("0x1008", "0x00")]
        for element in objects:
            key = (element.get("Index"), element.get("SubIndex"))
            if element.get("AccessType") == "WO":
                assert values[key] == "(not readable)", (key, values[key])
            else:
                assert not values[key].startswith("(error"), (key, values[key])

        # The stored form: attributes in their order, optional ones only when set.
        first = xpath(stored, "(/ObjectDictionary/ObjectEntry)[1]").strip()
        names = re.findall(r" (\w+)=", first)
        assert names == ["Index", "SubIndex", "ParameterName", "ObjectType", "DataType", "AccessType", "Unit",
                         "Multiplier", "UserLevels", "DefaultValue", "PDOMapping"], names
        assert xpath(stored, "string((/ObjectDictionary/ObjectEntry)[1]/@Multiplier)").strip() == "0.000"
        assert xpath(stored, "count(/ObjectDictionary/ObjectEntry)").strip() == str(len(objects))
    print("ok")


if __name__ == "__main__":
    main()
