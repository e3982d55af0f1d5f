#include "app/list_order.h"

#include "app/entry_list.h"
#include "app/ids.h"
#include "app/text_order.h"
#include "core/clean_colour_bytes.h"
#include "core/shown_text.h"
#include "exchange/entry_order.h"
#include "exchange/typed_colour.h"
#include "gui/action_feedback.h"
#include "gui/dialogs.h"
#include "gui/list_view.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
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

// A long order is made on two threads while the window's thread paints, so the window never looks frozen.
const exchange::WhileWaiting paintWhileWaiting = [] {
    gui::paintNow();
};

// How many places around the selected row are put in order before the rest: more than any screen shows of the
// list above or below it.
constexpr std::size_t kScreenRows = 200;

// The colours of the list's rows, read straight from the cells it keeps (from two threads at once): all three, or
// only the one numbered 'onlyNumber' (0 to 2).
exchange::ColoursOfRows coloursIn(const gui::RowStore& rows, int onlyNumber = -1) {
    return [&rows, onlyNumber](std::size_t firstRow, std::span<exchange::RowColours> colours) {
        const int firstColumn = kFirstColourColumn + std::max(onlyNumber, 0);
        const std::size_t columns = onlyNumber < 0 ? 3 : 1;
        const auto first = int(firstRow);
        rows.forEachRowUtf8(first, first + int(colours.size()), [&](int row, QByteArrayView utf8) {
            std::array<QByteArrayView, 3> cells;
            const std::span<QByteArrayView> wanted = std::span<QByteArrayView>(cells).first(columns);
            std::array<QByteArray, 3> converted; // a row kept as UTF-16 (one whose bytes were not well-formed)
            if (utf8.isNull())
                for (std::size_t i = 0; i < columns; ++i) {
                    converted[i] = rows.cell(row, firstColumn + int(i)).toUtf8();
                    cells[i] = converted[i];
                }
            else
                gui::RowStore::cellsOfRow(utf8, firstColumn, wanted);
            exchange::RowColours& rowColours = colours[std::size_t(row - first)];
            rowColours = {};
            for (std::size_t i = 0; i < columns; ++i)
                rowColours[std::size_t(firstColumn - kFirstColourColumn) + i] = core::cleanColourOfUtf8(cells[i]);
        });
    };
}

// Shows the list in 'order': first the screen around the selected row (or the top) in its places, painted at
// once, then the whole order.
void showInStages(exchange::StagedOrder& order) {
    const int selected = gui::selectedListRow(ids::kEntryList);
    const std::size_t place = selected >= 0 ? order.placeOf(selected) : 0;
    order.settle(place - std::min(place, kScreenRows), place + kScreenRows);
    gui::setListOrder(ids::kEntryList, order.positions());
    gui::paintListNow(ids::kEntryList);
    order.finish(paintWhileWaiting);
    gui::setListOrder(ids::kEntryList, order.positions());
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

int colourNumberOf(ListSort sort) {
    return indicatorColumn(sort) - kFirstColourColumn;
}

exchange::ColourSort colourSortOf(ListSort sort) {
    return sort == ListSort::Lightness ? exchange::ColourSort::Lightness
           : sort == ListSort::Chroma  ? exchange::ColourSort::Chroma
                                       : exchange::ColourSort::Hue;
}

// What the chosen sort orders the list's rows by.
std::vector<exchange::OrderItem> sortItems(ListSort sort) {
    const gui::RowStore* rows = gui::listRows(ids::kEntryList);
    if (!rows)
        return {};
    if (sort == ListSort::Category || sort == ListSort::Palette || sort == ListSort::Name)
        return textOrderItems(*rows, indicatorColumn(sort), paintWhileWaiting);
    return exchange::colourSortItems(std::size_t(rowCount()), colourNumberOf(sort), colourSortOf(sort),
                                     coloursIn(*rows, colourNumberOf(sort)), paintWhileWaiting);
}

// The differences as the list's column shows them: nothing for a row without a colour.
std::vector<double> shownDifferences(std::vector<double> differences) {
    for (double& value : differences)
        if (std::isinf(value))
            value = std::numeric_limits<double>::quiet_NaN();
    return differences;
}

void showDifferences(std::vector<double> differences) {
    gui::setListNumberColumn(ids::kEntryList, kDifferenceTitle, shownDifferences(std::move(differences)), 2);
    gui::showListSortIndicator(ids::kEntryList, kDifferenceColumn, false);
}

// The closest rows first, found at once and painted, when the selected row is among them (F8's is, at the top)
// or 'selectClosest' selects the closest: the rest of the collection in its own order after them, without
// differences until the whole order is there.
void showClosestFirst(const gui::RowStore& rows, colour::Lab target, bool selectClosest) {
    const std::size_t count = std::size_t(rowCount());
    const std::vector<exchange::CloseRow> closest =
        exchange::closestRows(count, target, kScreenRows, coloursIn(rows), paintWhileWaiting);
    const int selected = gui::selectedListRow(ids::kEntryList);
    const bool selectedAmongThem = std::any_of(
        closest.begin(), closest.end(), [selected](const exchange::CloseRow& row) { return row.key == selected; });
    if (closest.empty() || (selected >= 0 && !selectedAmongThem && !selectClosest))
        return;
    std::vector<double> differences(count, std::numeric_limits<double>::infinity());
    std::vector<bool> placed(count, false);
    std::vector<int> positions;
    positions.reserve(count);
    for (const exchange::CloseRow& row : closest) {
        positions.push_back(int(row.key));
        differences[std::size_t(row.key)] = row.deltaE;
        placed[std::size_t(row.key)] = true;
    }
    for (std::size_t row = 0; row < count; ++row)
        if (!placed[row])
            positions.push_back(int(row));
    showDifferences(std::move(differences));
    gui::setListOrder(ids::kEntryList, std::move(positions));
    if (selectClosest)
        gui::selectListRow(ids::kEntryList, int(closest.front().key));
    gui::paintListNow(ids::kEntryList);
}

// With 'selectClosest', the closest entry is selected and the list shows its top.
void applyClosenessOrder(colour::Lab target, bool selectClosest) {
    const gui::RowStore* rows = gui::listRows(ids::kEntryList);
    if (!rows)
        return;
    showClosestFirst(*rows, target, selectClosest);
    std::vector<double> differences =
        exchange::closestDifferences(std::size_t(rowCount()), target, coloursIn(*rows), paintWhileWaiting);
    std::vector<exchange::OrderItem> items(differences.size());
    for (std::size_t row = 0; row < items.size(); ++row)
        items[row] = exchange::orderItem(differences[row], 0, int(row));
    exchange::StagedOrder order(std::move(items), false);
    order.finish(paintWhileWaiting);
    showDifferences(std::move(differences));
    gui::setListOrder(ids::kEntryList, order.positions());
}

// Set for the one application of an order by closeness to a colour the user gave (Strg+F8): its closest entry is
// selected then, so the list shows what was asked for at its top; the refills after it keep the selection.
bool selectClosestOnce = false;

void choose(const Chosen& next, bool selectClosest = false) {
    chosen = next;
    selectClosestOnce = selectClosest;
    // A closeness order's column goes with it; the rows stay, so the new order is made on them at once.
    gui::setListNumberColumn(ids::kEntryList, QString(), {}, 2);
    gui::setListOrder(ids::kEntryList, {});
    applyListOrder();
}

} // namespace

void applyListOrder() {
    if (chosen.closeTo) {
        applyClosenessOrder(*chosen.closeTo, std::exchange(selectClosestOnce, false));
        return;
    }
    if (chosen.sort == ListSort::Collection) {
        gui::showListSortIndicator(ids::kEntryList, -1, false);
        return;
    }
    gui::showListSortIndicator(ids::kEntryList, indicatorColumn(chosen.sort), chosen.descending);
    exchange::StagedOrder order(sortItems(chosen.sort), chosen.descending);
    showInStages(order);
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
    choose({ListSort::Collection, false, target}, true);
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
    choose({ListSort::Collection, false, std::get<colour::GivenColour>(reading).lab});
}

void endClosenessOrder() {
    chosen.closeTo.reset();
}

} // namespace app
