#pragma once

#include <QByteArray>
#include <QImage>

// Decoding of the image files the program reads: BMP, Windows icon files (with classic bitmap or PNG data)
// and bare PNG, through Qt's image readers. Every size a file declares is checked against its length and against
// kMaxImageSide first, so a truncated, lying or hostile file gives an empty image, never a crash, a picture
// completed with rows the file does not have, or an allocation beyond the limit.
namespace gui {

constexpr qint64 kMaxImageFileBytes = 16 * 1024 * 1024;
constexpr int kMaxImageSide = 4096;
// What Qt's readers may allocate for one picture: a 32-bit picture of the largest side, in megabytes.
constexpr int kMaxImageAllocationMegabytes = kMaxImageSide * kMaxImageSide * 4 / (1024 * 1024);

// "BM" → BMP; otherwise an icon file (its first image, at the size stored in it); otherwise PNG by signature.
QImage decodeImageFile(const QByteArray& bytes);

} // namespace gui
