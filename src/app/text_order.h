#pragma once

#include "exchange/staged_order.h"
#include "exchange/two_threads.h"
#include "gui/row_store.h"

#include <vector>

// The list's rows by one of its text columns as a German reader expects: umlauts with their base letters, case
// after the letters, numbers by their value (QCollator's German order, numbers read as numbers).
namespace app {

// What the rows of 'rows' are ordered by when sorted by 'column': each distinct text ranked once (a collection's
// categories and palettes repeat on most rows), equal texts in the rows' order. The collator's keys are made and
// sorted on two threads; 'whileWaiting' runs every so often meanwhile, on this thread.
std::vector<exchange::OrderItem> textOrderItems(const gui::RowStore& rows, int column,
                                                const exchange::WhileWaiting& whileWaiting);

} // namespace app
