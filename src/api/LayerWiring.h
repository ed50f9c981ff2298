// src/api/LayerWiring.h
#pragma once

// Connects the layers at start-up. Each layer reaches its neighbour through a creator or
// resolver slot that the layer itself defines; this is the one place that knows every layer and
// fills those slots with the adapters over the real managers. A slot already filled (a test's
// stand-in) is left as it is.

namespace arvo {

/// Fills every empty layer slot with the real managers' adapters; safe to call again.
void InstallLayerWiring();

}  // namespace arvo
