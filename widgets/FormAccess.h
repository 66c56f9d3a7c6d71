#pragma once

class QWidget;

// Keyboard and screen-reader reach of a built page or editor: every box that a label
// introduces gets that label as its buddy (so it is announced by the label's words, not by its
// group's title), a box with no label is named after its place, and Tab into a group of radio
// buttons lands on the checked one.
namespace FormAccess {

// Pairs every label with the box that follows it in its layout (the next cell of a grid row,
// the cell below a label alone on its grid row, the next item of a row, the field of a form
// row), unless the label already has a buddy. Lists count as boxes.
void AssignBuddies(QWidget* root);
// Keeps Tab focus on the checked button of every radio group under `root`; arrow keys still
// move inside the group.
void TabToCheckedRadio(QWidget* root);
// Gives every box under `root` that no caption introduces (a cell of a byte grid, a box after a
// bare "0x") an accessible name from what the user sees around it: the captions of its grid row
// and column, else the title of its group ("Byte 5", "Sample 3 X"). A list also takes the words
// of the label that introduces it, which screen readers do not look for. Names set before are kept.
void NameUncaptionedBoxes(QWidget* root);
// All three; safe to run again on a root whose rows were built or rebuilt later.
void Apply(QWidget* root);

}  // namespace FormAccess
