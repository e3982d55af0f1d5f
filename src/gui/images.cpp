/*
 * Keeps pictures in a map keyed by ImageId, to be created, loaded, drawn into and read back by id.
 * Creating, loading and replacing overwrite whatever the id held before. Each drawing call does
 * nothing when the id names no image or only an empty one.
 */
#include "gui/images.h"

#include "core/colour_integer.h"
#include "gui/image_file.h"

#include <QFile>
#include <QPainter>
#include <map>

namespace gui {
namespace {
// image() hands out references into this map; they stay valid while other ids are added, but
// clearing the map destroys them.
std::map<ImageId, QImage> images;
}

void createImage(ImageId id, int width, int height) {
    QImage created(width, height, QImage::Format_RGB32);
    created.fill(Qt::black);
    images[id] = created;
}

void loadImageFile(ImageId id, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        images[id] = QImage();
        return;
    }
    // A failed decode still replaces the old picture, leaving an empty one.
    images[id] = decodeImageFile(file.read(kMaxImageFileBytes));
}

QColor colourOf(std::int32_t colourInteger) {
    const core::ColourComponents rgb = core::unpackColourInteger(colourInteger);
    return QColor(int(rgb.red), int(rgb.green), int(rgb.blue));
}

void fillRect(ImageId id, QRect rect, std::int32_t colourInteger) {
    const auto it = images.find(id);
    if (it == images.end() || it->second.isNull())
        return;
    QPainter painter(&it->second);
    painter.fillRect(rect.intersected(it->second.rect()), colourOf(colourInteger));
}

void drawText(ImageId id, QPoint topLeft, const QString& text) {
    const auto it = images.find(id);
    if (it == images.end() || it->second.isNull())
        return;
    QPainter painter(&it->second);
    const QFontMetrics metrics = painter.fontMetrics();
    const QRect box(topLeft, QSize(metrics.horizontalAdvance(text), metrics.height()));
    painter.fillRect(box, Qt::white);
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, text);
}

void drawSampleText(ImageId id, QRect rect, const QString& text, std::int32_t textColour, std::int32_t background) {
    const auto it = images.find(id);
    if (it == images.end() || it->second.isNull())
        return;
    QPainter painter(&it->second);
    painter.fillRect(rect, colourOf(background));
    painter.setPen(colourOf(textColour));
    painter.drawText(rect, Qt::AlignCenter, text);
}

const QImage& image(ImageId id) {
    // A lasting empty image, so an unknown id can still be answered with a reference.
    static const QImage none;
    const auto it = images.find(id);
    return it == images.end() ? none : it->second;
}

void replaceImage(ImageId id, const QImage& picture) {
    images[id] = picture;
}

void freeAllImages() {
    images.clear();
}

} // namespace gui
