// src/platform/RegistryStore.h
#pragma once

// Where and how the registry hives live on disk.
//
// Each hive is one file holding its whole tree in the text form of CRegistryNode, in the store
// folder ($ARVO_REGISTRY_DIR, else $XDG_CONFIG_HOME/arvocmd, else ~/.config/arvocmd; created 0700).
// A change reads the file, changes the tree and writes a temporary file that is renamed into place,
// all under an exclusive flock on a lock file beside it: writers of any process are serialised, and
// a reader (which takes no lock) sees either the old or the new file, never half of one. Names never
// become file names, so no key or value name can reach outside the store, and deleting a key never
// touches the file system tree. The folder is looked up again on every access, so a test can point
// the variable at a fresh folder at any time.

#include "platform/RegistryTree.h"

#include <functional>
#include <string>

namespace arvo {

// The two hives; the machine hive is read-only for the library.
enum class RegistryHive {
    CurrentUser,
    LocalMachine,
};

class CRegistryStore {
public:
    // The store folder as the environment currently names it.
    static std::string GetStoreDir();

    // Reads the hive and hands its tree to the reader; a hive never written reads as empty.
    static RegistryStatus Read(RegistryHive hive, const std::function<RegistryStatus(const CRegistryNode&)>& reader);

    // Reads, lets the editor change the tree, and writes it back when the editor returns Ok and has
    // set the changed flag; everything under the hive's write lock.
    static RegistryStatus Modify(RegistryHive hive,
                                 const std::function<RegistryStatus(CRegistryNode& root, bool& changed)>& editor);
};

}  // namespace arvo
