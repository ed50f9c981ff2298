// src/ui/model/OpenDeviceDlg.h
#pragma once

// The "Open Device" dialog: five dependent lists (device, protocol stack, interface, port, baud
// rate) over the caller's path records, and a timeout field. It opens nothing; the caller reads
// the chosen names, baud rate and timeout after "&Open".

#include "ui/model/DialogModel.h"
#include "ui/model/OpenDialogs.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace arvo {

class COpenDeviceDlg : public CDialogModel, public COpenDeviceDlgInterface {
public:
    static constexpr int k_Template = 7686;
    static constexpr int k_IdDeviceName = 7681;
    static constexpr int k_IdProtocolStackName = 7682;
    static constexpr int k_IdInterfaceName = 7683;
    static constexpr int k_IdPortName = 7685;
    static constexpr int k_IdBaudrate = 7686;
    static constexpr int k_IdTimeout = 7702;

    // Levels of a path, in the order of the record's names.
    enum Level { VirtualDevice = 0, Device = 1, ProtocolStack = 2, Interface = 3, Port = 4 };

    COpenDeviceDlg();
    ~COpenDeviceDlg() override;

    void Init(const Input& input) override;
    int DoModal() override { return RunModal(); }
    Choice GetChoice() const override;

    const std::string& GetChosenName(Level level) const { return m_chosen[level]; }
    uint64_t GetBaudrate() const { return m_baudrate; }
    uint64_t GetTimeout() const { return m_timeout; }
    size_t GetRecordCount() const { return m_settings.size(); }

protected:
    void OnInitDialog() override;
    void OnSelEndOk(int id) override;
    void OnKillFocus(int id) override;
    void OnOK() override;
    void OnDestroy() override;

private:
    bool UpdateSelections();
    bool UpdateNameSelection(Level level, std::string& wanted);
    bool UpdateBaudrateSelection(uint64_t& baudrate, uint64_t& timeout);
    const CDeviceSettings* FindDeviceSettings() const;
    void UpdateVirtualDeviceName();
    void DeleteDeviceSettings();
    void OnNameChosen(Level level);
    /// The field's text as an unsigned 32-bit number; false (with the prompt shown) for any other text.
    bool ExchangeTimeoutFromField();

    std::vector<CDeviceSettings> m_settings;  // the dialog's own copies
    std::vector<std::string> m_virtualDeviceNames;
    std::array<std::string, 5> m_chosen;
    uint64_t m_baudrate = 0;
    uint64_t m_timeout = 0;
    uint64_t m_timeoutEdit = 0;  // the value the field was last exchanged with
};

}  // namespace arvo
