// tests/fakes/FakeCanControl.h
#pragma once

// The control entry points that every stand-in CAN driver library exports besides its vendor
// entry points: tests set the hardware it reports, make entry points fail and count calls.
// Plain C types, so that a test reaches them with dlsym on the same library the handle loaded.

#include <cstdint>

extern "C" {

// One channel of the stand-in hardware. Each library reads the fields it needs:
//   Vector:  boardText = channel name, boardType = hardware type, board = hardware index,
//            channel = hardware channel, channelText = transceiver name
//   Kvaser:  boardText = device description, boardType = card type, board = serial number,
//            channel = channel number on the card
//   NI-XNET: boardText = device product name (channels with one board form one device),
//            channelText = interface name
//   NI-CAN:  board = card (cards in order of appearance), boardType = form factor,
//            transceiver = transceiver value, channel = interface number ("CAN%i")
//   VCI 4/3: board = device (devices in order of appearance), boardText = device description,
//            boardType = driver major version (4 or 3), channel = bus controller number
//   VCI 2:   board = board number, boardText = board type text (both as the registry names the
//            board), the board's channels are its CAN controllers in order
struct SFakeCanChannel {
    const char* bus;  // the virtual bus the channel is on
    uint32_t board;
    const char* boardText;
    uint32_t boardType;
    uint32_t channel;
    const char* channelText;
    uint32_t transceiver;
};

// Replaces the hardware (count 0: none) and forgets failures, calls and open objects.
using FakeCanSetChannelsFn = void (*)(const SFakeCanChannel* channels, uint32_t count);
// Makes the named entry point fail from now on (null: no entry point fails).
using FakeCanFailFn = void (*)(const char* entryPoint);
// Calls of the named entry point since the last set-up.
using FakeCanCallsFn = uint32_t (*)(const char* entryPoint);
// The arguments of the named entry point's last call, as the library recorded them ("" if none).
using FakeCanLastArgumentsFn = const char* (*)(const char* entryPoint);
}
