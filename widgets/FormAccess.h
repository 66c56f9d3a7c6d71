#pragma once

class QWidget;

// Keyboard and screen-reader reach of a built page or editor: every box that a label
// introduces gets that label as its buddy (so it is announced by the label's words, not by its
// group's title), and Tab into a group of radio buttons lands on the checked one.
namespace FormAccess {

// Pairs every label with the box that follows it in its layout (the next cell of a grid row,
// the next item of a row, the field of a form row), unless the label already has a buddy.
void AssignBuddies(QWidget* root);
// Keeps Tab focus on the checked button of every radio group under `root`; arrow keys still
// move inside the group.
void TabToCheckedRadio(QWidget* root);
// Both.
void Apply(QWidget* root);

}  // namespace FormAccess
