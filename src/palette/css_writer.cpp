#include "palette/css_format.h"

#include "palette/import_mapping.h"
#include "palette/own_marks.h"

#include <QHash>
#include <QSet>
#include <algorithm>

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

class CssWriter : public Writer {
public:
    CssWriter(ByteSink sink, bool scss) : Writer(std::move(sink)), scss_(scss) {}

    void begin(const WriteOptions& options) override {
        put(QStringLiteral("/* %1: geschrieben von Tessora. Je Eintrag drei Farben; der Kommentar „%2Kategorie | "
                           "Palette | Name“ davor hält die genauen Texte. */\n")
                .arg(options.paletteName.simplified().replace(QStringLiteral("*/"), QStringLiteral("* /")),
                     kMarkPrefix));
        if (!scss_)
            put(QByteArrayView(":root {\n"));
    }

    void addEntry(const core::Entry& entry) override {
        const QString indent = scss_ ? QString() : QStringLiteral("  ");
        const QString prefix = indent + (scss_ ? QStringLiteral("$") : QStringLiteral("--")) + uniqueName(entry.name);
        QString text = indent + QStringLiteral("/* ") + markText(entry) + QStringLiteral(" */\n");
        for (int i = 0; i < 3; ++i)
            text +=
                prefix + QStringLiteral("-%1: %2;\n").arg(i + 1).arg(hexName(paintedRgb(entry.colours[i])).toLower());
        put(text);
    }

protected:
    void finish() override {
        if (!scss_)
            put(QByteArrayView("}\n"));
    }

private:
    // In CSS and Sass only the last definition of a name counts, so every entry gets names of its own: its name,
    // with "-2", "-3" … only where an earlier entry has it already. Names stay the entry's own and stable from
    // one export to the next. The three colours add "-1" to "-3" to a name: two different names can never give
    // the same property that way.
    QString uniqueName(const QString& entryName) {
        const QString base = cssIdentifier(entryName);
        QString name = base;
        if (used_.contains(name)) {
            int& next = nextSuffix_[base];
            next = std::max(next, 2);
            do
                name = base + u'-' + QString::number(next++);
            while (used_.contains(name));
        }
        used_.insert(name);
        return name;
    }

    bool scss_;
    QSet<QString> used_;
    QHash<QString, int> nextSuffix_;
};

} // namespace

std::unique_ptr<Writer> makeCssWriter(ByteSink sink) {
    return std::make_unique<CssWriter>(std::move(sink), false);
}

std::unique_ptr<Writer> makeScssWriter(ByteSink sink) {
    return std::make_unique<CssWriter>(std::move(sink), true);
}

} // namespace palette
