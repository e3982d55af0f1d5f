#pragma once

#include <QByteArrayView>
#include <QIODevice>

// The bytes of a picture file as the device its decoder reads from, read only, noting when the decoder wants more
// than the file holds. A cut file still decodes "successfully": libjpeg makes up an end marker and fills the rest
// with grey, Qt's GIF and BMP readers leave the rest black. What the decoder asked for tells a cut file from a
// whole one (see askedAtEnd and cameUpShort).
namespace palette {

class PictureBytes : public QIODevice {
public:
    // The view must outlive the device. Opened, unbuffered: every request of the decoder reaches readData.
    explicit PictureBytes(QByteArrayView bytes);

    bool isSequential() const override { return false; }
    qint64 size() const override { return bytes_.size(); }

    // Since the last forget(): whether the decoder asked for bytes with none left (JPEG and GIF read ahead in
    // blocks, so a block only partly filled is normal, but a whole file is decoded before the next block), or,
    // for a decoder that reads exactly what the picture needs (BMP), whether any request came up short.
    bool askedAtEnd() const { return askedAtEnd_; }
    bool cameUpShort() const { return cameUpShort_; }
    // Taking the picture's size may scan the whole file; only the decoding proper counts.
    void forget() { askedAtEnd_ = cameUpShort_ = false; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArrayView bytes_;
    bool askedAtEnd_ = false;
    bool cameUpShort_ = false;
};

} // namespace palette
