// src/api/LayerWiring.h
#pragma once

// Connects the layers at start-up. Each layer reaches its neighbour through a creator or
// resolver slot that the layer itself defines; this is the one place that knows every layer and
// fills those slots with the adapters over the real managers, and the one place that installs
// the creator of every gateway and driver gateway class (no class registers itself: the folder
// libraries are static archives, and the linker drops an object file nothing references). A slot
// already filled (a test's stand-in) is left as it is.

namespace arvo {

/// Fills every empty layer slot with the real managers' adapters and every gateway class
/// without creator with its own; safe to call again.
void InstallLayerWiring();

}  // namespace arvo
