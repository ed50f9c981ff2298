// src/ethercat/ps_i/EtherCatDatagram.cpp
#include "ethercat/ps_i/EtherCatDatagram.h"

#include <algorithm>

namespace arvo::ethercat {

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
