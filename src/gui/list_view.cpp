#include "gui/list_view.h"

#include "gui/action_feedback.h"
#include "gui/controls.h"
#include "gui/event_queue.h"
#include "gui/images.h"
#include "gui/registry.h"
#include "gui/row_store.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableView>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace gui {
namespace {

class RowModel : public QAbstractTableModel {
public:
    explicit RowModel(std::vector<ListColumn> columns, QObject* parent)
        : QAbstractTableModel(parent), columns_(std::move(columns)) {}

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : shownRows_; }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(columns_.size()) + (extraTitle_.isEmpty() ? 0 : 1);
    }

    // The stored row a row of the view shows, and back: the same row while no order is set.
    int storedRowAt(int viewRow) const {
        return order_.empty() || viewRow < 0 || viewRow >= int(order_.size()) ? viewRow : order_[std::size_t(viewRow)];
    }
    int viewRowOf(int storedRow) const {
        return places_.empty() || storedRow < 0 || storedRow >= int(places_.size()) ? storedRow
                                                                                    : places_[std::size_t(storedRow)];
    }

    // Shows the stored rows in the given order (each once), or as stored for an empty one.
    void setOrder(std::vector<int> storedRowsInOrder) {
        beginResetModel();
        order_ = std::move(storedRowsInOrder);
        places_.assign(order_.size(), 0);
        for (std::size_t place = 0; place < order_.size(); ++place)
            places_[std::size_t(order_[place])] = int(place);
        endResetModel();
    }
    bool hasOrder() const { return !order_.empty(); }

    // A column after the list's own with a number for each stored row (NaN shows nothing), or none.
    void setExtraColumn(const QString& title, std::vector<double> values, int decimals) {
        beginResetModel();
        extraTitle_ = title;
        extraValues_ = std::move(values);
        extraDecimals_ = decimals;
        endResetModel();
    }
    bool isExtraColumn(int column) const { return !extraTitle_.isEmpty() && column == int(columns_.size()); }

    // The whole cell, for what must see all of it (a colour chip's colour); the view itself shows a bounded start.
    static constexpr int kWholeTextRole = Qt::UserRole;

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid())
            return {};
        const int row = storedRowAt(index.row());
        if (isExtraColumn(index.column()))
            return role == Qt::DisplayRole ? extraText(row) : QVariant();
        if (role == kWholeTextRole)
            return rows_.cell(row, index.column());
        if (role != Qt::DisplayRole)
            return {};
        // Every paint lays out the whole text it is given, and a text of millions of characters froze the
        // window for seconds at each start, selection and deletion; the cell shows only its start.
        bool cut = false;
        QString text = rows_.cellStart(row, index.column(), kMaxShownCellChars, cut);
        if (cut)
            text += u'…';
        return text;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && isExtraColumn(section))
            return extraTitle_;
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount())
            return columns_[std::size_t(section)].title;
        if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
            return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    QString cellText(int row, int column) const {
        if (row == -1)
            return column >= 0 && column < int(columns_.size()) ? columns_[std::size_t(column)].title : QString();
        return rows_.cell(row, column);
    }
    const RowStore& store() const { return rows_; }

    void clear() {
        beginResetModel();
        rows_.clear();
        shownRows_ = 0;
        forgetOrder();
        endResetModel();
    }

    void append(QStringView rowText) {
        rows_.append(rowText);
        detail::noteProgress();
    }
    bool appendUtf8(std::span<const QByteArrayView> cells, Utf8Check readsAsText) {
        if (!rows_.appendUtf8(cells, readsAsText))
            return false;
        detail::noteProgress();
        return true;
    }
    // Rows gathered elsewhere take the place of these, as after clear() and their appends.
    void replaceRows(RowStore& rows) {
        beginResetModel();
        std::swap(rows_, rows);
        shownRows_ = 0;
        forgetOrder();
        endResetModel();
    }

    int pieceCount(int row) const { return rows_.pieceCount(row); }
    int storedRows() const { return rows_.rowCount(); }

    // Tells the view about the rows appended since last time, as one reset when the list was empty
    // (the cheapest update for a fresh fill) or as one insertion otherwise. A paint pass in the middle of a fill
    // shows the rows so far; only once the fill is over is memory kept from a larger earlier fill given back.
    enum class Fill { Running, Over };
    void publish(Fill fill) {
        if (fill == Fill::Over)
            rows_.releaseUnused();
        const int stored = rows_.rowCount();
        if (stored == shownRows_)
            return;
        if (shownRows_ == 0 || !order_.empty()) {
            // Rows added to an ordered list: the order no longer covers them all, so they show as stored.
            beginResetModel();
            shownRows_ = stored;
            forgetOrder();
            endResetModel();
        } else {
            beginInsertRows({}, shownRows_, stored - 1);
            shownRows_ = stored;
            endInsertRows();
        }
    }

private:
    // New rows come as stored: an order and its numbers belong to the rows they were made for.
    void forgetOrder() {
        order_.clear();
        places_.clear();
        extraTitle_.clear();
        extraValues_.clear();
    }

    QVariant extraText(int storedRow) const {
        if (storedRow < 0 || storedRow >= int(extraValues_.size()) || std::isnan(extraValues_[std::size_t(storedRow)]))
            return QString();
        return QString::number(extraValues_[std::size_t(storedRow)], 'f', extraDecimals_);
    }

    std::vector<ListColumn> columns_;
    RowStore rows_;
    int shownRows_ = 0;
    std::vector<int> order_;  // the stored row of each row of the view; empty: as stored
    std::vector<int> places_; // the row of the view of each stored row
    QString extraTitle_;
    std::vector<double> extraValues_; // by stored row
    int extraDecimals_ = 2;
};

// A cell with a colour chip: the chip at the left edge, the text right after it. The style's own cell margins
// (three pixels each side) leave a 75-pixel column too little room for "255,255,255" beside a chip, so the chip
// sits one pixel from the grid line and the text two pixels after it, with room up to the next grid line.
class ColourChipDelegate : public QStyledItemDelegate {
public:
    static constexpr int kChipLeft = 1;
    static constexpr int kChipSize = 8;
    static constexpr int kChipGap = 2;
    static constexpr int kChipEdgeGrey = 128;

    ColourChipDelegate(ColourOfText colourOf, QObject* parent) : QStyledItemDelegate(parent), colourOf_(colourOf) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        // The cell text is converted once, as for any other cell; the style paints the cell without it (background,
        // selection, focus), and the chip and the text go on top.
        const QString text = std::move(cell.text);
        cell.text.clear();
        const QWidget* widget = cell.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);

        const QRect& rect = option.rect;
        const QRect chip(rect.left() + kChipLeft, rect.top() + (rect.height() - kChipSize) / 2, kChipSize, kChipSize);
        // A cut text (its start and "…") is not the colour's text: the chip takes the whole one.
        const QString whole =
            text.size() >= kMaxShownCellChars ? index.data(RowModel::kWholeTextRole).toString() : QString();
        painter->fillRect(chip, colourOf(colourOf_(whole.isNull() ? text : whole)));
        // A thin grey edge, so that a white or very light chip still shows on the white cell.
        painter->setPen(QColor(kChipEdgeGrey, kChipEdgeGrey, kChipEdgeGrey));
        painter->drawRect(chip.adjusted(0, 0, -1, -1));

        const bool selected = cell.state & QStyle::State_Selected;
        const QPalette::ColorGroup group = !(cell.state & QStyle::State_Enabled) ? QPalette::Disabled
                                           : (cell.state & QStyle::State_Active) ? QPalette::Active
                                                                                 : QPalette::Inactive;
        painter->setPen(cell.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setFont(cell.font);
        const QRect textRect = rect.adjusted(kChipLeft + kChipSize + kChipGap, 0, 0, 0);
        painter->drawText(textRect, int(Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextSingleLine, text);
    }

private:
    ColourOfText colourOf_;
};

class EntryListView : public QTableView {
public:
    EntryListView(ControlId id, std::vector<ListColumn> columns, QWidget* parent)
        : QTableView(parent), id_(id), model_(new RowModel(columns, this)) {
        setModel(model_);
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setShowGrid(true);
        setSortingEnabled(false);
        setWordWrap(false);
        setTabKeyNavigation(false);
        setFrameShadow(QFrame::Sunken);
        verticalHeader()->hide();
        // Fixed row heights: the view never measures a million rows' contents.
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
        horizontalHeader()->setSectionsClickable(false);
        horizontalHeader()->setHighlightSections(false);
        horizontalHeader()->setStretchLastSection(false);
        horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        for (std::size_t i = 0; i < columns.size(); ++i)
            setColumnWidth(int(i), columns[i].width);
        detail::keepSelectionVisibleWithoutFocus(this);
        connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { reportSelection(); });
    }

    RowModel* rows() const { return model_; }

    // In the middle of a fill: shows the rows stored so far while they do not fill the list yet, and paints the
    // list. Once the visible rows are all there, the rest of the fill changes none of them, and the model keeps
    // its rows until the fill is over, for telling the view about more rows would mark every visible row for
    // painting again (painting their texts is what a pass costs); only the scroll bar is set to the rows stored
    // and painted. The view's own layout waits for a timer, which a paint pass never runs, so it is done here.
    void showRowsSoFar(bool paint) {
        const int lastVisible = rowAt(viewport()->height() - 1);
        if (!paint || model_->rowCount() == 0 || lastVisible < 0) {
            model_->publish(RowModel::Fill::Running);
            updateGeometries();
            if (paint && isVisible())
                repaint();
            return;
        }
        const int fitting = std::max(1, viewport()->height() / verticalHeader()->defaultSectionSize());
        verticalScrollBar()->setRange(0, std::max(0, model_->storedRows() - fitting));
        if (isVisible())
            verticalScrollBar()->repaint();
    }

    // Lays the view out for what its model shows now and paints it at once, in the middle of an action.
    void paintNow() {
        executeDelayedItemsLayout();
        updateGeometries(); // the scroll bars and titles, for a new column
        if (isVisible())
            repaint();
    }

    // The selected stored row, -1 for none.
    int selectedRow() const {
        const QModelIndexList rows = selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : model_->storedRowAt(rows.first().row());
    }

    // A click on a column's title posts that column's command; columns without one take no clicks.
    void setHeaderCommands(std::vector<CommandId> commands) {
        headerCommands_ = std::move(commands);
        horizontalHeader()->setSectionsClickable(!headerCommands_.empty());
        if (!headerClickConnected_) {
            connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
                if (section >= 0 && section < int(headerCommands_.size()))
                    postEvent(commandEvent(headerCommands_[std::size_t(section)]));
            });
            headerClickConnected_ = true;
        }
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        // A click into the empty part of the list leaves no row selected.
        if (!indexAt(event->position().toPoint()).isValid()) {
            selectionModel()->clear();
            return;
        }
        QTableView::mousePressEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        QTableView::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) {
            reportNoSelection();
            const bool left = event->button() == Qt::LeftButton;
            postEvent(controlEvent(id_, left ? EventType::LeftClick : EventType::RightClick));
        }
    }

    // Home and End go to the first and the last row, as in other lists; in a table they stay in the row.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override {
        if (action == MoveHome || action == MoveEnd)
            modifiers |= Qt::ControlModifier;
        return QTableView::moveCursor(action, modifiers);
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override {
        QTableView::mouseDoubleClickEvent(event);
        if (event->button() == Qt::LeftButton)
            postEvent(controlEvent(id_, EventType::LeftDoubleClick));
    }

private:
    // Every change of the selection is reported, also one that leaves no row selected (a middle click into
    // the empty part, Ctrl+Space). Emptying the list changes the selection silently and reports nothing.
    void reportSelection() {
        const int row = selectedRow();
        if (row < 0) {
            reportNoSelection();
            return;
        }
        remembered_ = row;
        postEvent(controlEvent(id_, EventType::Change));
    }

    void reportNoSelection() {
        if (selectedRow() == -1 && remembered_ != -1) {
            remembered_ = -1;
            postEvent(controlEvent(id_, EventType::Change));
        }
    }

    ControlId id_;
    RowModel* model_;
    std::vector<CommandId> headerCommands_;
    bool headerClickConnected_ = false;
    // Not -1 at creation, so the first click that leaves the list without a selection is reported.
    int remembered_ = 0;
};

std::vector<QPointer<EntryListView>> allLists;

EntryListView* listView(ControlId id) {
    return detail::controlAs<EntryListView>(id);
}

// The list a fill appends to, found once rather than for each of a million rows. Only createListView makes
// list views, so a new list under the same id is never missed.
struct FillTarget {
    std::optional<ControlId> id;
    QPointer<EntryListView> view;
};
FillTarget fillTarget;

EntryListView* listToFill(ControlId id) {
    if (fillTarget.id != id || !fillTarget.view)
        fillTarget = {id, listView(id)};
    return fillTarget.view;
}

// A change of the model's shape forgets the selection: the same stored row is selected again, in view, and
// nothing is reported, for nothing changed for the user.
void reselect(EntryListView* view, int storedRow) {
    if (storedRow < 0)
        return;
    const QModelIndex index = view->rows()->index(view->rows()->viewRowOf(storedRow), 0);
    const QSignalBlocker quiet(view->selectionModel());
    view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->scrollTo(index);
}

} // namespace

bool createListView(WindowId window, ControlId id, QRect where, const std::vector<ListColumn>& columns) {
    QWidget* parent = detail::clientArea(window);
    if (!parent)
        return false;
    auto* view = new EntryListView(id, columns, parent);
    fillTarget = {};
    detail::placeControl(id, where, view);
    allLists.emplace_back(view);
    return true;
}

void clearListRows(ControlId id) {
    detail::beginActionStretch();
    if (EntryListView* view = listView(id))
        view->rows()->clear();
}

void appendListRow(ControlId id, QStringView rowText) {
    if (EntryListView* view = listToFill(id))
        view->rows()->append(rowText);
}

bool appendListRowUtf8(ControlId id, std::span<const QByteArrayView> cells, Utf8Check readsAsText) {
    EntryListView* view = listToFill(id);
    return view && view->rows()->appendUtf8(cells, readsAsText);
}

ListDraft::ListDraft(ControlId id) : id_(id), rows_(std::make_unique<RowStore>()) {}

ListDraft::~ListDraft() = default;

bool ListDraft::appendUtf8(std::span<const QByteArrayView> cells, Utf8Check readsAsText) {
    return rows_->appendUtf8(cells, readsAsText);
}

void ListDraft::putInPlace() {
    detail::beginActionStretch();
    if (EntryListView* view = listView(id_))
        view->rows()->replaceRows(*rows_);
    *rows_ = RowStore(); // the list's former rows go now, not with the draft
}

void showColourChips(ControlId id, std::span<const int> columns, ColourOfText colourOf) {
    EntryListView* view = listView(id);
    if (!view || !colourOf)
        return;
    auto* delegate = new ColourChipDelegate(colourOf, view);
    for (int column : columns)
        view->setItemDelegateForColumn(column, delegate);
}

int listRowCount(ControlId id) {
    EntryListView* view = listView(id);
    return view ? view->rows()->storedRows() : 0;
}

int selectedListRow(ControlId id) {
    EntryListView* view = listView(id);
    return view ? view->selectedRow() : -1;
}

void selectListRow(ControlId id, int row) {
    EntryListView* view = listView(id);
    if (!view)
        return;
    view->rows()->publish(RowModel::Fill::Over);
    if (row < 0 || row >= view->rows()->rowCount())
        return;
    const QModelIndex index = view->rows()->index(view->rows()->viewRowOf(row), 0);
    view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->scrollTo(index);
}

void setListOrder(ControlId id, std::vector<int> storedRowsInOrder) {
    EntryListView* view = listView(id);
    if (!view)
        return;
    view->rows()->publish(RowModel::Fill::Over);
    // Only a whole order of the rows there are: anything else would show a row twice or lose one.
    const int rows = view->rows()->rowCount();
    std::vector<bool> seen(std::size_t(std::max(rows, 0)), false);
    bool whole = int(storedRowsInOrder.size()) == rows;
    for (std::size_t i = 0; whole && i < storedRowsInOrder.size(); ++i) {
        const int row = storedRowsInOrder[i];
        whole = row >= 0 && row < rows && !seen[std::size_t(row)];
        if (whole)
            seen[std::size_t(row)] = true;
    }
    const int selected = view->selectedRow();
    view->rows()->setOrder(whole ? std::move(storedRowsInOrder) : std::vector<int>());
    reselect(view, selected);
}

void paintListNow(ControlId id) {
    if (EntryListView* view = listView(id))
        view->paintNow();
}

int firstShownListRow(ControlId id) {
    EntryListView* view = listView(id);
    if (!view)
        return -1;
    view->rows()->publish(RowModel::Fill::Over);
    if (view->rows()->rowCount() == 0)
        return -1;
    return view->rows()->storedRowAt(0);
}

void setListNumberColumn(ControlId id, const QString& title, std::vector<double> values, int decimals) {
    if (EntryListView* view = listView(id)) {
        const int selected = view->selectedRow();
        view->rows()->setExtraColumn(title, std::move(values), decimals);
        reselect(view, selected);
        if (!title.isEmpty())
            view->setColumnWidth(view->rows()->columnCount() - 1, view->fontMetrics().horizontalAdvance(title) + 40);
    }
}

void setListHeaderCommands(ControlId id, std::vector<CommandId> commands) {
    if (EntryListView* view = listView(id))
        view->setHeaderCommands(std::move(commands));
}

void showListSortIndicator(ControlId id, int column, bool descending) {
    EntryListView* view = listView(id);
    if (!view)
        return;
    QHeaderView* header = view->horizontalHeader();
    header->setSortIndicatorShown(column >= 0);
    if (column >= 0)
        header->setSortIndicator(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

const RowStore* listRows(ControlId id) {
    EntryListView* view = listView(id);
    if (!view)
        return nullptr;
    view->rows()->publish(RowModel::Fill::Over);
    return &view->rows()->store();
}

QString listCellText(ControlId id, int row, int column) {
    EntryListView* view = listView(id);
    return view ? view->rows()->cellText(row, column) : QString();
}

int listRowPieceCount(ControlId id, int row) {
    EntryListView* view = listView(id);
    return view ? view->rows()->pieceCount(row) : 0;
}

void publishPendingListRows() {
    for (const QPointer<EntryListView>& view : allLists)
        if (view)
            view->rows()->publish(RowModel::Fill::Over);
}

namespace detail {

void showListRowsSoFar(bool paint) {
    for (const QPointer<EntryListView>& view : allLists)
        if (view)
            view->showRowsSoFar(paint);
}

} // namespace detail

} // namespace gui
