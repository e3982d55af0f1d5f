#include "app/list_order.h"

#include "app/entry_list.h"
#include "app/ids.h"
#include "core/clean_colour_bytes.h"
#include "core/shown_text.h"
#include "exchange/entry_order.h"
#include "exchange/typed_colour.h"
#include "gui/dialogs.h"
#include "gui/list_view.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <variant>
#include <vector>

namespace app {
namespace {

constexpr int kFirstColourColumn = 3;
// The closeness order's own column comes after the six texts.
constexpr int kDifferenceColumn = 6;
const QString kDifferenceTitle = QStringLiteral("ΔE");

struct Chosen {
    ListSort sort = ListSort::Collection;
    bool descending = false;
    std::optional<colour::Lab> closeTo; // set while the list is ordered by closeness
};
Chosen chosen;

int rowCount() {
    return gui::listRowCount(ids::kEntryList);
}

exchange::PackedColour colourInCell(int row, int column) {
    if (const std::optional<QByteArrayView> utf8 = gui::listCellUtf8(ids::kEntryList, row, column))
        return core::cleanColourOfUtf8(*utf8);
    return core::cleanColourOfUtf8(gui::listCellText(ids::kEntryList, row, column).toUtf8());
}

// The rows by a text column as a German reader expects: umlauts with their base letters, numbers by their value.
// Each distinct text is keyed once (a collection's categories and palettes repeat on most rows); equal texts keep
// the collection's order.
std::vector<int> orderOfTexts(int column) {
    const int rows = rowCount();
    QHash<QString, int> ids;
    std::vector<QString> distinct;
    std::vector<int> idOfRow(std::size_t(std::max(rows, 0)));
    for (int row = 0; row < rows; ++row) {
        const QString text = gui::listCellText(ids::kEntryList, row, column);
        auto found = ids.constFind(text);
        if (found == ids.constEnd()) {
            found = ids.insert(text, int(distinct.size()));
            distinct.push_back(text);
        }
        idOfRow[std::size_t(row)] = *found;
    }
    QCollator collator{QLocale(QLocale::German, QLocale::Germany)};
    collator.setNumericMode(true);
    std::vector<QCollatorSortKey> keys;
    keys.reserve(distinct.size());
    for (const QString& text : distinct)
        keys.push_back(collator.sortKey(text));
    std::vector<int> byKey(distinct.size());
    std::iota(byKey.begin(), byKey.end(), 0);
    std::stable_sort(byKey.begin(), byKey.end(), [&keys](int first, int second) {
        return keys[std::size_t(first)].compare(keys[std::size_t(second)]) < 0;
    });
    std::vector<int> rank(distinct.size());
    for (std::size_t place = 0; place < byKey.size(); ++place)
        rank[std::size_t(byKey[place])] = int(place);
    std::vector<int> order(idOfRow.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int first, int second) {
        return rank[std::size_t(idOfRow[std::size_t(first)])] < rank[std::size_t(idOfRow[std::size_t(second)])];
    });
    return order;
}

exchange::PositionOrder orderOfColourColumn(int column, exchange::ColourSort sort) {
    std::vector<exchange::PackedColour> colours(std::size_t(std::max(rowCount(), 0)));
    for (std::size_t row = 0; row < colours.size(); ++row)
        colours[row] = colourInCell(int(row), column);
    return exchange::orderOfColours(colours, sort);
}

// Reversed, except that rows without a value stay last.
void reverseKeepingUnreadableLast(std::vector<int>& order, const std::vector<double>& values) {
    auto readableEnd = order.end();
    while (readableEnd != order.begin() && std::isnan(values[std::size_t(*(readableEnd - 1))]))
        --readableEnd;
    std::reverse(order.begin(), readableEnd);
}

int indicatorColumn(ListSort sort) {
    switch (sort) {
    case ListSort::Category:
        return 0;
    case ListSort::Palette:
        return 1;
    case ListSort::Name:
        return 2;
    case ListSort::Colour1:
    case ListSort::Hue:
    case ListSort::Lightness:
    case ListSort::Chroma:
        return kFirstColourColumn;
    case ListSort::Colour2:
        return kFirstColourColumn + 1;
    case ListSort::Colour3:
        return kFirstColourColumn + 2;
    case ListSort::Collection:
        break;
    }
    return -1;
}

// The order of the chosen sort on the list's rows (ascending), empty for the collection's own.
exchange::PositionOrder sortedRows(ListSort sort) {
    switch (sort) {
    case ListSort::Category:
    case ListSort::Palette:
    case ListSort::Name: {
        exchange::PositionOrder order;
        order.positions = orderOfTexts(indicatorColumn(sort));
        order.values.assign(order.positions.size(), 0.0);
        return order;
    }
    case ListSort::Colour1:
    case ListSort::Colour2:
    case ListSort::Colour3:
        return orderOfColourColumn(indicatorColumn(sort), exchange::ColourSort::Hue);
    case ListSort::Hue:
        return orderOfColourColumn(kFirstColourColumn, exchange::ColourSort::Hue);
    case ListSort::Lightness:
        return orderOfColourColumn(kFirstColourColumn, exchange::ColourSort::Lightness);
    case ListSort::Chroma:
        return orderOfColourColumn(kFirstColourColumn, exchange::ColourSort::Chroma);
    case ListSort::Collection:
        break;
    }
    return {};
}

void applyClosenessOrder(colour::Lab target) {
    std::vector<std::array<exchange::PackedColour, 3>> colours(std::size_t(std::max(rowCount(), 0)));
    for (std::size_t row = 0; row < colours.size(); ++row)
        for (int colour = 0; colour < 3; ++colour)
            colours[row][std::size_t(colour)] = colourInCell(int(row), kFirstColourColumn + colour);
    exchange::PositionOrder order = exchange::orderByCloseness(colours, target);
    gui::setListNumberColumn(ids::kEntryList, kDifferenceTitle, std::move(order.values), 2);
    gui::setListOrder(ids::kEntryList, std::move(order.positions));
    gui::showListSortIndicator(ids::kEntryList, kDifferenceColumn, false);
}

void choose(const Chosen& next) {
    chosen = next;
    // A closeness order's column goes with it; the rows stay, so the new order is made on them at once.
    gui::setListNumberColumn(ids::kEntryList, QString(), {}, 2);
    gui::setListOrder(ids::kEntryList, {});
    applyListOrder();
}

} // namespace

void applyListOrder() {
    if (chosen.closeTo) {
        applyClosenessOrder(*chosen.closeTo);
        return;
    }
    if (chosen.sort == ListSort::Collection) {
        gui::showListSortIndicator(ids::kEntryList, -1, false);
        return;
    }
    exchange::PositionOrder order = sortedRows(chosen.sort);
    if (chosen.descending)
        reverseKeepingUnreadableLast(order.positions, order.values);
    gui::setListOrder(ids::kEntryList, std::move(order.positions));
    gui::showListSortIndicator(ids::kEntryList, indicatorColumn(chosen.sort), chosen.descending);
}

void forgetListOrder() {
    chosen = {};
}

void sortByColumnTitle(int column) {
    constexpr ListSort kByColumn[] = {ListSort::Category, ListSort::Palette, ListSort::Name,
                                      ListSort::Colour1,  ListSort::Colour2, ListSort::Colour3};
    if (column < 0 || column >= int(std::size(kByColumn)))
        return;
    const ListSort sort = kByColumn[column];
    if (chosen.closeTo || chosen.sort != sort)
        choose({sort, false, std::nullopt});
    else if (!chosen.descending)
        choose({sort, true, std::nullopt});
    else
        choose({ListSort::Collection, false, std::nullopt});
}

void sortList(ListSort sort) {
    choose({sort, false, std::nullopt});
}

void orderByClosenessTo(colour::Lab target) {
    choose({ListSort::Collection, false, target});
}

void orderByClosenessToSelected() {
    if (gui::selectedListRow(ids::kEntryList) < 0)
        return;
    const QString text = selectedEntry().colours[0];
    const std::variant<colour::GivenColour, QString> reading = exchange::readTypedColour(text);
    if (!std::holds_alternative<colour::GivenColour>(reading)) {
        gui::showMessage(kSimilarTitle,
                         QStringLiteral("Farbe 1 dieses Eintrags ist keine Farbe: „%1“.").arg(core::shownText(text)));
        return;
    }
    orderByClosenessTo(std::get<colour::GivenColour>(reading).lab);
}

void endClosenessOrder() {
    chosen.closeTo.reset();
}

} // namespace app
