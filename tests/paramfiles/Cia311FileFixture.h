// tests/paramfiles/Cia311FileFixture.h
#pragma once

// A CiA 311 device configuration as other tools write it, made by python's ElementTree, and the
// dictionary it holds.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace arvo {

// Writes a CiA 311 device configuration as other tools write it: the profiles known by their
// class and body type (no "communicationEntityType", which defaults to slave), pretty-printed,
// with the CiA 311 namespace either the default one or on the prefix "co" (argument 2: "default"
// or "prefixed"), after a byte order mark in the prefixed form. Argument 3: the actual value of
// 0x2005; argument 4, when "2005", leaves out the other writable objects (for a controller that
// has none of them).
constexpr char k_Cia311FileScript[] = R"PY(
import sys, xml.etree.ElementTree as ET
NS, XSI = 'http://www.canopen.org/xml/1.0', 'http://www.w3.org/2001/XMLSchema-instance'
prefixed = sys.argv[2] == 'prefixed'
ET.register_namespace('co' if prefixed else '', NS)
ET.register_namespace('xsi', XSI)
def el(parent, tag, text=None, **attrs):
    e = ET.Element('{%s}%s' % (NS, tag), attrs) if parent is None else ET.SubElement(parent, '{%s}%s' % (NS, tag), attrs)
    if text is not None:
        e.text = text
    return e
def profile(root, identification, class_id, body_type):
    p = el(root, 'ISO15745Profile')
    h = el(p, 'ProfileHeader')
    for tag, text in (('ProfileIdentification', identification), ('ProfileRevision', '1.1'), ('ProfileName', 'Drive'),
                      ('ProfileSource', ''), ('ProfileClassID', class_id)):
        el(h, tag, text)
    r = el(h, 'ISO15745Reference')
    for tag, text in (('ISO15745Part', '1'), ('ISO15745Edition', '1'), ('ProfileTechnology', 'CANopen')):
        el(r, tag, text)
    body = el(p, 'ProfileBody', fileName='drive.xdc', fileCreator='A tool', fileCreationDate='2025-03-04',
              fileCreationTime='10:11:12', fileVersion='2')
    body.set('{%s}type' % XSI, body_type)
    return body
root = el(None, 'ISO15745ProfileContainer')
root.set('{%s}schemaLocation' % XSI, NS + ' CANopen.xsd')
device = profile(root, 'CANopen device profile', 'Device', 'ProfileBody_Device_CANopen')
identity = el(device, 'DeviceIdentity')
el(identity, 'vendorName', 'Dravo')
el(identity, 'vendorID', '0x00005A17')
el(identity, 'productName', 'ARVO2 P 24/2')
el(identity, 'productID', '0x71100000')
for kind, text in (('SW', '0x2126'), ('HW', '0x7110')):
    el(identity, 'version', text, versionType=kind)
comm = profile(root, 'CANopen communication network profile', 'CommunicationNetwork',
               'ProfileBody_CommunicationNetwork_CANopen')
objects = el(el(comm, 'ApplicationLayers'), 'CANopenObjectList')
def obj(index, name, object_type, **attrs):
    return el(objects, 'CANopenObject', index=index, name=name, objectType=object_type, **attrs)
def sub(o, index, name, **attrs):
    el(o, 'CANopenSubObject', subIndex=index, name=name, objectType='7', **attrs)
obj('1000', 'Device type', '7', dataType='0007', accessType='ro', defaultValue='0x00020192', PDOmapping='no')
o = obj('1018', 'Identity object', '9', subNumber='3')
sub(o, '00', 'Highest sub-index supported', dataType='0005', accessType='const', defaultValue='2', PDOmapping='no')
sub(o, '01', 'Vendor-ID', dataType='0007', accessType='ro', defaultValue='0x00005A17', PDOmapping='no')
sub(o, '02', 'Product code', dataType='0007', accessType='ro', PDOmapping='no')
only_2005 = len(sys.argv) > 4 and sys.argv[4] == '2005'
if not only_2005:
    o = obj('1600', 'RPDO mapping parameter', '9', subNumber='3')
    sub(o, '00', 'Number of mapped objects', dataType='0005', accessType='rw', defaultValue='2', PDOmapping='no')
    sub(o, '01', 'Mapping entry 1', dataType='0007', accessType='rw', defaultValue='0x60400010', PDOmapping='no')
    sub(o, '02', 'Mapping entry 2', dataType='0007', accessType='rw', defaultValue='0x60600008', PDOmapping='no')
obj('2005', 'RS232 frame timeout', '7', dataType='0006', accessType='rw', defaultValue='500', actualValue=sys.argv[3],
    PDOmapping='no')
if not only_2005:
    obj('6040', 'Controlword', '7', dataType='0006', accessType='rw', PDOmapping='RPDO')
obj('6041', 'Statusword', '7', dataType='0006', accessType='ro', PDOmapping='TPDO')
rates = el(el(el(comm, 'TransportLayers'), 'PhysicalLayer'), 'baudRate', defaultValue='250 Kbps')
for rate in ('250 Kbps', '1000 Kbps'):
    el(rates, 'supportedBaudRate', value=rate)
el(el(comm, 'NetworkManagement'), 'CANopenGeneralFeatures', granularity='8', nrOfRxPDO='4', nrOfTxPDO='4', bootUpSlave='true')
ET.indent(root)
with open(sys.argv[1], 'wb') as out:
    if prefixed:
        out.write(b'\xef\xbb\xbf')
    ET.ElementTree(root).write(out, encoding='utf-8', xml_declaration=True)
)PY";

// The dictionary that file holds, one line per entry as DescribeXmlDictionary gives it.
inline std::vector<std::string> Cia311FileEntries(const std::string& value)
{
    return {"1000.0 Device type|7|7|4|||0x00020192|0|0|-",
            "1018 Identity object|9|3",
            "1018.0 Highest sub-index supported|7|5|5|||2|0|0|-",
            "1018.1 Vendor-ID|7|7|4|||0x00005A17|0|0|-",
            "1018.2 Product code|7|7|4||||0|0|-",
            "1600 RPDO mapping parameter|9|3",
            "1600.0 Number of mapped objects|7|5|0|||2|0|0|-",
            "1600.1 Mapping entry 1|7|7|0|||0x60400010|0|0|-",
            "1600.2 Mapping entry 2|7|7|0|||0x60600008|0|0|-",
            "2005.0 RS232 frame timeout|7|6|0|||500|0|0|" + value,
            "6040.0 Controlword|7|6|2||||1|0|-",
            "6041.0 Statusword|7|6|4||||1|0|-"};
}

// Writes that file at the path (the script goes into the folder); false when python fails.
inline bool WriteCia311File(const std::filesystem::path& folder, const std::filesystem::path& path, bool prefixed,
                            const std::string& value, bool only2005Writable = false)
{
    const std::filesystem::path script = folder / "cia311.py";
    std::ofstream(script) << k_Cia311FileScript;
    const std::string command = "/usr/bin/python3 '" + script.string() + "' '" + path.string() + "' " +
                                (prefixed ? "prefixed " : "default ") + value + (only2005Writable ? " 2005" : "");
    return std::system(command.c_str()) == 0;
}

}  // namespace arvo
