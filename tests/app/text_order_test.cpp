#include "app/text_order.h"

#include "exchange/staged_order.h"
#include "gui/row_store.h"

#include <QCollator>
#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>
#include <vector>

// The text order made on two threads from the cells the list keeps is the order a German reader expects, row
// for row the same as one collator comparing every pair of texts would give, equal texts in the rows' order.
namespace {

bool acceptAll(const unsigned char*, int) {
    return true;
}

TEST(TextOrder, EqualsOneCollatorsStableSort) {
    // Enough rows for two threads; texts that repeat, differ only in case or umlauts, carry numbers, or are empty.
    const QStringList words{"Äpfel", "Apfel", "apfel", "Zürich", "Datei 9", "Datei 10", "Öl", "Ol", "", "ß", "ss"};
    QStringList texts;
    for (int row = 0; row < 6000; ++row)
        texts << words[row * 7 % words.size()] + (row % 3 == 0 ? QString() : QStringLiteral(" %1").arg(row % 50));
    gui::RowStore rows;
    for (int row = 0; row < texts.size(); ++row) {
        const QByteArray name = texts[row].toUtf8();
        const QByteArrayView cells[] = {"K", "P", name, "1,2,3", "4,5,6", "7,8,9"};
        if (row % 1000 == 999)
            rows.append(QStringLiteral("K\nP\n%1\n1,2,3\n4,5,6\n7,8,9").arg(texts[row])); // kept as UTF-16
        else
            ASSERT_TRUE(rows.appendUtf8(cells, acceptAll));
    }

    for (const bool descending : {false, true}) {
        // Something to do while waiting puts every step on threads of its own, as in the window.
        exchange::StagedOrder order(app::textOrderItems(rows, 2, [] {}), descending);
        order.finish(exchange::WhileWaiting());

        QCollator collator{QLocale(QLocale::German, QLocale::Germany)};
        collator.setNumericMode(true);
        std::vector<int> expected(std::size_t(texts.size()));
        std::iota(expected.begin(), expected.end(), 0);
        std::stable_sort(expected.begin(), expected.end(),
                         [&](int first, int second) { return collator.compare(texts[first], texts[second]) < 0; });
        if (descending)
            std::reverse(expected.begin(), expected.end());
        ASSERT_EQ(order.positions(), expected) << (descending ? "descending" : "ascending");
    }
}

} // namespace
