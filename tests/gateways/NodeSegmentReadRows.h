// tests/gateways/NodeSegmentReadRows.h
#pragma once

// The rows the ARVO's and the ARVO2's wire tables share for the object reads that go in segments
// on the node-addressed "SegmentRead": both families' gateways read them alike.

#include "WireRow.h"

#include "support/TableRow.h"

#include <vector>

namespace arvo::test {

// clang-format off
inline const std::vector<SWireRow> kNodeSegmentReadRows = {
    // GetObject in segments: the toggle alternates from 0x00, the count in bits 0-5, "more" bit 7; a
    // segment gives only the bytes its count names, the last one too (the buffer past them stays zero).
    ARVO_ROW(SWireRow, .id = 0x10001, .arguments = {0x2347, 0x1, 0x10},
     .wire = {"InitiateSegmentedRead index=0x2347 subIndex=0x01 nodeId=0x01", "SegmentRead nodeId=0x0001 controlByte=0x00 dummyByte=0x00"},
     .returned = {WireBytes{0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x5},
     .script = {"answer SegmentRead controlByte={05} data={B1 B2 B3 B4 B5 EE EE EE}"},
     .what = "GetObject: a last segment whose answer carries more than its count"),
    ARVO_ROW(SWireRow, .id = 0x10001, .arguments = {0x2347, 0x2, 0x10},
     .wire = {"InitiateSegmentedRead index=0x2347 subIndex=0x02 nodeId=0x01", "SegmentRead nodeId=0x0001 controlByte=0x00 dummyByte=0x00", "SegmentRead nodeId=0x0001 controlByte=0x40 dummyByte=0x00"},
     .returned = {WireBytes{0xA1, 0xA2, 0xA3, 0xB1, 0xB2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x5},
     .script = {"answer SegmentRead controlByte={83} data={A1 A2 A3 EE}", "answer SegmentRead controlByte={42} data={B1 B2 EE EE EE}"},
     .what = "GetObject: segments whose answers carry more than their counts"),
};
// clang-format on

}  // namespace arvo::test
