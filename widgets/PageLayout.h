#pragma once

#include <QFormLayout>
#include <QGridLayout>
#include <QLayout>
#include <QWidget>

#include <type_traits>

// The timing and descriptor pages must fit the window's fixed 329-pixel page height, which
// was laid out for small paddings: their groups use these tight margins and spacings.
namespace PageLayout {

template <typename Layout>
Layout* Tight(Layout* layout, int spacing = 2) {
  layout->setContentsMargins(6, 2, 6, 4);
  layout->setSpacing(spacing);
  // Labels and their boxes keep some air between them.
  if constexpr (std::is_base_of_v<QGridLayout, Layout>) layout->setHorizontalSpacing(6);
  return layout;
}

// A layout inside another one: no margins of its own.
template <typename Layout>
Layout* Bare(Layout* layout, int spacing = 2) {
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(spacing);
  if constexpr (std::is_base_of_v<QGridLayout, Layout>) layout->setHorizontalSpacing(6);
  return layout;
}

// Every layout under `root` at once, for a dense editor that must fit its tab without
// scrolling: margins 4, 2, 4, 2 where a layout has margins, and the given spacings; a negative
// value leaves that spacing as it is.
inline void TightAll(QWidget* root, int spacing, int formRowSpacing = -1) {
  for (QLayout* l : root->findChildren<QLayout*>()) {
    if (!l->contentsMargins().isNull()) l->setContentsMargins(4, 2, 4, 2);
    auto* form = qobject_cast<QFormLayout*>(l);
    if (form != nullptr && formRowSpacing >= 0) {
      form->setVerticalSpacing(formRowSpacing);
    } else if (spacing >= 0) {
      l->setSpacing(spacing);
    }
  }
}

}  // namespace PageLayout
