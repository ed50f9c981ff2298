// src/ethercat/ps_i/EtherCatDatagram.cpp
#include "ethercat/ps_i/EtherCatDatagram.h"

#include <algorithm>

namespace arvo::ethercat {

SDatagramHeader SDatagramHeader::Load(const uint8_t* bytes)
{
    SDatagramHeader header;
    header.command = bytes[0];
    header.index = bytes[1];
    header.adp = LoadLe16(bytes + 2);
    header.ado = LoadLe16(bytes + 4);
    header.lengthWord = LoadLe16(bytes + 6);
    header.irq = LoadLe16(bytes + 8);
    return header;
}

void SDatagramHeader::Store(uint8_t* bytes) const
{
    bytes[0] = command;
    bytes[1] = index;
    StoreLe16(bytes + 2, adp);
    StoreLe16(bytes + 4, ado);
    StoreLe16(bytes + 6, lengthWord);
    StoreLe16(bytes + 8, irq);
}

std::vector<uint8_t> BuildDatagramImage(const SDatagramHeader& header, const std::vector<uint8_t>* data,
                                        uint16_t workingCounter)
{
    std::vector<uint8_t> image;
    BuildDatagramImageInto(image, header, data, workingCounter);
    return image;
}

void BuildDatagramImageInto(std::vector<uint8_t>& image, const SDatagramHeader& header,
                            const std::vector<uint8_t>* data, uint16_t workingCounter)
{
    const size_t length = header.DataLength();
    image.assign(length + k_DatagramOverhead, k_FillByte);
    header.Store(image.data());
    if (data != nullptr) {
        std::copy_n(data->begin(), std::min(length, data->size()), image.begin() + k_DatagramHeaderSize);
    }
    StoreLe16(image.data() + k_DatagramHeaderSize + length, workingCounter);
}

}  // namespace arvo::ethercat
