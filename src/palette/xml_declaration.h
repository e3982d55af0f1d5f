#pragma once

#include <QByteArrayView>
#include <QString>

// The XML declaration a file may begin with, <?xml version="1.0" encoding="…" standalone="…"?>: version 1.0 only,
// its fields in that order, and only UTF-8 as encoding, as the writers write it; any other declared encoding is
// refused, not guessed at.
namespace palette {

struct XmlDeclaration {
    qsizetype end = 0; // after its "?>"
    QString refusal;   // the whole message, empty when the declaration is accepted
};

// text begins with "<?xml" and white space.
XmlDeclaration readXmlDeclaration(QByteArrayView text);

} // namespace palette
