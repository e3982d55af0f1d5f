/*
 * Makes a window's controls as Qt widgets in its client area and reads and changes them by
 * ControlId. Each create function takes its parent from detail::clientArea and returns false when
 * there is none; otherwise it registers the new widget through detail::placeControl. Later calls
 * look the widget up by id and, when the id names no widget or one of another kind, do nothing or
 * return an empty text, 0 or -1. User actions reach the program only as posted events: clicks,
 * drop-down choices and, where asked, line-edit edits.
 */
#include "gui/controls.h"

#include "gui/event_queue.h"
#include "gui/fonts.h"
#include "gui/images.h"
#include "gui/registry.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextEdit>
#include <limits>

namespace gui {
namespace {

using detail::kControlIdProperty;

// Qt cuts typed or pasted text at 32767 characters by default; a long text must arrive whole.
constexpr int kNoLengthLimit = std::numeric_limits<int>::max();
// The detail text keeps the exact text it was given ("\r\n" line breaks) beside what the widget shows.
const char* const kExactTextProperty = "tessora_exact_text";

// Registers the widget under its id and hands it back with its own type, so the caller can go on
// setting it up.
template <typename W> W* place(ControlId id, QRect where, W* widget) {
    detail::placeControl(id, where, widget);
    return widget;
}

QWidget* parentFor(WindowId window) {
    return detail::clientArea(window);
}

// The click is not handled here; it only posts a Click event carrying the id.
void postOnClick(QPushButton* button, ControlId id) {
    QObject::connect(button, &QPushButton::clicked, [id] { postEvent(controlEvent(id, EventType::Click)); });
}

// A label whose lines keep a fixed pitch whatever the font's line spacing; a line too long for it ends in "…".
class TextRows : public QLabel {
public:
    TextRows(QWidget* parent, int rowHeight) : QLabel(parent), rowHeight_(rowHeight) {}

protected:
    // Each '\n'-separated line gets its own band of rowHeight_ pixels from the top and is centred
    // vertically in it. With rowHeight 18, the third line fills y 36 to 54. Lines below the
    // label's height are clipped by the widget.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        const QStringList lines = text().split(u'\n');
        for (int row = 0; row < lines.size(); ++row) {
            const QRect line(0, row * rowHeight_, width(), rowHeight_);
            // Each line is cut to the label's width, not wrapped.
            const QString shown = fontMetrics().elidedText(lines[row], Qt::ElideRight, width());
            painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, shown);
        }
    }

private:
    int rowHeight_;
};

QComboBox* makeDropDown(WindowId window, ControlId id, QRect where, bool editable) {
    QWidget* parent = parentFor(window);
    if (!parent)
        return nullptr;
    auto* box = place(id, where, new QComboBox(parent));
    box->setEditable(editable);
    // Enter in an editable box does not add the typed text as a new item.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMaxVisibleItems(20);
    if (editable) {
        // The inner line edit carries the box's id as a property of its own.
        box->lineEdit()->setProperty(kControlIdProperty, idNumber(id));
        box->lineEdit()->setMaxLength(kNoLengthLimit);
        // What the user types is stored as typed: no inline completion, and without a completer the box
        // also matches a typed text against its items case-sensitively, so "natur" never turns into "Natur".
        box->setCompleter(nullptr);
    }
    // activated is emitted only for the user's choice, even of the item already shown, never for
    // setCurrentIndex. So the functions below that change the selection post no Change.
    QObject::connect(box, &QComboBox::activated, [id] { postEvent(controlEvent(id, EventType::Change)); });
    return box;
}

} // namespace

bool createDropDownList(WindowId window, ControlId id, QRect where) {
    QComboBox* box = makeDropDown(window, id, where, false);
    if (!box)
        return false;
    // The closed box keeps the platform's standard height; the height asked for only stands for it.
    box->resize(where.width(), box->sizeHint().height());
    return true;
}

bool createEditableDropDown(WindowId window, ControlId id, QRect where) {
    return makeDropDown(window, id, where, true);
}

bool createPushButton(WindowId window, ControlId id, QRect where, const QString& label, bool isDefault) {
    QWidget* parent = parentFor(window);
    if (!parent)
        return false;
    auto* button = place(id, where, new QPushButton(label, parent));
    // The default button is both default and auto-default. The same flag is stored under
    // detail::kPressedByEnterProperty.
    button->setAutoDefault(isDefault);
    button->setDefault(isDefault);
    button->setProperty(detail::kPressedByEnterProperty, isDefault);
    postOnClick(button, id);
    return true;
}

bool createImageButton(WindowId window, ControlId id, QRect where, ImageId imageId) {
    QWidget* parent = parentFor(window);
    if (!parent)
        return false;
    auto* button = place(id, where, new QPushButton(parent));
    button->setAutoDefault(false);
    const QImage& picture = image(imageId);
    if (!picture.isNull()) {
        button->setIcon(QIcon(QPixmap::fromImage(picture)));
        // The icon may take the button's size less 4 pixels each way. For a 32×32 picture in a
        // 30×24 button, the icon size is at most 26×20.
        button->setIconSize(picture.size().boundedTo(where.size() - QSize(4, 4)));
    }
    postOnClick(button, id);
    return true;
}

bool createTextLabel(WindowId window, ControlId id, QRect where, const QString& text, Qt::Alignment alignment) {
    QWidget* parent = parentFor(window);
    if (!parent)
        return false;
    auto* label = place(id, where, new QLabel(text, parent));
    // Vertical centring is always added to the alignment asked for. Plain text means a "<" in the
    // label is never read as markup.
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setTextFormat(Qt::PlainText);
    return true;
}

bool createLineEdit(WindowId window, ControlId id, QRect where, bool readOnly) {
    QWidget* parent = parentFor(window);
    if (!parent)
        return false;
    auto* edit = place(id, where, new QLineEdit(parent));
    edit->setReadOnly(readOnly);
    edit->setMaxLength(kNoLengthLimit);
    return true;
}

void postEditsAsChanges(ControlId id) {
    // Only a line edit takes this. textEdited is emitted for the user's typing but not for
    // setControlText, so filling the field from the program posts no Change.
    if (auto* edit = qobject_cast<QLineEdit*>(detail::controlWidget(id)))
        QObject::connect(edit, &QLineEdit::textEdited, [id] { postEvent(controlEvent(id, EventType::Change)); });
}

bool createReadOnlyRichText(WindowId window, ControlId id, QRect where) {
    QWidget* parent = parentFor(window);
    if (!parent)
        return false;
    auto* text = place(id, where, new QTextEdit(parent));
    text->setReadOnly(true);
    text->setLineWrapMode(QTextEdit::NoWrap);
    text->setTabChangesFocus(true);
    // The text can be selected by mouse and keys but not edited. Tab moves focus on instead of
    // inserting a tab, and with no wrapping, both scroll bars always show.
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setFrameShadow(QFrame::Sunken);
    detail::keepSelectionVisibleWithoutFocus(text);
    return true;
}

bool createImageField(WindowId window, ControlId id, QPoint topLeft, ImageId imageId) {
    QWidget* parent = parentFor(window);
    if (!parent)
        return false;
    // The field starts at 1×1; setImageFieldImage then gives it the picture's size.
    auto* field = place(id, QRect(topLeft, QSize(1, 1)), new QLabel(parent));
    field->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    field->setFrameShape(QFrame::NoFrame);
    field->setFocusPolicy(Qt::NoFocus);
    setImageFieldImage(id, imageId);
    return true;
}

bool createTextRows(WindowId window, ControlId id, QRect where, int rowHeight, const QStringList& lines) {
    QWidget* parent = parentFor(window);
    if (!parent)
        return false;
    auto* rows = place(id, where, new TextRows(parent, rowHeight));
    rows->setTextFormat(Qt::PlainText);
    // The lines are joined with '\n' so paintEvent can split them back into rows. A line that
    // itself holds '\n' becomes two rows.
    rows->setText(lines.join(u'\n'));
    return true;
}

bool createListBox(WindowId window, ControlId id, QRect where, const QStringList& lines) {
    QWidget* parent = parentFor(window);
    if (!parent)
        return false;
    auto* list = place(id, where, new QListWidget(parent));
    // Items stay in the order given.
    list->setSortingEnabled(false);
    list->setFrameShadow(QFrame::Sunken);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->addItems(lines);
    return true;
}

bool controlExists(ControlId id) {
    return detail::controlWidget(id) != nullptr;
}

QRect controlGeometry(ControlId id) {
    QWidget* control = detail::controlWidget(id);
    return control ? control->geometry() : QRect();
}

void setControlGeometry(ControlId id, QRect where) {
    if (QWidget* control = detail::controlWidget(id))
        control->setGeometry(where);
}

QString controlText(ControlId id) {
    QWidget* control = detail::controlWidget(id);
    if (!control)
        return {};
    if (auto* box = qobject_cast<QComboBox*>(control))
        return box->currentText();
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text();
    // Returns the exact text last set through setControlText, "\r\n" included, not what the widget
    // shows. A field that was never set returns an empty text.
    if (auto* text = qobject_cast<QTextEdit*>(control))
        return text->property(kExactTextProperty).toString();
    // A TextRows control is a QLabel too, so this returns its lines joined by '\n'.
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    if (auto* button = qobject_cast<QPushButton*>(control))
        return button->text();
    return {};
}

void setControlText(ControlId id, const QString& value) {
    QWidget* control = detail::controlWidget(id);
    // A drop-down that cannot be edited falls through every branch and is left unchanged; its item
    // is chosen with selectDropDownItem.
    if (auto* box = qobject_cast<QComboBox*>(control); box && box->isEditable())
        box->setEditText(value);
    else if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(value);
    else if (auto* text = qobject_cast<QTextEdit*>(control)) {
        text->setProperty(kExactTextProperty, value);
        // The field shows each "\r\n" as one line break; the exact text stays readable through controlText().
        QString shown = value;
        // "a\r\nb" shows as the two lines "a" and "b", while controlText still returns "a\r\nb".
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text->setPlainText(shown);
    } else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(value);
    else if (auto* button = qobject_cast<QPushButton*>(control))
        button->setText(value);
}

void setTextColours(ControlId id, QColor textColour, QColor background) {
    QWidget* control = detail::controlWidget(id);
    if (!control)
        return;
    QPalette palette = control->palette();
    // All three colour groups get the same two colours, so the field looks alike when its window
    // is inactive or the field is disabled.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Text, textColour);
        palette.setColor(group, QPalette::Base, background);
    }
    control->setPalette(palette);
}

QColor textColour(ControlId id) {
    QWidget* control = detail::controlWidget(id);
    return control ? control->palette().color(QPalette::Active, QPalette::Text) : QColor();
}

void appendDropDownItem(ControlId id, const QString& text) {
    if (auto* box = detail::controlAs<QComboBox>(id))
        box->addItem(text);
}

void replaceDropDownItems(ControlId id, int first, const QStringList& items) {
    auto* box = detail::controlAs<QComboBox>(id);
    if (!box)
        return;
    // Signals stay blocked while items are removed and added, so the passing index changes emit
    // nothing.
    const QSignalBlocker quiet(box);
    const QString selected = box->currentText();
    // Items before 'first' stay and all later ones go, last first. With 4 items and first 1, items
    // 3, 2 and 1 are removed and item 0 is kept.
    while (box->count() > first)
        box->removeItem(box->count() - 1);
    box->addItems(items);
    // The text shown before is chosen again if an item still matches it exactly, case included.
    // Otherwise findText gives -1 and the first item is selected.
    box->setCurrentIndex(std::max(0, box->findText(selected, Qt::MatchExactly | Qt::MatchCaseSensitive)));
}

void selectDropDownItem(ControlId id, int index) {
    // An index at or beyond the item count is ignored.
    if (auto* box = detail::controlAs<QComboBox>(id); box && index < box->count())
        box->setCurrentIndex(index);
}

int dropDownItemCount(ControlId id) {
    auto* box = detail::controlAs<QComboBox>(id);
    return box ? box->count() : 0;
}

int selectedDropDownItem(ControlId id) {
    auto* box = detail::controlAs<QComboBox>(id);
    return box ? box->currentIndex() : -1;
}

void setImageFieldImage(ControlId id, ImageId imageId) {
    auto* field = detail::controlAs<QLabel>(id);
    if (!field)
        return;
    const QImage& picture = image(imageId);
    field->setPixmap(QPixmap::fromImage(picture));
    // An empty picture clears the field but keeps its size.
    if (!picture.isNull())
        field->resize(picture.size());
}

void setControlFont(ControlId id, FontId fontId) {
    if (QWidget* control = detail::controlWidget(id))
        control->setFont(font(fontId));
}

void setAccessibleName(ControlId id, const QString& name) {
    if (QWidget* control = detail::controlWidget(id))
        control->setAccessibleName(name);
}

void setAccessibleDescription(ControlId id, const QString& description) {
    if (QWidget* control = detail::controlWidget(id))
        control->setAccessibleDescription(description);
}

void setToolTip(ControlId id, const QString& tip) {
    if (QWidget* control = detail::controlWidget(id))
        control->setToolTip(tip);
}

void setLabelFor(ControlId labelId, ControlId input) {
    auto* label = detail::controlAs<QLabel>(labelId);
    QWidget* target = detail::controlWidget(input);
    // The buddy lets the label's shortcut key move focus to the input.
    if (label && target)
        label->setBuddy(target);
}

void setControlVisible(ControlId id, bool visible) {
    if (QWidget* control = detail::controlWidget(id))
        control->setVisible(visible);
}

void setFocus(ControlId id) {
    if (QWidget* control = detail::controlWidget(id))
        control->setFocus(Qt::OtherFocusReason);
}

ControlId focusedControl() {
    // Walks up from the focused widget to the first one that carries a control id. Focus inside a
    // compound control, such as an editable box's line edit, still names the control. Returns
    // kNoControl when nothing has focus or no ancestor carries an id.
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        const QVariant id = w->property(kControlIdProperty);
        if (id.isValid())
            return ControlId{id.toInt()};
    }
    return kNoControl;
}

} // namespace gui
