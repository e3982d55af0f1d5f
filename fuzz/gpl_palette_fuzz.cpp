// Arbitrary bytes as a gpl palette file: no crash, and what is accepted survives a write and a second read.
#include "palette_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    palette_fuzz::checkRoundTrip(palette::Format::Gpl, data, size);
    return 0;
}
