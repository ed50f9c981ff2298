// sim/EtherCatCoeServer.h
#pragma once

// The CoE SDO server of a simulated EtherCAT slave: answers the SDO requests that arrive in
// its mailbox from the objects of a simulated controller, an ARVO4 unless the owner picks another
// model (expedited and segmented upload and download, aborts both ways), each answer a whole
// mailbox message for the read mailbox.

#include "sim/SimClock.h"
#include "sim/SimulatedController.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace arvosim {

class CEtherCatCoeServer {
public:
    // A server over a device of its own, built by `model` (empty: an ARVO4) as node 1; the read
    // mailbox holds `mailboxInLength` bytes.
    explicit CEtherCatCoeServer(uint16_t mailboxInLength, const ControllerFactory& model = {});
    ~CEtherCatCoeServer();

    // The answer to one mailbox message (header first); empty when none is due.
    std::vector<uint8_t> Handle(const std::vector<uint8_t>& message);

    CSimulatedController& Device() { return *m_device; }
    void SetMailboxInLength(uint16_t length) { m_mailboxInLength = length; }
    // SDO requests handled so far.
    uint64_t RequestsHandled() const { return m_requests; }

private:
    std::vector<uint8_t> Answer(const std::vector<uint8_t>& sdo);
    std::vector<uint8_t> Abort(uint16_t index, uint8_t subIndex, uint32_t code);
    std::vector<uint8_t> InitiateUpload(uint16_t index, uint8_t subIndex);
    std::vector<uint8_t> UploadSegment(uint8_t command);
    std::vector<uint8_t> InitiateDownload(const std::vector<uint8_t>& sdo);
    std::vector<uint8_t> DownloadSegment(const std::vector<uint8_t>& sdo);
    // Bytes of SDO data an answer of `headerBytes` SDO header bytes can carry.
    size_t Room(size_t headerBytes) const;

    std::unique_ptr<CSimClock> m_clock;
    std::unique_ptr<CSimulatedController> m_device;
    uint16_t m_mailboxInLength;
    uint8_t m_counter = 0;
    uint64_t m_requests = 0;
    // The transfer in progress.
    enum class ETransfer { None, Upload, Download } m_transfer = ETransfer::None;
    uint16_t m_index = 0;
    uint8_t m_subIndex = 0;
    uint8_t m_toggle = 0;
    size_t m_completeSize = 0;
    std::vector<uint8_t> m_data;  // upload: what is left to send; download: what came
};

}  // namespace arvosim
