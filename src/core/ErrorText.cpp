// src/core/ErrorText.cpp
#include "core/ErrorText.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

namespace arvo {
namespace {

// Turns error codes into fixed English texts and tells which codes a device is taken to have
// reported. Constant tables of these rows are searched by FindText: GetErrorText asks six of them
// in turn through FindLibraryErrorText, while GetDeviceErrorText asks just the table of 16-bit
// device error codes. Both pass the result to WriteText, which fills the caller's string and turns
// a miss into false. IsDeviceReportedError uses the same search, but only to learn whether a code
// stands in one of two tables. The tables never change at run time, so calls need no order; what
// the search relies on is that each table stays sorted, which the build checks.
struct ErrorTextRow {
    // The search key. The device error codes are 16-bit values held here in 32 bits with the upper
    // half zero, so a code must have its upper half cleared before it can match a row of that
    // table.
    uint32_t code;
    // Points to a string literal, which lives as long as the program, so nobody owns or frees it.
    // No row holds null here, and FindText depends on that: its null result can then only mean
    // that the code was not found.
    const char* text;
};

// Every table is sorted by code, so a lookup is a binary search. Texts stand exactly as the
// host programs know them, irregular spellings included.

// General errors; the codes between 0x10000019 and 0x10000020 and between
// 0x10000022 and 0x10000025 have no text.
constexpr ErrorTextRow k_generalErrors[] = {
    {0x00000000, "No error"},
    {0x10000001, "Internal error"},
    {0x10000002, "Null pointer"},
    {0x10000003, "Handle not valid"},
    {0x10000004, "Bad virtual device name"},
    {0x10000005, "Bad device name"},
    {0x10000006, "Bad protocol stack name"},
    {0x10000007, "Bad interface name"},
    {0x10000008, "Bad port name"},
    {0x10000009, "Library not loaded"},
    {0x1000000A, "Command failed"},
    {0x1000000B, "Timeout"},
    {0x1000000C, "Bad parameter"},
    {0x1000000D, "Command aborted by user"},
    {0x1000000E, "Buffer too small"},
    {0x1000000F, "No communication found"},
    {0x10000010, "Function not supported"},
    {0x10000011, "Parameter already used"},
    {0x10000012, "Bad virtual device handle"},
    {0x10000013, "Bad device handle"},
    {0x10000014, "Bad protocol stack handle"},
    {0x10000015, "Bad interface handle"},
    {0x10000016, "Bad port handle"},
    {0x10000017, "Address parameters are not correct"},
    {0x10000018, "Variable info file is not initialized"},
    {0x10000019, "Variable name not found"},
    {0x10000020, "Bad device state"},
    {0x10000021, "Bad file content"},
    {0x10000022, "Path does not exist"},
    {0x10000025, "No logic supply voltage"},
    {0x10000026, "Gateway not supported"},
    {0x10000027, "Serial number update failed"},
    {0x10000028, "Communication interface is not supported"},
    {0x10000029, "Firmware version does not support functionality"},
    {0x1000002A, "Firmware file does not match hardware version"},
    {0x1000002B, "Firmware file does not match or is corrupt"},
    {0x1000002C, "Parameter access denied"},
    {0x1000002D, "Data recorder not configured"},
    {0x1000002E, "File format not supported"},
    {0x1000002F, "Failed saving data"},
};

// Interface, port and transport errors; 0x25000003, 0x27000001 and 0x27000002 have no text.
constexpr ErrorTextRow k_interfaceErrors[] = {
    {0x20000001, "Opening interface error"},
    {0x20000002, "Closing interface error"},
    {0x20000003, "Interface is not open"},
    {0x20000004, "Opening port error"},
    {0x20000005, "Closing port error"},
    {0x20000006, "Port is not open"},
    {0x20000007, "Resetting port error"},
    {0x20000008, "Configuring port settings error"},
    {0x20000009, "Configuring port mode error"},
    {0x2000000A, "Getting port mode configuration"},
    {0x2000000B, "Access denied"},
    {0x21000001, "RS232 write data error"},
    {0x21000002, "RS232 read data error"},
    {0x22000001, "CAN receive frame error"},
    {0x22000002, "CAN transmit frame error"},
    {0x23000001, "USB write data error"},
    {0x23000002, "USB read data error"},
    {0x23000003, "USB rescanning devices error"},
    {0x23000004, "USB reloading devices error"},
    {0x24000001, "HID write data error"},
    {0x24000002, "HID read data error"},
    {0x25000001, "Error writing EtherCAT Frame"},
    {0x25000002, "Error reading EtherCAT Frame"},
    {0x26000001, "Error writing TwinCAT-ADS Frame"},
    {0x26000002, "Error reading TwinCAT-ADS Frame"},
};

// Protocol errors.
constexpr ErrorTextRow k_protocolErrors[] = {
    {0x31000001, "Negative acknowledge received"},
    {0x31000002, "Bad CRC received"},
    {0x31000003, "Bad data received"},
    {0x32000001, "SDO response not received"},
    {0x32000002, "Requested CAN frame not received"},
    {0x32000003, "CAN frame not received"},
    {0x33000001, "Infoteam Serial Protocol - Bad Acknowledge received"},
    {0x33000002, "Infoteam Serial Protocol - Repeat Acknowledge received"},
    {0x33000003, "Infoteam Serial Protocol - Bad CRC received"},
    {0x33000004, "Infoteam Serial Protocol - Bad Data received"},
    {0x33000005, "Infoteam Serial Protocol - Chunk Size too hihg"},
    {0x34000001, "Stuffing error"},
    {0x34000002, "Destuffing error"},
    {0x34000003, "Bad CRC received"},
    {0x34000004, "Bad data size received"},
    {0x34000005, "Bad data size written"},
    {0x34000006, "Serial data frame not written"},
    {0x34000007, "Serial data frame not received"},
    {0x35000001, "EtherCAT - Failed sent frame"},
    {0x35000002, "EtherCAT - Failed receive frame"},
    {0x35000003, "EtherCAT - Frame not received"},
};

// SDO abort codes.
constexpr ErrorTextRow k_sdoAbortErrors[] = {
    {0x05030000, "Toggle error"},
    {0x05040000, "SDO timeout"},
    {0x05040001, "Client/server specifier error"},
    {0x05040002, "Invalid block size"},
    {0x05040003, "Invalid sequence"},
    {0x05040004, "CRC error"},
    {0x05040005, "Out of memory error"},
    {0x06010000, "Access error"},
    {0x06010001, "Write only"},
    {0x06010002, "Read only"},
    {0x06020000, "Object does not exist"},
    {0x06040041, "PDO mapping error"},
    {0x06040042, "PDO length error"},
    {0x06040043, "General parameter error"},
    {0x06040047, "General internal Incompatibility error"},
    {0x06060000, "Hardware error"},
    {0x06070010, "Service parameter error"},
    {0x06070012, "Service parameter too high"},
    {0x06070013, "Service Parameter too low"},
    {0x06090011, "Object subindex error"},
    {0x06090030, "Value range error"},
    {0x06090031, "Value too high"},
    {0x06090032, "Value too low"},
    {0x06090036, "Maximum less minimum error"},
    {0x08000000, "General error"},
    {0x08000020, "Transfer or store error"},
    {0x08000021, "Local control error"},
    {0x08000022, "Wrong device state"},
};

// Codes the devices answer: network, LSS and segmented transfer; object access (one per SDO
// abort condition); data recorder and communication.
constexpr ErrorTextRow k_deviceAnswerErrors[] = {
    {0x0A000001, "Network Id is unknown"},
    {0x0A000002, "Node Id is unknown"},
    {0x0F00FFB7, "SubIndex does not exist"},
    {0x0F00FFB8, "Error Address"},
    {0x0F00FFB9, "CAN ID error"},
    {0x0F00FFBA, "Sdo Abort"},
    {0x0F00FFBB, "No more segments"},
    {0x0F00FFBC, "Service mode error"},
    {0x0F00FFBD, "Error Length"},
    {0x0F00FFBE, "Password error"},
    {0x0F00FFBF, "Illegal command"},
    {0x0F00FFC0, "Wrong NMT state"},
    {0x0F00FFC2, "Segmented Transfer Required"},
    {0x0F00FFE4, "Wrong Device Control State"},
    {0x0F00FFE5, "Local Control Error"},
    {0x0F00FFE6, "Transfer or Store Error"},
    {0x0F00FFE7, "General Error"},
    {0x0F00FFE8, "Max. less Min."},
    {0x0F00FFE9, "Value too Low"},
    {0x0F00FFEA, "Value too High"},
    {0x0F00FFEB, "Value Range Error"},
    {0x0F00FFEC, "SubIndex Error"},
    {0x0F00FFED, "Service Parameter too Low"},
    {0x0F00FFEE, "Service Parameter too High"},
    {0x0F00FFEF, "Service Parameter Error"},
    {0x0F00FFF0, "Hardware Error"},
    {0x0F00FFF1, "Internal Incomp Error"},
    {0x0F00FFF2, "Parameter Error"},
    {0x0F00FFF3, "PDO Length Error"},
    {0x0F00FFF4, "PDO Number Error"},
    {0x0F00FFF5, "Object does not exist"},
    {0x0F00FFF6, "Object is ReadOnly"},
    {0x0F00FFF7, "Object is WriteOnly"},
    {0x0F00FFF8, "Access Error"},
    {0x0F00FFF9, "Out of Memory"},
    {0x0F00FFFA, "Crc Error"},
    {0x0F00FFFB, "Invalid Sequence Number"},
    {0x0F00FFFC, "Invalid Block Size"},
    {0x0F00FFFD, "Command Specifier Error"},
    {0x0F00FFFE, "Timeout Error"},
    {0x0F00FFFF, "Toggle Error"},
    {0x0F010072, "Data History Buffer Overrun: Please reduce sampling rate or/and number of variables"},
    {0x0FFFFFF1, "Communication Aborted"},
    {0x0FFFFFF2, "Communication Buffer Overflow"},
    {0x0FFFFFF9, "Segmented Transfer Error"},
    {0x0FFFFFFA, "Wrong Axis Number"},
    {0x0FFFFFFB, "Wrong Node Id"},
    {0x0FFFFFFC, "Can Port is not valid"},
    {0x0FFFFFFD, "Calling Parameter Error"},
    {0x0FFFFFFE, "General Communication Error"},
    {0x0FFFFFFF, "Communication Timeout"},
};

// Faults the library finds in device answers.
constexpr ErrorTextRow k_libraryDetectedErrors[] = {
    {0x51000001, "Bad data size received"},
    {0x51000002, "Homing Error"},
    {0x51000003, "Bad EtherCAT SII Category Type"},
    {0x51000004, "Bad EtherCAT SII String Table"},
    {0x51000005, "Parameter Store Error"},
    {0x51000006, "Parameter Restore Error"},
    {0x51000007, "Sensor configuration not supported"},
    {0x51000008, "Sensor configuration unknown"},
    {0x51000009, "Configuration not supported"},
    {0x5100000A, "Digital input mask not supported"},
    {0x5100000B, "Controller gain not supported"},
};

// The 16-bit device error codes of all controller families in one table.
constexpr ErrorTextRow k_deviceErrorCodes[] = {
    {0x1000, "Generic Error"},
    {0x2310, "Over Current"},
    {0x2320, "Power Stage Protection Error"},
    {0x3210, "Over Voltage"},
    {0x3220, "Under Voltage"},
    {0x4210, "Over Temperature"},
    {0x5113, "Supply Voltage is too low"},
    {0x5114, "Supply Voltage Output Stage is too low"},
    {0x5280, "Hardware Defect Error"},
    {0x5530, "Hardware Error by accessing nonvolatile memory"},
    {0x5580, "Hardware Memory Error"},
    {0x6100, "Internal Software Error"},
    {0x6181, "Error occurred at interpreting code"},
    {0x6182, "Error occured at executing native code"},
    {0x6183, "Error occured at starting a timer task"},
    {0x6184, "Error occured at starting interrupt/event task"},
    {0x6185, "Data or program access exception detected"},
    {0x6310, "Error occured at saving or restoring retain variables"},
    {0x6320, "Software Parameter Error"},
    {0x6381, "Failed network bootup! Bad device type detected"},
    {0x6382, "Failed network bootup! Bad vendor-Id detected"},
    {0x6383, "Failed network bootup! Bad product code detected"},
    {0x6384, "Failed network bootup! Bad revision number detected"},
    {0x6385, "Failed network bootup! Bad serial number detected"},
    {0x6386, "Failed network bootup! Bad configuration date or time detected"},
    {0x6387, "Failed network bootup! No heartbeat received"},
    {0x6388, "Failed network bootup! Mandatory Node is not defined as slave"},
    {0x7280, "Current Offset Error"},
    {0x7320, "Sensor Position Error"},
    {0x7380, "Position Sensor Breach Error"},
    {0x7381, "Position Sensor Resolution Error"},
    {0x7382, "Position Sensor Index Error"},
    {0x7388, "Hall Sensor Error"},
    {0x7389, "Hall Sensor not found Error"},
    {0x738A, "Hall Angle Detection Error"},
    {0x738B, "Biss Encoder Error"},
    {0x7390, "Missing Main Sensor Error"},
    {0x7391, "Missing Commutation Sensor Error"},
    {0x8110, "CAN Overrun (Objects lost)"},
    {0x8111, "CAN Overrun"},
    {0x8120, "CAN Passive Mode"},
    {0x8130, "CAN Lifeguard Error"},
    {0x8150, "CAN Transmit COB-ID Collision"},
    {0x8180, "EtherCAT State Machine Error"},
    {0x8181, "Error occured at configuring CAN controller"},
    {0x8182, "Configured Node does not answer or is not present"},
    {0x81FC, "CAN Frame Error warning level detected"},
    {0x81FD, "CAN Bus Off"},
    {0x81FE, "CAN Rx Queue Overrun"},
    {0x81FF, "CAN Tx Queue Overrun"},
    {0x8210, "CAN PDO Length Error"},
    {0x8331, "Torque Fault Error"},
    {0x8611, "Following Error"},
    {0x8A80, "Negative Limit Switch Error"},
    {0x8A81, "Positive Limit Switch Error"},
    {0x8A82, "Software Position Limit Error"},
    {0x8A83, "Max Speed Error"},
    {0x8A88, "Safe Torque Off (STO) Error"},
    {0xFF01, "System Overloaded Error"},
    {0xFF02, "Index Processing Error"},
    {0xFF03, "Encoder Resolution Error"},
    {0xFF04, "Hallsensor not found"},
    {0xFF06, "Negative Limit Switch Error"},
    {0xFF07, "Positive Limit Switch Error"},
    {0xFF08, "Hall Angle Detection Error"},
    {0xFF09, "Software Position Limit Error"},
    {0xFF0A, "Position Sensor Breach"},
    {0xFF0B, "System Overloaded"},
    {0xFF0C, "Interpolated Position Mode Error"},
    {0xFF0D, "Auto Tuning Identification Error"},
    {0xFF10, "Controller Gain Error"},
    {0xFF11, "Auto Tuning Identification Error"},
};

// Kept in one place so that both text lookups answer a miss with the same words. No table row
// carries this text, but the false result is the plainer sign that a code is unknown.
constexpr std::string_view k_unknownErrorText = "Unknown Error";

// The library's own groups in the order they are asked; they do not overlap.
constexpr std::array<std::span<const ErrorTextRow>, 6> k_errorTextGroups = {
    std::span<const ErrorTextRow>(k_generalErrors),      std::span<const ErrorTextRow>(k_interfaceErrors),
    std::span<const ErrorTextRow>(k_protocolErrors),     std::span<const ErrorTextRow>(k_sdoAbortErrors),
    std::span<const ErrorTextRow>(k_deviceAnswerErrors), std::span<const ErrorTextRow>(k_libraryDetectedErrors),
};

// A bad data size in a serial frame is what a device causes by a short answer, so it counts as
// reported by the device.
constexpr uint32_t k_serialBadDataSizeReceived = 0x34000004;

// constexpr because the static_assert below calls it during compilation; it costs nothing at run
// time. A table with a single row counts as sorted.
constexpr bool IsSortedByCode(std::span<const ErrorTextRow> table)
{
    // The test fails only where a row's code is smaller than the one before it, so two neighbours
    // with the same code pass. FindText would then answer the text of the first of the two and
    // never reach the second.
    return std::is_sorted(table.begin(), table.end(),
                          [](const ErrorTextRow& a, const ErrorTextRow& b) { return a.code < b.code; });
}

// Lists each table that FindText is given, also k_deviceErrorCodes, which is not among the groups.
// A new table has to be added here by hand. In an unsorted table the search can step past a row
// that exists, and a code that has a text would then be answered as unknown, with nothing else to
// show the mistake.
static_assert(IsSortedByCode(k_generalErrors) && IsSortedByCode(k_interfaceErrors) &&
                  IsSortedByCode(k_protocolErrors) && IsSortedByCode(k_sdoAbortErrors) &&
                  IsSortedByCode(k_deviceAnswerErrors) && IsSortedByCode(k_libraryDetectedErrors) &&
                  IsSortedByCode(k_deviceErrorCodes),
              "error tables must be sorted by code for the binary search");

// Finds the one place where the code could stand and then checks whether it does. The 40 rows of
// k_generalErrors take about six comparisons. The result points at the table's own literal and may
// be kept; null means that this table has no row for the code, which is an ordinary answer and
// lets the caller try another table.
const char* FindText(std::span<const ErrorTextRow> table, uint32_t code)
{
    // lower_bound gives the first row whose code is not smaller than the wanted one, and that need
    // not be a match. For 0x10000023 in k_generalErrors it stops at the row 0x10000025. It calls
    // the comparison with the row first and the plain code second, so the two parameter types
    // cannot be swapped.
    const auto row = std::lower_bound(table.begin(), table.end(), code,
                                      [](const ErrorTextRow& r, uint32_t c) { return r.code < c; });
    // The end test must come first, because the end position has no row to read. 0x10000030 lies
    // behind the last general row, 0x1000002F, and ends there; 0x10000023 gets a row but fails the
    // comparison of codes. Both give null, while 0x10000022 matches and gives "Path does not
    // exist".
    return (row != table.end() && row->code == code) ? row->text : nullptr;
}

// Asks the groups one after another and stops at the first hit. 0x05040000 misses in the general,
// interface and protocol tables and is found in the fourth, the SDO abort codes, as "SDO timeout".
// A code without text costs a search in all six.
const char* FindLibraryErrorText(uint32_t code)
{
    // Since no code stands in two groups, their order affects only the time a lookup takes. The
    // build checks the order inside each table but not this separation, so a code added to a
    // second group would silently keep the text of the group asked first.
    for (const auto& group : k_errorTextGroups) {
        // Null from one group only means that the next has to be asked.
        if (const char* text = FindText(group, code))
            return text;
    }
    // Device error codes such as 0x8611 end here too, as their table is not one of the groups.
    // They have a text only through GetDeviceErrorText.
    return nullptr;
}

// Writes the found text, or "Unknown Error" when there is none; true only for a found text.
bool WriteText(const char* found, std::string& text)
{
    // The null test has to come before the view is made, since a string_view built from a null
    // pointer is undefined behaviour. The assignment copies the characters and replaces whatever
    // the string held, so nothing of an earlier text remains after a miss.
    text = found != nullptr ? std::string_view(found) : k_unknownErrorText;
    return found != nullptr;
}

}  // namespace

// True means that the code has a text, not that it stands for a failure: code 0 is a row of the
// general table and gives "No error" and true.
bool GetErrorText(uint32_t code, std::string* text)
{
    // Tested before the search because WriteText takes a reference and the pointer is dereferenced
    // for it. This false differs from the one for an unknown code, where "Unknown Error" has been
    // written.
    if (text == nullptr)
        return false;
    return WriteText(FindLibraryErrorText(code), *text);
}

// Searches one table and does not fall back to the library's groups. That table starts at 0x1000,
// so code 0 gives "Unknown Error" and false here, unlike in GetErrorText.
bool GetDeviceErrorText(uint32_t code, std::string* text)
{
    if (text == nullptr)
        return false;
    // The mask drops the upper half before the search, as the rows hold 16-bit values: 0x00018611
    // becomes 0x8611 and gives "Following Error". Without it such a value would lie behind the
    // last row, 0xFF11, and find nothing.
    return WriteText(FindText(k_deviceErrorCodes, code & 0xFFFFu), *text);
}

// Goes by the code's table, never by its text. 0x34000004 and 0x51000001 both read "Bad data size
// received", yet the first gives true and the second false.
bool IsDeviceReportedError(uint32_t code)
{
    // The serial code needs its own comparison because its row stands in the protocol table, which
    // is not searched here; its neighbour 0x34000003 therefore gives false. 0x06090030 is found by
    // the first search and 0x0F00FFEB by the second. A row added to either table changes this
    // answer as well as the text.
    return code == k_serialBadDataSizeReceived || FindText(k_sdoAbortErrors, code) != nullptr ||
           FindText(k_deviceAnswerErrors, code) != nullptr;
}

}  // namespace arvo
