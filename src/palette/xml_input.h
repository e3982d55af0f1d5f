#pragma once

#include "palette/palette.h"

#include <QStringDecoder>
#include <QXmlStreamReader>

// The guarded XML input of every XML palette reader (SOC, Scribus, the colorset.xml of KPL): strict UTF-8 (a
// declaration of another encoding is refused), the file fed to the parser in pieces so that more than
// kMaxLineBytes between two tokens is refused, no DTD (so no entity a file declares can grow), and no nesting
// deeper than kMaxXmlDepth. Every refusal names the line, but that of a UTF-16 file, which is refused as a whole
// (text_input.h).
namespace palette {

// Palette files nest three or four levels; a deeper file is hostile or not a palette.
constexpr int kMaxXmlDepth = 16;

class XmlInput {
public:
    // The view must outlive the input; errors go into result.
    XmlInput(QByteArrayView bytes, ReadResult& result);

    // The next start element, end element or the document's end; false when the file is refused or used up.
    // Text, comments and processing instructions are passed over.
    bool next();
    QXmlStreamReader::TokenType token() const { return token_; }
    QXmlStreamReader& xml() { return xml_; }
    // Elements open around the current token: 1 at the root's start element.
    int depth() const { return depth_; }
    // Refuses the file at the current line; always false.
    bool fail(const QString& message);

private:
    bool feed();
    QString declaredEncoding() const;
    std::int64_t badLine(QByteArrayView chunk) const;

    QByteArrayView bytes_;
    ReadResult& result_;
    qsizetype fed_ = 0;
    qsizetype fedAtToken_ = 0;
    // Where the last token ended, so where the next one begins: the line an over-long token is refused at.
    std::int64_t lineAtToken_ = 1;
    QStringDecoder utf8_{QStringDecoder::Utf8};
    QXmlStreamReader xml_;
    QXmlStreamReader::TokenType token_ = QXmlStreamReader::NoToken;
    int depth_ = 0;
    bool endElementPending_ = false;
};

} // namespace palette
