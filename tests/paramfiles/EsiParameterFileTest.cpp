// tests/paramfiles/EsiParameterFileTest.cpp
#include "paramfiles/DcfParameterFile.h"
#include "paramfiles/EsiParameterFile.h"
#include "paramfiles/XdcParameterFile.h"
#include "platform/MemFile.h"
#include "support/ScopedLogCapture.h"

#include "ParamFileTestSupport.h"
#include "XmlParamFileTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace arvo {
namespace {

// Writes a slave information file: two devices (only the first counts), a module, nested records,
// a type defined twice, sub-items without ObjFlags, a type the file does not define.
constexpr char k_MakeFixture[] = R"PY(
import sys, xml.etree.ElementTree as ET
def sub(parent, tag, text=None, **attrs):
    e = ET.SubElement(parent, tag, attrs)
    if text is not None:
        e.text = text
    return e
def datatype(types, name, items=(), array=False):
    t = sub(types, 'DataType')
    sub(t, 'Name', name)
    sub(t, 'BitSize', '32')
    if array:
        a = sub(t, 'ArrayInfo'); sub(a, 'LBound', '1'); sub(a, 'Elements', '4')
    for (idx, n, ty, flags, objflags) in items:
        s = sub(t, 'SubItem')
        if idx is not None:
            sub(s, 'SubIdx', idx)
        sub(s, 'Name', n)
        sub(s, 'Type', ty)
        f = sub(s, 'Flags')
        for k, v in flags:
            sub(f, k, v)
        if objflags is not None:
            p = sub(s, 'Property'); sub(p, 'Name', 'ObjFlags'); sub(p, 'Value', objflags)
def obj(objects, index, name, ty, flags=(), props=None, info=None, subinfo=()):
    o = sub(objects, 'Object')
    sub(o, 'Index', index)
    sub(o, 'Name', name, LcId='1033')
    sub(o, 'Type', ty)
    if flags:
        f = sub(o, 'Flags')
        for k, v in flags:
            sub(f, k, v)
    if props is not None:
        ps = sub(o, 'Properties')
        for k, v in props:
            p = sub(ps, 'Property'); sub(p, 'Name', k); sub(p, 'Value', v)
    if info is not None or subinfo:
        i = sub(o, 'Info')
        for k, v in (info or ()):
            sub(i, k, v)
        for n, values in subinfo:
            s = sub(i, 'SubItem'); sub(s, 'Name', n); si = sub(s, 'Info')
            for k, v in values:
                sub(si, k, v)
def dictionary(parent):
    d = sub(sub(parent, 'Profile'), 'Dictionary')
    return sub(d, 'DataTypes'), sub(d, 'Objects')
root = ET.Element('EtherCATInfo')
v = sub(root, 'Vendor'); sub(v, 'Id', '#x00005A17'); sub(v, 'Name', 'Dravo')
desc = sub(root, 'Descriptions')
devices = sub(desc, 'Devices')
dev = sub(devices, 'Device')
sub(dev, 'Type', 'Drive A', ProductCode='#x12345678', RevisionNo='#x00AB00CD')
types, objects = dictionary(dev)
for n in ('USINT', 'UINT', 'UDINT', 'SINT'):
    datatype(types, n)
datatype(types, 'UINT', array=True)
datatype(types, 'DTARR', array=True)
datatype(types, 'DT1018', [('0', 'SubIndex 000', 'USINT', [('Access', 'ro')], None),
                           ('1', 'Vendor ID', 'UDINT', [('Access', 'ro')], None),
                           ('2', 'Product code', 'UDINT', [('Access', 'ro'), ('Backup', '1')], None),
                           ('3', 'Missing type', 'REAL', [('Access', 'ro')], None)])
datatype(types, 'DT2000Inner', [('1', 'Leaf A', 'UINT', [('Backup', '1')], None),
                                ('2', 'Leaf B', 'UDINT', [('Access', 'wo')], None),
                                ('3', 'Leaf C', 'UINT', [('Access', 'ro'), ('PdoMapping', 'R')], '7')])
datatype(types, 'DT2000', [('0', 'Count', 'USINT', [('Access', 'ro')], '1'),
                           ('1', 'Inner', 'DT2000Inner', [('Access', 'rw'), ('PdoMapping', 'T')], '2'),
                           ('4', 'Tail', 'UDINT', [('Access', 'rw')], None)])
obj(objects, '#x1018', 'Identity', 'DT1018',
    subinfo=[('Vendor ID', [('DefaultValue', '#x00005a17')]), ('Vendor ID', [('MinValue', '#x1')]),
             ('Product code', [('MaxValue', '0xffff'), ('DefaultValue', '12')])])
obj(objects, '#x1600', 'RxPDO 1', 'UDINT')
obj(objects, '#x1601', 'RxPDO 2', 'UDINT')
obj(objects, '#x1A00', 'TxPDO 1', 'UDINT')
obj(objects, '#x2000', 'Nested', 'DT2000')
obj(objects, '#x6041', 'Statusword', 'UINT', [('Access', 'ro'), ('PdoMapping', 'T')], props=[('ObjFlags', '1'), ('Other', '5')])
obj(objects, '#x6060', 'Modes', 'SINT', [('Access', 'rw'), ('PdoMapping', 'R')], props=[('Other', '5')])
obj(objects, '#x6070', 'Undefined type', 'REAL')
obj(objects, '#x6080', 'Limited', 'DTARR', [('Access', 'RW'), ('PdoMapping', 't')],
    info=[('MinValue', '#x10'), ('MaxValue', '16'), ('DefaultValue', '0xab')])
second = sub(devices, 'Device')
sub(second, 'Type', 'Drive B', ProductCode='#x1', RevisionNo='#x2')
t2, o2 = dictionary(second)
datatype(t2, 'UDINT')
obj(o2, '#x5000', 'Second device', 'UDINT')
module = sub(sub(desc, 'Modules'), 'Module')
t3, o3 = dictionary(module)
datatype(t3, 'UDINT')
obj(o3, '#x6041', 'Module statusword', 'UDINT')
obj(o3, '#x3000', 'Module object', 'UDINT', [('Access', 'rw')])
obj(o3, '#x1000', 'Module device type', 'UDINT')
ET.ElementTree(root).write(sys.argv[1], encoding='utf-8', xml_declaration=True)
)PY";

// What the file holds as this library reads it, computed from the file alone.
constexpr char k_Expect[] = R"PY(
import sys, xml.etree.ElementTree as ET
TYPES = {'BOOL': 1, 'SINT': 2, 'INT': 3, 'DINT': 4, 'USINT': 5, 'UINT': 6, 'UDINT': 7}
ACCESS = {'rw': 0, 'rwr': 1, 'rww': 2, 'wo': 3, 'ro': 4, 'const': 5}
def num(t):
    t = t.strip().lower()
    return int(t[2:], 16) if t.startswith('0x') or t.startswith('#x') else int(t)
def text(e, tag):
    c = e.find(tag)
    return None if c is None else (c.text or '')
def norm(t):
    if t[:2].lower() == '#x':
        t = t.replace('#', '0')
    if t.startswith('0x'):
        t = '0x' + t[2:].upper()
    return t
def convert(access, pdo):
    if access.lower() == 'rw' and pdo.lower() == 't': return 'rwr'
    if access.lower() == 'rw' and pdo.lower() == 'r': return 'rww'
    return access
def mapped(pdo):
    return int(any(k in pdo for k in ('TPDO', 'RPDO', 'default', 'optional')) or pdo.lower() in ('t', 'r', 'tr'))
def access_code(a):
    return ACCESS.get(a.lower(), 4) if a else 4
def read_types(d):
    table = {}
    for t in d.findall('DataTypes/DataType'):
        name = text(t, 'Name')
        if name in table:
            continue
        items = []
        for s in t.findall('SubItem'):
            f = s.find('Flags')
            item = dict(name=text(s, 'Name'), sub=num(text(s, 'SubIdx') or '0'), type=text(s, 'Type'),
                        access=text(f, 'Access') or '', pdo=text(f, 'PdoMapping') or '', backup=num(text(f, 'Backup') or '0'))
            flags = [num(text(p, 'Value')) for p in s.findall('Property') if text(p, 'Name') == 'ObjFlags']
            item['flags'] = flags[-1] if flags else (3 if item['access'] == 'wo' else 0 if item['backup'] == 1 else 1)
            items.append(item)
        table[name] = dict(items=items, code=9 if items else 8 if t.find('ArrayInfo') is not None else 7)
    return table
def limits(info, out=None):
    out = out or ['', '', '']
    if info is not None:
        for i, k in enumerate(('MinValue', 'MaxValue', 'DefaultValue')):
            if info.find(k) is not None:
                out[i] = norm(text(info, k))
    return out
def line(index, sub, name, otype, dtype, access, lim, pdo, flags):
    return '%04X.%u %s|%u|%u|%u|%s|%s|%s|%u|%s|-' % (index, sub, name, otype, dtype, access, lim[0], lim[1], lim[2], pdo, flags)
def leaves(o, table, ty, access, flags, pdo):
    out = []
    for it in table[ty]['items']:
        if it['type'] not in table:
            continue
        if table[it['type']]['items']:
            out += leaves(o, table, it['type'], it['access'], it['flags'], it['pdo'])
            continue
        p = it['pdo'] or pdo
        a = it['access'] or access
        lim = ['', '', '']
        for s in o.findall('Info/SubItem'):
            if text(s, 'Name') == it['name']:
                lim = limits(s.find('Info'), lim)
        out.append(line(num(text(o, 'Index')), it['sub'], it['name'], 7, TYPES.get(it['type'], 0),
                        access_code(convert(a, p)) if a else 4, lim, mapped(p) if p else 0, str(min(flags, it['flags']))))
    return out
def read_dictionary(d, entries, module):
    table = read_types(d)
    for o in d.findall('Objects/Object'):
        ty = text(o, 'Type')
        if ty not in table:
            continue
        index = num(text(o, 'Index'))
        if module and index in [e[0] for e in entries]:
            continue
        if table[ty]['items']:
            subs = leaves(o, table, ty, '', 3, '')
            entries.append((index, ['%04X %s|%u|%u' % (index, text(o, 'Name'), 9, len(subs))] + subs))
            continue
        f = o.find('Flags')
        pdo = text(f, 'PdoMapping') or '' if f is not None else ''
        a = text(f, 'Access') if f is not None else None
        props = o.find('Properties')
        flags = ''
        if props is not None:
            flags = '3'
            for p in props.findall('Property'):
                if text(p, 'Name') == 'ObjFlags':
                    flags = str(num(text(p, 'Value')))
        entries.append((index, [line(index, 0, text(o, 'Name'), table[ty]['code'], TYPES.get(ty, 0),
                                     access_code(convert(a, pdo)) if a else 4, limits(o.find('Info')),
                                     mapped(pdo) if pdo else 0, flags)]))
root = ET.parse(sys.argv[1]).getroot()
dev = root.find('Descriptions/Devices/Device')
t = dev.find('Type')
code, rev = num(t.get('ProductCode')), num(t.get('RevisionNo'))
def count(low, high):
    n = 0
    for o in dev.findall('Profile/Dictionary/Objects/Object'):
        i = num(text(o, 'Index'))
        if i > high: break
        n += low <= i
    return n
print('info %s %u %s %u %u rx %u tx %u' % (text(root.find('Vendor'), 'Name'), num(text(root.find('Vendor'), 'Id')),
                                          t.text, code, rev, count(0x1600, 0x17FF), count(0x1A00, 0x1BFF)))
print('Software Version:    0x%04X' % (rev >> 16))
print('Hardware Version:    0x%04X' % (code >> 16))
print('Application Number:  0x%04X' % (code & 0xFFFF))
print('Application Version: 0x%04X' % (rev & 0xFFFF))
entries = []
read_dictionary(dev.find('Profile/Dictionary'), entries, False)
read_dictionary(root.find('Descriptions/Modules/Module/Profile/Dictionary'), entries, True)
for index, lines in sorted(entries, key=lambda e: e[0]):
    for l in lines:
        print(l)
)PY";

// Fixture for tests that need a whole slave information file on disk. SetUp has Python write one
// into the test's folder and loads it into m_esi, so a test body starts with a loaded file and
// only has to call the Read functions on it.
class EsiFile : public XmlParamFileTest {
protected:
    // The base's SetUp runs first because m_folder, from which m_path is built, belongs to the
    // base. The checks here are ASSERTs: when one fails, googletest skips the test body, so no
    // test runs on a file that was not written or not loaded.
    void SetUp() override
    {
        XmlParamFileTest::SetUp();
        m_path = m_folder / "slave.xml";
        // The path goes in as a quoted argument, which the script takes from sys.argv[1]. On a
        // nonzero status the script's own output becomes the failure message, so a Python error
        // can be read straight from the test log.
        const CommandOutput made = RunPython(m_folder, k_MakeFixture, "'" + m_path.string() + "'");
        ASSERT_EQ(made.status, 0) << made.text;
        ASSERT_TRUE(m_esi.LoadFile(nullptr, m_path.string(), nullptr));
    }

    // Kept as a member because the comparison test hands the same path to the second Python
    // script, so that both readers work on the same bytes.
    fs::path m_path;
    // Loaded once in SetUp. The tests call several Read functions in a row on this one object, so
    // reading one part must not use up or disturb another.
    CEsiParameterFile m_esi;
};

// Compares two separate readings of one file. The library's result is turned into text lines in
// the order in which k_Expect prints its own (the info line, the four comment lines, the
// dictionary), and the two lists must match line for line. A change to what the reader yields
// therefore needs the same change in k_Expect, or the lists part.
TEST_F(EsiFile, ReadsWhatPythonComputesFromTheFile)
{
    CDeviceInfo info;
    CComments comments;
    CObjectDictionary dictionary;
    ASSERT_TRUE(m_esi.ReadDeviceInfo(nullptr, info, nullptr));
    ASSERT_TRUE(m_esi.ReadComments(nullptr, comments, nullptr));
    ASSERT_TRUE(m_esi.ReadObjectDictionary(nullptr, dictionary, nullptr));
    // The Python script prints neither of these two values, so they are checked on their own
    // instead of through the line comparison.
    EXPECT_EQ(info.SimpleBootUpSlave, 1u);
    EXPECT_EQ(info.Granularity, 8u);

    // This format must match the first print of k_Expect character for character. For the fixture,
    // the vendor id 0x5A17 prints as 23063, the product code 0x12345678 as 305419896 and the
    // revision 0x00AB00CD as 11206861. The PDO counts come from the object indices: 0x1600 and
    // 0x1601 give rx 2, 0x1A00 gives tx 1.
    std::vector<std::string> lines = {FormatEntryText(
        "info %s %u %s %u %u rx %u tx %u", info.VendorName.c_str(), info.VendorNumber, info.ProductName.c_str(),
        info.ProductNumber, info.RevisionNumber, info.NrOfRXPDO, info.NrOfTXPDO)};
    // The comment lines carry the halves of the two identity numbers. From the revision 0x00AB00CD
    // come the software version 0x00AB and the application version 0x00CD; from the product code
    // 0x12345678 come the hardware version 0x1234 and the application number 0x5678.
    for (uint16_t i = 0; i < comments.GetNumberOfLines(); ++i)
        lines.push_back(comments.GetLine(i));
    // The lines have to come in index order. The module's objects are written after the device's
    // in the file, yet 0x1000 must stand first and 0x3000 between 0x2000 and 0x6041, as k_Expect
    // sorts by index before it prints.
    for (const std::string& entry : DescribeXmlDictionary(dictionary))
        lines.push_back(entry);
    // The status is checked before the lines, so a script that fails is reported as such and not
    // as a long difference between two lists.
    const CommandOutput expected = RunPython(m_folder, k_Expect, "'" + m_path.string() + "'");
    ASSERT_EQ(expected.status, 0) << expected.text;
    EXPECT_EQ(lines, Lines(expected.text));
    // The parts python and the reader must agree on, spelled out.
    EXPECT_EQ(lines[0], "info Dravo 23063 Drive A 305419896 11206861 rx 2 tx 1");
    // Shows how a nested record hands down its settings. Leaf A gives no access and no PDO
    // mapping, so it takes "rw" and "T" from the sub-item "Inner" that holds it, and "rw" with "T"
    // becomes RWR. The leaf keeps its own sub-index, 1, from the inner type.
    EXPECT_EQ(dictionary.FindEntry(0x2000, 1)->m_accessType, kObjAccessRWR);
    // The file writes this limit as "#x10"; the "#x" prefix is turned into "0x", while the text
    // otherwise stays as it is.
    EXPECT_EQ(dictionary.FindEntry(0x6080, 0)->m_lowLimit, "0x10");
    // 0x5000 is declared by the second device alone, so finding it would mean that the reader went
    // past the first Device.
    EXPECT_EQ(dictionary.FindEntry(0x5000, 0), nullptr);
    // The module declares 0x6041 too, under the name "Module statusword". The device's object
    // wins, and the module's one of the same index is passed over.
    EXPECT_EQ(dictionary.FindEntry(0x6041, 0)->m_parameterName, "Statusword");
}

// Covers what does not depend on the file's content, and the write side. The version and the EDS
// version are expected although the fixture file states neither, and writing the device
// information or storing the file must return false.
TEST_F(EsiFile, FileInformationIsFixedAndEveryWriteFails)
{
    CFileInfo file;
    ASSERT_TRUE(m_esi.ReadFileInfo(nullptr, file, nullptr));
    EXPECT_EQ(file.FileVersion, 1u);
    EXPECT_EQ(file.EDSVersion, "4.0");
    CDeviceInfo info;
    CMemFile out;
    // Starts at 9 so that the 0 expected below shows the call really wrote its result: a function
    // that returned true without touching the argument would leave the 9 and fail the test.
    uint32_t devices = 9;
    EXPECT_FALSE(m_esi.WriteDeviceInfo(nullptr, info, nullptr));
    EXPECT_FALSE(m_esi.Store(nullptr, out, nullptr));
    EXPECT_TRUE(m_esi.GetNumberOfDevices(&devices));
    EXPECT_EQ(devices, 0u);
    EXPECT_TRUE(m_esi.IsKindOf("CEsiParameterFile"));
}

// Carries what was read from the slave file into two other formats, each starting from nothing,
// and has tools outside the library judge the results. It thereby checks that the reader fills the
// dictionary and the information structures completely enough for the writers to use.
TEST_F(EsiFile, DictionaryWrittenAsNewDcfAndXdcPassesConfigparserAndXmllint)
{
    CObjectDictionary dictionary;
    CDeviceInfo info;
    CComments comments;
    CFileInfo file;
    ASSERT_TRUE(m_esi.ReadObjectDictionary(nullptr, dictionary, nullptr));
    ASSERT_TRUE(m_esi.ReadDeviceInfo(nullptr, info, nullptr));
    ASSERT_TRUE(m_esi.ReadComments(nullptr, comments, nullptr));
    ASSERT_TRUE(m_esi.ReadFileInfo(nullptr, file, nullptr));

    // The parser has to be created before the sections are written. The && chain keeps that order
    // and stops at the first step that fails, so a later write does not run on a half-built file.
    CDcfParameterFile dcf;
    ASSERT_TRUE(dcf.CreateIniParser() && dcf.WriteIniHeaderComment() && dcf.WriteIniFileInfo(file) &&
                dcf.WriteIniComments(comments) && dcf.WriteIniDeviceInfo(info, nullptr) &&
                dcf.WriteIniObjectDictionary(dictionary, nullptr));
    const fs::path dcfPath = m_folder / "slave.dcf";
    ASSERT_TRUE(dcf.StoreFile(nullptr, dcfPath.string(), nullptr));
    // The stored file is parsed by Python and not by the library's own reader, so an error that
    // writer and reader share cannot hide. The raw text goes into the message in case the line
    // ends are not CRLF.
    const Dump dump = DumpWithPython(dcfPath);
    ASSERT_TRUE(dump.crlf) << dump.raw;
    // The five members are the count at sub-index 0, the three leaves of the inner record at 1 to
    // 3, and "Tail" at 4. The sub-item "Inner" itself makes no member; its leaves stand in its
    // place.
    EXPECT_EQ(dump.keys.at("2000/SubNumber"), "5");
    // The number that the info line above shows as the decimal 305419896 is written to a DCF in
    // hexadecimal.
    EXPECT_EQ(dump.keys.at("DeviceInfo/ProductNumber"), "0x12345678");

    // The skeleton comes first, as it gives the document that the later calls fill. As with the
    // DCF, a failing step ends the chain.
    CXdcParameterFile xdc;
    ASSERT_TRUE(xdc.LoadSkeleton(nullptr) && xdc.WriteFileInfo(nullptr, file, nullptr) &&
                xdc.WriteDeviceInfo(nullptr, info, nullptr) && xdc.CreateObjectEntries(nullptr, dictionary));
    const fs::path xdcPath = m_folder / "slave.xdc";
    ASSERT_TRUE(xdc.StoreFile(nullptr, xdcPath.string(), nullptr));
    // The XML is put before xmllint as well as read back below: a lenient reader could accept a
    // document that a strict tool would refuse.
    EXPECT_TRUE(XmllintAccepts(xdcPath));
    // A second object does the reading, so what is compared comes from the stored file and not
    // from anything the writing object still holds in memory.
    CXdcParameterFile back;
    CObjectDictionary read;
    ASSERT_TRUE(back.LoadFile(nullptr, xdcPath.string(), nullptr));
    ASSERT_TRUE(back.ReadObjectDictionary(nullptr, read, nullptr));
    // Compares the number of entries, not their content. The test of arrays written to an XDC and
    // a DCF compares the entries line by line.
    EXPECT_EQ(read.GetEntries().size(), dictionary.GetEntries().size());
}

// A slave information file of one device with the given data types and objects.
std::string EsiText(const std::string& types, const std::string& objects)
{
    // UDINT is declared here, so a test can use it as a plain type without adding it. Any other
    // type a test needs must come in through the types argument, since an object or a sub-item of
    // a type the file does not define is not read. The vendor and the device's Type are filled in
    // so that a refusal can only come from the types and objects under test.
    return "<?xml version='1.0'?><EtherCATInfo><Vendor><Id>1</Id><Name>V</Name></Vendor><Descriptions><Devices>"
           "<Device><Type ProductCode='1' RevisionNo='2'>T</Type><Profile><Dictionary><DataTypes>"
           "<DataType><Name>UDINT</Name></DataType>" + types + "</DataTypes><Objects>" + objects +
           "</Objects></Dictionary></Profile></Device></Devices></Descriptions></EtherCATInfo>";
}

// Makes a record of one read-only sub-item "x" at sub-index 1. The item type is just a name put
// into the XML, so it may be the record itself, a record declared later or a type that no one
// declares: Record("A", "B") with Record("B", "A") makes a cycle of two.
std::string Record(const char* name, const char* itemType)
{
    return std::string("<DataType><Name>") + name + "</Name><SubItem><SubIdx>1</SubIdx><Name>x</Name><Type>" +
           itemType + "</Type><Flags><Access>ro</Access></Flags></SubItem></DataType>";
}

// Objects made here are all named "o" and have no Flags. Such an object of type UDINT is expected
// to read as "2000.0 o|7|7|4||||0||-": the access falls back to 4, read-only, and the limits, the
// default and the object flags stay empty.
std::string Object(const char* index, const char* type)
{
    return std::string("<Object><Index>") + index + "</Index><Name>o</Name><Type>" + type + "</Type></Object>";
}

// An object that cannot be read is left out as a DCF's is (the whole read was refused): the
// objects before and after it (0x2000, 0x2002) are read, and the report's object error and the
// library's log (an error of the level "ParameterFile") name the object (0x2001, "o" unless named
// otherwise) and the reason; the dictionary lists it among those its read left out.
void ExpectObjectLeftOut(const std::string& text, const std::string& reason, const std::string& objectName = "o",
                         const std::vector<unsigned>& read = {0x2000, 0x2002})
{
    CMemFile file(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    CEsiParameterFile esi;
    CollectingReport report;
    // Set before Load, so that the empty fileErrors checked below covers the loading as well as
    // the reading.
    esi.SetReportHandling(&report);
    ASSERT_TRUE(esi.Load(nullptr, file, nullptr));
    // Set up after Load and just before the read, as the line looked for at the end has to come
    // from ReadObjectDictionary.
    testing::CScopedLogCapture log;
    CObjectDictionary dictionary;
    // An object that is left out does not make the read fail: the call still returns true, and the
    // loss shows only in the dictionary's list of unread objects, the report and the log.
    EXPECT_TRUE(esi.ReadObjectDictionary(nullptr, dictionary, nullptr));
    std::vector<unsigned> indices;
    for (const auto& entry : dictionary.GetEntries())
        indices.push_back(entry->GetIndex());
    // Compares the whole list in order, so the broken object must be missing, its neighbours
    // present and nothing else added.
    EXPECT_EQ(indices, read);
    // An ASSERT, since the next lines index element 0 and must not run on an empty list.
    ASSERT_EQ(dictionary.GetUnreadObjects().size(), 1u);
    EXPECT_EQ(dictionary.GetUnreadObjects()[0].index, 0x2001);
    // No sub-index is given because the object as a whole was dropped, not one member of it.
    EXPECT_FALSE(dictionary.GetUnreadObjects()[0].subIndex.has_value());
    // Built once because the report and the log must give the same sentence; just what they put in
    // front of it differs.
    const std::string error =
        "Failed Reading Parameter: " + reason + "; the object is left out, the rest of the file is read";
    // The report names the object in decimal: 0x2001 is 8193, and the 255 stands in the place of
    // the sub-index because the error concerns the whole object.
    EXPECT_EQ(report.objectErrors, std::vector<std::string>{"4 8193.255 " + error});
    EXPECT_EQ(report.fileErrors, std::vector<std::string>{});
    // A whole object is named by its index alone: the file gives no sub-index 255.
    const std::string named =
        "object 0x2001" + (objectName.empty() ? std::string() : " \"" + objectName + "\"") + ": " + error;
    // For an object called "o" the line reads: object 0x2001 "o": followed by the error. When the
    // object has no Name, the quotes go too, so the log does not show an empty name.
    EXPECT_TRUE(log.ContainsLineWith({"|Error|", "|ParameterFile|EtherCAT Slave Information " + named}));
}

// One set of data types that cannot be flattened. The types must declare "A", since the test makes
// 0x2001 an object of that type. The name becomes the suffix of the test's name, so it may hold
// only letters, digits and underscores.
struct CycleCase {
    const char* name;
    std::string types;
    std::string reason;
};

class EsiTypeCycle : public ::testing::TestWithParam<CycleCase> {};

// Puts the object with the faulty type between two good ones, so the check shows that the reader
// carries on after the fault as well as keeping what came before it.
TEST_P(EsiTypeCycle, LeavesTheObjectOut)
{
    ExpectObjectLeftOut(EsiText(GetParam().types, Object("#x2000", "UDINT") + Object("#x2001", "A") +
                                                      Object("#x2002", "UDINT")),
                        GetParam().reason);
}

// Like CycleCase, but with the XML of 0x2001 given in full, so that parts such as its Type or Name
// can be absent. The objectName is what the log is expected to call the object, and it is empty
// when the XML gives no Name.
struct ObjectRefusalCase {
    const char* name;
    std::string types;
    std::string object;  // 0x2001
    std::string objectName;
    std::string reason;
};

class EsiObjectRefusal : public ::testing::TestWithParam<ObjectRefusalCase> {};

// The object's XML goes between the same two good objects as in the cycle test, and the expected
// name is passed on because these objects need not be called "o".
TEST_P(EsiObjectRefusal, NamesTheObjectAndWhy)
{
    const ObjectRefusalCase& c = GetParam();
    ExpectObjectLeftOut(EsiText(c.types, Object("#x2000", "UDINT") + c.object + Object("#x2002", "UDINT")), c.reason,
                        c.objectName);
}

// In the last case the record's one sub-item is of REAL, which nobody declares. An undefined
// sub-item alone is no reason to refuse: the fixture's DT1018 has one beside good members and is
// read without it. The refusal comes because no member is left at all. The two cases without a
// Name show that a plain variable and a record are refused for the same reason.
INSTANTIATE_TEST_SUITE_P(
    Cases, EsiObjectRefusal,
    ::testing::Values(
        ObjectRefusalCase{"WithoutType", "", "<Object><Index>#x2001</Index><Name>o</Name></Object>", "o",
                          "the object has no Type"},
        ObjectRefusalCase{"VariableWithoutName", "", "<Object><Index>#x2001</Index><Type>UDINT</Type></Object>", "",
                          "the object has no Name"},
        ObjectRefusalCase{"RecordWithoutName", Record("A", "UDINT"),
                          "<Object><Index>#x2001</Index><Type>A</Type></Object>", "", "the object has no Name"},
        ObjectRefusalCase{"RecordOfTypesTheFileLacks", Record("A", "REAL"), Object("#x2001", "A"), "o",
                          "none of the sub-items of its record, nor of the records within it, is of a data type the "
                          "file defines"}),
    [](const auto& info) { return std::string(info.param.name); });

// The name of the record type R<number>.
std::string RecordTypeName(int number)
{
    return std::string("R").append(std::to_string(number));
}

// Records R0 to R(count - 1), each holding the next; the last holds a plain value. "A" is R0.
std::string RecordChain(int count)
{
    std::string types;
    for (int i = 0; i < count; ++i) {
        // The first record is called "A" because the tests' object is of that type. RecordChain(3)
        // gives A holding R1, R1 holding R2, and R2 holding UDINT; with a count of 1, A holds
        // UDINT directly.
        const std::string name = i == 0 ? "A" : RecordTypeName(i);
        const std::string next = i + 1 == count ? "UDINT" : RecordTypeName(i + 1);
        types += Record(name.c_str(), next.c_str());
    }
    return types;
}

// The reason names the type that is met again, not the one the object starts from: with A holding
// B, B holding C and C holding B, it is "B" that contains itself. The chain of 100 has no cycle
// and would end; it is refused for its depth, as more than 64 records lie within each other. A
// chain of 20 is read, as the next test shows.
INSTANTIATE_TEST_SUITE_P(Cases, EsiTypeCycle,
                         ::testing::Values(CycleCase{"ItselfDirectly", Record("A", "A"),
                                                     "the data type \"A\" contains itself"},
                                           CycleCase{"ThroughAnotherRecord", Record("A", "B") + Record("B", "A"),
                                                     "the data type \"A\" contains itself"},
                                           CycleCase{"BelowAGoodRecord",
                                                     Record("A", "B") + Record("B", "C") + Record("C", "B"),
                                                     "the data type \"B\" contains itself"},
                                           CycleCase{"ChainDeeperThanAnyFile", RecordChain(100),
                                                     "its records are nested more than 64 deep"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Records between the object and the leaf add no entries of their own. Twenty nested records give
// one member, which keeps the sub-index and the name that the innermost record gives it.
TEST(EsiRecords, ChainOfRecordsFlattensIntoOneEntry)
{
    const std::string text = EsiText(RecordChain(20), Object("#x2001", "A"));
    CMemFile file(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    CEsiParameterFile esi;
    ASSERT_TRUE(esi.Load(nullptr, file, nullptr));
    CObjectDictionary dictionary;
    ASSERT_TRUE(esi.ReadObjectDictionary(nullptr, dictionary, nullptr));
    // The first line is the object: its index and name, 9 for a record and the number of members.
    // A member's line gives index and sub-index, name, object type, data type, access, low limit,
    // high limit, default, PDO mapping, flags and a closing dash. Here that is a 7 of data type 7
    // (UDINT), read-only (4), without limits or default, not mapped, with flags 1.
    EXPECT_EQ(DescribeXmlDictionary(dictionary), (std::vector<std::string>{"2001 o|9|1", "2001.1 x|7|7|4||||0|1|-"}));
}

// B is reached twice from A, through "p" and through "q", but does not lie within itself. The
// cycle check must therefore look at the records on the way down to the current one; one that
// remembered each record ever visited would refuse this object by mistake.
TEST(EsiRecords, SameRecordTwiceInOneObjectIsNoCycle)
{
    const std::string twice = "<DataType><Name>A</Name><SubItem><SubIdx>1</SubIdx><Name>p</Name><Type>B</Type><Flags>"
                              "<Access>rw</Access></Flags></SubItem><SubItem><SubIdx>2</SubIdx><Name>q</Name><Type>B"
                              "</Type><Flags><Access>ro</Access></Flags></SubItem></DataType>" +
                              Record("B", "UDINT");
    const std::string text = EsiText(twice, Object("#x2001", "A"));
    CMemFile file(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    CEsiParameterFile esi;
    ASSERT_TRUE(esi.Load(nullptr, file, nullptr));
    CObjectDictionary dictionary;
    ASSERT_TRUE(esi.ReadObjectDictionary(nullptr, dictionary, nullptr));
    // The object's own line and one leaf for each of the two uses of B.
    EXPECT_EQ(DescribeXmlDictionary(dictionary).size(), 3u);
}

// Records that share sub-records multiply with each level: seven levels of sixteen would flatten
// into 268 million entries. The read stops at a budget that grows with the file and fails.
TEST(EsiRecords, SharedSubRecordsAreExpandedOnlyAsFarAsTheFileCanAccount)
{
    // Makes a record of sixteen sub-items, s0 to s15, that share one type. The text grows by
    // sixteen short items with each such record, while the number of leaves is multiplied by
    // sixteen.
    const auto sixteenOf = [](const std::string& name, const std::string& itemType) {
        std::string type = "<DataType><Name>" + name + "</Name>";
        for (int i = 0; i < 16; ++i) {
            type += "<SubItem><SubIdx>" + std::to_string(i) + "</SubIdx><Name>s" + std::to_string(i) + "</Name><Type>" +
                    itemType + "</Type><Flags><Access>rw</Access></Flags></SubItem>";
        }
        return type + "</DataType>";
    };
    std::string types;
    // The name of the record made last, which the next one holds sixteen times. The loop yields R0
    // of UDINT, R1 of R0 and so on up to A of R5, so an object of type A would have 16 to the 7th,
    // or 268435456, leaves.
    std::string below = "UDINT";
    for (int level = 0; level < 7; ++level) {
        const std::string name = level == 6 ? "A" : RecordTypeName(level);
        types += sixteenOf(name, below);
        below = name;
    }
    const std::string deep = EsiText(types, Object("#x2000", "UDINT") + Object("#x2001", "A"));
    // The counterpart that must still be read: two levels give 16 times 16, or 256, leaves. It
    // also declares A before the R0 it refers to, so types have to be found whatever their order
    // in the file.
    const std::string shallow = EsiText(sixteenOf("A", "R0") + sixteenOf("R0", "UDINT"), Object("#x2001", "A"));
    for (const std::string* text : {&deep, &shallow}) {
        CMemFile file(reinterpret_cast<const uint8_t*>(text->data()), text->size());
        CEsiParameterFile esi;
        ASSERT_TRUE(esi.Load(nullptr, file, nullptr));
        CObjectDictionary dictionary;
        // Taken from the steady clock, which does not jump when the system time is set, as the
        // difference below is a duration.
        const auto started = std::chrono::steady_clock::now();
        // Running out of the budget fails the read as a whole, even though 0x2000 in the same file
        // is a good object. That differs from a cycle, where the one object is left out and the
        // read succeeds.
        EXPECT_EQ(esi.ReadObjectDictionary(nullptr, dictionary, nullptr), text == &shallow);
        // A reader that expanded everything and checked the size afterwards would give the right
        // answer, but too late. The limit is generous for a slow machine and still far below what
        // millions of entries would take.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    }
}

// Every leaf of shared records copies its sub-item's name: 4096 leaves of 1 KiB names are read,
// of 8 KiB names they would hold 32 MiB from a file of about 130 KB, and the read is refused
// before a leaf is made.
TEST(EsiRecords, SharedRecordsAreFlattenedOnlyAsFarAsTheFilePaysForTheBytesOfTheirLeaves)
{
    // Builds three levels of sixteen, hence 16 * 16 * 16 = 4096 leaves, with the long names at the
    // lowest level. Those sixteen names are the ones the leaves copy, so the file holds each once
    // and the flattened object 256 times. The upper levels are all named "s", which does not reach
    // the leaves.
    const auto file = [](size_t nameBytes) {
        std::string types;
        std::string below = "UDINT";
        for (int level = 0; level < 3; ++level) {
            const std::string name = RecordTypeName(level);
            types += "<DataType><Name>" + name + "</Name>";
            for (int i = 0; i < 16; ++i) {
                const std::string item = level == 0 ? std::string(nameBytes, 'n') + std::to_string(i) : "s";
                types += "<SubItem><SubIdx>" + std::to_string(i) + "</SubIdx><Name>" + item + "</Name><Type>" + below +
                         "</Type><Flags><Access>rw</Access></Flags></SubItem>";
            }
            types += "</DataType>";
            below = name;
        }
        // After the loop, below holds the name of the outermost record, R2, and that is the type
        // of the object.
        return EsiText(types, Object("#x2001", below.c_str()));
    };
    // The number of leaves is the same in both runs; the length of their names alone decides. 4096
    // leaves of 1024 bytes make 4 MiB and pass, while 4096 of 8192 bytes make 32 MiB and are
    // refused, so a budget that counted entries and not bytes would fail the second run.
    for (const auto& [nameBytes, read] : {std::pair<size_t, bool>{1024, true}, {8192, false}}) {
        const std::string text = file(nameBytes);
        CMemFile bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
        CEsiParameterFile esi;
        ASSERT_TRUE(esi.Load(nullptr, bytes, nullptr));
        CObjectDictionary dictionary;
        EXPECT_EQ(esi.ReadObjectDictionary(nullptr, dictionary, nullptr), read) << nameBytes;
        // 4097 is the object's own line and its 4096 leaves. After a refusal the dictionary must
        // be empty, not filled up to the point where the budget ran out.
        EXPECT_EQ(DescribeXmlDictionary(dictionary).size(), read ? 4097u : 0u) << nameBytes;
    }
}

// The sync manager types and the PDO assignment as slave information files declare them: a record
// of "SubIndex 000" and "Elements", whose array type gives the base type, the lower bound and the
// element count, with the defaults in the object's "Info" by element name, as little-endian data
// or as a value.
std::string ArrayType(const char* name, const char* base, const char* lowerBound, const char* elements)
{
    // The bounds are text and not numbers, so that a case can also give "-1" or "4294967295". The
    // BitSize is 32 for each array made here, though one UINT takes 16 bits; the expected entries
    // take their types and counts from BaseType and Elements.
    return std::string("<DataType><Name>") + name + "</Name><BaseType>" + base + "</BaseType><BitSize>32</BitSize>"
           "<ArrayInfo><LBound>" + lowerBound + "</LBound><Elements>" + elements + "</Elements></ArrayInfo></DataType>";
}

// The "Elements" sub-item has no SubIdx: its sub-indices come from the array type's lower bound,
// while "SubIndex 000" holds 0. That is why an array with the lower bound 0 clashes with it. Both
// sub-items get the same access.
std::string ArrayRecord(const char* name, const char* arrayType, const char* access)
{
    return std::string("<DataType><Name>") + name + "</Name><BitSize>48</BitSize><SubItem><SubIdx>0</SubIdx><Name>"
           "SubIndex 000</Name><Type>USINT</Type><BitSize>8</BitSize><BitOffs>0</BitOffs><Flags><Access>" + access +
           "</Access></Flags></SubItem><SubItem><Name>Elements</Name><Type>" + arrayType + "</Type><BitSize>32"
           "</BitSize><BitOffs>16</BitOffs><Flags><Access>" + access + "</Access></Flags></SubItem></DataType>";
}

// Each default is a name and a piece of raw XML that goes into that sub-item's Info, so a test can
// give DefaultData, DefaultValue, limits or several of them. The object's own Flags say "ro"
// throughout; the members' access still comes from the record type, as the writable members of
// 0x1C12 show.
std::string ArrayObject(const char* index, const char* name, const char* type,
                        const std::vector<std::pair<std::string, std::string>>& defaults)
{
    std::string object = std::string("<Object><Index>") + index + "</Index><Name>" + name + "</Name><Type>" + type +
                         "</Type><BitSize>48</BitSize><Info>";
    for (const auto& [item, value] : defaults)
        object += "<SubItem><Name>" + item + "</Name><Info>" + value + "</Info></SubItem>";
    return object + "</Info><Flags><Access>ro</Access><Category>m</Category></Flags></Object>";
}

// Adds USINT and UINT to the UDINT that EsiText declares, as the arrays and their counts are made
// of them. The three arrays have four, two and one elements, all from sub-index 1 on.
const std::string k_ArrayTypes = "<DataType><Name>USINT</Name><BitSize>8</BitSize></DataType>"
                                 "<DataType><Name>UINT</Name><BitSize>16</BitSize></DataType>" +
                                 ArrayType("DT1C00ARR", "USINT", "1", "4") + ArrayRecord("DT1C00", "DT1C00ARR", "ro") +
                                 ArrayType("DT1C12ARR", "UINT", "1", "2") + ArrayRecord("DT1C12", "DT1C12ARR", "rw") +
                                 ArrayType("DT1C13ARR", "UINT", "1", "1") + ArrayRecord("DT1C13", "DT1C13ARR", "rw");

// DefaultData lists the bytes with the lowest first: "0016" is 0x1600, "0116" is 0x1601 and "001a"
// is 0x1A00. The count of 0x1C13 is given as a DefaultValue instead, so both ways of stating a
// default occur within one object.
const std::string k_ArrayObjects =
    ArrayObject("#x1c00", "Sync manager type", "DT1C00",
                {{"SubIndex 000", "<DefaultData>04</DefaultData>"}, {"SubIndex 001", "<DefaultData>01</DefaultData>"},
                 {"SubIndex 002", "<DefaultData>02</DefaultData>"}, {"SubIndex 003", "<DefaultData>03</DefaultData>"},
                 {"SubIndex 004", "<DefaultData>04</DefaultData>"}}) +
    ArrayObject("#x1c12", "RxPDO assign", "DT1C12",
                {{"SubIndex 000", "<DefaultData>02</DefaultData>"}, {"SubIndex 001", "<DefaultData>0016</DefaultData>"},
                 {"SubIndex 002", "<DefaultData>0116</DefaultData>"}}) +
    ArrayObject("#x1c13", "TxPDO assign", "DT1C13",
                {{"SubIndex 000", "<DefaultValue>1</DefaultValue>"}, {"SubIndex 001", "<DefaultData>001a</DefaultData>"}});

// Data comes out as hexadecimal with two digits for each of its bytes, so "04" gives 0x04 and
// "0016" gives 0x1600, whereas the DefaultValue "1" keeps its text. The count in an object's line
// includes sub-index 0: 0x1C00 has 5 members, namely the count and four elements. An element that
// no name is given for is called after its sub-index, in three digits.
const std::vector<std::string> k_ArrayEntries = {
    "1C00 Sync manager type|9|5",      "1C00.0 SubIndex 000|7|5|4|||0x04|0|1|-", "1C00.1 SubIndex 001|7|5|4|||0x01|0|1|-",
    "1C00.2 SubIndex 002|7|5|4|||0x02|0|1|-", "1C00.3 SubIndex 003|7|5|4|||0x03|0|1|-",
    "1C00.4 SubIndex 004|7|5|4|||0x04|0|1|-", "1C12 RxPDO assign|9|3", "1C12.0 SubIndex 000|7|5|0|||0x02|0|1|-",
    "1C12.1 SubIndex 001|7|6|0|||0x1600|0|1|-", "1C12.2 SubIndex 002|7|6|0|||0x1601|0|1|-", "1C13 TxPDO assign|9|2",
    "1C13.0 SubIndex 000|7|5|0|||1|0|1|-", "1C13.1 SubIndex 001|7|6|0|||0x1A00|0|1|-"};

// Fills the caller's dictionary, which is examined after the parameter file and the memory file
// made here are gone, so its entries must not refer to either of them. The checks are EXPECTs: a
// failure is recorded and the caller goes on to its own comparison.
void ReadEsiText(const std::string& text, bool expected, CObjectDictionary& dictionary)
{
    CMemFile file(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    CEsiParameterFile esi;
    EXPECT_TRUE(esi.Load(nullptr, file, nullptr));
    EXPECT_EQ(esi.ReadObjectDictionary(nullptr, dictionary, nullptr), expected);
}

TEST(EsiArrays, ElementsTakeTheSubIndicesFromTheLowerBoundWithTheBaseTypeAndTheirDefaults)
{
    CObjectDictionary dictionary;
    ReadEsiText(EsiText(k_ArrayTypes, k_ArrayObjects), true, dictionary);
    EXPECT_EQ(DescribeXmlDictionary(dictionary), k_ArrayEntries);
}

// Uses the base fixture directly, since it needs the folder for its files but not the slave file
// that Python writes. The same expected entries serve for the XDC and the DCF, so that nothing
// about an array may be lost or altered on the way through either format.
TEST_F(XmlParamFileTest, EsiArraysComeBackWholeFromTheXdcAndTheDcfWrittenOfThem)
{
    CObjectDictionary dictionary;
    ReadEsiText(EsiText(k_ArrayTypes, k_ArrayObjects), true, dictionary);
    CXdcParameterFile xdc;
    // The dictionary alone is written here, without file or device information, and this must be
    // enough for the file to be stored and read back.
    ASSERT_TRUE(xdc.LoadSkeleton(nullptr) && xdc.CreateObjectEntries(nullptr, dictionary));
    const fs::path xdcPath = m_folder / "arrays.xdc";
    ASSERT_TRUE(xdc.StoreFile(nullptr, xdcPath.string(), nullptr));
    CXdcParameterFile xdcBack;
    CObjectDictionary fromXdc;
    ASSERT_TRUE(xdcBack.LoadFile(nullptr, xdcPath.string(), nullptr));
    ASSERT_TRUE(xdcBack.ReadObjectDictionary(nullptr, fromXdc, nullptr));
    EXPECT_EQ(DescribeXmlDictionary(fromXdc), k_ArrayEntries);

    CDcfParameterFile dcf;
    ASSERT_TRUE(dcf.CreateIniParser() && dcf.WriteIniObjectDictionary(dictionary, nullptr));
    const fs::path dcfPath = m_folder / "arrays.dcf";
    ASSERT_TRUE(dcf.StoreFile(nullptr, dcfPath.string(), nullptr));
    const Dump dump = DumpWithPython(dcfPath);
    // The count covers sub-index 0 as well as the two elements, so it agrees with the 3 in the
    // entry's line.
    EXPECT_EQ(dump.keys.at("1C12/SubNumber"), "3");
    // The little-endian "0116" of the slave file has become an ordinary number by the time it is
    // written, in the section of the member at sub-index 2.
    EXPECT_EQ(dump.keys.at("1C12sub2/DefaultValue"), "0x1601");
    // Base 0 lets the text be decimal or start with "0x", so the check is on the value, 5 for
    // USINT, and not on how the writer formats it.
    EXPECT_EQ(std::stoul(dump.keys.at("1C00sub4/DataType"), nullptr, 0), 5u);
    CDcfParameterFile dcfBack;
    CObjectDictionary fromDcf;
    ASSERT_TRUE(dcfBack.LoadFile(nullptr, dcfPath.string(), nullptr));
    ASSERT_TRUE(dcfBack.ReadObjectDictionary(nullptr, fromDcf, nullptr));
    // Reads back what Python has just accepted. Together with the key checks above this shows that
    // the library's reader and an outside parser agree on the stored text.
    EXPECT_EQ(DescribeXmlDictionary(fromDcf), k_ArrayEntries);
}

// The object's "Info" sub-items follow the leaves of its type in order, an array's elements one
// by one, each named as its file's tool names it: a leaf takes the one of its name, else the one
// at its place (and an element its name) unless another leaf bears that one's name.
struct InfoPlacementCase {
    const char* name;
    std::string object;
    std::vector<std::string> entries;
};

class EsiInfoPlacement : public ::testing::TestWithParam<InfoPlacementCase> {};

// The types are the same for all cases and the object picks one of them. Besides the sync manager
// and PDO arrays there is DT2100, an array of three UDINT, and DT2200, a record whose members have
// names of their own: Count, Speed and Torque.
TEST_P(EsiInfoPlacement, LeavesTakeTheInfoOfTheirNameOrOfTheirPlace)
{
    const std::string types = k_ArrayTypes + ArrayType("DT2100ARR", "UDINT", "1", "3") +
                              ArrayRecord("DT2100", "DT2100ARR", "rw") +
                              "<DataType><Name>DT2200</Name><SubItem><SubIdx>0</SubIdx><Name>Count</Name><Type>USINT"
                              "</Type><Flags><Access>ro</Access></Flags></SubItem><SubItem><SubIdx>1</SubIdx><Name>"
                              "Speed</Name><Type>UDINT</Type><Flags><Access>rw</Access></Flags></SubItem><SubItem>"
                              "<SubIdx>2</SubIdx><Name>Torque</Name><Type>UDINT</Type><Flags><Access>rw</Access>"
                              "</Flags></SubItem></DataType>";
    CObjectDictionary dictionary;
    ReadEsiText(EsiText(types, GetParam().object), true, dictionary);
    EXPECT_EQ(DescribeXmlDictionary(dictionary), GetParam().entries);
}

// "Max SubIndex" matches no leaf, so it goes by place to the first one, which gets its default but
// keeps the name "SubIndex 000", as it is a plain sub-item and no array element. The elements also
// take over the name. In the last case "Speed" matches by name, and "Max torque" goes by its place
// to Torque. Its data "0700" is shorter than a UDINT and gives 0x0007: the digits follow the
// data's length, not the type's.
INSTANTIATE_TEST_SUITE_P(
    Cases, EsiInfoPlacement,
    ::testing::Values(
        InfoPlacementCase{"SyncManagerTypesNamedByTheirUse",
                          ArrayObject("#x1c00", "Sync manager type", "DT1C00",
                                      {{"Max SubIndex", "<DefaultValue>4</DefaultValue>"},
                                       {"Communications Type SM0", "<DefaultData>01</DefaultData>"},
                                       {"Communications Type SM1", "<DefaultData>02</DefaultData>"},
                                       {"Communications Type SM2", "<DefaultValue>3</DefaultValue>"},
                                       {"Communications Type SM3", "<DefaultValue>#x04</DefaultValue>"}}),
                          {"1C00 Sync manager type|9|5", "1C00.0 SubIndex 000|7|5|4|||4|0|1|-",
                           "1C00.1 Communications Type SM0|7|5|4|||0x01|0|1|-",
                           "1C00.2 Communications Type SM1|7|5|4|||0x02|0|1|-",
                           "1C00.3 Communications Type SM2|7|5|4|||3|0|1|-",
                           "1C00.4 Communications Type SM3|7|5|4|||0x04|0|1|-"}},
        // Two sub-items of one name: each element takes the one at its place.
        InfoPlacementCase{"RxPdoAssignmentNamedPdoMapping",
                          ArrayObject("#x1c12", "RxPDO assign", "DT1C12",
                                      {{"Max SubIndex", "<DefaultValue>2</DefaultValue>"},
                                       {"PDO Mapping", "<DefaultData>0016</DefaultData>"},
                                       {"PDO Mapping", "<DefaultData>0116</DefaultData>"}}),
                          {"1C12 RxPDO assign|9|3", "1C12.0 SubIndex 000|7|5|0|||2|0|1|-",
                           "1C12.1 PDO Mapping|7|6|0|||0x1600|0|1|-", "1C12.2 PDO Mapping|7|6|0|||0x1601|0|1|-"}},
        InfoPlacementCase{"TxPdoAssignmentNamedPdoMapping",
                          ArrayObject("#x1c13", "TxPDO assign", "DT1C13",
                                      {{"Max SubIndex", "<DefaultData>01</DefaultData>"},
                                       {"PDO Mapping", "<DefaultValue>#x1a00</DefaultValue>"}}),
                          {"1C13 TxPDO assign|9|2", "1C13.0 SubIndex 000|7|5|0|||0x01|0|1|-",
                           "1C13.1 PDO Mapping|7|6|0|||0x1A00|0|1|-"}},
        // "SubIndex 003" is the third element's by its name, so the second's place gives it none.
        InfoPlacementCase{"UserArrayNamedInPart",
                          ArrayObject("#x2100", "Gains", "DT2100",
                                      {{"SubIndex 000", "<DefaultValue>3</DefaultValue>"},
                                       {"Gain", "<MinValue>1</MinValue><DefaultValue>100</DefaultValue>"},
                                       {"SubIndex 003", "<DefaultData>0A000000</DefaultData>"}}),
                          {"2100 Gains|9|4", "2100.0 SubIndex 000|7|5|0|||3|0|1|-", "2100.1 Gain|7|7|0|1||100|0|1|-",
                           "2100.2 SubIndex 002|7|7|0||||0|1|-", "2100.3 SubIndex 003|7|7|0|||0x0000000A|0|1|-"}},
        InfoPlacementCase{"ShorterThanTheElements",
                          ArrayObject("#x1c00", "Sync manager type", "DT1C00",
                                      {{"Max SubIndex", "<DefaultValue>4</DefaultValue>"}}),
                          {"1C00 Sync manager type|9|5", "1C00.0 SubIndex 000|7|5|4|||4|0|1|-",
                           "1C00.1 SubIndex 001|7|5|4||||0|1|-", "1C00.2 SubIndex 002|7|5|4||||0|1|-",
                           "1C00.3 SubIndex 003|7|5|4||||0|1|-", "1C00.4 SubIndex 004|7|5|4||||0|1|-"}},
        // A record's members keep the names their type gives them.
        InfoPlacementCase{"RecordMembersNamedOtherwise",
                          ArrayObject("#x2200", "Drive", "DT2200",
                                      {{"Number of entries", "<DefaultValue>2</DefaultValue>"},
                                       {"Speed", "<MaxValue>9</MaxValue>"},
                                       {"Max torque", "<DefaultData>0700</DefaultData>"}}),
                          {"2200 Drive|9|3", "2200.0 Count|7|5|4|||2|0|1|-", "2200.1 Speed|7|7|0||9||0|1|-",
                           "2200.2 Torque|7|7|0|||0x0007|0|1|-"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A visible string's "DefaultData" is its bytes in order, up to a zero byte that pads it.
struct StringDefaultCase {
    const char* name;
    std::string type;
    std::string data;
    std::string defaultValue;  // none when the data is no text of the string
};

class EsiStringDefault : public ::testing::TestWithParam<StringDefaultCase> {};

// Checks the same data in the two places where a default can stand: in the Info of a plain
// variable, 0x1008, and in the Info sub-item of a record's member, 0x2300. Both must come out
// alike.
TEST_P(EsiStringDefault, IsTheTextOfItsBytes)
{
    const StringDefaultCase& c = GetParam();
    // The string type is declared under the name the case gives, because an object of an
    // undeclared type would not be read at all. The data type is 9 in the expected lines for
    // "STRING(8)" as for "VISIBLE_STRING", so the length in brackets does not change it.
    const std::string types = "<DataType><Name>" + c.type + "</Name><BitSize>64</BitSize></DataType>"
                              "<DataType><Name>DT2300</Name><SubItem><SubIdx>1</SubIdx><Name>Label</Name><Type>" +
                              c.type + "</Type><Flags><Access>ro</Access></Flags></SubItem></DataType>";
    const std::string objects = "<Object><Index>#x1008</Index><Name>Device name</Name><Type>" + c.type +
                                "</Type><Info><DefaultData>" + c.data + "</DefaultData></Info></Object>" +
                                ArrayObject("#x2300", "Labels", "DT2300",
                                            {{"Label", "<DefaultData>" + c.data + "</DefaultData>"}});
    CObjectDictionary dictionary;
    ReadEsiText(EsiText(types, objects), true, dictionary);
    // The lines differ in their flags. The variable has no Properties and so shows an empty field;
    // the member is read-only and not marked for backup, which gives 1.
    EXPECT_EQ(DescribeXmlDictionary(dictionary),
              (std::vector<std::string>{"1008.0 Device name|7|9|4|||" + c.defaultValue + "|0||-", "2300 Labels|9|1",
                                        "2300.1 Label|7|9|4|||" + c.defaultValue + "|0|1|-"}));
}

// "56312E3000000000" is 56 31 2E 30, or "V1.0", and the zero byte after it ends the text. Digits
// may be in either case. Three cases give no default: 0A is a control character, five digits do
// not make whole bytes, and "OK" is the text itself where its digits are called for.
INSTANTIATE_TEST_SUITE_P(
    Cases, EsiStringDefault,
    ::testing::Values(StringDefaultCase{"DeviceName", "STRING(22)", "4472697665204120457468657243415420536C617665",
                                        "Drive A EtherCAT Slave"},
                      StringDefaultCase{"PaddedWithZeros", "STRING(8)", "56312E3000000000", "V1.0"},
                      StringDefaultCase{"LowerCaseDigits", "STRING(4)", "312e3032", "1.02"},
                      StringDefaultCase{"VisibleStringType", "VISIBLE_STRING", "4F4B", "OK"},
                      StringDefaultCase{"ControlCharacter", "STRING(2)", "0A41", ""},
                      StringDefaultCase{"OddDigits", "STRING(2)", "41424", ""},
                      StringDefaultCase{"NoHexDigits", "STRING(2)", "OK", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A case is either refused or read. If refusal holds a text, the object 0x2001 must be left out
// for that reason and entries is not looked at; if it is empty, the file must be read and its
// lines must begin with entries.
struct ArrayBoundsCase {
    const char* name;
    std::string types;
    std::string refusal;               // the object's reason; none when the file is read
    std::vector<std::string> entries = {};  // the first entries of a file that is read
};

class EsiArrayBounds : public ::testing::TestWithParam<ArrayBoundsCase> {};

// The types of a case must declare "A", the type of 0x2001. USINT is added here because the counts
// of the array records are of it and EsiText declares UDINT alone.
TEST_P(EsiArrayBounds, MakeTheElementsOrLeaveTheObjectOut)
{
    const ArrayBoundsCase& c = GetParam();
    const std::string objects = Object("#x2000", "UDINT") + Object("#x2001", "A") + Object("#x2002", "UDINT");
    const std::string text = EsiText("<DataType><Name>USINT</Name></DataType>" + c.types, objects);
    // For a refused object the shared check covers the neighbours, the report and the log, so
    // nothing remains to be done here.
    if (!c.refusal.empty()) {
        ExpectObjectLeftOut(text, c.refusal);
        return;
    }
    CObjectDictionary dictionary;
    ReadEsiText(text, true, dictionary);
    const std::vector<std::string> lines = DescribeXmlDictionary(dictionary);
    // Compares just the beginning, so that the case with 255 elements need not list them all. The
    // std::min keeps the end iterator inside the list when fewer lines were read than expected;
    // the comparison then fails cleanly.
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + std::min(lines.size(), c.entries.size())), c.entries);
    // An ASSERT, as back() on the next line needs at least one line.
    ASSERT_FALSE(lines.empty());
    // The comparison above may stop before the last object. This line makes sure that reading went
    // on past the array and that no line follows 0x2002.
    EXPECT_EQ(lines.back(), "2002.0 o|7|7|4||||0||-");
}

// The array record "A" of "SubIndex 000" and the elements of the array "ARR" of USINT.
std::string ArrayOfUsint(const char* lowerBound, const char* elements)
{
    // ArrayOfUsint("200", "56") puts the count at sub-index 0 and the elements at 200 to 255,
    // which makes 57 members.
    return ArrayType("ARR", "USINT", lowerBound, elements) + ArrayRecord("A", "ARR", "ro");
}

// The last element lies at lower bound + count - 1 and may not pass 255: 200 + 56 - 1 is 255 and
// is read, 2 + 255 - 1 is 256 and is refused. The cases with 4294967295 guard the check itself,
// since a sum in 32 bits would wrap round to a small number and let the array through. A missing
// lower bound counts as 0 and so meets the member already at sub-index 0. No elements at all is
// accepted as long as another member remains.
INSTANTIATE_TEST_SUITE_P(
    Cases, EsiArrayBounds,
    ::testing::Values(
        ArrayBoundsCase{"UpToTheLastSubIndex", ArrayOfUsint("1", "255"), "", {"2000.0 o|7|7|4||||0||-", "2001 o|9|256"}},
        ArrayBoundsCase{"FromTwoHundredToTheLastSubIndex", ArrayOfUsint("200", "56"), "",
                        {"2000.0 o|7|7|4||||0||-", "2001 o|9|57", "2001.0 SubIndex 000|7|5|4||||0|1|-",
                         "2001.200 SubIndex 200|7|5|4||||0|1|-"}},
        ArrayBoundsCase{"FromZeroWithoutLowerBound",
                        "<DataType><Name>ARR</Name><BaseType>UDINT</BaseType><ArrayInfo><Elements>2</Elements>"
                        "</ArrayInfo></DataType>" + ArrayRecord("A", "ARR", "rw"),
                        "two members at sub-index 0: an array element (\"SubIndex 000\") and a member before it"},
        ArrayBoundsCase{"FromZero", ArrayOfUsint("0", "2"),
                        "two members at sub-index 0: an array element (\"SubIndex 000\") and a member before it"},
        ArrayBoundsCase{"MemberAfterTheElementsOnOneOfTheirSubIndices",
                        ArrayType("ARR", "USINT", "1", "4") +
                            "<DataType><Name>A</Name><SubItem><SubIdx>0</SubIdx><Name>SubIndex 000</Name><Type>USINT"
                            "</Type><Flags><Access>ro</Access></Flags></SubItem><SubItem><Name>Elements</Name><Type>"
                            "ARR</Type><Flags><Access>ro</Access></Flags></SubItem><SubItem><SubIdx>3</SubIdx><Name>"
                            "Extra</Name><Type>UDINT</Type><Flags><Access>ro</Access></Flags></SubItem></DataType>",
                        "two members at sub-index 3: \"Extra\" and an array element before it"},
        ArrayBoundsCase{"PastTheLastSubIndex", ArrayOfUsint("2", "255"),
                        "the array \"ARR\" puts 255 elements from sub-index 2 on, past the last sub-index, 255"},
        ArrayBoundsCase{"FromTwoHundredWithAHundredElements", ArrayOfUsint("200", "100"),
                        "the array \"ARR\" puts 100 elements from sub-index 200 on, past the last sub-index, 255"},
        ArrayBoundsCase{"LowerBoundPastTheLastSubIndex", ArrayOfUsint("256", "1"),
                        "the array \"ARR\" puts 1 elements from sub-index 256 on, past the last sub-index, 255"},
        ArrayBoundsCase{"LowerBoundOfEveryBit", ArrayOfUsint("4294967295", "1"),
                        "the array \"ARR\" puts 1 elements from sub-index 4294967295 on, past the last sub-index, "
                        "255"},
        ArrayBoundsCase{"ElementsPastTheLastSubIndex", ArrayOfUsint("1", "256"),
                        "the array \"ARR\" puts 256 elements from sub-index 1 on, past the last sub-index, 255"},
        ArrayBoundsCase{"ElementsOfEveryBit", ArrayOfUsint("1", "4294967295"),
                        "the array \"ARR\" puts 4294967295 elements from sub-index 1 on, past the last sub-index, "
                        "255"},
        // The file's numbers read as 32-bit ones: -1 is every bit.
        ArrayBoundsCase{"NegativeLowerBound", ArrayOfUsint("-1", "1"),
                        "the array \"ARR\" puts 1 elements from sub-index 4294967295 on, past the last sub-index, "
                        "255"},
        ArrayBoundsCase{"NegativeElements", ArrayOfUsint("1", "-1"),
                        "the array \"ARR\" puts 4294967295 elements from sub-index 1 on, past the last sub-index, "
                        "255"},
        // A refusal names the one fault it found.
        ArrayBoundsCase{"WithoutElementCount",
                        "<DataType><Name>ARR</Name><BaseType>USINT</BaseType><ArrayInfo><LBound>1</LBound></ArrayInfo>"
                        "</DataType>" + ArrayRecord("A", "ARR", "ro"),
                        "the array \"ARR\" gives no Elements"},
        ArrayBoundsCase{"WithoutBaseType",
                        "<DataType><Name>ARR</Name><ArrayInfo><LBound>1</LBound><Elements>2</Elements></ArrayInfo>"
                        "</DataType>" + ArrayRecord("A", "ARR", "ro"),
                        "the array \"ARR\" gives no BaseType"},
        // The mailbox sync managers' empty PDO assignments (0x1C10, 0x1C11): the count alone.
        ArrayBoundsCase{"NoElementIsTheCountAlone", ArrayOfUsint("1", "0"), "",
                        {"2000.0 o|7|7|4||||0||-", "2001 o|9|1", "2001.0 SubIndex 000|7|5|4||||0|1|-",
                         "2002.0 o|7|7|4||||0||-"}},
        ArrayBoundsCase{"NoElementOfUnsigned16FromSubIndexOne", ArrayType("ARR", "UINT", "1", "0") +
                                                                     "<DataType><Name>UINT</Name></DataType>" +
                                                                     ArrayRecord("A", "ARR", "rw"),
                        "", {"2000.0 o|7|7|4||||0||-", "2001 o|9|1", "2001.0 SubIndex 000|7|5|0||||0|1|-"}},
        ArrayBoundsCase{"OnlyAnArrayOfNoElement",
                        ArrayType("ARR", "USINT", "1", "0") +
                            "<DataType><Name>A</Name><SubItem><Name>Elements</Name><Type>ARR</Type><Flags><Access>ro"
                            "</Access></Flags></SubItem></DataType>",
                        "its record makes no member: its arrays have no elements, and no other sub-item is of a data "
                        "type the file defines"},
        ArrayBoundsCase{"OfRecords", ArrayType("ARR", "B", "1", "2") + Record("B", "UDINT") + ArrayRecord("A", "ARR", "ro"),
                        "the array \"ARR\" is of the record \"B\", whose members would have no sub-indices"}),
    [](const auto& info) { return std::string(info.param.name); });

// The file with a module whose dictionary holds the object 0x2001 of an array from sub-index 0.
std::string EsiWithModuleArrayFromZero(const std::string& deviceObjects)
{
    // The device and the module both declare types called "ARR" and "A", but with different
    // bounds: two elements from sub-index 1 in the device, four from 0 in the module. Objects must
    // therefore be read with the types of their own dictionary; a table shared between the two
    // would give wrong members.
    std::string text = EsiText("<DataType><Name>USINT</Name></DataType>" + ArrayOfUsint("1", "2"), deviceObjects);
    const std::string module = "<Modules><Module><Profile><Dictionary><DataTypes><DataType><Name>UDINT</Name>"
                               "</DataType><DataType><Name>USINT</Name></DataType>" + ArrayOfUsint("0", "4") +
                               "</DataTypes><Objects>" + Object("#x2001", "A") +
                               "</Objects></Dictionary></Profile></Module></Modules>";
    // Puts the Modules beside the Devices, within the Descriptions, by inserting them just before
    // the closing tag.
    text.insert(text.find("</Descriptions>"), module);
    return text;
}

// The module's objects are the file's too: one that cannot be read there is left out as the
// device's are (the read was refused whole); one the module leaves out, as the device has its
// index, is not read and so not reported.
TEST(EsiArrays, AnArrayTheModuleCannotPlaceIsLeftOut)
{
    // Here the device has 0x2000 alone, so 0x2001 comes from the module, whose array starts on the
    // sub-index of the count. There is no 0x2002 in this file, so one object is expected to remain
    // instead of the default two.
    ExpectObjectLeftOut(EsiWithModuleArrayFromZero(Object("#x2000", "UDINT")),
                        "two members at sub-index 0: an array element (\"SubIndex 000\") and a member before it", "o",
                        {0x2000});
    // Now the device declares 0x2001 as well, and the module's is passed over. The three members
    // expected, the count and two elements, are those of the device's type; four elements or a
    // missing object would mean that the module's had been used.
    CObjectDictionary dictionary;
    ReadEsiText(EsiWithModuleArrayFromZero(Object("#x2000", "UDINT") + Object("#x2001", "A")), true, dictionary);
    EXPECT_EQ(DescribeXmlDictionary(dictionary),
              (std::vector<std::string>{"2000.0 o|7|7|4||||0||-", "2001 o|9|3", "2001.0 SubIndex 000|7|5|4||||0|1|-",
                                        "2001.1 SubIndex 001|7|5|4||||0|1|-", "2001.2 SubIndex 002|7|5|4||||0|1|-"}));
}

// The access changes only for "rw" with exactly "t" or "r", in either case; "tr" and an access of
// "ro" leave the text as it was. The number text gets a "0x" for a "#x" and capital digits after
// it. "0X1a" comes back untouched, since the prefix is matched with a small x, and a decimal stays
// as written.
TEST(EsiRecords, HelpersConvertAccessAndNumbers)
{
    EXPECT_EQ(CEsiParameterFile::ConvertAccess("RW", "T"), "rwr");
    EXPECT_EQ(CEsiParameterFile::ConvertAccess("rw", "r"), "rww");
    EXPECT_EQ(CEsiParameterFile::ConvertAccess("rw", "tr"), "rw");
    EXPECT_EQ(CEsiParameterFile::ConvertAccess("ro", "t"), "ro");
    EXPECT_EQ(CEsiParameterFile::NormalizeNumberText("#x1a2b"), "0x1A2B");
    EXPECT_EQ(CEsiParameterFile::NormalizeNumberText("0x1a2b"), "0x1A2B");
    EXPECT_EQ(CEsiParameterFile::NormalizeNumberText("0X1a"), "0X1a");
    EXPECT_EQ(CEsiParameterFile::NormalizeNumberText("16"), "16");
}

// The XML breaks off inside the Vendor. Load must return false with one report entry, and the
// reads called after it must return false too, so a caller that ignores Load's result gets no
// half-filled data.
TEST(EsiRecords, BrokenFileIsReportedAndNothingIsRead)
{
    const std::string text = "<EtherCATInfo><Vendor>";
    CMemFile file(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    CEsiParameterFile esi;
    CollectingReport report;
    esi.SetReportHandling(&report);
    EXPECT_FALSE(esi.Load(nullptr, file, nullptr));
    EXPECT_EQ(report.fileErrors.size(), 1u);
    CDeviceInfo info;
    CComments comments;
    EXPECT_FALSE(esi.ReadDeviceInfo(nullptr, info, nullptr));
    EXPECT_FALSE(esi.ReadComments(nullptr, comments, nullptr));
}

}  // namespace
}  // namespace arvo

// ---- files that give no dictionary, no profile or no device --------------------------------------

namespace arvo {
namespace {

// A slave information file of the vendor and the descriptions given.
std::string EsiOf(const std::string& vendor, const std::string& descriptions)
{
    // Unlike EsiText this fills in nothing for the caller, so a case can omit any part within the
    // Vendor or the Descriptions. The Vendor element itself is still written, which is why the
    // case without a vendor spells out its whole text.
    return "<?xml version='1.0'?><EtherCATInfo><Vendor>" + vendor + "</Vendor><Descriptions>" + descriptions +
           "</Descriptions></EtherCATInfo>";
}

// The id 0xA17 is the 2583 in the expected info lines.
const std::string k_Vendor = "<Id>#x00000A17</Id><Name>V</Name>";
// In the info lines the product code 0x12345 shows as 74565 and the revision 0x20001 as 131073.
const std::string k_DeviceType = "<Type ProductCode='#x00012345' RevisionNo='#x00020001'>Coupler</Type>";
// PDOs declared directly on the device, two received and one sent. With no dictionary there are no
// objects at 0x1600 or 0x1A00 to count, so the expected "rx 2 tx 1" has to come from these
// elements.
const std::string k_Pdos = "<RxPdo Fixed='1'><Index>#x1600</Index><Name>Out</Name><Entry><Index>#x7000</Index>"
                           "<SubIndex>1</SubIndex><BitLen>1</BitLen><DataType>BOOL</DataType></Entry></RxPdo>"
                           "<RxPdo Fixed='1'><Index>#x1601</Index><Name>Out 2</Name></RxPdo>"
                           "<TxPdo Fixed='1'><Index>#x1A00</Index><Name>In</Name></TxPdo>";

// Shared by the dictionary's and the device information's refusal, as both fail for want of the
// same element and must say so in the same words.
constexpr char k_NoDeviceButModules[] =
    "the file describes no device (it gives no Descriptions/Devices/Device); its Modules describe modules, whose "
    "dictionaries are those of the devices holding them";

// One shape of file and what each of the two reads makes of it. The empty strings carry meaning:
// an empty info means that the device information is refused, an empty refusal that the dictionary
// is read, and an empty warning that the log must hold none.
struct ShapeCase {
    const char* name;
    std::string text;
    std::string info;                 // "vendor id name product code revision rx tx"; empty: refused
    std::vector<std::string> entries;  // of a dictionary that is read
    std::string refusal;              // why the dictionary's read is refused; empty: it is read
    std::string warning;              // a text of the log's one warning; empty: none
    std::string infoRefusal = {};     // why the device information's read is refused
};

class EsiShape : public ::testing::TestWithParam<ShapeCase> {};

// Each shape reads what it has, or is refused with the part it lacks in the report and the log.
TEST_P(EsiShape, ReadsWhatItHasOrSaysWhatIsMissing)
{
    const ShapeCase& c = GetParam();
    // Set up before Load, so that the count of warnings at the end takes in those given while
    // loading too.
    testing::CScopedLogCapture log;
    CMemFile file(reinterpret_cast<const uint8_t*>(c.text.data()), c.text.size());
    CEsiParameterFile esi;
    CollectingReport report;
    esi.SetReportHandling(&report);
    ASSERT_TRUE(esi.Load(nullptr, file, nullptr));
    CDeviceInfo info;
    CObjectDictionary dictionary;
    // The dictionary is read before the device information, and both reads are made whatever the
    // first returns. The list of expected errors below is put together in this order, so swapping
    // the two calls would break the comparison.
    const bool dictionaryRead = esi.ReadObjectDictionary(nullptr, dictionary, nullptr);
    const bool infoRead = esi.ReadDeviceInfo(nullptr, info, nullptr);
    EXPECT_EQ(dictionaryRead, c.refusal.empty());
    EXPECT_EQ(infoRead, !c.info.empty());
    // The text is compared only after a successful read, since a refused one leaves nothing to
    // format.
    if (infoRead) {
        EXPECT_EQ(FormatEntryText("%s %u %s %u %u rx %u tx %u", info.VendorName.c_str(), info.VendorNumber,
                                  info.ProductName.c_str(), info.ProductNumber, info.RevisionNumber, info.NrOfRXPDO,
                                  info.NrOfTXPDO),
                  c.info);
    }
    // Holds for refused reads as well: a case that expects a refusal gives no entries, so the
    // dictionary must then be empty.
    EXPECT_EQ(DescribeXmlDictionary(dictionary), c.entries);
    std::vector<std::string> errors;
    // Builds the full list of file errors, at most one for each read. Comparing whole lists
    // afterwards also catches an error reported twice or one that no case expects.
    for (const std::string& refusal : {c.refusal, c.infoRefusal}) {
        if (refusal.empty())
            continue;
        errors.push_back("1 : Failed Reading Parameter: " + refusal);
        EXPECT_TRUE(log.ContainsLineWith({"|Error|", "|ParameterFile|", refusal})) << refusal;
    }
    EXPECT_EQ(report.fileErrors, errors);
    // Missing parts concern the file as a whole, so they must not be reported against any object.
    EXPECT_EQ(report.objectErrors, std::vector<std::string>{});
    // Counts the warnings instead of just looking for one, so that a shape expected to pass
    // quietly fails if it warns, and one that warns does so once.
    EXPECT_EQ(log.Count("|Warning|"), c.warning.empty() ? 0u : 1u);
    if (!c.warning.empty()) {
        EXPECT_TRUE(log.ContainsLineWith({"|Warning|", "|ParameterFile|", c.warning}));
    }
}

// A missing dictionary is no error: a plain coupler reads as empty without a word, but a device
// that gives PDOs or CoE gets a warning, as objects could be expected there. The two reads are
// judged apart, so a file without a Vendor or a product code still gives its dictionary while its
// device information is refused. The info line of the vendor without a name starts with a space
// because the name is read as empty. With modules alone both reads are refused, which makes two
// file errors.
INSTANTIATE_TEST_SUITE_P(
    Cases, EsiShape,
    ::testing::Values(
        // A coupler without CoE: its true dictionary is empty.
        ShapeCase{"CouplerWithoutDictionary", EsiOf(k_Vendor, "<Devices><Device>" + k_DeviceType + "</Device></Devices>"),
                  "V 2583 Coupler 74565 131073 rx 0 tx 0", {}, "", ""},
        ShapeCase{"PdosWithoutDictionary",
                  EsiOf(k_Vendor, "<Devices><Device>" + k_DeviceType + k_Pdos + "</Device></Devices>"),
                  "V 2583 Coupler 74565 131073 rx 2 tx 1", {}, "",
                  "the device gives PDOs and no object dictionary (Profile/Dictionary); its dictionary reads empty"},
        // As a master tool writes a device's file: its identity, CoE, no profile.
        ShapeCase{"MasterToolsFileWithoutProfile",
                  EsiOf(k_Vendor, "<Devices><Device Physics='YY'>" + k_DeviceType +
                                      "<Name>Drive</Name><Mailbox><CoE SdoInfo='true'/></Mailbox></Device></Devices>"),
                  "V 2583 Coupler 74565 131073 rx 0 tx 0", {}, "",
                  "the device gives CoE and no object dictionary (Profile/Dictionary)"},
        ShapeCase{"VendorWithoutName",
                  EsiOf("<Id>2</Id>", "<Devices><Device>" + k_DeviceType + "</Device></Devices>"),
                  " 2 Coupler 74565 131073 rx 0 tx 0", {}, "", "the Vendor gives no Name"},
        ShapeCase{"DictionaryOfTypesAlone",
                  EsiOf(k_Vendor, "<Devices><Device>" + k_DeviceType +
                                      "<Profile><Dictionary><DataTypes><DataType><Name>UDINT</Name></DataType>"
                                      "</DataTypes></Dictionary></Profile></Device></Devices>"),
                  "V 2583 Coupler 74565 131073 rx 0 tx 0", {}, "", ""},
        ShapeCase{"TypeWithoutName",
                  EsiOf(k_Vendor, "<Devices><Device>" + k_DeviceType +
                                      "<Profile><Dictionary><DataTypes><DataType><BitSize>8</BitSize></DataType>"
                                      "<DataType><Name>UDINT</Name></DataType></DataTypes><Objects>"
                                      "<Object><Index>#x2000</Index><Name>o</Name><Type>UDINT</Type></Object>"
                                      "</Objects></Dictionary></Profile></Device></Devices>"),
                  "V 2583 Coupler 74565 131073 rx 0 tx 0", {"2000.0 o|7|7|4||||0||-"}, "",
                  "a DataType gives no Name and is passed over"},
        // A modular system's file: its objects stand in the dictionaries of its modules.
        ShapeCase{"ModulesOnly",
                  EsiOf(k_Vendor, "<Modules><Module><Type ModuleIdent='#x1'>Module</Type><Profile><Dictionary>"
                                  "<DataTypes><DataType><Name>UDINT</Name></DataType></DataTypes><Objects><Object>"
                                  "<Index>#x6000</Index><Name>o</Name><Type>UDINT</Type></Object></Objects>"
                                  "</Dictionary></Profile></Module></Modules>"),
                  "", {}, k_NoDeviceButModules, "", k_NoDeviceButModules},
        ShapeCase{"NoVendor", "<?xml version='1.0'?><EtherCATInfo><Descriptions><Devices><Device>" + k_DeviceType +
                                  "</Device></Devices></Descriptions></EtherCATInfo>",
                  "", {}, "", "", "the file gives no Vendor"},
        ShapeCase{"TypeWithoutProductCode",
                  EsiOf(k_Vendor, "<Devices><Device><Type RevisionNo='1'>T</Type></Device></Devices>"), "", {}, "",
                  "", "the device's Type gives no ProductCode that reads as a 32-bit number"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace arvo
