#pragma once

#include <QByteArrayView>

// The byte-level half of the quick XML reading (quick_xml.h): whether a file holds only what a non-validating
// parser reads exactly as the guarded reader (xml_input.h) does. It answers "yes" only for a narrow, common shape
// and "not sure" for everything else; "not sure" sends the file to the guarded reader, which then accepts or
// refuses it with its own message. It never decides that a file is wrong.
namespace palette {

// Bytes between two "<" (or from the file's start or to its end) beyond which the quick reading is not sure: the
// guarded reader refuses more than kMaxLineBytes between two tokens, and every token lies within two such gaps.
constexpr qsizetype kMaxPlainGap = 256 * 1024;

// True when every byte of text is one that the guarded reader takes as it is:
// - well-formed UTF-8 (the same decoder as the guarded reader's check) of characters XML allows, without C1
//   controls, U+FFFE or U+FFFF; of the ASCII controls only tab and line feed (no carriage return, so no line-end
//   translation);
// - "&" only in &amp; &lt; &gt; &quot; &apos; or a character reference to an allowed character;
// - "<" only before a name's first letter or "_" or before "/": no comment, CDATA, processing instruction or DTD;
// - no "]]>";
// - no gap between two "<" longer than kMaxPlainGap.
bool isPlainXmlText(QByteArrayView text);

// The same over a text in parts, as the quick reading copies them: each part must end where no reference, "<"
// before its next byte, "]]>" or UTF-8 sequence is cut (the quick reading cuts after a ">").
class PlainXmlScanner {
public:
    // Whether the next part is plain, given the parts before it.
    bool scan(QByteArrayView part);
    // Whether the end of the text, after the last part, is not too far from the last "<".
    bool finish() const;

private:
    qsizetype scanned_ = 0;  // bytes in the parts before
    qsizetype lastOpen_ = 0; // offset of the last "<"
};

// Where the first "<" after the prolog is (in a plain file the root's start tag) when the text, without its byte
// order mark, begins with nothing but white space or an XML declaration that says version 1.0 and at most the
// encoding UTF-8, then white space; -1 otherwise. What follows is for isPlainXmlText to judge.
qsizetype plainRootStart(QByteArrayView text);

} // namespace palette
