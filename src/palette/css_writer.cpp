#include "palette/css_format.h"

#include "palette/import_mapping.h"
#include "palette/own_marks.h"
#include "palette/unique_names.h"

namespace palette {

QString cssIdentifier(const QString& name) {
    QString id;
    id.reserve(name.size());
    for (QChar c : name) {
        const char16_t u = c.unicode();
        const bool keep = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
                          u == u'_' || u == u'-' || u >= 0x80;
        if (keep && !(u == u'-' && id.endsWith(u'-')))
            id += c;
        else if (!keep && !id.isEmpty() && !id.endsWith(u'-'))
            id += u'-';
    }
    while (id.endsWith(u'-'))
        id.chop(1);
    if (id.isEmpty())
        return QStringLiteral("farbe");
    if (id[0].isDigit() || id[0] == u'-')
        id.prepend(QStringLiteral("farbe-"));
    return id;
}

namespace {

// Sass takes "_" and "-" in a name for the same character: "$Blau_1" and "$Blau-1" are one variable.
QString sassFolded(const QString& name) {
    QString folded = name;
    return folded.replace(u'_', u'-');
}

// The identifiers of an entry's swatches: its identifier alone for one swatch, with "-1" to "-3" for three; a
// number from 2 on, where an earlier entry has one of these, comes before them: "Rot-2-1".
QStringList identifiers(const QString& identifier, int swatches, int number) {
    const QString name = number >= 2 ? identifier + u'-' + QString::number(number) : identifier;
    if (swatches == 1)
        return {name};
    return {name + QStringLiteral("-1"), name + QStringLiteral("-2"), name + QStringLiteral("-3")};
}

class CssWriter : public Writer {
public:
    CssWriter(ByteSink sink, bool scss) : Writer(std::move(sink)), scss_(scss), names_(scss ? sassFolded : nullptr) {}

    void begin(const WriteOptions& options) override {
        put(QStringLiteral("/* %1: geschrieben von Tessora. Je Eintrag drei Farben, eine, wenn alle drei gleich sind; "
                           "der Kommentar „%2Kategorie | Palette | Name“ (bei einer Farbe „%3…“) davor hält die "
                           "genauen Texte. */\n")
                .arg(options.paletteName.simplified().replace(QStringLiteral("*/"), QStringLiteral("* /")), kMarkPrefix,
                     kOneSwatchMarkPrefix));
        if (!scss_)
            put(QByteArrayView(":root {\n"));
    }

    // In CSS and Sass only the last definition of a name counts, so every entry gets names of its own (see
    // unique_names.h); the mark before them carries the entry's exact texts.
    void addEntry(const core::Entry& entry) override {
        const int swatches = swatchesOf(entry);
        const QString identifier = cssIdentifier(entry.name);
        const QStringList names =
            names_.claim(identifier, [&](int number) { return identifiers(identifier, swatches, number); }).names;
        const QString indent = scss_ ? QString() : QStringLiteral("  ");
        const QString sigil = scss_ ? QStringLiteral("$") : QStringLiteral("--");
        QString text = indent + QStringLiteral("/* ") + markText(entry, swatches) + QStringLiteral(" */\n");
        for (int i = 0; i < swatches; ++i)
            text += indent + sigil + names[i] + QStringLiteral(": ") + hexName(paintedRgb(entry.colours[i])).toLower() +
                    QStringLiteral(";\n");
        put(text);
    }

protected:
    void finish() override {
        if (!scss_)
            put(QByteArrayView("}\n"));
    }

private:
    bool scss_;
    UniqueNames names_;
};

} // namespace

std::unique_ptr<Writer> makeCssWriter(ByteSink sink) {
    return std::make_unique<CssWriter>(std::move(sink), false);
}

std::unique_ptr<Writer> makeScssWriter(ByteSink sink) {
    return std::make_unique<CssWriter>(std::move(sink), true);
}

} // namespace palette
