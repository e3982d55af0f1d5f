// The help page's table of formats says for each format whether Tessora reads and writes it; it must say what the
// formats table does, or a user is told a format cannot be written that can (or the other way round).
#include "palette/formats.h"
#include "support/files.h"
#include "support/working_folder.h"

#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <set>

using namespace testing_support;

namespace {

struct HelpRow {
    QString name;
    QStringList extensions; // without the dot
    bool reads;
    bool writes;
};

std::vector<HelpRow> helpFormatRows() {
    const QString html = QString::fromUtf8(fileBytes(QDir(assetsPath()).filePath(QStringLiteral("help/index.html"))));
    static const QRegularExpression row(
        QStringLiteral("<tr><td>([^<]*)</td><td>([^<]*)</td><td>(ja|nein)</td><td>(ja|nein)</td></tr>"));
    std::vector<HelpRow> rows;
    for (auto match = row.globalMatch(html); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        QStringList extensions;
        for (const QString& extension : found.captured(2).split(u',', Qt::SkipEmptyParts))
            extensions << extension.trimmed().remove(0, 1);
        rows.push_back({found.captured(1), extensions, found.captured(3) == u"ja", found.captured(4) == u"ja"});
    }
    return rows;
}

TEST(HelpFormatTable, SaysWhatEachFormatReadsAndWrites) {
    const std::vector<HelpRow> rows = helpFormatRows();
    ASSERT_GE(rows.size(), 10u) << "the help page's table of formats was not found";
    std::set<palette::Format> named;
    for (const HelpRow& row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        for (const QString& extension : row.extensions) {
            bool known = false;
            for (const palette::FormatInfo& format : palette::formats()) {
                if (!format.extensions.contains(extension))
                    continue;
                known = true;
                named.insert(format.id);
                EXPECT_EQ(row.reads, format.read != nullptr) << extension.toStdString();
                EXPECT_EQ(row.writes, format.write != nullptr) << extension.toStdString();
            }
            EXPECT_TRUE(known) << "no format has the extension " << extension.toStdString();
        }
    }
    for (const palette::FormatInfo& format : palette::formats())
        EXPECT_EQ(named.count(format.id), 1u) << "the help does not name " << format.name.toStdString();
}

} // namespace
