#pragma once

#include <QWidget>
#include <cstdint>

class Document;

// One fixed tab of the main window. The window refills every page from the image in a fixed
// order while its mLoading flag is set, and tells each page when the EDID 1.3 or 1.4 rules
// come into force; a page edits through the window's work records and image and calls
// Document::UpdateHexaViewer after every accepted change.
class BasePage : public QWidget {
  Q_OBJECT
public:
  explicit BasePage(Document* mainForm, QWidget* parent = nullptr) : QWidget(parent), mMainForm_O(mainForm) {}

  // Shows the image's values (the window's refill, mLoading set).
  virtual void refreshFromImage() = 0;
  // Applies the rules of revision 3 (EDID 1.3) or 4 (EDID 1.4); run by V13 and V14.
  virtual void applyRevisionRules(uint8_t Revision_UB) { (void)Revision_UB; }

protected:
  Document* mMainForm_O;
};
