#pragma once

#include "gui/id_types.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

// The controls of the program's windows, named by number. Positions are relative to the window's area below
// its menu bar. Each create call returns false when the window does not exist.
namespace gui {

struct ListColumn {
    QString title;
    int width;
};

bool createDropDownList(WindowId window, ControlId id, QRect place);     // pick one item, no typing, no sorting
bool createEditableDropDown(WindowId window, ControlId id, QRect place); // type or pick
bool createPushButton(WindowId window, ControlId id, QRect place, const QString& label, bool isDefault = false);
bool createImageButton(WindowId window, ControlId id, QRect place, ImageId image);
bool createTextLabel(WindowId window, ControlId id, QRect place, const QString& text,
                     Qt::Alignment alignment = Qt::AlignLeft);
bool createLineEdit(WindowId window, ControlId id, QRect place, bool readOnly);
// Every change the user makes to a line edit's text (typed, pasted, cut, undone) posts a Change event of it, so a
// window can answer at once; a text set by the program (setControlText) posts none.
void postEditsAsChanges(ControlId id);
bool createReadOnlyRichText(WindowId window, ControlId id, QRect place);
bool createImageField(WindowId window, ControlId id, QPoint topLeft, ImageId image);
// Lines of text one below the other at a fixed pitch, so they stand beside rows of other controls; its text is
// the lines joined by line feeds.
bool createTextRows(WindowId window, ControlId id, QRect place, int rowHeight, const QStringList& lines);
bool createListBox(WindowId window, ControlId id, QRect place, const QStringList& lines);
bool createListView(WindowId window, ControlId id, QRect place, const std::vector<ListColumn>& columns);

bool controlExists(ControlId id);
QRect controlGeometry(ControlId id);
void setControlGeometry(ControlId id, QRect place);

// The whole text of a text field, label, button or the text a drop-down box shows.
QString controlText(ControlId id);
void setControlText(ControlId id, const QString& text);
void setTextColours(ControlId id, QColor text, QColor background);
QColor textColour(ControlId id);

// Drop-down boxes
void appendDropDownItem(ControlId id, const QString& text);
void selectDropDownItem(ControlId id, int index);
int dropDownItemCount(ControlId id);
int selectedDropDownItem(ControlId id);
// Replaces the items from 'first' on with 'items' and selects the item with the text that was selected, else
// item 0; raises no change event, since the box shows what it showed.
void replaceDropDownItems(ControlId id, int first, const QStringList& items);

// Image fields take the size of every image assigned to them.
void setImageFieldImage(ControlId id, ImageId image);

void setControlFont(ControlId id, FontId font);

// What assistive technology announces for a control that shows no text of its own, and the tooltip of a
// control that shows only a picture. A label given to an input names that input.
void setAccessibleName(ControlId id, const QString& name);
// What assistive technology reads after the name: the changing text of a control whose name stays.
void setAccessibleDescription(ControlId id, const QString& description);
void setToolTip(ControlId id, const QString& tip);
void setLabelFor(ControlId label, ControlId input);

// A control that has nothing to offer for the moment is hidden rather than destroyed, keeping its place.
void setControlVisible(ControlId id, bool visible);

void setFocus(ControlId id);
// The control that has the keyboard focus, or kNoControl.
ControlId focusedControl();

} // namespace gui
