#pragma once

#include "core/entry.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The palette formats the collection tool imports and exports, over bytes: readers walk a byte view of the whole
// file and hand out one entry at a time, writers take one entry at a time and hand out bytes. Nothing here throws
// out of the API, touches a database or opens a window.
namespace palette {

// Each value has its row in the format table (formats.h), which says everything else about it.
enum class Format {
    Gpl,
    Ase,
    Soc,
    Css,
    Scss,
    Json,
    Csv,
    Jasc,
    Riff,
    PaintNet,
    Hex,
    Aco,
    Act,
    Kpl,
    Scribus,
    Sbz,
    Picture
};

// Receives each entry as soon as it is read; returning false stops the reading (the result says so).
using EntrySink = std::function<bool(core::Entry&&)>;
// Receives the written bytes in pieces; returning false (a failed write) ends the writing with an error.
using ByteSink = std::function<bool(QByteArrayView)>;

// Anything longer than this in one line (GPL, CSV record), one declaration (CSS) or between two JSON or XML
// tokens is refused, so a hostile single-line file costs one scan and no memory.
constexpr std::int64_t kMaxLineBytes = 1 << 20;

// The longest text (category, palette, name or colour text, in UTF-16 units as QString counts them) a writer
// writes; an entry with a longer one is refused, naming it, before any of it is written. Escaped in the worst way
// (every character as "%XX", "&quot;" or a six-byte JSON escape), three such texts in one ASE group name stay
// within its 65,534 units, and every line or token of every written format stays far below kMaxLineBytes: what a
// writer writes, its reader reads back.
constexpr qsizetype kMaxTextChars = 4096;

// The same limit holds for the import, so that whatever an import stores, an export writes. A text's length is
// core::textLength (a value that is no clean text counts its bytes).
// The column of the entry's first text that is longer than kMaxTextChars; nothing when none is.
std::optional<std::size_t> overlongText(const core::Entry& entry);
// "Eintrag 2 („Name“): name ist 5000 Zeichen lang, höchstens 4096 werden <done>", for the entry's 'number'-th
// place in the export or the file; 'done' is "geschrieben" or "übernommen".
QString overlongTextMessage(std::int64_t number, const core::Entry& entry, std::size_t column, const QString& done);

struct ImportOptions {
    // Explicit values override what the file carries, in every format.
    std::optional<QString> category;
    std::optional<QString> palette;
    // The palette of swatches whose file names none: the file name without its extension.
    QString fallbackPalette;
    // Three consecutive swatches of a third-party file make one entry.
    bool tripel = false;
    // How many dominant colours a picture gives (a picture with a palette of its own gives that instead).
    int pictureColours = 8;
};

// The category a third-party swatch gets when the caller names none.
inline const QString kDefaultCategory = QStringLiteral("Import");

struct ReadResult {
    bool ok = true;
    QString error;              // German, with the line or byte offset in it; empty when ok
    std::int64_t line = 0;      // 1-based line of the error in a text format, else 0
    std::int64_t offset = -1;   // byte offset of the error in ASE (and of JSON/XML errors), else -1
    std::int64_t entries = 0;   // entries handed to the sink
    std::int64_t converted = 0; // ASE swatches converted from CMYK, Lab or Gray to sRGB
    bool stopped = false;       // the sink returned false
    QStringList warnings;       // German: what was read differently from the file or left out, and why

    // Colours given outside sRGB (a CSS lab() or color(display-p3 …)) and brought into it by gamut mapping.
    std::int64_t outsideSrgb = 0;
};

ReadResult readPalette(Format format, QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink);

struct WriteOptions {
    // GPL "Name:", the Paint.NET, CSS and SCSS header comments, the KPL set's and the Scribus colour set's name.
    QString paletteName = QStringLiteral("Tessora");
    // How many entries follow, and how many swatches they make (swatchesOf each). ASE, JASC and RIFF write their
    // counts first: they stream when given them, else hold the file until the end. -1: not known.
    std::int64_t entryCount = -1;
    std::int64_t swatchCount = -1;
};

// How many swatches an entry is written as in every format but the tool's CSV and JSON: one when its three
// colours paint the same (an entry made from one swatch of a palette), else three. A palette imported and
// exported so keeps its size and order, and the one swatch reads back as the entry with its colour three times.
int swatchesOf(const core::Entry& entry);

// Writers: begin() once, add() per entry, end() once; end() says whether everything reached the sink.
class Writer {
public:
    explicit Writer(ByteSink sink);
    virtual ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Does nothing unless the format has a header to write; finish() likewise, unless it has something to close.
    virtual void begin(const WriteOptions& options);
    // Refuses an entry with a text longer than kMaxTextChars (nothing of it written, the writing failed), else
    // hands it to addEntry.
    void add(const core::Entry& entry);
    // Empty text when all went well, else the German error.
    QString end();

protected:
    virtual void addEntry(const core::Entry& entry) = 0;
    virtual void finish();
    void put(QByteArrayView bytes);
    void put(const QString& text);
    void fail(const QString& error);
    bool failed() const { return !error_.isEmpty(); }

private:
    void flush();

    ByteSink sink_;
    QByteArray buffer_;
    QString error_;
    std::int64_t added_ = 0;
};

// nullptr for a format that is only read.
std::unique_ptr<Writer> makeWriter(Format format, ByteSink sink);

// By content first, then by the file name's extension; nothing when neither tells.
std::optional<Format> detectFormat(QByteArrayView head, QStringView fileName);
QString formatName(Format format);
std::optional<Format> formatFromName(QStringView name); // a row's name, any case

// For tests and fuzzing only: all entries of a file in one vector, and a whole export in one byte array.
struct Collected {
    ReadResult result;
    std::vector<core::Entry> entries;
};
Collected readAll(Format format, QByteArrayView bytes, const ImportOptions& options = {});
QByteArray writeAll(Format format, const std::vector<core::Entry>& entries, const WriteOptions& options = {});

} // namespace palette
