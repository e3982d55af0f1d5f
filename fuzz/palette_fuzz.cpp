// Arbitrary bytes as a palette file of one format (TESSORA_FUZZ_FORMAT, a name from the format table): no crash,
// and what is accepted survives a write and a second read where the format is written.
#include "palette_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    static const palette::Format format = *palette::formatFromName(QStringLiteral(TESSORA_FUZZ_FORMAT));
    palette_fuzz::checkRoundTrip(format, data, size);
    return 0;
}
