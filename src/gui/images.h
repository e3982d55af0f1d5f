#pragma once

#include "gui/id_types.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>

// Images named by number: off-screen 32-bit pictures the program draws into, and the icon set.
// An empty (null) image is valid everywhere and stands for no picture.
namespace gui {

// A black 32-bit image of the given size.
void createImage(ImageId id, int width, int height);

// Loads an image file (BMP, icon or PNG); any failure leaves the image empty.
void loadImageFile(ImageId id, const QString& path);

// Fills a rectangle, clipped to the image, with the colour of a colour integer (red in the lowest byte).
void fillRect(ImageId id, QRect rect, std::int32_t colourInteger);

// Black text on an opaque white box, its top-left corner at the given point.
void drawText(ImageId id, QPoint topLeft, const QString& text);

// A sample of text in one colour on another: the rectangle filled with the background, the text centred in it.
void drawSampleText(ImageId id, QRect rect, const QString& text, std::int32_t textColour, std::int32_t background);

// The image, or an empty one when the number names none.
const QImage& image(ImageId id);

// Puts a picture in place of the image (a copy taken earlier with image(), for example).
void replaceImage(ImageId id, const QImage& picture);
void freeAllImages();

// The colour a colour integer stands for; bits above the low 24 are ignored.
QColor colourOf(std::int32_t colourInteger);

} // namespace gui
