#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QScrollArea>
#include <QTabWidget>
#include <functional>

#include "CEATestSupport.h"
#include "pages/cea/CEAPageKind.h"

// Walks a shown window through every page it can show at its fixed size: the four base
// pages, the descriptor page with each display descriptor kind, the extension page, its
// detailed timing tab and one editor of every data-block kind (each added with Add to an
// empty version 3 block, looked at, then removed again).
namespace WindowWalk {

inline void Settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// What `visit` is given: a name for messages, the widget shown, and the room its tab gives it.
using Visit = std::function<void(const QString& name, QWidget* content, QSize room)>;

// What tab `index` shows, and the room it has: a page or an editor in a scrolling area (the tab
// itself, or inside it) has the room of the area's view.
inline void VisitShown(QTabWidget* tabs, int index, const QString& name, const Visit& visit) {
  QWidget* tab = tabs->widget(index);
  auto* scroll = qobject_cast<QScrollArea*>(tab);
  if (scroll == nullptr) scroll = tab->findChild<QScrollArea*>();
  if (scroll != nullptr && scroll->widget() != nullptr) {
    visit(name, scroll->widget(), scroll->maximumViewportSize());
  } else {
    visit(name, tab, tab->size());
  }
}

// The editor inside tab `index` and the room of its scrolling area.
inline void VisitTab(QTabWidget* tabs, int index, const QString& name, const Visit& visit) {
  tabs->setCurrentIndex(index);
  Settle();
  VisitShown(tabs, index, name, visit);
}

inline void Walk(MainForm& form, const Visit& visit) {
  QTabWidget* tabs = form.tabControlGen();
  for (int i = 0; i < 4; ++i) {
    VisitTab(tabs, i, tabs->tabText(i), visit);
  }
  // The descriptor page once more for every display descriptor kind, in slot 2.
  tabs->setCurrentIndex(3);
  Settle();
  QWidget* descriptors = tabs->widget(3);
  if (auto* slot = descriptors->findChild<QAbstractButton*>(QStringLiteral("radioButtonBlock2"))) slot->click();
  if (auto* display = descriptors->findChild<QAbstractButton*>(QStringLiteral("radioButtonDisplay"))) display->click();
  for (const char* kind : {"radioButtonSerialNumber", "radioButtonDataString", "radioButtonRangeLimit", "radioButtonProdName",
                           "radioButtonColorPoint", "radioButtonSTD", "radioButtonColorManag", "radioButtonCVT",
                           "radioButtonESTIII", "radioButtonDummy"}) {
    auto* button = descriptors->findChild<QAbstractButton*>(QLatin1String(kind));
    if (button == nullptr || !button->isEnabled()) {
      visit(QStringLiteral("%1 (not offered)").arg(QLatin1String(kind)), nullptr, QSize());
      continue;
    }
    button->click();
    Settle();
    VisitShown(tabs, 3, button->text(), visit);
  }

  CEAExtension* page = form.ceaExtensionPage(0);
  if (page == nullptr) return;
  tabs->setCurrentIndex(4);
  Settle();
  visit(QStringLiteral("extension page"), page, tabs->widget(4)->size());
  QTabWidget* blocks = page->tabControlCEA();
  if (blocks->count() > 0) VisitTab(blocks, 0, blocks->tabText(0), visit);
  const auto kinds = CEAPageKinds();
  for (int row = 0; row < static_cast<int>(kinds.size()); ++row) {
    const int before = blocks->count();
    page->AddDataBlock(row);
    if (blocks->count() != before + 1) {
      visit(QStringLiteral("%1 (not added)").arg(QLatin1String(kinds[row].ListText)), nullptr, QSize());
      continue;
    }
    VisitTab(blocks, blocks->count() - 1, QLatin1String(kinds[row].ListText), visit);
    page->RemoveDataBlock(kinds[row], 0);
    Settle();
  }
}

// What the walk is made for: a 1.4 image with one empty version 3 CTA block and one
// detailed timing descriptor, to be shown in a CEATest::Window.
inline CEATest::Bytes Image() {
  const CEATest::Bytes descriptor = CEATest::HexBytes("01 1D 00 72 51 D0 1E 20 6E 28 55 00 C4 8E 21 00 00 1E");
  return CEATest::ImageWith(CEATest::Extension{{}, descriptor});
}

}  // namespace WindowWalk
