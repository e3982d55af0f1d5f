#pragma once

#include <QByteArray>
#include <QStringView>
#include <cstdint>

// Appends the numbers and UTF-16 texts of a binary palette to its bytes, in the byte order the format wants; the
// counterpart of byte_reader.h.
namespace palette {

void putU16be(QByteArray& out, std::uint16_t value);
void putU16le(QByteArray& out, std::uint16_t value);
void putU32be(QByteArray& out, std::uint32_t value);
void putU32le(QByteArray& out, std::uint32_t value);
void putF32be(QByteArray& out, float value);
// The text's UTF-16 code units, big-endian, without a length or a closing NUL: the formats differ in those.
void putUtf16be(QByteArray& out, QStringView text);

} // namespace palette
