// src/ui/model/SearchDialogs.h
#pragma once

// What the communication model needs of the search dialogs, which belong to the user-interface
// layer: one interface (run the search modally, then read the key handle and node id it settled
// on) and the place where the user interface installs its dialogs. While none is installed no
// search dialog can be made and every search answers 0.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace arvo {

class CCommandRoot;
class CVirtualCommandSet_ManagerBase;

class CSearchDialogInterface {
public:
    struct Input {
        CVirtualCommandSet_ManagerBase* manager = nullptr;
        uint64_t keyHandle = 0;                  // its path is tried first; 0 for none
        const CCommandRoot* probe = nullptr;     // copied by the dialog
        std::string title;
        std::array<std::string, 5> scope;  // virtual device .. port; an empty name leaves the level open
        int mode = 0;  // 0, 1 shown (1 with a result box); 2 result box only; 3 nothing shown
    };
    virtual ~CSearchDialogInterface();
    /// Runs the search and answers the dialog's result code.
    virtual int Search(const Input& input) = 0;
    /// The key handle that stays open: the found path's, else the starting path's reopened, else 0.
    virtual uint64_t GetKeyHandle() const = 0;
    /// The node id that answered; 0 when none, or when the path was not scanned node by node.
    virtual uint16_t GetNodeId() const = 0;
    virtual bool IsFound() const = 0;
};

// The sub-device search: finds a CAN node behind an open gateway device and opens it.
class CSubSearchDialogInterface {
public:
    struct Input {
        CVirtualCommandSet_ManagerBase* manager = nullptr;
        uint64_t gatewayKeyHandle = 0;
        std::string title;
        int mode = 0;  // as the path search's
    };
    virtual ~CSubSearchDialogInterface();
    /// Runs the search, then opens the node found behind the gateway; answers the dialog's result.
    virtual int Search(const Input& input) = 0;
    /// The key handle of the node opened behind the gateway; 0 when none.
    virtual uint64_t GetSubDeviceKeyHandle() const = 0;
    /// The node id that answered (the last one tried when none did).
    virtual uint8_t GetNodeId() const = 0;
};

class CSearchDialogs {
public:
    enum class Kind { Plain, WholeCanIdRange };
    using Creator = std::function<std::unique_ptr<CSearchDialogInterface>(Kind)>;
    using SubCreator = std::function<std::unique_ptr<CSubSearchDialogInterface>()>;

    /// Null while no user interface installed the dialogs.
    static std::unique_ptr<CSearchDialogInterface> Create(Kind kind);
    /// Installs the creator (none removes it) and returns the one it replaces.
    static Creator SetCreator(Creator creator);
    /// The sub-device search dialog; null while none is installed.
    static std::unique_ptr<CSubSearchDialogInterface> CreateSub();
    static SubCreator SetSubCreator(SubCreator creator);
};

}  // namespace arvo
