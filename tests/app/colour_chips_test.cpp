// The entry list's colour columns show a chip of each cell's colour, painted as the detail panel's preview paints
// that text, and the chip leaves every colour text whole.
#include "app/ids.h"
#include "core/detail_text.h"
#include "gui/images.h"
#include "gui/list_view.h"
#include "window_support/program.h"
#include "window_support/widgets.h"

#include <QImage>
#include <QPainter>
#include <QTableView>
#include <gtest/gtest.h>
#include <string>

using namespace testing_support;

namespace {

// Where the chip's middle lies in a cell: one pixel from the grid line, eight pixels wide, centred in height.
QPoint chipMiddle(const QTableView* view, int row, int column) {
    const QRect cell = view->visualRect(view->model()->index(row, column));
    return {cell.left() + 1 + 4, cell.top() + (cell.height() - 1) / 2};
}

QImage listPicture(QTableView* view) {
    return view->viewport()->grab().toImage();
}

std::string rgbText(QColor colour) {
    return std::to_string(colour.red()) + "," + std::to_string(colour.green()) + "," + std::to_string(colour.blue());
}

struct ChipCase {
    const char* text;
    QColor painted;
};

// Clean texts, and odd ones the way stored texts have always read: a component above 255 carries into the next
// byte, "$" reads hex, blanks and a missing component read 0.
const ChipCase kChipCases[] = {
    {"0,128,255", QColor(0, 128, 255)}, {"255,255,255", QColor(255, 255, 255)}, {"300,0,0", QColor(44, 1, 0)},
    {"$FF, 7", QColor(255, 7, 0)},      {"0,0,256", QColor(0, 0, 0)},           {"12", QColor(12, 0, 0)},
};

TEST(ColourChips, EachColourCellShowsItsColourAsThePreviewPaintsIt) {
    std::vector<Entry> entries;
    for (const ChipCase& chip : kChipCases) {
        const QString text = QString::fromUtf8(chip.text);
        entries.push_back(
            entry(QStringLiteral("Natur"), QStringLiteral("Ostsee"), text, text, QStringLiteral("1,2,3"), text));
    }
    Program program{entries};
    program.settle();
    QTableView* view = entryListView();
    ASSERT_NE(view, nullptr);
    const QImage picture = listPicture(view);

    for (int row = 0; row < int(std::size(kChipCases)); ++row) {
        const QString text = view->model()->index(row, 3).data().toString();
        const ChipCase* chip = nullptr;
        for (const ChipCase& candidate : kChipCases)
            if (text == QString::fromUtf8(candidate.text))
                chip = &candidate;
        ASSERT_NE(chip, nullptr) << "row " << row << ": \"" << text.toStdString() << "\"";
        for (int column : {3, 5})
            EXPECT_EQ(rgbText(picture.pixelColor(chipMiddle(view, row, column))), rgbText(chip->painted))
                << "\"" << chip->text << "\" in column " << column;
        EXPECT_EQ(rgbText(picture.pixelColor(chipMiddle(view, row, 4))), "1,2,3");

        // The preview paints the same colour for the entry's first colour.
        view->selectRow(row);
        program.settle();
        const QPoint previewMiddle = core::kPreviewRects[0].center();
        EXPECT_EQ(rgbText(gui::image(ids::kPreviewImage).pixelColor(previewMiddle)), rgbText(chip->painted))
            << "\"" << chip->text << "\"";
    }
}

// The columns of pixels in which a text leaves ink (anything darker than light grey) between two x positions.
std::pair<int, int> inkSpan(const QImage& picture, int left, int right, int top, int bottom) {
    int first = -1;
    int last = -1;
    for (int x = left; x <= right; ++x)
        for (int y = top; y <= bottom; ++y)
            if (qGray(picture.pixel(x, y)) < 160) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

// The ink width of a text drawn whole, in black on white with the list's font.
int wholeInkWidth(const QTableView* view, const QString& text) {
    const QFontMetrics metrics(view->font());
    QImage canvas(metrics.horizontalAdvance(text) + 20, metrics.height() + 4, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        painter.setFont(view->font());
        painter.setPen(Qt::black);
        painter.drawText(QPoint(10, metrics.ascent() + 2), text);
    }
    const auto [first, last] = inkSpan(canvas, 0, canvas.width() - 1, 0, canvas.height() - 1);
    return last - first + 1;
}

TEST(ColourChips, TheWidestColourTextsShowWholeBesideTheChip) {
    const QStringList widest{QStringLiteral("255,255,255"), QStringLiteral("100,100,100"),
                             QStringLiteral("200,200,200")};
    const QString black = QStringLiteral("0,0,0");
    std::vector<Entry> entries{
        entry(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("first, selected"), black, black, black)};
    for (const QString& text : widest)
        entries.push_back(entry(QStringLiteral("Natur"), QStringLiteral("Ostsee"), text, text, text, text));
    Program program{entries};
    program.settle();
    QTableView* view = entryListView();
    ASSERT_NE(view, nullptr);
    const QImage picture = listPicture(view);

    for (int row = 1; row <= int(widest.size()); ++row) {
        const QString text = view->model()->index(row, 3).data().toString();
        for (int column = 3; column <= 5; ++column) {
            ASSERT_EQ(view->columnWidth(column), 75);
            const QRect cell = view->visualRect(view->model()->index(row, column));
            const int chipEnd = cell.left() + 1 + 8;
            // The text's ink, right of the chip and left of the next grid line.
            const auto [first, last] = inkSpan(picture, chipEnd + 1, cell.right() - 1, cell.top(), cell.bottom() - 1);
            EXPECT_GT(first, chipEnd) << "\"" << text.toStdString() << "\" touches the chip";
            EXPECT_EQ(last - first + 1, wholeInkWidth(view, text))
                << "column " << column << ": \"" << text.toStdString() << "\" is cut";
        }
    }
}

} // namespace
