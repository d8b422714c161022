// Compiled by tests/layers with one layer's include path and one header named by the test: a
// header of the layer itself or of one below must be found, a header of a layer above must not.
#include NW_PROBE_HEADER
