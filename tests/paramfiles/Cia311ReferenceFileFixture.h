// tests/paramfiles/Cia311ReferenceFileFixture.h
#pragma once

// One device written twice by python's ElementTree and by hand: as a CiA 311 file whose objects
// name their parameter by "uniqueIDRef" and leave type, access and default to it (as CANopen
// editors write them), and as the EDS that CiA 306 makes of the same objects.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace arvo {

// Arguments: the CiA 311 file's path, the EDS's path ("-": none), the actual value of 0x2005
// ("-": none) and the objects: "all", or "import" for those a controller of the tests knows.
constexpr char k_Cia311ReferenceScript[] = R"PY(
import sys, xml.etree.ElementTree as ET
NS, XSI = 'http://www.canopen.org/xml/1.0', 'http://www.w3.org/2001/XMLSchema-instance'
ET.register_namespace('', NS)
ET.register_namespace('xsi', XSI)
xdc_path, eds_path, actual, subset = sys.argv[1:5]
# A variable: index, name, the parameter's type element (or 'ref:' and a data type), its access,
# the EDS data type and access, the default, where the parameter gives it ('child', 'attr' or
# None), the object's PDOmapping, the attributes the object gives itself, and the parameter's
# default where it differs from the object's.
def var(index, name, type_, access, eds_type, eds_access, default, form, pdo='no', own=None, parameter_default=None):
    return dict(index=index, name=name, type=type_, access=access, eds_type=eds_type, eds_access=eds_access,
                default=default, form=form, pdo=pdo, own=own or {}, parameter_default=parameter_default or default)
def record(index, name, subs):
    return dict(index=index, name=name, subs=subs)
objects = [
    var('1000', 'Device type', 'UDINT', 'read', 0x7, 'ro', '0x00020192', 'child'),
    var('1008', 'Manufacturer device name', 'STRING', 'const', 0x9, 'const', 'Drive', 'attr'),
    var('1017', 'Producer heartbeat time', 'UINT', 'readWrite', 0x6, 'rw', '0', 'child'),
    record('1018', 'Identity object', [
        var('00', 'Highest sub-index supported', 'USINT', 'const', 0x5, 'const', '3', 'child'),
        var('01', 'Vendor-ID', 'UDINT', 'read', 0x7, 'ro', '0x00005A17', 'attr'),
        var('02', 'Product code', 'UDINT', 'read', 0x7, 'ro', None, None),
        var('03', 'Revision number', 'UDINT', 'read', 0x7, 'ro', None, None)]),
    record('1600', 'RPDO mapping parameter', [
        var('00', 'Number of mapped objects', 'USINT', 'readWrite', 0x5, 'rw', '2', 'child'),
        var('01', 'Mapping entry 1', 'UDINT', 'readWrite', 0x7, 'rw', '0x60400010', 'child'),
        var('02', 'Mapping entry 2', 'UDINT', 'readWrite', 0x7, 'rw', '0x60600008', 'child')]),
    var('2000', 'Brake enabled', 'BOOL', 'readWrite', 0x1, 'rw', '0', 'child'),
    var('2001', 'Gain', 'REAL', 'readWrite', 0x8, 'rw', '1.5', 'child'),
    var('2002', 'Fine gain', 'LREAL', 'readWrite', 0x11, 'rw', '2.25', 'attr'),
    var('2003', 'Offset', 'SINT', 'readWrite', 0x2, 'rw', '-3', 'child'),
    var('2004', 'Position', 'DINT', 'write', 0x4, 'wo', None, None),
    var('2005', 'RS232 frame timeout', 'UINT', 'readWrite', 0x6, 'rw', '500', 'child'),
    # The object's own type, access and default win over those of its parameter.
    var('2006', 'USB frame timeout', 'UINT', 'readWrite', 0x7, 'ro', '9', 'child',
        own={'dataType': '0007', 'accessType': 'ro', 'defaultValue': '9'}, parameter_default='7'),
    var('2007', 'Run time', 'ULINT', 'read', 0x1B, 'ro', '0', 'child'),
    var('2008', 'Energy', 'LINT', 'read', 0x15, 'ro', '0', 'child'),
    var('2009', 'Flags', 'DWORD', 'readWrite', 0x7, 'rw', '0x00000000', 'child'),
    var('2010', 'Load', 'ref:DT_PERCENT', 'readWrite', 0x5, 'rw', '50', 'child'),
    var('6040', 'Controlword', 'UINT', 'readWriteOutput', 0x6, 'rww', '0', 'child', pdo='RPDO'),
    var('6041', 'Statusword', 'UINT', 'read', 0x6, 'ro', None, None, pdo='TPDO'),
    var('6061', 'Modes of operation display', 'SINT', 'readWriteInput', 0x2, 'rwr', '0', 'child', pdo='TPDO'),
]
if subset == 'import':
    objects = [o for o in objects if o['index'] in ('1000', '1018', '2005', '6041')]
if actual != '-':
    next(o for o in objects if o['index'] == '2005')['own']['actualValue'] = actual

def el(parent, tag, text=None, **attrs):
    e = ET.Element('{%s}%s' % (NS, tag), attrs) if parent is None else ET.SubElement(parent, '{%s}%s' % (NS, tag), attrs)
    if text is not None:
        e.text = text
    return e
def profile(root, class_id, body_type):
    p = el(root, 'ISO15745Profile')
    h = el(p, 'ProfileHeader')
    for tag, text in (('ProfileIdentification', 'CANopen ' + class_id), ('ProfileRevision', '1'),
                      ('ProfileName', 'Drive'), ('ProfileSource', ''), ('ProfileClassID', class_id)):
        el(h, tag, text)
    r = el(h, 'ISO15745Reference')
    for tag, text in (('ISO15745Part', '1'), ('ISO15745Edition', '1'), ('ProfileTechnology', 'CANopen')):
        el(r, tag, text)
    body = el(p, 'ProfileBody', fileName='drive.xdd', fileCreator='An editor', fileCreationDate='2025-03-04',
              fileVersion='1')
    body.set('{%s}type' % XSI, body_type)
    return body
root = el(None, 'ISO15745ProfileContainer')
device = profile(root, 'Device', 'ProfileBody_Device_CANopen')
identity = el(device, 'DeviceIdentity')
el(identity, 'vendorName', 'Dravo')
el(identity, 'productName', 'ARVO2 P 24/2')
for kind, text in (('SW', '0x2126'), ('HW', '0x7110')):
    el(identity, 'version', text, versionType=kind)
process = el(device, 'ApplicationProcess')
derived = el(el(process, 'dataTypeList'), 'derived', uniqueID='DT_PERCENT', name='Percent')
el(derived, 'label', 'Percent', lang='en')
el(derived, 'USINT')
parameters = el(process, 'parameterList')
comm = profile(root, 'CommunicationNetwork', 'ProfileBody_CommunicationNetwork_CANopen')
objectList = el(el(comm, 'ApplicationLayers'), 'CANopenObjectList')

def parameter(uid, v):
    p = el(parameters, 'parameter', uniqueID=uid, access=v['access'])
    el(p, 'label', v['name'], lang='en')
    if v['type'].startswith('ref:'):
        el(p, 'dataTypeIDRef', uniqueIDRef=v['type'][4:])
    else:
        el(p, v['type'])
    if v['form'] == 'child':
        el(p, 'defaultValue', value=v['parameter_default'])
    elif v['form'] == 'attr':
        p.set('defaultValue', v['parameter_default'])
def referencing(element, uid, v):
    element.set('PDOmapping', v['pdo'])
    element.set('uniqueIDRef', uid)
    for key, value in v['own'].items():
        element.set(key, value)
for o in objects:
    if 'subs' in o:
        x = el(objectList, 'CANopenObject', index=o['index'], name=o['name'], objectType='9',
               subNumber=str(len(o['subs'])))
        for s in o['subs']:
            uid = 'UID_PARAM_%s%s' % (o['index'], s['index'])
            parameter(uid, s)
            referencing(el(x, 'CANopenSubObject', subIndex=s['index'], name=s['name'], objectType='7'), uid, s)
    else:
        uid = 'UID_PARAM_' + o['index']
        parameter(uid, o)
        referencing(el(objectList, 'CANopenObject', index=o['index'], name=o['name'], objectType='7'), uid, o)
rates = el(el(el(comm, 'TransportLayers'), 'PhysicalLayer'), 'baudRate', defaultValue='250 Kbps')
el(rates, 'supportedBaudRate', value='250 Kbps')
el(el(comm, 'NetworkManagement'), 'CANopenGeneralFeatures', granularity='8', nrOfRxPDO='4', nrOfTxPDO='4')
ET.indent(root)
ET.ElementTree(root).write(xdc_path, encoding='utf-8', xml_declaration=True)

if eds_path != '-':
    def keys(v, object_type):
        lines = ['ParameterName=' + v['name'], 'ObjectType=0x%X' % object_type, 'DataType=0x%04X' % v['eds_type'],
                 'AccessType=' + v['eds_access']]
        if v['default'] is not None:
            lines.append('DefaultValue=' + v['default'])
        lines.append('PDOMapping=%d' % (v['pdo'] != 'no'))
        return lines
    lists = {'MandatoryObjects': [], 'OptionalObjects': [], 'ManufacturerObjects': []}
    sections = []
    for o in objects:
        index = int(o['index'], 16)
        lists['MandatoryObjects' if index == 0x1000 else
              'ManufacturerObjects' if 0x2000 <= index < 0x6000 else 'OptionalObjects'].append(index)
        if 'subs' in o:
            sections.append(('%04X' % index, ['ParameterName=' + o['name'], 'ObjectType=0x9',
                                              'SubNumber=%d' % len(o['subs'])]))
            for s in o['subs']:
                sections.append(('%04Xsub%X' % (index, int(s['index'], 16)), keys(s, 7)))
        else:
            sections.append(('%04X' % index, keys(o, 7)))
    text = '[FileInfo]\nFileName=drive.eds\nFileVersion=1\nEDSVersion=4.0\n\n'
    for name, indices in lists.items():
        text += '[%s]\nSupportedObjects=%d\n' % (name, len(indices))
        text += ''.join('%d=0x%04X\n' % (n + 1, i) for n, i in enumerate(indices)) + '\n'
    text += ''.join('[%s]\n%s\n\n' % (name, '\n'.join(lines)) for name, lines in sections)
    with open(eds_path, 'w', newline='\r\n') as out:
        out.write(text)
)PY";

// Writes the files (the script goes into the folder); false when python fails.
inline bool WriteCia311ReferenceFiles(const std::filesystem::path& folder, const std::filesystem::path& xdc,
                                      const std::string& eds, const std::string& actualValue,
                                      const std::string& subset = "all")
{
    // The folder must already exist, since opening a stream does not create directories; without
    // it no script is written, python ends with an error and the caller gets false. The fixed name
    // means that each call overwrites the script of the call before, which is harmless in sequence
    // because the text is the same. It differs from "cia311.py", the name WriteCia311File uses, so
    // both helpers can work in one folder. Only the script goes here: the two results are written
    // to exactly the paths given in xdc and eds, which may lie elsewhere.
    const std::filesystem::path script = folder / "cia311-references.py";
    // The stream is a temporary, so it is flushed and closed at the end of this statement. A named
    // stream would stay open until the function returns, and python could then start on an empty
    // or half-written script. The text is a raw string literal, so its quotes and backslashes
    // reach python exactly as they stand above; the "\n" and "\r\n" in the EDS part are therefore
    // python's escapes, not line breaks made by C++.
    std::ofstream(script) << k_Cia311ReferenceScript;
    // The script unpacks exactly four arguments in this order, so "nothing" has to be passed as
    // "-" for the EDS path and the actual value. The single quotes keep a path with spaces in one
    // piece, and no quoted value may contain a single quote itself. The subset stands unquoted and
    // must be one non-empty word; only "import" filters, any other word keeps all objects. For
    // example "-", "750" and "import" give no EDS and a CiA 311 file with 1000, 1018, 2005 and
    // 6041, where 2005 has the actual value 750.
    const std::string command = "/usr/bin/python3 '" + script.string() + "' '" + xdc.string() + "' '" + eds + "' '" +
                                actualValue + "' " + subset;
    // The call waits for python to end, so after true the files are complete and can be loaded at
    // once. A missing interpreter, a wrong argument count or an uncaught python exception gives a
    // non-zero status and thus false. The CiA 311 file is written before the EDS, so false does
    // not mean that nothing was written: with an EDS path in a folder that does not exist, the
    // first file is already there when the second fails. With "-" as EDS path, true speaks for the
    // CiA 311 file alone.
    return std::system(command.c_str()) == 0;
}

}  // namespace arvo
